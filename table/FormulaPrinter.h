#pragma once

#include <string>

#include "table/Formula.h"

// The formula in UTF-8 with the mathematical signs (¬ ∧ ∨ ⊕ → ≡ ↓ ↑) and full
// parentheses: every operation of two or more operands in a pair of its own,
// "(X1 ∧ ¬(X2 ∨ 0))", "(X1 ↓ X2 ↓ X3)". ParseFormula reads it back to the same
// tree, unless the parentheses nest deeper than it allows.
std::string PrintFormula(const FormulaT &formula);
