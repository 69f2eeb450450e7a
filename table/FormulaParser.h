#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "table/Formula.h"

// Outcome of reading a formula. On failure `error` says where reading failed
// and what was expected there, e.g. `column 6: expected a variable, a
// constant, "¬" or "("`; the column is 1-based and counts characters, not
// bytes.
struct FormulaParseResultT {
    bool parseFailed = false;
    std::string error;       // empty on success
    int32_t errorColumn = 0; // the column named in `error`; 0 on success
    FormulaT formula;        // empty on failure
};

// Parentheses may nest this deep; the parser recurses once per level, so a
// limit keeps any input from exhausting the stack.
constexpr int32_t MaxFormulaNesting = 1000;

// Reads a Boolean formula from UTF-8 text: variables X1 .. X30 (or x1 ..),
// constants 0 and 1, parentheses, and these signs, each in any of its
// spellings, from the tightest binding to the loosest:
//   negation        ¬ ! ~ (before the operand), ' (after it)
//   Peirce arrow    ↓   \ a chain of one of them is one operation of all its
//   Sheffer stroke  ↑   / operands; ↓ and ↑ mixed need parentheses
//   conjunction     ∧ & && * ·
//   disjunction     ∨ | || +     \ one level, left to right
//   sum modulo 2    ⊕ ^          /
//   implication     → -> =>        right to left: a → b → c is a → (b → c)
//   equivalence     ≡ ↔ <-> <=> == =   left to right
// Blanks and tabs may stand between any two tokens. The formula's VarCount()
// is its highest variable index, or minVarCount (0..30) if that is larger,
// and at least 1.
FormulaParseResultT ParseFormula(std::string_view text, int32_t minVarCount = 1);
