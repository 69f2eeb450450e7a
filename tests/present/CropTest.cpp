#include <gtest/gtest.h>

#include <QImage>

#include "render/Crop.h"
#include "render/Replay.h"
#include "tests/present/PresentFixture.h"

namespace {

constexpr QRgb White = qRgb(255, 255, 255);

// The first pixel of `image` outside `inside` that is not white, as "x,y";
// empty when there is none.
std::string DrawnOutside(const QImage &image, const QRect &inside)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!inside.contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) != (White & 0xFFFFFF))
                return std::to_string(x) + "," + std::to_string(y);
    return {};
}

// The part `frame` of `image`, white where the frame lies outside it.
QImage PartOf(const QImage &image, const QRect &frame)
{
    QImage part(frame.size(), QImage::Format_RGB32);
    part.fill(White);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (image.rect().contains(frame.left() + x, frame.top() + y))
                part.setPixel(x, y, image.pixel(frame.left() + x, frame.top() + y));
    return part;
}

struct CropCaseT {
    const char *form;
    const char *column;
    int ones = 0;
};

class CropTest : public SurfaceFixture, public testing::WithParamInterface<CropCaseT> {};

// The cropped drawing is the drawing's pixels around what it draws, with a
// white margin, and nothing drawn lies outside it.
TEST_P(CropTest, HoldsEverythingDrawnInAWhiteMargin)
{
    const CropCaseT &c = GetParam();
    if (c.ones > 0) {
        SetOnes(c.ones, {0, (int64_t{1} << c.ones) - 1});
    } else {
        SetColumn(c.column);
    }
    DrawForm(c.form);
    const DisplayListT &list = surface.Canvas().DisplayList();
    const QImage whole = RenderImage(list, 1, SignDrawingT::Pictures);
    const QRect bounds = DrawnBounds(list);
    ASSERT_FALSE(bounds.isNull());
    EXPECT_TRUE(QRect(QPoint(0, 0), list.Size()).contains(bounds));
    const QRect frame = bounds.adjusted(-CropMargin, -CropMargin, CropMargin, CropMargin);
    // A letter may reach a pixel or two past its cell ("T" to the left).
    constexpr int Overhang = 2;
    EXPECT_EQ(DrawnOutside(whole, bounds.adjusted(-Overhang, -Overhang, Overhang, Overhang)), "")
        << "bounds " << bounds.x() << ',' << bounds.y() << ' ' << bounds.width() << 'x' << bounds.height();

    const DisplayListT cropped = CroppedDrawing(list);
    EXPECT_EQ(cropped.Size(), bounds.size() + QSize(2 * CropMargin, 2 * CropMargin));
    const QImage image = RenderImage(cropped, 1, SignDrawingT::Pictures);
    EXPECT_EQ(DrawnOutside(image, QRect(CropMargin, CropMargin, bounds.width(), bounds.height())
                                      .adjusted(-Overhang, -Overhang, Overhang, Overhang)),
              "");
    EXPECT_EQ(image, PartOf(whole, frame));
    // Drawn anew larger, it is the drawing's own larger picture cut the same way.
    EXPECT_EQ(RenderImage(cropped, 2, SignDrawingT::Shapes),
              PartOf(RenderImage(list, 2, SignDrawingT::Shapes), QRect(frame.topLeft() * 2, frame.size() * 2)));
}

INSTANTIATE_TEST_SUITE_P(Presentations, CropTest,
                         testing::Values(CropCaseT{"ISNF-1", "01101001"}, CropCaseT{"DSNF", "0110"},
                                         CropCaseT{"KMap", "0110100110010110"},
                                         CropCaseT{"PrimeChart", "0111011001110110"}, CropCaseT{"ANF", "01101000"},
                                         CropCaseT{"Properties", "0110"}, CropCaseT{"MDNF", "01110110"},
                                         CropCaseT{"DSNF", "", 12}),
                         [](const testing::TestParamInfo<CropCaseT> &param) {
                             std::string name = param.param.form;
                             std::erase(name, '-');
                             return name + "_" + std::to_string(param.index);
                         });

// What a surface cut off when it shrank stays cut off in its crop, and the
// surface's own white fill is no part of what is drawn.
TEST(Crop, KeepsWhatTheSurfaceCutOff)
{
    DisplayListT list;
    list.NewSurface(200, 100);
    list.AddFill(0, 0, 200, 100, White);
    list.AddShade(150, 40, 190, 60, qRgb(200, 0, 0));
    list.ResizeSurface(170, 120);
    list.AddShade(20, 100, 60, 110, qRgb(0, 0, 200));
    EXPECT_EQ(DrawnBounds(list), QRect(QPoint(20, 40), QPoint(169, 109)));
    const DisplayListT cropped = CroppedDrawing(list);
    const QImage whole = RenderImage(list, 1, SignDrawingT::Pictures);
    EXPECT_EQ(RenderImage(cropped, 1, SignDrawingT::Pictures), PartOf(whole, QRect(QPoint(10, 30), QPoint(179, 119))));
}

TEST(Crop, ALineIsHeldWithItsEndPointAndNothingDrawnIsKeptAsItIs)
{
    DisplayListT list;
    list.NewSurface(100, 100);
    list.AddFill(0, 0, 100, 100, White);
    EXPECT_TRUE(DrawnBounds(list).isNull());
    EXPECT_EQ(CroppedDrawing(list).Size(), QSize(100, 100));
    list.AddLine(60, 30, 40, 30);
    EXPECT_EQ(DrawnBounds(list), QRect(QPoint(40, 30), QPoint(60, 30)));
    list.AddFill(0, 0, 100, 100, qRgb(0, 0, 0));
    EXPECT_EQ(DrawnBounds(list), QRect(0, 0, 100, 100));
}

} // namespace
