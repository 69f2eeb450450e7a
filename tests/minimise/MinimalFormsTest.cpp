#include "minimise/MinimalForms.h"
#include "minimise/MdnfRun.h"
#include "minimise/PrimeCubes.h"
#include "reference/ExhaustiveCover.h"
#include "reference/MinimiseSupport.h"
#include "tests/minimise/MinimiseTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

namespace {

using FormSetT = std::set<std::vector<int32_t>>;

std::vector<std::string> Texts(std::vector<CubeT> cubes, int32_t n)
{
    std::vector<std::string> texts;
    for (const CubeT &cube : cubes)
        texts.push_back(CubeText(cube, n));
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The value on `row` of the form: a disjunction of its cubes for the rows
// with F = 1, a conjunction of the clauses that are 0 on its cubes' rows for
// the rows with F = 0.
bool FormValue(const MinimalFormsT &forms, const std::vector<int32_t> &form, uint32_t row)
{
    const bool inSome = std::any_of(form.begin(), form.end(),
                                    [&](int32_t p) { return forms.primes[static_cast<size_t>(p)].Contains(row); });
    return forms.termValue ? inSome : !inSome;
}

int64_t Literals(const MinimalFormsT &forms, const std::vector<int32_t> &form)
{
    int64_t literals = 0;
    for (int32_t p : form)
        literals += forms.primes[static_cast<size_t>(p)].Literals();
    return literals;
}

// Every listed form gives F on every row and has the literals the forms say.
void ExpectFormsGiveTheTable(const MinimalFormsT &forms, const TruthTableT &table)
{
    ASSERT_FALSE(forms.forms.empty());
    for (const std::vector<int32_t> &form : forms.forms) {
        EXPECT_EQ(Literals(forms, form), forms.literals);
        for (int64_t row = 0; row < table.TableRows(); ++row)
            ASSERT_EQ(FormValue(forms, form, static_cast<uint32_t>(row)), table.Value(row)) << "row " << row;
    }
}

// Options under which no time passes, so that what is counted does not depend
// on how busy the machine is.
MinimalFormsOptionsT Untimed()
{
    MinimalFormsOptionsT options;
    options.clock = [] { return std::chrono::steady_clock::time_point(); };
    return options;
}

TEST(PrimeCubes, AreEveryPrimeOfTheTableInListingOrder)
{
    std::mt19937 random(5);
    int checked = 0;
    for (int32_t n = 1; n <= 7; ++n)
        for (int trial = 0; trial < (n <= 3 ? 1 << (1 << n) : 40); ++trial) {
            TruthTableT table;
            if (n <= 3) {
                table.Reset(n);
                for (int64_t row = 0; row < table.TableRows(); ++row)
                    table.SetValue(row, (trial >> row) & 1);
            } else {
                table = RandomTable(n, std::uniform_real_distribution<double>(0.1, 0.9)(random), random);
            }
            for (bool value : {true, false}) {
                SCOPED_TRACE("N = " + std::to_string(n) + ", trial " + std::to_string(trial) + ", value " +
                             std::to_string(value));
                const std::vector<CubeT> primes = PrimeCubes(table, value);
                EXPECT_EQ(Texts(primes, n), Texts(ExhaustivePrimeCubes(table, value), n));
                EXPECT_TRUE(std::is_sorted(primes.begin(), primes.end(), ListedBefore));
                ++checked;
            }
        }
    EXPECT_EQ(checked, 2 * (4 + 16 + 256 + 4 * 40));
}

TEST(PrimeCubes, OfTwelveVariables)
{
    TruthTableT table;
    table.Reset(12);
    // X1 X2 or not X12: two primes.
    for (int64_t row = 0; row < table.TableRows(); ++row)
        table.SetValue(row, (row & 0xC00) == 0xC00 || (row & 1) == 0);
    const std::vector<CubeT> primes = PrimeCubes(table, true);
    ASSERT_EQ(primes.size(), 2u);
    EXPECT_EQ(CubeText(primes[0], 12), "-----------0");
    EXPECT_EQ(CubeText(primes[1], 12), "11----------");
}

// A table of N <= 5 variables, written as its Ones list, for a failing case.
struct SmallTableT {
    int32_t n;
    uint32_t column;
    bool value;
    friend void PrintTo(const SmallTableT &table, std::ostream *os)
    {
        *os << table.n << " variables, column " << std::hex << table.column << std::dec
            << (table.value ? ", DNF" : ", CNF");
    }
};

std::vector<SmallTableT> SmallTables()
{
    std::vector<SmallTableT> tables;
    std::mt19937 random(11);
    for (int32_t n = 1; n <= 5; ++n)
        for (int i = 0; i < 60; ++i) {
            const uint32_t all = n == 5 ? 0xFFFFFFFFu : (1u << (1 << n)) - 1;
            tables.push_back({n, static_cast<uint32_t>(random()) & all, i % 2 == 0});
        }
    return tables;
}

class AgainstEverySetOfPrimes : public testing::TestWithParam<SmallTableT> {};

// No set of primes with fewer literals covers the rows, and the forms are
// exactly the sets with that many literals.
TEST_P(AgainstEverySetOfPrimes, FindsTheFewestLiteralsAndEveryForm)
{
    const SmallTableT &small = GetParam();
    TruthTableT table;
    table.Reset(small.n);
    for (int64_t row = 0; row < table.TableRows(); ++row)
        table.SetValue(row, (small.column >> row) & 1);
    const MinimalFormsT forms = FindMinimalForms(table, small.value, Untimed());
    // A set of 2^22 primes takes a few seconds: such tables are few, and left
    // to the other cases.
    if (forms.primes.size() > 22)
        GTEST_SKIP() << forms.primes.size() << " primes";
    const ExhaustiveCoversT exhaustive = ExhaustiveMinimumCovers(forms.primes, table, small.value);
    ASSERT_EQ(exhaustive.tried, uint64_t{1} << forms.primes.size());
    EXPECT_TRUE(forms.proven);
    EXPECT_EQ(forms.literals, exhaustive.literals);
    EXPECT_EQ(forms.countKind, CoverCountT::Exact);
    EXPECT_EQ(forms.formCount, exhaustive.covers.size());
    const FormSetT every(exhaustive.covers.begin(), exhaustive.covers.end());
    if (exhaustive.covers.size() <= 100) {
        EXPECT_EQ(FormSetT(forms.forms.begin(), forms.forms.end()), every);
    } else {
        EXPECT_EQ(forms.forms.size(), 100u);
        for (const std::vector<int32_t> &form : forms.forms)
            EXPECT_TRUE(every.count(form));
    }
    EXPECT_TRUE(std::is_sorted(forms.forms.begin(), forms.forms.end()));
    ExpectFormsGiveTheTable(forms, table);
}

INSTANTIATE_TEST_SUITE_P(RandomTables, AgainstEverySetOfPrimes, testing::ValuesIn(SmallTables()),
                         [](const auto &testCase) {
                             return "N" + std::to_string(testCase.param.n) + "_" + std::to_string(testCase.index) +
                                    (testCase.param.value ? "_DNF" : "_CNF");
                         });

// Every symmetric function of three to five variables: many primes of the
// same cost covering the rows alike, the ties that the listing keeps.
std::vector<SmallTableT> SymmetricTables()
{
    std::vector<SmallTableT> tables;
    for (int32_t n = 3; n <= 5; ++n)
        for (uint32_t weights = 0; weights < (1u << (n + 1)); ++weights) {
            uint32_t column = 0;
            for (uint32_t row = 0; row < (1u << n); ++row)
                column |= ((weights >> std::popcount(row)) & 1) << row;
            for (bool value : {true, false})
                tables.push_back({n, column, value});
        }
    return tables;
}

INSTANTIATE_TEST_SUITE_P(SymmetricTables, AgainstEverySetOfPrimes, testing::ValuesIn(SymmetricTables()),
                         [](const auto &testCase) {
                             return "N" + std::to_string(testCase.param.n) + "_" + std::to_string(testCase.index) +
                                    (testCase.param.value ? "_DNF" : "_CNF");
                         });

// Functions that a map of the variables leaves alone, which the search uses
// to prove the least count: of four and five variables, the ones the rotation
// X1 -> X2 -> ... -> Xn -> X1 leaves alone (every one of four and five),
// those the reversal X1 <-> Xn, X2 <-> Xn-1, ... does, those the complement
// of Xn or of every variable does, and some that two of these do.
std::vector<SmallTableT> InvariantTables()
{
    std::vector<SmallTableT> tables;
    std::mt19937 random(23);
    auto rotate = [](int32_t n, uint32_t x) { return ((x << 1) | (x >> (n - 1))) & ((1u << n) - 1); };
    auto reverse = [](int32_t n, uint32_t x) {
        uint32_t y = 0;
        for (int32_t b = 0; b < n; ++b)
            y |= ((x >> b) & 1) << (n - 1 - b);
        return y;
    };
    // A random function constant on the orbits of the rows under `maps`.
    auto invariant = [&](int32_t n, const std::vector<std::function<uint32_t(uint32_t)>> &maps, uint64_t seed) {
        const uint32_t rows = 1u << n;
        std::vector<int32_t> orbit(rows, -1);
        int32_t orbits = 0;
        for (uint32_t x = 0; x < rows; ++x) {
            if (orbit[x] >= 0)
                continue;
            std::vector<uint32_t> todo{x};
            orbit[x] = orbits;
            while (!todo.empty()) {
                const uint32_t y = todo.back();
                todo.pop_back();
                for (const auto &map : maps)
                    if (orbit[map(y)] < 0) {
                        orbit[map(y)] = orbits;
                        todo.push_back(map(y));
                    }
            }
            ++orbits;
        }
        uint64_t column = 0;
        for (uint32_t x = 0; x < rows; ++x)
            column |= ((seed >> orbit[x]) & 1) << x;
        return column;
    };
    for (int32_t n = 4; n <= 5; ++n) {
        const auto rot = [&, n](uint32_t x) { return rotate(n, x); };
        const uint32_t orbits = n == 4 ? 6 : 8;
        for (uint64_t seed = 0; seed < (uint64_t{1} << orbits); ++seed)
            for (bool value : {true, false})
                tables.push_back({n, static_cast<uint32_t>(invariant(n, {rot}, seed)), value});
    }
    for (int32_t n = 4; n <= 5; ++n) {
        const uint32_t all = (1u << n) - 1;
        const std::vector<std::vector<std::function<uint32_t(uint32_t)>>> groups = {
            {[&, n](uint32_t x) { return rotate(n, x); }},
            {[&, n](uint32_t x) { return reverse(n, x); }},
            {[](uint32_t x) { return x ^ 1; }},
            {[all](uint32_t x) { return x ^ all; }},
            {[&, n](uint32_t x) { return rotate(n, x); }, [&, n](uint32_t x) { return reverse(n, x); }},
            {[&, n](uint32_t x) { return rotate(n, x); }, [all](uint32_t x) { return x ^ all; }},
        };
        for (const auto &maps : groups)
            for (int i = 0; i < 12; ++i) {
                const uint64_t seed = (uint64_t{random()} << 32) | random();
                tables.push_back({n, static_cast<uint32_t>(invariant(n, maps, seed)), i % 2 == 0});
            }
    }
    return tables;
}

INSTANTIATE_TEST_SUITE_P(InvariantTables, AgainstEverySetOfPrimes, testing::ValuesIn(InvariantTables()),
                         [](const auto &testCase) {
                             return "N" + std::to_string(testCase.param.n) + "_" + std::to_string(testCase.index) +
                                    (testCase.param.value ? "_DNF" : "_CNF");
                         });

TEST(MinimalForms, MostTablesOfFiveVariablesAreCheckedAgainstEverySet)
{
    int checked = 0;
    for (const SmallTableT &small : SmallTables()) {
        TruthTableT table;
        table.Reset(small.n);
        for (int64_t row = 0; row < table.TableRows(); ++row)
            table.SetValue(row, (small.column >> row) & 1);
        checked += PrimeCubes(table, small.value).size() <= 22;
    }
    EXPECT_GE(checked, 280) << "of 300";
}

struct ConstantCaseT {
    const char *name;
    bool fill;
    bool termValue;
    // The one form: the one prime of every row, or no prime.
    size_t primes;
    friend void PrintTo(const ConstantCaseT &value, std::ostream *os) { *os << value.name; }
};

class Constant : public testing::TestWithParam<ConstantCaseT> {};

TEST_P(Constant, IsOneFormOfNoLiterals)
{
    TruthTableT table;
    table.Reset(4, GetParam().fill);
    const MinimalFormsT forms = FindMinimalForms(table, GetParam().termValue, Untimed());
    EXPECT_EQ(forms.primes.size(), GetParam().primes);
    EXPECT_EQ(forms.literals, 0);
    EXPECT_EQ(forms.formCount, 1u);
    EXPECT_TRUE(forms.proven);
    ASSERT_EQ(forms.forms.size(), 1u);
    EXPECT_EQ(forms.forms[0].size(), GetParam().primes);
    ExpectFormsGiveTheTable(forms, table);
}

INSTANTIATE_TEST_SUITE_P(Cases, Constant,
                         testing::Values(ConstantCaseT{"DNFOfZero", false, true, 0},
                                         ConstantCaseT{"DNFOfOne", true, true, 1},
                                         ConstantCaseT{"CNFOfOne", true, false, 0},
                                         ConstantCaseT{"CNFOfZero", false, false, 1}),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

TEST(MinimalForms, EveryFormOfEightVariablesGivesTheTableAndNoMoreLiteralsThanTheMdnfReport)
{
    std::mt19937 random(3);
    for (int trial = 0; trial < 12; ++trial) {
        const TruthTableT table = RandomTable(8, trial < 6 ? 0.5 : 0.3, random);
        SCOPED_TRACE("trial " + std::to_string(trial));
        for (bool value : {true, false}) {
            const MinimalFormsT forms = FindMinimalForms(table, value, Untimed());
            EXPECT_TRUE(forms.proven);
            ExpectFormsGiveTheTable(forms, table);
            // Essential: a row that no other prime covers.
            for (size_t p = 0; p < forms.primes.size(); ++p) {
                bool alone = false;
                for (int64_t row = 0; row < table.TableRows() && !alone; ++row) {
                    if (table.Value(row) != value || !forms.primes[p].Contains(static_cast<uint32_t>(row)))
                        continue;
                    alone = std::none_of(forms.primes.begin(), forms.primes.end(), [&](const CubeT &other) {
                        return &other != &forms.primes[p] && other.Contains(static_cast<uint32_t>(row));
                    });
                }
                EXPECT_EQ(forms.essential[p], alone) << p;
                if (alone) {
                    for (const std::vector<int32_t> &form : forms.forms)
                        EXPECT_TRUE(std::binary_search(form.begin(), form.end(), static_cast<int32_t>(p)));
                }
            }
        }
        // The MDNF report's necessary part is a cover by prime implicants.
        MdnfRunT run(table);
        RunAllSteps(run);
        int64_t necessary = 0;
        for (const CubeT &term : run.NecessaryList())
            necessary += term.Literals();
        EXPECT_LE(FindMinimalForms(table, true).literals, necessary);
    }
}

TEST(MinimalForms, FormsOfOneTableAreAlwaysTheSame)
{
    std::mt19937 random(8);
    const TruthTableT table = RandomTable(7, 0.6, random);
    const MinimalFormsT first = FindMinimalForms(table, true, Untimed());
    const MinimalFormsT second = FindMinimalForms(table, true, Untimed());
    EXPECT_EQ(first.forms, second.forms);
    EXPECT_EQ(first.formCount, second.formCount);
}

TEST(MinimalForms, ParityOfTwelveVariablesIsItsRows)
{
    TruthTableT table;
    table.Reset(12);
    for (int64_t row = 0; row < table.TableRows(); ++row)
        table.SetValue(row, std::popcount(static_cast<uint32_t>(row)) % 2 == 1);
    const MinimalFormsT forms = FindMinimalForms(table, true, Untimed());
    EXPECT_TRUE(forms.proven);
    EXPECT_EQ(forms.primes.size(), 2048u);
    EXPECT_EQ(forms.literals, 2048 * 12);
    EXPECT_EQ(forms.formCount, 1u);
    ExpectFormsGiveTheTable(forms, table);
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

TEST(MinimalForms, PastTheSearchBoundTheBestCoverFoundIsNotProven)
{
    // Ones at 70 %: enough primes that the search takes more nodes than the
    // clock is read after, and still ends soon without the bound.
    std::mt19937 random(24);
    const TruthTableT table = RandomTable(9, 0.7, random);
    MinimalFormsOptionsT options;
    options.searchBound = std::chrono::seconds(0);
    options.clock = SteppingClock();
    const MinimalFormsT forms = FindMinimalForms(table, true, options);
    EXPECT_FALSE(forms.proven);
    ASSERT_EQ(forms.forms.size(), 1u);
    EXPECT_EQ(forms.countKind, CoverCountT::AtLeast);
    ExpectFormsGiveTheTable(forms, table);

    // Without the bound the same table has a proven minimum, no larger.
    MinimalFormsOptionsT hour;
    hour.searchBound = std::chrono::hours(1);
    const MinimalFormsT unbounded = FindMinimalForms(table, true, hour);
    EXPECT_TRUE(unbounded.proven);
    EXPECT_LE(unbounded.literals, forms.literals);
    ExpectFormsGiveTheTable(unbounded, table);
}

TEST(MinimalForms, UpToEightVariablesTheSearchBoundDoesNotApply)
{
    std::mt19937 random(22);
    const TruthTableT table = RandomTable(8, 0.5, random);
    MinimalFormsOptionsT options;
    options.searchBound = std::chrono::seconds(0);
    const MinimalFormsT forms = FindMinimalForms(table, true, options);
    EXPECT_TRUE(forms.proven);
    EXPECT_EQ(forms.literals, FindMinimalForms(table, true).literals);
}

// F = 1 on the rows that a rotation of the variables takes to 3, 5, 27, 43,
// 47 or 63, of seven variables: the conjunctive forms have 99 primes and more
// than 100 forms of the fewest literals. The proof ends before the search's
// 32nd node, where it first reads the clock, and the listing past it: every
// phase of the search meets the bound somewhere in the sweep.
TruthTableT RotatedOrbits()
{
    TruthTableT table;
    table.Reset(7);
    for (uint32_t row : {3u, 5u, 27u, 43u, 47u, 63u})
        for (int32_t turn = 0; turn < 7; ++turn) {
            table.SetValue(row, true);
            row = ((row << 1) | (row >> 6)) & 127;
        }
    return table;
}

// Whichever phase the bound falls in, the search stops at the first read of
// the clock past it (it reads it every 32 nodes), and what it gives is what it knows:
// proven forms of the fewest literals, or one form unproven.
TEST(MinimalForms, EveryPhaseOfTheSearchKeepsToTheBound)
{
    const TruthTableT table = RotatedOrbits();
    const MinimalFormsT unbounded = FindMinimalForms(table, false, Untimed());
    ASSERT_TRUE(unbounded.proven);
    ASSERT_EQ(unbounded.primes.size(), 99u);
    ASSERT_EQ(unbounded.forms.size(), 100u);
    const int32_t reads = static_cast<int32_t>(unbounded.nodes / 32) + 2;
    for (int32_t seconds = 0; seconds <= reads; ++seconds) {
        MinimalFormsOptionsT options;
        options.exactBound = std::chrono::seconds(seconds);
        options.countBound = std::chrono::seconds(0);
        options.clock = SteppingClock();
        const MinimalFormsT forms = FindMinimalForms(table, false, options);
        SCOPED_TRACE(seconds);
        // The first read sets the deadline, the one at node 32 * k is at
        // second k + 1.
        EXPECT_LE(forms.nodes, uint64_t{32} * static_cast<uint64_t>(std::max(seconds, 1)));
        ExpectFormsGiveTheTable(forms, table);
        if (forms.proven) {
            EXPECT_EQ(forms.literals, unbounded.literals);
            EXPECT_GE(forms.formCount, forms.forms.size());
        } else {
            EXPECT_GE(forms.literals, unbounded.literals);
            EXPECT_EQ(forms.forms.size(), 1u);
            EXPECT_EQ(forms.countKind, CoverCountT::AtLeast);
        }
    }
}

// A person who stops the search gets what a bound there would give: proven
// forms of the fewest literals (fewer of them, where the stop comes in the
// listing), or one form unproven. The stop is seen where the clock would be
// read next, every 32 nodes; here it comes at the k-th read, k doubling until
// a stop falls in the listing.
TEST(MinimalForms, AStopEndsTheSearchAsABoundWould)
{
    // A dense table, whose proof takes a few hundred nodes.
    std::mt19937 random(41);
    const TruthTableT table = RandomTable(8, 0.9, random);
    const MinimalFormsT unbounded = FindMinimalForms(table, true, Untimed());
    ASSERT_TRUE(unbounded.proven);
    bool unprovenSeen = false;
    bool fewerSeen = false;
    const int32_t lastRead = static_cast<int32_t>(unbounded.nodes / 32) + 2;
    for (int32_t k = 1; k <= lastRead && !fewerSeen; k *= 2) {
        std::stop_source stop;
        int32_t reads = 0;
        MinimalFormsOptionsT options;
        options.exactBound = std::chrono::hours(1);
        options.stop = stop.get_token();
        options.clock = [&] {
            if (++reads == k)
                stop.request_stop();
            return std::chrono::steady_clock::time_point{};
        };
        const MinimalFormsT forms = FindMinimalForms(table, true, options);
        SCOPED_TRACE(k);
        EXPECT_LE(forms.nodes, uint64_t{32} * static_cast<uint64_t>(k));
        ExpectFormsGiveTheTable(forms, table);
        if (forms.proven) {
            EXPECT_EQ(forms.literals, unbounded.literals);
            fewerSeen = fewerSeen || forms.forms.size() < unbounded.forms.size();
        } else {
            unprovenSeen = true;
            EXPECT_GE(forms.literals, unbounded.literals);
            EXPECT_EQ(forms.forms.size(), 1u);
            EXPECT_EQ(forms.countKind, CoverCountT::AtLeast);
        }
    }
    EXPECT_TRUE(unprovenSeen);
    EXPECT_TRUE(fewerSeen);
}

// A search stopped before its proof ends polishes the cheapest form it found
// before it gives it: stopped here before its first round ends, when it knows
// only the greedy form (136 literals), it gives one far nearer the least
// (118).
TEST(MinimalForms, AStoppedSearchPolishesItsForm)
{
    std::mt19937 random(41);
    const TruthTableT table = RandomTable(8, 0.9, random);
    std::stop_source stop;
    stop.request_stop();
    MinimalFormsOptionsT options;
    options.stop = stop.get_token();
    // A clock that hardly moves: the polishing ends at its round cap, the
    // same on every run.
    options.exactBound = std::chrono::hours(1);
    options.clock = [now = std::chrono::steady_clock::time_point{}]() mutable {
        now += std::chrono::microseconds(1);
        return now;
    };
    const MinimalFormsT forms = FindMinimalForms(table, true, options);
    EXPECT_FALSE(forms.proven);
    EXPECT_LE(forms.nodes, 32u);
    EXPECT_GE(forms.literals, 118);
    EXPECT_LE(forms.literals, 122);
    ExpectFormsGiveTheTable(forms, table);
}

// Where the first rounds of the proof fail, a dive looks for a cheaper form
// than the greedy one: a stop further on never gives more literals, and a
// stop after the dive gives far fewer than the greedy form (136 literals
// here, 120 after the dive, 118 the least).
TEST(MinimalForms, AStopFurtherOnGivesNoMoreLiterals)
{
    std::mt19937 random(41);
    const TruthTableT table = RandomTable(8, 0.9, random);
    const MinimalFormsT unbounded = FindMinimalForms(table, true, Untimed());
    ASSERT_TRUE(unbounded.proven);
    std::vector<int64_t> unproven;
    for (int32_t seconds = 0; seconds <= static_cast<int32_t>(unbounded.nodes / 32) + 2; ++seconds) {
        MinimalFormsOptionsT options;
        options.exactBound = std::chrono::seconds(seconds);
        options.clock = SteppingClock();
        const MinimalFormsT forms = FindMinimalForms(table, true, options);
        SCOPED_TRACE(seconds);
        ExpectFormsGiveTheTable(forms, table);
        if (forms.proven)
            break;
        EXPECT_GE(forms.literals, unbounded.literals);
        if (!unproven.empty()) {
            EXPECT_LE(forms.literals, unproven.back());
        }
        unproven.push_back(forms.literals);
    }
    ASSERT_GE(unproven.size(), 2u);
    EXPECT_LE(unproven.back() - unbounded.literals, (unproven.front() - unbounded.literals) / 2);
}

} // namespace
