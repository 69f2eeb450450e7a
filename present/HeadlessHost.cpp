#include "HeadlessHost.h"

#include <algorithm>

QSize HeadlessHostT::ImageSize() const
{
    const int width = VisibleWidth - (scrollRange > VisibleHeight ? ScrollBarExtent : 0);
    return QSize(width, std::max(VisibleHeight, scrollRange));
}

void HeadlessHostT::Repaint()
{
    ++repaintCount;
    if (trace)
        trace->Add("repaint");
}
