/*
 * Prints a display list over as many pages as it needs. LayoutPrint sets the scale and the number
 * of drawing rows below the header, PageTops chooses the row each page starts at, and PrintDrawing
 * replays the whole list for each page, shifted and clipped to that page's rows. The header is
 * measured in printer pixels and the rows in drawing pixels, with the scale between them.
 */
#include "app/DrawingPrinter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

#include "export/PageSplit.h"
#include "render/Replay.h"
#include "render/SurfacePixels.h"

namespace {

QFont HeaderFont()
{
    QFont font = SurfacePixelsT::TextFont();
    // Set in points, so the header keeps its size on paper at any printer resolution.
    font.setPointSizeF(9);
    return font;
}

} // namespace

QString PrintHeaderText(const PrintHeaderT &header)
{
    QStringList parts;
    for (const QString &part : {header.table, header.presentation, header.date})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QString::fromUtf8(" \u2014 "));
}

QString PrintPageText(int page, int pages) { return QString("page %1 of %2").arg(page).arg(pages); }

PrintLayoutT LayoutPrint(const DisplayListT &list, QPrinter &printer)
{
    PrintLayoutT layout;
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const double width = std::max(1, list.Size().width());
    // At 600 dots per inch the scale is 600 / 96 = 6.25; a drawing 1000 wide on an area of 4800 is
    // held to 4.8.
    layout.scale = std::min(double(printer.resolution()) / PrintPixelsPerInch, area.width() / width);
    // Twice the font's height: the upper half holds the text, the lower half is the gap.
    layout.headerHeight = QFontMetricsF(HeaderFont(), &printer).height() * 2;
    // Rounded down so that no row runs off the page, and at least 1 even when the header leaves no
    // room.
    layout.pageRows = std::max(1, static_cast<int>(std::floor((area.height() - layout.headerHeight) / layout.scale)));
    return layout;
}

int PrintDrawing(const DisplayListT &list, QPrinter &printer, const PrintHeaderT &header)
{
    const QSize size = list.Size();
    if (size.isEmpty())
        return 0;
    const PrintLayoutT layout = LayoutPrint(list, printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    // The painter's origin is the printable area's top-left corner.
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const std::vector<int> tops = PageTops(list.TextTops(), size.height(), layout.pageRows);
    const int pages = static_cast<int>(tops.size());
    const QRectF headerLine(0, 0, area.width(), layout.headerHeight / 2);
    for (int page = 0; page < pages; ++page) {
        // Beginning the painter opened the first page, so only later ones are asked for; if that
        // fails, the pages done so far are counted.
        if (page > 0 && !printer.newPage())
            return page;
        painter.setFont(HeaderFont());
        painter.setPen(Qt::black);
        painter.drawText(headerLine, Qt::AlignLeft | Qt::AlignVCenter, PrintHeaderText(header));
        painter.drawText(headerLine, Qt::AlignRight | Qt::AlignVCenter, PrintPageText(page + 1, pages));
        const int top = tops[static_cast<size_t>(page)];
        const int bottom = page + 1 < pages ? tops[static_cast<size_t>(page) + 1] : size.height();
        painter.save();
        // The order matters: the header's height is moved in printer pixels before scaling, the
        // page's top in drawing pixels after it. Restoring the painter then lets the next header
        // be drawn unscaled and unclipped.
        painter.translate(0, layout.headerHeight);
        painter.scale(layout.scale, layout.scale);
        painter.translate(0, -top);
        painter.setClipRect(QRect(0, top, size.width(), bottom - top));
        ReplayDrawing(list, painter, SignDrawingT::Shapes);
        painter.restore();
    }
    painter.end();
    return pages;
}
