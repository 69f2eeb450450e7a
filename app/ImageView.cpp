#include "app/ImageView.h"

#include <QPaintEvent>
#include <QPainter>

#include "render/Replay.h"

TImageView::TImageView(QWidget *parent) : QWidget(parent) { setObjectName("imView"); }

const QImage &TImageView::Picture() const
{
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

void TImageView::DrawPart(const QRect &wanted, QPoint origin)
{
    const QRect bounds(QPoint(0, 0), PictureSize());
    // Half a view more on every side, so that scrolling a little shows
    // pixels drawn already.
    const QRect inView = visibleRegion().boundingRect().translated(-origin);
    const QRect around =
        inView.adjusted(-inView.width() / 2, -inView.height() / 2, inView.width() / 2, inView.height() / 2);
    partAt = around.united(wanted).intersected(bounds);
    part = RenderRegion(*drawing, partAt, 1, SignDrawingT::Pictures);
}

void TImageView::paintEvent(QPaintEvent *event)
{
    const QSize size = PictureSize();
    if (size.isEmpty())
        return;
    QPainter p(this);
    const QPoint origin((width() - size.width()) / 2, (height() - size.height()) / 2);
    if (!picture.isNull() || !drawing) {
        p.drawImage(origin, picture);
        return;
    }
    const QRect wanted = event->rect().translated(-origin).intersected(QRect(QPoint(0, 0), size));
    if (wanted.isEmpty())
        return;
    if (!partAt.contains(wanted))
        DrawPart(wanted, origin);
    p.drawImage(origin + partAt.topLeft(), part);
}
