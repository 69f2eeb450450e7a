/*
 * Draws the Webb form of small tables and compares the trace with lines built by hand from the
 * same texts, literals and signs. Each row where the function is 0 gives a clause, so the column a
 * test sets decides the layout: a lone clause gets a long bar, several are joined by arrows, and a
 * table without zeros gets a message instead.
 */
#include "describe/WebbForm.h"
#include "tests/present/PresentFixture.h"

namespace {

// The form in the Peirce arrow.
class WebbForm : public SurfaceFixture {};

TEST_F(WebbForm, SingleClauseCarriesTheBar)
{
    // The only 0 is on row 0, so there is one clause, with both literals plain.
    SetColumn("0111");
    DrawForm("Webb");
    std::vector<std::string> expected = SurfaceStart(364, 424, 60, "Webb Function Presentation:");
    ExpectedLineT line(20, 35);
    line.Text("( ").Anchor().Literal(1).Sign("Pirs").Literal(2);
    // Taken before the closing bracket is added, because the bar ends at the last literal.
    const int clauseEnd = line.X();
    line.Text(" ) ");
    Append(expected, line.Lines());
    expected.push_back(BarLine(clauseEnd, 35, line.AnchorX(), 35));
    EXPECT_EQ(trace.Lines(), expected);
    // The bar is drawn from right to left, yet the pen stays at its right end.
    EXPECT_EQ(surface.Canvas().PenPos(), QPoint(clauseEnd, 35));
}

TEST_F(WebbForm, SeveralClausesFromThirty)
{
    // Zeros on rows 0 and 3: row 0 gives plain literals, row 3 (11) barred ones. The clauses are
    // 25 px apart, and the joining arrow ends the first line.
    SetColumn("0110");
    DrawForm("Webb");
    std::vector<std::string> expected = SurfaceStart(364, 424, 80, "Webb Function Presentation:");
    Append(expected,
           ExpectedLineT(20, 30).Text("( ").Literal(1).Sign("Pirs").Literal(2).Text(" ) ").Sign("Pirs").Lines());
    Append(expected,
           ExpectedLineT(20, 55).Text("( ").Literal(1, true).Sign("Pirs").Literal(2, true).Text(" ) ").Lines());
    EXPECT_EQ(trace.Lines(), expected);
}

TEST_F(WebbForm, OneVariableBarCoversX1Alone)
{
    SetColumn("01");
    DrawForm("Webb");
    std::vector<std::string> expected = SurfaceStart(364, 424, 60, "Webb Function Presentation:");
    ExpectedLineT line(20, 35);
    line.Text("( ").Anchor().Literal(1);
    const int clauseEnd = line.X();
    line.Text(" ) ");
    Append(expected, line.Lines());
    expected.push_back(BarLine(clauseEnd, 35, line.AnchorX(), 35));
    EXPECT_EQ(trace.Lines(), expected);
}

// The message runs past the view's right edge: the surface reaches 20 px past
// its end.
TEST_F(WebbForm, ConstantOneTextIsGluedToTheTitleOnOneLine)
{
    table.Reset(2, true);
    DrawForm("Webb");
    const std::string title = "Webb Function Presentation:";
    // Three lines open the surface and the fourth is the message; the indexing below relies on it.
    ASSERT_EQ(trace.Lines().size(), 4u);
    const std::string &text = trace.Lines()[3];
    const int x = 10 + TextWidth(title);
    const std::string at = "text " + std::to_string(x) + " 10 ";
    EXPECT_TRUE(text.starts_with(at)) << text;
    EXPECT_TRUE(text.ends_with(" \"No Webb Function Presentation \\n for Constant 1.....\"")) << text;
    // The message's width follows its position in the trace; stoi stops after the number.
    const int advance = std::stoi(text.substr(at.size()));
    ASSERT_GT(x + advance, 364);
    EXPECT_EQ(std::vector<std::string>(trace.Lines().begin(), trace.Lines().begin() + 3),
              SurfaceStart(x + advance + 20, 410, 40, title));

    // The line break in the message starts no second line: all ink lies in y = 10 to 22.
    const QImage &image = host.Picture();
    for (int y = 0; y < image.height(); ++y)
        for (int column = 0; column < image.width(); ++column)
            if (image.pixel(column, y) != qRgb(255, 255, 255)) {
                ASSERT_TRUE(y >= 10 && y < 23) << column << "," << y;
            }
}

TEST_F(WebbForm, SurfaceHoldsEveryClause)
{
    // Rows 0 to 16 become 0, which makes 17 clauses. The last is at 30 + 25 * 16 = 430, and 30 px
    // below it give the height of 460.
    table.Reset(5, true);
    for (int row = 0; row < 17; ++row)
        table.SetValue(row, false);
    DrawForm("Webb");
    EXPECT_EQ(host.ScrollRange(), 30 + 25 * 16 + 30);
    EXPECT_EQ(host.Picture().size(), QSize(350, 460));
    EXPECT_TRUE(trace.Lines().back().starts_with("text ") && trace.Lines().back().find(" 430 ") != std::string::npos)
        << trace.Lines().back();
}

} // namespace
