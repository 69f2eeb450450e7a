#include "minimise/CoverSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <memory>
#include <vector>

namespace {

// k triangles of rows {a, b, c}, each with the columns ab, bc and ca at
// cost 1: two columns cover a triangle, in three ways, and no column reaches
// two triangles.
CoverProblemT Triangles(int32_t k)
{
    CoverProblemT problem;
    problem.rowCount = 3 * k;
    for (int32_t t = 0; t < k; ++t)
        for (int32_t i = 0; i < 3; ++i) {
            std::vector<int32_t> rows{3 * t + i, 3 * t + (i + 1) % 3};
            std::sort(rows.begin(), rows.end());
            problem.columnRows.push_back(rows);
            problem.costs.push_back(1);
        }
    return problem;
}

// m rows and a column for every pair of them, at cost 1: the covers of least
// cost are the perfect matchings, (m - 1)!! of them for even m.
CoverProblemT Pairs(int32_t m)
{
    CoverProblemT problem;
    problem.rowCount = m;
    for (int32_t a = 0; a < m; ++a)
        for (int32_t b = a + 1; b < m; ++b) {
            problem.columnRows.push_back({a, b});
            problem.costs.push_back(1);
        }
    return problem;
}

bool Covers(const CoverProblemT &problem, const std::vector<int32_t> &cover)
{
    std::vector<bool> covered(static_cast<size_t>(problem.rowCount), false);
    for (int32_t c : cover)
        for (int32_t r : problem.columnRows[static_cast<size_t>(c)])
            covered[static_cast<size_t>(r)] = true;
    return std::all_of(covered.begin(), covered.end(), [](bool b) { return b; });
}

// Limits under which no time passes: the counts do not depend on how busy the
// machine is.
CoverLimitsT Untimed()
{
    CoverLimitsT limits;
    limits.clock = [] { return std::chrono::steady_clock::time_point(); };
    return limits;
}

TEST(CoverSearch, ComponentsAddTheirCostsAndMultiplyTheirCounts)
{
    const CoverProblemT problem = Triangles(6);
    const CoverResultT result = FindMinimumCovers(problem, Untimed());
    EXPECT_TRUE(result.feasible);
    EXPECT_TRUE(result.proven);
    EXPECT_EQ(result.cost, 12);
    EXPECT_EQ(result.count, 729u);
    EXPECT_EQ(result.countKind, CoverCountT::Exact);
    ASSERT_EQ(result.covers.size(), 100u);
    EXPECT_TRUE(std::is_sorted(result.covers.begin(), result.covers.end()));
    EXPECT_EQ(std::adjacent_find(result.covers.begin(), result.covers.end()), result.covers.end());
    for (const std::vector<int32_t> &cover : result.covers) {
        EXPECT_EQ(cover.size(), 12u);
        EXPECT_TRUE(Covers(problem, cover));
    }
}

TEST(CoverSearch, ListsEveryCoverOfLeastCostWhenThereAreFew)
{
    // Row 0 in columns 0 and 1, row 1 in 1 and 2: column 1 alone costs 3,
    // columns 0 and 2 cost 1 + 1.
    CoverProblemT problem;
    problem.rowCount = 2;
    problem.columnRows = {{0}, {0, 1}, {1}};
    problem.costs = {1, 3, 1};
    CoverResultT result = FindMinimumCovers(problem);
    EXPECT_EQ(result.cost, 2);
    EXPECT_EQ(result.covers, (std::vector<std::vector<int32_t>>{{0, 2}}));
    EXPECT_EQ(result.count, 1u);

    problem.costs = {1, 2, 1};
    result = FindMinimumCovers(problem);
    EXPECT_EQ(result.cost, 2);
    EXPECT_EQ(result.covers, (std::vector<std::vector<int32_t>>{{0, 2}, {1}}));
    EXPECT_EQ(result.count, 2u);
}

TEST(CoverSearch, PerfectMatchingsOfTenRows)
{
    const CoverResultT result = FindMinimumCovers(Pairs(10), Untimed());
    EXPECT_EQ(result.cost, 5);
    EXPECT_EQ(result.count, 945u);
    EXPECT_EQ(result.countKind, CoverCountT::Exact);
}

TEST(CoverSearch, ARowWithoutAColumnHasNoCover)
{
    CoverProblemT problem;
    problem.rowCount = 2;
    problem.columnRows = {{0}};
    problem.costs = {1};
    EXPECT_FALSE(FindMinimumCovers(problem).feasible);
}

TEST(CoverSearch, NoRowsAreCoveredByNoColumn)
{
    CoverProblemT problem;
    problem.columnRows = {{}};
    problem.costs = {4};
    const CoverResultT result = FindMinimumCovers(problem);
    EXPECT_TRUE(result.feasible);
    EXPECT_EQ(result.cost, 0);
    EXPECT_EQ(result.covers, (std::vector<std::vector<int32_t>>{{}}));
    EXPECT_EQ(result.count, 1u);
}

// A clock that moves on a second each time it is read.
CoverClockT SteppingClock()
{
    auto now = std::make_shared<std::chrono::steady_clock::time_point>();
    return [now] {
        *now += std::chrono::seconds(1);
        return *now;
    };
}

TEST(CoverSearch, CountingPastItsBoundSaysMoreThan)
{
    CoverLimitsT limits;
    limits.countBound = std::chrono::seconds(0);
    limits.clock = SteppingClock();
    const CoverResultT result = FindMinimumCovers(Pairs(14), limits);
    EXPECT_TRUE(result.proven);
    EXPECT_EQ(result.cost, 7);
    EXPECT_EQ(result.covers.size(), 100u);
    EXPECT_EQ(result.countKind, CoverCountT::MoreThan);
    EXPECT_GE(result.count, 100u);
    EXPECT_LT(result.count, 135135u) << "13!! matchings, and counting stopped";
}

// The rows with three to five of eight bits set, and a column for each way
// of fixing three ones and three zeros, at cost 6: the covers of least cost
// are close to a covering design, which the bounds cannot tell from one.
CoverProblemT Design()
{
    CoverProblemT problem;
    std::vector<int32_t> rowOf(256, -1);
    for (int32_t row = 0; row < 256; ++row)
        if (std::popcount(static_cast<unsigned>(row)) >= 3 && std::popcount(static_cast<unsigned>(row)) <= 5)
            rowOf[static_cast<size_t>(row)] = problem.rowCount++;
    for (unsigned ones = 0; ones < 256; ++ones)
        for (unsigned zeros = 0; zeros < 256; ++zeros) {
            if ((ones & zeros) || std::popcount(ones) != 3 || std::popcount(zeros) != 3)
                continue;
            std::vector<int32_t> &rows = problem.columnRows.emplace_back();
            for (unsigned row = 0; row < 256; ++row)
                if ((row & ones) == ones && (row & zeros) == 0)
                    rows.push_back(rowOf[row]);
            problem.costs.push_back(6);
        }
    return problem;
}

TEST(CoverSearch, PastTheSearchBoundTheCheapestCoverFoundIsNotProven)
{
    CoverLimitsT limits;
    limits.searchBound = std::chrono::seconds(0);
    limits.clock = SteppingClock();
    const CoverProblemT problem = Design();
    ASSERT_EQ(problem.rowCount, 182);
    ASSERT_EQ(problem.columnRows.size(), 560u);
    const CoverResultT result = FindMinimumCovers(problem, limits);
    EXPECT_TRUE(result.feasible);
    EXPECT_FALSE(result.proven);
    ASSERT_EQ(result.covers.size(), 1u);
    EXPECT_TRUE(Covers(problem, result.covers[0]));
    EXPECT_EQ(result.countKind, CoverCountT::AtLeast);
}

// Rows on a cycle of m, with a column for every run of `run` consecutive
// rows at cost 2 and of run + 1 at cost 3, and the rotation by one row as a
// symmetry; some columns made dearer break it where `broken`.
CoverProblemT Cycle(int32_t m, int32_t run, bool broken)
{
    CoverProblemT problem;
    problem.rowCount = m;
    for (int32_t length : {run, run + 1})
        for (int32_t start = 0; start < m; ++start) {
            std::vector<int32_t> rows;
            for (int32_t i = 0; i < length; ++i)
                rows.push_back((start + i) % m);
            std::sort(rows.begin(), rows.end());
            problem.columnRows.push_back(rows);
            problem.costs.push_back(length == run ? 2 : 3);
        }
    if (broken)
        problem.costs[1] = problem.costs[4] = 4;
    std::vector<int32_t> rotation;
    for (int32_t r = 0; r < m; ++r)
        rotation.push_back((r + 1) % m);
    problem.rowSymmetries.push_back(rotation);
    return problem;
}

// The symmetries shorten the search alone: with them or without, the least
// cost, the covers (where they are all listed) and their count are the same,
// and a map that is not a symmetry is left alone.
TEST(CoverSearch, SymmetriesChangeNoResult)
{
    for (int32_t m = 5; m <= 23; ++m)
        for (int32_t run = 2; run <= 5; ++run)
            for (bool broken : {false, true}) {
                SCOPED_TRACE(testing::Message() << m << " rows, runs of " << run << (broken ? ", broken" : ""));
                CoverProblemT with = Cycle(m, run, broken);
                CoverProblemT without = with;
                without.rowSymmetries.clear();
                // Not a permutation, and a permutation that maps a run apart.
                with.rowSymmetries.push_back(std::vector<int32_t>(static_cast<size_t>(m), 0));
                std::vector<int32_t> swap;
                for (int32_t r = 0; r < m; ++r)
                    swap.push_back(r == 0 ? 2 : r == 2 ? 0 : r);
                with.rowSymmetries.push_back(swap);
                const CoverResultT a = FindMinimumCovers(with, Untimed());
                const CoverResultT b = FindMinimumCovers(without, Untimed());
                EXPECT_TRUE(a.proven);
                EXPECT_EQ(a.cost, b.cost);
                EXPECT_EQ(a.count, b.count);
                EXPECT_EQ(a.countKind, b.countKind);
                // Past 100 covers, which are listed is the search's choice.
                if (b.count <= 100) {
                    EXPECT_EQ(a.covers, b.covers);
                } else {
                    EXPECT_EQ(a.covers.size(), b.covers.size());
                    EXPECT_TRUE(std::adjacent_find(a.covers.begin(), a.covers.end()) == a.covers.end());
                }
                for (const std::vector<int32_t> &cover : a.covers) {
                    EXPECT_TRUE(Covers(with, cover));
                    int64_t cost = 0;
                    for (int32_t c : cover)
                        cost += with.costs[static_cast<size_t>(c)];
                    EXPECT_EQ(cost, a.cost);
                }
            }
}

} // namespace
