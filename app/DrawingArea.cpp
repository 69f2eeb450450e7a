#include "DrawingArea.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>

#include "ImageView.h"

TDrawingArea::TDrawingArea(QWidget *parent) : QScrollArea(parent), imView(new TImageView)
{
    setObjectName("sbScroll");
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(imView);
}

const QImage &TDrawingArea::Picture() const { return imView->Picture(); }

void TDrawingArea::ShowPicture(const QImage &picture) { imView->SetPicture(picture); }

void TDrawingArea::ClearPicture() { imView->ClearPicture(); }

void TDrawingArea::SetScrollRange(int range)
{
    scrollRange = range;
    imView->setMinimumHeight(range);
}

void TDrawingArea::SetScrollPosition(int pos) { verticalScrollBar()->setValue(pos); }

QSize TDrawingArea::ImageSize() const
{
    // Computed rather than read from the image: the scroll box lays it out
    // only later, when events are processed.
    QSize size = maximumViewportSize();
    if (scrollRange > size.height()) {
        size.rwidth() -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
        size.setHeight(scrollRange);
    }
    return size;
}

void TDrawingArea::SetPicture(const QImage &surface) { imView->SetPicture(surface); }

void TDrawingArea::PictureChanged() { imView->update(); }

void TDrawingArea::Repaint()
{
    // Lay the scroll box out now (its scroll bar may have just appeared, which
    // narrows the image), so the surface shows where it will stay.
    for (int pass = 0; pass < 3 && imView->size() != ImageSize(); ++pass)
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    imView->repaint();
}
