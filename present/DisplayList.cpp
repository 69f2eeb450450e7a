/*
 * Records drawing calls in the order they arrive instead of painting them. Each operation is a
 * small fixed record; text bytes and images lie in two stores beside the list, and operations
 * refer to them by offset or index. NewSurface therefore empties all three together, while
 * ResizeSurface only appends, so what was recorded before stays.
 */
#include "DisplayList.h"

#include <cassert>
#include <limits>

void DisplayListT::NewSurface(int width, int height)
{
    ops.clear();
    texts.clear();
    pictures.clear();
    ResizeSurface(width, height);
}

void DisplayListT::ResizeSurface(int width, int height)
{
    size = QSize(width, height);
    ops.push_back({.kind = DrawOpT::KindT::Surface, .x0 = width, .y0 = height});
}

void DisplayListT::AddFill(int x0, int y0, int x1, int y1, QRgb color)
{
    ops.push_back({.kind = DrawOpT::KindT::Fill, .x0 = x0, .y0 = y0, .x1 = x1, .y1 = y1, .color = color});
}

void DisplayListT::AddText(int x, int y, int advance, QRgb cellColor, std::string_view text)
{
    // A surface holds at most 2^28 pixels, and every text at least one: the
    // store stays far below 4 GiB.
    assert(texts.size() + text.size() <= std::numeric_limits<uint32_t>::max());
    // The offset is the store's size before the append below, so the two steps must keep this
    // order: with 5 bytes stored, a 3-byte text gets first 5 and length 3. The x1 field carries
    // the advance.
    ops.push_back({.kind = DrawOpT::KindT::Text,
                   .x0 = x,
                   .y0 = y,
                   .x1 = advance,
                   .color = cellColor,
                   .first = static_cast<uint32_t>(texts.size()),
                   .length = static_cast<uint32_t>(text.size())});
    texts += text;
}

void DisplayListT::AddLine(int x0, int y0, int x1, int y1)
{
    ops.push_back({.kind = DrawOpT::KindT::Line, .x0 = x0, .y0 = y0, .x1 = x1, .y1 = y1});
}

void DisplayListT::AddPen(QRgb color) { ops.push_back({.kind = DrawOpT::KindT::Pen, .color = color}); }

void DisplayListT::AddShade(int x0, int y0, int x1, int y1, QRgb color)
{
    ops.push_back({.kind = DrawOpT::KindT::Shade, .x0 = x0, .y0 = y0, .x1 = x1, .y1 = y1, .color = color});
}

void DisplayListT::AddFrame(int x0, int y0, int x1, int y1, int width, unsigned sides)
{
    // A frame's line width and side flags travel in first and length, which for a text are offset
    // and length; read them by kind.
    ops.push_back({.kind = DrawOpT::KindT::Frame,
                   .x0 = x0,
                   .y0 = y0,
                   .x1 = x1,
                   .y1 = y1,
                   .first = static_cast<uint32_t>(width),
                   .length = sides});
}

void DisplayListT::AddPicture(int x, int y, std::string_view name, const QImage &image)
{
    // An entry is reused only when both name and cache key match. QImage copies share a key and a
    // changed image gets a new one, so an old name with new pixels gets its own entry.
    uint32_t index = 0;
    while (index < pictures.size() &&
           (pictures[index].name != name || pictures[index].image.cacheKey() != image.cacheKey()))
        ++index;
    if (index == pictures.size())
        pictures.push_back({std::string(name), image});
    ops.push_back({.kind = DrawOpT::KindT::Picture, .x0 = x, .y0 = y, .first = index});
}

DisplayListT DisplayListT::OfPicture(const QImage &picture)
{
    DisplayListT list;
    list.NewSurface(picture.width(), picture.height());
    list.AddPicture(0, 0, "", picture);
    return list;
}

std::vector<int> DisplayListT::TextTops() const
{
    std::vector<int> tops;
    for (const DrawOpT &op : ops)
        if (op.kind == DrawOpT::KindT::Text)
            tops.push_back(op.y0);
    return tops;
}
