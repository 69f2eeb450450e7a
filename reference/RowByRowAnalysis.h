#pragma once

// The Zhegalkin polynomial and Post's classes by their definitions, a row at
// a time: the plain versions that the analysis's tests check the word-parallel
// ones against and that its benchmark sets beside them, for tables of up to
// about 12 variables. Nothing here shares code with analysis/.
//
// Rows and monomials are numbered as in the table: Xi is bit N - i.

#include "table/TruthTable.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

// A table of n variables whose words come from the generator: each row 1 with
// chance 1/2, fast enough for 2^30 rows.
inline TruthTableT RandomWordsTable(int32_t n, std::mt19937_64 &random)
{
    TruthTableT table;
    table.Reset(n);
    for (int64_t w = 0; w < table.WordCount(); ++w)
        table.SetWord(w, random());
    return table;
}

// Coefficient m of the polynomial, one byte each, by the definition: the XOR
// of F over the rows whose ones are a subset of m's.
inline std::vector<uint8_t> ReferenceZhegalkin(const TruthTableT &table)
{
    const int64_t rows = table.TableRows();
    std::vector<uint8_t> coefficients(static_cast<size_t>(rows), 0);
    for (int64_t m = 0; m < rows; ++m) {
        bool sum = false;
        for (int64_t r = 0; r < rows; ++r)
            if ((r & m) == r)
                sum ^= table.Value(r);
        coefficients[static_cast<size_t>(m)] = sum ? 1 : 0;
    }
    return coefficients;
}

// The polynomial's value at a row: the XOR of its monomials whose variables
// are all 1 there.
inline bool ReferenceEvaluateZhegalkin(const std::vector<uint8_t> &coefficients, int64_t row)
{
    bool value = false;
    for (size_t m = 0; m < coefficients.size(); ++m)
        if (coefficients[m] != 0 && (static_cast<int64_t>(m) & row) == static_cast<int64_t>(m))
            value = !value;
    return value;
}

// The variables' indices of a monomial of n variables, ascending.
inline std::vector<int32_t> ReferenceMonomialVariables(int64_t monomial, int32_t n)
{
    std::vector<int32_t> variables;
    for (int32_t i = 1; i <= n; ++i)
        if ((monomial >> (n - i)) & 1)
            variables.push_back(i);
    return variables;
}

// The polynomial's monomials in its written order, sorted by the rule itself:
// fewer variables first, then the lists of indices compared in order.
inline std::vector<int64_t> ReferenceMonomialsInOrder(const std::vector<uint8_t> &coefficients, int32_t n)
{
    std::vector<int64_t> monomials;
    for (size_t m = 0; m < coefficients.size(); ++m)
        if (coefficients[m] != 0)
            monomials.push_back(static_cast<int64_t>(m));
    std::sort(monomials.begin(), monomials.end(), [n](int64_t a, int64_t b) {
        const std::vector<int32_t> va = ReferenceMonomialVariables(a, n);
        const std::vector<int32_t> vb = ReferenceMonomialVariables(b, n);
        if (va.size() != vb.size())
            return va.size() < vb.size();
        return va < vb;
    });
    return monomials;
}

struct ReferencePostClassesT {
    int64_t ones = 0;
    bool preservesZero = false;
    bool preservesOne = false;
    bool selfDual = false;
    int64_t selfDualRow = -1; // the smallest r < complement(r) with equal values
    bool monotone = false;
    // Of the pairs r, s = r + 2^p with bit p of r clear, F(r) = 1, F(s) = 0:
    // the smallest r, then the smallest s.
    int64_t monotoneLowRow = -1;
    int64_t monotoneHighRow = -1;
    bool linear = false;
    int64_t nonlinearMonomial = -1; // the first of degree >= 2 in written order
    std::vector<int32_t> dummyVariables;
};

// Every class by its definition. The monotonicity looks at every pair of rows
// r ⊆ s (3^N pairs), and separately at every neighbouring pair for the
// witness, so the two rules check each other.
inline ReferencePostClassesT ReferencePostClasses(const TruthTableT &table)
{
    ReferencePostClassesT result;
    const int32_t n = table.VarCount();
    const int64_t rows = table.TableRows();
    const int64_t all = rows - 1;
    for (int64_t r = 0; r < rows; ++r)
        result.ones += table.Value(r) ? 1 : 0;
    result.preservesZero = table.Value(0) == false;
    result.preservesOne = table.Value(all) == true;

    result.selfDual = true;
    for (int64_t r = 0; r < rows; ++r) {
        if (table.Value(r) == table.Value(all ^ r)) {
            result.selfDual = false;
            if (result.selfDualRow < 0 && r < (all ^ r))
                result.selfDualRow = r;
        }
    }

    result.monotone = true;
    for (int64_t s = 0; s < rows; ++s)
        for (int64_t r = s;; r = (r - 1) & s) {
            if (table.Value(r) && !table.Value(s))
                result.monotone = false;
            if (r == 0)
                break;
        }
    for (int64_t r = 0; r < rows && result.monotoneLowRow < 0; ++r)
        for (int32_t p = 0; p < n; ++p) {
            const int64_t s = r | (int64_t{1} << p);
            if (s != r && table.Value(r) && !table.Value(s)) {
                result.monotoneLowRow = r;
                result.monotoneHighRow = s;
                break;
            }
        }

    const std::vector<uint8_t> coefficients = ReferenceZhegalkin(table);
    result.linear = true;
    for (const int64_t m : ReferenceMonomialsInOrder(coefficients, n))
        if (ReferenceMonomialVariables(m, n).size() >= 2) {
            result.linear = false;
            result.nonlinearMonomial = m;
            break;
        }

    for (int32_t k = 1; k <= n; ++k) {
        const int64_t bit = int64_t{1} << (n - k);
        bool dummy = true;
        for (int64_t r = 0; r < rows; ++r)
            if (table.Value(r) != table.Value(r ^ bit))
                dummy = false;
        if (dummy)
            result.dummyVariables.push_back(k);
    }
    return result;
}
