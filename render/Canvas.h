#pragma once

#include "render/DisplayList.h"
#include "render/Picture.h"
#include "render/SurfacePixels.h"
#include "render/Trace.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QPolygon>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The pen model the formulas are laid out in. Texts are opaque: their cell
// (advance x TextHeight) is filled with the brush colour before the letters
// are drawn in the pen colour. Lines leave out their end point. Every
// operation can be recorded in a trace (the brush colour is not, the pen
// colour is when it changes), and every one is kept in the display list of
// the surface, which is the surface: its pixels are drawn from it where they
// are wanted (the part of it in view, a band of a file, Image()). A canvas can
// also paint every operation at once onto an image of the whole surface
// (Eager), which needs memory for all of it; the pixels are the same, as the
// tests check, and the benchmarks set the two side by side. Eager is how every
// surface was painted before commit e9cfa1a.
//
// Eager painting stays open between operations for speed; Image() and
// EndPaint() close it, and must be called before anything else reads or
// shares the image.
class CanvasT : public SurfacePixelsT {
public:
    // Where the surface's pixels come from.
    enum class PixelsT {
        // Drawn from the display list when they are asked for.
        OnDemand,
        // Painted onto an image of the whole surface with each operation.
        Eager,
    };

    explicit CanvasT(PixelsT pixels = PixelsT::OnDemand);

    // The next surface takes its pixels so.
    void SetPixels(PixelsT pixels) { nextPixels = pixels; }
    PixelsT Pixels() const { return pixels; }

    // Records every later operation in `trace` (nullptr: none).
    void SetTrace(TraceT *trace) { this->trace = trace; }
    // The operations that drew the surface as it is now.
    const DisplayListT &DisplayList() const { return *displayList; }
    // The same list, to keep: later operations on this surface leave the
    // list handed out as it was (it is copied first), and a new surface
    // starts a list of its own.
    std::shared_ptr<const DisplayListT> SharedDisplayList() const { return displayList; }
    // A fresh white surface; pen at (0, 0), brush white, pen black. `range` is the scroll
    // range it was made for, recorded in the trace only. Throws
    // SurfaceAllocationErrorT, the surface before kept, when it would hold
    // more than MaxSurfacePixels, or when an Eager canvas has no memory for
    // it.
    void NewSurface(int width, int height, int range);
    // A surface of the new size that keeps what is drawn (cut off at its
    // right edge when narrower); the new part is white. Throws as NewSurface.
    void ResizeSurface(int width, int height, int range);

    // The whole surface's pixels; OnDemand, drawn now from the list (and kept
    // until the next operation). Throws SurfaceAllocationErrorT when there is
    // no memory for them.
    const QImage &Image();
    void EndPaint();
    QSize Size() const { return displayList->Size().expandedTo(QSize(0, 0)); }

    void SetBrushColor(QColor color) { brushColor = color; }
    // The colour of texts, lines and outlines from now on; a change is
    // recorded as "pen #RRGGBB".
    void SetPenColor(QColor color);
    // Writes text on one line with its cell's top-left corner at (x, y); a line
    // feed is drawn as a glyph in line. The pen ends at (x + advance, y).
    void TextOut(int x, int y, const std::string &text);
    // How far TextOut moves the pen for this text.
    int TextAdvance(const std::string &text) const;
    void MoveTo(int x, int y) { penPos = QPoint(x, y); }
    // A line from the pen to (x, y) without the end point; the pen ends there.
    void LineTo(int x, int y);
    QPoint PenPos() const { return penPos; }
    // Draws the picture at its own size with its top-left corner at (x, y);
    // nothing when it holds no image. The pen does not move. `name` is for the
    // trace.
    void Draw(int x, int y, const PictureT &picture, const char *name);
    // Right and bottom edges exclusive.
    void FillRect(int x0, int y0, int x1, int y1);
    // The same in `color`, whatever the brush: "shade X0 Y0 X1 Y1 #RRGGBB".
    void ShadeRect(int x0, int y0, int x1, int y1, QColor color);

    // The outline of the rectangle x0 <= x < x1, y0 <= y < y1 in the pen
    // colour, `width` px thick inwards, only on the given sides: "frame X0 Y0
    // X1 Y1 WIDTH SIDES", SIDES spelt with L, T, R and B. The pen does not move.
    void FrameRect(int x0, int y0, int x1, int y1, int width, unsigned sides);

private:
    QPainter &Painter();
    void Record(std::string line);
    // The list to add to, copied first while it is handed out.
    DisplayListT &List();
    bool Painting() const { return pixels == PixelsT::Eager; }

    PixelsT pixels;
    PixelsT nextPixels;
    // Eager: the surface. OnDemand: the surface drawn from the list, when
    // imageCurrent.
    QImage image;
    bool imageCurrent = false;
    QPainter painter;
    QFont font;
    QFontMetrics metrics;
    // Texts' advances, as measured: a drawing has a few dozen distinct texts,
    // each drawn thousands of times.
    mutable std::unordered_map<std::string, int> advances;
    QColor brushColor = Qt::white;
    QColor penColor = Qt::black;
    QPoint penPos;
    TraceT *trace = nullptr;
    std::shared_ptr<DisplayListT> displayList;
};
