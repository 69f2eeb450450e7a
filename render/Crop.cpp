/*
 * Finds the area a recorded drawing covers and rebuilds the drawing around it as a new list,
 * leaving the list it reads untouched. DrawnBounds and CroppedDrawing both walk the operations in
 * order and count the surface operations; that count picks the entry of KeptRects that applies.
 * What a later, smaller surface cut off therefore neither widens the bounds nor shows up again in
 * the result.
 */
#include "render/Crop.h"

#include <QColor>

#include <vector>

namespace {

// For each surface operation, in order, what of the drawing made until the
// next one survives to the end: a smaller surface later on cuts the rest off.
std::vector<QRect> KeptRects(const DisplayListT &list)
{
    std::vector<QRect> kept;
    for (const DrawOpT &op : list.Ops())
        if (op.kind == DrawOpT::KindT::Surface)
            kept.emplace_back(0, 0, op.x0, op.y0);
    // Runs from the last surface back, so each rectangle already carries the later cuts. Sizes
    // 100x50, 80x90 and 120x40 keep 80x40, 80x40 and 120x40.
    for (size_t i = kept.size(); i-- > 1;)
        kept[i - 1] = kept[i - 1].intersected(kept[i]);
    return kept;
}

bool IsSurfaceFill(const DrawOpT &op, QSize surface)
{
    // A fill larger than the surface counts too; alpha is not looked at.
    return op.kind == DrawOpT::KindT::Fill && qRed(op.color) == 255 && qGreen(op.color) == 255 &&
           qBlue(op.color) == 255 && op.x0 <= 0 && op.y0 <= 0 && op.x1 >= surface.width() && op.y1 >= surface.height();
}

} // namespace

QRect DrawnBounds(const DisplayListT &list)
{
    const std::vector<QRect> kept = KeptRects(list);
    QRect bounds;
    QSize surface;
    size_t segment = 0;
    QRect keep;
    for (const DrawOpT &op : list.Ops()) {
        if (op.kind == DrawOpT::KindT::Surface) {
            surface = QSize(op.x0, op.y0);
            // KeptRects has one entry per surface operation, in the same order, so this index
            // stays in range.
            keep = kept[segment++];
            continue;
        }
        if (op.kind == DrawOpT::KindT::Pen || IsSurfaceFill(op, surface))
            continue;
        bounds |= list.Bounds(op).intersected(keep);
    }
    return bounds;
}

DisplayListT CroppedDrawing(const DisplayListT &list, int margin)
{
    const QRect bounds = DrawnBounds(list);
    if (bounds.isNull())
        return list;
    const QRect frame = bounds.adjusted(-margin, -margin, margin, margin);
    // Bounds starting at (30, 40) with margin 10 put the frame at (20, 30): dx is -20, dy is -30,
    // and what was at (30, 40) lands at (10, 10).
    const int dx = -frame.left();
    const int dy = -frame.top();
    DisplayListT cropped;
    cropped.NewSurface(frame.width(), frame.height());
    cropped.AddFill(0, 0, frame.width(), frame.height(), qRgb(255, 255, 255));
    const std::vector<QRect> kept = KeptRects(list);
    size_t segment = 0;
    // What a surface cut off is painted white again where it lies in the
    // frame, once the operations it cut have been drawn.
    const auto cutSegment = [&] {
        if (segment == 0)
            return;
        const QRect keep = kept[segment - 1];
        // With 80 columns kept and dx -20, the white starts at 79 + 1 - 20 = 60, the first column
        // cut off.
        if (frame.right() > keep.right())
            cropped.AddShade(keep.right() + 1 + dx, 0, frame.width(), frame.height(), qRgb(255, 255, 255));
        if (frame.bottom() > keep.bottom())
            cropped.AddShade(0, keep.bottom() + 1 + dy, frame.width(), frame.height(), qRgb(255, 255, 255));
    };
    QSize surface;
    bool drawn = false;
    for (const DrawOpT &op : list.Ops()) {
        const bool drawnBefore = drawn;
        drawn = drawn || (op.kind != DrawOpT::KindT::Surface && op.kind != DrawOpT::KindT::Pen);
        switch (op.kind) {
        case DrawOpT::KindT::Surface:
            // Must run before the count moves on, as it reads the entry of the surface that ends
            // here.
            cutSegment();
            surface = QSize(op.x0, op.y0);
            ++segment;
            break;
        case DrawOpT::KindT::Fill:
            // The frame's own fill stands for the first one; a later one may
            // paint over what was drawn.
            if (drawnBefore || !IsSurfaceFill(op, surface))
                cropped.AddFill(op.x0 + dx, op.y0 + dy, op.x1 + dx, op.y1 + dy, op.color);
            break;
        // For a text x1 is an advance, not a position, so it is not moved.
        case DrawOpT::KindT::Text: cropped.AddText(op.x0 + dx, op.y0 + dy, op.x1, op.color, list.Text(op)); break;
        case DrawOpT::KindT::Line: cropped.AddLine(op.x0 + dx, op.y0 + dy, op.x1 + dx, op.y1 + dy); break;
        case DrawOpT::KindT::Pen: cropped.AddPen(op.color); break;
        case DrawOpT::KindT::Shade: cropped.AddShade(op.x0 + dx, op.y0 + dy, op.x1 + dx, op.y1 + dy, op.color); break;
        case DrawOpT::KindT::Frame:
            cropped.AddFrame(op.x0 + dx, op.y0 + dy, op.x1 + dx, op.y1 + dy, static_cast<int>(op.first), op.length);
            break;
        case DrawOpT::KindT::Picture: {
            const DrawnPictureT &picture = list.Picture(op);
            cropped.AddPicture(op.x0 + dx, op.y0 + dy, picture.name, picture.image);
            break;
        }
        }
    }
    // No surface operation follows the last segment, so what reaches past its edges is whitened
    // here.
    cutSegment();
    return cropped;
}
