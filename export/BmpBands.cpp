/*
 * Renders a drawing in horizontal bands and writes them as one 24-bit BMP. The bands run from the
 * bottom of the picture to its top, and so do the rows inside each, which gives the file's row
 * order without seeking. One row buffer serves all bands, and the headers go out just before the
 * first band's pixels.
 */
#include "export/BmpBands.h"

#include "render/Canvas.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;

void PutLittleEndian(uint8_t *at, uint32_t value, int bytes)
{
    // Shifting takes the lowest byte first whatever the byte order of the machine.
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The headers as Qt writes them for an image without a colour table: no
// compression, the image's resolution, no colours used.
std::array<uint8_t, FileHeaderSize + InfoHeaderSize> Headers(QSize size, int64_t rowBytes, QSize dotsPerMeter)
{
    std::array<uint8_t, FileHeaderSize + InfoHeaderSize> headers{};
    const auto pixelBytes = static_cast<uint32_t>(rowBytes * size.height());
    uint8_t *file = headers.data();
    file[0] = 'B';
    file[1] = 'M';
    PutLittleEndian(file + 2, FileHeaderSize + InfoHeaderSize + pixelBytes, 4);
    PutLittleEndian(file + 10, FileHeaderSize + InfoHeaderSize, 4);
    uint8_t *info = file + FileHeaderSize;
    PutLittleEndian(info, InfoHeaderSize, 4);
    PutLittleEndian(info + 4, static_cast<uint32_t>(size.width()), 4);
    // A positive height tells readers that the rows are stored from the bottom up.
    PutLittleEndian(info + 8, static_cast<uint32_t>(size.height()), 4);
    PutLittleEndian(info + 12, 1, 2);
    PutLittleEndian(info + 14, 24, 2);
    PutLittleEndian(info + 20, pixelBytes, 4);
    PutLittleEndian(info + 24, static_cast<uint32_t>(dotsPerMeter.width()), 4);
    PutLittleEndian(info + 28, static_cast<uint32_t>(dotsPerMeter.height()), 4);
    return headers;
}

bool WriteAll(QIODevice &device, const uint8_t *data, int64_t size)
{
    // A device may take fewer bytes than offered, so the rest is offered again; a write that takes
    // none counts as a failure, which keeps the loop from running forever.
    for (int64_t done = 0; done < size;) {
        const qint64 written = device.write(reinterpret_cast<const char *>(data) + done, size - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

bool WriteBmpInBands(const DisplayListT &list, int scale, SignDrawingT signs, QIODevice &device, int bandRows)
{
    const QSize size = list.Size() * scale;
    // An empty drawing succeeds without a byte written, not even the headers.
    if (size.isEmpty())
        return true;
    // The whole picture's size is checked here, since each band is rendered at its own, smaller
    // size.
    CanvasT::CheckSurfaceSize(size);
    // Rows are padded to whole 32-bit words.
    const int64_t rowBytes = (int64_t{size.width()} * 24 + 31) / 32 * 4;
    bandRows = BandRows(bandRows, rowBytes, size.height());
    // The padding bytes are never written later, so they keep this 0. A row 3 pixels wide has 9
    // colour bytes in 12.
    std::vector<uint8_t> rows(static_cast<size_t>(rowBytes * bandRows), 0);
    bool headersWritten = false;
    for (int bottom = size.height(); bottom > 0;) {
        // With 10 rows and bands of 4, the bands are rows 6 to 9, 2 to 5, then 0 and 1.
        const int top = std::max(bottom - bandRows, 0);
        const QImage band = RenderRegion(list, QRect(0, top, size.width(), bottom - top), scale, signs);
        // The headers wait for the first band because the resolution is read from a rendered
        // image.
        if (!headersWritten) {
            const auto headers = Headers(size, rowBytes, QSize(band.dotsPerMeterX(), band.dotsPerMeterY()));
            if (!WriteAll(device, headers.data(), headers.size()))
                return false;
            headersWritten = true;
        }
        uint8_t *out = rows.data();
        for (int y = band.height() - 1; y >= 0; --y, out += rowBytes) {
            // Each pixel is read as one 32-bit value, so the band's image must have such a format.
            const auto *pixels = reinterpret_cast<const QRgb *>(band.constScanLine(y));
            uint8_t *at = out;
            for (int x = 0; x < size.width(); ++x) {
                *at++ = static_cast<uint8_t>(qBlue(pixels[x]));
                *at++ = static_cast<uint8_t>(qGreen(pixels[x]));
                *at++ = static_cast<uint8_t>(qRed(pixels[x]));
            }
        }
        // The band's own height counts here, not bandRows: the topmost band may be lower, and the
        // buffer's end then still holds older rows.
        if (!WriteAll(device, rows.data(), rowBytes * band.height()))
            return false;
        bottom = top;
    }
    return true;
}
