/*
 * Shows a picture or drawing in a scroll box and turns the surface's size, the zoom, keys and the
 * wheel into the image's minimum size and the scroll bars' positions. The picture and the zoom are
 * kept in imView, the scroll range and width here; a change to any of them ends up in
 * UpdateImageMinimum, which combines them. Qt lays the box out later, through posted events, so
 * SetZoom and Repaint send the waiting layout requests before they rely on the new geometry.
 */
#include "app/DrawingArea.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <ranges>

#include "app/ImageView.h"
#include "render/Crop.h"
#include "render/Replay.h"

TDrawingArea::TDrawingArea(QWidget *parent) : QScrollArea(parent), imView(new TImageView)
{
    setObjectName("sbScroll");
    setFrameShape(QFrame::NoFrame);
    // The scroll box stretches the image to fill the view but not below its minimum size, so the
    // minimum set in UpdateImageMinimum is what brings up the scroll bars.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(imView);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName("Drawing");
    // The context menu is made of the widget's own actions, which is why AddContextActions only
    // has to add to them.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

const QImage &TDrawingArea::Picture() const { return imView->Picture(); }

QSize TDrawingArea::PictureSize() const { return imView->PictureSize(); }

TDrawingArea::ShownT TDrawingArea::Shown() const { return {Drawing(), Painted(), scrollRange, scrollWidth}; }

void TDrawingArea::Show(const ShownT &shown)
{
    SetScrollRange(shown.range);
    SetScrollWidth(shown.width);
    // With a drawing, the painted pixels only go along with it; without one they are the picture
    // itself. With neither, the area is emptied.
    if (shown.drawing)
        SetDrawing(shown.drawing, shown.painted);
    else if (!shown.painted.isNull())
        ShowPicture(shown.painted);
    else
        ClearPicture();
    PictureChanged();
}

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
    // The larger extent wins in each direction: a scroll width of 300 and range of 400 with a
    // picture of 500 x 200 give 500 x 400, before the zoom is applied.
    const QSize picture = imView->PictureSize();
    imView->setMinimumSize(
        imView->Shown(QSize(std::max(scrollWidth, picture.width()), std::max(scrollRange, picture.height()))));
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
    // maximumViewportSize is the view as if no scroll bar showed, so the result does not depend on
    // which bars are visible now.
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
    // Zoomed out, the image is as large as the view rather than the surface.
    const QSize laidOut = imView->Shown(ImageSize());
    // One layout can show a scroll bar, which calls for another, so up to three are sent until the
    // size is right. At another zoom the image may rightly differ from the computed size, so one
    // pass has to do.
    const int passes = imView->Zoom() == 1 ? 3 : 1;
    for (int pass = 0; pass < passes && imView->size() != laidOut; ++pass)
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    imView->repaint();
}

DisplayListT TDrawingArea::CroppedShown() const
{
    if (const std::shared_ptr<const DisplayListT> &drawing = imView->Drawing())
        return CroppedDrawing(*drawing);
    return DisplayListT::OfPicture(imView->Picture());
}

QImage TDrawingArea::CroppedPicture() const
{
    if (!imView->Drawing())
        return imView->Picture();
    return RenderImage(CroppedShown(), 1, SignDrawingT::Pictures);
}

void TDrawingArea::AddContextActions(std::initializer_list<QAction *> items)
{
    // The separator goes between groups only: the first group added gets none above it.
    if (!actions().isEmpty()) {
        auto *separator = new QAction(this);
        separator->setSeparator(true);
        addAction(separator);
    }
    for (QAction *item : items)
        addAction(item);
}

std::span<const int> TDrawingArea::ZoomSteps()
{
    // Must stay in ascending order, from MinZoom to MaxZoom in per cent, since StepZoom takes the
    // first match from either end.
    static constexpr std::array steps{25, 33, 50, 67, 75, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};
    return steps;
}

double TDrawingArea::Zoom() const { return imView->Zoom(); }

void TDrawingArea::SetZoom(double zoom, std::optional<QPoint> anchor)
{
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    const double before = imView->Zoom();
    // A zoom beyond a limit already reached also ends here, so zoomChanged is sent only for a real
    // change.
    if (zoom == before)
        return;
    const QPoint at = anchor.value_or(viewport()->rect().center());
    // The image centres the picture when it is larger than the picture.
    const auto origin = [this] {
        return QPointF(imView->width() - imView->ShownSize().width(), imView->height() - imView->ShownSize().height()) /
               2;
    };
    // The point of the drawing under `at`, in its own pixels.
    const QPointF pointed = (QPointF(imView->mapFrom(viewport(), at)) - origin()) / before;
    imView->SetZoom(zoom);
    UpdateImageMinimum();
    // The layout has to happen now: the scroll bars would otherwise cut the new positions to their
    // old ranges, and origin() would measure the old image.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The origin is measured again for the new size. With no margin and no scrolling, going from 1
    // to 2 at x = 100 gives 100 * 2 - 100, so the bar moves to 100 and the same point stays put.
    const QPointF target = origin() + pointed * zoom - QPointF(at);
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(target.x())));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(target.y())));
    emit zoomChanged(zoom);
}

void TDrawingArea::StepZoom(int steps, std::optional<QPoint> anchor)
{
    double percent = Zoom() * 100;
    // A zoom between two steps goes to the next one in the direction asked.
    for (; steps > 0; --steps) {
        // The half per cent absorbs rounding in Zoom() * 100, so a zoom on a step does not find
        // that same step again. From 100 this finds 110, and so it does from 105.
        const auto above = std::ranges::find_if(ZoomSteps(), [percent](int step) { return step > percent + 0.5; });
        percent = above == ZoomSteps().end() ? MaxZoom * 100 : *above;
    }
    for (; steps < 0; ++steps) {
        // Searched from the top down, so the first match is the nearest lower step: 105 goes to
        // 100, and 25, with none below, stays at MinZoom.
        const auto below = std::ranges::find_if(ZoomSteps() | std::views::reverse,
                                                [percent](int step) { return step < percent - 0.5; });
        percent = below == (ZoomSteps() | std::views::reverse).end() ? MinZoom * 100 : *below;
    }
    SetZoom(percent / 100, anchor);
}

double TDrawingArea::FitWidthZoom() const
{
    const std::shared_ptr<const DisplayListT> &drawing = imView->Drawing();
    if (!drawing)
        return 1;
    const QRect bounds = DrawnBounds(*drawing);
    // QRect::right() is the last column inside, so 1 is added to get a width. The part left of
    // what is drawn counts too, since the view begins at the drawing's left edge.
    const int right = bounds.isNull() ? drawing->Size().width() : bounds.right() + 1 + CropMargin;
    if (right <= 0)
        return 1;
    const QSize view = maximumViewportSize();
    // For a view of 800 x 600 and a right edge of 1000 the fit is 0.8. A drawing 700 tall then
    // takes 560 and needs no bar; one 1000 tall takes 800, so with a bar of 16 the zoom becomes
    // 0.784.
    const double fit = double(view.width()) / right;
    // The vertical scroll bar shows beside a drawing taller than the view, and
    // narrows it.
    if (drawing->Size().height() * fit <= view.height())
        return std::clamp(fit, MinZoom, MaxZoom);
    const int barExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    return std::clamp(double(view.width() - barExtent) / right, MinZoom, MaxZoom);
}

void TDrawingArea::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Home:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        // Home also goes to the left edge when Ctrl is held or when there is nothing to scroll
        // vertically, where it would otherwise do nothing. End mirrors this.
        if (event->modifiers() & Qt::ControlModifier || verticalScrollBar()->maximum() == 0)
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        return;
    case Qt::Key_End:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        if (event->modifiers() & Qt::ControlModifier || verticalScrollBar()->maximum() == 0)
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        return;
    default: QScrollArea::keyPressEvent(event);
    }
}

void TDrawingArea::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QScrollArea::wheelEvent(event);
        return;
    }
    // A notch of the wheel is 120; a touchpad sends smaller deltas, summed up.
    wheelZoom += event->angleDelta().y();
    // Three deltas of 50 make 150: one step, with 30 kept for the next event. Division rounds
    // towards zero, so turning back works the same way with negative values.
    const int steps = wheelZoom / 120;
    wheelZoom -= steps * 120;
    // The pointer's place is the anchor, so the point of the drawing under it stays there.
    if (steps != 0)
        StepZoom(steps, event->position().toPoint());
    event->accept();
}
