#include "minimise/MdnfRun.h"
#include "minimise/MinimalForms.h"
#include "minimise/PrimeCubes.h"
#include "reference/ExhaustiveCover.h"
#include "reference/MinimiseSupport.h"
#include "tests/minimise/MinimiseTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

TruthTableT TableWith(int32_t n, const std::vector<int64_t> &ones, const std::vector<int64_t> &dontCares)
{
    TruthTableT table = TableOf(n, ones);
    for (int64_t row : dontCares)
        table.SetDontCare(row);
    return table;
}

// Each row at 1, 0 or a don't-care with the given chances.
TruthTableT RandomTableWithDontCares(int32_t n, double ones, double dontCares, std::mt19937 &random)
{
    TruthTableT table;
    table.Reset(n);
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    for (int64_t row = 0; row < table.TableRows(); ++row) {
        const double x = draw(random);
        if (x < dontCares)
            table.SetDontCare(row);
        else
            table.SetValue(row, x < dontCares + ones);
    }
    return table;
}

MinimalFormsOptionsT Untimed()
{
    MinimalFormsOptionsT options;
    options.clock = [] { return std::chrono::steady_clock::time_point(); };
    return options;
}

std::vector<std::string> SortedTexts(const std::vector<CubeT> &cubes, int32_t n)
{
    std::vector<std::string> texts;
    for (const CubeT &cube : cubes)
        texts.push_back(CubeText(cube, n));
    std::sort(texts.begin(), texts.end());
    return texts;
}

std::string FormText(const MinimalFormsT &forms, size_t form)
{
    std::vector<CubeT> cubes;
    for (int32_t p : forms.forms[form])
        cubes.push_back(forms.primes[static_cast<size_t>(p)]);
    return ListText(cubes, forms.varCount);
}

// Every listed form has the literals the forms say, is F on every row whose
// value is given, and its terms hold no row given as the other value.
void ExpectFormsGiveTheSpecifiedRows(const MinimalFormsT &forms, const TruthTableT &table)
{
    ASSERT_FALSE(forms.forms.empty());
    for (const std::vector<int32_t> &form : forms.forms) {
        int64_t literals = 0;
        for (int32_t p : form)
            literals += forms.primes[static_cast<size_t>(p)].Literals();
        EXPECT_EQ(literals, forms.literals);
        for (int64_t row = 0; row < table.TableRows(); ++row) {
            if (table.IsDontCare(row))
                continue;
            const bool inSome = std::any_of(form.begin(), form.end(), [&](int32_t p) {
                return forms.primes[static_cast<size_t>(p)].Contains(static_cast<uint32_t>(row));
            });
            ASSERT_EQ(forms.termValue ? inSome : !inSome, table.Value(row)) << "row " << row;
        }
    }
}

TEST(DontCarePrimes, AreThePrimesOfTheRowsOfTheValueAndTheDontCares)
{
    std::mt19937 random(31);
    for (int32_t n = 1; n <= 7; ++n)
        for (int trial = 0; trial < 30; ++trial) {
            const TruthTableT table = RandomTableWithDontCares(n, 0.4, 0.25, random);
            for (bool value : {true, false}) {
                SCOPED_TRACE("N = " + std::to_string(n) + ", trial " + std::to_string(trial) + ", value " +
                             std::to_string(value));
                const std::vector<CubeT> primes = PrimeCubes(table, value);
                EXPECT_EQ(SortedTexts(primes, n), SortedTexts(ExhaustivePrimeCubes(table, value), n));
                EXPECT_EQ(SortedTexts(GluedPrimeCubes(table, value), n), SortedTexts(primes, n));
            }
        }
}

struct DontCareCaseT {
    const char *name;
    int32_t n;
    std::vector<int64_t> ones;
    std::vector<int64_t> dontCares;
    bool termValue;
    int64_t literals;
    // Every form, each its primes as "1-0-" joined by spaces.
    std::vector<std::string> forms;

    friend void PrintTo(const DontCareCaseT &c, std::ostream *out) { *out << c.name; }
};

class DontCareForms : public testing::TestWithParam<DontCareCaseT> {};

TEST_P(DontCareForms, UseTheDontCaresAndCoverOnlyTheGivenRows)
{
    const DontCareCaseT &c = GetParam();
    const TruthTableT table = TableWith(c.n, c.ones, c.dontCares);
    const MinimalFormsT forms = FindMinimalForms(table, c.termValue, Untimed());
    EXPECT_TRUE(forms.proven);
    EXPECT_EQ(forms.literals, c.literals);
    std::vector<std::string> texts;
    for (size_t f = 0; f < forms.forms.size(); ++f)
        texts.push_back(FormText(forms, f));
    EXPECT_EQ(texts, c.forms);
    EXPECT_EQ(forms.formCount, c.forms.size());
    ExpectFormsGiveTheSpecifiedRows(forms, table);
}

// Segment a of a BCD to 7-segment decoder: on for the digits 0, 2, 3, 5, 6,
// 7, 8 and 9, rows 10 to 15 no digit. Worked by hand: with the don't-cares
// the primes are X1, X3, X2X4 and ¬X2¬X4, each alone on a row at 1 (9, 3, 5,
// 0), so the one minimal DNF is all four. The rows at 0 are 1 (0001, whose
// neighbours are all at 1) and 4 (0100, with 12 beside it): the clauses
// X1 ∨ X2 ∨ X3 ∨ ¬X4 and ¬X2 ∨ X3 ∨ X4.
const std::vector<int64_t> SegmentA = {0, 2, 3, 5, 6, 7, 8, 9};
const std::vector<int64_t> NoDigit = {10, 11, 12, 13, 14, 15};

INSTANTIATE_TEST_SUITE_P(
    Cases, DontCareForms,
    testing::Values(
        DontCareCaseT{"SegmentADnf", 4, SegmentA, NoDigit, true, 6, {"1--- --1- -1-1 -0-0"}},
        DontCareCaseT{"SegmentACnf", 4, SegmentA, NoDigit, false, 7, {"-100 0001"}},
        // Without the don't-cares the same rows need more.
        DontCareCaseT{
            "SegmentADnfWithoutThem", 4, SegmentA, {}, true, 11, {"0-1- 100- 01-1 00-0", "0-1- 100- 01-1 -000"}},
        // A don't-care taken in, and one left out.
        DontCareCaseT{"OneRowAndItsNeighbour", 2, {0}, {1}, true, 1, {"0-"}},
        DontCareCaseT{"TheOtherValueTakesNone", 2, {0}, {1}, false, 1, {"1-"}},
        DontCareCaseT{"EveryOtherRowFree", 2, {0}, {1, 2, 3}, true, 0, {"--"}},
        // No row of the value: the constant, whatever the
        // don't-cares would allow.
        DontCareCaseT{"NoRowAtOne", 2, {}, {3}, true, 0, {""}},
        DontCareCaseT{"NoRowAtZero", 2, {0}, {1, 2, 3}, false, 0, {""}},
        // A prime over don't-cares alone (11) is in no form.
        DontCareCaseT{"APrimeOfDontCaresAlone", 2, {0}, {3}, true, 2, {"00"}}),
    [](const testing::TestParamInfo<DontCareCaseT> &testCase) { return testCase.param.name; });

TEST(DontCareForms, SegmentAWithoutTheDontCaresIsCheckedByHand)
{
    // The forms above for the case without don't-cares, as the exhaustive
    // search finds them.
    const TruthTableT table = TableOf(4, SegmentA);
    const MinimalFormsT forms = FindMinimalForms(table, true, Untimed());
    EXPECT_EQ(ExhaustiveMinimumCovers(forms.primes, table, true).literals, forms.literals);
}

// No cover by cubes of the rows of the value and the don't-cares, prime or
// not, has fewer literals than the forms, and those are exactly the sets of
// primes with that many literals.
TEST(DontCareForms, NoCoverOfFewerLiteralsExists)
{
    std::mt19937 random(41);
    int againstEverySet = 0;
    int tables = 0;
    for (int32_t n = 2; n <= 5; ++n)
        for (int trial = 0; trial < (n == 5 ? 200 : 40); ++trial) {
            std::uniform_real_distribution<double> chance(0.05, 0.6);
            const double dontCares = chance(random);
            const TruthTableT table = RandomTableWithDontCares(
                n, std::uniform_real_distribution<double>(0.1, 0.9)(random) * (1 - dontCares), dontCares, random);
            ++tables;
            for (bool value : {true, false}) {
                SCOPED_TRACE("N = " + std::to_string(n) + ", trial " + std::to_string(trial) + ", value " +
                             std::to_string(value));
                const MinimalFormsT forms = FindMinimalForms(table, value, Untimed());
                ASSERT_TRUE(forms.proven);
                ExpectFormsGiveTheSpecifiedRows(forms, table);
                EXPECT_FALSE(ExhaustiveCoverBelow(table, value, forms.literals));
                if (forms.primes.size() > 20)
                    continue;
                ++againstEverySet;
                const ExhaustiveCoversT every = ExhaustiveMinimumCovers(forms.primes, table, value);
                EXPECT_EQ(forms.literals, every.literals);
                EXPECT_EQ(forms.formCount, every.covers.size());
                const std::set<std::vector<int32_t>> all(every.covers.begin(), every.covers.end());
                for (const std::vector<int32_t> &form : forms.forms)
                    EXPECT_TRUE(all.count(form));
                if (every.covers.size() <= 100) {
                    EXPECT_EQ(forms.forms.size(), every.covers.size());
                }
            }
        }
    EXPECT_EQ(tables, 320);
    EXPECT_GE(againstEverySet, 400) << "of 640";
}

// The exhaustive search itself: a cover of that many literals is found, one
// fewer is not.
TEST(DontCareForms, TheExhaustiveSearchFindsTheLeastCount)
{
    const TruthTableT table = TableWith(4, SegmentA, NoDigit);
    EXPECT_TRUE(ExhaustiveCoverBelow(table, true, 7));
    EXPECT_FALSE(ExhaustiveCoverBelow(table, true, 6));
    EXPECT_TRUE(ExhaustiveCoverBelow(table, false, 8));
    EXPECT_FALSE(ExhaustiveCoverBelow(table, false, 7));
}

TEST(DontCareMdnf, GluesTheDontCaresAndCoversTheRowsAtOne)
{
    const TruthTableT table = TableWith(4, SegmentA, NoDigit);
    MdnfRunT run(table);
    run.CreateImplicants();
    EXPECT_EQ(ListText(run.OnesList(), 4), "0000 0010 0011 0101 0110 0111 1000 1001");
    const auto &groups = run.GroupTable();
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(ListText(groups[0], 4), "0000");
    EXPECT_EQ(ListText(groups[1], 4), "0010 1000");
    EXPECT_EQ(ListText(groups[2], 4), "0011 0101 0110 1001 1010 1100");
    EXPECT_EQ(ListText(groups[3], 4), "0111 1011 1101 1110");
    EXPECT_EQ(ListText(groups[4], 4), "1111");
    run.StickImplicants();
    // Two literals before one, then by the ones of the value.
    EXPECT_EQ(ListText(run.SdnfList(), 4), "-0-0 -1-1 --1- 1---");
    run.FindNecessaryPart();
    EXPECT_EQ(run.OnesCount(), 8);
    // Each alone on a row: 0, 3, 5, 9, in that order.
    EXPECT_EQ(ListText(run.NecessaryList(), 4), "-0-0 --1- -1-1 1---");
    run.FindVariativePart();
    EXPECT_TRUE(run.VariativeList().empty());
}

struct MdnfCaseT {
    const char *name;
    int32_t n;
    std::vector<int64_t> ones;
    std::vector<int64_t> dontCares;
    const char *sdnf;
    const char *necessary;
    const char *variative;

    friend void PrintTo(const MdnfCaseT &c, std::ostream *out) { *out << c.name; }
};

class DontCareMdnfCases : public testing::TestWithParam<MdnfCaseT> {};

TEST_P(DontCareMdnfCases, APrimeOfDontCaresAloneTakesNoPart)
{
    const MdnfCaseT &c = GetParam();
    const TruthTableT table = TableWith(c.n, c.ones, c.dontCares);
    MdnfRunT run(table);
    int errorBoxes = 0;
    run.SetErrorBox([&errorBoxes] { ++errorBoxes; });
    RunAllSteps(run);
    EXPECT_EQ(ListText(run.SdnfList(), c.n), c.sdnf);
    EXPECT_EQ(ListText(run.NecessaryList(), c.n), c.necessary);
    EXPECT_EQ(ListText(run.VariativeList(), c.n), c.variative);
    EXPECT_EQ(errorBoxes, 0);
    // The cover table has the rows at 1 alone.
    EXPECT_EQ(run.CoverTable().RowCount(), static_cast<int32_t>(c.ones.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, DontCareMdnfCases,
                         testing::Values(MdnfCaseT{"Corner", 2, {0}, {3}, "00 11", "00", ""},
                                         MdnfCaseT{"FarSide", 3, {0, 1}, {6, 7}, "00- 11-", "00-", ""}),
                         [](const testing::TestParamInfo<MdnfCaseT> &testCase) { return testCase.param.name; });

} // namespace
