#pragma once

#include <QObject>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class TDrawingArea;

// The View menu's zoom of the drawing: Zoom In (Ctrl++), Zoom Out (Ctrl+-),
// Actual Size (Ctrl+0) and Fit Width, and the zoom shown at the status bar's
// right ("150 %"). The zoom is the drawing area's, kept while presentations
// and tables change.
class TZoomActions : public QObject {
    Q_OBJECT
public:
    TZoomActions(QMenu *view, TDrawingArea *area, QStatusBar *status);

    // "150 %".
    static QString ZoomText(double zoom);

private:
    void ShowZoom(double zoom);

    TDrawingArea *area;
    QAction *miZoomIn;
    QAction *miZoomOut;
    QAction *miActualSize;
    QAction *miFitWidth;
    QLabel *lbZoom;
};
