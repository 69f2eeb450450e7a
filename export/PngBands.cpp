#include "export/PngBands.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <png.h>

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace {

// The device the file goes to is libpng's I/O pointer. A failed write ends the
// file there: png_error jumps back to the call under way, and this frame holds
// nothing that the jump would have to destroy.
void WriteToDevice(png_structp png, png_bytep data, size_t size)
{
    auto *device = static_cast<QIODevice *>(png_get_io_ptr(png));
    for (size_t done = 0; done < size;) {
        const qint64 written = device->write(reinterpret_cast<const char *>(data) + done, qint64(size - done));
        if (written <= 0)
            png_error(png, "write failed");
        done += size_t(written);
    }
}

// libpng's own flush takes the I/O pointer for a FILE; the device is flushed
// by whoever opened it, once the file is whole.
void FlushNothing(png_structp) {}

// The failure reaches the caller as false, and the message would only repeat
// "Cannot write ..." on standard error, which is kiv-render's own.
[[noreturn]] void JumpBack(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// libpng's write state, released whichever way the file ends.
class PngStructsT {
public:
    explicit PngStructsT(QIODevice &device)
        : png(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, IgnoreWarning))
    {
        if (!png)
            return;
        info = png_create_info_struct(png);
        png_set_write_fn(png, &device, WriteToDevice, FlushNothing);
    }
    ~PngStructsT() { png_destroy_write_struct(&png, &info); }
    PngStructsT(const PngStructsT &) = delete;
    PngStructsT &operator=(const PngStructsT &) = delete;

    bool Ready() const { return png && info; }

    png_structp png = nullptr;
    png_infop info = nullptr;
};

// libpng reports an error by a longjmp to the setjmp of the function below
// that made the call, out of libpng's frames and WriteToDevice's. A jump
// destroys nothing, so these functions hold no object with a destructor and
// run no code that could throw; the drawing, which may throw, happens between
// their calls.

bool StartPng(png_structp png, png_infop info, QSize size, QSize dotsPerMeter)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    // libpng's default limits of a million rows and columns are for reading
    // files from elsewhere; this picture is ours.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (dotsPerMeter.width() > 0 || dotsPerMeter.height() > 0)
        png_set_pHYs(png, info, png_uint_32(dotsPerMeter.width()), png_uint_32(dotsPerMeter.height()),
                     PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // The rows are the band's own scan lines, 32-bit QRgb words: libpng drops
    // their unused byte and puts red first as it compresses them.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_set_bgr(png);
#else
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    return true;
}

bool WritePngRows(png_structp png, const uchar *firstRow, qsizetype bytesPerRow, int rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    for (int y = 0; y < rows; ++y)
        png_write_row(png, firstRow + y * bytesPerRow);
    return true;
}

bool EndPng(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_end(png, info);
    return true;
}

} // namespace

bool WritePngInBands(const DisplayListT &list, int scale, SignDrawingT signs, QIODevice &device, int bandRows)
{
    const QSize size = list.Size() * scale;
    if (size.isEmpty())
        return true;
    bandRows = BandRows(bandRows, int64_t{size.width()} * 4, size.height());
    PngStructsT structs(device);
    if (!structs.Ready())
        return false;
    for (int top = 0; top < size.height(); top += bandRows) {
        const QImage band =
            RenderRegion(list, QRect(0, top, size.width(), std::min(bandRows, size.height() - top)), scale, signs);
        assert(band.format() == QImage::Format_RGB32);
        if (top == 0 && !StartPng(structs.png, structs.info, size, QSize(band.dotsPerMeterX(), band.dotsPerMeterY())))
            return false;
        if (!WritePngRows(structs.png, band.constBits(), band.bytesPerLine(), band.height()))
            return false;
    }
    return EndPng(structs.png, structs.info);
}
