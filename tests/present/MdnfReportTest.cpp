/*
 * Checks the MDNF report against traces worked out by hand: two progress lines, the reduced form,
 * two more progress lines, then the necessary and the variative part. Lines stand 20 px apart, so
 * positions are counted from y1, the top of the reduced form's last line. Further tests take huge
 * variative parts, which are drawn whole, cut at the tallest surface or replaced by a notice, and
 * look at the picture at each repaint. The last one uses random tables to check that no text falls
 * below the picture.
 */
#include "tests/present/PresentFixture.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "render/MdnfReport.h"

namespace {

// The progress line with its "done." and the repaint between them.
void Progress(std::vector<std::string> &to, int x, int y, const std::string &text)
{
    to.push_back(TextLine(x, y, text));
    to.push_back("repaint");
    to.push_back(TextLine(x + TextWidth(text), y, "done."));
}

class MdnfReport : public SurfaceFixture {
protected:
    void Draw() { DrawForm("MDNF"); }

    // The trace from "SDNF Presentation:" on, for a report whose first lines
    // are the usual ones.
    std::vector<std::string> Head(int range)
    {
        // The range passed in is 40 px plus 20 for each 1 of the function, so three ones give 100.
        // It can be smaller than the report's last y, as the picture is 424 px high anyway.
        std::vector<std::string> expected = SurfaceStart(364, 424, range, "Creating MDNF Presentation:");
        Progress(expected, 20, 30, "1) Creating Implicants...");
        Progress(expected, 20, 50, "2) Sticking Implicants...");
        expected.push_back(TextLine(10, 70, "SDNF Presentation:"));
        return expected;
    }

    // y1 is the top of the last line of the reduced form. With y1 = 110 the steps stand at 130,
    // 150 and 170, the heading at 190 and the first necessary term at 210.
    void Minimising(std::vector<std::string> &expected, int y1)
    {
        expected.push_back(TextLine(20, y1 + 20, "3) Minimising SDNF:"));
        Progress(expected, 25, y1 + 40, "- Nessesary Part...");
        Progress(expected, 25, y1 + 60, "- Variative Part...");
        expected.push_back(TextLine(10, y1 + 80, "Nessesary Part of MDNF Presentation:"));
    }
};

TEST_F(MdnfReport, WorkedExampleOfTwoVariables)
{
    SetColumn("0111");
    Draw();
    std::vector<std::string> expected = Head(100);
    // Gluing 01 with 11 gives X2 before 10 with 11 gives X1.
    Append(expected, ExpectedLineT(20, 90).Literal(2).Sign("Disj").Lines());
    Append(expected, ExpectedLineT(20, 110).Literal(1).Lines());
    Minimising(expected, 110);
    Append(expected, ExpectedLineT(20, 210).Literal(2).Sign("Disj").Lines());
    Append(expected, ExpectedLineT(20, 230).Literal(1).Lines());
    expected.push_back(TextLine(10, 250, "Variative Part of MDNF Presentation:"));
    EXPECT_EQ(trace.Lines(), expected);
    // With no variative terms the pen rests at the margin one line below the heading, at 250 + 20.
    // The range is still the one for three ones, since the 424 px picture has room for all lines.
    EXPECT_EQ(surface.Canvas().PenPos(), QPoint(20, 270));
    EXPECT_EQ(host.ScrollRange(), 100);
    EXPECT_EQ(host.NonCoveredCount(), 0);
}

TEST_F(MdnfReport, ConstantOneSkipsTheCoverSteps)
{
    // Four ones give the range 120. With no terms in the necessary part, the variative heading
    // stands 40 px below the necessary one, at 210 after 170, and leaves one line empty.
    table.Reset(2, true);
    Draw();
    std::vector<std::string> expected = Head(120);
    expected.push_back(TextLine(20, 90, "Constant 1."));
    Minimising(expected, 90);
    expected.push_back(TextLine(10, 210, "Variative Part of MDNF Presentation:"));
    EXPECT_EQ(trace.Lines(), expected);
}

TEST_F(MdnfReport, OneImplicantReducedForm)
{
    SetColumn("0011"); // F = X1
    Draw();
    std::vector<std::string> expected = Head(80);
    Append(expected, ExpectedLineT(20, 90).Literal(1).Lines());
    // The only implicant is not repeated under either heading, so the positions are those of a
    // report without necessary terms: 90 + 120 = 210.
    Minimising(expected, 90);
    expected.push_back(TextLine(10, 210, "Variative Part of MDNF Presentation:"));
    EXPECT_EQ(trace.Lines(), expected);
}

TEST_F(MdnfReport, NecessaryPartOfThreeEndsFortyBelowItsStart)
{
    // Rows 5 and 6 have one prime each, -01 and -10, and these two also cover rows 1 and 2. Row 0
    // is left, and both 00- and 0-0 cover it, which gives the variative part its two lines.
    SetOnes(3, {0, 1, 2, 5, 6}); // primes 00-, 0-0, -01, -10; necessary -01, -10, 00-
    Draw();
    const int y1 = 90 + 3 * 20;
    std::vector<std::string> expected = Head(140);
    Append(expected, ExpectedLineT(20, 90).Literal(1, true).Sign("Conj").Literal(2, true).Sign("Disj").Lines());
    Append(expected, ExpectedLineT(20, 110).Literal(1, true).Sign("Conj").Literal(3, true).Sign("Disj").Lines());
    Append(expected, ExpectedLineT(20, 130).Literal(2, true).Sign("Conj").Literal(3).Sign("Disj").Lines());
    Append(expected, ExpectedLineT(20, 150).Literal(2).Sign("Conj").Literal(3, true).Lines());
    Minimising(expected, y1);
    Append(expected, ExpectedLineT(20, y1 + 100).Literal(2, true).Sign("Conj").Literal(3).Sign("Disj").Lines());
    Append(expected, ExpectedLineT(20, y1 + 120).Literal(2).Sign("Conj").Literal(3, true).Sign("Disj").Lines());
    Append(expected, ExpectedLineT(20, y1 + 140).Literal(1, true).Sign("Conj").Literal(2, true).Lines());
    expected.push_back(TextLine(10, y1 + 160, "Variative Part of MDNF Presentation:"));
    Append(expected, ExpectedLineT(20, y1 + 180).Literal(1, true).Sign("Conj").Literal(2, true).Sign("Disj").Lines());
    Append(expected, ExpectedLineT(20, y1 + 200).Literal(1, true).Sign("Conj").Literal(3, true).Lines());
    EXPECT_EQ(trace.Lines(), expected);
}

TEST_F(MdnfReport, ConstantZeroAndTooManyVariables)
{
    SetOnes(3, {});
    Draw();
    std::vector<std::string> expected = SurfaceStart(364, 424, 40, "Creating MDNF Presentation:");
    expected.push_back(TextLine(20, 30, "No MDNF Presentation for Constant 0....."));
    EXPECT_EQ(trace.Lines(), expected);

    trace.Clear();
    // The range below is 40 and not the 100 that three ones would give: a refused table is laid
    // out like one without terms.
    SetOnes(17, {0, 7, 300});
    Draw();
    expected = SurfaceStart(364, 424, 40, "Creating MDNF Presentation:");
    expected.push_back(TextLine(20, 30, "MDNF needs at most 16 variables; this table has 17."));
    EXPECT_EQ(trace.Lines(), expected);
}

// 442 368 000 shortest terms, which would take far more steps to list than the
// run's bound allows.
TEST_F(MdnfReport, AVariativePartPastTheBoundIsNamedNotDrawn)
{
    SetOnes(6, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 14, 16, 17, 18, 19, 20,
                21, 23, 24, 26, 27, 28, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
                44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 58, 59, 60, 62, 63});
    Draw();
    const std::vector<std::string> &lines = trace.Lines();
    ASSERT_GE(lines.size(), 2u);
    const std::string &heading = lines[lines.size() - 2];
    ASSERT_TRUE(heading.starts_with("text 10 ")) << heading;
    ASSERT_TRUE(heading.ends_with("\"Variative Part of MDNF Presentation:\"")) << heading;
    // The prefix checked above is eight characters long, so this reads the heading's y, and stoi
    // stops at the space after it. The notice at y2 + 40 is thus one line below the heading.
    const int y2 = std::stoi(heading.substr(8)) - 20;
    EXPECT_EQ(lines.back(), TextLine(20, y2 + 40,
                                     "Variative Part has 442368000 terms; listing them would take too much time and "
                                     "memory, so it is not shown."));
}

// The tops of the lines from the variative part's heading on that begin at the
// left margin: one for each term drawn, and the cap notice.
std::vector<int> VariativeLineTops(const std::vector<std::string> &lines, int &headingTop)
{
    const std::string title = "\"Variative Part of MDNF Presentation:\"";
    auto line = lines.begin();
    while (line != lines.end() && !(line->starts_with("text 10 ") && line->ends_with(title)))
        ++line;
    // -1 stands for a heading that was not found; the list is then empty.
    headingTop = line == lines.end() ? -1 : std::stoi(line->substr(8));
    std::vector<int> tops;
    for (; line != lines.end(); ++line) {
        int x = 0, y = 0;
        // A term's later texts have a larger x and the heading has 10, so x = 20 picks one text
        // from each line.
        if (std::sscanf(line->c_str(), "text %d %d", &x, &y) == 2 && x == 20)
            tops.push_back(y);
    }
    return tops;
}

// 2880 shortest terms, some 16 000 steps to list: every one is drawn, each on
// a line of its own, on a surface about 58 000 px tall.
TEST_F(MdnfReport, AVariativePartOfThousandsOfTermsIsDrawnWhole)
{
    SetOnes(6, {3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 15, 16, 17, 19, 20, 21, 23, 24,
                25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
                44, 45, 46, 48, 49, 50, 51, 52, 53, 55, 56, 57, 58, 59, 60, 61, 62});
    Draw();
    int headingTop = 0;
    const std::vector<int> tops = VariativeLineTops(trace.Lines(), headingTop);
    ASSERT_GT(headingTop, 0);
    ASSERT_EQ(tops.size(), 2880u);
    for (size_t k = 0; k < tops.size(); ++k)
        ASSERT_EQ(tops[k], headingTop + 20 * static_cast<int>(k + 1)) << k;
    EXPECT_EQ(trace.Lines().back().find("not drawn"), std::string::npos) << trace.Lines().back();
    EXPECT_LE(tops.back() + CanvasT::TextHeight, host.Picture().height());
    EXPECT_LT(host.Picture().height(), FormulaSurfaceT::MaxSurfaceHeight);
}

// 27 648 shortest terms, cheap to list but too many for the tallest surface:
// the report draws what fits and says how many more there are.
TEST_F(MdnfReport, AVariativePartPastTheSurfaceEndsInTheCapNotice)
{
    SetOnes(5, {0, 2, 3, 5, 7, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 22, 23, 24, 25, 26, 27, 29, 30, 31});
    Draw();
    int headingTop = 0;
    const std::vector<int> tops = VariativeLineTops(trace.Lines(), headingTop);
    ASSERT_GT(headingTop, 0);
    // The number of lines that fit below the heading. The last may start no lower than the maximum
    // height less one text height: with 45 px from the first top to that limit, 45 / 20 + 1 = 3
    // lines fit, at offsets 0, 20 and 40.
    const int lineSlots = (FormulaSurfaceT::MaxSurfaceHeight - CanvasT::TextHeight - (headingTop + 20)) / 20 + 1;
    ASSERT_EQ(tops.size(), static_cast<size_t>(lineSlots));
    EXPECT_EQ(tops.back(), headingTop + 20 * lineSlots);
    EXPECT_EQ(host.Picture().height(), FormulaSurfaceT::MaxSurfaceHeight);
    // The notice takes the last slot, so lineSlots - 1 terms are drawn and the notice counts the
    // rest of the 27 648.
    EXPECT_EQ(
        trace.Lines().back(),
        TextLine(20, tops.back(), "... " + std::to_string(27648 - (lineSlots - 1)) + " more implicants not drawn."));
}

// Shows the picture as it is at each repaint.
class SnapshotHostT : public HeadlessHostT {
public:
    using HeadlessHostT::HeadlessHostT;
    void Repaint() override
    {
        // The base class runs first so that the picture is up to date; copy() then makes a deep
        // copy, which later drawing cannot change.
        HeadlessHostT::Repaint();
        shots.push_back(Picture().copy());
    }
    std::vector<QImage> shots;
};

// Looks for ink in the rows of one text line. The band must lie inside the image: outside it
// pixelColor gives an invalid colour, which differs from white and would count as ink.
bool InkInBand(const QImage &image, int top)
{
    for (int y = top; y < top + CanvasT::TextHeight; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

TEST(MdnfReportRepaint, EachProgressLineIsOnScreenBeforeItsStepRuns)
{
    TruthTableT table;
    table.Reset(3);
    for (int row : {0, 1, 2, 5, 6})
        table.SetValue(row, true);
    PicturesT pictures = TestPictures();
    TraceT trace;
    SnapshotHostT host(&trace);
    FormulaSurfaceT surface(host, pictures, table);
    DrawForm(surface, "MDNF");
    ASSERT_EQ(host.shots.size(), 4u);
    // Four primes put the reduced form's lines at 90 to 150. The bands are therefore the progress
    // lines at 30, 50, 190 and 210, one for each repaint.
    const int y1 = 150;
    const int bands[] = {30, 50, y1 + 40, y1 + 60};
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(InkInBand(host.shots[k], bands[k])) << "the progress line shows";
        if (k + 1 < 4) {
            EXPECT_FALSE(InkInBand(host.shots[k], bands[k + 1])) << "the next one is not written yet";
        }
    }
}

TEST(MdnfReportHeight, EveryLineOfTheReportLiesOnTheSurface)
{
    // A fixed seed, with a plain remainder below instead of a distribution: the C++ standard fixes
    // the output of mt19937 but not that of its distributions, so the tables are the same with any
    // library.
    std::mt19937 random(20261222);
    for (int n : {4, 6, 7, 8}) {
        for (int density : {50, 85}) {
            SCOPED_TRACE(testing::Message() << "N = " << n << ", " << density << " %");
            TruthTableT table;
            table.Reset(n);
            for (int64_t r = 0; r < table.TableRows(); ++r)
                table.SetValue(r, static_cast<int>(random() % 100) < density);
            PicturesT pictures = TestPictures();
            TraceT trace;
            HeadlessHostT host(&trace);
            FormulaSurfaceT surface(host, pictures, table);
            surface.Canvas().SetTrace(&trace);
            DrawForm(surface, "MDNF");
            const int height = host.Picture().height();
            // The picture is at least as high as the 424 px view: a range of 300 gives 424, one of
            // 500 gives 500.
            EXPECT_EQ(height, std::max(424, host.ScrollRange()));
            for (const std::string &line : trace.Lines()) {
                int x = 0, y = 0;
                if (std::sscanf(line.c_str(), "text %d %d", &x, &y) == 2) {
                    EXPECT_LE(y + CanvasT::TextHeight, height) << line;
                }
            }
        }
    }
}

} // namespace
