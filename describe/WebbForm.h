#pragma once

#include "describe/FormulaWriter.h"

// The form in the Peirce arrow alone: one bracketed clause per row with F = 0,
// its variables and the clauses joined by the arrow; a single clause stands at
// (20, 35) under a bar over X1 .. XN, several from (20, 30), 25 px apart.
void DescribeWebb(FormulaWriterT &writer, const TruthTableT &table);
