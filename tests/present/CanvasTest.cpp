/*
 * Checks what CanvasT paints, where it leaves the pen and which lines it writes to its trace. The
 * fixture hands over a white 80 by 40 surface with an empty trace, so a test can compare the whole
 * trace and the exact set of pixels that are no longer white; a stray pixel then fails as surely
 * as a missing one. Lines and frames run as parameterised suites on the same fixture.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <set>
#include <utility>

#include "render/Canvas.h"
#include "tests/present/PresentFixture.h"

namespace {

using PixelSetT = std::set<std::pair<int, int>>;

// The pixels of the image that are not `background`.
PixelSetT PixelsOtherThan(const QImage &image, QRgb background)
{
    PixelSetT pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                pixels.insert({x, y});
    return pixels;
}

class CanvasFixture : public testing::Test {
protected:
    // Setting up may itself write to the trace, so it is emptied last; tests that compare all of
    // the trace's lines rely on that.
    CanvasFixture()
    {
        canvas.SetTrace(&trace);
        canvas.NewSurface(80, 40, 0);
        trace.Clear();
    }
    // Declared before the canvas, so it is destroyed after it: the canvas was given a pointer to
    // it.
    TraceT trace;
    CanvasT canvas;
};

struct LineCaseT {
    const char *name;
    QPoint from;
    QPoint to;
    PixelSetT painted;
    // Makes a failing case show up by its name instead of as a dump of its members.
    friend void PrintTo(const LineCaseT &value, std::ostream *os) { *os << value.name; }
};

class CanvasLine : public CanvasFixture, public testing::WithParamInterface<LineCaseT> {};

TEST_P(CanvasLine, LeavesOutTheEndPointAndMovesThePenThere)
{
    const LineCaseT &line = GetParam();
    canvas.MoveTo(line.from.x(), line.from.y());
    canvas.LineTo(line.to.x(), line.to.y());
    EXPECT_EQ(canvas.PenPos(), line.to);
    EXPECT_EQ(PixelsOtherThan(canvas.Image(), qRgb(255, 255, 255)), line.painted);
}

// The direction decides which end stays unpainted: from x = 14 to 10 the pixels 14 to 11 are
// drawn, from 10 to 14 the pixels 10 to 13. A line to the pen's own position therefore paints
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasLine,
                         testing::Values(LineCaseT{"leftwards", {14, 3}, {10, 3}, {{11, 3}, {12, 3}, {13, 3}, {14, 3}}},
                                         LineCaseT{
                                             "rightwards", {10, 3}, {14, 3}, {{10, 3}, {11, 3}, {12, 3}, {13, 3}}},
                                         LineCaseT{"upwards", {5, 9}, {5, 6}, {{5, 7}, {5, 8}, {5, 9}}},
                                         LineCaseT{"downwards", {5, 6}, {5, 9}, {{5, 6}, {5, 7}, {5, 8}}},
                                         LineCaseT{"diagonal", {2, 2}, {5, 5}, {{2, 2}, {3, 3}, {4, 4}}},
                                         LineCaseT{"to the pen itself", {7, 7}, {7, 7}, {}}),
                         [](const auto &testCase) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the spaces of "to the pen itself" have to go.
                             std::string name = testCase.param.name;
                             for (char &c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

TEST_F(CanvasFixture, FillRectLeavesOutTheRightAndBottomEdges)
{
    canvas.SetBrushColor(Qt::black);
    // The last two numbers are the excluded right and bottom edges, not a size: columns 5 to 7 and
    // rows 6 and 7, six pixels.
    canvas.FillRect(5, 6, 8, 8);
    EXPECT_EQ(PixelsOtherThan(canvas.Image(), qRgb(255, 255, 255)),
              (PixelSetT{{5, 6}, {6, 6}, {7, 6}, {5, 7}, {6, 7}, {7, 7}}));
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{"fill 5 6 8 8"});
}

TEST_F(CanvasFixture, TextIsOpaqueInTheBrushColourOverItsCellOnly)
{
    const QRgb red = qRgb(255, 0, 0);
    canvas.SetBrushColor(red);
    // A red ground makes the white cell visible; on the fresh white surface an opaque background
    // could not be told from none.
    canvas.FillRect(0, 0, 80, 40);
    canvas.SetBrushColor(Qt::white);
    canvas.TextOut(10, 20, "X1");

    const int width = TextWidth("X1");
    EXPECT_EQ(canvas.PenPos(), QPoint(10 + width, 20));
    const QRect cell(10, 20, width, CanvasT::TextHeight);
    const QImage &image = canvas.Image();
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool inCell = cell.contains(x, y);
            // Holds in both directions: no red may be left inside the cell, and nothing but red
            // may be found outside it.
            EXPECT_EQ(image.pixel(x, y) == red, !inCell) << x << "," << y;
            white += inCell && image.pixel(x, y) == qRgb(255, 255, 255);
        }
    // Some white proves that the ground of the cell was painted, and less than the full cell
    // proves that glyphs were drawn on it.
    EXPECT_GT(white, 0);
    EXPECT_LT(white, width * CanvasT::TextHeight);
    EXPECT_EQ(trace.Lines().back(), TextLine(10, 20, "X1"));
}

TEST_F(CanvasFixture, LineFeedIsDrawnInLineAndQuotedInTheTrace)
{
    // The text holds a backslash, a quote and a real line feed. The trace escapes all three, which
    // keeps the entry on one line.
    canvas.TextOut(2, 5, "a\\b\"c\nd");
    EXPECT_EQ(trace.Lines(),
              std::vector<std::string>{"text 2 5 " + std::to_string(canvas.PenPos().x() - 2) + " \"a\\\\b\\\"c\\nd\""});
    // Paint below one text height would mean that the line feed had started a second line.
    for (const auto &[x, y] : PixelsOtherThan(canvas.Image(), qRgb(255, 255, 255))) {
        EXPECT_GE(y, 5);
        EXPECT_LT(y, 5 + CanvasT::TextHeight);
    }
    // A lower bound only: the line feed may add some width of its own, but must not take any away
    // from the other characters.
    EXPECT_GE(canvas.PenPos().x(), 2 + TextWidth("a\\b\"cd"));
}

TEST_F(CanvasFixture, DrawsAPictureAtItsOwnSizeWithoutMovingThePen)
{
    QImage sign(7, 4, QImage::Format_RGB32);
    sign.fill(qRgb(0, 0, 255));
    canvas.MoveTo(30, 30);
    canvas.Draw(20, 10, PictureT(sign), "Conj");
    // An empty picture paints nothing, yet it still leaves its line in the trace.
    canvas.Draw(50, 10, PictureT(), "Disj");
    EXPECT_EQ(canvas.PenPos(), QPoint(30, 30));
    PixelSetT expected;
    for (int y = 10; y < 14; ++y)
        for (int x = 20; x < 27; ++x)
            expected.insert({x, y});
    EXPECT_EQ(PixelsOtherThan(canvas.Image(), qRgb(255, 255, 255)), expected);
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"sign Conj 20 10", "sign Disj 50 10"}));
}

TEST_F(CanvasFixture, ResizingKeepsTheDrawingAndAddsWhite)
{
    canvas.SetBrushColor(Qt::black);
    canvas.FillRect(0, 38, 80, 40);
    // Narrower and taller at once: columns 70 to 79 are lost and rows 40 to 59 are new. Row 39,
    // the lower of the two black rows, must survive right up to the new edge at x = 69.
    canvas.ResizeSurface(70, 60, 60);
    const QImage &image = canvas.Image();
    ASSERT_EQ(image.size(), QSize(70, 60));
    EXPECT_EQ(image.pixel(69, 39), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(69, 40), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, 59), qRgb(255, 255, 255));
    EXPECT_EQ(trace.Lines().back(), "surface 70 60 60");
}

TEST_F(CanvasFixture, APenColourIsRecordedWhenItChangesAndColoursTextsAndLines)
{
    const QRgb blue = qRgb(31, 119, 180);
    // Black is already the pen of a fresh surface, and the second blue repeats the first, so only
    // one of these three calls may reach the trace.
    canvas.SetPenColor(Qt::black);
    canvas.SetPenColor(QColor(blue));
    canvas.SetPenColor(QColor(blue));
    canvas.MoveTo(60, 30);
    canvas.LineTo(70, 30);
    canvas.TextOut(2, 2, "X1");
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"pen #1F77B4", "line 60 30 70 30", TextLine(2, 2, "X1")}));
    const QImage &image = canvas.Image();
    EXPECT_EQ(image.pixel(60, 30), blue);
    EXPECT_EQ(image.pixel(69, 30), blue);
    // Glyphs are smoothed into the white: blue, not grey, where they are.
    bool blueText = false;
    // Grey has equal channels, so a lead of blue over red by more than 60 can come only from a
    // coloured glyph; the full pen colour leads by 180 - 31 = 149.
    for (int y = 2; y < 2 + CanvasT::TextHeight; ++y)
        for (int x = 2; x < 2 + TextWidth("X1"); ++x)
            blueText = blueText || qBlue(image.pixel(x, y)) > qRed(image.pixel(x, y)) + 60;
    EXPECT_TRUE(blueText);
    // Columns 0 to 54 of rows 20 to 39 lie below the text and left of the line, so nothing may
    // have been painted there.
    EXPECT_EQ(PixelsOtherThan(image.copy(0, 20, 55, 20), qRgb(255, 255, 255)), PixelSetT{});
}

TEST_F(CanvasFixture, AFreshSurfaceDrawsInBlackAgain)
{
    canvas.SetPenColor(Qt::red);
    canvas.NewSurface(20, 10, 0);
    // Drops the lines of the pen change and the new surface, leaving the line below as the only
    // entry.
    trace.Clear();
    canvas.MoveTo(0, 5);
    canvas.LineTo(4, 5);
    EXPECT_EQ(canvas.Image().pixel(1, 5), qRgb(0, 0, 0));
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{"line 0 5 4 5"});
    canvas.SetPenColor(Qt::black);
    EXPECT_EQ(trace.Lines().size(), 1u) << "black is the fresh surface's pen";
}

TEST_F(CanvasFixture, ShadeFillsInItsOwnColourWhateverTheBrush)
{
    const QRgb yellow = qRgb(255, 240, 170);
    // A black brush would show up at once if the shade used it in place of its own colour.
    canvas.SetBrushColor(Qt::black);
    canvas.ShadeRect(5, 6, 8, 8, QColor(yellow));
    PixelSetT shaded;
    for (const auto &pixel : PixelsOtherThan(canvas.Image(), qRgb(255, 255, 255))) {
        EXPECT_EQ(canvas.Image().pixel(pixel.first, pixel.second), yellow);
        shaded.insert(pixel);
    }
    EXPECT_EQ(shaded, (PixelSetT{{5, 6}, {6, 6}, {7, 6}, {5, 7}, {6, 7}, {7, 7}}));
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{"shade 5 6 8 8 #FFF0AA"});
}

// One choice of sides, with the letters the trace spells it by and the sides expected in the
// image, stated apart from the flags so that the test does not derive them from its own input.
struct FrameCaseT {
    const char *name;
    unsigned sides;
    const char *spelt;
    // Of the frame 10..19 x 4..11, 2 px wide: which of its pixels are drawn.
    bool left, top, right, bottom;
    friend void PrintTo(const FrameCaseT &value, std::ostream *os) { *os << value.name; }
};

class CanvasFrame : public CanvasFixture, public testing::WithParamInterface<FrameCaseT> {};

TEST_P(CanvasFrame, DrawsItsSidesInwardsOnly)
{
    const FrameCaseT &frame = GetParam();
    canvas.SetPenColor(Qt::red);
    // The change to red has written a pen line, which must not stand before the frame's.
    trace.Clear();
    canvas.MoveTo(3, 3);
    canvas.FrameRect(10, 4, 20, 12, 2, frame.sides);
    EXPECT_EQ(canvas.PenPos(), QPoint(3, 3));
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{std::string("frame 10 4 20 12 2 ") + frame.spelt});
    // A corner belongs to both of its sides: with the right side open, the top still paints (18,
    // 4) and (19, 4).
    PixelSetT expected;
    for (int y = 4; y < 12; ++y)
        for (int x = 10; x < 20; ++x)
            if ((frame.left && x < 12) || (frame.right && x >= 18) || (frame.top && y < 6) || (frame.bottom && y >= 10))
                expected.insert({x, y});
    EXPECT_EQ(PixelsOtherThan(canvas.Image(), qRgb(255, 255, 255)), expected);
}

// With no sides the frame paints nothing, but its trace line is still written and ends in the
// space before the missing letters.
INSTANTIATE_TEST_SUITE_P(Sides, CanvasFrame,
                         testing::Values(FrameCaseT{"All", CanvasT::AllSides, "LTRB", true, true, true, true},
                                         FrameCaseT{"OpenAtTheRight", CanvasT::Left | CanvasT::Top | CanvasT::Bottom,
                                                    "LTB", true, true, false, true},
                                         FrameCaseT{"OpenAtTheTopAndTheLeft", CanvasT::Right | CanvasT::Bottom, "RB",
                                                    false, false, true, true},
                                         FrameCaseT{"None", 0, "", false, false, false, false}),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

} // namespace
