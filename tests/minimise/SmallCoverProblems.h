#pragma once

// Small set cover problems and the plain search over every set of columns,
// for the tests of the cover search's parts.

#include "minimise/CoverSearch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

// Rows as bits of a word: at most 32 rows.
inline uint32_t RowMask(const std::vector<int32_t> &rows)
{
    uint32_t mask = 0;
    for (int32_t r : rows)
        mask |= uint32_t{1} << r;
    return mask;
}

struct ExhaustiveOptimumT {
    // The least cost of a cover of the rows asked for; -1 when none has one.
    int64_t cost = -1;
    // Every cover of that cost, as masks of the columns.
    std::vector<uint32_t> covers;
};

// Every set of the columns (at most 20 columns in all) with the rows it
// covers and its cost, to find the least costs of the problem and of its
// subproblems.
class CoverSetsT {
public:
    explicit CoverSetsT(const CoverProblemT &problem)
        : rowCount(problem.rowCount), columnCount(problem.costs.size()), covered(size_t{1} << columnCount, 0),
          cost(size_t{1} << columnCount, 0)
    {
        for (uint32_t set = 1; set < covered.size(); ++set) {
            const auto c = static_cast<size_t>(std::countr_zero(set));
            covered[set] = covered[set & (set - 1)] | RowMask(problem.columnRows[c]);
            cost[set] = cost[set & (set - 1)] + problem.costs[c];
        }
    }

    // The covers of `rows` by columns in `allowed` that take every column in
    // `required`.
    ExhaustiveOptimumT Optimum(uint32_t rows, uint32_t allowed, uint32_t required = 0) const
    {
        ExhaustiveOptimumT optimum;
        for (uint32_t set = 0; set < covered.size(); ++set) {
            if ((set & ~allowed) != 0 || (set & required) != required || (covered[set] & rows) != rows)
                continue;
            if (optimum.cost < 0 || cost[set] < optimum.cost) {
                optimum.cost = cost[set];
                optimum.covers.clear();
            }
            if (cost[set] == optimum.cost)
                optimum.covers.push_back(set);
        }
        return optimum;
    }
    ExhaustiveOptimumT Optimum() const { return Optimum(AllRows(), AllColumns()); }
    uint32_t AllRows() const { return rowCount == 32 ? ~uint32_t{0} : (uint32_t{1} << rowCount) - 1; }
    uint32_t AllColumns() const { return (uint32_t{1} << columnCount) - 1; }

private:
    int32_t rowCount;
    size_t columnCount;
    std::vector<uint32_t> covered;
    std::vector<int64_t> cost;
};

// Random columns over `rows` rows, each row in at least one column, with
// costs 1 to maxCost; at most 20 columns in all.
inline CoverProblemT RandomCoverProblem(std::mt19937 &random, int32_t rows, int32_t columns, double density,
                                        int32_t maxCost)
{
    CoverProblemT problem;
    problem.rowCount = rows;
    std::bernoulli_distribution in(density);
    std::uniform_int_distribution<int32_t> cost(1, maxCost);
    std::vector<bool> hit(static_cast<size_t>(rows), false);
    for (int32_t c = 0; c < columns; ++c) {
        std::vector<int32_t> &column = problem.columnRows.emplace_back();
        for (int32_t r = 0; r < rows; ++r)
            if (in(random)) {
                column.push_back(r);
                hit[static_cast<size_t>(r)] = true;
            }
        problem.costs.push_back(cost(random));
    }
    // A row that no column has goes into a random one.
    for (int32_t r = 0; r < rows; ++r)
        if (!hit[static_cast<size_t>(r)]) {
            std::vector<int32_t> &column =
                problem.columnRows[std::uniform_int_distribution<size_t>(0, problem.columnRows.size() - 1)(random)];
            column.insert(std::upper_bound(column.begin(), column.end(), r), r);
        }
    return problem;
}
