#pragma once

#include "MinimalForms.h"

class TruthTableT;

// The minimal forms of a table for the presentations that show them: the
// drawing, its check and its text ask for the same forms one after the other,
// and past eight variables the search has a time bound, and a person may stop
// any search: a second one could end elsewhere. So the last forms of each
// kind are kept, with the function column they were found for, and given
// again for a table with the same column. Only the GUI thread (or
// kiv-render's one) calls these; a search on another thread works on a copy
// of the table and hands its forms to KeepMinimalForms.
// Needs 1 <= N <= MaxPrimeCubeVarCount.
const MinimalFormsT &MinimalFormsOf(const TruthTableT &table, bool termValue);
// Whether MinimalFormsOf has the forms of this table, without a search.
bool MinimalFormsKept(const TruthTableT &table, bool termValue);
// Keeps forms that FindMinimalForms found for a table with this one's
// function (on another thread, say) as MinimalFormsOf's.
void KeepMinimalForms(const TruthTableT &table, bool termValue, MinimalFormsT forms);
