#pragma once

// The minimum covers by trying every set of primes, and the prime cubes by
// trying every cube: the plain searches that the tests check the minimiser
// against and that its benchmark sets beside it, for the sizes they finish.

#include "minimise/Cube.h"
#include "table/TruthTable.h"

#include <cstdint>
#include <vector>

// Every cube of n variables: its rows all have `value`, and no cube with one
// literal less around it has that. In no particular order.
inline std::vector<CubeT> ExhaustivePrimeCubes(const TruthTableT &table, bool value)
{
    const int32_t n = table.VarCount();
    const uint32_t all = (uint32_t{1} << n) - 1;
    auto implicant = [&](CubeT cube) {
        for (uint32_t row = 0; row <= all; ++row)
            if (cube.Contains(row) && table.Value(row) != value)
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
// for the rows with F = value of a table of at most six variables.
inline ExhaustiveCoversT ExhaustiveMinimumCovers(const std::vector<CubeT> &primes, const TruthTableT &table, bool value)
{
    const int32_t n = table.VarCount();
    uint64_t target = 0;
    for (int64_t row = 0; row < table.TableRows(); ++row)
        if (table.Value(row) == value)
            target |= uint64_t{1} << row;
    std::vector<uint64_t> rows(primes.size(), 0);
    for (size_t p = 0; p < primes.size(); ++p)
        for (int64_t row = 0; row < (int64_t{1} << n); ++row)
            if (primes[p].Contains(static_cast<uint32_t>(row)))
                rows[p] |= uint64_t{1} << row;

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
