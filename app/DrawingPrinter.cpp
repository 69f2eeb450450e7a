#include "app/DrawingPrinter.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

#include "export/PageSplit.h"
#include "render/Replay.h"

int PrintDrawing(const DisplayListT &list, QPrinter &printer)
{
    const QSize size = list.Size();
    if (size.isEmpty())
        return 0;
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    // The painter's origin is the printable area's top-left corner.
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale = area.width() / size.width();
    const int pageHeight = std::max(1, static_cast<int>(std::floor(area.height() / scale)));
    const std::vector<int> tops = PageTops(list.TextTops(), size.height(), pageHeight);
    for (size_t page = 0; page < tops.size(); ++page) {
        if (page > 0 && !printer.newPage())
            return static_cast<int>(page);
        const int top = tops[page];
        const int bottom = page + 1 < tops.size() ? tops[page + 1] : size.height();
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0, -top);
        painter.setClipRect(QRect(0, top, size.width(), bottom - top));
        ReplayDrawing(list, painter, SignDrawingT::Shapes);
        painter.restore();
    }
    painter.end();
    return static_cast<int>(tops.size());
}
