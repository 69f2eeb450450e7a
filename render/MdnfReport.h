#pragma once

#include "render/FormulaSurface.h"

#include <vector>

struct CubeT;

// The MDNF report: the minimisation step by step, each progress line shown
// (repainted) while its step computes, then the prime implicants, the
// necessary part and the variative part of the minimal form. A row that no
// prime implicant covers goes to the surface's ShowNonCovered, and the report
// goes on once it returns.
void DrawMDNF(FormulaSurfaceT &surface);

// A list of implicants of the surface's table from the pen, one per line, each
// a conjunction of its literals X1..XN, every line but the last ending in the
// disjunction sign; "Constant 1." for a list that is the constant alone. The
// pen ends after the last literal drawn.
void DrawImplicantList(FormulaSurfaceT &surface, const std::vector<CubeT> &list);
