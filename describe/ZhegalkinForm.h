#pragma once

#include "describe/FormulaWriter.h"

#include <cstdint>
#include <string>

class DerivedResultsT;

// The Zhegalkin polynomial over ⊕ and ∧ with the constant 1: "Zhegalkin
// Polynomial:" and one monomial a line from (20, 30), 20 px apart, each line
// but the last ending in ⊕, as PSNF draws its terms. A monomial is the
// conjunction of plain variables in increasing index; the constant monomial 1
// comes first, then by degree, then by the indices in order (1 ⊕ X2 ⊕ X1 ∧ X3).
// The polynomial of the constant 0 is 0.
void DescribeZhegalkin(FormulaWriterT &writer, const TruthTableT &table, DerivedResultsT &derived);

// A monomial, a mask of row bits (analysis/Zhegalkin.h), as the conjunction
// of its plain variables in increasing index; the constant 1 for mask 0.
void DescribeMonomial(FormulaWriterT &writer, uint32_t monomial, int32_t n);

// How many monomials the polynomial has.
int64_t ZhegalkinTermCount(const TruthTableT &table, DerivedResultsT &derived);

// "1" for the constant monomial, else its variables' names run together:
// "X1X3".
std::string MonomialName(uint32_t monomial, int32_t n);
