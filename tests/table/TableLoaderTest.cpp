#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "reference/ReferenceLoader.h"
#include "table/ByteSource.h"
#include "table/TableLoader.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct LoadCaseT {
    const char *name;
    std::string text;
    int varCount;         // 0 when the load fails
    std::string function; // F of rows 0.. as "0"/"1"/"-", or the expected reason on failure
};

// Keeps gtest from dumping the raw bytes of a case.
void PrintTo(const LoadCaseT &c, std::ostream *os) { *os << c.name; }

std::string FunctionColumn(const TruthTableT &t)
{
    std::string f;
    for (int64_t r = 0; r < t.TableRows(); ++r)
        f += "01-"[static_cast<int>(t.RowValue(r))];
    return f;
}

class TableLoaderCases : public testing::TestWithParam<LoadCaseT> {};

TEST_P(TableLoaderCases, LoadsAsFormattedExtractionReadsIt)
{
    const LoadCaseT &c = GetParam();
    TruthTableT table;
    const LoadResultT result = LoadTableFromText(c.text, table);
    if (c.varCount == 0) {
        EXPECT_TRUE(result.loadFailed);
        EXPECT_EQ(result.reason, c.function);
        EXPECT_TRUE(table.Empty());
    } else {
        ASSERT_FALSE(result.loadFailed) << result.reason;
        EXPECT_EQ(result.reason, "");
        EXPECT_EQ(table.VarCount(), c.varCount);
        EXPECT_EQ(table.TableRows(), 1 << c.varCount);
        EXPECT_EQ(FunctionColumn(table), c.function);
    }
}

TEST_P(TableLoaderCases, AgreesWithStreamExtraction)
{
    const LoadCaseT &c = GetParam();
    TruthTableT fast;
    TruthTableT reference;
    std::istringstream in(c.text);
    const LoadResultT expected = ReferenceLoadTable(in, reference);
    const LoadResultT got = LoadTableFromText(c.text, fast);
    EXPECT_EQ(got.loadFailed, expected.loadFailed);
    EXPECT_EQ(got.reason, expected.reason);
    EXPECT_EQ(fast.VarCount(), reference.VarCount());
    EXPECT_EQ(FunctionColumn(fast), FunctionColumn(reference));
}

// Each value followed by `space`: the loader reads values written so sixteen
// at a time, as digit blocks.
std::string Spaced(const std::string &values, const std::string &space = " ")
{
    std::string text;
    for (const char v : values) {
        text += v;
        text += space;
    }
    return text;
}

const std::string Function32 = "01101001100101101001011001101001";

// The values `perLine` to a line, a blank after each but the last of a line,
// which `lineEnd` follows.
std::string Lines(const std::string &values, size_t perLine, const std::string &lineEnd)
{
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        text += values[i];
        text += (i + 1) % perLine == 0 ? lineEnd : " ";
    }
    return text;
}

const std::string Function128 =
    Function32 + "11110000" + Function32.substr(8) + "1000000000000001" + Function32.substr(16) + Function32;

const std::vector<LoadCaseT> Good = {
    {"OneVariableAll", "1 All 0 1", 1, "01"},
    {"LinesCarryNoMeaning", "3\nOnes\t1\r\n2 4\n\n7", 3, "01101001"},
    {"EmptyOnes", "3 Ones", 3, "00000000"},
    {"EmptyZeroes", "3 Zeroes\n", 3, "11111111"},
    {"ZeroesEveryRow", "3 Zeroes 0 1 2 3 4 5 6 7", 3, "00000000"},
    {"RepeatsAreHarmless", "3 Ones 5 5 1", 3, "01000100"},
    {"OnesEndsAtNonInteger", "3 Ones 1 2 x 4", 3, "01100000"},
    {"NineValuesNinthNeverRead", "3 All 0 1 1 0 1 0 0 1 1", 3, "01101001"},
    {"TextAfterAllNeverRead", "3 All 0 1 1 0 1 0 0 1 garbage 99 -5", 3, "01101001"},
    {"LeadingZerosAndSigns", "3 All 00 01 +1 -0 0 0 0 1", 3, "01100001"},
    {"NumberEndsAtLetter", "3All 1 1 1 1 0 0 0 0", 3, "11110000"},
    {"OnesEndsAtSignWithoutDigits", "2 Ones 1 - 3", 2, "0100"},
    {"OnesEndsAtHugeNumber", "2 Ones 1 99999999999 3", 2, "0100"},
    {"ValuesInDigitBlocks", "5 All\n" + Spaced(Function32), 5, Function32},
    {"LastBlockOneByteShort", "5 All\n" + Spaced(Function32).substr(0, 63), 5, Function32},
    {"LineEndAfterEachValue", "5 All\n" + Spaced(Function32, "\n"), 5, Function32},
    {"CrLfAfterEachValue", "5 All\r\n" + Spaced(Function32, "\r\n"), 5, Function32},
    {"LeadingZeroInABlock", "5 All " + Spaced(Function32.substr(0, 5)) + "00 " + Spaced(Function32.substr(6)), 5,
     Function32},
    {"CrLfAfterEverySixteenValues", "7 All\r\n" + Lines(Function128, 16, "\r\n"), 7, Function128},
    {"CrLfAfterEveryThirtyTwoValues", "7 All\r\n" + Lines(Function128, 32, "\r\n"), 7, Function128},
    {"BlankLinesBetweenBlocks", "7 All\n" + Lines(Function128, 48, "\n\n \t\n"), 7, Function128},
    {"SignInABlock", "5 All " + Spaced(Function32.substr(0, 17)) + "-0 " + Spaced(Function32.substr(18)), 5,
     Function32},
    {"DashesInAll", "3 All 0 - 1 - 1 0 0 1", 3, "0-1-1001"},
    {"DashAfterANumber", "2 All 1- 0 1", 2, "1-01"},
    {"EveryValueADash", "2 All - - - -", 2, "----"},
    {"DashLastInTheFile", "2 All 1 0 1 -", 2, "101-"},
    {"DashBetweenDigitBlocks",
     "6 All " + Spaced(Function32.substr(0, 20)) + "- " + Spaced(Function32.substr(21)) + Spaced(Function32), 6,
     Function32.substr(0, 20) + "-" + Function32.substr(21) + Function32},
    {"DashAtTheEndOfALine",
     "5 All\n" + Spaced(Function32.substr(0, 15), "\n") + "-\r\n" + Spaced(Function32.substr(16), "\n"), 5,
     Function32.substr(0, 15) + "-" + Function32.substr(16)},
    {"OnesThenDontCares", "4 Ones 1 3 5 DontCares 10 11 12 13 14 15", 4, "0101010000------"},
    {"ZeroesThenDontCares", "3 Zeroes 0 4\nDontCares\n7 6", 3, "011101--"},
    {"EmptyListThenDontCares", "3 Ones DontCares 2", 3, "00-00000"},
    {"DontCaresWithoutRows", "3 Zeroes 1 DontCares", 3, "10111111"},
    {"DontCareRepeated", "3 Ones 1 DontCares 2 2", 3, "01-00000"},
    {"DontCaresEndAtNonInteger", "3 Ones 1 DontCares 2 x 3", 3, "01-00000"},
    {"SecondDontCaresEndsTheList", "3 Ones 1 DontCares 2 DontCares 3", 3, "01-00000"},
    {"LongerWordEndsTheList", "3 Ones 1 DontCaresX 2", 3, "01000000"},
    {"LowerCaseDontCaresEndsTheList", "3 Ones 1 dontcares 2", 3, "01000000"},
    {"DontCaresAfterAllIsNeverRead", "2 All 0 1 1 0 DontCares 1", 2, "0110"},
};

const std::vector<LoadCaseT> Bad = {
    {"EmptyFile", "", 0, "no variable count"},
    {"OnlySpace", " \n\t ", 0, "no variable count"},
    {"NoNumber", "All 0 1", 0, "no variable count"},
    {"ZeroVariables", "0 All", 0, "variable count 0 out of range 1..30"},
    {"NegativeVariables", "-2 Ones", 0, "variable count -2 out of range 1..30"},
    {"ThirtyOneVariables", "31 Ones", 0, "variable count 31 out of range 1..30"},
    {"VarCountBeyondInt", "4294967297 Ones", 0, "no variable count"},
    {"NoKeyword", "3", 0, "no keyword All, Ones or Zeroes"},
    {"LowerCaseKeyword", "3 all 0 0 0 0 0 0 0 0", 0, "unknown keyword \"all\""},
    {"UpperCaseKeyword", "3 ONES 1", 0, "unknown keyword \"ONES\""},
    // What came from the file is shown, never acted on by a terminal.
    {"NulInTheKeyword", std::string("3 On\0s 1", 9), 0, "unknown keyword \"On\\x00s\""},
    {"EscapeAsTheKeyword", "2 \x1b[2J 0", 0, "unknown keyword \"\\x1b[2J\""},
    {"QuoteInTheKeyword", "2 \"\\ 0", 0, "unknown keyword \"\\\"\\\\\""},
    {"SevenCharacterWord", "3 Zeroes1 2", 0, "no keyword All, Ones or Zeroes"},
    {"SevenValues", "3 All 0 1 1 0 1 0 0", 0, "missing or unreadable value for row 7"},
    {"ValueTwo", "3 All 0 1 1 0 1 0 0 2", 0, "value 2 for row 7 is not 0 or 1"},
    {"DigitsWithoutBlanks", "3 All 01101001", 0, "value 1101001 for row 0 is not 0 or 1"},
    {"NonIntegerInAll", "2 All 0 x 1 1", 0, "missing or unreadable value for row 1"},
    {"OnesRowTooHigh", "3 Ones 8", 0, "row number 8 out of range 0..7"},
    {"OnesRowNegative", "3 Ones -1", 0, "row number -1 out of range 0..7"},
    {"ZeroesRowTooHigh", "2 Zeroes 0 4", 0, "row number 4 out of range 0..3"},
    {"TwoInADigitBlock", "5 All " + Spaced(Function32.substr(0, 20)) + "2 " + Spaced(Function32.substr(21)), 0,
     "value 2 for row 20 is not 0 or 1"},
    {"NulWhereASpaceIsInABlock",
     "5 All " + Spaced(Function32.substr(0, 4)) + std::string("1\0", 2) + Spaced(Function32.substr(5)), 0,
     "missing or unreadable value for row 5"},
    {"HighBitBlankInABlock", "5 All " + Spaced(Function32.substr(0, 24)) + "1\xA0" + Spaced(Function32.substr(25)), 0,
     "missing or unreadable value for row 25"},
    {"DigitsGluedInABlock", "5 All " + Spaced(Function32.substr(0, 16)) + "10 " + Spaced(Function32.substr(18)), 0,
     "value 10 for row 16 is not 0 or 1"},
    {"MinusOneIsANumberNotADash", "2 All 0 -1 1 1", 0, "value -1 for row 1 is not 0 or 1"},
    {"DashGluedToALetter", "2 All 0 -x 1 1", 0, "missing or unreadable value for row 1"},
    {"TwoDashes", "2 All 0 -- 1 1", 0, "missing or unreadable value for row 1"},
    {"DontCaresInAll", "2 All 0 DontCares 1 1", 0, "missing or unreadable value for row 1"},
    {"RowInOnesAndDontCares", "4 Ones 1 3 5 DontCares 10 5", 0, "row 5 is both in the Ones list and a don't-care"},
    {"RowInZeroesAndDontCares", "3 Zeroes 0 2 DontCares 1 2", 0, "row 2 is both in the Zeroes list and a don't-care"},
    {"DontCareRowTooHigh", "3 Ones 1 DontCares 8", 0, "row number 8 out of range 0..7"},
    {"DontCareRowNegative", "3 Zeroes DontCares -1", 0, "row number -1 out of range 0..7"},
};

std::string CaseName(const testing::TestParamInfo<LoadCaseT> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Good, TableLoaderCases, testing::ValuesIn(Good), CaseName);
INSTANTIATE_TEST_SUITE_P(Bad, TableLoaderCases, testing::ValuesIn(Bad), CaseName);

// Random values 0 and 1 as "0"/"1" text, one a row.
std::string RandomFunction(std::mt19937 &random, int64_t rows)
{
    std::string f;
    for (int64_t k = 0; k < rows; ++k)
        f += static_cast<char>('0' + (random() & 1));
    return f;
}

// The loader and the reference on the same text: the same outcome, reason and
// column. On a good load, the table's words hold no bit past its last row.
void ExpectAsTheReference(const std::string &text, const std::string &what)
{
    TruthTableT fast;
    TruthTableT reference;
    std::istringstream in(text);
    const LoadResultT expected = ReferenceLoadTable(in, reference);
    const LoadResultT got = LoadTableFromText(text, fast);
    EXPECT_EQ(got.loadFailed, expected.loadFailed) << what;
    EXPECT_EQ(got.reason, expected.reason) << what;
    ASSERT_EQ(fast.VarCount(), reference.VarCount()) << what;
    EXPECT_EQ(FunctionColumn(fast), FunctionColumn(reference)) << what;
    EXPECT_EQ(fast.CountValue(true), reference.CountValue(true)) << what;
}

// Every size from one variable on, so tables of fewer rows than a word of 64
// and of fewer than a digit block, with every kind of white space.
TEST(TableLoader, DigitBlocksInTablesOfEverySize)
{
    const std::string whiteSpace = " \t\n\v\f\r";
    std::mt19937 random(12);
    for (int n = 1; n <= 12; ++n) {
        const std::string function = RandomFunction(random, int64_t{1} << n);
        std::string text = std::to_string(n) + " All\n";
        for (const char v : function) {
            text += v;
            text += whiteSpace[random() % whiteSpace.size()];
        }
        TruthTableT table;
        const LoadResultT r = LoadTableFromText(text, table);
        ASSERT_FALSE(r.loadFailed) << r.reason;
        EXPECT_EQ(FunctionColumn(table), function) << "N = " << n;
        const auto ones = static_cast<int64_t>(std::count(function.begin(), function.end(), '1'));
        EXPECT_EQ(table.CountValue(true), ones) << "N = " << n;
        EXPECT_EQ(table.CountValue(false), table.TableRows() - ones) << "N = " << n;
        ExpectAsTheReference(text, "N = " + std::to_string(n));
    }
}

// A value that is no digit block at row r, in a table of four words: the
// blocks before it end there, the ones after it start at row r + 1, in any
// place of a word, and go into the words shifted by that place. Some of these
// values are good, so the rest of the table is read; the others fail the load
// in the middle of a block.
TEST(TableLoader, ValueThatIsNoBlockAtEveryRow)
{
    struct OddValueT {
        const char *name;
        std::string text; // written instead of the row's value and its blank
    };
    const std::vector<OddValueT> oddValues = {
        {"LeadingZero", "01 "},
        {"Sign", "+1 "},
        {"TwoBlanks", "1  "},
        {"CrLf", "1\r\n"},
        {"Two", "2 "},
        {"Letter", "x "},
        {"Nul", std::string("1\0 ", 3)},
    };
    std::mt19937 random(8);
    const std::string function = RandomFunction(random, 256);
    for (const OddValueT &odd : oddValues) {
        for (size_t r = 0; r < function.size(); ++r) {
            const std::string text =
                "8 All\n" + Spaced(function.substr(0, r)) + odd.text + Spaced(function.substr(r + 1));
            ExpectAsTheReference(text, std::string(odd.name) + " at row " + std::to_string(r));
        }
    }
    // Good ones with the value the row has, so that the column is the function.
    for (size_t r = 0; r < function.size(); ++r) {
        TruthTableT table;
        const std::string text =
            "8 All\n" + Spaced(function.substr(0, r)) + "0" + function[r] + "\r\n" + Spaced(function.substr(r + 1));
        ASSERT_FALSE(LoadTableFromText(text, table).loadFailed);
        EXPECT_EQ(FunctionColumn(table), function) << "row " << r;
    }
}

// Two such values at random rows of a table of 64 words: the second run of
// blocks starts in a place of a word after a first run that did not.
TEST(TableLoader, TwoValuesThatAreNoBlocks)
{
    std::mt19937 random(64);
    const std::string function = RandomFunction(random, 4096);
    for (int i = 0; i < 300; ++i) {
        size_t first = random() % function.size();
        size_t second = random() % function.size();
        if (first > second)
            std::swap(first, second);
        std::string text = "12 All ";
        for (size_t r = 0; r < function.size(); ++r) {
            text += function[r];
            text += r == first || r == second ? "\n\n" : " ";
        }
        TruthTableT table;
        const LoadResultT loaded = LoadTableFromText(text, table);
        ASSERT_FALSE(loaded.loadFailed) << loaded.reason;
        EXPECT_EQ(FunctionColumn(table), function) << "rows " << first << " and " << second;
    }
}

TEST(TableLoader, ThirtyVariablesWithFewRows)
{
    TruthTableT table;
    ASSERT_FALSE(LoadTableFromText("30 Ones 0 1073741823", table).loadFailed);
    EXPECT_EQ(table.TableRows(), 1 << 30);
    EXPECT_EQ(table.CountValue(true), 2);
    EXPECT_TRUE(table.Value((1 << 30) - 1));
    EXPECT_EQ(table.CellText(0, 1 << 30), "1");
}

TEST(TableLoader, ThirtyVariablesWithDontCares)
{
    TruthTableT table;
    ASSERT_FALSE(LoadTableFromText("30 Zeroes 7 DontCares 1073741823 5", table).loadFailed);
    EXPECT_EQ(table.DontCareCount(), 2);
    EXPECT_EQ(table.CountValue(false), 1);
    EXPECT_EQ(table.CountValue(true), (int64_t{1} << 30) - 3);
    EXPECT_TRUE(table.IsDontCare((1 << 30) - 1));
    EXPECT_EQ(table.CellText(30, 6), "-");
}

// Values 0, 1 and - at random, in digit blocks and out of them: each dash
// stops a run of blocks, and the next one starts at a row that is no
// multiple of 64.
TEST(TableLoader, DashesAmongDigitBlocksAsTheReference)
{
    std::mt19937 random(25);
    for (int n = 1; n <= 10; ++n) {
        for (const int percentDashes : {1, 10, 50}) {
            std::string values;
            for (int64_t k = 0; k < (int64_t{1} << n); ++k)
                values +=
                    static_cast<int>(random() % 100) < percentDashes ? '-' : static_cast<char>('0' + (random() & 1));
            for (const std::string space : {" ", "\n", "\r\n"}) {
                const std::string text = std::to_string(n) + " All\n" + Spaced(values, space);
                TruthTableT table;
                ASSERT_FALSE(LoadTableFromText(text, table).loadFailed) << n;
                EXPECT_EQ(FunctionColumn(table), values) << n;
                ExpectAsTheReference(text, "N = " + std::to_string(n));
            }
        }
    }
}

// A table without don't-cares keeps no second column.
TEST(TableLoader, NoDontCaresInTheFileNoneInTheTable)
{
    TruthTableT table;
    for (const char *text : {"3 All 0 1 1 0 1 0 0 1", "3 Ones 1 2 DontCares", "3 Zeroes 1 2 - 3"}) {
        ASSERT_FALSE(LoadTableFromText(text, table).loadFailed) << text;
        EXPECT_FALSE(table.HasDontCares()) << text;
        EXPECT_EQ(table.DontCareWord(0), 0u) << text;
    }
}

TEST(TableLoader, NothingOfTheTableBeforeSurvives)
{
    TruthTableT table;
    ASSERT_FALSE(LoadTableFromText("3 All 1 1 1 1 1 1 1 1", table).loadFailed);
    ASSERT_FALSE(LoadTableFromText("3 Ones 0", table).loadFailed);
    EXPECT_EQ(FunctionColumn(table), "10000000");
    ASSERT_FALSE(LoadTableFromText("2 Ones 3", table).loadFailed);
    EXPECT_EQ(table.VarCount(), 2);
    EXPECT_EQ(FunctionColumn(table), "0001");
    EXPECT_TRUE(LoadTableFromText("2 Ones 9", table).loadFailed);
    EXPECT_TRUE(table.Empty());
}

TEST(TableLoader, NulBytesAreNotWhiteSpace)
{
    TruthTableT table;
    const std::string text("2 Ones 1\0 3", 11);
    // The NUL glued to 1 ends the number and then is no integer, so the list ends.
    ASSERT_FALSE(LoadTableFromText(text, table).loadFailed);
    EXPECT_EQ(FunctionColumn(table), "0100");
}

class TableFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("kiv_table_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Write(const std::string &name, const std::string &text)
    {
        const auto path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path dir;
};

TEST_F(TableFileTest, ReadsAFileAcrossChunkBoundaries)
{
    // Larger than the reader's chunk, with tokens straddling the boundaries.
    std::string text = "20 All";
    std::string expected;
    for (int k = 0; k < (1 << 20); ++k) {
        const bool v = (int64_t{k} * 7919) % 3 == 0;
        text += v ? " 1" : " 0";
        expected += v ? '1' : '0';
    }
    TruthTableT table;
    const LoadResultT r = LoadTable(Write("big.tab", text), table);
    ASSERT_FALSE(r.loadFailed) << r.reason;
    EXPECT_EQ(FunctionColumn(table), expected);
}

// A file of two chunks and a bit, its header longer by one byte each time, so
// that the ends of the chunks fall in every place of a digit block: a block
// across the end of a chunk is read value by value, and the blocks after it
// start in another place of a word.
TEST_F(TableFileTest, DigitBlocksAcrossTheEndOfAChunkInEveryPlace)
{
    constexpr int n = 20;
    constexpr int64_t rows = int64_t{1} << n;
    std::mt19937 random(20);
    const std::string function = RandomFunction(random, rows);
    const std::string values = Spaced(function);
    ASSERT_GE(values.size(), 2 * ByteSourceT::ChunkSize);
    std::vector<uint64_t> words(rows / 64);
    for (int64_t k = 0; k < rows; ++k)
        words[static_cast<size_t>(k / 64)] |= uint64_t{function[static_cast<size_t>(k)] == '1'} << (k % 64);

    for (size_t padding = 0; padding < 2 * 16; ++padding) {
        const std::string path = Write("t.tab", std::to_string(n) + " All" + std::string(padding + 1, ' ') + values);
        TruthTableT table;
        const LoadResultT r = LoadTable(path, table);
        ASSERT_FALSE(r.loadFailed) << r.reason;
        ASSERT_EQ(table.WordCount(), static_cast<int64_t>(words.size()));
        int64_t wrong = 0;
        for (int64_t w = 0; w < table.WordCount(); ++w)
            wrong += table.Word(w) != words[static_cast<size_t>(w)];
        EXPECT_EQ(wrong, 0) << "header of " << padding + 7 << " bytes";
    }
}

// A value that fails the load just after the end of the first chunk, in the
// middle of a block: the reason names its row.
TEST_F(TableFileTest, ValueThatFailsJustAfterTheEndOfAChunk)
{
    constexpr int n = 20;
    std::mt19937 random(21);
    const std::string function = RandomFunction(random, int64_t{1} << n);
    const std::string header = std::to_string(n) + " All ";
    for (const size_t after : {0, 1, 2, 3, 17}) {
        // The row whose digit is the byte `after` bytes past the end (rounded
        // down to a digit).
        const size_t row = (ByteSourceT::ChunkSize - header.size() + after) / 2;
        std::string text = header + Spaced(function);
        text[header.size() + 2 * row] = '2';
        TruthTableT table;
        const LoadResultT r = LoadTable(Write("t.tab", text), table);
        EXPECT_TRUE(r.loadFailed);
        EXPECT_EQ(r.reason, "value 2 for row " + std::to_string(row) + " is not 0 or 1") << after;
        EXPECT_TRUE(table.Empty());
    }
}

TEST_F(TableFileTest, MissingFileAndFolderCannotBeOpened)
{
    TruthTableT table;
    ASSERT_FALSE(LoadTable(Write("good.tab", "1 All 0 1"), table).loadFailed);
    const LoadResultT missing = LoadTable((dir / "nothing.tab").string(), table);
    EXPECT_TRUE(missing.loadFailed);
    EXPECT_EQ(missing.reason, "cannot open the file");
    EXPECT_TRUE(table.Empty());
    std::filesystem::create_directory(dir / "folder.tab");
    EXPECT_EQ(LoadTable((dir / "folder.tab").string(), table).reason, "cannot open the file");
}

// A FIFO or a device is never read: opening a FIFO without a writer, or
// reading one, would wait for good.
TEST_F(TableFileTest, OnlyARegularFileIsRead)
{
    const std::string fifo = (dir / "fifo.tab").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    TruthTableT table;
    ASSERT_FALSE(LoadTable(Write("good.tab", "1 All 0 1"), table).loadFailed);
    const LoadResultT fromFifo = LoadTable(fifo, table);
    EXPECT_TRUE(fromFifo.loadFailed);
    EXPECT_EQ(fromFifo.reason, "not a regular file");
    EXPECT_TRUE(table.Empty());
    EXPECT_EQ(LoadTable("/dev/zero", table).reason, "not a regular file");
}

TEST_F(TableFileTest, ReadsAStreamOfAnyKind)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string text = "3 Ones 1 2 4 7 x";
    ASSERT_EQ(write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(ends[1]);
    std::FILE *stream = fdopen(ends[0], "rb");
    ASSERT_NE(stream, nullptr);
    TruthTableT table;
    const LoadResultT r = LoadTableFromStream(stream, table);
    std::fclose(stream);
    ASSERT_FALSE(r.loadFailed) << r.reason;
    EXPECT_EQ(FunctionColumn(table), "01101001");
    // A pipe cannot be read again to find the line.
    EXPECT_EQ(r.stoppedAt, "byte 16");
}

struct StopCaseT {
    const char *name;
    std::string text;
    std::string stoppedAt;
    friend void PrintTo(const StopCaseT &value, std::ostream *os) { *os << value.name; }
};

class TableLoaderStops : public TableFileTest, public testing::WithParamInterface<StopCaseT> {};

// A list ends at its first token that is no integer, "All" after its last
// value: the load is good, and says where reading stopped and at what.
TEST_P(TableLoaderStops, SaysWhereReadingStopped)
{
    TruthTableT table;
    const LoadResultT fromFile = LoadTable(Write("t.tab", GetParam().text), table);
    ASSERT_FALSE(fromFile.loadFailed) << fromFile.reason;
    EXPECT_EQ(fromFile.stoppedAt, GetParam().stoppedAt);
    EXPECT_EQ(LoadTableFromText(GetParam().text, table).stoppedAt, GetParam().stoppedAt);
}

const StopCaseT stopCases[] = {
    {"ToTheEnd", "3 Ones 1 2 4 7\n", ""},
    {"CommaSeparatedList", "3 Ones 1,2,4,7", "line 1, column 9: \",2,4,7\""},
    {"WordAfterTheList", "3 Zeroes\n1 2\n  then 4", "line 3, column 3: \"then\""},
    {"ValuesPastAll", "2 All 0 1 1 0 1", "line 1, column 15: \"1\""},
    {"CharactersNotBytes", "1 Ones 0 \xe2\x88\xa8 1", "line 1, column 10: \"\xe2\x88\xa8\""},
    {"TokenOfFortyWhole", "1 Ones 0 abcdefghijklmnopqrstuvwxyz0123456789ABCD",
     "line 1, column 10: \"abcdefghijklmnopqrstuvwxyz0123456789ABCD\""},
    {"LongTokenCutShort", "1 Ones 0 abcdefghijklmnopqrstuvwxyz0123456789ABCDE",
     "line 1, column 10: \"abcdefghijklmnopqrstuvwxyz0123456789ABCD...\""},
    {"CutAfterFortyCharactersNotBytes", "1 Ones 0 " + std::string(39, 'x') + "\xe2\x88\xa8\xe2\x88\xa8",
     "line 1, column 10: \"" + std::string(39, 'x') + "\xe2\x88\xa8...\""},
    {"EscapeInTheToken", "1 Ones 0 \x1b[2J", "line 1, column 10: \"\\x1b[2J\""},
    {"ControlBytesWrittenOut", "1 Ones 0 \"a\x01", "line 1, column 10: \"\\\"a\\x01\""},
    {"NumberPastTheRange", "2 Ones 1 99999999999 2", "line 1, column 10: \"99999999999\""},
    {"DontCaresToTheEnd", "3 Ones 1 DontCares 2 3\n", ""},
    {"DontCaresListEnds", "3 Ones 1 DontCares 2 x", "line 1, column 22: \"x\""},
    {"WordLikeTheKeyword", "3 Ones 1\nDontCare 2", "line 2, column 1: \"DontCare\""},
};

INSTANTIATE_TEST_SUITE_P(Cases, TableLoaderStops, testing::ValuesIn(stopCases),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

// Too large for the memory is a failed load, never an escaped exception.
TEST(TableLoader, MemoryThatRunsOutIsAFailedLoad)
{
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory needs the address space";
#endif
    // What the process holds now and 48 MiB more: not the 128 MiB column of
    // 2^30 rows.
    long pages = 0;
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    ASSERT_NE(statm, nullptr);
    ASSERT_EQ(std::fscanf(statm, "%ld", &pages), 1);
    std::fclose(statm);
    rlimit small = saved;
    small.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (48u << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &small), 0);
    TruthTableT table;
    const LoadResultT r = LoadTableFromText("30 Ones 5", table);
    setrlimit(RLIMIT_AS, &saved);
    EXPECT_TRUE(r.loadFailed);
    EXPECT_EQ(r.reason, "not enough memory for the table");
    EXPECT_TRUE(table.Empty());
}

} // namespace
