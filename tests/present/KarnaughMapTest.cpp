#include "render/KarnaughMap.h"
#include "describe/KarnaughText.h"
#include "table/TableLoader.h"
#include "tests/present/PresentFixture.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int CellWidth = KarnaughLayoutT::CellWidth;
constexpr int CellHeight = KarnaughLayoutT::CellHeight;
// A text's top in its cell.
constexpr int TextTop = (CellHeight - 13) / 2;

class KarnaughMap : public SurfaceFixture {
protected:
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

std::string Frame(int x0, int y0, int x1, int y1, const char *sides)
{
    return "frame " + std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(x1) + " " +
           std::to_string(y1) + " 2 " + sides;
}

std::string Pen(QColor color) { return "pen " + color.name().toUpper().toStdString(); }

// F = X1 ∨ X2: X1 chooses the row, X2 the column; two loops, a row and a
// column, and the formula below in their colours.
TEST_F(KarnaughMap, TwoVariablesWorkedExample)
{
    Load("2 Ones 1 2 3");
    DrawForm("KMap");
    const int gridLeft = 20 + std::max(TextWidth("X1"), TextWidth("0")) + 10;
    const int gridTop = 30 + 2 * 18;
    const int gridRight = gridLeft + 2 * CellWidth;
    const int gridBottom = gridTop + 2 * CellHeight;
    auto cell = [&](int c, const std::string &text) {
        return gridLeft + c * CellWidth + (CellWidth - TextWidth(text)) / 2;
    };

    std::vector<std::string> expected = SurfaceStart(364, 424, 3 * 20 + 40, "Karnaugh Map:");
    expected.push_back(TextLine(gridLeft, 30, "X2"));
    expected.push_back(TextLine(20, 48, "X1"));
    expected.push_back(TextLine(cell(0, "0"), 48, "0"));
    expected.push_back(TextLine(cell(1, "1"), 48, "1"));
    // Row X1 = 0: F = 0, 1; row X1 = 1: F = 1, 1. Zeros are grey.
    expected.push_back(TextLine(gridLeft - 6 - TextWidth("0"), gridTop + TextTop, "0"));
    expected.push_back("pen #A0A0A0");
    expected.push_back(TextLine(cell(0, "0"), gridTop + TextTop, "0"));
    expected.push_back("pen #000000");
    expected.push_back(TextLine(cell(1, "1"), gridTop + TextTop, "1"));
    expected.push_back(TextLine(gridLeft - 6 - TextWidth("1"), gridTop + CellHeight + TextTop, "1"));
    expected.push_back(TextLine(cell(0, "1"), gridTop + CellHeight + TextTop, "1"));
    expected.push_back(TextLine(cell(1, "1"), gridTop + CellHeight + TextTop, "1"));
    // Grid lines one pixel past their ends, which a line leaves out.
    for (int r = 0; r <= 2; ++r)
        expected.push_back(BarLine(gridLeft, gridTop + r * CellHeight, gridRight + 1, gridTop + r * CellHeight));
    for (int c = 0; c <= 2; ++c)
        expected.push_back(BarLine(gridLeft + c * CellWidth, gridTop, gridLeft + c * CellWidth, gridBottom + 1));
    // X1: the second row, inset 2; X2: the second column, inset 4.
    expected.push_back(Pen(LoopColor(0)));
    expected.push_back(Frame(gridLeft + 2, gridTop + CellHeight + 2, gridRight - 2 + 1, gridBottom - 2 + 1, "LTRB"));
    expected.push_back("pen #000000");
    expected.push_back(Pen(LoopColor(1)));
    expected.push_back(Frame(gridLeft + CellWidth + 4, gridTop + 4, gridRight - 4 + 1, gridBottom - 4 + 1, "LTRB"));
    expected.push_back("pen #000000");
    const int labelTop = 30 + 2 * 18 + 2 * CellHeight + 30;
    expected.push_back(TextLine(10, labelTop, "Minimal DNF: 2 literals, 1 form"));
    expected.push_back(Pen(LoopColor(0)));
    Append(expected, ExpectedLineT(20, labelTop + 20).Literal(1).Sign("Disj").Lines());
    expected.push_back(Pen(LoopColor(1)));
    Append(expected, ExpectedLineT(20, labelTop + 40).Literal(2).Lines());
    expected.push_back("pen #000000");
    EXPECT_EQ(trace.Lines(), expected);
}

// Row X1, columns X2 X3 in Gray order 00 01 11 10: ¬X3 is the first and the
// last column, a loop open at both side edges.
TEST_F(KarnaughMap, ALoopAroundAnEdgeIsItsTwoOpenParts)
{
    Load("3 Ones 0 2 4 6 7");
    DrawForm("KMap");
    const int gridLeft = 20 + std::max(TextWidth("X1"), TextWidth("0")) + 10;
    const int gridTop = 30 + 2 * 18;
    const int gridRight = gridLeft + 4 * CellWidth;
    const int gridBottom = gridTop + 2 * CellHeight;
    EXPECT_EQ(Only("frame"),
              (std::vector<std::string>{
                  Frame(gridRight - CellWidth + 2, gridTop + 2, gridRight, gridBottom - 2 + 1, "LTB"),
                  Frame(gridLeft + 1, gridTop + 2, gridLeft + CellWidth - 2 + 1, gridBottom - 2 + 1, "TRB"),
                  Frame(gridLeft + 2 * CellWidth + 4, gridTop + CellHeight + 4, gridRight - 4 + 1, gridBottom - 4 + 1,
                        "LTRB")}));
}

// The cells' values in Gray order along both axes.
TEST_F(KarnaughMap, CellsFollowTheGrayCodeOfTheirRowAndColumn)
{
    Load("4 Ones 3 9 14");
    DrawForm("KMap");
    const int gridLeft = 20 + std::max(TextWidth("X1X2"), TextWidth("00")) + 10;
    const int gridTop = 30 + 2 * 18;
    // Rows 00 01 11 10, columns the same: rows 3 (00 11), 9 (10 01) and 14
    // (11 10) of the table are cells (0, 2), (3, 1) and (2, 3).
    std::vector<std::pair<int, int>> ones;
    for (const std::string &line : Only("text")) {
        int x = 0, y = 0, advance = 0;
        char text[8] = {};
        if (std::sscanf(line.c_str(), "text %d %d %d \"%7[^\"]\"", &x, &y, &advance, text) == 4 &&
            std::string(text) == "1" && x > gridLeft)
            ones.push_back({(y - gridTop) / CellHeight, (x - gridLeft) / CellWidth});
    }
    std::sort(ones.begin(), ones.end());
    EXPECT_EQ(ones, (std::vector<std::pair<int, int>>{{0, 2}, {2, 3}, {3, 1}}));
}

struct MapsCaseT {
    const char *name;
    const char *table;
    std::vector<std::string> titles;
    friend void PrintTo(const MapsCaseT &value, std::ostream *os) { *os << value.name; }
};

class KarnaughMaps : public KarnaughMap, public testing::WithParamInterface<MapsCaseT> {};

// Five variables: two maps side by side by X1; six: four, by X1 down and X2
// across, each headed by the values that choose it.
TEST_P(KarnaughMaps, AreOneForEachValueOfTheFirstVariables)
{
    Load(GetParam().table);
    DrawForm("KMap");
    const int gridLeft = std::max(TextWidth("X2X3"), TextWidth("00")) + 10;
    const int width = gridLeft + 4 * CellWidth;
    const int height = 3 * 18 + 4 * CellHeight;
    std::vector<std::string> titles;
    for (const std::string &line : Only("text"))
        if (line.find(" = ") != std::string::npos)
            titles.push_back(line);
    std::vector<std::string> expected;
    for (size_t map = 0; map < GetParam().titles.size(); ++map) {
        const bool six = GetParam().titles.size() == 4;
        const int x = 20 + static_cast<int>(six ? map & 1 : map) * (width + 30);
        const int y = 30 + static_cast<int>(six ? map >> 1 : 0) * (height + 30);
        expected.push_back(TextLine(x, y, GetParam().titles[map]));
    }
    EXPECT_EQ(titles, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, KarnaughMaps,
    testing::Values(MapsCaseT{"Five", "5 Ones 0 31", {"X1 = 0", "X1 = 1"}},
                    MapsCaseT{"Six", "6 Ones 0 63", {"X1X2 = 00", "X1X2 = 01", "X1X2 = 10", "X1X2 = 11"}}),
    [](const auto &info) { return std::string(info.param.name); });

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
    const int gridTop = 30 + 2 * 18;
    EXPECT_EQ(Only("frame"), (std::vector<std::string>{
                                 Frame(22, gridTop + 2, 20 + 2 * CellWidth - 1, gridTop + CellHeight - 1, "LTRB")}));
    std::string text;
    ASSERT_TRUE(WriteKarnaughMap(table, derived, PlainTextSyntax, text));
    EXPECT_EQ(text, "1\n");
}

} // namespace

namespace {

// Parity of six variables has 32 terms: each loop keeps a colour of its own.
TEST(KarnaughMapColors, EveryLoopOfSixVariablesHasAColourOfItsOwn)
{
    std::vector<QRgb> colors;
    for (size_t term = 0; term < 32; ++term)
        colors.push_back(LoopColor(term).rgb());
    std::sort(colors.begin(), colors.end());
    EXPECT_EQ(std::adjacent_find(colors.begin(), colors.end()), colors.end());
}

} // namespace
