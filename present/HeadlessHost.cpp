/*
 * Derives the image size from a fixed view and counts repaints, tracing them if asked.
 */
#include "HeadlessHost.h"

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
