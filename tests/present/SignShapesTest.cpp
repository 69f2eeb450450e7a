#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <array>
#include <cmath>

#include "render/Picture.h"
#include "render/Pictures.h"
#include "render/SignShapes.h"

// A failing case names its sign.
void PrintTo(SignT sign, std::ostream *os) { *os << SignName(sign); }

namespace {

constexpr std::array allSigns{SignT::Conj, SignT::Disj, SignT::Equiv, SignT::Implic,
                              SignT::Plus, SignT::Pirs, SignT::Shefer};

constexpr int BoxSize = 13;
// Each pixel of the box is drawn as Zoom x Zoom pixels, so that its share of
// ink can be measured.
constexpr int Zoom = 8;

// How much of each pixel of the 13 x 13 box the shape inks, 0 to 1.
std::array<std::array<double, BoxSize>, BoxSize> Coverage(SignT sign)
{
    QImage image(BoxSize * Zoom, BoxSize * Zoom, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(Zoom, Zoom);
        DrawSignShape(painter, sign, QPointF(0, 0));
    }
    std::array<std::array<double, BoxSize>, BoxSize> coverage{};
    for (int y = 0; y < BoxSize; ++y)
        for (int x = 0; x < BoxSize; ++x) {
            double ink = 0;
            for (int dy = 0; dy < Zoom; ++dy)
                for (int dx = 0; dx < Zoom; ++dx)
                    ink += 1.0 - qGray(image.pixel(x * Zoom + dx, y * Zoom + dy)) / 255.0;
            coverage[y][x] = ink / (Zoom * Zoom);
        }
    return coverage;
}

class SignShape : public testing::TestWithParam<SignT> {
protected:
    void SetUp() override
    {
        PictureT file;
        file.LoadFromFile(std::string(KIV_SOURCE_DIR "/Signs/") + SignName(GetParam()) + ".bmp");
        picture = file.Image().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(picture.size(), QSize(BoxSize, BoxSize));
    }
    bool Black(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < BoxSize && y < BoxSize && qGray(picture.pixel(x, y)) < 128;
    }

    QImage picture;
};

// The strokes lie over the picture's black pixels: each of them is inked at
// least half, and a pixel that is neither black nor beside a black one is
// hardly touched.
TEST_P(SignShape, CoversThePixelsOfItsPictureAndNoOthers)
{
    const auto coverage = Coverage(GetParam());
    for (int y = 0; y < BoxSize; ++y)
        for (int x = 0; x < BoxSize; ++x) {
            if (Black(x, y)) {
                EXPECT_GE(coverage[y][x], 0.5) << "black pixel " << x << ", " << y;
                continue;
            }
            bool besideBlack = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    besideBlack = besideBlack || Black(x + dx, y + dy);
            if (!besideBlack) {
                EXPECT_LT(coverage[y][x], 0.05) << "white pixel " << x << ", " << y << " far from the sign";
            }
        }
}

// As much ink as the picture has, give or take a quarter: strokes one pixel
// wide, no thicker and no thinner.
TEST_P(SignShape, HasAsMuchInkAsItsPicture)
{
    const auto coverage = Coverage(GetParam());
    double ink = 0;
    int black = 0;
    for (int y = 0; y < BoxSize; ++y)
        for (int x = 0; x < BoxSize; ++x) {
            ink += coverage[y][x];
            black += Black(x, y);
        }
    EXPECT_NEAR(ink, black, 0.25 * black);
}

TEST_P(SignShape, IsDrawnInTheBoxAtTheGivenCornerAndKeepsThePainter)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::red);
    DrawSignShape(painter, GetParam(), QPointF(20, 10));
    EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
    EXPECT_EQ(painter.transform(), QTransform());
    painter.end();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 20 || y < 10 || x >= 20 + BoxSize || y >= 10 + BoxSize) {
                ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << ", " << y;
            }
}

INSTANTIATE_TEST_SUITE_P(Signs, SignShape, testing::ValuesIn(allSigns),
                         [](const auto &testCase) { return std::string(SignName(testCase.param)); });

TEST(SignNames, NameEachSignAndNothingElse)
{
    for (SignT sign : allSigns)
        EXPECT_EQ(SignOfName(SignName(sign)), sign);
    EXPECT_EQ(SignOfName("conj"), std::nullopt);
    EXPECT_EQ(SignOfName(""), std::nullopt);
    EXPECT_EQ(SignOfName("Oblo"), std::nullopt);
}

} // namespace
