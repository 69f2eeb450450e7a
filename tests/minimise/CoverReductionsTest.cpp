#include "minimise/cover/CoverReductions.h"

#include "tests/minimise/SmallCoverProblems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

using namespace cover;

// The reductions over a problem, at its root, prepared: the columns alone on
// a row taken, the other rows gathered.
class PreparedRootT {
public:
    explicit PreparedRootT(CoverProblemT problemToReduce)
        : problem(std::move(problemToReduce)), state(problem, limits), lowerBounds(state.matrix, state.node),
          components(state.matrix, state.node), reductions(state, lowerBounds, components)
    {
        state.StartAtRoot();
        prepared = reductions.Prepare(Root());
    }

    LevelT &Root() { return state.levels[0]; }
    uint32_t Rows() { return static_cast<uint32_t>(Root().rows[0]); }
    uint32_t Columns() { return static_cast<uint32_t>(Root().columns[0]); }
    uint32_t Forced() { return Mask(Root().forced); }
    static uint32_t Mask(const std::vector<int32_t> &columns)
    {
        uint32_t mask = 0;
        for (int32_t c : columns)
            mask |= uint32_t{1} << c;
        return mask;
    }

    CoverProblemT problem;
    CoverLimitsT limits;
    CoverStateT state;
    LagrangianBoundT lowerBounds;
    CoverComponentsT components;
    CoverReductionsT reductions;
    bool prepared = false;
};

std::vector<uint32_t> Sorted(std::vector<uint32_t> covers)
{
    std::sort(covers.begin(), covers.end());
    return covers;
}

// The covers of least cost of what is left at the root, each with the columns
// taken: with ties kept they must be exactly those of the whole problem, and
// in any case cost as much.
void ExpectTheLeastCostKept(PreparedRootT &root, const CoverSetsT &sets, const ExhaustiveOptimumT &whole, bool keepTies)
{
    const ExhaustiveOptimumT left = sets.Optimum(root.Rows(), root.Columns() & ~root.Forced());
    ASSERT_GE(left.cost, 0);
    EXPECT_EQ(left.cost + root.Root().forcedCost, whole.cost);
    if (!keepTies)
        return;
    std::vector<uint32_t> kept;
    for (uint32_t cover : left.covers)
        kept.push_back(cover | root.Forced());
    EXPECT_EQ(Sorted(kept), Sorted(whole.covers));
}

struct RandomCaseT {
    int32_t rows;
    int32_t columns;
    double density;
    int32_t maxCost;
};
const RandomCaseT RandomCases[] = {{6, 9, 0.35, 1}, {10, 12, 0.25, 3}, {14, 14, 0.2, 2}, {12, 16, 0.15, 4}};

// Forced columns, dominated rows and dominated columns, until nothing
// changes: the problem left and the columns taken cost what the whole problem
// costs, and with ties kept, every cover of least cost stays.
TEST(CoverReductions, SimplifyKeepsTheLeastCost)
{
    std::mt19937 random(41);
    for (const RandomCaseT &c : RandomCases)
        for (bool keepTies : {false, true})
            for (int k = 0; k < 50; ++k) {
                SCOPED_TRACE(::testing::Message()
                             << c.rows << " rows, " << c.columns << " columns, ties kept " << keepTies << ", #" << k);
                const CoverProblemT problem = RandomCoverProblem(random, c.rows, c.columns, c.density, c.maxCost);
                const CoverSetsT sets(problem);
                const ExhaustiveOptimumT whole = sets.Optimum();
                PreparedRootT root(problem);
                ASSERT_TRUE(root.prepared);
                ASSERT_TRUE(root.reductions.Simplify(root.Root(), keepTies));
                ExpectTheLeastCostKept(root, sets, whole, keepTies);
            }
}

// The whole of a node's reductions, bounds and reduced-cost fixing included,
// for the covers within a budget: at the least cost they keep it (and with
// ties kept every cover of it); below it they find no cover, and a bound they
// give lies above the budget and at or below the least cost.
TEST(CoverReductions, ReduceKeepsTheCoversWithinTheBudget)
{
    std::mt19937 random(43);
    for (const RandomCaseT &c : RandomCases)
        for (bool keepTies : {false, true})
            for (int64_t under : {0, 1})
                for (int k = 0; k < 50; ++k) {
                    SCOPED_TRACE(::testing::Message() << c.rows << " rows, " << c.columns << " columns, ties kept "
                                                      << keepTies << ", budget least - " << under << ", #" << k);
                    const CoverProblemT problem = RandomCoverProblem(random, c.rows, c.columns, c.density, c.maxCost);
                    const CoverSetsT sets(problem);
                    const ExhaustiveOptimumT whole = sets.Optimum();
                    const int64_t budget = whole.cost - under;
                    PreparedRootT root(problem);
                    ASSERT_TRUE(root.prepared);
                    if (root.state.node.rowsLeft.empty()) {
                        EXPECT_EQ(root.Root().forcedCost, whole.cost);
                        continue;
                    }
                    int64_t fixBound = NoCover;
                    int64_t bound = 0;
                    const ReducedT reduced = root.reductions.Reduce(root.Root(), 0, budget, keepTies, fixBound, bound);
                    if (under == 0) {
                        ASSERT_TRUE(reduced == ReducedT::Covered || reduced == ReducedT::Open)
                            << static_cast<int>(reduced);
                        ExpectTheLeastCostKept(root, sets, whole, keepTies);
                        continue;
                    }
                    if (reduced == ReducedT::OverBudget) {
                        EXPECT_GT(bound, budget);
                        EXPECT_LE(bound, whole.cost);
                    }
                    if (reduced == ReducedT::Covered) {
                        EXPECT_GT(root.Root().forcedCost, budget);
                    }
                    if (reduced == ReducedT::Open) {
                        const ExhaustiveOptimumT left = sets.Optimum(root.Rows(), root.Columns() & ~root.Forced());
                        EXPECT_TRUE(left.cost < 0 || left.cost + root.Root().forcedCost > budget);
                    }
                }
}

// Rows 0 to 5, every row in two columns or more:
//   c0 {0, 1} at 3, c1 {0, 1, 2, 5} at 2: c1 covers c0's rows for less;
//   c2 and c3 {2, 3, 5} at 3: the same rows and cost, a tie;
//   c4 {3, 4} at 1, c5 {4} at 1: c4 covers c5's rows for as much;
//   c6 {1, 4} at 1.
// Row 1 lies in every column of row 0 (c0, c1), row 5 in every column of row
// 2 (c1, c2, c3) and row 2 in every column of row 5.
CoverProblemT DominanceFixture()
{
    CoverProblemT problem;
    problem.rowCount = 6;
    problem.columnRows = {{0, 1}, {0, 1, 2, 5}, {2, 3, 5}, {2, 3, 5}, {3, 4}, {4}, {1, 4}};
    problem.costs = {3, 2, 3, 3, 1, 1, 1};
    return problem;
}

TEST(CoverReductions, DropsExactlyTheDominatedColumns)
{
    struct CaseT {
        bool keepTies;
        std::vector<int32_t> dropped;
    };
    // With ties kept only a column that another covers for less goes; without,
    // also one that another covers for as much with more rows, and of two
    // alike the later.
    const CaseT cases[] = {{true, {0}}, {false, {0, 3, 5}}};
    for (const CaseT &c : cases) {
        SCOPED_TRACE(::testing::Message() << "ties kept " << c.keepTies);
        PreparedRootT root(DominanceFixture());
        ASSERT_TRUE(root.prepared);
        ASSERT_EQ(root.Forced(), 0u);
        EXPECT_TRUE(root.reductions.DropDominatedColumns(root.Root(), c.keepTies));
        EXPECT_EQ(root.Columns(), 0x7Fu & ~PreparedRootT::Mask(c.dropped));
        EXPECT_EQ(root.Rows(), 0x3Fu);
    }
}

TEST(CoverReductions, DropsExactlyTheDominatedRows)
{
    PreparedRootT root(DominanceFixture());
    ASSERT_TRUE(root.prepared);
    EXPECT_TRUE(root.reductions.DropDominatedRows(root.Root()));
    // Row 1 for row 0; of rows 2 and 5, which have the same columns, the later.
    EXPECT_EQ(root.Rows(), 0x3Fu & ~((1u << 1) | (1u << 5)));
    EXPECT_EQ(root.Columns(), 0x7Fu);
    // Nothing is left to drop.
    ASSERT_TRUE(root.reductions.Gather(root.Root()));
    EXPECT_FALSE(root.reductions.DropDominatedRows(root.Root()));
}

} // namespace
