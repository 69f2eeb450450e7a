#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <random>
#include <sstream>

#include "Canvas.h"
#include "DisplayList.h"
#include "PresentFixture.h"
#include "Replay.h"

namespace {

std::string ColorName(QRgb color) { return QColor(color).name(QColor::HexRgb).toUpper().toStdString(); }

// An operation written as its trace line says it, the surface without its range.
std::string AsTraceLine(const DisplayListT &list, const DrawOpT &op)
{
    std::ostringstream line;
    switch (op.kind) {
    case DrawOpT::KindT::Surface: line << "surface " << op.x0 << ' ' << op.y0; break;
    case DrawOpT::KindT::Fill: line << "fill " << op.x0 << ' ' << op.y0 << ' ' << op.x1 << ' ' << op.y1; break;
    case DrawOpT::KindT::Text:
        line << "text " << op.x0 << ' ' << op.y0 << ' ' << op.x1 << ' ' << QuoteTraceText(list.Text(op));
        break;
    case DrawOpT::KindT::Line: line << "line " << op.x0 << ' ' << op.y0 << ' ' << op.x1 << ' ' << op.y1; break;
    case DrawOpT::KindT::Picture: line << "sign " << list.Picture(op).name << ' ' << op.x0 << ' ' << op.y0; break;
    case DrawOpT::KindT::Pen: line << "pen " << ColorName(op.color); break;
    case DrawOpT::KindT::Shade:
        line << "shade " << op.x0 << ' ' << op.y0 << ' ' << op.x1 << ' ' << op.y1 << ' ' << ColorName(op.color);
        break;
    case DrawOpT::KindT::Frame:
        line << "frame " << op.x0 << ' ' << op.y0 << ' ' << op.x1 << ' ' << op.y1 << ' ' << op.first << ' ';
        for (const auto &[side, letter] :
             {std::pair{CanvasT::Left, 'L'}, {CanvasT::Top, 'T'}, {CanvasT::Right, 'R'}, {CanvasT::Bottom, 'B'}})
            if (op.length & side)
                line << letter;
        break;
    }
    return line.str();
}

// The trace's lines without repaints, and surfaces without their range.
std::vector<std::string> DrawingLines(const TraceT &trace)
{
    std::vector<std::string> lines;
    for (const std::string &line : trace.Lines()) {
        if (line == "repaint")
            continue;
        lines.push_back(line.starts_with("surface ") ? line.substr(0, line.rfind(' ')) : line);
    }
    return lines;
}

struct TableCaseT {
    const char *name;
    int varCount;
    // Each row is one of the presentation's terms with this chance (seeded,
    // so always the same table).
    double density;
    friend void PrintTo(const TableCaseT &value, std::ostream *os) { *os << value.name; }
};

// Small, tall (the scroll bar narrows the surface), wide and growing drawings.
constexpr TableCaseT tableCases[] = {
    {"three", 3, 0.5}, {"five", 5, 0.5}, {"six_tall", 6, 0.5}, {"twelve_wide", 12, 0.002}, {"seven_sparse", 7, 0.1},
};

class ReplayedPresentation : public SurfaceFixture,
                             public testing::WithParamInterface<std::tuple<PresentationT, TableCaseT>> {
protected:
    void SetUp() override
    {
        const auto &[presentation, table] = GetParam();
        std::mt19937 random(static_cast<unsigned>(table.varCount * 1000 + table.density * 100));
        std::bernoulli_distribution term(table.density);
        this->table.Reset(table.varCount, !presentation.termValue);
        for (int64_t row = 0; row < (int64_t{1} << table.varCount); ++row)
            if (term(random))
                this->table.SetValue(row, presentation.termValue);
        presentation.draw(surface);
    }
};

TEST_P(ReplayedPresentation, HoldsEveryOperationOfTheTraceInItsOrder)
{
    const DisplayListT &list = surface.Canvas().DisplayList();
    std::vector<std::string> lines;
    for (const DrawOpT &op : list.Ops())
        lines.push_back(AsTraceLine(list, op));
    EXPECT_EQ(lines, DrawingLines(trace));
    EXPECT_EQ(list.Size(), host.Picture().size());
}

TEST_P(ReplayedPresentation, DrawnAgainWithThePicturesIsTheSurfacePixelForPixel)
{
    const QImage replayed = RenderImage(surface.Canvas().DisplayList(), 1, SignDrawingT::Pictures);
    EXPECT_EQ(replayed, host.Picture().convertToFormat(QImage::Format_RGB32));
}

TEST_P(ReplayedPresentation, AtTwiceTheSizeEveryPixelBecomesFourAndTheSignsAreShapes)
{
    const QImage surfaceImage = host.Picture().convertToFormat(QImage::Format_RGB32);
    const DisplayListT &list = surface.Canvas().DisplayList();
    const QImage doubled = RenderImage(list, 2, SignDrawingT::Shapes);
    ASSERT_EQ(doubled.size(), surfaceImage.size() * 2);
    // Bars and fills lie on whole pixels, so they double exactly; texts and
    // signs are drawn anew and are checked apart.
    QRgb pen = qRgb(0, 0, 0);
    for (const DrawOpT &op : list.Ops()) {
        if (op.kind == DrawOpT::KindT::Pen)
            pen = op.color;
        if (op.kind == DrawOpT::KindT::Line && op.y0 == op.y1 && op.x0 != op.x1) {
            // The leftmost pixel it paints; a sign may cover its other end.
            const int x = op.x0 < op.x1 ? op.x0 : op.x1 + 1;
            if (x >= surfaceImage.width() || op.y0 >= surfaceImage.height())
                continue;
            ASSERT_EQ(surfaceImage.pixel(x, op.y0), pen);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    ASSERT_EQ(doubled.pixel(2 * x + dx, 2 * op.y0 + dy), pen) << AsTraceLine(list, op);
        }
        if (op.kind == DrawOpT::KindT::Picture && 2 * op.x0 + 26 <= doubled.width() &&
            2 * op.y0 + 26 <= doubled.height()) {
            // The test pictures are plain colours; the shape draws black
            // strokes on that ground.
            const QImage box = doubled.copy(2 * op.x0, 2 * op.y0, 24, 26);
            const QImage picture = list.Picture(op).image;
            int black = 0;
            int ground = 0;
            for (int y = 0; y < box.height(); ++y)
                for (int x = 0; x < box.width(); ++x) {
                    const QColor colour = box.pixelColor(x, y);
                    black += std::max({colour.red(), colour.green(), colour.blue()}) < 40;
                    ground += colour.rgb() == picture.pixel(0, 0);
                }
            ASSERT_GT(black, 20) << AsTraceLine(list, op);
            ASSERT_GT(ground, 24 * 26 / 2) << AsTraceLine(list, op);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplayedPresentation,
                         testing::Combine(testing::ValuesIn(Presentations()), testing::ValuesIn(tableCases)),
                         [](const auto &info) {
                             std::string name(std::get<0>(info.param).name);
                             std::erase(name, '-');
                             return name + "_" + std::get<1>(info.param).name;
                         });

class DisplayListFixture : public testing::Test {
protected:
    CanvasT canvas;
};

// A surface made narrower cuts off what stood past its new edge, for good:
// widening it again brings white, not the old drawing.
TEST_F(DisplayListFixture, WhatANarrowerSurfaceCutOffStaysCutOff)
{
    canvas.NewSurface(80, 30, 0);
    canvas.SetBrushColor(QColor(200, 220, 240));
    canvas.FillRect(0, 0, 80, 30);
    canvas.TextOut(50, 5, "X12");
    canvas.MoveTo(75, 20);
    canvas.LineTo(40, 20);
    canvas.ResizeSurface(60, 30, 0);
    canvas.ResizeSurface(90, 40, 0);
    canvas.TextOut(62, 22, "X3");
    const QImage replayed = RenderImage(canvas.DisplayList(), 1, SignDrawingT::Pictures);
    EXPECT_EQ(replayed, canvas.Image());
    EXPECT_EQ(replayed.pixel(70, 20), qRgb(255, 255, 255));
    EXPECT_EQ(replayed.pixel(50, 20), qRgb(0, 0, 0));
}

TEST_F(DisplayListFixture, ANewSurfaceBeginsAFreshList)
{
    canvas.NewSurface(40, 30, 0);
    canvas.TextOut(1, 2, "X1");
    canvas.NewSurface(50, 20, 0);
    canvas.TextOut(3, 4, "X2");
    const DisplayListT &list = canvas.DisplayList();
    ASSERT_EQ(list.Ops().size(), 2u);
    EXPECT_EQ(AsTraceLine(list, list.Ops()[0]), "surface 50 20");
    EXPECT_EQ(list.Text(list.Ops()[1]), "X2");
    EXPECT_EQ(list.TextTops(), std::vector<int>{4});
    EXPECT_EQ(list.Size(), QSize(50, 20));
}

// A surface that could not be made keeps the drawing before, and its list.
TEST_F(DisplayListFixture, ASurfaceThatCannotBeMadeKeepsTheListBefore)
{
    canvas.NewSurface(40, 30, 0);
    canvas.TextOut(1, 2, "X1");
    EXPECT_THROW(canvas.NewSurface(1 << 16, 1 << 16, 0), SurfaceAllocationErrorT);
    EXPECT_EQ(canvas.DisplayList().Size(), QSize(40, 30));
    EXPECT_EQ(canvas.DisplayList().Ops().size(), 2u);
}

TEST_F(DisplayListFixture, TextsKeepTheirBytesAndLineFeeds)
{
    canvas.NewSurface(200, 60, 0);
    canvas.TextOut(1, 2, "No Webb \n \"quoted\"");
    canvas.TextOut(5, 30, "");
    canvas.TextOut(5, 40, "X7");
    const DisplayListT &list = canvas.DisplayList();
    EXPECT_EQ(list.Text(list.Ops()[1]), "No Webb \n \"quoted\"");
    EXPECT_EQ(list.Text(list.Ops()[2]), "");
    EXPECT_EQ(list.Text(list.Ops()[3]), "X7");
    EXPECT_EQ(list.TextTops(), (std::vector<int>{2, 30, 40}));
    EXPECT_EQ(RenderImage(list, 1, SignDrawingT::Pictures), canvas.Image());
}

TEST_F(DisplayListFixture, APictureDrawnManyTimesIsKeptOnceUnderEachName)
{
    const PicturesT pictures = TestPictures();
    canvas.NewSurface(100, 30, 0);
    for (int i = 0; i < 5; ++i) {
        canvas.Draw(16 * i, 2, pictures.SignConj, "Conj");
        canvas.Draw(16 * i, 15, pictures.SignDisj, "Disj");
    }
    const DisplayListT &list = canvas.DisplayList();
    const DrawnPictureT &first = list.Picture(list.Ops()[1]);
    EXPECT_EQ(first.name, "Conj");
    EXPECT_EQ(&list.Picture(list.Ops()[9]), &first);
    EXPECT_EQ(list.Picture(list.Ops()[10]).name, "Disj");
    EXPECT_EQ(list.Picture(list.Ops()[10]).image, pictures.SignDisj.Image());
}

// A sign whose picture did not load draws nothing on the surface, and so
// nothing as a shape either.
TEST_F(DisplayListFixture, ASignWithoutPictureDrawsNoShape)
{
    canvas.NewSurface(40, 20, 0);
    canvas.Draw(2, 2, PictureT(), "Conj");
    const QImage doubled = RenderImage(canvas.DisplayList(), 2, SignDrawingT::Shapes);
    QImage white(doubled.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(doubled, white);
}

TEST_F(DisplayListFixture, APictureThatIsNoSignStaysAPictureAtEveryScale)
{
    QImage start(3, 2, QImage::Format_RGB32);
    start.fill(qRgb(10, 200, 30));
    start.setPixel(0, 0, qRgb(250, 0, 0));
    const DisplayListT list = DisplayListT::OfPicture(start);
    EXPECT_EQ(list.Size(), QSize(3, 2));
    EXPECT_EQ(RenderImage(list, 1, SignDrawingT::Pictures), start);
    const QImage tripled = RenderImage(list, 3, SignDrawingT::Shapes);
    ASSERT_EQ(tripled.size(), QSize(9, 6));
    EXPECT_EQ(tripled.pixel(2, 2), qRgb(250, 0, 0));
    EXPECT_EQ(tripled.pixel(3, 0), qRgb(10, 200, 30));
}

TEST_F(DisplayListFixture, NoSurfaceRendersNoImage)
{
    EXPECT_TRUE(RenderImage(DisplayListT(), 2, SignDrawingT::Shapes).isNull());
}

TEST_F(DisplayListFixture, APictureLargerThanTheSurfaceCapIsRefusedBeforeAnyMemoryIsTaken)
{
    DisplayListT list;
    list.NewSurface(1 << 15, 1 << 13);
    try {
        RenderImage(list, 2, SignDrawingT::Shapes);
        FAIL() << "no error";
    } catch (const SurfaceAllocationErrorT &error) {
        EXPECT_STREQ(error.what(), "Not enough memory for a picture of 65536 x 16384 pixels");
    }
}

// The replay draws in the painter's coordinates and keeps its state and clip.
TEST_F(DisplayListFixture, ReplayKeepsThePaintersStateAndClip)
{
    canvas.NewSurface(20, 20, 0);
    canvas.SetBrushColor(Qt::black);
    canvas.FillRect(0, 0, 20, 20);
    QImage target(40, 20, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    painter.translate(20, 0);
    painter.setClipRect(QRect(0, 0, 10, 20));
    painter.setPen(Qt::red);
    ReplayDrawing(canvas.DisplayList(), painter, SignDrawingT::Pictures);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
    EXPECT_EQ(painter.clipBoundingRect(), QRectF(0, 0, 10, 20));
    painter.end();
    EXPECT_EQ(target.pixel(19, 5), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(20, 5), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(29, 5), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(30, 5), qRgb(255, 255, 255));
}

} // namespace
