#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <random>
#include <sstream>

#include "export/BmpBands.h"
#include "export/PngBands.h"
#include "render/Canvas.h"
#include "render/DisplayList.h"
#include "render/Replay.h"
#include "table/FormulaProgram.h"
#include "tests/present/PresentFixture.h"
#include "tests/present/RandomFormula.h"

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

// The bytes Qt writes of an image in a format.
QByteArray Encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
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

// The canvas paints the surface as it draws, so the replay is set beside
// pixels of its own.
class ReplayedPresentation : public SurfaceFixture,
                             public testing::WithParamInterface<std::tuple<PresentationT, TableCaseT>> {
protected:
    ReplayedPresentation() : SurfaceFixture(CanvasT::PixelsT::Eager) {}

    void SetUp() override
    {
        const auto &[presentation, table] = GetParam();
        std::mt19937 random(static_cast<unsigned>(table.varCount * 1000 + table.density * 100));
        std::bernoulli_distribution term(table.density);
        this->table.Reset(table.varCount, !presentation.termValue);
        for (int64_t row = 0; row < (int64_t{1} << table.varCount); ++row)
            if (term(random))
                this->table.SetValue(row, presentation.termValue);
        // The presentation of a formula gets one with bars and brackets to
        // replay, wider than the view for the wide table and never so wide
        // that the pictures at scale 4 outgrow the memory.
        if (PresentationRefusal(presentation, this->table).Refuses()) {
            FormulaT formula;
            while (formula.NodeCount() < 2 * table.varCount || formula.NodeCount() > 6 * table.varCount)
                formula = RandomFormula(random, table.varCount, 6);
            MakeFormulaTable(std::move(formula), this->table);
        }
        DrawForm(presentation);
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
    ASSERT_FALSE(host.Painted().isNull());
    const QImage replayed = RenderImage(surface.Canvas().DisplayList(), 1, SignDrawingT::Pictures);
    EXPECT_EQ(replayed, host.Picture().convertToFormat(QImage::Format_RGB32));
}

// Bands of a few rows cut texts, bars and signs at every height; a region
// narrower than the surface cuts them at the sides too.
TEST_P(ReplayedPresentation, EveryPartDrawnByItselfIsThatPartOfTheSurface)
{
    const QImage surfaceImage = host.Picture().convertToFormat(QImage::Format_RGB32);
    const DisplayListT &list = surface.Canvas().DisplayList();
    const int width = surfaceImage.width();
    const int height = surfaceImage.height();
    for (const int rows : {1, 7, 64, 100, 301}) {
        for (int top = rows > 1 ? 3 : 0; top < height; top += rows) {
            const QRect band(0, top, width, std::min(rows, height - top));
            ASSERT_EQ(RenderRegion(list, band, 1, SignDrawingT::Pictures), surfaceImage.copy(band))
                << rows << " rows from " << top;
        }
    }
    for (const QRect &region :
         {QRect(5, 17, 40, 23), QRect(width / 2, height / 3, width / 2, 50), QRect(width - 9, 0, 9, height)}) {
        const QRect inside = region.intersected(surfaceImage.rect());
        EXPECT_EQ(RenderRegion(list, inside, 1, SignDrawingT::Pictures), surfaceImage.copy(inside)) << inside.x();
    }
}

// Band by band from the bottom, the file is what Qt writes of the whole
// picture, at every scale.
TEST_P(ReplayedPresentation, WrittenInBandsTheBmpIsTheOneOfTheWholePicture)
{
    const DisplayListT &list = surface.Canvas().DisplayList();
    for (const int scale : {1, 2}) {
        const SignDrawingT signs = scale == 1 ? SignDrawingT::Pictures : SignDrawingT::Shapes;
        const QImage whole = scale == 1 ? host.Picture() : RenderImage(list, scale, signs);
        const QByteArray expected = Encoded(whole, "bmp");
        for (const int bandRows : {0, 1, 13, 50}) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
            ASSERT_TRUE(WriteBmpInBands(list, scale, signs, buffer, bandRows));
            ASSERT_EQ(bytes.size(), expected.size()) << "scale " << scale << ", bands of " << bandRows;
            EXPECT_TRUE(bytes == expected) << "scale " << scale << ", bands of " << bandRows;
        }
    }
}

struct PngBandsCaseT {
    int scale;
    std::vector<int> bandRows;
};

// Band by band from the top, the PNG decodes to the pixels of the whole
// picture as Qt writes it, at every scale of an export. Bands of 13 and 50
// rows end short of the picture's last row; 0 is the default band, the whole
// of these small pictures. A band of one row replays the drawing once a row,
// enough at the surface's own size; the larger scales take one band height
// each, as they cost up to sixteen times the pixels.
TEST_P(ReplayedPresentation, WrittenInBandsThePngHoldsThePixelsOfTheWholePicture)
{
    const PngBandsCaseT cases[] = {{1, {0, 1, 13, 50}}, {2, {0, 13, 50}}, {3, {50}}, {4, {13}}};
    const DisplayListT &list = surface.Canvas().DisplayList();
    for (const PngBandsCaseT &c : cases) {
        const SignDrawingT signs = c.scale == 1 ? SignDrawingT::Pictures : SignDrawingT::Shapes;
        const QImage whole = c.scale == 1 ? host.Picture() : RenderImage(list, c.scale, signs);
        const QImage expected = QImage::fromData(Encoded(whole, "png"), "png").convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(expected.size(), list.Size() * c.scale);
        for (const int bandRows : c.bandRows) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
            ASSERT_TRUE(WritePngInBands(list, c.scale, signs, buffer, bandRows));
            const QImage decoded = QImage::fromData(bytes, "png");
            ASSERT_FALSE(decoded.isNull()) << "scale " << c.scale << ", bands of " << bandRows;
            EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), expected)
                << "scale " << c.scale << ", bands of " << bandRows;
        }
    }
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
                         [](const auto &testCase) {
                             std::string name(std::get<0>(testCase.param).name);
                             std::erase(name, '-');
                             return name + "_" + std::get<1>(testCase.param).name;
                         });

class DisplayListFixture : public testing::Test {
protected:
    CanvasT canvas{CanvasT::PixelsT::Eager};
};

// Every row of a BMP file is padded to whole words, by 0 to 3 bytes.
TEST_F(DisplayListFixture, BandsWriteTheBmpOfEveryWidth)
{
    for (int width = 1; width <= 9; ++width) {
        canvas.NewSurface(width, 5, 0);
        canvas.SetBrushColor(QColor(250, 128, 3));
        canvas.FillRect(0, 1, width, 3);
        canvas.MoveTo(width, 4);
        canvas.LineTo(0, 4);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(WriteBmpInBands(canvas.DisplayList(), 1, SignDrawingT::Pictures, buffer, 2));
        EXPECT_TRUE(bytes == Encoded(canvas.Image(), "bmp")) << width;
    }
}

// The PNG's header is the one Qt writes for the picture (8-bit RGB, no
// interlace), and its pixels are the picture's, in bands that do and do not
// divide the height.
TEST_F(DisplayListFixture, BandsWriteThePngOfEveryWidthAndHeight)
{
    for (int width = 1; width <= 9; width += 4) {
        for (const int height : {1, 4, 5}) {
            canvas.NewSurface(width, height, 0);
            canvas.SetBrushColor(QColor(250, 128, 3));
            canvas.FillRect(0, 0, width, (height + 1) / 2);
            canvas.MoveTo(width, height - 1);
            canvas.LineTo(0, height - 1);
            const QByteArray qtBytes = Encoded(canvas.Image(), "png");
            for (const int bandRows : {1, 2, 4}) {
                QByteArray bytes;
                QBuffer buffer(&bytes);
                ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
                ASSERT_TRUE(WritePngInBands(canvas.DisplayList(), 1, SignDrawingT::Pictures, buffer, bandRows));
                // The signature, then IHDR: its length, name, size, bit
                // depth, colour type and methods, and its CRC.
                constexpr int headerBytes = 8 + 4 + 4 + 13 + 4;
                EXPECT_EQ(bytes.left(headerBytes), qtBytes.left(headerBytes)) << width << " x " << height;
                EXPECT_EQ(bytes[8 + 4 + 4 + 8], 8) << "bit depth";
                EXPECT_EQ(bytes[8 + 4 + 4 + 9], 2) << "colour type RGB";
                EXPECT_EQ(QImage::fromData(bytes, "png").convertToFormat(QImage::Format_RGB32), canvas.Image())
                    << width << " x " << height << ", bands of " << bandRows;
            }
        }
    }
}

// The drawing of a surface is a list of its own: drawing on, and a new
// surface, leave a list handed out as it was, and so what it shows.
TEST_F(DisplayListFixture, AListHandedOutStaysAsItWas)
{
    CanvasT onDemand;
    onDemand.NewSurface(60, 30, 0);
    onDemand.TextOut(2, 2, "X1");
    const std::shared_ptr<const DisplayListT> handedOut = onDemand.SharedDisplayList();
    const QImage before = RenderImage(*handedOut, 1, SignDrawingT::Pictures);
    onDemand.TextOut(30, 2, "X2");
    onDemand.ResizeSurface(80, 30, 0);
    EXPECT_EQ(handedOut->Ops().size(), 2u);
    EXPECT_EQ(handedOut->Size(), QSize(60, 30));
    EXPECT_EQ(RenderImage(*handedOut, 1, SignDrawingT::Pictures), before);
    EXPECT_EQ(onDemand.DisplayList().Ops().size(), 4u);
    onDemand.NewSurface(10, 10, 0);
    EXPECT_EQ(handedOut->Ops().size(), 2u);
    EXPECT_NE(onDemand.SharedDisplayList(), handedOut);
}

// Drawn from its list, a surface has the pixels of one painted as it was
// drawn, after every kind of operation.
TEST_F(DisplayListFixture, ASurfaceOnDemandHasThePixelsOfOnePainted)
{
    const PicturesT pictures = TestPictures();
    CanvasT onDemand;
    for (CanvasT *each : {&canvas, &onDemand}) {
        each->NewSurface(90, 40, 0);
        each->SetBrushColor(QColor(200, 220, 240));
        each->FillRect(0, 0, 90, 40);
        each->TextOut(3, 3, "X12");
        each->MoveTo(50, 20);
        each->LineTo(10, 20);
        each->LineTo(30, 35);
        each->Draw(60, 5, pictures.SignConj, "Conj");
        each->ResizeSurface(100, 45, 0);
        each->TextOut(70, 30, "done.");
    }
    EXPECT_EQ(onDemand.Image(), canvas.Image());
    EXPECT_EQ(onDemand.Size(), canvas.Size());
}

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
