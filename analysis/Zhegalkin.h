#pragma once

// The Zhegalkin polynomial (algebraic normal form) of a table's function: its
// coefficients by the fast Möbius transform, 64 of them a word, and the
// monomials in the order the polynomial is written in.
//
// A monomial is a mask of row bits: Xi is bit N - i, as in a row number, so
// X1 is the most significant bit; mask 0 is the constant 1. The coefficients
// are laid out as the table's function column: coefficient m in bit m % 64 of
// word m / 64.

#include "table/TruthTable.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

// The coefficients of the polynomial of a table of 1..30 variables:
// table.WordCount() words, bit m set when monomial m is in the polynomial. For
// fewer than 6 variables the bits past coefficient 2^N - 1 are clear. Empty
// for an empty table. Needs one copy of the table's words and nothing more.
std::vector<uint64_t> ZhegalkinCoefficients(const TruthTableT &table);

// The Möbius transform in place on the words of a function of n (1..30)
// variables laid out as a table's column, words.size() == max(1, 2^n / 64),
// with the bits past row 2^n - 1 clear (they stay clear). The transform is its
// own inverse: applied to the coefficients it gives the column back.
void MoebiusTransform(std::span<uint64_t> words, int32_t n);

// Whether monomial m has coefficient 1.
inline bool HasMonomial(std::span<const uint64_t> coefficients, uint32_t monomial)
{
    return (coefficients[monomial >> 6] >> (monomial & 63)) & 1u;
}

// The variables of a monomial of n variables, their indices i of Xi ascending.
std::vector<int32_t> MonomialVariables(uint32_t monomial, int32_t n);

struct MonomialCountsT {
    // Monomials in the polynomial, 0 to 2^N.
    int64_t total = 0;
    // byDegree[d]: monomials of d variables, d = 0..N.
    std::array<int64_t, TruthTableT::MaxVarCount + 1> byDegree{};
    // The polynomial's degree: the most variables of a monomial in it; -1 for
    // the zero polynomial (F = 0).
    int32_t degree = -1;
};

// Counts the monomials of the coefficients of a function of n (1..30)
// variables, by degree; one pass over the words.
MonomialCountsT CountMonomials(std::span<const uint64_t> coefficients, int32_t n);

namespace zhegalkin_detail {
// DegreeMasks[q]: the bits b of a word, 0..63, with q bits set in b. Bit b of
// word w is monomial 64w + b, of degree popcount(w) + q.
inline constexpr std::array<uint64_t, 7> DegreeMasks = [] {
    std::array<uint64_t, 7> masks{};
    for (uint32_t b = 0; b < 64; ++b)
        masks[static_cast<size_t>(std::popcount(b))] |= uint64_t{1} << b;
    return masks;
}();
} // namespace zhegalkin_detail

// Calls visit(monomial) for the monomials of the polynomial in its written
// order, for as long as visit returns true: the constant 1 first, then by
// degree, and within a degree by the variables' indices compared in order
// (X1 ∧ X3 before X2 ∧ X3, as in 1 ⊕ X2 ⊕ X1 ∧ X3). Within a degree that order
// is the masks' from the largest down, since X1 is the top bit. `counts` is
// CountMonomials of the same coefficients; a degree without monomials costs
// nothing, one with some at most a pass over the words, ended at its last.
template <typename VisitF> void ForEachMonomialInOrder(std::span<const uint64_t> coefficients, int32_t n,
                                                       const MonomialCountsT &counts, VisitF &&visit)
{
    using zhegalkin_detail::DegreeMasks;
    const auto wordCount = static_cast<int64_t>(coefficients.size());
    for (int32_t d = 0; d <= n; ++d) {
        int64_t left = counts.byDegree[static_cast<size_t>(d)];
        // The popcount of w as w counts down, kept by hand: w - 1 has the
        // ones of w but its lowest, plus the zeros below that one.
        int32_t wordDegree = std::popcount(static_cast<uint64_t>(wordCount - 1));
        for (int64_t w = wordCount - 1; w >= 0 && left > 0;
             wordDegree += w > 0 ? std::countr_zero(static_cast<uint64_t>(w)) - 1 : 0, --w) {
            const int32_t q = d - wordDegree;
            if (q < 0 || q > 6)
                continue;
            uint64_t bits = coefficients[static_cast<size_t>(w)] & DegreeMasks[static_cast<size_t>(q)];
            while (bits != 0) {
                const int32_t b = 63 - std::countl_zero(bits);
                bits &= ~(uint64_t{1} << b);
                --left;
                if (!visit(static_cast<uint32_t>(w * 64 + b)))
                    return;
            }
        }
    }
}

struct MonomialListingT {
    // The first monomials in the written order, at most the limit asked for.
    std::vector<uint32_t> monomials;
    MonomialCountsT counts;
};

// The first `limit` monomials of the polynomial of a function of n (1..30)
// variables in the written order (ForEachMonomialInOrder), with the counts of
// all of them.
MonomialListingT ListMonomials(std::span<const uint64_t> coefficients, int32_t n, size_t limit);
