/*
 * Paints either a plain picture or a display list, and keeps the rendered part of the latter
 * between paints. paintEvent works out which device pixels the exposed area needs and calls
 * DrawPart only when the kept part does not hold them at the present scale. New content drops all
 * rendered pixels through Forget; a new zoom drops only the part, as the whole picture is rendered
 * at scale 1 whatever the zoom.
 */
#include "app/ImageView.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

#include "render/Replay.h"

TImageView::TImageView(QWidget *parent) : QWidget(parent)
{
    setObjectName("imView");
    setAccessibleName("Drawing");
}

const QImage &TImageView::Picture() const
{
    // Rendered on the first call that needs it, then kept in a mutable member. With neither
    // picture nor drawing the null picture is returned.
    if (!picture.isNull() || !drawing)
        return picture;
    if (whole.isNull())
        whole = RenderImage(*drawing, 1, SignDrawingT::Pictures);
    return whole;
}

QSize TImageView::PictureSize() const
{
    if (drawing && picture.isNull())
        return drawing->Size().expandedTo(QSize(0, 0));
    return picture.size();
}

QSize TImageView::Shown(QSize size) const
{
    if (!drawing || zoom == 1)
        return size;
    // Rounding up leaves room for a last pixel covered in part: a width of 101 at zoom 1.5 is
    // 151.5 and gives 152.
    return QSize(static_cast<int>(std::ceil(size.width() * zoom)), static_cast<int>(std::ceil(size.height() * zoom)));
}

void TImageView::Forget()
{
    part = QImage();
    partAt = QRect();
    whole = QImage();
}

void TImageView::SetPicture(const QImage &image)
{
    picture = image;
    drawing.reset();
    Forget();
    update();
}

void TImageView::SetDrawing(std::shared_ptr<const DisplayListT> shown, const QImage &painted)
{
    picture = painted;
    drawing = std::move(shown);
    Forget();
    update();
}

void TImageView::ClearPicture()
{
    picture = QImage();
    drawing.reset();
    Forget();
    update();
}

void TImageView::SetZoom(double shownZoom)
{
    if (shownZoom == zoom)
        return;
    zoom = shownZoom;
    part = QImage();
    partAt = QRect();
    update();
}

void TImageView::DrawPart(const QRect &wanted, QPoint origin, double scale)
{
    const QSize size = PictureSize();
    const QRect bounds(QPoint(0, 0), QSize(static_cast<int>(std::ceil(size.width() * scale)),
                                           static_cast<int>(std::ceil(size.height() * scale))));
    // Half a view more on every side, so that scrolling a little shows
    // pixels drawn already.
    const double ratio = scale / zoom;
    // The visible region is in the widget's coordinates, so the origin is taken off before the
    // ratio turns it into device pixels.
    const QRect logical = visibleRegion().boundingRect().translated(-origin);
    const QRect inView(QPoint(static_cast<int>(std::floor(logical.left() * ratio)),
                              static_cast<int>(std::floor(logical.top() * ratio))),
                       QSize(static_cast<int>(std::ceil(logical.width() * ratio)),
                             static_cast<int>(std::ceil(logical.height() * ratio))));
    const QRect around =
        inView.adjusted(-inView.width() / 2, -inView.height() / 2, inView.width() / 2, inView.height() / 2);
    // `wanted` is joined in because a paint into an image may ask for more than is visible.
    // Nothing outside the drawing is rendered.
    partAt = around.united(wanted).intersected(bounds);
    partScale = scale;
    // At the drawing's own size the sign pictures are its pixels; at any
    // other scale they would be blurred, and their shapes are drawn instead.
    part = RenderRegion(*drawing, partAt, scale, scale == 1 ? SignDrawingT::Pictures : SignDrawingT::Shapes);
}

void TImageView::paintEvent(QPaintEvent *event)
{
    const QSize size = ShownSize();
    if (size.isEmpty())
        return;
    QPainter p(this);
    const QPoint origin((width() - size.width()) / 2, (height() - size.height()) / 2);
    if (!drawing) {
        p.drawImage(origin, picture);
        return;
    }
    // The pixels of the device painted on: a window on a screen at a ratio
    // of 2, or an image grabbed at one.
    const QPaintDevice *device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    const double ratio = device ? device->devicePixelRatio() : devicePixelRatioF();
    const double scale = zoom * ratio;
    if (scale == 1 && !picture.isNull()) {
        p.drawImage(origin, picture);
        return;
    }
    const QRectF logical = QRectF(event->rect().translated(-origin)).intersected(QRectF(QPointF(0, 0), size));
    if (logical.isEmpty())
        return;
    // Widened to whole device pixels. QRect's corners are inclusive, hence the -1: at a ratio of
    // 1.5, logical 5 to 11 is 7.5 to 16.5, so pixels 7 to 16.
    const QRect wanted(QPoint(static_cast<int>(std::floor(logical.left() * ratio)),
                              static_cast<int>(std::floor(logical.top() * ratio))),
                       QPoint(static_cast<int>(std::ceil(logical.right() * ratio)) - 1,
                              static_cast<int>(std::ceil(logical.bottom() * ratio)) - 1));
    if (partScale != scale || !partAt.contains(wanted))
        DrawPart(wanted, origin, scale);
    // The ratio is set on a copy, so `part` stays in plain device pixels. The painter counts in
    // logical pixels, so the part's offset is divided by the ratio.
    QImage shown = part;
    shown.setDevicePixelRatio(ratio);
    p.drawImage(QPointF(origin) + QPointF(partAt.topLeft()) / ratio, shown);
}
