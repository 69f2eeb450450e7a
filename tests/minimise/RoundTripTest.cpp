/*
 * Runs MdnfRunT on random tables and holds its lists against slower, independent computations. The
 * parameter of each suite is the number of variables, which also seeds the generator, so a failing
 * table comes back on the next run. Each test builds a table, calls RunAllSteps on a run made from
 * it and only then reads the lists. The primes are compared with a search of all cubes and with
 * gluing pass by pass, the necessary part is checked as a cover, and the variative part is
 * compared with a full expansion, its step bound included.
 */
#include "minimise/MdnfRun.h"
#include "reference/LiteralExpansion.h"
#include "reference/PassGluing.h"
#include "tests/minimise/MinimiseTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// All n variables are in care, so the cube holds this one row: row 5 of three variables gives care
// 7 and value 5, written "101". With n = 16 the mask is 0xFFFF, which just fills the sixteen bits.
CubeT RowCube(int64_t row, int32_t n) { return {static_cast<uint16_t>((1u << n) - 1), static_cast<uint16_t>(row)}; }

// Only rows at 0 can refute a cube, so on a table without zeros even the cube of no literals
// passes.
bool IsImplicant(const CubeT &cube, const TruthTableT &table)
{
    for (int64_t row = 0; row < table.TableRows(); ++row)
        if (!table.Value(row) && cube.Contains(static_cast<uint32_t>(row)))
            return false;
    return true;
}

// Every cube over n variables that implies F and loses that when any literal is
// dropped, found by trying all 3^n cubes.
std::vector<CubeT> BrutePrimes(const TruthTableT &table)
{
    const uint32_t full = (1u << table.VarCount()) - 1;
    std::vector<CubeT> primes;
    for (uint32_t care = 0; care <= full; ++care) {
        // Steps down through the subsets of care: for care 5 the values are 5, 4, 1, 0. No value
        // has a bit outside care, so each cube is tried once.
        for (uint32_t value = care;; value = (value - 1) & care) {
            const CubeT cube{static_cast<uint16_t>(care), static_cast<uint16_t>(value)};
            if (IsImplicant(cube, table)) {
                bool prime = true;
                // Dropping one literal at a time is enough: a cube with more literals dropped
                // contains one of these, so it cannot imply F where they all fail. The bit is
                // cleared in value as well, to keep value within care.
                for (uint32_t bit = 1; bit <= full && prime; bit <<= 1)
                    if (care & bit)
                        prime = !IsImplicant({static_cast<uint16_t>(care & ~bit), static_cast<uint16_t>(value & ~bit)},
                                             table);
                if (prime)
                    primes.push_back(cube);
            }
            // The test for 0 has to come after the body: 0 - 1 wraps to all ones, and masking that
            // with care would start the walk again without end.
            if (value == 0)
                break;
        }
    }
    return primes;
}

// Keeps repeats, so two sorted lists are equal only if each member occurs equally often in both.
std::vector<CubeT> Sorted(std::vector<CubeT> members)
{
    std::sort(members.begin(), members.end(), ListedBefore);
    return members;
}

bool AnyCovers(const std::vector<CubeT> &list, const CubeT &row)
{
    return std::any_of(list.begin(), list.end(), [&row](const CubeT &p) { return p.Contains(row); });
}

// The necessary part covers every row at 1 with primes, each once, and holds
// every essential prime.
void ExpectACoverWithTheEssentials(const MdnfRunT &run)
{
    const std::vector<CubeT> &sdnf = run.SdnfList();
    // With no prime or a single one, nothing below is checked.
    if (sdnf.size() <= 1)
        return;
    for (const CubeT &one : run.OnesList())
        EXPECT_TRUE(AnyCovers(run.NecessaryList(), one));
    // adjacent_find sees only neighbours, so repeats have to be brought together first.
    const std::vector<CubeT> necessary = Sorted(run.NecessaryList());
    EXPECT_EQ(std::adjacent_find(necessary.begin(), necessary.end()), necessary.end());
    for (const CubeT &chosen : run.NecessaryList())
        EXPECT_NE(std::find(sdnf.begin(), sdnf.end(), chosen), sdnf.end());
    for (const CubeT &one : run.OnesList()) {
        const CubeT *only = nullptr;
        int covering = 0;
        // The count rises only for primes that contain the row, and the pointer keeps the first of
        // them. It is used only if the count ends at 1, when that prime is the row's sole cover
        // and so essential.
        for (const CubeT &prime : sdnf)
            if (prime.Contains(one) && ++covering == 1)
                only = &prime;
        if (covering == 1) {
            EXPECT_NE(std::find(necessary.begin(), necessary.end(), *only), necessary.end());
        }
    }
}

std::string VarCountName(const testing::TestParamInfo<int32_t> &info) { return "N" + std::to_string(info.param); }

class RoundTripTest : public testing::TestWithParam<int32_t> {};

TEST_P(RoundTripTest, PrimesRebuildTheFunction)
{
    const int32_t n = GetParam();
    std::mt19937 random(1000 + n);
    std::uniform_real_distribution<double> density(0.05, 0.97);
    for (int function = 0; function < 40; ++function) {
        const TruthTableT table = RandomTable(n, density(random), random);
        MdnfRunT run(table);
        RunAllSteps(run);
        if (table.CountValue(true) == 0) {
            EXPECT_TRUE(run.SdnfList().empty());
            continue;
        }
        SCOPED_TRACE(testing::Message() << "n " << n << " function " << function);

        ASSERT_EQ(static_cast<int64_t>(run.OnesList().size()), table.CountValue(true));
        const std::vector<CubeT> &sdnf = run.SdnfList();
        // Checks both directions: a row at 1 lies in some prime, a row at 0 in none.
        for (int64_t row = 0; row < table.TableRows(); ++row)
            ASSERT_EQ(AnyCovers(sdnf, RowCube(row, n)), table.Value(row)) << "row " << row;
        // Both sides are sorted because the search by care and value finds primes in another
        // order; the run's own order is checked below.
        EXPECT_EQ(Sorted(sdnf), Sorted(BrutePrimes(table)));

        // Pass by pass, longer primes first; within a pass by the number of 1s.
        for (size_t p = 1; p < sdnf.size(); ++p) {
            const CubeT &before = sdnf[p - 1], &prime = sdnf[p];
            EXPECT_LE(prime.Literals(), before.Literals());
            if (prime.Literals() == before.Literals()) {
                EXPECT_LE(std::popcount(before.value), std::popcount(prime.value));
            }
        }
        ExpectACoverWithTheEssentials(run);
    }
}

INSTANTIATE_TEST_SUITE_P(VarCounts, RoundTripTest, testing::Range(1, 9), VarCountName);

class GluingOrderTest : public testing::TestWithParam<int32_t> {};

// The primes come in the order that gluing pass by pass, group by group, finds
// them, up to sixteen variables; and the necessary part past eight variables
// is a cover as it is below.
TEST_P(GluingOrderTest, PrimesComeAsGluingPassByPassFindsThem)
{
    const int32_t n = GetParam();
    std::mt19937 random(3000 + n);
    std::uniform_real_distribution<double> density(0.05, 0.97);
    const int functions = n <= 8 ? 40 : n <= 12 ? 6 : 2;
    for (int function = 0; function < functions; ++function) {
        // The reference's work grows with the square of its groups: past ten
        // variables only tables of which they stay small.
        const TruthTableT table = RandomTable(n, n <= 10 ? density(random) : n <= 12 ? 0.5 : 0.02, random);
        SCOPED_TRACE(testing::Message() << "n " << n << " function " << function);
        MdnfRunT run(table);
        RunAllSteps(run);
        // Compared unsorted, so a right set in a wrong order fails.
        ASSERT_EQ(run.SdnfList(), PassByPassPrimes(table));
        ExpectACoverWithTheEssentials(run);
    }
}

INSTANTIATE_TEST_SUITE_P(VarCounts, GluingOrderTest, testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16),
                         VarCountName);

class VariativeAgreementTest : public testing::TestWithParam<int32_t> {};

// The search gives exactly what multiplying the product out in full gives,
// repeats and order included.
TEST_P(VariativeAgreementTest, SearchEqualsLiteralExpansion)
{
    const int32_t n = GetParam();
    std::mt19937 random(2000 + n);
    std::uniform_real_distribution<double> density(0.3, 0.95);
    int compared = 0;
    int withTerms = 0;
    const int attempts = n <= 6 ? 3000 : 300;
    // Ends at 60 tables with a variative part, or when the attempts run out.
    for (int function = 0; function < attempts && withTerms < 60; ++function) {
        const TruthTableT table = RandomTable(n, density(random), random);
        MdnfRunT run(table);
        // The bound has to be set before the steps run; at the largest value it does not cut the
        // listing short.
        run.SetVariativeBound(std::numeric_limits<int64_t>::max());
        RunAllSteps(run);
        if (run.SdnfList().size() <= 1)
            continue;
        const std::vector<double> lengths = ProductLengths(run);
        if (RowsWithin(lengths, 300000) < lengths.size())
            continue;
        const LiteralExpansionT reference = LiteralVariativePart(run);
        ASSERT_TRUE(reference.finished);
        // An empty list has no largest element to dereference, hence the separate 0.
        EXPECT_EQ(reference.longestProduct,
                  lengths.empty() ? 0 : static_cast<int64_t>(*std::max_element(lengths.begin(), lengths.end())));
        SCOPED_TRACE(testing::Message() << "n " << n << " function " << function);
        ++compared;
        const std::vector<CubeT> &expected = reference.variativeList;
        ASSERT_EQ(run.VariativeList(), expected);
        EXPECT_EQ(run.VariativeTermCount(), expected.size());
        const uint64_t steps = WalkStepsPathByPath(run);
        EXPECT_EQ(run.VariativeSteps(), steps);
        if (expected.empty())
            continue;
        ++withTerms;

        // Exactly the steps listing takes are enough; one fewer, and nothing is
        // listed.
        MdnfRunT atBound(table);
        // The bound is inclusive: if listing takes 10 steps, a bound of 10 lists everything and a
        // bound of 9 nothing.
        atBound.SetVariativeBound(static_cast<int64_t>(steps));
        RunAllSteps(atBound);
        EXPECT_FALSE(atBound.VariativeBoundPassed());
        EXPECT_EQ(atBound.VariativeList().size(), expected.size());
        MdnfRunT bounded(table);
        bounded.SetVariativeBound(static_cast<int64_t>(steps) - 1);
        RunAllSteps(bounded);
        EXPECT_TRUE(bounded.VariativeBoundPassed());
        EXPECT_TRUE(bounded.VariativeList().empty());
        // Passing the bound empties only the list; the term count and the steps are still reported
        // in full.
        EXPECT_EQ(bounded.VariativeTermCount(), expected.size());
        EXPECT_EQ(bounded.VariativeSteps(), steps);
    }
    // Makes sure the skips above did not leave the comparison nearly empty. Larger n get only 300
    // attempts, and no minimum is asked of them.
    if (n <= 6) {
        EXPECT_GE(withTerms, 60);
    }
}

// Range leaves out its end, so this runs 3 to 8 variables.
INSTANTIATE_TEST_SUITE_P(VarCounts, VariativeAgreementTest, testing::Range(3, 9), VarCountName);

} // namespace
