#include "minimise/cover/LagrangianBound.h"

#include "tests/minimise/SmallCoverProblems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using namespace cover;

// Every row of the problem as a row left, with all of its columns.
NodeRowsT AllRowsLeft(const CoverMatrixT &matrix)
{
    NodeRowsT node;
    for (int32_t r = 0; r < matrix.RowCount(); ++r) {
        const auto begin = static_cast<int32_t>(node.candidates.size());
        node.candidates.insert(node.candidates.end(), matrix.ColumnsOf(r).begin(), matrix.ColumnsOf(r).end());
        node.rowsLeft.push_back({r, begin, static_cast<int32_t>(matrix.ColumnsOf(r).size())});
    }
    return node;
}

struct BoundsT {
    int64_t quick = 0;
    int64_t lagrangian = 0;
};

// The bounds on the whole problem with the root's steps, the Lagrangian one
// asked to pass `budget`; `check` sees the bound's state afterwards.
template <typename CheckF> BoundsT BoundsOf(const CoverProblemT &problem, int64_t budget, CheckF &&check)
{
    const CoverMatrixT matrix(problem);
    NodeRowsT node = AllRowsLeft(matrix);
    LagrangianBoundT bound(matrix, node);
    BoundsT bounds;
    bounds.quick = bound.ComputeQuickBound();
    const std::vector<double> start(static_cast<size_t>(problem.rowCount), 0.0);
    std::vector<double> end(static_cast<size_t>(problem.rowCount), 0.0);
    bounds.lagrangian = bound.Optimise(budget, LagrangianBoundT::ChooseSteps(0, 0, 0, false), start, end);
    check(bound);
    return bounds;
}

// Both bounds lie at or below the least cost, the Lagrangian one no lower
// than the quick one it starts from, and the reduced costs say true of every
// cover: one with column j costs at least the bound + max(0, r_j), one without
// it at least the bound - min(0, r_j). Reduced-cost fixing takes and drops
// columns by that.
TEST(LagrangianBound, NeverPassesTheLeastCostAndItsReducedCostsHold)
{
    std::mt19937 random(17);
    struct CaseT {
        int32_t rows;
        int32_t columns;
        double density;
        int32_t maxCost;
    };
    const CaseT cases[] = {{6, 8, 0.4, 1}, {10, 12, 0.25, 3}, {12, 16, 0.2, 5}, {16, 14, 0.3, 2}, {8, 16, 0.15, 4}};
    for (const CaseT &c : cases)
        for (int k = 0; k < 40; ++k) {
            SCOPED_TRACE(::testing::Message() << c.rows << " rows, " << c.columns << " columns, #" << k);
            const CoverProblemT problem = RandomCoverProblem(random, c.rows, c.columns, c.density, c.maxCost);
            const CoverSetsT sets(problem);
            const int64_t least = sets.Optimum().cost;
            ASSERT_GE(least, 0);
            // Asked to pass the least cost, or twice that as the search may
            // ask above a greedy cover, the bound takes all of its rounds.
            for (const int64_t budget : {least, 2 * least}) {
                const BoundsT bounds = BoundsOf(problem, budget, [&](const LagrangianBoundT &bound) {
                    const std::vector<int32_t> &columns = bound.Columns();
                    // Every column with a row, each once.
                    ASSERT_EQ(columns.size(), static_cast<size_t>(std::count_if(
                                                  problem.columnRows.begin(), problem.columnRows.end(),
                                                  [](const std::vector<int32_t> &rows) { return !rows.empty(); })));
                    for (size_t j = 0; j < columns.size(); ++j) {
                        const double r = bound.ReducedCost(j);
                        EXPECT_EQ(r, bound.ReducedCostOf(columns[j]));
                        const uint32_t bit = uint32_t{1} << columns[j];
                        const int64_t with = sets.Optimum(sets.AllRows(), sets.AllColumns(), bit).cost;
                        const int64_t without = sets.Optimum(sets.AllRows(), sets.AllColumns() & ~bit).cost;
                        EXPECT_GE(static_cast<double>(with), bound.Value() + std::max(0.0, r) - 1e-6) << "column " << j;
                        if (without >= 0) {
                            EXPECT_GE(static_cast<double>(without), bound.Value() - std::min(0.0, r) - 1e-6)
                                << "column " << j;
                        }
                    }
                });
                EXPECT_LE(bounds.quick, bounds.lagrangian);
                EXPECT_LE(bounds.lagrangian, least);
            }
        }
}

// Columns that are runs of consecutive rows make a matrix whose linear
// relaxation has a whole optimum, the least cost: there the bound, asked
// whether any cover costs less, finds that none does.
TEST(LagrangianBound, ReachesTheLeastCostWhereTheRelaxationIsTight)
{
    std::mt19937 random(29);
    for (int k = 0; k < 200; ++k) {
        SCOPED_TRACE(k);
        const int32_t rows = std::uniform_int_distribution<int32_t>(4, 20)(random);
        CoverProblemT problem;
        problem.rowCount = rows;
        for (int32_t r = 0; r < rows; ++r) {
            // A run from each row, and one at random.
            for (int32_t from : {r, std::uniform_int_distribution<int32_t>(0, rows - 1)(random)}) {
                const int32_t length = std::uniform_int_distribution<int32_t>(1, 4)(random);
                std::vector<int32_t> &column = problem.columnRows.emplace_back();
                for (int32_t i = from; i < std::min(rows, from + length); ++i)
                    column.push_back(i);
                problem.costs.push_back(std::uniform_int_distribution<int32_t>(1, 5)(random));
            }
        }
        // The least cost by the rows from the left: the cheapest way to cover
        // the first i rows.
        std::vector<int64_t> least(static_cast<size_t>(rows) + 1, NoCover);
        least[0] = 0;
        for (int32_t i = 1; i <= rows; ++i)
            for (size_t c = 0; c < problem.costs.size(); ++c) {
                const std::vector<int32_t> &column = problem.columnRows[c];
                if (column.front() < i && column.back() >= i - 1)
                    for (int32_t before = column.front(); before < i; ++before)
                        least[static_cast<size_t>(i)] = std::min(least[static_cast<size_t>(i)],
                                                                 least[static_cast<size_t>(before)] + problem.costs[c]);
            }
        const int64_t cost = least[static_cast<size_t>(rows)];
        const BoundsT bounds = BoundsOf(problem, cost - 1, [](const LagrangianBoundT &) {});
        EXPECT_EQ(bounds.lagrangian, cost);
    }
}

} // namespace
