#pragma once

#include "describe/FormulaWriter.h"

// The perfect normal forms, one term per table row and one term per line from
// (20, 30), 20 px apart. DSNF and PSNF: the conjunctions of the rows with F = 1,
// joined by disjunction and by sum modulo 2. KSNF and APSNF: the bracketed
// disjunctions of the rows with F = 0, joined by conjunction and by equivalence.
void DescribeDSNF(FormulaWriterT &writer, const TruthTableT &table);
void DescribePSNF(FormulaWriterT &writer, const TruthTableT &table);
void DescribeKSNF(FormulaWriterT &writer, const TruthTableT &table);
void DescribeAPSNF(FormulaWriterT &writer, const TruthTableT &table);
