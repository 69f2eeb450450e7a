#include "render/Replay.h"

#include "render/SignShapes.h"
#include "render/SurfacePixels.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <span>
#include <string>

namespace {

// For each surface operation of `order` (which holds them all), what of the
// drawing made until then survives to the end: a smaller surface later on
// cut the rest off for good.
std::vector<QSize> KeptSizes(const DisplayListT &list, std::span<const uint32_t> order)
{
    std::vector<QSize> kept;
    for (const uint32_t index : order)
        if (const DrawOpT &op = list.Ops()[index]; op.kind == DrawOpT::KindT::Surface)
            kept.emplace_back(op.x0, op.y0);
    for (size_t i = kept.size(); i-- > 1;)
        kept[i - 1] = kept[i - 1].boundedTo(kept[i]);
    return kept;
}

QPen BarPen(QColor color) { return QPen(color, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin); }

// A level or upright line covers the pixels from `from` up to `to` without
// it, as SurfacePixelsT::LineTo paints them; as a vector, it runs along their middle.
void DrawLine(QPainter &painter, QPoint from, QPoint to, QColor color)
{
    if (from == to)
        return;
    if (from.y() == to.y()) {
        const int lo = from.x() < to.x() ? from.x() : to.x() + 1;
        const int hi = from.x() < to.x() ? to.x() : from.x() + 1;
        painter.setPen(BarPen(color));
        painter.drawLine(QLineF(lo, from.y() + 0.5, hi, from.y() + 0.5));
    } else if (from.x() == to.x()) {
        const int lo = from.y() < to.y() ? from.y() : to.y() + 1;
        const int hi = from.y() < to.y() ? to.y() : from.y() + 1;
        painter.setPen(BarPen(color));
        painter.drawLine(QLineF(from.x() + 0.5, lo, from.x() + 0.5, hi));
    } else {
        for (const QPoint &pixel : SurfacePixelsT::LinePixels(from, to))
            painter.fillRect(QRect(pixel, QSize(1, 1)), color);
    }
}

// A text's letters can reach past its cell, a sign's strokes a little past
// its box; an operation whose bounds lie farther than this from a part of the
// surface paints nothing there.
constexpr int InkMargin = 2 * SurfacePixelsT::TextHeight;

// Draws the operations of the list that `order` names (ascending, every
// surface operation among them) that meet `visible`, or all of them.
void Replay(const DisplayListT &list, std::span<const uint32_t> order, QPainter &painter, SignDrawingT signs,
            const std::optional<QRect> &visible)
{
    const std::vector<QSize> kept = KeptSizes(list, order);
    const QFont font = SurfacePixelsT::TextFont();
    const int ascent = QFontMetrics(font).ascent();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font);
    painter.setBrush(Qt::NoBrush);
    QSize surface;
    QColor pen = Qt::black;
    QRect keep;
    size_t segment = 0;
    bool clipped = false;
    for (const uint32_t index : order) {
        const DrawOpT &op = list.Ops()[index];
        if (op.kind != DrawOpT::KindT::Surface && op.kind != DrawOpT::KindT::Pen &&
            (!list.Bounds(op).intersects(keep) || (visible && !list.Bounds(op).intersects(*visible))))
            continue;
        switch (op.kind) {
        case DrawOpT::KindT::Surface: {
            surface = QSize(op.x0, op.y0);
            if (clipped)
                painter.restore();
            keep = QRect(QPoint(0, 0), kept[segment++]);
            // Only a surface that shrank later needs a clip of its own; the
            // device's edge does the rest.
            clipped = keep.size() != list.Size();
            if (clipped) {
                painter.save();
                painter.setClipRect(keep, Qt::IntersectClip);
            }
            break;
        }
        case DrawOpT::KindT::Fill:
            if (op.x1 > op.x0 && op.y1 > op.y0)
                painter.fillRect(QRect(op.x0, op.y0, op.x1 - op.x0, op.y1 - op.y0), QColor::fromRgba(op.color));
            break;
        case DrawOpT::KindT::Text: {
            const QRect cell(op.x0, op.y0, op.x1, SurfacePixelsT::TextHeight);
            if (!cell.intersects(QRect(QPoint(0, 0), surface)))
                break;
            painter.fillRect(cell, QColor::fromRgba(op.color));
            painter.setPen(pen);
            painter.drawText(QPointF(op.x0, op.y0 + ascent), SurfacePixelsT::DrawnText(std::string(list.Text(op))));
            break;
        }
        case DrawOpT::KindT::Line: DrawLine(painter, QPoint(op.x0, op.y0), QPoint(op.x1, op.y1), pen); break;
        case DrawOpT::KindT::Pen: pen = QColor::fromRgba(op.color); break;
        case DrawOpT::KindT::Shade:
            if (op.x1 > op.x0 && op.y1 > op.y0)
                painter.fillRect(QRect(op.x0, op.y0, op.x1 - op.x0, op.y1 - op.y0), QColor::fromRgba(op.color));
            break;
        case DrawOpT::KindT::Frame:
            for (const QRect &piece : SurfacePixelsT::FramePieces(
                     QRect(QPoint(op.x0, op.y0), QPoint(op.x1 - 1, op.y1 - 1)), static_cast<int>(op.first), op.length))
                painter.fillRect(piece, pen);
            break;
        case DrawOpT::KindT::Picture: {
            const DrawnPictureT &picture = list.Picture(op);
            if (picture.image.isNull())
                break;
            const std::optional<SignT> sign = SignOfName(picture.name);
            if (signs == SignDrawingT::Shapes && sign) {
                // The picture is opaque: its ground covers what lies under
                // it, such as the last pixel of a bar that ends at the sign.
                painter.fillRect(QRect(QPoint(op.x0, op.y0), picture.image.size()), picture.image.pixelColor(0, 0));
                painter.setRenderHint(QPainter::Antialiasing, true);
                DrawSignShape(painter, *sign, QPointF(op.x0, op.y0));
                painter.setRenderHint(QPainter::Antialiasing, false);
            } else {
                painter.drawImage(QPointF(op.x0, op.y0), picture.image);
            }
            break;
        }
        }
    }
    if (clipped)
        painter.restore();
    painter.restore();
}

std::vector<uint32_t> EveryOp(const DisplayListT &list)
{
    std::vector<uint32_t> order(list.Ops().size());
    std::iota(order.begin(), order.end(), 0u);
    return order;
}

} // namespace

void ReplayDrawing(const DisplayListT &list, QPainter &painter, SignDrawingT signs)
{
    // What lies wholly outside the painter's clip is left out, not drawn and
    // clipped: a page of a print holds the texts of its own lines alone, also
    // for a reader that ignores clipping (a PDF's text search).
    if (!painter.hasClipping()) {
        Replay(list, EveryOp(list), painter, signs, std::nullopt);
        return;
    }
    const QRect visible = painter.clipBoundingRect().toAlignedRect();
    Replay(list, list.OpsMeetingRows(visible.top(), visible.bottom() + 1), painter, signs, visible);
}

QImage RenderRegion(const DisplayListT &list, const QRect &region, double scale, SignDrawingT signs)
{
    if (region.isEmpty())
        return {};
    QImage image = SurfacePixelsT::AllocateSurface(region.size());
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-region.topLeft());
    painter.scale(scale, scale);
    // The region in the surface's pixels, taking in every pixel it touches.
    const auto surfacePixel = [scale](int at) { return static_cast<int>(std::floor(at / scale)); };
    const QRect shown(QPoint(surfacePixel(region.left()), surfacePixel(region.top())),
                      QPoint(surfacePixel(region.right()), surfacePixel(region.bottom())));
    const QRect reach = shown.adjusted(-InkMargin, -InkMargin, InkMargin, InkMargin);
    Replay(list, list.OpsMeetingRows(reach.top(), reach.bottom() + 1), painter, signs, reach);
    return image;
}

QImage RenderImage(const DisplayListT &list, int scale, SignDrawingT signs)
{
    const QSize size = list.Size() * scale;
    if (size.isEmpty())
        return {};
    return RenderRegion(list, QRect(QPoint(0, 0), size), scale, signs);
}

int BandRows(int requested, int64_t rowBytes, int height)
{
    constexpr int64_t bandBytes = int64_t{4} << 20;
    if (requested <= 0)
        requested = static_cast<int>(std::clamp<int64_t>(bandBytes / std::max<int64_t>(rowBytes, 1), 1, height));
    return std::min(requested, height);
}
