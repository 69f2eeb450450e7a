#pragma once

#include "render/DisplayList.h"

#include <QFont>
#include <QImage>
#include <QPolygon>
#include <QRect>
#include <QString>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A surface larger than the memory can hold: the drawing cannot start, or
// cannot grow.
class SurfaceAllocationErrorT : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // "Not enough memory for a picture of W x H pixels".
    explicit SurfaceAllocationErrorT(QSize size)
        : std::runtime_error("Not enough memory for a picture of " + std::to_string(size.width()) + " x " +
                             std::to_string(size.height()) + " pixels")
    {
    }
};

// How a surface's operations become pixels, whether the canvas paints them
// as it draws or a replay paints them from the display list later: the text
// cell, the font, the pixels of a line and of an outline, the largest surface.
struct SurfacePixelsT {
    static constexpr int TextHeight = DisplayListT::TextCellHeight;
    // No surface holds more pixels (1 GiB as one image): the largest drawing,
    // 65,536 px tall and as wide as 30 variables make a line, needs a third
    // of it.
    static constexpr int64_t MaxSurfacePixels = int64_t{1} << 28;

    // Throws SurfaceAllocationErrorT for a picture of more than
    // MaxSurfacePixels.
    static void CheckSurfaceSize(QSize size);
    // A picture of that size in the surface's format, its pixels undefined;
    // throws as CheckSurfaceSize, and when there is no memory for it.
    static QImage AllocateSurface(QSize size);

    // DejaVu Sans at 11 px, whose text cell is TextHeight high; the window's
    // own texts use it too.
    static QFont TextFont();

    // What TextOut draws for a text: a line feed is a glyph in line.
    static QString DrawnText(const std::string &text);

    // The pixels LineTo paints for a line that is neither level nor upright.
    static QPolygon LinePixels(QPoint from, QPoint to);

    // The sides of a rectangle's outline.
    enum SideT : unsigned { Left = 1, Top = 2, Right = 4, Bottom = 8, AllSides = 15 };
    // The rectangles CanvasT::FrameRect fills for the outline of `box`.
    static std::vector<QRect> FramePieces(QRect box, int width, unsigned sides);
};
