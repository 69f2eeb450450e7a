#pragma once

#include "MinimalForms.h"

class TruthTableT;

// The minimal forms of a table for the presentations that show them: the
// drawing, its check and its text ask for the same forms one after the other,
// and past eight variables the search has a time bound, under which a second
// search could end elsewhere. So the last forms of each kind are kept, with
// the function column they were found for, and given again for a table with
// the same column. The program has one thread; so has this.
// Needs 1 <= N <= MaxPrimeCubeVarCount.
const MinimalFormsT &MinimalFormsOf(const TruthTableT &table, bool termValue);
