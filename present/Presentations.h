#pragma once

// The presentations of the Tools menu, each drawn on a FormulaSurfaceT with
// one call.
#include "ImplicativeForms.h"
#include "MdnfReport.h"
#include "PerfectForms.h"
#include "WebbForm.h"
