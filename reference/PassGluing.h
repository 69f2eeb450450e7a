#pragma once

// Gluing as the textbook does it, pass after pass over groups of cubes, kept
// beside the tests as the reference for the order in which the MDNF report
// lists its prime implicants.

#include "minimise/Cube.h"
#include "table/TruthTable.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

// The prime implicants of the table's F. The first pass's group k holds the
// rows with k variables at 1, in row order. A pass glues each member of
// group k with each member of group k + 1, in their order, that differs from
// it in one variable only; what it makes goes to the next pass's group k once.
// The members of a group that glue with none are primes, collected pass by
// pass, group by group. Quadratic in the group sizes: for small tables only.
inline std::vector<CubeT> PassByPassPrimes(const TruthTableT &table)
{
    const int32_t n = table.VarCount();
    const auto all = static_cast<uint16_t>((1u << n) - 1);
    std::vector<std::vector<CubeT>> groups(static_cast<size_t>(n) + 1);
    for (int64_t row = 0; row < table.TableRows(); ++row)
        if (table.Value(row))
            groups[static_cast<size_t>(std::popcount(static_cast<uint64_t>(row)))].push_back(
                {all, static_cast<uint16_t>(row)});

    std::vector<CubeT> primes;
    bool glued = true;
    while (glued) {
        glued = false;
        std::vector<std::vector<CubeT>> next(groups.size());
        std::vector<std::vector<bool>> used(groups.size());
        for (size_t k = 0; k < groups.size(); ++k)
            used[k].assign(groups[k].size(), false);
        for (size_t k = 0; k + 1 < groups.size(); ++k) {
            for (size_t p = 0; p < groups[k].size(); ++p) {
                for (size_t q = 0; q < groups[k + 1].size(); ++q) {
                    const CubeT &lower = groups[k][p], &upper = groups[k + 1][q];
                    const auto differ = static_cast<uint16_t>(lower.value ^ upper.value);
                    if (lower.care != upper.care || std::popcount(differ) != 1 || (lower.value & differ) != 0)
                        continue;
                    used[k][p] = used[k + 1][q] = true;
                    glued = true;
                    const CubeT made{static_cast<uint16_t>(lower.care & ~differ), lower.value};
                    if (std::find(next[k].begin(), next[k].end(), made) == next[k].end())
                        next[k].push_back(made);
                }
            }
        }
        for (size_t k = 0; k < groups.size(); ++k)
            for (size_t p = 0; p < groups[k].size(); ++p)
                if (!used[k][p])
                    primes.push_back(groups[k][p]);
        groups.swap(next);
    }
    return primes;
}
