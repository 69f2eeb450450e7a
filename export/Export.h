#pragma once

#include "render/DisplayList.h"

#include <QIODevice>
#include <QImage>

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The file formats a drawing is exported in.
enum class ExportFormatT { Bmp, Png, Svg, Pdf };

struct ExportSinkT;
// Writes a drawing in one format to a file or a device (see ExportDrawing).
using ExportWriterT = void (*)(const DisplayListT &list, const QImage &picture, int scale, const ExportSinkT &sink);

// What the Export dialog, kiv-render and the tests know of one format: a new
// format is one more row of the table in Export.cpp and its writer.
struct ExportFormatInfoT {
    ExportFormatT format;
    // "svg": kiv-render's --format name, and the file name's extension.
    const char *name;
    // "SVG Drawing": what the Export dialog's filter calls it.
    const char *filterName;
    // Drawn at a scale (pixels), or not at all (vectors).
    bool scalable;
    // Where the Export dialog lists it: the vectors first, which stay sharp.
    int dialogPosition;
    ExportWriterT write;
};

// Every format, in kiv-render's order: bmp, png, svg, pdf.
std::span<const ExportFormatInfoT> ExportFormats();
const ExportFormatInfoT &ExportFormatInfo(ExportFormatT format);
// "bmp, png, svg or pdf".
std::string ExportFormatNames();

// Scales a picture is written at; vector formats have none.
constexpr int MinExportScale = 1;
constexpr int MaxExportScale = 4;

struct ExportOptionsT {
    ExportFormatT format = ExportFormatT::Bmp;
    // PNG and BMP only: the picture is drawn again at this many times its size.
    int scale = 1;
};

// "bmp", "png", "svg", "pdf": the format's name, which is also its extension.
const char *ExportFormatName(ExportFormatT format);
// The format of that name, in any case; none for another name.
std::optional<ExportFormatT> ExportFormatOfName(std::string_view name);
// The format that the extension of the file name says (.bmp, .png, .svg, .pdf
// in any case); none for another extension or none at all.
std::optional<ExportFormatT> ExportFormatOfPath(std::string_view path);
// PNG and BMP are drawn at a scale; SVG and PDF are vectors.
bool HasScale(ExportFormatT format);

// Writes a drawing in a format: `list` is how the surface was drawn, `picture`
// the surface as it is shown, which PNG and BMP at scale 1 write as it is
// (the bytes "Write Image" writes; a null picture is drawn from the list). At a larger scale the list is drawn again
// that many times larger, texts in the canvas font scaled and the signs as
// their vector drawings. A PNG or BMP drawn from the list is drawn and
// written a band of rows at a time, never whole (BmpBands.h, PngBands.h). SVG and PDF hold the drawing as vectors:
// texts as text, bars as lines, signs as their vector drawings, pictures that are no sign (the start picture) as
// images; the SVG is as large as the surface in CSS pixels and written a piece at a time as it is made (SvgStream.h),
// the PDF one page whose size in points is the surface's in pixels, without margins.
//
// To a file, as PictureT::SaveToFile writes it (a regular file replaced
// whole through a temporary file, a device or a FIFO written in place); to a
// device, as PictureT::WriteTo writes it. Does nothing when the list has no
// surface. Throws PictureErrorT as those do, and SurfaceAllocationErrorT when
// a picture at that scale would be too large for the memory: a BMP past
// CanvasT::MaxSurfacePixels, a PNG only when one band of its rows is.
void ExportDrawing(const DisplayListT &list, const QImage &picture, const ExportOptionsT &options,
                   const std::string &path);
void ExportDrawing(const DisplayListT &list, const QImage &picture, const ExportOptionsT &options, QIODevice &device,
                   const std::string &nameForErrors);
