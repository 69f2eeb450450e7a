#include "render/KarnaughMap.h"
#include "describe/KarnaughText.h"
#include "table/TableLoader.h"
#include "tests/present/PresentFixture.h"

#include <algorithm>
#include <cstdio>

namespace {

// The positions below are worked out by hand from the layout: the title's
// line, then the first map at (20, 30); its label lines 18 px apart (the
// selectors' values if any, the column variables, the column values); the row
// labels' column as wide as the wider of the row variables' names and a row
// value, and 10 px more; cells 34 x 28 px, a 13 px text centred in its cell
// (7 px down, (34 - width) / 2 across); maps 30 px apart, and the formula 30 px
// below the maps. The widths of texts are DejaVu Sans at 11 px: "X1" 15 px,
// "X1X2", "X2X3" and "X3X4" 29 px, "0" and "1" 7 px, "00" 14 px, as the first test checks.
TEST(KarnaughMapFont, FontWidthsAreTheOnesTheExpectedPositionsUse)
{
    EXPECT_EQ(TextWidth("X1"), 15);
    EXPECT_EQ(TextWidth("X2X3"), 29);
    EXPECT_EQ(TextWidth("X1X2"), 29);
    EXPECT_EQ(TextWidth("X3X4"), 29);
    EXPECT_EQ(TextWidth("0"), 7);
    EXPECT_EQ(TextWidth("1"), 7);
    EXPECT_EQ(TextWidth("00"), 14);
}

class KarnaughMap : public SurfaceFixture {
protected:
    // ASSERT_FALSE returns from the function it stands in, so this must return void, and a failed
    // load ends Load but not the test that called it.
    void Load(const char *text) { ASSERT_FALSE(LoadTableFromText(text, table).loadFailed); }

    // The trace lines that begin with `kind`, in order.
    std::vector<std::string> Only(const std::string &kind) const
    {
        std::vector<std::string> lines;
        for (const std::string &line : trace.Lines())
            if (line.rfind(kind, 0) == 0)
                lines.push_back(line);
        return lines;
    }
};

// The letters in sides are the edges drawn, left, top, right and bottom; a missing letter is an
// edge left open.
std::string Frame(int x0, int y0, int x1, int y1, const char *sides)
{
    return "frame " + std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(x1) + " " +
           std::to_string(y1) + " 2 " + sides;
}

// QColor writes its hex digits in lower case, the trace in upper case.
std::string Pen(QColor color) { return "pen " + color.name().toUpper().toStdString(); }

// F = X1 ∨ X2: X1 chooses the row, X2 the column; two loops, a row and a
// column, and the formula below in their colours.
TEST_F(KarnaughMap, TwoVariablesWorkedExample)
{
    Load("2 Ones 1 2 3");
    DrawForm("KMap");
    // Row labels 15 + 10 px wide: the grid's left at 45, its top two label
    // lines below 30, at 66; two cells across to 113, two down to 122. A cell
    // value "0" or "1" stands at 45 + 13 = 58 or 79 + 13 = 92, 7 px down in
    // its row: 73 or 101; a row value 6 px left of the grid: 45 - 6 - 7 = 32.
    std::vector<std::string> expected = SurfaceStart(364, 424, 100, "Karnaugh Map:");
    expected.push_back(TextLine(45, 30, "X2"));
    expected.push_back(TextLine(20, 48, "X1"));
    expected.push_back(TextLine(58, 48, "0"));
    expected.push_back(TextLine(92, 48, "1"));
    // Row X1 = 0: F = 0, 1; row X1 = 1: F = 1, 1. Zeros are grey.
    expected.push_back(TextLine(32, 73, "0"));
    expected.push_back("pen #A0A0A0");
    expected.push_back(TextLine(58, 73, "0"));
    expected.push_back("pen #000000");
    expected.push_back(TextLine(92, 73, "1"));
    expected.push_back(TextLine(32, 101, "1"));
    expected.push_back(TextLine(58, 101, "1"));
    expected.push_back(TextLine(92, 101, "1"));
    // Grid lines one pixel past their ends, which a line leaves out: rows at
    // 66, 94, 122, columns at 45, 79, 113.
    for (const int y : {66, 94, 122})
        expected.push_back(BarLine(45, y, 114, y));
    for (const int x : {45, 79, 113})
        expected.push_back(BarLine(x, 66, x, 123));
    // X1: the second row (94 .. 122), inset 2; X2: the second column
    // (79 .. 113), inset 4; each right and bottom edge one pixel past.
    expected.push_back(Pen(LoopColor(0)));
    expected.push_back(Frame(47, 96, 112, 121, "LTRB"));
    expected.push_back("pen #000000");
    expected.push_back(Pen(LoopColor(1)));
    expected.push_back(Frame(83, 70, 110, 119, "LTRB"));
    expected.push_back("pen #000000");
    // The formula 30 px below the map's bottom at 122, its terms 20 px apart.
    expected.push_back(TextLine(10, 152, "Minimal DNF: 2 literals, 1 form"));
    expected.push_back(Pen(LoopColor(0)));
    Append(expected, ExpectedLineT(20, 172).Literal(1).Sign("Disj").Lines());
    expected.push_back(Pen(LoopColor(1)));
    Append(expected, ExpectedLineT(20, 192).Literal(2).Lines());
    expected.push_back("pen #000000");
    EXPECT_EQ(trace.Lines(), expected);
}

// Row X1, columns X2 X3 in Gray order 00 01 11 10: ¬X3 is the first and the
// last column, a loop open at both side edges.
TEST_F(KarnaughMap, ALoopAroundAnEdgeIsItsTwoOpenParts)
{
    Load("3 Ones 0 2 4 6 7");
    DrawForm("KMap");
    // The grid from (45, 66) to (181, 122), columns at 45, 79, 113, 147, 181.
    // ¬X3, inset 2: the last column from 147 + 2 up to the edge, open on the
    // right, and the first from just inside the edge to 79 - 2 + 1, open on
    // the left; both rows, 66 + 2 .. 122 - 2 + 1. X1X2, inset 4: the second
    // row (94 .. 122) of the last two columns (113 .. 181).
    EXPECT_EQ(Only("frame"), (std::vector<std::string>{Frame(149, 68, 181, 121, "LTB"), Frame(46, 68, 78, 121, "TRB"),
                                                       Frame(117, 98, 178, 119, "LTRB")}));
}

// The cells' values in Gray order along both axes.
TEST_F(KarnaughMap, CellsFollowTheGrayCodeOfTheirRowAndColumn)
{
    Load("4 Ones 3 9 14");
    DrawForm("KMap");
    // Rows 00 01 11 10, columns the same: rows 3 (00 11), 9 (10 01) and 14
    // (11 10) of the table are cells (0, 2), (3, 1) and (2, 3). Row labels
    // 29 + 10 px wide put the grid at (59, 66): a "1" in cell (r, c) stands at
    // 59 + 34 c + 13, 66 + 28 r + 7.
    std::vector<std::pair<int, int>> ones;
    for (const std::string &line : Only("text")) {
        int x = 0, y = 0, advance = 0;
        char text[8] = {};
        if (std::sscanf(line.c_str(), "text %d %d %d \"%7[^\"]\"", &x, &y, &advance, text) == 4 &&
            std::string(text) == "1")
            ones.push_back({x, y});
    }
    std::sort(ones.begin(), ones.end());
    EXPECT_EQ(ones, (std::vector<std::pair<int, int>>{{106, 157}, {140, 73}, {174, 129}}));
}

struct MapTitleT {
    const char *text;
    int x;
    int y;
};

struct MapsCaseT {
    const char *name;
    const char *table;
    std::vector<MapTitleT> titles;
    friend void PrintTo(const MapsCaseT &value, std::ostream *os) { *os << value.name; }
};

class KarnaughMaps : public KarnaughMap, public testing::WithParamInterface<MapsCaseT> {};

// Five variables: two maps side by side by X1; six: four, by X1 down and X2
// across, each headed by the values that choose it.
TEST_P(KarnaughMaps, AreOneForEachValueOfTheFirstVariables)
{
    Load(GetParam().table);
    DrawForm("KMap");
    std::vector<std::string> titles;
    for (const std::string &line : Only("text"))
        if (line.find(" = ") != std::string::npos)
            titles.push_back(line);
    std::vector<std::string> expected;
    for (const MapTitleT &title : GetParam().titles)
        expected.push_back(TextLine(title.x, title.y, title.text));
    EXPECT_EQ(titles, expected);
}

// A map is 29 + 10 px of row labels and four cells across, 175 px; three
// label lines and four cells down, 166 px; the next map 30 px further: at
// 20 + 205 = 225 across, 30 + 196 = 226 down.
INSTANTIATE_TEST_SUITE_P(Sizes, KarnaughMaps,
                         testing::Values(MapsCaseT{"Five", "5 Ones 0 31", {{"X1 = 0", 20, 30}, {"X1 = 1", 225, 30}}},
                                         MapsCaseT{"Six",
                                                   "6 Ones 0 63",
                                                   {{"X1X2 = 00", 20, 30},
                                                    {"X1X2 = 01", 225, 30},
                                                    {"X1X2 = 10", 20, 226},
                                                    {"X1X2 = 11", 225, 226}}}),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

TEST_F(KarnaughMap, PastSixVariablesItRefusesInOneLine)
{
    Load("7 Ones 1");
    DrawForm("KMap");
    const std::string refusal = "Karnaugh Map needs at most 6 variables; this table has 7.";
    std::vector<std::string> expected = SurfaceStart(364, 424, 40, "Karnaugh Map:");
    expected.push_back(TextLine(20, 30, refusal));
    EXPECT_EQ(trace.Lines(), expected);
    std::string text;
    EXPECT_FALSE(WriteKarnaughMap(table, derived, PlainTextSyntax, text));
    EXPECT_EQ(text, refusal);
}

TEST_F(KarnaughMap, TheConstantOneIsALoopAroundTheWholeMap)
{
    Load("1 Zeroes");
    DrawForm("KMap");
    // No row labels: the grid of two cells at (20, 66) to (88, 94), the loop
    // inset 2 around both, its right and bottom edges one pixel past.
    EXPECT_EQ(Only("frame"), (std::vector<std::string>{Frame(22, 68, 87, 93, "LTRB")}));
    std::string text;
    ASSERT_TRUE(WriteKarnaughMap(table, derived, PlainTextSyntax, text));
    EXPECT_EQ(text, "1\n");
}

} // namespace

namespace {

// Parity of six variables has 32 terms: each loop keeps a colour of its own.
TEST(KarnaughMapColors, EveryLoopOfSixVariablesHasAColourOfItsOwn)
{
    // No two ones of parity are neighbours on the map, so none of the 32 can be joined into a
    // larger loop. Sorting brings equal colours together, and adjacent_find then sees a repeat
    // however far apart its terms were.
    std::vector<QRgb> colors;
    for (size_t term = 0; term < 32; ++term)
        colors.push_back(LoopColor(term).rgb());
    std::sort(colors.begin(), colors.end());
    EXPECT_EQ(std::adjacent_find(colors.begin(), colors.end()), colors.end());
}

} // namespace
