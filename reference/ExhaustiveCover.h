#pragma once

// The minimum covers by trying every set of primes, and the prime cubes by
// trying every cube: the plain searches that the tests check the minimiser
// against and that its benchmark sets beside it, for the sizes they finish.

#include "minimise/Cube.h"
#include "table/TruthTable.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

// The row is given as the other value, so no cube of `value` holds it.
inline bool ExcludedRow(const TruthTableT &table, int64_t row, bool value)
{
    return table.RowValue(row) == (value ? RowValueT::Zero : RowValueT::One);
}

// The row is given as `value`, so a cover must hold it.
inline bool TargetRow(const TruthTableT &table, int64_t row, bool value)
{
    return table.RowValue(row) == (value ? RowValueT::One : RowValueT::Zero);
}

// Every cube of n variables: its rows all have `value` or are don't-cares, and
// no cube with one literal less around it is so. In no particular order.
inline std::vector<CubeT> ExhaustivePrimeCubes(const TruthTableT &table, bool value)
{
    const int32_t n = table.VarCount();
    const uint32_t all = (uint32_t{1} << n) - 1;
    auto implicant = [&](CubeT cube) {
        for (uint32_t row = 0; row <= all; ++row)
            if (cube.Contains(row) && ExcludedRow(table, row, value))
                return false;
        return true;
    };
    std::vector<CubeT> primes;
    for (uint32_t care = 0; care <= all; ++care)
        for (uint32_t v = care;; v = (v - 1) & care) {
            const CubeT cube{static_cast<uint16_t>(care), static_cast<uint16_t>(v)};
            bool prime = implicant(cube);
            for (uint32_t bit = 1; bit <= all && prime; bit <<= 1)
                if (care & bit)
                    prime = !implicant({static_cast<uint16_t>(care & ~bit), static_cast<uint16_t>(v & ~bit)});
            if (prime)
                primes.push_back(cube);
            if (v == 0)
                break;
        }
    return primes;
}

struct ExhaustiveCoversT {
    // Fewest literals of a cover; -1 when there is none.
    int64_t literals = -1;
    // Every cover of that many literals, each its primes' indices ascending.
    std::vector<std::vector<int32_t>> covers;
    // Sets of primes tried: 2^primes.
    uint64_t tried = 0;
};

// Tries all 2^P sets of the primes, each by the rows its members cover,
// for the rows given as F = value of a table of at most six variables.
inline ExhaustiveCoversT ExhaustiveMinimumCovers(const std::vector<CubeT> &primes, const TruthTableT &table, bool value)
{
    const int32_t n = table.VarCount();
    uint64_t target = 0;
    for (int64_t row = 0; row < table.TableRows(); ++row)
        if (TargetRow(table, row, value))
            target |= uint64_t{1} << row;
    // Only the rows to cover count: a cover may hold don't-cares or not.
    std::vector<uint64_t> rows(primes.size(), 0);
    for (size_t p = 0; p < primes.size(); ++p)
        for (int64_t row = 0; row < (int64_t{1} << n); ++row)
            if (primes[p].Contains(static_cast<uint32_t>(row)))
                rows[p] |= (uint64_t{1} << row) & target;

    ExhaustiveCoversT result;
    std::vector<int32_t> chosen;
    // Include or leave out each prime in turn; a leaf is one set.
    auto visit = [&](auto &&self, size_t p, uint64_t covered, int64_t literals) -> void {
        if (p == primes.size()) {
            ++result.tried;
            if (covered != target)
                return;
            if (result.literals < 0 || literals < result.literals) {
                result.literals = literals;
                result.covers.clear();
            }
            if (literals == result.literals)
                result.covers.push_back(chosen);
            return;
        }
        self(self, p + 1, covered, literals);
        chosen.push_back(static_cast<int32_t>(p));
        self(self, p + 1, covered | rows[p], literals + primes[p].Literals());
        chosen.pop_back();
    };
    visit(visit, 0, 0, 0);
    return result;
}

// Whether some cover of the rows given as F = value by cubes whose rows all
// have that value or are don't-cares, prime or not, has fewer than `literals`
// literals, for a table of at most six variables. Every such cube is tried
// for a row left to cover (the one with fewest such cubes), and a set is
// given up as soon as it has that many literals.
inline bool ExhaustiveCoverBelow(const TruthTableT &table, bool value, int64_t literals)
{
    const int32_t n = table.VarCount();
    const uint32_t all = (uint32_t{1} << n) - 1;
    uint64_t target = 0;
    for (int64_t row = 0; row < table.TableRows(); ++row)
        if (TargetRow(table, row, value))
            target |= uint64_t{1} << row;
    // Every cube that fits, by the rows to cover it holds, fewest literals
    // first.
    struct FitT {
        uint64_t rows;
        int32_t literals;
    };
    std::vector<FitT> fits;
    for (uint32_t care = 0; care <= all; ++care)
        for (uint32_t v = care;; v = (v - 1) & care) {
            const CubeT cube{static_cast<uint16_t>(care), static_cast<uint16_t>(v)};
            uint64_t rows = 0;
            bool fit = true;
            for (uint32_t row = 0; row <= all && fit; ++row)
                if (cube.Contains(row)) {
                    fit = !ExcludedRow(table, row, value);
                    rows |= uint64_t{1} << row;
                }
            if (fit && (rows & target) != 0)
                fits.push_back({rows & target, cube.Literals()});
            if (v == 0)
                break;
        }
    std::stable_sort(fits.begin(), fits.end(), [](const FitT &a, const FitT &b) { return a.literals < b.literals; });
    std::vector<int32_t> fitsOfRow(static_cast<size_t>(all) + 1, 0);
    for (const FitT &fit : fits)
        for (uint64_t rows = fit.rows; rows != 0; rows &= rows - 1)
            ++fitsOfRow[static_cast<size_t>(std::countr_zero(rows))];
    auto below = [&](auto &&self, uint64_t left, int64_t taken) -> bool {
        if (left == 0)
            return taken < literals;
        int32_t row = std::countr_zero(left);
        for (uint64_t rows = left; rows != 0; rows &= rows - 1)
            if (fitsOfRow[static_cast<size_t>(std::countr_zero(rows))] < fitsOfRow[static_cast<size_t>(row)])
                row = std::countr_zero(rows);
        for (const FitT &fit : fits) {
            if (taken + fit.literals >= literals)
                break;
            if (((fit.rows >> row) & 1) && self(self, left & ~fit.rows, taken + fit.literals))
                return true;
        }
        return false;
    };
    return below(below, target, 0);
}
