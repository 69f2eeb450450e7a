#include "minimise/MdnfRun.h"
#include "reference/LiteralExpansion.h"
#include "tests/minimise/MinimiseTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct FunctionCaseT {
    const char *name;
    int32_t n;
    std::vector<int64_t> ones;
    const char *sdnf;
    const char *necessary;
    const char *variative;

    friend void PrintTo(const FunctionCaseT &c, std::ostream *out)
    {
        *out << c.name << ": N = " << c.n << ", F = 1 in rows {";
        for (size_t i = 0; i < c.ones.size(); ++i)
            *out << (i == 0 ? "" : " ") << c.ones[i];
        *out << "}";
    }
};

// The rows with X1 at 1.
std::vector<int64_t> HalfRows(int32_t n)
{
    std::vector<int64_t> rows;
    for (int64_t row = int64_t{1} << (n - 1); row < int64_t{1} << n; ++row)
        rows.push_back(row);
    return rows;
}

class MdnfRunFunctionTest : public testing::TestWithParam<FunctionCaseT> {};

TEST_P(MdnfRunFunctionTest, ListsComeOutInTheirOrder)
{
    const FunctionCaseT &c = GetParam();
    const TruthTableT table = TableOf(c.n, c.ones);
    MdnfRunT run(table);
    ASSERT_FALSE(run.Refuses());
    int errorBoxes = 0;
    run.SetErrorBox([&errorBoxes] { ++errorBoxes; });
    RunAllSteps(run);

    EXPECT_EQ(ListText(run.SdnfList(), c.n), c.sdnf);
    EXPECT_EQ(ListText(run.NecessaryList(), c.n), c.necessary);
    EXPECT_EQ(ListText(run.VariativeList(), c.n), c.variative);
    EXPECT_EQ(errorBoxes, 0);
    EXPECT_FALSE(run.VariativeBoundPassed());
    EXPECT_TRUE(run.GroupTable().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Functions, MdnfRunFunctionTest,
    testing::Values(
        FunctionCaseT{
            "CoverWorkedExample", 4, {0, 1, 2, 5, 6, 13}, "000- 00-0 0-01 0-10 -101", "0-10 -101 000- 0-01", "000-"},
        // The glued pairs 0-1 + 1-1 and -01 + -11 give --1 once.
        FunctionCaseT{"GluingDownToX3", 3, {1, 3, 5, 7}, "--1", "", ""},
        FunctionCaseT{"OrderByGroup", 3, {0, 1, 2, 5, 6}, "00- 0-0 -01 -10", "-01 -10 00-", "00- 0-0"},
        FunctionCaseT{"EssentialsCoverAll", 3, {0, 1, 3, 7}, "00- 0-1 -11", "00- -11", ""},
        FunctionCaseT{"NoEssentialsProductEmpties",
                      3,
                      {0, 1, 2, 5, 6, 7},
                      "00- 0-0 -01 -10 1-1 11-",
                      "00- -01 0-0 1-1 -10 11-",
                      ""},
        FunctionCaseT{"EqualTermsKept",
                      4,
                      {1, 2, 3, 4, 6, 8, 9},
                      "00-1 -001 001- 0-10 01-0 100-",
                      "01-0 100- 00-1 001-",
                      "0011 0011"},
        // X2 glues first: grid row 2 (01) comes before grid row 3 (10).
        FunctionCaseT{"TwoVariablesOr", 2, {1, 2, 3}, "-1 1-", "-1 1-", ""},
        FunctionCaseT{"ConstantOneOfOne", 1, {0, 1}, "-", "", ""},
        FunctionCaseT{"ConstantOneOfFour", 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, "----", "", ""},
        FunctionCaseT{"SingleRow", 3, {5}, "101", "", ""},
        FunctionCaseT{"SingleRowOfEight", 8, {0xA5}, "10100101", "", ""},
        // Past eight variables. The row that glues with none is a prime of the
        // first pass.
        FunctionCaseT{"SixteenVariables",
                      16,
                      {0, 1, 0xFFFF},
                      "1111111111111111 000000000000000-",
                      "000000000000000- 1111111111111111",
                      ""},
        FunctionCaseT{"HalfOfTwelve", 12, HalfRows(12), "1-----------", "", ""},
        FunctionCaseT{"ConstantZero", 3, {}, "", "", ""},
        // 0- is essential for 00, -1 for 11; they cover 01 too.
        FunctionCaseT{"Implication", 2, {0, 1, 3}, "0- -1", "0- -1", ""}),
    [](const testing::TestParamInfo<FunctionCaseT> &testCase) { return testCase.param.name; });

TEST(MdnfRunTest, CreateImplicantsGroupsByOnes)
{
    const TruthTableT table = TableOf(3, {1, 3, 5, 7});
    MdnfRunT run(table);
    run.CreateImplicants();
    EXPECT_EQ(ListText(run.OnesList(), 3), "001 011 101 111");
    const auto &groups = run.GroupTable();
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_TRUE(groups[0].empty());
    EXPECT_EQ(ListText(groups[1], 3), "001");
    EXPECT_EQ(ListText(groups[2], 3), "011 101");
    EXPECT_EQ(ListText(groups[3], 3), "111");
    EXPECT_TRUE(run.SdnfList().empty());
    for (const CubeT &one : run.OnesList())
        EXPECT_EQ(one.Literals(), 3);
    run.StickImplicants();
    EXPECT_TRUE(run.GroupTable().empty());
    EXPECT_EQ(ListText(run.OnesList(), 3), "001 011 101 111");
}

TEST(MdnfRunTest, NecessaryPartLeavesCoverDataForTheVariativePart)
{
    const TruthTableT table = TableOf(4, {0, 1, 2, 5, 6, 13});
    MdnfRunT run(table);
    run.CreateImplicants();
    run.StickImplicants();
    run.FindNecessaryPart();
    EXPECT_EQ(run.OnesCount(), 6);
    EXPECT_EQ(run.SdnfCount(), 5);
    EXPECT_EQ(run.CoverCount(), (std::vector<int32_t>{2, 2, 0, 0, 0, 0}));
    // Row by row, the primes 000- (0), 00-0 (1), 0-01 (2), 0-10 (3) and -101
    // (4) that cover it; the essential primes 0-10 and -101 have left every
    // line.
    const std::vector<std::vector<int32_t>> expected{{0, 1}, {0, 2}, {1}, {2}, {}, {}};
    ASSERT_EQ(run.CoverTable().RowCount(), 6);
    for (int32_t i = 0; i < 6; ++i) {
        const std::span<const int32_t> line = run.CoverTable().Row(i);
        EXPECT_EQ(std::vector<int32_t>(line.begin(), line.end()), expected[i]) << "row " << i;
        for (int32_t j = 0; j < 5; ++j)
            EXPECT_EQ(run.CoverTable().Covers(i, j), std::ranges::count(expected[i], j) == 1) << i << ", " << j;
    }
}

TEST(MdnfRunTest, RefusesMoreThanSixteenVariablesBeforeItStarts)
{
    for (const int32_t n : {17, 20}) {
        TruthTableT table;
        table.Reset(n, true);
        MdnfRunT run(table);
        EXPECT_TRUE(run.Refuses());
        EXPECT_EQ(run.RefusalText(), "MDNF needs at most 16 variables; this table has " + std::to_string(n) + ".");
        RunAllSteps(run);
        run.FindNecessaryPart();
        run.FindVariativePart();
        EXPECT_TRUE(run.OnesList().empty());
        EXPECT_TRUE(run.SdnfList().empty());
        EXPECT_TRUE(run.NecessaryList().empty());
    }
    TruthTableT sixteen;
    sixteen.Reset(16, true);
    const MdnfRunT accepted(sixteen);
    EXPECT_FALSE(accepted.Refuses());
    EXPECT_EQ(accepted.RefusalText(), "");

    const TruthTableT none;
    EXPECT_TRUE(MdnfRunT(none).Refuses());
}

// Primes from elsewhere that miss a row: the one case that shows the box.
TEST(MdnfRunTest, ErrorBoxForARowNoPrimeCovers)
{
    MdnfRunT run(ListOf("0000 0001 0010 0101 0110 1101"), ListOf("000- 00-0 0-01 -101"));
    int errorBoxes = 0;
    run.SetErrorBox([&errorBoxes] { ++errorBoxes; });
    run.FindNecessaryPart();
    EXPECT_EQ(errorBoxes, 1);
    EXPECT_EQ(ListText(run.NecessaryList(), 4), "00-0 -101 000-");
    run.FindVariativePart();
    EXPECT_EQ(ListText(run.VariativeList(), 4), "000- 0-01");

    MdnfRunT silent(ListOf("0000 0110"), ListOf("000-"));
    silent.FindNecessaryPart();
    EXPECT_EQ(ListText(silent.NecessaryList(), 4), "000-");
}

TEST(MdnfRunTest, RowAlreadyCoveredStillGetsAPrimeOfItsOwn)
{
    // Row 0001 is covered by 000-, taken for row 0000, yet gets 0-01 as well.
    const TruthTableT table = TableOf(4, {0, 1, 2, 5, 6, 13});
    MdnfRunT run(table);
    RunAllSteps(run);
    EXPECT_EQ(ListText(run.NecessaryList(), 4), "0-10 -101 000- 0-01");
}

TEST(MdnfRunTest, PrimeIndicesPastAByte)
{
    // A function of eight variables with well over 128 primes: every row must
    // still find its one covering prime when that prime comes late in SdnfList.
    std::mt19937 random(20240611);
    for (int attempt = 0; attempt < 20; ++attempt) {
        const TruthTableT table = RandomTable(8, 0.65, random);
        MdnfRunT run(table);
        run.CreateImplicants();
        run.StickImplicants();
        if (run.SdnfList().size() <= 128)
            continue;
        run.FindNecessaryPart();
        const std::vector<CubeT> &primes = run.SdnfList();
        int lateEssentials = 0;
        int32_t i = 0;
        for (const CubeT &row : run.OnesList()) {
            std::vector<int32_t> covering;
            for (int32_t j = 0; j < run.SdnfCount(); ++j)
                if (primes[j].Contains(row))
                    covering.push_back(j);
            if (covering.size() == 1) {
                EXPECT_EQ(std::ranges::count(run.NecessaryList(), primes[covering[0]]), 1) << "row " << i;
                if (covering[0] > 127)
                    ++lateEssentials;
            }
            ++i;
        }
        if (lateEssentials > 0)
            return;
    }
    FAIL() << "no table with an essential prime past index 127";
}

// Two shortest terms, 0011 twice, from three rows left over with two primes
// each: the walk looks at both primes of the first row, of the one partial
// product of the second row that can still give a shortest term and of the one
// of the third, and makes two terms, eight steps. The run hands the list over
// within the bound and past it says so instead.
TEST(MdnfRunTest, VariativeBound)
{
    const TruthTableT table = TableOf(4, {1, 2, 3, 4, 6, 8, 9});
    struct CaseT {
        int64_t bound;
        bool passed;
        const char *variative;
    };
    for (const CaseT &c : {CaseT{1, true, ""}, CaseT{7, true, ""}, CaseT{8, false, "0011 0011"},
                           CaseT{MdnfRunT::DefaultVariativeBound, false, "0011 0011"}}) {
        MdnfRunT run(table);
        run.SetVariativeBound(c.bound);
        RunAllSteps(run);
        EXPECT_EQ(run.VariativeBoundPassed(), c.passed) << c.bound;
        EXPECT_EQ(run.VariativeTermCount(), 2u);
        EXPECT_EQ(run.VariativeSteps(), 8u);
        EXPECT_EQ(ListText(run.VariativeList(), 4), c.variative);
        EXPECT_EQ(run.VariativeBoundText().empty(), !c.passed);
    }
    MdnfRunT run(table);
    run.SetVariativeBound(7);
    RunAllSteps(run);
    EXPECT_EQ(run.VariativeBoundText(),
              "Variative Part has 2 terms; listing them would take too much time and memory, so it is not shown.");
}

// A product that holds no term takes no step, so no bound stops it.
TEST(MdnfRunTest, AnEmptyVariativePartPassesNoBound)
{
    const TruthTableT table = TableOf(3, {0, 1, 2, 5, 6, 7});
    MdnfRunT run(table);
    run.SetVariativeBound(1);
    RunAllSteps(run);
    ASSERT_FALSE(RowSums(run).empty());
    EXPECT_EQ(run.VariativeTermCount(), 0u);
    EXPECT_EQ(run.VariativeSteps(), 0u);
    EXPECT_FALSE(run.VariativeBoundPassed());
    EXPECT_EQ(run.VariativeBoundText(), "");
}

struct LongPartCaseT {
    const char *name;
    int32_t n;
    std::vector<int64_t> ones;
    uint64_t terms;

    friend void PrintTo(const LongPartCaseT &c, std::ostream *out) { *out << c.name << ": N = " << c.n; }
};

class CheapLongVariativePartTest : public testing::TestWithParam<LongPartCaseT> {};

// Variative parts of more than a thousand terms that take at most some 17 000
// steps to list: the default bound hands each over whole, exactly as
// multiplying the product out gives it. A bound on the terms would stop both.
TEST_P(CheapLongVariativePartTest, DefaultBoundHandsItOverWhole)
{
    const LongPartCaseT &c = GetParam();
    const TruthTableT table = TableOf(c.n, c.ones);
    MdnfRunT run(table);
    RunAllSteps(run);
    const LiteralExpansionT reference = LiteralVariativePart(run);
    ASSERT_TRUE(reference.finished);
    ASSERT_EQ(reference.variativeList.size(), c.terms);
    EXPECT_EQ(run.VariativeBound(), MdnfRunT::DefaultVariativeBound);
    EXPECT_FALSE(run.VariativeBoundPassed());
    EXPECT_EQ(run.VariativeTermCount(), c.terms);
    EXPECT_EQ(run.VariativeSteps(), WalkStepsPathByPath(run));
    EXPECT_EQ(run.VariativeBoundText(), "");
    EXPECT_EQ(run.VariativeList(), reference.variativeList);
}

INSTANTIATE_TEST_SUITE_P(LongParts, CheapLongVariativePartTest,
                         testing::Values(
                             // Rows left over whose primes share one short term in many ways: 1134
                             // terms of four literals.
                             LongPartCaseT{"FiveVariables",
                                           5,
                                           {0, 1, 2, 4, 5, 6, 10, 11, 12, 13, 14, 15, 22, 23, 24, 25, 26, 27, 28, 30},
                                           1134},
                             // 2304 terms of six literals.
                             LongPartCaseT{"SixVariables",
                                           6,
                                           {5,  6,  8,  9,  10, 11, 12, 19, 21, 23, 25, 28, 31, 32, 33, 34, 35, 36,
                                            37, 38, 40, 41, 42, 44, 47, 48, 50, 51, 52, 53, 55, 59, 60, 61, 62},
                                           2304}),
                         [](const testing::TestParamInfo<LongPartCaseT> &testCase) { return testCase.param.name; });

// A function of six variables, with X7 and X8 at 1 in every row: 442 368 000
// shortest terms, which would take 2.8e9 steps and some 28 GB to list. The
// default bound stops it before the first term is made; the count is still
// known, from the memoised search.
TEST(MdnfRunTest, DefaultBoundStopsAnExpensiveVariativePart)
{
    std::vector<int64_t> ones;
    for (int64_t one : {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 14, 16, 17, 18, 19, 20,
                        21, 23, 24, 26, 27, 28, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
                        44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 58, 59, 60, 62, 63})
        ones.push_back(one << 2 | 3);
    const TruthTableT table = TableOf(8, ones);
    MdnfRunT run(table);
    RunAllSteps(run);
    const ShortestTermsT shortest = ShortestTerms(run);
    ASSERT_EQ(shortest.count, 442368000u);
    EXPECT_EQ(run.VariativeTermCount(), shortest.count);
    EXPECT_GT(run.VariativeSteps(), static_cast<uint64_t>(MdnfRunT::DefaultVariativeBound));
    EXPECT_TRUE(run.VariativeBoundPassed());
    EXPECT_TRUE(run.VariativeList().empty());
    EXPECT_EQ(run.VariativeBoundText(), "Variative Part has 442368000 terms; listing them would take too much time "
                                        "and memory, so it is not shown.");
}

// More terms than a 64-bit count holds: 128 rows, each covered by two equal
// primes X1 made elsewhere, give 2^128 ways to X1. Both counts stop at
// UINT64_MAX, and the text says "at least".
TEST(MdnfRunTest, ASaturatedCountSaysAtLeast)
{
    std::vector<CubeT> rows;
    for (int row = 128; row < 256; ++row)
        rows.push_back({0xFF, static_cast<uint16_t>(row)});
    MdnfRunT run(std::move(rows), ListOf("1------- 1-------"));
    run.FindNecessaryPart();
    run.FindVariativePart();
    EXPECT_EQ(run.VariativeTermCount(), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(run.VariativeSteps(), std::numeric_limits<uint64_t>::max());
    EXPECT_TRUE(run.VariativeBoundPassed());
    EXPECT_TRUE(run.VariativeList().empty());
    EXPECT_EQ(run.VariativeBoundText(), "Variative Part has at least 18446744073709551615 terms; listing them would "
                                        "take too much time and memory, so it is not shown.");
}

} // namespace
