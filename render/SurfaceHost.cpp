/*
 * Works out the image size for a view whose two scroll bars take room from each other.
 */
#include "render/SurfaceHost.h"

#include <algorithm>

QSize ImageSizeInView(QSize visible, int barExtent, int width, int range)
{
    bool vertical = range > visible.height();
    const bool horizontal = width > visible.width() - (vertical ? barExtent : 0);
    // The horizontal bar can bring in the vertical one: in a 100 x 100 view with bars of 10, width
    // 120 and range 95, 95 > 90.
    if (horizontal && !vertical)
        vertical = range > visible.height() - barExtent;
    const int viewWidth = visible.width() - (vertical ? barExtent : 0);
    const int viewHeight = visible.height() - (horizontal ? barExtent : 0);
    return QSize(std::max(viewWidth, width), std::max(viewHeight, range));
}
