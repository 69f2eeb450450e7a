#include <gtest/gtest.h>

#include "table/Formula.h"
#include "table/TruthTable.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

TEST(TruthTable, CellTextsFollowTheRowNumber)
{
    TruthTableT t;
    t.Reset(3);
    t.SetValue(5, true);
    EXPECT_EQ(t.CellText(0, 0), "X1");
    EXPECT_EQ(t.CellText(2, 0), "X3");
    EXPECT_EQ(t.CellText(3, 0), "F");
    // Grid row 6 holds row number 5 = 101.
    EXPECT_EQ(t.CellText(0, 6) + t.CellText(1, 6) + t.CellText(2, 6) + t.CellText(3, 6), "1011");
    EXPECT_EQ(t.CellText(0, 1) + t.CellText(1, 1) + t.CellText(2, 1) + t.CellText(3, 1), "0000");
    // Columns run from 0 to 3 and grid rows from 0, the header, to 8. Column 4 and grid row 9 are
    // just outside and give an empty text, not an error.
    EXPECT_EQ(t.CellText(4, 1), "");
    EXPECT_EQ(t.CellText(0, 9), "");
}

TEST(TruthTable, HeaderHasTwoDigitsFromTheTenthColumn)
{
    TruthTableT t;
    t.Reset(12);
    // Columns count from 0 and names from 1, so column 9 is X10 and F follows the twelve variables
    // at column 12.
    EXPECT_EQ(t.CellText(9, 0), "X10");
    EXPECT_EQ(t.CellText(11, 0), "X12");
    EXPECT_EQ(t.CellText(12, 0), "F");
}

TEST(TruthTable, CountsAndScansAcrossWordBoundaries)
{
    TruthTableT t;
    t.Reset(8);
    // 63 and 64 sit on either side of a word edge, 130 is bit 2 of word 2, and 255 is the last bit
    // of the last word.
    for (int row : {0, 63, 64, 130, 255})
        t.SetValue(row, true);
    EXPECT_EQ(t.CountValue(true), 5);
    EXPECT_EQ(t.CountValue(false), 251);
    std::vector<int64_t> found;
    // The scan includes its starting row, so it must go on from r + 1 or it would find r again for
    // ever. When no row is left it gives the row count, which ends the loop.
    for (int64_t r = t.NextRowWithValue(0, true); r < t.TableRows(); r = t.NextRowWithValue(r + 1, true))
        found.push_back(r);
    EXPECT_EQ(found, (std::vector<int64_t>{0, 63, 64, 130, 255}));
    EXPECT_EQ(t.NextRowWithValue(1, false), 1);
    EXPECT_EQ(t.NextRowWithValue(256, true), 256);
}

TEST(TruthTable, FilledSmallTableCountsOnlyItsRows)
{
    TruthTableT t;
    t.Reset(2, true);
    EXPECT_EQ(t.CountValue(true), 4);
    EXPECT_EQ(t.CountValue(false), 0);
    // Only 4 of the word's 64 bits are rows. The clear bits after them must not pass for rows at
    // 0.
    EXPECT_EQ(t.NextRowWithValue(0, false), 4);
}

// The visitor sees the rows of one value in order, never a bit past the last
// row, and stops when asked to.
TEST(TruthTable, VisitsTheRowsOfOneValueInOrder)
{
    // Returning false ends the visit after the row just stored: with stopAfter 3 the third row is
    // kept and 3 < 3 stops it.
    auto visited = [](const TruthTableT &t, bool v, size_t stopAfter = SIZE_MAX) {
        std::vector<int64_t> rows;
        t.ForEachRowWithValue(v, [&](int64_t row) {
            rows.push_back(row);
            return rows.size() < stopAfter;
        });
        return rows;
    };
    TruthTableT t;
    t.Reset(8);
    for (int row : {0, 63, 64, 130, 255})
        t.SetValue(row, true);
    EXPECT_EQ(visited(t, true), (std::vector<int64_t>{0, 63, 64, 130, 255}));
    EXPECT_EQ(visited(t, true, 3), (std::vector<int64_t>{0, 63, 64}));
    const std::vector<int64_t> zeros = visited(t, false);
    EXPECT_EQ(zeros.size(), 251u);
    EXPECT_EQ(zeros.front(), 1);
    EXPECT_EQ(zeros.back(), 254);

    t.Reset(2, false);
    t.SetValue(2, true);
    EXPECT_EQ(visited(t, false), (std::vector<int64_t>{0, 1, 3}));
    t.Reset(1, true);
    EXPECT_EQ(visited(t, false), (std::vector<int64_t>{}));
}

TEST(TruthTable, CountsAValueOverARangeOfRows)
{
    TruthTableT t;
    t.Reset(8);
    const std::vector<int64_t> ones = {0, 5, 63, 64, 100, 127, 128, 200, 255};
    for (const int64_t row : ones)
        t.SetValue(row, true);
    // Every range, against counting row by row.
    for (int64_t from = -2; from <= 258; ++from)
        for (int64_t to = from - 1; to <= 258; ++to) {
            int64_t want = 0;
            for (int64_t r = std::max<int64_t>(from, 0); r < std::min<int64_t>(to, 256); ++r)
                want += t.Value(r);
            ASSERT_EQ(t.CountValue(true, from, to), want) << from << ".." << to;
            // The outer max turns a range without rows into 0: from 258 to 258 would otherwise
            // give 256 - 258 = -2.
            const int64_t rows = std::max<int64_t>(0, std::min<int64_t>(to, 256) - std::max<int64_t>(from, 0));
            ASSERT_EQ(t.CountValue(false, from, to), rows - want) << from << ".." << to;
        }
}

TEST(TruthTable, SetsAndReadsWholeWords)
{
    TruthTableT t;
    t.Reset(7);
    EXPECT_EQ(t.WordCount(), 2);
    // Bits 0 and 63 of word 1 are rows 64 and 127.
    t.SetWord(1, 0x8000000000000001u);
    EXPECT_EQ(t.Word(1), 0x8000000000000001u);
    EXPECT_TRUE(t.Value(64));
    EXPECT_TRUE(t.Value(127));
    EXPECT_FALSE(t.Value(65));
    EXPECT_EQ(t.CountValue(true), 2);
}

// A table of fewer than 64 rows keeps the bits past its last row clear, so
// its counts stay right.
TEST(TruthTable, AWordOfASmallTableHoldsOnlyItsRows)
{
    TruthTableT t;
    t.Reset(3);
    EXPECT_EQ(t.WordCount(), 1);
    t.SetWord(0, ~uint64_t{0});
    EXPECT_EQ(t.Word(0), 0xFFu);
    EXPECT_EQ(t.CountValue(true), 8);
    EXPECT_EQ(t.CountValue(false), 0);
    EXPECT_EQ(t.NextRowWithValue(0, false), 8);
}

// Bit j of word w is row 64 * w + j, as Value and SetValue see it.
TEST(TruthTable, WordsHoldSixtyFourRowsLowestFirst)
{
    TruthTableT t;
    t.Reset(8);
    EXPECT_EQ(t.WordCount(), 4);
    t.SetValue(0, true);
    t.SetValue(63, true);
    t.SetValue(64 + 5, true);
    EXPECT_EQ(t.Word(0), 0x8000'0000'0000'0001u);
    EXPECT_EQ(t.Word(1), 0x20u);
    EXPECT_EQ(t.Word(3), 0u);

    t.SetWord(2, 0xF000'0000'0000'0003);
    for (int64_t row = 0; row < t.TableRows(); ++row) {
        // Word 2 starts at row 128: its bits 0 and 1 are rows 128 and 129, and the top digit F is
        // bits 60 to 63, rows 188 to 191. With rows 0, 63 and 69 that makes nine.
        const bool expected =
            row == 0 || row == 63 || row == 69 || row == 128 || row == 129 || (row >= 188 && row < 192);
        EXPECT_EQ(t.Value(row), expected) << "row " << row;
    }
    EXPECT_EQ(t.CountValue(true), 9);
    EXPECT_EQ(t.NextRowWithValue(70, true), 128);
}

// A whole word is set, the rows at 0 too; the words beside it stay as they are.
TEST(TruthTable, SetWordReplacesItsRowsOnly)
{
    TruthTableT t;
    t.Reset(7, true);
    t.SetWord(0, 0x0000'0000'0000'0100);
    EXPECT_EQ(t.Word(0), 0x100u);
    EXPECT_EQ(t.Word(1), ~uint64_t{0});
    // One row of word 0 and all 64 of word 1.
    EXPECT_EQ(t.CountValue(true), 65);
    EXPECT_EQ(t.NextRowWithValue(0, true), 8);
    EXPECT_EQ(t.NextRowWithValue(9, true), 64);
    t.SetWord(1, 0);
    EXPECT_EQ(t.CountValue(true), 1);
    EXPECT_EQ(t.NextRowWithValue(9, true), 128);
}

// Below six variables the one word has bits past the last row: they stay 0,
// so that counting, scanning and visiting see only the table's rows.
TEST(TruthTable, SetWordDropsTheBitsPastTheLastRow)
{
    for (int32_t n = 1; n <= 6; ++n) {
        TruthTableT t;
        t.Reset(n);
        ASSERT_EQ(t.WordCount(), 1);
        t.SetWord(0, ~uint64_t{0});
        const int64_t rows = t.TableRows();
        // Six variables need their own case, because shifting a 64-bit value by 64 is undefined in
        // C++. For N = 2 the mask is (1 << 4) - 1 = 15.
        EXPECT_EQ(t.Word(0), n == 6 ? ~uint64_t{0} : (uint64_t{1} << rows) - 1) << "N = " << n;
        EXPECT_EQ(t.CountValue(true), rows) << "N = " << n;
        EXPECT_EQ(t.CountValue(false), 0) << "N = " << n;
        EXPECT_EQ(t.NextRowWithValue(0, false), rows) << "N = " << n;
        int64_t zeros = 0;
        t.ForEachRowWithValue(false, [&](int64_t) {
            ++zeros;
            return true;
        });
        EXPECT_EQ(zeros, 0) << "N = " << n;
    }
    TruthTableT t;
    t.Reset(3);
    t.SetWord(0, 0xA5A5);
    EXPECT_EQ(t.Word(0), 0xA5u);
    EXPECT_EQ(t.CountValue(true), 4);
    // The low byte A5 is 10100101, so rows 0, 1 and 2 hold 1, 0 and 1. They show in grid rows 1 to
    // 3, below the header.
    EXPECT_EQ(t.CellText(3, 1) + t.CellText(3, 2) + t.CellText(3, 3), "101");
}

// The formula a table was made from goes with every replacement of its
// column, and with the table when it is moved.
TEST(TruthTable, KeepsItsFormulaUntilResetOrCleared)
{
    auto formula = std::make_shared<FormulaT>();
    formula->AddVariable(2);
    TruthTableT t;
    EXPECT_EQ(t.Formula(), nullptr);
    t.Reset(2);
    t.SetFormula(formula);
    EXPECT_EQ(t.Formula(), formula.get());
    TruthTableT moved = std::move(t);
    EXPECT_EQ(moved.Formula(), formula.get());
    moved.Reset(3);
    EXPECT_EQ(moved.Formula(), nullptr);

    moved.SetFormula(formula);
    moved.Clear();
    EXPECT_EQ(moved.Formula(), nullptr);
    moved.Reset(1);
    moved.SetFormula(formula);
    moved.SetFormula(nullptr);
    EXPECT_EQ(moved.Formula(), nullptr);
    // Only the tables let go of it.
    EXPECT_EQ(formula.use_count(), 1);
}

// A don't-care row is neither a row with F = 1 nor one with F = 0, whichever
// way the table is read: by row, by word, counted, scanned or visited.
TEST(TruthTable, DontCareRowsAreNeitherValue)
{
    TruthTableT t;
    t.Reset(7);
    for (int row : {1, 63, 64, 100})
        t.SetValue(row, true);
    EXPECT_FALSE(t.HasDontCares());
    EXPECT_EQ(t.DontCareWord(0), 0u);
    for (int row : {2, 63, 65, 127})
        t.SetDontCare(row);
    t.SetDontCare(65); // twice counts once
    EXPECT_EQ(t.DontCareCount(), 4);
    EXPECT_EQ(t.RowValue(63), RowValueT::DontCare);
    EXPECT_FALSE(t.Value(63)) << "a don't-care row's value bit is clear";
    EXPECT_EQ(t.CountValue(true), 3);
    EXPECT_EQ(t.CountValue(false), 128 - 3 - 4);
    EXPECT_EQ(t.CountValue(false, 60, 70), 10 - 1 - 2);
    EXPECT_EQ(t.CountValue(true, 60, 70), 1);
    EXPECT_EQ(t.NextRowWithValue(2, false), 3);
    EXPECT_EQ(t.NextRowWithValue(127, false), 128);
    EXPECT_EQ(t.CareWord(1), ~((uint64_t{1} << 1) | (uint64_t{1} << 63)));
    EXPECT_EQ(t.ZeroWord(1) & (uint64_t{1} << 36), 0u) << "row 100 is 1";
    std::vector<int64_t> cares, zeros;
    t.ForEachDontCare([&](int64_t r) { return cares.push_back(r), true; });
    EXPECT_EQ(cares, (std::vector<int64_t>{2, 63, 65, 127}));
    t.ForEachRowWithValue(false, [&](int64_t r) { return zeros.push_back(r), true; });
    EXPECT_EQ(zeros.size(), 121u);
    EXPECT_TRUE(std::find(zeros.begin(), zeros.end(), 2) == zeros.end());
    EXPECT_EQ(t.CellText(7, 3), "-");
    EXPECT_EQ(t.CellText(6, 3), "0");

    // Setting a value makes the row a given one again; SetWord keeps the
    // don't-cares as they are.
    t.SetValue(63, true);
    EXPECT_EQ(t.RowValue(63), RowValueT::One);
    EXPECT_EQ(t.DontCareCount(), 3);
    t.SetWord(0, ~uint64_t{0});
    EXPECT_EQ(t.RowValue(2), RowValueT::DontCare);
    EXPECT_EQ(t.CountValue(true, 0, 64), 63);
    t.SetRowValue(2, RowValueT::Zero);
    t.SetRowValue(65, RowValueT::One);
    t.SetRowValue(127, RowValueT::Zero);
    EXPECT_FALSE(t.HasDontCares());
    EXPECT_EQ(t.CountValue(false), 128 - t.CountValue(true));
}

TEST(TruthTable, DontCareWordsAndResetDropTheMask)
{
    TruthTableT t;
    t.Reset(3, true);
    t.SetDontCareWord(0, 0);
    EXPECT_FALSE(t.HasDontCares());
    t.SetDontCareWord(0, 0xF0F0); // only rows 4..7 exist
    EXPECT_EQ(t.DontCareCount(), 4);
    EXPECT_EQ(t.Word(0), 0x0Fu);
    EXPECT_EQ(t.CountValue(false), 0);
    t.SetDontCareWord(0, 0x01);
    EXPECT_EQ(t.DontCareCount(), 1);
    EXPECT_EQ(t.Word(0), 0x0Eu) << "a row that was a don't-care reads 0";
    t.Reset(3);
    EXPECT_FALSE(t.HasDontCares());
    EXPECT_EQ(t.CareWord(0), 0xFFu);
}
