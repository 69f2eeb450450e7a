/*
 * Keeps the surface last handed over and renders pixels from its display list only when Picture is
 * called and the canvas painted none.
 */
#include "render/HeadlessHost.h"

#include "render/Replay.h"

#include <algorithm>

QSize HeadlessHostT::ImageSize() const
{
    return ImageSizeInView(QSize(VisibleWidth, VisibleHeight), ScrollBarExtent, scrollWidth, scrollRange);
}

void HeadlessHostT::Repaint()
{
    ++repaintCount;
    if (trace)
        trace->Add("repaint");
}

void HeadlessHostT::ClearPicture()
{
    drawing.reset();
    painted = QImage();
    drawn = QImage();
}

void HeadlessHostT::SetDrawing(std::shared_ptr<const DisplayListT> surface, const QImage &pixels)
{
    drawing = std::move(surface);
    painted = pixels;
    // Without this, Picture could return the image cached from the previous drawing.
    drawn = QImage();
}

const QImage &HeadlessHostT::Picture() const
{
    // With neither pixels nor a drawing, the null image is returned.
    if (!painted.isNull() || !drawing)
        return painted;
    if (drawn.isNull())
        drawn = RenderImage(*drawing, 1, SignDrawingT::Pictures);
    return drawn;
}
