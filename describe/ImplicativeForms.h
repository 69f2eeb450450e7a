#pragma once

#include "describe/FormulaWriter.h"

// The implicative forms, one bracketed clause per table row from (20, 35),
// 25 px apart, the variables joined by implication under at most two long
// bars. ISNF-1: the rows with F = 0, joined by conjunction. ISNF-2: the rows
// with F = 1, joined by disjunction.
void DescribeISNF1(FormulaWriterT &writer, const TruthTableT &table);
void DescribeISNF2(FormulaWriterT &writer, const TruthTableT &table);
