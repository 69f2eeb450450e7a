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
// A don't-care reads as 0: the polynomial is of a function with every value
// given, and the presentations refuse a table with don't-cares.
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

// The monomials of a polynomial in its written order, one at a time: the
// constant 1 first, then by degree, and within a degree by the variables'
// indices compared in order (X1 ∧ X3 before X2 ∧ X3, as in 1 ⊕ X2 ⊕ X1 ∧ X3).
// Within a degree that order is the masks' from the largest down, since X1 is
// the top bit. `counts` is CountMonomials of the same coefficients, and both
// must outlive the cursor. A degree without monomials costs nothing, one with
// some at most a pass over the words, ended at its last.
class MonomialCursorT {
public:
    MonomialCursorT(std::span<const uint64_t> coefficients, int32_t n, const MonomialCountsT &counts)
        : coefficients(coefficients), n(n), counts(&counts)
    {
    }

    // The next monomial; false past the last.
    bool Next(uint32_t &monomial);

private:
    // The monomials of the degree at hand in the word at hand.
    void LoadWord();

    std::span<const uint64_t> coefficients;
    int32_t n;
    const MonomialCountsT *counts;
    int32_t degree = -1;
    // Monomials of this degree not yet given.
    int64_t left = 0;
    // The words are walked from the last down; wordDegree is the popcount of
    // the word's index, kept by hand as it counts down.
    int64_t word = -1;
    int32_t wordDegree = 0;
    uint64_t bits = 0;
};

// Calls visit(monomial) for the monomials of the polynomial in its written
// order (MonomialCursorT), for as long as visit returns true.
template <typename VisitF> void ForEachMonomialInOrder(std::span<const uint64_t> coefficients, int32_t n,
                                                       const MonomialCountsT &counts, VisitF &&visit)
{
    MonomialCursorT cursor(coefficients, n, counts);
    for (uint32_t monomial = 0; cursor.Next(monomial);)
        if (!visit(monomial))
            return;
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
