/*
 * Checks that PLA text is read into truth tables of one output and written back from them. Tables
 * are compared as strings of one character a row, row 0 first, which FunctionColumn and TableOf
 * convert from and to tables. Fixed cases pin the reader's columns and error texts, and random
 * cubes are read both by LoadPlaFromText and by ExpandByHand, a slow second reader that uses only
 * the standard library. The writer tests send tables through PlaText and back through both
 * readers. Throughout, the first input is the highest bit of the row number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "table/PlaReader.h"
#include "table/PlaWriter.h"

namespace {

std::string FunctionColumn(const TruthTableT &t)
{
    std::string f;
    // The index relies on RowValueT counting Zero, One and DontCare as 0, 1 and 2; another order
    // would swap the characters.
    for (int64_t r = 0; r < t.TableRows(); ++r)
        f += "01-"[static_cast<int>(t.RowValue(r))];
    return f;
}

// The inverse of FunctionColumn. The length must be a power of two, since its trailing zero bits
// give the variable count: 16 characters are 0b10000, so 4 variables. A character other than '-'
// and '1' becomes a Zero row.
TruthTableT TableOf(const std::string &column)
{
    TruthTableT t;
    t.Reset(std::countr_zero(column.size()));
    for (size_t r = 0; r < column.size(); ++r)
        t.SetRowValue(static_cast<int64_t>(r), column[r] == '-'   ? RowValueT::DontCare
                                               : column[r] == '1' ? RowValueT::One
                                                                  : RowValueT::Zero);
    return t;
}

// "0101...", `rows` long.
std::string Alternating(size_t rows)
{
    std::string f;
    for (size_t r = 0; r < rows; ++r)
        f += r % 2 != 0 ? '1' : '0';
    return f;
}

// varCount decides how function is read. 0 is free to mark a failure because .i accepts only
// 1..30.
struct PlaCaseT {
    const char *name;
    std::string text;
    int varCount;         // 0 when the load fails
    std::string function; // F of rows 0.. as "0"/"1"/"-", or the reason on failure
    // gtest finds this by argument-dependent lookup and prints the name; without it, it would dump
    // the bytes of the struct.
    friend void PrintTo(const PlaCaseT &c, std::ostream *os) { *os << c.name; }
};

class PlaReaderCases : public testing::TestWithParam<PlaCaseT> {};

TEST_P(PlaReaderCases, ReadsAsEspressoMeansIt)
{
    const PlaCaseT &c = GetParam();
    TruthTableT table;
    const LoadResultT result = LoadPlaFromText(c.text, table);
    if (c.varCount == 0) {
        EXPECT_TRUE(result.loadFailed);
        EXPECT_EQ(result.reason, c.function);
        // Holds also when good cubes came before the bad line, as in OnAndOff: rows already set
        // must not be left behind.
        EXPECT_TRUE(table.Empty());
    } else {
        ASSERT_FALSE(result.loadFailed) << result.reason;
        // Text after .e is not reported either: NothingAfterEndIsRead has a garbage line there and
        // still expects an empty stoppedAt.
        EXPECT_EQ(result.stoppedAt, "");
        EXPECT_EQ(table.VarCount(), c.varCount);
        EXPECT_EQ(FunctionColumn(table), c.function);
    }
}

// In TypeFdByDefault "1- 1" sets rows 2 and 3, "01 -" makes row 1 a don't-care, and row 0, in no
// cube, is 0: "0-11". Under fr a row in no cube is a don't-care instead, and a '-' output adds
// nothing, so "10 -" leaves row 2 at '-'. Where ON and don't-care cubes overlap, the don't-care
// wins in either order.
const PlaCaseT Good[] = {
    {"TypeFdByDefault", ".i 2\n.o 1\n1- 1\n01 -\n.e\n", 2, "0-11"},
    {"TypeF", ".i 2\n.o 1\n.type f\n1- 1\n01 -\n00 0\n", 2, "0011"},
    {"TypeFdTwoIsADontCare", ".i 2\n.o 1\n.type fd\n11 1\n00 2\n01 0\n", 2, "-001"},
    {"TypeFrRestAreDontCares", ".i 2\n.o 1\n.type fr\n11 1\n0- 0\n10 -\n", 2, "00-1"},
    {"TypeFdrRestAreDontCares", ".i 3\n.o 1\n.type fdr\n111 1\n000 0\n001 -\n01- ~\n", 3,
     "0-----"
     "-1"},
    {"FourAndThreeAsOneAndZero", ".i 2\n.o 1\n.type fr\n11 4\n00 3\n", 2, "0--1"},
    {"TildeIsInNoSet", ".i 2\n.o 1\n.type fd\n11 ~\n10 1\n", 2, "0010"},
    {"OnAndDontCareIsADontCare", ".i 2\n.o 1\n1- 1\n11 -\n", 2, "001-"},
    {"DontCareThenOnIsADontCare", ".i 2\n.o 1\n11 -\n1- 1\n", 2, "001-"},
    {"NoCubesNoOnes", ".i 3\n.o 1\n.e\n", 3, "00000000"},
    {"NoCubesFrAllDontCares", ".i 1\n.o 1\n.type fr\n", 1, "--"},
    {"CommentsBlanksAndBars", "# a comment\n\n  .i 3 # inputs\n.o 1\n.p 2\n1 0 -|1\n\t0-1   1 # two\n", 3, "01011100"},
    {"CrLfLines", ".i 2\r\n.o 1\r\n10 1\r\n.e\r\n", 2, "0010"},
    {"NoOutputCountGiven", ".i 2\n11 1\n", 2, "0001"},
    {"NothingAfterEndIsRead", ".i 2\n.o 1\n11 1\n.e\n00 1\ngarbage\n", 2, "0001"},
    {"EndAsDotEnd", ".i 2\n.o 1\n11 1\n.end\n00 1\n", 2, "0001"},
    {"OtherKeywordsPassed", ".i 2\n.o 1\n.model adder\n11 1\n", 2, "0001"},
    {"GluedInputAndOutput", ".i 2\n.o 1\n111\n", 2, "0001"},
    {"LowVariableInsideEachWord", ".i 7\n.o 1\n------1 1\n", 7, Alternating(128)},
    {"HighVariableSetsWholeWords", ".i 7\n.o 1\n1------ 1\n", 7, std::string(64, '0') + std::string(64, '1')},
};

const PlaCaseT Bad[] = {
    {"Empty", "", 0, "no .i: the number of inputs is not given"},
    {"ThreeOutputs", ".i 2\n.o 3\n11 101\n", 0,
     "line 2: 3 outputs; only a PLA of one output (.o 1) can be read as a truth table"},
    {"NoOutputs", ".i 2\n.o 0\n", 0, "line 2: 0 outputs; only a PLA of one output (.o 1) can be read as a truth table"},
    {"TooManyInputs", ".i 31\n.o 1\n", 0, "line 1: .i 31 out of range 1..30"},
    {"NoInputs", "# none\n.i 0\n", 0, "line 2: .i 0 out of range 1..30"},
    {"InputCountNoNumber", ".i four\n", 0, "line 1: .i needs the number of inputs"},
    {"SecondInputCount", ".i 2\n.i 3\n", 0, "line 2: a second .i"},
    {"CubeBeforeInputCount", ".o 1\n11 1\n", 0, "line 2: a cube before .i"},
    {"CubeTooShort", ".i 3\n.o 1\n11 1\n", 0, "line 3: the cube has 3 values; .i 3 and one output need 4"},
    {"CubeTooLong", ".i 2\n.o 1\n\n111 1\n", 0, "line 4: the cube has 4 values; .i 2 and one output need 3"},
    {"BadInput", ".i 3\n.o 1\n1x1 1\n", 0, "line 3: input 2 of the cube is none of 0, 1 and -"},
    {"TwoIsNoInput", ".i 3\n.o 1\n121 1\n", 0, "line 3: input 2 of the cube is none of 0, 1 and -"},
    {"BadOutput", ".i 2\n.o 1\n11 x\n", 0, "line 3: the output of the cube is none of 1, 0, -, ~, 2, 3 and 4"},
    {"UnknownType", ".i 2\n.o 1\n.type fx\n", 0, "line 3: .type is none of f, fd, fr and fdr"},
    {"TypeAfterACube", ".i 2\n.o 1\n11 1\n.type f\n", 0, "line 4: .type after the first cube"},
    {"NamesBeforeInputCount", ".ilb a b\n.i 2\n", 0, "line 1: .ilb before .i"},
    {"TooFewNames", ".i 3\n.o 1\n.ilb a b\n", 0, "line 3: .ilb gives 2 names for 3 inputs"},
    {"TwoOutputNames", ".i 1\n.o 1\n.ob f g\n", 0, "line 3: .ob gives 2 names for 1 output"},
    {"CubeCountNoNumber", ".i 1\n.p x\n", 0, "line 2: .p needs the number of cubes"},
    {"MultipleValued", ".mv 3 1 4\n", 0, "line 1: .mv is not read: only binary inputs and one output are"},
    {"OnAndOff", ".i 2\n.o 1\n.type fr\n1- 1\n-1 0\n", 0, "line 5: row 3 is both in the ON-set and the OFF-set"},
    {"OffThenOn", ".i 2\n.o 1\n.type fr\n-1 0\n1- 1\n", 0, "line 5: row 3 is both in the ON-set and the OFF-set"},
    {"DontCareAndOff", ".i 2\n.o 1\n.type fdr\n0- 0\n01 -\n", 0, "line 5: row 1 is both in the DC-set and the OFF-set"},
};

// gtest takes only letters, digits and underscores in these names, and they must be unique within
// one instantiation.
std::string CaseName(const testing::TestParamInfo<PlaCaseT> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Good, PlaReaderCases, testing::ValuesIn(Good), CaseName);
INSTANTIATE_TEST_SUITE_P(Bad, PlaReaderCases, testing::ValuesIn(Bad), CaseName);

TEST(PlaReader, KeepsTheNamesOfInputsAndOutput)
{
    TruthTableT table;
    PlaNamesT names;
    ASSERT_FALSE(LoadPlaFromText(".i 3\n.o 1\n.ilb a b carry_in\n.ob sum\n1-- 1\n", table, &names).loadFailed);
    EXPECT_EQ(names.inputs, (std::vector<std::string>{"a", "b", "carry_in"}));
    EXPECT_EQ(names.output, "sum");
    // A failed load keeps none.
    ASSERT_TRUE(LoadPlaFromText(".i 2\n.ilb a b\n.o 2\n", table, &names).loadFailed);
    // The .ilb line is good and precedes the failing .o 2, and names came in filled by the first
    // load, so empty shows that both sets are dropped.
    EXPECT_TRUE(names.inputs.empty());
    EXPECT_EQ(names.output, "");
}

TEST(PlaReader, ThirtyInputsACubeOfManyRows)
{
    TruthTableT table;
    const std::string text = ".i 30\n.o 1\n.type fr\n0" + std::string(28, '-') + "1 1\n1" + std::string(29, '-') +
                             " 0\n" + std::string(29, '0') + "0 -\n";
    ASSERT_FALSE(LoadPlaFromText(text, table).loadFailed);
    // X1 = 0 and X30 = 1: the odd rows of the lower half; X1 = 1 is OFF; the
    // rest of the lower half don't-cares.
    EXPECT_EQ(table.CountValue(true), int64_t{1} << 28);
    // The three counts add up to all rows: 2^28 ON, 2^29 OFF and 2^28 don't-cares make 2^30.
    EXPECT_EQ(table.CountValue(false), int64_t{1} << 29);
    EXPECT_EQ(table.DontCareCount(), int64_t{1} << 28);
    // Row 2^29 - 1 is the last of the lower half and odd, so X1 = 0 and X30 = 1; row 2^29 is the
    // first with X1 = 1.
    EXPECT_TRUE(table.Value((1 << 29) - 1));
    EXPECT_TRUE(table.IsDontCare(0));
    EXPECT_EQ(table.RowValue(1 << 29), RowValueT::Zero);
}

// The rows of a cube, one by one, as the format defines them.
bool InCube(const std::string &inputs, int64_t row)
{
    const auto n = static_cast<int>(inputs.size());
    for (int k = 0; k < n; ++k) {
        // The first character is tested against the highest bit: for "01" and row 1, k = 0 looks
        // at bit 1, which is 0, and k = 1 at bit 0, which is 1, so the row is in. A '-' rules out
        // no row.
        const bool bit = (row >> (n - 1 - k)) & 1;
        if ((inputs[k] == '1' && !bit) || (inputs[k] == '0' && bit))
            return false;
    }
    return true;
}

// An independent reader of the PLAs these tests write, `.type` f, fd, fr or
// fdr, one "INPUTS OUTPUT" cube a line: each cube expanded row by row.
std::string ExpandByHand(const std::string &text)
{
    std::istringstream in(text);
    std::string line;
    int n = 0;
    std::string type = "fd";
    std::vector<std::string> cubes;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first, second;
        words >> first >> second;
        // Lines such as .o, .ilb, .p and .e start with a dot and match no branch, so they are
        // passed over.
        if (first == ".i")
            n = std::stoi(second);
        else if (first == ".type")
            type = second;
        else if (!first.empty() && first[0] != '.')
            cubes.push_back(first + second);
    }
    // The letters of the type say which sets the cubes give: with an r the OFF-set is written out,
    // so rows in no cube start as '-', otherwise as '0'.
    const bool offGiven = type.find('r') != std::string::npos;
    const bool dcGiven = type.find('d') != std::string::npos;
    std::string f(size_t{1} << n, offGiven ? '-' : '0');
    std::vector<bool> on(f.size()), dc(f.size()), off(f.size());
    for (const std::string &c : cubes)
        for (int64_t row = 0; row < static_cast<int64_t>(f.size()); ++row)
            if (InCube(c.substr(0, n), row)) {
                // Inputs and output were joined without the blank, so the output is at index n:
                // "1- 1" is kept as "1-1", with c[2] the output.
                const char out = c[n];
                on[row] = on[row] || out == '1';
                dc[row] = dc[row] || (dcGiven && out == '-');
                off[row] = off[row] || (offGiven && out == '0');
            }
    // A don't-care goes before ON and ON before OFF; a row in no set keeps its starting value.
    // Clashes with the OFF-set are not detected here, so the text must have none.
    for (size_t row = 0; row < f.size(); ++row)
        f[row] = dc[row] ? '-' : on[row] ? '1' : off[row] ? '0' : f[row];
    return f;
}

// Random cubes over up to ten inputs: the word-at-a-time setting gives what
// expanding each cube row by row gives.
TEST(PlaReader, CubesAsExpandedRowByRow)
{
    // The seed is fixed, so each run tests the same cubes and a failure can be repeated.
    std::mt19937 random(1985);
    for (int n = 1; n <= 10; ++n) {
        for (const char *type : {"f", "fd", "fdr"}) {
            std::string text = ".i " + std::to_string(n) + "\n.o 1\n.type " + type + "\n";
            // fdr cubes keep off the ON and DC rows: the OFF-set is the cubes
            // whose X1 is 1, the others the ON and DC.
            const bool split = std::string(type) == "fdr";
            for (int cube = 0; cube < 12; ++cube) {
                std::string inputs;
                for (int k = 0; k < n; ++k)
                    inputs += "01--"[random() % 4];
                // Half the cubes are ON on average, a quarter don't-care and a quarter 0.
                char out = "11-0"[random() % 4];
                // Without the split a random 0 cube would soon meet an ON or '-' cube and the fdr
                // load would fail. Under f and fd a 0 cube gives no OFF rows, so overlaps are
                // harmless. With a single input the fdr cubes are all made ON instead.
                if (split && n > 1) {
                    inputs[0] = out == '0' ? '1' : '0';
                } else if (split) {
                    out = '1';
                }
                text += inputs + " " + out + "\n";
            }
            TruthTableT table;
            const LoadResultT result = LoadPlaFromText(text, table);
            ASSERT_FALSE(result.loadFailed) << result.reason << "\n" << text;
            EXPECT_EQ(FunctionColumn(table), ExpandByHand(text)) << text;
        }
    }
}

// The two percentages must not add up to more than 100, or the ones get fewer than asked.
std::string RandomColumn(std::mt19937 &random, int n, int percentOnes, int percentDontCares)
{
    std::string f;
    for (int64_t r = 0; r < (int64_t{1} << n); ++r) {
        // One draw decides a row: with 30 ones and 25 don't-cares, 0..24 gives '-', 25..54 gives
        // '1' and 55..99 gives '0'.
        const int pick = static_cast<int>(random() % 100);
        f += pick < percentDontCares ? '-' : pick < percentDontCares + percentOnes ? '1' : '0';
    }
    return f;
}

// Written, the PLA reads back to the same ON, OFF and DC rows, through this
// reader and as the format defines it.
TEST(PlaWriter, MintermsReadBackInBothReaders)
{
    std::mt19937 random(7);
    for (int n = 1; n <= 9; ++n) {
        // Percent of ones, then of don't-cares; {0, 0}, {0, 100} and {100, 0} are the columns of a
        // single value.
        for (const auto &[ones, dontCares] : {std::pair{0, 0}, {50, 0}, {30, 25}, {0, 100}, {100, 0}, {10, 80}}) {
            const std::string column = RandomColumn(random, n, ones, dontCares);
            const TruthTableT table = TableOf(column);
            const std::string text = PlaText(table, nullptr);
            TruthTableT read;
            const LoadResultT result = LoadPlaFromText(text, read);
            ASSERT_FALSE(result.loadFailed) << result.reason;
            EXPECT_EQ(FunctionColumn(read), column) << text;
            // A mistake made alike by writer and reader would cancel out in the check above, but
            // not here.
            EXPECT_EQ(ExpandByHand(text), column) << text;
        }
    }
}

TEST(PlaWriter, IsExactlyThis)
{
    // Rows 10 to 15 don't-cares; the ON-set as given cubes, which may take
    // don't-cares in.
    const TruthTableT table = TableOf("0101010100------");
    // The first number marks the inputs the cube fixes, the second their values, with X1 as the
    // highest bit: only the lowest is fixed, to 1, hence "---1".
    const std::vector<PlaCubeT> cubes = {{0b0001, 0b0001}};
    PlaNamesT names{{"a", "b", "c", "d"}, "odd"};
    // .p counts both kinds of cubes: the one given and six for the don't-care rows, 7.
    EXPECT_EQ(PlaText(table, &cubes, names), ".i 4\n.o 1\n.ilb a b c d\n.ob odd\n.type fd\n.p 7\n"
                                             "---1 1\n1010 -\n1011 -\n1100 -\n1101 -\n1110 -\n1111 -\n.e\n");
    // Names that do not fit the table are not written; the constant 0 has
    // no cube.
    const std::vector<PlaCubeT> none;
    // Four input names for one variable give way to X1, while the output name still fits and
    // stays.
    EXPECT_EQ(PlaText(TableOf("00"), &none, names), ".i 1\n.o 1\n.ilb X1\n.ob odd\n.type fd\n.p 0\n.e\n");
    // With null for the cubes each ON row is written as its own cube, rows 1 and 2 as 01 and 10;
    // without names the defaults are X1, X2 and F.
    EXPECT_EQ(PlaText(TableOf("0110"), nullptr), ".i 2\n.o 1\n.ilb X1 X2\n.ob F\n.type fd\n.p 2\n01 1\n10 1\n.e\n");
}

TEST(PlaWriter, CubesThroughDontCaresReadBackAsTheTable)
{
    // The BCD digits of the segment a of a seven-segment display, rows 10
    // to 15 don't-cares, as a minimal cover writes them: X1 + X3 + X2 X4 +
    // !X2 !X4.
    const std::string column = "1011011111------";
    const TruthTableT table = TableOf(column);
    const std::vector<PlaCubeT> cubes = {{0b1000, 0b1000}, {0b0010, 0b0010}, {0b0101, 0b0101}, {0b0101, 0b0000}};
    const std::string text = PlaText(table, &cubes);
    TruthTableT read;
    PlaNamesT names;
    ASSERT_FALSE(LoadPlaFromText(text, read, &names).loadFailed);
    // Row 10 lies in the cubes of X1, X3 and !X2 !X4, yet reads back as '-', because the writer
    // also adds "1010 -" and a don't-care wins over ON.
    EXPECT_EQ(FunctionColumn(read), column);
    EXPECT_EQ(ExpandByHand(text), column);
    EXPECT_EQ(names.inputs, (std::vector<std::string>{"X1", "X2", "X3", "X4"}));
}

class PlaFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Named after the running test, so tests of this fixture do not share a folder.
        folder = std::filesystem::path(testing::TempDir()) /
                 ("pla-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, as TearDown did not run then.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(PlaFileTest, SavedFileLoadsBack)
{
    const TruthTableT table = TableOf("01-1--10");
    const std::string path = (folder / "t.pla").string();
    ASSERT_FALSE(SavePla(path, table, nullptr, {{"p", "q", "r"}, "g"}).saveFailed);
    TruthTableT read;
    PlaNamesT names;
    const LoadResultT result = LoadPla(path, read, &names);
    ASSERT_FALSE(result.loadFailed) << result.reason;
    EXPECT_EQ(FunctionColumn(read), "01-1--10");
    EXPECT_EQ(names.inputs, (std::vector<std::string>{"p", "q", "r"}));
    EXPECT_EQ(names.output, "g");
    EXPECT_EQ(LoadPla((folder / "none.pla").string(), read).reason, "cannot open the file");
    // On Linux a folder can be opened for reading and fails only at the first read; the reason
    // must still be that of a missing file.
    EXPECT_EQ(LoadPla(folder.string(), read).reason, "cannot open the file");
    EXPECT_TRUE(SavePla(folder.string(), table, nullptr).saveFailed);
}

TEST(PlaPath, ByItsExtensionInAnyCase)
{
    EXPECT_TRUE(IsPlaPath("a.pla"));
    EXPECT_TRUE(IsPlaPath("/x/B.PLA"));
    // std::filesystem::path(".pla").extension() is empty, since a leading dot marks a hidden file,
    // so that call alone would not give true here.
    EXPECT_TRUE(IsPlaPath(".pla"));
    EXPECT_FALSE(IsPlaPath("a.tab"));
    EXPECT_FALSE(IsPlaPath("pla"));
    EXPECT_FALSE(IsPlaPath("a.plan"));
}

} // namespace
