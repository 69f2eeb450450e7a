#include "ImageView.h"

#include <QPainter>

TImageView::TImageView(QWidget *parent) : QWidget(parent) { setObjectName("imView"); }

void TImageView::SetPicture(const QImage &image)
{
    picture = image;
    update();
}

void TImageView::ClearPicture()
{
    picture = QImage();
    update();
}

void TImageView::paintEvent(QPaintEvent *)
{
    if (picture.isNull())
        return;
    QPainter p(this);
    p.drawImage((width() - picture.width()) / 2, (height() - picture.height()) / 2, picture);
}
