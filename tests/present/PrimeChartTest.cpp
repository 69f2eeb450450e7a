/*
 * Tests the prime implicant chart as a drawing, through the trace, and as text, through
 * WritePrimeChart. Tables come from short descriptions read by Load; the two-variable case
 * rebuilds the whole trace from the layout, while larger ones count kinds of lines or measure
 * extents. The constant 0 and a table past eight variables have answers of their own: the first is
 * still written, the second is refused.
 */
#include "render/PrimeChart.h"
#include "describe/PrimeChartText.h"
#include "table/TableLoader.h"
#include "tests/present/PresentFixture.h"

#include <algorithm>
#include <cstdio>

namespace {

const std::string Legend = "* essential; boxed: its row has no other prime; shaded: the first minimal DNF";
const std::string Mark = "\u00d7";

class PrimeChart : public SurfaceFixture {
protected:
    void Load(const char *text) { ASSERT_FALSE(LoadTableFromText(text, table).loadFailed); }
};

// The tail is appended as it is, so it brings its own leading space.
std::string Numbers(const char *kind, std::initializer_list<int> values, const std::string &tail = "")
{
    std::string line = kind;
    for (int v : values)
        line += " " + std::to_string(v);
    return line + tail;
}

// F = X1 ∨ X2: both primes essential, X1 alone covering row 2 and X2 row 1,
// and both the minimal DNF.
TEST_F(PrimeChart, TwoVariablesWorkedExample)
{
    Load("2 Ones 1 2 3");
    DrawForm("PrimeChart");
    const int labels = TextWidth("X1") + TextWidth(" *");
    const int x0 = 20 + labels + 12;
    const int column = 24;
    const int x1 = x0 + 3 * column;
    const int rightEnd = std::max(x1, 10 + TextWidth(Legend));

    // The legend is wider than the view: the horizontal scroll bar takes
    // 14 px of its height.
    std::vector<std::string> expected = SurfaceStart(rightEnd + 20, 410, 3 * 20 + 40, "Prime Chart:");
    expected.push_back(TextLine(10, 30, Legend));
    // Row 0 gives F = 0 and has no column, so column j stands for row j + 1.
    for (int j = 0; j < 3; ++j) {
        const std::string number = std::to_string(j + 1);
        expected.push_back(TextLine(x0 + j * column + (column - TextWidth(number)) / 2, 50, number));
    }
    expected.push_back(BarLine(x0 - 6, 66, x1 + 1, 66));
    expected.push_back(BarLine(x0 - 6, 50, x0 - 6, 90 + 17));
    // Marks and boxed are column indices, not row numbers. The traces are compared whole, so the
    // order of the pushes is part of the check: label, star, shade, then each mark with its frame.
    auto prime = [&](int k, int y, std::initializer_list<int> marks, int boxed) {
        expected.push_back(TextLine(20, y, "X" + std::to_string(k)));
        expected.push_back(TextLine(20 + TextWidth("X1"), y, " *"));
        expected.push_back(Numbers("shade", {x0 - 5, y - 3, x1, y + 16}, " #FFF0AA"));
        for (int j : marks) {
            const int x = x0 + j * column;
            expected.push_back(TextLine(x + (column - TextWidth(Mark)) / 2, y, Mark));
            if (j == boxed) {
                expected.push_back("pen #D62728");
                expected.push_back(Numbers("frame", {x + 3, y - 2, x + column - 3, y + 15, 1}, " LTRB"));
                expected.push_back("pen #000000");
            }
        }
    };
    // X1 takes rows 2 and 3, which are columns 1 and 2; row 3 is shared with X2, so only column 1
    // is boxed.
    prime(1, 70, {1, 2}, 1);
    prime(2, 90, {0, 2}, 0);
    EXPECT_EQ(trace.Lines(), expected);
    EXPECT_FALSE(surface.CapReached());
}

// X1 ∨ X2 X3 ∨ ... : a prime that is in no minimal DNF is not shaded, and one
// that shares every row with others is not starred.
TEST_F(PrimeChart, OnlyTheFirstMinimalDnfIsShadedAndOnlyEssentialPrimesStarred)
{
    // F = 0 on rows 3 and 4 only: six primes of two literals, none essential,
    // three in the first minimal DNF.
    Load("3 Zeroes 3 4");
    DrawForm("PrimeChart");
    int shades = 0;
    int stars = 0;
    int frames = 0;
    int marks = 0;
    for (const std::string &line : trace.Lines()) {
        shades += line.rfind("shade ", 0) == 0;
        frames += line.rfind("frame ", 0) == 0;
        // The quotes are part of the search, so the legend, which also contains a star, is not
        // counted.
        stars += line.find("\" *\"") != std::string::npos;
        marks += line.find("\"" + Mark + "\"") != std::string::npos;
    }
    // The six rows with F = 1 need at least three primes of two rows each. The primes form a ring
    // through rows 0, 1, 5, 7, 6, 2 and back to 0, so each row has two primes: none is essential
    // and no mark is boxed.
    EXPECT_EQ(shades, 3);
    EXPECT_EQ(stars, 0);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(marks, 12) << "six primes of two rows each";
}

TEST_F(PrimeChart, WritesThePrimesTheEssentialOnesAndTheFirstMinimalDnf)
{
    Load("3 Ones 1 3 5 6 7");
    std::string text;
    ASSERT_TRUE(WritePrimeChart(table, derived, PlainTextSyntax, text));
    EXPECT_EQ(text, "Prime implicants: X3 ∨ X1 ∧ X2\nEssential primes: X3, X1 ∧ X2\nFirst minimal DNF: X3 ∨ X1 ∧ X2\n");
    // No rows listed means F = 0 everywhere. The same string is passed again, so the writer must
    // replace the earlier text, not add to it.
    Load("3 Ones");
    ASSERT_TRUE(WritePrimeChart(table, derived, PlainTextSyntax, text));
    EXPECT_EQ(text, "Prime implicants: 0\nEssential primes: none\nFirst minimal DNF: 0\n");
}

TEST_F(PrimeChart, WithoutPrimesItSaysSo)
{
    Load("3 Ones");
    DrawForm("PrimeChart");
    EXPECT_EQ(trace.Lines().back(), TextLine(20, 50, "No prime implicants: F is the constant 0."));
}

TEST_F(PrimeChart, PastEightVariablesItRefusesInOneLine)
{
    Load("9 Ones 1");
    DrawForm("PrimeChart");
    const std::string refusal = "Prime Chart needs at most 8 variables; this table has 9.";
    std::vector<std::string> expected = SurfaceStart(364, 424, 40, "Prime Chart:");
    expected.push_back(TextLine(20, 30, refusal));
    EXPECT_EQ(trace.Lines(), expected);
    std::string text;
    // The writer returns false but still fills the text with the reason.
    EXPECT_FALSE(WritePrimeChart(table, derived, PlainTextSyntax, text));
    EXPECT_EQ(text, refusal);
}

// Eight variables and all 256 rows: the chart grows to its width.
TEST_F(PrimeChart, AWideChartWidensTheSurface)
{
    table.Reset(8);
    // The 86 multiples of 3 give 0, which leaves 170 columns; at the 24 px of the two-variable
    // chart they would take 4080 px.
    for (int64_t row = 0; row < 256; ++row)
        table.SetValue(row, row % 3 != 0);
    DrawForm("PrimeChart");
    int right = 0;
    for (const std::string &line : trace.Lines()) {
        int x = 0, y = 0, advance = 0;
        // Lines of other kinds fail on the word "text" and convert nothing, so only text lines
        // count towards the right edge.
        if (std::sscanf(line.c_str(), "text %d %d %d", &x, &y, &advance) == 3)
            right = std::max(right, x + advance);
    }
    EXPECT_GT(right, 364);
    EXPECT_GE(host.Picture().width(), right);
}

} // namespace
