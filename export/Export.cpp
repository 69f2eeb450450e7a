#include "export/Export.h"

#include "export/BmpBands.h"
#include "export/PngBands.h"
#include "render/Picture.h"
#include "render/Replay.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QSvgGenerator>

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <utility>

namespace {

constexpr std::array<std::pair<ExportFormatT, const char *>, 4> formatNames{{
    {ExportFormatT::Bmp, "bmp"},
    {ExportFormatT::Png, "png"},
    {ExportFormatT::Svg, "svg"},
    {ExportFormatT::Pdf, "pdf"},
}};

// An SVG pixel is a CSS pixel, 1/96 inch: the surface's pixels stay pixels.
constexpr int SvgResolution = 96;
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
    return painter.end();
}

QByteArray SvgBytes(const DisplayListT &list)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(SvgResolution);
    generator.setSize(list.Size());
    generator.setViewBox(QRect(QPoint(0, 0), list.Size()));
    generator.setTitle("Kiv Zerarodar drawing");
    if (!PaintVectors(list, generator))
        throw PictureErrorT("Cannot draw the SVG document");
    return bytes;
}

QByteArray PdfBytes(const DisplayListT &list)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfResolution);
        writer.setCreator("Kiv Zerarodar");
        const QPageSize page(QSizeF(list.Size()), QPageSize::Point, QString(), QPageSize::ExactMatch);
        if (!writer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF())) || !PaintVectors(list, writer))
            throw PictureErrorT("Cannot draw the PDF document");
    }
    return bytes;
}

SignDrawingT SignsAtScale(int scale) { return scale == 1 ? SignDrawingT::Pictures : SignDrawingT::Shapes; }

template <typename WriteImageF, typename WriteContentF, typename WriteBytesF>
void Export(const DisplayListT &list, const QImage &picture, const ExportOptionsT &options, WriteImageF &&writeImage,
            WriteContentF &&writeContent, WriteBytesF &&writeBytes)
{
    assert(!HasScale(options.format) || (options.scale >= MinExportScale && options.scale <= MaxExportScale));
    if (list.Size().isEmpty())
        return;
    switch (options.format) {
    case ExportFormatT::Bmp:
    case ExportFormatT::Png:
        // The surface the canvas painted is written as it is: the bytes of
        // "Write Image".
        if (options.scale == 1 && !picture.isNull()) {
            writeImage(PictureT(picture), ExportFormatName(options.format));
            return;
        }
        // A band at a time: a tall drawing at a large scale would take
        // hundreds of megabytes as one picture.
        writeContent([&list, format = options.format, scale = options.scale](QIODevice &device) {
            return format == ExportFormatT::Bmp ? WriteBmpInBands(list, scale, SignsAtScale(scale), device)
                                                : WritePngInBands(list, scale, SignsAtScale(scale), device);
        });
        return;
    case ExportFormatT::Svg: writeBytes(SvgBytes(list)); return;
    case ExportFormatT::Pdf: writeBytes(PdfBytes(list)); return;
    }
}

} // namespace

const char *ExportFormatName(ExportFormatT format)
{
    for (const auto &[each, name] : formatNames)
        if (each == format)
            return name;
    return "bmp";
}

std::optional<ExportFormatT> ExportFormatOfName(std::string_view name)
{
    const auto sameLetter = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    for (const auto &[format, each] : formatNames)
        if (std::ranges::equal(name, std::string_view(each), sameLetter))
            return format;
    return std::nullopt;
}

std::optional<ExportFormatT> ExportFormatOfPath(std::string_view path)
{
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::nullopt;
    return ExportFormatOfName(path.substr(dot + 1));
}

bool HasScale(ExportFormatT format) { return format == ExportFormatT::Bmp || format == ExportFormatT::Png; }

void ExportDrawing(const DisplayListT &list, const QImage &picture, const ExportOptionsT &options,
                   const std::string &path)
{
    Export(
        list, picture, options, [&](const PictureT &image, const char *format) { image.SaveToFile(path, format); },
        [&](const ContentWriterT &write) { SaveContentToFile(write, path); },
        [&](const QByteArray &bytes) { SaveBytesToFile(bytes, path); });
}

void ExportDrawing(const DisplayListT &list, const QImage &picture, const ExportOptionsT &options, QIODevice &device,
                   const std::string &nameForErrors)
{
    Export(
        list, picture, options,
        [&](const PictureT &image, const char *format) { image.WriteTo(device, format, nameForErrors); },
        [&](const ContentWriterT &write) { WriteContentTo(device, write, nameForErrors); },
        [&](const QByteArray &bytes) { WriteBytesTo(device, bytes, nameForErrors); });
}
