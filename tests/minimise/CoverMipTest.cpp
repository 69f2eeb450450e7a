/*
 * Checks the solver for least-cost covers in two ways. On small random problems its cost and cover
 * are compared with an exhaustive search; on a table of eight variables it runs beside the
 * program's own search through FindMinimalForms. A solver is started with a known cost, waited
 * for, and only then asked for its results.
 */
#include "minimise/cover/CoverMip.h"

#include "minimise/MinimalForms.h"
#include "table/TruthTable.h"

#include "tests/minimise/SmallCoverProblems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Sets bit c for column c, so columns 0 and 3 give 9. Columns must be below 32; the cases here
// have at most 20.
uint32_t ColumnMask(const std::vector<int32_t> &columns)
{
    uint32_t mask = 0;
    for (int32_t c : columns)
        mask |= uint32_t{1} << c;
    return mask;
}

struct ProblemCaseT {
    int32_t rows;
    int32_t columns;
    double density;
    int32_t maxCost;
};

const ProblemCaseT SmallCases[] = {
    {6, 8, 0.3, 1}, {10, 12, 0.25, 3}, {16, 16, 0.2, 5}, {24, 20, 0.15, 4}, {32, 20, 0.3, 8}, {12, 20, 0.5, 2},
};

// Told only of a cover dearer than any, the solver finds one of least cost;
// told of one of least cost, it proves that none is cheaper.
TEST(CoverMip, ProvesTheLeastCostOfSmallProblems)
{
    // The fixed seed makes a run repeatable. One generator serves all the cases, so changing a
    // case also changes the problems after it.
    std::mt19937 random(2512);
    for (const ProblemCaseT &c : SmallCases)
        for (int k = 0; k < 15; ++k) {
            const CoverProblemT problem = RandomCoverProblem(random, c.rows, c.columns, c.density, c.maxCost);
            const ExhaustiveOptimumT optimum = CoverSetsT(problem).Optimum();
            // The sum starts at 1, so it is one more than the cost of taking every column: costs
            // 2, 3 and 1 give 7. The 64-bit start value also makes the sum 64-bit.
            const int64_t dearer = std::accumulate(problem.costs.begin(), problem.costs.end(), int64_t{1});
            {
                cover::CoverMipT mip(problem);
                mip.Start(dearer, std::nullopt);
                mip.Wait();
                ASSERT_TRUE(mip.Proven());
                EXPECT_EQ(mip.Cost(), optimum.cost);
                const uint32_t found = ColumnMask(mip.Cover());
                // Several covers may share the least cost, so any one of them is accepted.
                EXPECT_NE(std::find(optimum.covers.begin(), optimum.covers.end(), found), optimum.covers.end())
                    << "not a cover of least cost: " << found;
            }
            {
                cover::CoverMipT mip(problem);
                mip.Start(optimum.cost, std::nullopt);
                mip.Wait();
                ASSERT_TRUE(mip.Proven());
                EXPECT_EQ(mip.Cost(), optimum.cost);
                // The told cost is already the least, so there is no cheaper cover to hand back,
                // and the empty list goes with a proven result.
                EXPECT_TRUE(mip.Cover().empty());
            }
        }
}

// A cyclic function of eight variables whose minimal CNF our search alone
// proves in minutes: 177 literals. With the solver beside it from the start,
// the solver proves it first, and the listing goes on from there.
TEST(CoverMip, ProvesWhatTheSearchAloneTakesMinutesFor)
{
    TruthTableT table;
    table.Reset(8);
    for (int64_t row : {1,   2,   4,   8,   16,  19,  32,  38,  43,  49,  63,  64,  76,  86,  89,  98,
                        101, 126, 128, 137, 149, 152, 159, 172, 178, 196, 202, 207, 231, 243, 249, 252})
        table.SetValue(row, true);
    MinimalFormsOptionsT options;
    // With no delay the solver starts at once instead of leaving the search a time alone.
    options.mipAfter = std::chrono::steady_clock::duration::zero();
    options.maxForms = 3;
    const MinimalFormsT forms = FindMinimalForms(table, false, options);
    EXPECT_TRUE(forms.proven);
    EXPECT_TRUE(forms.provenByMip);
    EXPECT_EQ(forms.literals, 177);
    EXPECT_EQ(forms.lowerBound, 177);
    ASSERT_EQ(forms.forms.size(), 3u);
    // The listing stops at maxForms, 3, so the count is reported as more than that and not as
    // exact.
    EXPECT_EQ(forms.countKind, CoverCountT::MoreThan);
    for (const std::vector<int32_t> &form : forms.forms) {
        int64_t literals = 0;
        for (int32_t p : form)
            literals += forms.primes[static_cast<size_t>(p)].Literals();
        EXPECT_EQ(literals, 177);
        // For a CNF the prime implicants cover the zeroes of F. Over all 2^8 = 256 rows, a row
        // must lie in at least one of the form's implicants exactly when F is 0 there.
        for (uint32_t row = 0; row < 256; ++row) {
            const bool zero = std::any_of(form.begin(), form.end(), [&](int32_t p) {
                return forms.primes[static_cast<size_t>(p)].Contains(row);
            });
            EXPECT_EQ(zero, !table.Value(row)) << "row " << row;
        }
    }
}

} // namespace
