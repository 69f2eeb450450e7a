/*
 * Stores drawing operations in order and indexes them by the rows they touch, so that part of a
 * tall surface can be replayed without going through the whole list. The Add methods pack their
 * arguments into a DrawOpT and pass it to Add, which asks Bounds where it lies and enters it in
 * the bands it meets. OpsMeetingRows reads those bands back and restores the drawing order.
 * Operations refer to texts and pictures by position, so these stores only grow until NewSurface
 * empties them together with the operations.
 */
#include "render/DisplayList.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace {

// Rows past this are on no surface (they stop at 65,536), so what lies only
// there is never drawn and needs no place in the row index.
constexpr int IndexedRows = 1 << 17;

} // namespace

void DisplayListT::NewSurface(int width, int height)
{
    ops.clear();
    texts.clear();
    pictures.clear();
    stateOps.clear();
    opsByBand.clear();
    ResizeSurface(width, height);
}

void DisplayListT::ResizeSurface(int width, int height)
{
    size = QSize(width, height);
    Add({.kind = DrawOpT::KindT::Surface, .x0 = width, .y0 = height});
}

void DisplayListT::Add(const DrawOpT &op)
{
    // The index stores positions as uint32_t, so a list may not outgrow that type.
    assert(ops.size() < std::numeric_limits<uint32_t>::max());
    const auto index = static_cast<uint32_t>(ops.size());
    ops.push_back(op);
    // These have no bounds; a band could not tell which later operations they affect.
    if (op.kind == DrawOpT::KindT::Surface || op.kind == DrawOpT::KindT::Pen) {
        stateOps.push_back(index);
        return;
    }
    const QRect bounds = Bounds(op);
    const int top = std::max(bounds.top(), 0);
    const int bottom = std::min(bounds.bottom(), IndexedRows - 1);
    // An operation wholly above row 0 or below the indexed rows stays in ops but gets no band, and
    // so does an empty one.
    if (bounds.isEmpty() || top > bottom)
        return;
    const size_t lastBand = static_cast<size_t>(bottom / IndexBandHeight);
    if (opsByBand.size() <= lastBand)
        opsByBand.resize(lastBand + 1);
    // A text at y 60 covers rows 60 to 72 and goes into bands 0 and 1.
    for (size_t band = static_cast<size_t>(top / IndexBandHeight); band <= lastBand; ++band)
        opsByBand[band].push_back(index);
}

QRect DisplayListT::Bounds(const DrawOpT &op) const
{
    switch (op.kind) {
    case DrawOpT::KindT::Surface:
    case DrawOpT::KindT::Pen: return {};
    case DrawOpT::KindT::Fill:
    case DrawOpT::KindT::Shade:
    // A QRect made of two points includes both corners, hence the 1 taken off the exclusive edges.
    case DrawOpT::KindT::Frame: return QRect(QPoint(op.x0, op.y0), QPoint(op.x1 - 1, op.y1 - 1));
    case DrawOpT::KindT::Text: return QRect(op.x0, op.y0, op.x1, TextCellHeight);
    case DrawOpT::KindT::Line:
        // A line may run leftwards or upwards, so the corners are sorted first. With the end point
        // included, a horizontal line is still one row high and not empty.
        return QRect(QPoint(std::min(op.x0, op.x1), std::min(op.y0, op.y1)),
                     QPoint(std::max(op.x0, op.x1), std::max(op.y0, op.y1)));
    case DrawOpT::KindT::Picture: return QRect(QPoint(op.x0, op.y0), Picture(op).image.size());
    }
    return {};
}

std::vector<uint32_t> DisplayListT::OpsMeetingRows(int top, int bottom) const
{
    std::vector<uint32_t> meeting = stateOps;
    top = std::max(top, 0);
    bottom = std::min(bottom, IndexedRows);
    if (top < bottom && !opsByBand.empty()) {
        // Rows 100 to 199 read bands 1 to 3, so an operation on row 70 comes along too. The check
        // for an empty index above keeps size() - 1 from wrapping round.
        const size_t lastBand = std::min(static_cast<size_t>((bottom - 1) / IndexBandHeight), opsByBand.size() - 1);
        for (size_t band = static_cast<size_t>(top / IndexBandHeight); band <= lastBand; ++band)
            meeting.insert(meeting.end(), opsByBand[band].begin(), opsByBand[band].end());
    }
    // An operation in several bands was collected several times; unique drops only neighbours, so
    // the sort comes first. It also puts pen and surface operations back among those they affect.
    std::ranges::sort(meeting);
    meeting.erase(std::unique(meeting.begin(), meeting.end()), meeting.end());
    return meeting;
}

void DisplayListT::AddFill(int x0, int y0, int x1, int y1, QRgb color)
{
    Add({.kind = DrawOpT::KindT::Fill, .x0 = x0, .y0 = y0, .x1 = x1, .y1 = y1, .color = color});
}

void DisplayListT::AddText(int x, int y, int advance, QRgb cellColor, std::string_view text)
{
    // A surface holds at most 2^28 pixels, and every text at least one: the
    // store stays far below 4 GiB.
    assert(texts.size() + text.size() <= std::numeric_limits<uint32_t>::max());
    // The offset is the store's size before the text is appended below; appending first would make
    // it point past the text.
    Add({.kind = DrawOpT::KindT::Text,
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
    Add({.kind = DrawOpT::KindT::Line, .x0 = x0, .y0 = y0, .x1 = x1, .y1 = y1});
}

void DisplayListT::AddPen(QRgb color) { Add({.kind = DrawOpT::KindT::Pen, .color = color}); }

void DisplayListT::AddShade(int x0, int y0, int x1, int y1, QRgb color)
{
    Add({.kind = DrawOpT::KindT::Shade, .x0 = x0, .y0 = y0, .x1 = x1, .y1 = y1, .color = color});
}

void DisplayListT::AddFrame(int x0, int y0, int x1, int y1, int width, unsigned sides)
{
    Add({.kind = DrawOpT::KindT::Frame,
         .x0 = x0,
         .y0 = y0,
         .x1 = x1,
         .y1 = y1,
         .first = static_cast<uint32_t>(width),
         .length = sides});
}

void DisplayListT::AddPicture(int x, int y, std::string_view name, const QImage &image)
{
    uint32_t index = 0;
    // Copies of one QImage share a cache key, so no pixels are compared. Name and key must both
    // match: one image under two names is kept twice.
    while (index < pictures.size() &&
           (pictures[index].name != name || pictures[index].image.cacheKey() != image.cacheKey()))
        ++index;
    if (index == pictures.size())
        pictures.push_back({std::string(name), image});
    // The picture has to be in the store by now, since Add calls Bounds, which looks up its size.
    Add({.kind = DrawOpT::KindT::Picture, .x0 = x, .y0 = y, .first = index});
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
    // Texts on the same line give the same row several times.
    return tops;
}
