#pragma once

#include "describe/FormulaWriter.h"
#include "describe/Refusal.h"

#include <cstdint>

class FormulaT;

// The formula a table was made from (TruthTableT::Formula), drawn as it was
// typed, on one line: "Formula:" at (10, 10) and the formula from x = 20 on a
// surface as wide as the line. Connectives are the sign pictures; a negated
// variable is the literal with its bar; the negation of anything else is a
// long bar over it, 3 px above the bars it covers (a literal's bar lies on the
// line's top row), so nested negations stack; the line's top is at
// 30 + 3 (B - 1) for a formula whose bars stack B deep, so that the highest
// bar lies at y = 30, below the title. Brackets stand only where the reading
// rules of TextWriterT need them to read back to the same tree, and a long
// bar groups by itself. A chain of one arrow is one operation of all its
// operands. A table the presentation refuses (TypedFormulaRefusal) describes
// nothing.
void DescribeTypedFormula(FormulaWriterT &writer, const TruthTableT &table);

// How many long bars and literal bars stack over the formula's highest point:
// 0 for a formula without negations.
int32_t StackedBars(const FormulaT &formula);

// Bars stack at most as deep as the parser lets brackets nest
// (MaxFormulaNesting): the line stays within 3,030 px of the top, and the
// check, which reads a bar as a bracket, recurses no deeper than for them.
constexpr int32_t MaxStackedBars = 1000;

// None for a table with a formula whose bars stack at most MaxStackedBars
// deep; else "the table has no formula", "Formula needs every value; this
// table has 6 don't-cares", or "the formula's negations stack 1200 deep, more
// than 1000".
RefusalT TypedFormulaRefusal(const TruthTableT &table);
