/*
 * Turns a drawing into the bytes of one file format and hands them to a file or an open device.
 * Both ExportDrawing overloads wrap their target in an ExportSinkT and call Export, which finds
 * the format's row in a table and runs the writer stored there. The writer picks one of the sink's
 * three ways out: a finished picture, a function that streams onto a device, or a byte array. So a
 * writer never learns whether it feeds a file or a device, and the name lookups read the same
 * table.
 */
#include "export/Export.h"

#include "export/BmpBands.h"
#include "export/PngBands.h"
#include "export/SvgStream.h"
#include "render/Picture.h"
#include "render/Replay.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <functional>
#include <utility>

namespace {

// A PDF point is 1/72 inch: one point a pixel makes the page the surface.
constexpr int PdfResolution = 72;

// Paints the drawing onto a device of the surface's size, which the painter
// must open; false when it does not.
bool PaintVectors(const DisplayListT &list, QPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    ReplayDrawing(list, painter, SignDrawingT::Shapes);
    // Ended by hand, because the destructor would drop the result and a failure while finishing
    // would go unseen.
    return painter.end();
}

QByteArray PdfBytes(const DisplayListT &list)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the bytes are returned and while the buffer
        // it writes to still exists.
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfResolution);
        writer.setCreator("Kiv Zerarodar");
        // ExactMatch keeps Qt from swapping the size for a standard page close to it. A surface of
        // 800 by 600 pixels gives a page of 800 by 600 points.
        const QPageSize page(QSizeF(list.Size()), QPageSize::Point, QString(), QPageSize::ExactMatch);
        // The layout has to be set before the painter begins, which the order of the two
        // conditions ensures. Portrait takes the page size as given, so a wide surface stays wide.
        if (!writer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF())) || !PaintVectors(list, writer))
            throw PictureErrorT("Cannot draw the PDF document");
    }
    return bytes;
}

// At scale 1 the signs keep the pixels of their pictures; at a larger scale their vector shapes
// are drawn.
SignDrawingT SignsAtScale(int scale) { return scale == 1 ? SignDrawingT::Pictures : SignDrawingT::Shapes; }

} // namespace

// Where an export goes: a file or a device, each written as PictureT writes it.
struct ExportSinkT {
    // Each writer calls just one of these three, once, so a new kind of target has to supply them
    // all.
    std::function<void(const PictureT &image, const char *format)> image;
    std::function<void(const ContentWriterT &write)> content;
    std::function<void(const QByteArray &bytes)> bytes;
};

namespace {

// The format is a template argument because the table holds plain function pointers, which cannot
// carry it along.
template <ExportFormatT Format>
void WritePixels(const DisplayListT &list, const QImage &picture, int scale, const ExportSinkT &sink)
{
    // The surface the canvas painted is written as it is: the bytes of
    // "Write Image".
    if (scale == 1 && !picture.isNull()) {
        sink.image(PictureT(picture), ExportFormatName(Format));
        return;
    }
    // A band at a time: a tall drawing at a large scale would take hundreds
    // of megabytes as one picture.
    sink.content([&list, scale](QIODevice &device) {
        // Reached at scales above 1, and at scale 1 when the caller has no picture of the surface.
        return Format == ExportFormatT::Bmp ? WriteBmpInBands(list, scale, SignsAtScale(scale), device)
                                            : WritePngInBands(list, scale, SignsAtScale(scale), device);
    });
}

// Written as it is made: a tall drawing's SVG runs to tens of megabytes.
void WriteSvg(const DisplayListT &list, const QImage &, int, const ExportSinkT &sink)
{
    sink.content([&list](QIODevice &device) { return WriteSvgStream(list, device); });
}
void WritePdf(const DisplayListT &list, const QImage &, int, const ExportSinkT &sink) { sink.bytes(PdfBytes(list)); }

// Row order is the order of ExportFormatNames and ExportFormats; dialogPosition is independent of
// it and puts svg first, then pdf, png and bmp.
constexpr ExportFormatInfoT formats[] = {
    {ExportFormatT::Bmp, "bmp", "BMP Picture", true, 3, WritePixels<ExportFormatT::Bmp>},
    {ExportFormatT::Png, "png", "PNG Picture", true, 2, WritePixels<ExportFormatT::Png>},
    {ExportFormatT::Svg, "svg", "SVG Drawing", false, 0, WriteSvg},
    {ExportFormatT::Pdf, "pdf", "PDF Document", false, 1, WritePdf},
};

void Export(const DisplayListT &list, const QImage &picture, const ExportOptionsT &options, const ExportSinkT &sink)
{
    // SVG and PDF ignore the scale, so their options may carry any value.
    assert(!HasScale(options.format) || (options.scale >= MinExportScale && options.scale <= MaxExportScale));
    // Returns before the sink is touched, so nothing is written and a file already at the path
    // stays as it is.
    if (list.Size().isEmpty())
        return;
    ExportFormatInfo(options.format).write(list, picture, options.scale, sink);
}

} // namespace

std::span<const ExportFormatInfoT> ExportFormats() { return formats; }

const ExportFormatInfoT &ExportFormatInfo(ExportFormatT format)
{
    // Searched by the format field, not indexed by the enum's value, so rows may be reordered.
    // Every enumerator needs a row, since the result is dereferenced.
    const auto found = std::ranges::find(formats, format, &ExportFormatInfoT::format);
    assert(found != std::end(formats));
    return *found;
}

std::string ExportFormatNames()
{
    std::string names;
    // With four rows the separators are none, ", ", ", " and " or ". The test for the first row
    // comes first, so a single row would get none.
    for (size_t i = 0; i < std::size(formats); ++i)
        names += (i == 0 ? "" : i + 1 == std::size(formats) ? " or " : ", ") + std::string(formats[i].name);
    return names;
}

const char *ExportFormatName(ExportFormatT format) { return ExportFormatInfo(format).name; }

std::optional<ExportFormatT> ExportFormatOfName(std::string_view name)
{
    const auto sameLetter = [](char a, char b) {
        // tolower takes only values of an unsigned char (or EOF); a byte of a UTF-8 name may be
        // negative as a plain char, hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    for (const ExportFormatInfoT &each : formats)
        if (std::ranges::equal(name, std::string_view(each.name), sameLetter))
            return each.format;
    return std::nullopt;
}

std::optional<ExportFormatT> ExportFormatOfPath(std::string_view path)
{
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a directory: "a.b/c" has its dot at 1 and its slash
    // at 3, so it names no format. "out/t.PNG" passes "PNG" on, and "t." passes an empty name,
    // which matches no row.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::nullopt;
    return ExportFormatOfName(path.substr(dot + 1));
}

bool HasScale(ExportFormatT format) { return ExportFormatInfo(format).scalable; }

void ExportDrawing(const DisplayListT &list, const QImage &picture, const ExportOptionsT &options,
                   const std::string &path)
{
    // The lambdas hold references to the arguments, which is sound because Export calls them
    // before it returns and keeps none.
    Export(list, picture, options,
           {.image = [&](const PictureT &image, const char *format) { image.SaveToFile(path, format); },
            .content = [&](const ContentWriterT &write) { SaveContentToFile(write, path); },
            .bytes = [&](const QByteArray &bytes) { SaveBytesToFile(bytes, path); }});
}

void ExportDrawing(const DisplayListT &list, const QImage &picture, const ExportOptionsT &options, QIODevice &device,
                   const std::string &nameForErrors)
{
    Export(list, picture, options,
           {.image = [&](const PictureT &image, const char *format) { image.WriteTo(device, format, nameForErrors); },
            .content = [&](const ContentWriterT &write) { WriteContentTo(device, write, nameForErrors); },
            .bytes = [&](const QByteArray &bytes) { WriteBytesTo(device, bytes, nameForErrors); }});
}
