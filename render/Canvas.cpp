/*
 * Turns each drawing call into an entry of a display list, a line of the trace if there is one,
 * and, while Painting() holds, pixels in an image. Without painting, the image is rendered from
 * the list when it is asked for and kept until the list changes. Changes to the list go through
 * List(), which protects copies already handed out and marks the rendered image as stale. One
 * painter stays open across calls and has to be ended before the image is read or replaced.
 */
#include "render/Canvas.h"

#include "render/Replay.h"

#include <QPolygon>

#include <algorithm>
#include <cstdlib>

namespace {

// Each number brings its own leading space, so the result can follow a word directly: 3 and -1
// give " 3 -1".
std::string Numbers(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values) {
        out += ' ';
        out += std::to_string(v);
    }
    return out;
}

// "#RRGGBB", as the trace writes a colour.
std::string ColorName(QColor color) { return color.name(QColor::HexRgb).toUpper().toStdString(); }

// Past this many distinct texts (a report of many numbers) the advances
// measured are forgotten and measured again.
constexpr size_t MaxKeptAdvances = 4096;

} // namespace

// The list exists from the start, so List() can dereference it before any surface is made. A
// different nextPixels takes effect only at the next NewSurface.
CanvasT::CanvasT(PixelsT pixels)
    : pixels(pixels), nextPixels(pixels), font(TextFont()), metrics(font), displayList(std::make_shared<DisplayListT>())
{
}

void CanvasT::NewSurface(int width, int height, int range)
{
    // The image is allocated, or the size checked, before any member changes, so an exception at
    // this point leaves the old surface whole.
    QImage fresh;
    if (nextPixels == PixelsT::Eager)
        fresh = AllocateSurface(QSize(width, height));
    else
        CheckSurfaceSize(QSize(width, height));
    EndPaint();
    pixels = nextPixels;
    image = std::move(fresh);
    if (Painting())
        image.fill(Qt::white);
    imageCurrent = false;
    brushColor = Qt::white;
    penColor = Qt::black;
    penPos = QPoint(0, 0);
    // The list handed out before keeps showing the surface before.
    displayList = std::make_shared<DisplayListT>();
    displayList->NewSurface(width, height);
    Record("surface" + Numbers({width, height, range}));
}

void CanvasT::ResizeSurface(int width, int height, int range)
{
    // The old picture is kept at the top left: a larger surface gains white, a smaller one cuts it
    // off. Pen, brush and position stay as they were.
    if (Painting()) {
        QImage resized = AllocateSurface(QSize(width, height));
        EndPaint();
        resized.fill(Qt::white);
        {
            // The inner scope ends this painter before the image it paints on is moved.
            QPainter copy(&resized);
            copy.drawImage(0, 0, image);
        }
        image = std::move(resized);
    } else {
        CheckSurfaceSize(QSize(width, height));
    }
    List().ResizeSurface(width, height);
    Record("surface" + Numbers({width, height, range}));
}

DisplayListT &CanvasT::List()
{
    // Copy on write: a list that someone else still holds is duplicated first, so what they hold
    // does not change under them.
    if (displayList.use_count() > 1)
        displayList = std::make_shared<DisplayListT>(*displayList);
    if (!Painting())
        imageCurrent = false;
    return *displayList;
}

const QImage &CanvasT::Image()
{
    EndPaint();
    if (!Painting() && !imageCurrent) {
        // Drops the stale picture first, so that this canvas does not hold two at once.
        image = QImage();
        image = RenderImage(*displayList, 1, SignDrawingT::Pictures);
        imageCurrent = true;
    }
    return image;
}

void CanvasT::EndPaint()
{
    if (painter.isActive())
        painter.end();
}

QPainter &CanvasT::Painter()
{
    if (!painter.isActive()) {
        painter.begin(&image);
        // Beginning to paint resets the painter's settings, so the font is set each time.
        painter.setFont(font);
    }
    return painter;
}

void CanvasT::Record(std::string line)
{
    if (trace)
        trace->Add(std::move(line));
}

void CanvasT::TextOut(int x, int y, const std::string &text)
{
    // Measured even when nothing is painted, since the pen position, the list and the trace all
    // need it.
    const int advance = TextAdvance(text);
    const QRect cell(x, y, advance, TextHeight);
    if (Painting() && cell.intersects(image.rect())) {
        QPainter &p = Painter();
        p.fillRect(cell, brushColor);
        p.setPen(penColor);
        p.drawText(x, y + metrics.ascent(), DrawnText(text));
    }
    penPos = QPoint(x + advance, y);
    List().AddText(x, y, advance, brushColor.rgba(), text);
    Record("text" + Numbers({x, y, advance}) + ' ' + QuoteTraceText(text));
}

void CanvasT::LineTo(int x, int y)
{
    const QPoint from = penPos;
    const QPoint to(x, y);
    List().AddLine(from.x(), from.y(), x, y);
    Record("line" + Numbers({from.x(), from.y(), x, y}));
    // The position moves even if no pixel is drawn.
    penPos = to;
    if (from == to || !Painting())
        return;
    QPainter &p = Painter();
    // The end point is left out in either direction: from x = 2 to 6 fills 2 to 5, and from 6 to 2
    // fills 6 down to 3. Vertical lines follow the same rule.
    if (from.y() == to.y()) {
        const int lo = from.x() < to.x() ? from.x() : to.x() + 1;
        const int hi = from.x() < to.x() ? to.x() - 1 : from.x();
        p.fillRect(QRect(QPoint(lo, y), QPoint(hi, y)), penColor);
        return;
    }
    if (from.x() == to.x()) {
        const int lo = from.y() < to.y() ? from.y() : to.y() + 1;
        const int hi = from.y() < to.y() ? to.y() - 1 : from.y();
        p.fillRect(QRect(QPoint(x, lo), QPoint(x, hi)), penColor);
        return;
    }
    p.setPen(QPen(penColor, 0));
    p.drawPoints(LinePixels(from, to));
}

void CanvasT::Draw(int x, int y, const PictureT &picture, const char *name)
{
    List().AddPicture(x, y, name, picture.Image());
    Record(std::string("sign ") + name + Numbers({x, y}));
    if (Painting() && picture.HasImage())
        Painter().drawImage(x, y, picture.Image());
}

void CanvasT::FillRect(int x0, int y0, int x1, int y1)
{
    List().AddFill(x0, y0, x1, y1, brushColor.rgba());
    Record("fill" + Numbers({x0, y0, x1, y1}));
    // x1 and y1 lie just outside the rectangle. An empty one paints nothing but is still listed
    // and traced.
    if (Painting() && x1 > x0 && y1 > y0)
        Painter().fillRect(QRect(x0, y0, x1 - x0, y1 - y0), brushColor);
}

void CanvasT::SetPenColor(QColor color)
{
    // Setting the same colour again adds nothing to the list or the trace.
    if (color == penColor)
        return;
    penColor = color;
    List().AddPen(color.rgba());
    Record("pen " + ColorName(color));
}

void CanvasT::ShadeRect(int x0, int y0, int x1, int y1, QColor color)
{
    // The colour comes with the call, and the brush keeps its own.
    List().AddShade(x0, y0, x1, y1, color.rgba());
    Record("shade" + Numbers({x0, y0, x1, y1}) + ' ' + ColorName(color));
    if (Painting() && x1 > x0 && y1 > y0)
        Painter().fillRect(QRect(x0, y0, x1 - x0, y1 - y0), color);
}

void CanvasT::FrameRect(int x0, int y0, int x1, int y1, int width, unsigned sides)
{
    std::string spelt;
    for (const auto &[side, letter] : {std::pair{Left, 'L'}, {Top, 'T'}, {Right, 'R'}, {Bottom, 'B'}})
        if (sides & side)
            spelt += letter;
    List().AddFrame(x0, y0, x1, y1, width, sides);
    Record("frame" + Numbers({x0, y0, x1, y1, width}) + ' ' + spelt);
    // The corners given to QRect are inclusive, hence the 1 taken from the exclusive x1 and y1.
    const std::vector<QRect> painted = FramePieces(QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)), width, sides);
    if (Painting() && !painted.empty()) {
        QPainter &p = Painter();
        for (const QRect &piece : painted)
            p.fillRect(piece, penColor);
    }
}

int CanvasT::TextAdvance(const std::string &text) const
{
    if (const auto kept = advances.find(text); kept != advances.end())
        return kept->second;
    // Tested before the insertion, so the map never exceeds the limit.
    if (advances.size() >= MaxKeptAdvances)
        advances.clear();
    const int advance = metrics.horizontalAdvance(DrawnText(text));
    advances.emplace(text, advance);
    return advance;
}
