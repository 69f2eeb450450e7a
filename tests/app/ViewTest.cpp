#include "tests/app/AppFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>

#include "app/DrawingArea.h"
#include "app/ImageView.h"
#include "app/TruthTableGrid.h"
#include "render/Crop.h"
#include "render/Replay.h"

namespace {

QString SixtyFourLines()
{
    QString table = "6 Ones";
    for (int row = 0; row < 64; ++row)
        table += QString(" %1").arg(row);
    return table;
}

} // namespace

class ViewTest : public AppFixture {
protected:
    TfmKiv_Main &StartDrawn(const QString &table = "4 Ones 0 1 5 7 8 10 14 15", const char *form = "miKMap")
    {
        TfmKiv_Main &w = Start();
        Open(WriteFile("v.tab", table.toUtf8()));
        Trigger(form);
        return w;
    }
    TDrawingArea *Area() { return window->findChild<TDrawingArea *>("sbScroll"); }
    TImageView *Image() { return window->findChild<TImageView *>("imView"); }
    const DisplayListT &Drawing() { return *Image()->Drawing(); }
    QString ZoomLabel() { return window->findChild<QLabel *>("lbZoom")->text(); }
    // The image as it paints itself onto a device of that pixel ratio, at
    // the device's pixels.
    QImage Painted(double ratio)
    {
        QApplication::processEvents();
        TImageView *image = Image();
        QImage device((QSizeF(image->size()) * ratio).toSize(), QImage::Format_RGB32);
        device.setDevicePixelRatio(ratio);
        device.fill(Qt::white);
        image->render(&device);
        device.setDevicePixelRatio(1);
        return device;
    }
    // The drawing's part of a painted image: the drawing is at its top left
    // once the image is no larger than it.
    static QImage DrawingPart(const QImage &painted, QSize size) { return painted.copy(QRect(QPoint(0, 0), size)); }
};

// At 100 % the drawing is the surface's own pixels; zoomed in and back it is
// so again.
TEST_F(ViewTest, AtActualSizeTheDrawingIsTheSurfaceExactly)
{
    StartDrawn(SixtyFourLines(), "miDSNF");
    const QImage surface = Headless("DSNF").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Image()->size(), surface.size());
    EXPECT_EQ(Painted(1), surface);
    Trigger("miZoomIn");
    Trigger("miZoomIn");
    Trigger("miActualSize");
    EXPECT_EQ(Area()->Zoom(), 1);
    EXPECT_EQ(Image()->size(), surface.size());
    EXPECT_EQ(Painted(1), surface);
}

// A zoom draws the drawing anew at that scale from its display list, the
// signs as shapes: at 200 % it is the picture kiv-render --scale 2 writes.
TEST_F(ViewTest, AZoomDrawsTheDrawingAnewAtItsScale)
{
    StartDrawn();
    const QSize size = Drawing().Size();
    Area()->SetZoom(2);
    QApplication::processEvents();
    EXPECT_EQ(ZoomLabel(), "200 %");
    EXPECT_EQ(Image()->ShownSize(), size * 2);
    const QImage twice = RenderImage(Drawing(), 2, SignDrawingT::Shapes);
    EXPECT_EQ(DrawingPart(Painted(1), size * 2), twice);
    Area()->SetZoom(0.5);
    QApplication::processEvents();
    EXPECT_EQ(ZoomLabel(), "50 %");
    const QImage half = RenderRegion(Drawing(), QRect(QPoint(0, 0), size / 2), 0.5, SignDrawingT::Shapes);
    const QImage painted = Painted(1);
    const QPoint origin((painted.width() - half.width()) / 2, (painted.height() - half.height()) / 2);
    EXPECT_EQ(painted.copy(QRect(origin, half.size())), half);
}

// On a device of pixel ratio 2 the drawing is drawn at twice its size, not
// its pixels doubled: the picture of kiv-render --scale 2, pixel for pixel.
TEST_F(ViewTest, AtPixelRatioTwoTheDrawingIsThatOfScaleTwo)
{
    for (const char *form : {"miKMap", "miISNF1", "miMDNF"}) {
        SCOPED_TRACE(form);
        if (!window)
            StartDrawn("4 Ones 0 1 5 7 8 10 14 15", form);
        else
            Trigger(form);
        const QImage painted = Painted(2);
        EXPECT_EQ(painted.size(), Image()->size() * 2);
        EXPECT_EQ(painted, RenderImage(Drawing(), 2, SignDrawingT::Shapes));
    }
    // And at a zoom of 150 %, three device pixels a drawing pixel.
    Area()->SetZoom(1.5);
    EXPECT_EQ(DrawingPart(Painted(2), Drawing().Size() * 3), RenderImage(Drawing(), 3, SignDrawingT::Shapes));
}

struct ZoomStepCaseT {
    double from;
    int steps;
    double to;
};

TEST_F(ViewTest, ZoomStepsStayWithinAQuarterAndFourTimes)
{
    StartDrawn();
    const ZoomStepCaseT cases[] = {
        {1, 1, 1.1},     {1, -1, 0.9},   {1.1, 1, 1.25}, {4, 1, 4},     {0.25, -1, 0.25}, {3, 1, 4},
        {0.3, -1, 0.25}, {0.3, 1, 0.33}, {1.05, 1, 1.1}, {1.05, -1, 1}, {1, 3, 1.5},      {2, -2, 1.5},
    };
    for (const ZoomStepCaseT &c : cases) {
        Area()->SetZoom(c.from);
        Area()->StepZoom(c.steps);
        EXPECT_DOUBLE_EQ(Area()->Zoom(), c.to) << c.from << " by " << c.steps;
    }
    Area()->SetZoom(10);
    EXPECT_EQ(Area()->Zoom(), 4);
    EXPECT_FALSE(Enabled("miZoomIn"));
    EXPECT_TRUE(Enabled("miZoomOut"));
    EXPECT_EQ(ZoomLabel(), "400 %");
    Area()->SetZoom(0.01);
    EXPECT_EQ(Area()->Zoom(), 0.25);
    EXPECT_FALSE(Enabled("miZoomOut"));
    EXPECT_EQ(ZoomLabel(), "25 %");
}

TEST_F(ViewTest, TheMenuItemsTheirKeysAndTheWheelZoom)
{
    TfmKiv_Main &w = StartDrawn();
    EXPECT_EQ(ZoomLabel(), "100 %");
    Trigger("miZoomIn");
    EXPECT_DOUBLE_EQ(Area()->Zoom(), 1.1);
    Trigger("miZoomOut");
    Trigger("miZoomOut");
    EXPECT_DOUBLE_EQ(Area()->Zoom(), 0.9);
    Trigger("miActualSize");
    EXPECT_EQ(Area()->Zoom(), 1);
    const auto keys = [&w](const char *name) { return w.findChild<QAction *>(name)->shortcuts(); };
    EXPECT_TRUE(keys("miZoomIn").contains(QKeySequence(QKeySequence::ZoomIn)));
    EXPECT_TRUE(keys("miZoomIn").contains(QKeySequence("Ctrl+=")));
    EXPECT_EQ(keys("miZoomOut").value(0), QKeySequence(QKeySequence::ZoomOut));
    EXPECT_EQ(keys("miActualSize").value(0), QKeySequence("Ctrl+0"));

    QWidget *viewport = Area()->viewport();
    const QPointF at(20, 20);
    QWheelEvent up(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &up);
    EXPECT_DOUBLE_EQ(Area()->Zoom(), 1.1);
    // Half notches add up to one.
    for (int half = 0; half < 2; ++half) {
        QWheelEvent down(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -60), Qt::NoButton, Qt::ControlModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &down);
    }
    EXPECT_EQ(Area()->Zoom(), 1);
    // Without Ctrl the wheel scrolls.
    QWheelEvent plain(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &plain);
    EXPECT_EQ(Area()->Zoom(), 1);
}

// The zoom is the view's: another presentation or another table is shown at
// it too.
TEST_F(ViewTest, TheZoomIsKeptAcrossPresentationsAndTables)
{
    StartDrawn();
    Area()->SetZoom(1.5);
    Trigger("miDSNF");
    EXPECT_EQ(Area()->Zoom(), 1.5);
    EXPECT_EQ(Image()->ShownSize(), Image()->Shown(Drawing().Size()));
    EXPECT_GE(Image()->width(), (Drawing().Size() * 1.5).width());
    EXPECT_GE(Image()->height(), (Drawing().Size() * 1.5).height());
    Open(WriteFile("w.tab", "3 Ones 1 2"));
    Trigger("miKSNF");
    EXPECT_EQ(Area()->Zoom(), 1.5);
    EXPECT_EQ(ZoomLabel(), "150 %");
    EXPECT_EQ(DrawingPart(Painted(1), Image()->ShownSize()),
              RenderRegion(Drawing(), QRect(QPoint(0, 0), Image()->ShownSize()), 1.5, SignDrawingT::Shapes));
}

// Fit Width makes what is drawn, with its margin, as wide as the view.
TEST_F(ViewTest, FitWidthFillsTheViewWithWhatIsDrawn)
{
    StartDrawn("2 Ones 1", "miDSNF");
    Trigger("miFitWidth");
    EXPECT_GT(Area()->Zoom(), 1);
    const double fit = Area()->Zoom();
    StartDrawn("12 Ones 0 4095", "miDSNF");
    Trigger("miFitWidth");
    EXPECT_LT(Area()->Zoom(), 1);
    EXPECT_LT(Area()->Zoom(), fit);
    QApplication::processEvents();
    // What is drawn ends within the view; only the surface's white may go on.
    const QRect drawn = DrawnBounds(Drawing());
    EXPECT_LE((drawn.right() + 1 + CropMargin) * Area()->Zoom(), Area()->viewport()->width() + 0.5);
    EXPECT_GT((drawn.right() + 1 + CropMargin) * Area()->Zoom(), Area()->viewport()->width() - 1.5);
}

TEST_F(ViewTest, TabReachesTheDrawingAndTheKeysScrollIt)
{
    TfmKiv_Main &w = StartDrawn(SixtyFourLines(), "miDSNF");
    w.activateWindow();
    w.findChild<TTruthTableGrid *>("sgTable")->setFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Area());
    QScrollBar *vertical = Area()->verticalScrollBar();
    ASSERT_GT(vertical->maximum(), 0);
    QTest::keyClick(Area(), Qt::Key_Down);
    const int line = vertical->value();
    EXPECT_GT(line, 0);
    QTest::keyClick(Area(), Qt::Key_PageDown);
    EXPECT_GT(vertical->value(), line + vertical->pageStep() / 2);
    QTest::keyClick(Area(), Qt::Key_End);
    EXPECT_EQ(vertical->value(), vertical->maximum());
    QTest::keyClick(Area(), Qt::Key_PageUp);
    EXPECT_LT(vertical->value(), vertical->maximum());
    QTest::keyClick(Area(), Qt::Key_Up);
    QTest::keyClick(Area(), Qt::Key_Home);
    EXPECT_EQ(vertical->value(), 0);

    Open(WriteFile("wide.tab", "12 Ones 0 4095"));
    Trigger("miDSNF");
    QScrollBar *horizontal = Area()->horizontalScrollBar();
    ASSERT_GT(horizontal->maximum(), 0);
    QTest::keyClick(Area(), Qt::Key_Right);
    EXPECT_GT(horizontal->value(), 0);
    QTest::keyClick(Area(), Qt::Key_End);
    EXPECT_EQ(horizontal->value(), horizontal->maximum());
    QTest::keyClick(Area(), Qt::Key_Home);
    EXPECT_EQ(horizontal->value(), 0);
}

TEST_F(ViewTest, TheContextMenuHoldsTheCopyExportAndPrintItems)
{
    TfmKiv_Main &w = StartDrawn();
    EXPECT_EQ(Area()->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList names;
    for (const QAction *item : Area()->actions())
        names << (item->isSeparator() ? QString("-") : item->objectName());
    EXPECT_EQ(names, QStringList({"miCopy", "miCopyText", "miCopyLatex", "-", "miExport", "miPrint"}));
    // The window's own items, so they are enabled and disabled with them.
    EXPECT_EQ(Area()->actions().value(0), w.findChild<QAction *>("miCopy"));
    EXPECT_EQ(Area()->accessibleName(), "Drawing");
    EXPECT_EQ(Image()->accessibleName(), "Drawing");
}
