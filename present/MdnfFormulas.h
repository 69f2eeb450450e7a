#pragma once

#include "FormulaCheck.h"

// The formulas of the MDNF report, for its check: the disjunction of the prime
// implicants and that of the necessary part, as the report lists them; the
// constant 0 for a table without rows at 1; none for a table it refuses.
void TellMdnfFormulas(const TruthTableT &table, FormulaVisitorT &visitor);
