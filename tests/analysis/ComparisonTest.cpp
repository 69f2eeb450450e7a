/*
 * Checks CompareWithTable and RowDifferenceT against each other and against answers found another
 * way. The first test takes formula and table pairs whose counts and row lists are written out by
 * hand; the second builds random pairs and gets the expected rows from EvaluateRow, one row at a
 * time. In both, the whole-table comparison must give the full count and at most ten rows, and the
 * per-row query must agree with it.
 */
#include "analysis/Comparison.h"
#include "reference/RowByRowEvaluator.h"
#include "table/FormulaParser.h"
#include "tests/analysis/AnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

FormulaT Parsed(const std::string &text)
{
    const FormulaParseResultT parsed = ParseFormula(text);
    // EXPECT rather than ASSERT, since ASSERT_* returns without a value and so can't stand in a
    // function that returns a formula; after a failed parse the test goes on with parsed.formula
    // as it is.
    EXPECT_FALSE(parsed.parseFailed) << text << ": " << parsed.error;
    return parsed.formula;
}

TEST(ComparisonTest, CountsAndListsTheRowsThatDiffer)
{
    const struct {
        const char *text;
        const char *table;
        int64_t differing;
        // Row numbers ascend, with X1 as the top bit. X3 over three variables is 1 at rows 1, 3,
        // 5, 7 and the table at 4, 5, 6, 7, so they differ at 1, 3, 4, 6.
        std::vector<int64_t> listed;
    } cases[] = {
        {"X1 ^ X2", "2 All 0 1 1 0", 0, {}},
        {"X1 | X2", "2 All 0 1 1 0", 1, {3}},
        {"!(X1 ^ X2)", "2 All 0 1 1 0", 4, {0, 1, 2, 3}},
        // The formula uses fewer variables than the table: it is taken over
        // all of them.
        {"X1", "3 Ones 4 5 6 7", 0, {}},
        {"X3", "3 Ones 4 5 6 7", 4, {1, 3, 4, 6}},
        {"0", "4 Ones 2 5 9", 3, {2, 5, 9}},
        {"1", "4 Zeroes 2 5 9", 3, {2, 5, 9}},
        // Only the first ones are listed; all are counted.
        {"0", "5 Ones 1 3 5 7 9 11 13 15 17 19 21 23", 12, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}},
        {"0", "5 Ones 1 3 5 7 9 11 13 15 17 19", 10, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}},
        {"1", "7 Ones", 128, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        // Past the first word and past the first block of words.
        {"0", "7 Ones 64 127", 2, {64, 127}},
        {"0", "16 Ones 3 40000 65535", 3, {3, 40000, 65535}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.table);
        const TruthTableT table = TableOfText(c.table);
        const ComparisonT comparison = CompareWithTable(Parsed(c.text), table, 10);
        EXPECT_EQ(comparison.rows, table.TableRows());
        EXPECT_EQ(comparison.differing, c.differing);
        EXPECT_EQ(comparison.listed, c.listed);
        const RowDifferenceT difference(Parsed(c.text), table);
        // Counts over all rows, so a wrongly marked row outside the list shows up too.
        int64_t marked = 0;
        for (int64_t row = 0; row < table.TableRows(); ++row)
            marked += difference.Differs(row);
        EXPECT_EQ(marked, c.differing);
        for (const int64_t row : c.listed)
            EXPECT_TRUE(difference.Differs(row)) << row;
    }
}

// Random formulas against random tables of 1 to 14 variables, against the
// row-by-row evaluation: the count, the list, and each row asked for out of
// order.
TEST(ComparisonTest, AgreesWithTheRowByRowEvaluation)
{
    std::mt19937_64 random(20240611);
    const char *signs[] = {" & ", " | ", " ^ ", " -> ", " == "};
    for (int round = 0; round < 60; ++round) {
        // Rounds 0 to 13 give 1 to 14 variables, then round 14 starts again at 1.
        const int32_t n = 1 + round % 14;
        std::string text = "X1";
        for (int k = 0; k < 6; ++k)
            text = "(" + text + signs[random() % 5] + (random() % 2 ? "!" : "") + "X" +
                   std::to_string(1 + random() % static_cast<uint64_t>(n)) + ")";
        SCOPED_TRACE(text + " over " + std::to_string(n));
        // 0 leaves the table equal to the formula, 1 inverts every row, and 7 inverts about one in
        // seven.
        const FormulaT formula = Parsed(text);
        // Tables near the formula, so that the differing rows are few or many.
        const uint64_t flip = random() % 3 == 0 ? 0 : random() % 8;
        // Only this copy is widened to n variables; CompareWithTable and RowDifferenceT get the
        // formula as parsed, which may use fewer.
        FormulaT over = formula;
        over.SetMinVarCount(n);
        std::vector<uint8_t> values;
        const TruthTableT table = TableOfRule(
            n, [&](int64_t row) { return EvaluateRow(over, row, values) != (flip != 0 && random() % flip == 0); });

        std::vector<int64_t> expected;
        for (int64_t row = 0; row < table.TableRows(); ++row)
            if (EvaluateRow(over, row, values) != table.Value(row))
                expected.push_back(row);
        const ComparisonT comparison = CompareWithTable(formula, table, 10);
        EXPECT_EQ(comparison.differing, static_cast<int64_t>(expected.size()));
        // Cut only after the full count is compared; the min keeps resize from padding a shorter
        // list with zeros.
        expected.resize(std::min<size_t>(expected.size(), 10));
        EXPECT_EQ(comparison.listed, expected);

        const RowDifferenceT difference(formula, table);
        for (int k = 0; k < 50; ++k) {
            const int64_t row = static_cast<int64_t>(random() % static_cast<uint64_t>(table.TableRows()));
            EXPECT_EQ(difference.Differs(row), EvaluateRow(over, row, values) != table.Value(row)) << row;
        }
    }
}

} // namespace
