/*
 * Checks and allocates picture memory, prepares the font and the texts, and breaks lines and
 * outlines into the pixels or rectangles to fill. The functions share no state.
 */
#include "render/SurfacePixels.h"

#include <algorithm>
#include <cstdlib>

void SurfacePixelsT::CheckSurfaceSize(QSize size)
{
    // The product is taken in 64 bits, since two int sides can overflow 32; exactly
    // MaxSurfacePixels still passes.
    if (int64_t{size.width()} * size.height() > MaxSurfacePixels)
        throw SurfaceAllocationErrorT(size);
}

// QImage gives a null image when its pixels cannot be allocated.
QImage SurfacePixelsT::AllocateSurface(QSize size)
{
    CheckSurfaceSize(size);
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        throw SurfaceAllocationErrorT(size);
    return image;
}

// A line feed is shown as a glyph in line, never as a line break.
QString SurfacePixelsT::DrawnText(const std::string &text)
{
    QString drawn = QString::fromStdString(text);
    drawn.replace(QChar('\n'), QChar(0x21B5));
    return drawn;
}

QFont SurfacePixelsT::TextFont()
{
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    return font;
}

QPolygon SurfacePixelsT::LinePixels(QPoint from, QPoint to)
{
    // Bresenham from the pen, stopping before the end point.
    QPolygon points;
    // From (0, 0) to (4, 2), dx = 4, dy = -2 and error starts at 2; the pixels are (0, 0), (1, 1),
    // (2, 1) and (3, 2). Equal ends give none.
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    QPoint at = from;
    while (at != to) {
        points << at;
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            at.rx() += sx;
        }
        if (doubled <= dx) {
            error += dx;
            at.ry() += sy;
        }
    }
    return points;
}

std::vector<QRect> SurfacePixelsT::FramePieces(QRect box, int width, unsigned sides)
{
    if (box.isEmpty() || width <= 0)
        return {};
    // A side is never thicker than the box: width 5 on a 3 x 10 box becomes 3.
    const int w = std::min({width, box.width(), box.height()});
    std::vector<QRect> pieces;
    if (sides & Left)
        pieces.emplace_back(box.left(), box.top(), w, box.height());
    // QRect's right() is the last column inside the box, hence the + 1; bottom() works likewise.
    if (sides & Right)
        pieces.emplace_back(box.right() + 1 - w, box.top(), w, box.height());
    if (sides & Top)
        pieces.emplace_back(box.left(), box.top(), box.width(), w);
    if (sides & Bottom)
        pieces.emplace_back(box.left(), box.bottom() + 1 - w, box.width(), w);
    return pieces;
}
