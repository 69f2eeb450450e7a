/*
 * Adds the zoom commands to a menu and a zoom label to the status bar, and keeps both in step with
 * the drawing area. The commands only ask the area for a new zoom; its zoomChanged signal then
 * updates the label and the enabled actions.
 */
#include "app/ZoomActions.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include <cmath>

#include "app/DrawingArea.h"

TZoomActions::TZoomActions(QMenu *view, TDrawingArea *area, QStatusBar *status) : QObject(view), area(area)
{
    // Ctrl+= as well: the plus sign shares its key with it, shifted.
    miZoomIn = view->addAction("Zoom &In", this, [area] { area->StepZoom(1); });
    miZoomIn->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    miZoomIn->setObjectName("miZoomIn");
    miZoomOut = view->addAction("Zoom &Out", QKeySequence::ZoomOut, this, [area] { area->StepZoom(-1); });
    miZoomOut->setObjectName("miZoomOut");
    miActualSize =
        view->addAction("&Actual Size", QKeySequence(Qt::CTRL | Qt::Key_0), this, [area] { area->SetZoom(1); });
    miActualSize->setObjectName("miActualSize");
    // The fitting zoom is worked out when the command is triggered, not when the menu is built.
    miFitWidth = view->addAction("Fit &Width", this, [area] { area->SetZoom(area->FitWidthZoom()); });
    miFitWidth->setObjectName("miFitWidth");
    for (QAction *item : {miZoomIn, miZoomOut, miActualSize, miFitWidth})
        item->setShortcutContext(Qt::WindowShortcut);

    lbZoom = new QLabel(status);
    lbZoom->setObjectName("lbZoom");
    lbZoom->setAccessibleName("Zoom");
    lbZoom->setToolTip("Zoom of the drawing");
    status->addPermanentWidget(lbZoom);
    connect(area, &TDrawingArea::zoomChanged, this, &TZoomActions::ShowZoom);
    // The signal reports later changes only, so the starting zoom is shown by hand, once the label
    // and actions exist.
    ShowZoom(area->Zoom());
}

// Rounds instead of truncating: 0.29 * 100 falls just below 29 in floating point and still reads
// "29 %".
QString TZoomActions::ZoomText(double zoom) { return QString("%1 %").arg(std::lround(zoom * 100)); }

void TZoomActions::ShowZoom(double zoom)
{
    lbZoom->setText(ZoomText(zoom));
    miZoomIn->setEnabled(zoom < TDrawingArea::MaxZoom);
    miZoomOut->setEnabled(zoom > TDrawingArea::MinZoom);
}
