#include "minimise/MdnfRun.h"
#include "reference/LiteralExpansion.h"
#include "tests/minimise/MinimiseTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

ImplicantT RowImplicant(int64_t row, int32_t n)
{
    ImplicantT implicant;
    implicant.count = static_cast<int8_t>(n);
    implicant.mask = static_cast<uint8_t>(0xFF00u >> n);
    implicant.value = static_cast<uint8_t>(row << (8 - n));
    return implicant;
}

bool IsImplicant(const ImplicantT &cube, const TruthTableT &table)
{
    for (int64_t row = 0; row < table.TableRows(); ++row)
        if (!table.Value(row) && cube.Covers(RowImplicant(row, table.VarCount())))
            return false;
    return true;
}

// Every cube over n variables that implies F and loses that when any literal is
// dropped, found by trying all 3^n cubes.
std::vector<ImplicantT> BrutePrimes(const TruthTableT &table)
{
    const int32_t n = table.VarCount();
    const uint8_t full = static_cast<uint8_t>(0xFF00u >> n);
    std::vector<ImplicantT> primes;
    for (unsigned mask = 0; mask < 256; ++mask) {
        if ((mask & ~full) != 0)
            continue;
        for (unsigned value = mask;; value = (value - 1) & mask) {
            ImplicantT cube;
            cube.mask = static_cast<uint8_t>(mask);
            cube.value = static_cast<uint8_t>(value);
            cube.count = static_cast<int8_t>(BitCount(cube.mask));
            if (IsImplicant(cube, table)) {
                bool prime = true;
                for (unsigned bit = 1; bit < 256 && prime; bit <<= 1) {
                    if ((mask & bit) == 0)
                        continue;
                    ImplicantT wider = cube;
                    wider.mask &= static_cast<uint8_t>(~bit);
                    wider.value &= static_cast<uint8_t>(~bit);
                    wider.count = static_cast<int8_t>(cube.count - 1);
                    prime = !IsImplicant(wider, table);
                }
                if (prime)
                    primes.push_back(cube);
            }
            if (value == 0)
                break;
        }
    }
    return primes;
}

std::vector<ImplicantT> Sorted(const ImpListT &list)
{
    std::vector<ImplicantT> members(list.begin(), list.end());
    std::sort(members.begin(), members.end(), [](const ImplicantT &a, const ImplicantT &b) {
        return std::tie(a.mask, a.value) < std::tie(b.mask, b.value);
    });
    return members;
}

std::vector<ImplicantT> Sorted(std::vector<ImplicantT> members)
{
    std::sort(members.begin(), members.end(), [](const ImplicantT &a, const ImplicantT &b) {
        return std::tie(a.mask, a.value) < std::tie(b.mask, b.value);
    });
    return members;
}

bool AnyCovers(const ImpListT &list, const ImplicantT &row)
{
    return std::any_of(list.begin(), list.end(), [&row](const ImplicantT &p) { return p.Covers(row); });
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
            EXPECT_EQ(run.SdnfList().Count(), 0);
            continue;
        }
        SCOPED_TRACE(testing::Message() << "n " << n << " function " << function);

        ASSERT_EQ(run.OnesList().Count(), table.CountValue(true));
        const ImpListT &sdnf = run.SdnfList();
        for (int64_t row = 0; row < table.TableRows(); ++row)
            ASSERT_EQ(AnyCovers(sdnf, RowImplicant(row, n)), table.Value(row)) << "row " << row;
        EXPECT_EQ(Sorted(sdnf), Sorted(BrutePrimes(table)));

        // Pass by pass, longer primes first; within a pass by the number of 1s.
        const ImplicantT *before = nullptr;
        for (const ImplicantT &prime : sdnf) {
            EXPECT_EQ(prime.glued, 0);
            if (before != nullptr) {
                EXPECT_LE(prime.count, before->count);
                if (prime.count == before->count) {
                    EXPECT_LE(BitCount(before->value), BitCount(prime.value));
                }
            }
            before = &prime;
        }

        if (sdnf.Count() > 1) {
            for (const ImplicantT &one : run.OnesList())
                EXPECT_TRUE(AnyCovers(run.NecessaryList(), one));
            std::vector<ImplicantT> necessary = Sorted(run.NecessaryList());
            EXPECT_EQ(std::adjacent_find(necessary.begin(), necessary.end()), necessary.end());
            for (const ImplicantT &chosen : run.NecessaryList())
                EXPECT_TRUE(sdnf.Contains(chosen));
            // Every essential prime is in.
            for (const ImplicantT &one : run.OnesList()) {
                const ImplicantT *only = nullptr;
                int covering = 0;
                for (const ImplicantT &prime : sdnf)
                    if (prime.Covers(one) && ++covering == 1)
                        only = &prime;
                if (covering == 1) {
                    EXPECT_TRUE(run.NecessaryList().Contains(*only));
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(VarCounts, RoundTripTest, testing::Range(1, 9), VarCountName);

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
    for (int function = 0; function < attempts && withTerms < 60; ++function) {
        const TruthTableT table = RandomTable(n, density(random), random);
        MdnfRunT run(table);
        run.SetVariativeBound(std::numeric_limits<int64_t>::max());
        RunAllSteps(run);
        if (run.SdnfList().Count() <= 1)
            continue;
        const std::vector<double> lengths = ProductLengths(run);
        if (RowsWithin(lengths, 300000) < lengths.size())
            continue;
        const LiteralExpansionT reference = LiteralVariativePart(run);
        ASSERT_TRUE(reference.finished);
        EXPECT_EQ(reference.longestProduct,
                  lengths.empty() ? 0 : static_cast<int64_t>(*std::max_element(lengths.begin(), lengths.end())));
        SCOPED_TRACE(testing::Message() << "n " << n << " function " << function);
        ++compared;
        const std::vector<ImplicantT> expected(reference.variativeList.begin(), reference.variativeList.end());
        const std::vector<ImplicantT> actual(run.VariativeList().begin(), run.VariativeList().end());
        ASSERT_EQ(actual, expected);
        EXPECT_EQ(run.VariativeTermCount(), expected.size());
        const uint64_t steps = WalkStepsPathByPath(run);
        EXPECT_EQ(run.VariativeSteps(), steps);
        if (expected.empty())
            continue;
        ++withTerms;

        // Exactly the steps listing takes are enough; one fewer, and nothing is
        // listed.
        MdnfRunT atBound(table);
        atBound.SetVariativeBound(static_cast<int64_t>(steps));
        RunAllSteps(atBound);
        EXPECT_FALSE(atBound.VariativeBoundPassed());
        EXPECT_EQ(atBound.VariativeList().Count(), static_cast<int32_t>(expected.size()));
        MdnfRunT bounded(table);
        bounded.SetVariativeBound(static_cast<int64_t>(steps) - 1);
        RunAllSteps(bounded);
        EXPECT_TRUE(bounded.VariativeBoundPassed());
        EXPECT_EQ(bounded.VariativeList().Count(), 0);
        EXPECT_EQ(bounded.VariativeTermCount(), expected.size());
        EXPECT_EQ(bounded.VariativeSteps(), steps);
    }
    if (n <= 6) {
        EXPECT_GE(withTerms, 60);
    }
}

INSTANTIATE_TEST_SUITE_P(VarCounts, VariativeAgreementTest, testing::Range(3, 9), VarCountName);

} // namespace
