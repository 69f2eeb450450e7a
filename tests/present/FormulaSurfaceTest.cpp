/*
 * Checks FormulaSurfaceT in two ways: by the text trace of its drawing steps and by the pixels of
 * the picture the host ends up with. The tests fill the truth table first, since PrepareSurface
 * sizes the surface from it, then draw and call Finish before they read the final pixels. The
 * first three trace entries belong to the preparation, so a test's own drawing begins at index 3.
 * The last test makes the surface fail and checks that the earlier picture and range survive.
 */
#include "describe/PerfectForms.h"
#include "tests/present/PresentFixture.h"

namespace {

// The primitives on a fresh surface.
class FormulaSurface : public SurfaceFixture {};

const QRgb white = qRgb(255, 255, 255);

// One case: the number of rows set to 1 and the sizes that follow. The range is 40 px plus 20 a
// term, so 25 terms give 540. Up to the view's height of 424 the picture is 364 x 424; above it,
// 350 wide and as tall as the range. The cases 19 (420) and 20 (440) stand on either side of that
// switch.
struct SurfaceSizeT {
    int terms;
    int range;
    QSize surface;
    friend void PrintTo(const SurfaceSizeT &value, std::ostream *os) { *os << value.terms << " terms"; }
};

class PrepareSurfaceSize : public SurfaceFixture, public testing::WithParamInterface<SurfaceSizeT> {};

TEST_P(PrepareSurfaceSize, FollowsTheRangeAndTheScrollBar)
{
    const SurfaceSizeT &size = GetParam();
    table.Reset(5, false);
    for (int row = 0; row < size.terms; ++row)
        table.SetValue(row, true);
    // A position other than 0, so that the check below shows PrepareSurface putting it back to the
    // top.
    host.SetScrollPosition(77);

    EXPECT_EQ(surface.PrepareSurface("T:", true).Terms(), size.terms);

    EXPECT_EQ(host.ScrollRange(), size.range);
    EXPECT_EQ(host.ScrollPosition(), 0);
    EXPECT_TRUE(host.WriteEnabled());
    EXPECT_EQ(host.Picture().size(), size.surface);
    EXPECT_EQ(trace.Lines(), SurfaceStart(size.surface.width(), size.surface.height(), size.range, "T:"));
    EXPECT_EQ(surface.Canvas().PenPos(), QPoint(10 + TextWidth("T:"), 10));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrepareSurfaceSize,
                         testing::Values(SurfaceSizeT{25, 540, {350, 540}}, SurfaceSizeT{5, 140, {364, 424}},
                                         SurfaceSizeT{0, 40, {364, 424}}, SurfaceSizeT{19, 420, {364, 424}},
                                         SurfaceSizeT{20, 440, {350, 440}}));

TEST_F(FormulaSurface, FreshSurfaceIsWhiteBesideTheTitle)
{
    SetOnes(2, {1});
    // A black brush left on the canvas would darken the background if PrepareSurface filled with
    // whatever brush is set.
    surface.Canvas().SetBrushColor(Qt::black);
    const SurfaceDrawingT drawing = surface.PrepareSurface("DSNF Presentation:", true);
    surface.Finish();
    const QRect title(10, 10, TextWidth("DSNF Presentation:"), 13);
    const QImage &image = host.Picture();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!title.contains(x, y)) {
                ASSERT_EQ(image.pixel(x, y), white) << x << "," << y;
            }
            // Counts the title's own pixels, as the assertion above stops at ink elsewhere;
            // without the count a blank picture would pass.
            inked += image.pixel(x, y) != white;
        }
    EXPECT_GT(inked, 0);
}

TEST_F(FormulaSurface, NegationBarCoversExactlyTheLiteral)
{
    SetOnes(3, {0});
    const SurfaceDrawingT drawing = surface.PrepareSurface("T:", true);
    surface.Canvas().MoveTo(20, 30);
    surface.DrawLiteral(3, true);
    const int x1 = 20 + TextWidth("X3");
    EXPECT_EQ(surface.Canvas().PenPos(), QPoint(x1, 30));
    surface.Canvas().MoveTo(20, 60);
    surface.DrawLiteral(1, false);
    surface.Finish();

    const QImage &image = host.Picture();
    // A line paints its first point and leaves out its last. The bar runs from x1 back to 20, so
    // it inks x1 down to 21.
    for (int x = 0; x < image.width(); ++x)
        EXPECT_EQ(image.pixel(x, 30) == qRgb(0, 0, 0), x >= 21 && x <= x1) << "x = " << x;
    for (int x = 0; x < image.width(); ++x)
        EXPECT_EQ(image.pixel(x, 60), white) << "x = " << x;
    EXPECT_EQ(std::vector<std::string>(trace.Lines().begin() + 3, trace.Lines().end()),
              (std::vector<std::string>{TextLine(20, 30, "X3"), BarLine(x1, 30, 20, 30), TextLine(20, 60, "X1")}));
}

TEST_F(FormulaSurface, SignAdvancesSixteenAndTheNextTextCoversAWiderPicture)
{
    // The picture is 30 px wide but the sign moves the pen by 16 only, from 40 to 56. The text
    // after it paints its own background over the rest: X1 is 15 px wide and reaches 71, so red is
    // left at 40 to 55.
    QImage wide(30, 13, QImage::Format_RGB32);
    wide.fill(qRgb(255, 0, 0));
    pictures.SignConj = PictureT(wide);
    SetOnes(1, {0});
    const SurfaceDrawingT drawing = surface.PrepareSurface("T:", true);
    surface.Canvas().MoveTo(40, 60);
    surface.DrawSign(SignT::Conj);
    EXPECT_EQ(surface.Canvas().PenPos(), QPoint(56, 60));
    surface.TextAtPen("X1");
    surface.Finish();

    const QImage &image = host.Picture();
    const int textEnd = 56 + TextWidth("X1");
    for (int x = 40; x < 70; ++x)
        EXPECT_EQ(image.pixel(x, 61) == qRgb(255, 0, 0), x < 56 || x >= textEnd) << "x = " << x;
    EXPECT_EQ(trace.Lines()[3], "sign Conj 40 60");
}

TEST_F(FormulaSurface, PenMovesOfNextLineAndLongBar)
{
    SetOnes(1, {0});
    const SurfaceDrawingT drawing = surface.PrepareSurface("T:", true);
    CanvasT &canvas = surface.Canvas();
    canvas.MoveTo(153, 30);
    surface.NextLine(20);
    EXPECT_EQ(canvas.PenPos(), QPoint(20, 50));
    canvas.MoveTo(90, 60);
    // The bar lies 6 px above the pen, at 60 - 6 = 54, and runs left to x = 28; the pen is back at
    // (90, 60) afterwards, so text can go on from there. The end point is not painted, hence ink
    // from 29 to 90.
    surface.DrawLongBar(28, 6);
    EXPECT_EQ(canvas.PenPos(), QPoint(90, 60));
    EXPECT_EQ(trace.Lines().back(), BarLine(90, 54, 28, 54));
    surface.Finish();
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(host.Picture().pixel(x, 54) == qRgb(0, 0, 0), x >= 29 && x <= 90) << "x = " << x;
}

// Groups nest as brackets do: a bar covers the group ended last, a second bar
// over it covers the first too, and once every group is ended, EndGroup moves
// the end of the last one on, so a bar from its beginning reaches further.
TEST_F(FormulaSurface, LongBarsCoverTheGroupEndedLast)
{
    SetOnes(3, {0});
    const SurfaceDrawingT drawing = surface.PrepareSurface("T:", true);
    surface.Canvas().MoveTo(20, 40);
    // ¬(X1 ∧ ¬¬(X2 ∨ X3)) ∧ X1, then a bar from the same beginning over all.
    surface.BeginGroup();
    surface.Literal(1, false);
    surface.Sign(SignT::Conj);
    // The inner group begins after the sign, so its two bars end there and not at x = 20.
    surface.BeginGroup();
    surface.Literal(2, false);
    surface.Sign(SignT::Disj);
    surface.Literal(3, true);
    surface.EndGroup();
    surface.BarOverGroup(3);
    surface.BarOverGroup(6);
    surface.EndGroup();
    surface.BarOverGroup(9);
    surface.Sign(SignT::Conj);
    surface.Literal(1, false);
    surface.EndGroup();
    surface.BarOverGroup(12);
    surface.Finish();

    ExpectedLineT line(20, 40);
    line.Literal(1).Sign("Conj");
    const int inner = line.X();
    line.Literal(2).Sign("Disj").Literal(3, true).LongBarTo(inner, 3).LongBarTo(inner, 6).LongBarTo(20, 9);
    line.Sign("Conj").Literal(1).LongBarTo(20, 12);
    EXPECT_EQ(std::vector<std::string>(trace.Lines().begin() + 3, trace.Lines().end()), line.Lines());
    EXPECT_EQ(surface.Canvas().PenPos(), QPoint(line.X(), 40));
}

// A forced repaint must show what has been drawn so far, not an older copy.
TEST_F(FormulaSurface, RepaintShowsTheDrawingSoFar)
{
    SetOnes(1, {0});
    const SurfaceDrawingT drawing = surface.PrepareSurface("T:", true);
    surface.Canvas().MoveTo(20, 100);
    surface.TextAtPen("step 1");
    surface.Repaint();
    // Taken before Finish, so it holds only what Repaint handed to the host.
    const QImage shown = host.Picture();
    surface.TextAtPen(" done.");
    surface.Finish();

    EXPECT_EQ(host.RepaintCount(), 1);
    EXPECT_EQ(trace.Lines()[4], "repaint");
    auto inked = [](const QImage &image, int x0, int x1) {
        for (int y = 100; y < 113; ++y)
            for (int x = x0; x < x1; ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    const int stepEnd = 20 + TextWidth("step 1");
    EXPECT_TRUE(inked(shown, 20, stepEnd));
    EXPECT_FALSE(inked(shown, stepEnd, 364));
    EXPECT_TRUE(inked(host.Picture(), stepEnd, 364));
}

TEST_F(FormulaSurface, GrowingRaisesTheRangeAndKeepsTheDrawing)
{
    SetOnes(1, {0});
    const SurfaceDrawingT drawing = surface.PrepareSurface("T:", true);
    // 1000 is above the 424 px view, so the width drops from 364 to 350, as it does for a surface
    // prepared that tall. Ink in the title's T shows that the drawing was carried over.
    surface.GrowSurface(1000);
    surface.Finish();
    EXPECT_EQ(host.ScrollRange(), 1000);
    EXPECT_EQ(host.Picture().size(), QSize(350, 1000));
    EXPECT_EQ(trace.Lines().back(), "surface 350 1000 1000");
    EXPECT_NE(host.Picture().pixel(10 + TextWidth("T") / 2, 15), white);

    // 2^40 does not fit a 32-bit int. The height has to be limited while it is still 64 bits wide;
    // narrowed first, it would become 0 and not the maximum.
    surface.GrowSurface(int64_t{1} << 40);
    surface.Finish();
    EXPECT_EQ(host.ScrollRange(), FormulaSurfaceT::MaxSurfaceHeight);
    EXPECT_EQ(host.Picture().height(), FormulaSurfaceT::MaxSurfaceHeight);
}

} // namespace

// A host whose image would be larger than any surface may be: the surface
// cannot be made, without any memory being asked for.
class UnallocatableHostT : public HeadlessHostT {
public:
    using HeadlessHostT::HeadlessHostT;
    bool huge = false;
    QSize ImageSize() const override { return huge ? QSize(65536, 65536) : HeadlessHostT::ImageSize(); }
};

TEST(FormulaSurfaceAllocation, ASurfaceThatCannotBeMadeLeavesThePictureBeforeIt)
{
    TruthTableT table;
    table.Reset(3, false);
    table.SetValue(5, true);
    const PicturesT pictures = TestPictures();
    UnallocatableHostT host;
    FormulaSurfaceT surface(host, pictures, table);
    DrawForm(surface, "DSNF");
    const QImage before = host.Picture();
    const int rangeBefore = host.ScrollRange();
    // Two null pictures would compare equal, so the comparison after the failure means something
    // only if there is a picture now.
    ASSERT_FALSE(before.isNull());

    table.Reset(5, true);
    host.huge = true;
    EXPECT_THROW(DrawForm(surface, "KSNF"), SurfaceAllocationErrorT);
    EXPECT_EQ(host.Picture(), before);
    EXPECT_EQ(host.ScrollRange(), rangeBefore);
}
