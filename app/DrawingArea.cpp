#include "app/DrawingArea.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

#include "app/ImageView.h"

TDrawingArea::TDrawingArea(QWidget *parent) : QScrollArea(parent), imView(new TImageView)
{
    setObjectName("sbScroll");
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(imView);
}

const QImage &TDrawingArea::Picture() const { return imView->Picture(); }

QSize TDrawingArea::PictureSize() const { return imView->PictureSize(); }

const std::shared_ptr<const DisplayListT> &TDrawingArea::Drawing() const { return imView->Drawing(); }

const QImage &TDrawingArea::Painted() const { return imView->Painted(); }

void TDrawingArea::ShowPicture(const QImage &picture)
{
    imView->SetPicture(picture);
    UpdateImageMinimum();
}

void TDrawingArea::ClearPicture()
{
    imView->ClearPicture();
    UpdateImageMinimum();
}

void TDrawingArea::SetScrollRange(int range)
{
    scrollRange = range;
    UpdateImageMinimum();
}

void TDrawingArea::SetScrollWidth(int width)
{
    scrollWidth = width;
    UpdateImageMinimum();
}

void TDrawingArea::UpdateImageMinimum()
{
    const QSize picture = imView->PictureSize();
    imView->setMinimumSize(std::max(scrollWidth, picture.width()), std::max(scrollRange, picture.height()));
}

void TDrawingArea::SetScrollPosition(int pos)
{
    // A fresh drawing shows its top left first.
    verticalScrollBar()->setValue(pos);
    horizontalScrollBar()->setValue(0);
}

QSize TDrawingArea::ImageSize() const
{
    // Computed rather than read from the image: the scroll box lays it out
    // only later, when events are processed.
    const int barExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    return ImageSizeInView(maximumViewportSize(), barExtent, scrollWidth, scrollRange);
}

void TDrawingArea::SetDrawing(std::shared_ptr<const DisplayListT> drawing, const QImage &painted)
{
    imView->SetDrawing(std::move(drawing), painted);
    UpdateImageMinimum();
}

void TDrawingArea::PictureChanged() { imView->update(); }

void TDrawingArea::Repaint()
{
    // Lay the scroll box out now (its scroll bar may have just appeared, which
    // narrows the image), so the surface shows where it will stay.
    for (int pass = 0; pass < 3 && imView->size() != ImageSize(); ++pass)
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    imView->repaint();
}
