#include "analysis/PostClasses.h"
#include "analysis/Zhegalkin.h"
#include "reference/RowByRowAnalysis.h"
#include "tests/analysis/AnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Every witness that the result gives is checked on the table itself, and
// every "yes" by its definition where that is cheap: a row at a time, up to
// all pairs r ⊆ s for the monotonicity at small N.
void ExpectWitnessesHold(const TruthTableT &table, const PostClassesT &result, const std::string &what)
{
    const int32_t n = table.VarCount();
    const int64_t rows = table.TableRows();
    const int64_t all = rows - 1;
    ASSERT_EQ(result.varCount, n) << what;
    ASSERT_EQ(result.rows, rows) << what;
    int64_t ones = 0;
    int64_t dualOnes = 0;
    for (int64_t r = 0; r < rows; ++r) {
        ones += table.Value(r) ? 1 : 0;
        dualOnes += !table.Value(all ^ r) ? 1 : 0;
    }
    EXPECT_EQ(result.ones, ones) << what;
    EXPECT_EQ(result.dualOnes, dualOnes) << what;
    EXPECT_EQ(result.tautology, ones == rows) << what;
    EXPECT_EQ(result.contradiction, ones == 0) << what;

    EXPECT_EQ(result.preservesZero, !table.Value(0)) << what;
    EXPECT_EQ(result.preservesOne, table.Value(all)) << what;

    if (result.selfDual) {
        for (int64_t r = 0; r < rows; ++r)
            ASSERT_NE(table.Value(r), table.Value(all ^ r)) << what << ": self-dual, yet row " << r;
        EXPECT_EQ(result.selfDualRow, -1) << what;
    } else {
        const int64_t r = result.selfDualRow;
        ASSERT_GE(r, 0) << what;
        EXPECT_LT(r, all ^ r) << what;
        EXPECT_EQ(result.selfDualComplement, all ^ r) << what;
        EXPECT_EQ(table.Value(r), table.Value(all ^ r)) << what;
        EXPECT_EQ(table.Value(r), result.selfDualValue) << what;
        for (int64_t smaller = 0; smaller < r; ++smaller)
            ASSERT_NE(table.Value(smaller), table.Value(all ^ smaller)) << what << ": a smaller witness " << smaller;
    }

    if (result.monotone) {
        EXPECT_EQ(result.monotoneLowRow, -1) << what;
        if (n <= 10)
            for (int64_t s = 0; s < rows; ++s)
                for (int64_t r = s;; r = (r - 1) & s) {
                    ASSERT_FALSE(table.Value(r) && !table.Value(s)) << what << ": monotone, yet " << r << " " << s;
                    if (r == 0)
                        break;
                }
    } else {
        const int64_t r = result.monotoneLowRow;
        const int64_t s = result.monotoneHighRow;
        ASSERT_GE(result.monotoneVariable, 1) << what;
        ASSERT_LE(result.monotoneVariable, n) << what;
        const int64_t bit = int64_t{1} << (n - result.monotoneVariable);
        EXPECT_EQ(r & bit, 0) << what;
        EXPECT_EQ(s, r | bit) << what;
        EXPECT_TRUE(table.Value(r)) << what;
        EXPECT_FALSE(table.Value(s)) << what;
    }

    if (result.linear) {
        EXPECT_EQ(result.nonlinearMonomial, 0u) << what;
    } else {
        const uint32_t m = result.nonlinearMonomial;
        EXPECT_GE(std::popcount(m), 2) << what;
        // Its coefficient by the definition: the XOR of F over the rows inside m.
        bool coefficient = false;
        for (uint32_t r = m;; r = (r - 1) & m) {
            coefficient ^= table.Value(r);
            if (r == 0)
                break;
        }
        EXPECT_TRUE(coefficient) << what;
    }

    EXPECT_EQ(result.complete,
              !result.preservesZero && !result.preservesOne && !result.selfDual && !result.monotone && !result.linear)
        << what;

    std::vector<int32_t> dummies;
    for (int32_t k = 1; k <= n; ++k) {
        const int64_t bit = int64_t{1} << (n - k);
        bool dummy = true;
        for (int64_t r = 0; r < rows && dummy; ++r)
            dummy = table.Value(r) == table.Value(r ^ bit);
        if (dummy)
            dummies.push_back(k);
    }
    EXPECT_EQ(result.dummyVariables, dummies) << what;
}

void ExpectAsTheReference(const PostClassesT &result, const ReferencePostClassesT &reference, const std::string &what)
{
    EXPECT_EQ(result.ones, reference.ones) << what;
    EXPECT_EQ(result.preservesZero, reference.preservesZero) << what;
    EXPECT_EQ(result.preservesOne, reference.preservesOne) << what;
    EXPECT_EQ(result.selfDual, reference.selfDual) << what;
    EXPECT_EQ(result.selfDualRow, reference.selfDualRow) << what;
    EXPECT_EQ(result.monotone, reference.monotone) << what;
    EXPECT_EQ(result.monotoneLowRow, reference.monotoneLowRow) << what;
    EXPECT_EQ(result.monotoneHighRow, reference.monotoneHighRow) << what;
    EXPECT_EQ(result.linear, reference.linear) << what;
    EXPECT_EQ(static_cast<int64_t>(result.nonlinearMonomial), reference.linear ? 0 : reference.nonlinearMonomial)
        << what;
    EXPECT_EQ(result.dummyVariables, reference.dummyVariables) << what;
}

struct ClassCaseT {
    const char *name;
    int32_t n;
    RowRuleT rule;
    // T0 T1 S M L, complete, worked out by hand.
    bool t0, t1, s, m, l, complete;
    int64_t selfDualRow;
    bool selfDualValue;
    int64_t monotoneLowRow, monotoneHighRow;
    int32_t monotoneVariable;
    uint32_t nonlinearMonomial;
    std::vector<int32_t> dummies;
};

int Weight(int64_t row) { return std::popcount(static_cast<uint64_t>(row)); }

// The classes and witnesses of small functions, worked out by hand.
TEST(PostClassAnalysis, HandWorkedFunctions)
{
    const ClassCaseT cases[] = {
        {"X1", 1, [](int64_t r) { return r == 1; }, true, true, true, true, true, false, -1, false, -1, -1, 0, 0, {}},
        // ¬X1: 1 at row 0, 0 at row 1.
        {"not X1",
         1,
         [](int64_t r) { return r == 0; },
         false,
         false,
         true,
         false,
         true,
         false,
         -1,
         false,
         0,
         1,
         1,
         0,
         {}},
        // Row 0 and its complement 7 both 0.
        {"zero",
         3,
         [](int64_t) { return false; },
         true,
         false,
         false,
         true,
         true,
         false,
         0,
         false,
         -1,
         -1,
         0,
         0,
         {1, 2, 3}},
        {"one", 2, [](int64_t) { return true; }, false, true, false, true, true, false, 0, true, -1, -1, 0, 0, {1, 2}},
        // NOR = 1 ⊕ X1 ⊕ X2 ⊕ X1∧X2; rows 1 and 2 both 0; 0 -> 1 turning X2 on.
        {"nor", 2, [](int64_t r) { return r == 0; }, false, false, false, false, false, true, 1, false, 0, 1, 2, 3, {}},
        // NAND = 1 ⊕ X1∧X2; rows 1 and 2 both 1; 1 -> 3 turning X1 on.
        {"nand", 2, [](int64_t r) { return r != 3; }, false, false, false, false, false, true, 1, true, 1, 3, 1, 3, {}},
        {"majority",
         3,
         [](int64_t r) { return Weight(r) >= 2; },
         true,
         true,
         true,
         true,
         false,
         false,
         -1,
         false,
         -1,
         -1,
         0,
         6,
         {}},
        // Row 1 (001) is 1, row 3 (011) is 0: X2 turned on.
        {"parity",
         3,
         [](int64_t r) { return Weight(r) % 2 == 1; },
         true,
         true,
         true,
         false,
         true,
         false,
         -1,
         false,
         1,
         3,
         2,
         0,
         {}},
        // At least two of four = σ2 ⊕ σ4; rows 3 (0011) and 12 both 1.
        {"two of four",
         4,
         [](int64_t r) { return Weight(r) >= 2; },
         true,
         true,
         false,
         true,
         false,
         false,
         3,
         true,
         -1,
         -1,
         0,
         12,
         {}},
        // Row 64 alone (X1 and no other), past the first word: X1 times all
        // (1 ⊕ Xi), whose first monomial of two is X1∧X2 (bits 6 and 5); the
        // complement of row 0 is 0 too; 64 -> 65 turning X7 on.
        {"row 64 of 7",
         7,
         [](int64_t r) { return r == 64; },
         true,
         false,
         false,
         false,
         false,
         false,
         0,
         false,
         64,
         65,
         7,
         96,
         {}},
        // X1 ⊕ X7, a word apart: row 1 is 1, row 65 (X1 turned on) is 0.
        {"X1 xor X7",
         7,
         [](int64_t r) { return ((r >> 6) & 1) != (r & 1); },
         true,
         false,
         false,
         false,
         true,
         false,
         0,
         false,
         1,
         65,
         1,
         0,
         {2, 3, 4, 5, 6}},
        // X4 alone of 8: each variable but X4 is dummy; 1 in half the rows.
        {"X4 of 8",
         8,
         [](int64_t r) { return ((r >> 4) & 1) != 0; },
         true,
         true,
         true,
         true,
         true,
         false,
         -1,
         false,
         -1,
         -1,
         0,
         0,
         {1, 2, 3, 5, 6, 7, 8}},
    };
    for (const ClassCaseT &c : cases) {
        const TruthTableT table = TableOfRule(c.n, c.rule);
        const PostClassesT result = AnalysePostClasses(table);
        ExpectWitnessesHold(table, result, c.name);
        EXPECT_EQ(result.preservesZero, c.t0) << c.name;
        EXPECT_EQ(result.preservesOne, c.t1) << c.name;
        EXPECT_EQ(result.selfDual, c.s) << c.name;
        EXPECT_EQ(result.monotone, c.m) << c.name;
        EXPECT_EQ(result.linear, c.l) << c.name;
        EXPECT_EQ(result.complete, c.complete) << c.name;
        EXPECT_EQ(result.selfDualRow, c.selfDualRow) << c.name;
        if (!c.s) {
            EXPECT_EQ(result.selfDualValue, c.selfDualValue) << c.name;
        }
        EXPECT_EQ(result.monotoneLowRow, c.monotoneLowRow) << c.name;
        EXPECT_EQ(result.monotoneHighRow, c.monotoneHighRow) << c.name;
        EXPECT_EQ(result.monotoneVariable, c.monotoneVariable) << c.name;
        EXPECT_EQ(result.nonlinearMonomial, c.nonlinearMonomial) << c.name;
        EXPECT_EQ(result.dummyVariables, c.dummies) << c.name;
    }
}

// Every family at every N from 1 to 12, against the definitions and with
// each witness checked on the table; both ways in, with and without the
// coefficients at hand, agree.
TEST(PostClassAnalysis, AgreesWithTheDefinitionsOnRandomFunctions)
{
    std::mt19937_64 random(31);
    for (int32_t n = 1; n <= 12; ++n) {
        for (const FamilyT family : AllFamilies) {
            for (int round = 0; round < (n <= 8 ? 6 : 1); ++round) {
                int64_t dummyMask = 0;
                const TruthTableT table = RandomFunction(family, n, random, &dummyMask);
                const std::string what =
                    "N = " + std::to_string(n) + ", " + FamilyName(family) + " #" + std::to_string(round);
                const PostClassesT result = AnalysePostClasses(table);
                ExpectWitnessesHold(table, result, what);
                ExpectAsTheReference(result, ReferencePostClasses(table), what);

                const PostClassesT given = AnalysePostClasses(table, ZhegalkinCoefficients(table));
                EXPECT_EQ(given.linear, result.linear) << what;
                EXPECT_EQ(given.nonlinearMonomial, result.nonlinearMonomial) << what;
                EXPECT_EQ(given.complete, result.complete) << what;

                // What the family guarantees.
                switch (family) {
                case FamilyT::Monotone: EXPECT_TRUE(result.monotone) << what; break;
                case FamilyT::SelfDual: EXPECT_TRUE(result.selfDual) << what; break;
                case FamilyT::Affine: EXPECT_TRUE(result.linear) << what; break;
                case FamilyT::AffinePlusMonomial:
                    if (n >= 2) {
                        EXPECT_FALSE(result.linear) << what;
                    }
                    break;
                case FamilyT::WithDummies:
                    for (int32_t k = 1; k <= n; ++k) {
                        if ((dummyMask >> (n - k)) & 1) {
                            EXPECT_NE(std::find(result.dummyVariables.begin(), result.dummyVariables.end(), k),
                                      result.dummyVariables.end())
                                << what << ": X" << k;
                        }
                    }
                    break;
                default: break;
                }
            }
        }
    }
}

// Rows 0, 7 and 2^30 - 1: 1 at row 0 (not T0) and at the last (T1); row 0
// and its complement both 1; row 0 is 1 and row 1 (X30 on) is 0; the
// polynomial has X1∧X2 (its coefficient is F(0) alone); F depends on every
// variable, since each one turned on at row 0 gives a row of 0.
TEST(PostClassAnalysis, SparseFunctionOfThirtyVariables)
{
    const TruthTableT table = TableOfText("30 Ones 0 7 1073741823");
    ASSERT_EQ(table.VarCount(), 30);
    const PostClassesT result = AnalysePostClasses(table);
    const int64_t rows = int64_t{1} << 30;
    EXPECT_EQ(result.rows, rows);
    EXPECT_EQ(result.ones, 3);
    EXPECT_EQ(result.dualOnes, rows - 3);
    EXPECT_FALSE(result.tautology);
    EXPECT_FALSE(result.contradiction);
    EXPECT_FALSE(result.preservesZero);
    EXPECT_TRUE(result.preservesOne);
    EXPECT_FALSE(result.selfDual);
    EXPECT_EQ(result.selfDualRow, 0);
    EXPECT_EQ(result.selfDualComplement, rows - 1);
    EXPECT_TRUE(result.selfDualValue);
    EXPECT_FALSE(result.monotone);
    EXPECT_EQ(result.monotoneLowRow, 0);
    EXPECT_EQ(result.monotoneHighRow, 1);
    EXPECT_EQ(result.monotoneVariable, 30);
    EXPECT_FALSE(result.linear);
    EXPECT_EQ(result.nonlinearMonomial, (uint32_t{1} << 29) | (uint32_t{1} << 28));
    EXPECT_FALSE(result.complete);
    EXPECT_TRUE(result.dummyVariables.empty());
}

// X1 ∨ … ∨ X30 ("30 Zeroes 0"): T0, T1 and monotone over the whole table,
// which no early end shortens; rows 1 and its complement are both 1.
TEST(PostClassAnalysis, DisjunctionOfThirtyVariables)
{
    const TruthTableT table = TableOfText("30 Zeroes 0");
    const PostClassesT result = AnalysePostClasses(table);
    EXPECT_EQ(result.ones, (int64_t{1} << 30) - 1);
    EXPECT_EQ(result.dualOnes, 1);
    EXPECT_TRUE(result.preservesZero);
    EXPECT_TRUE(result.preservesOne);
    EXPECT_TRUE(result.monotone);
    EXPECT_FALSE(result.selfDual);
    EXPECT_EQ(result.selfDualRow, 1);
    EXPECT_TRUE(result.selfDualValue);
    EXPECT_FALSE(result.linear);
    EXPECT_EQ(result.nonlinearMonomial, (uint32_t{1} << 29) | (uint32_t{1} << 28));
    EXPECT_TRUE(result.dummyVariables.empty());
}

TEST(PostClassAnalysis, EmptyTableGivesTheDefaults)
{
    const PostClassesT result = AnalysePostClasses(TruthTableT{});
    EXPECT_EQ(result.varCount, 0);
    EXPECT_EQ(result.rows, 0);
    EXPECT_TRUE(result.dummyVariables.empty());
}

} // namespace
