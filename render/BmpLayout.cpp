/*
 * Works out from a BMP's headers where its colour table and pixels lie, then uses that layout in
 * one of two ways. Run-length coded files are decoded here, with each run and move checked against
 * the picture's bounds. For uncompressed files the layout only tells whether the file is long
 * enough to hold all its rows. The last function works on a finished image and compares its pixel
 * values with the size of its palette.
 */
#include "render/BmpLayout.h"

#include <QByteArray>
#include <QImageIOHandler>

#include <algorithm>
#include <cstring>

namespace {

constexpr int fileHeaderSize = 14;
constexpr int32_t oldInfoSize = 12;
constexpr int32_t v4InfoSize = 108;
constexpr uint32_t biRgb = 0, biRle8 = 1, biBitfields = 3;

// The caller must have checked that four bytes exist at this position. The top byte is widened to
// unsigned first, because shifting a value of 128 or more by 24 would overflow an int.
uint32_t Le32(const QByteArray &bytes, int at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24);
}

uint16_t Le16(const QByteArray &bytes, int at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData() + at);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// How many bytes of info header the reader takes for a declared size: the
// four layouts it knows in full (64, OS/2 2.x, only in part), every other
// size as the old one.
int InfoBytesRead(int32_t infoSize)
{
    switch (infoSize) {
    case 40:
    case 64: return 40;
    case 108: return 108;
    case 124: return 124;
    // Only the number of bytes taken falls back to 12; the declared size still decides where the
    // colour table is looked for.
    default: return oldInfoSize;
    }
}

} // namespace

std::optional<BmpLayoutT> BmpLayoutT::Of(QIODevice &device)
{
    // 124 is the largest header known here, so one peek covers every layout. The length is tested
    // twice: first for the size field itself, then for the header that this size selects.
    const QByteArray head = device.peek(fileHeaderSize + 124);
    if (head.size() < fileHeaderSize + 4 || head[0] != 'B' || head[1] != 'M')
        return std::nullopt;
    BmpLayoutT layout;
    layout.infoSize = static_cast<int32_t>(Le32(head, 14));
    const int infoBytes = InfoBytesRead(layout.infoSize);
    if (head.size() < fileHeaderSize + infoBytes)
        return std::nullopt;
    layout.fullInfo = infoBytes != oldInfoSize;
    if (layout.fullInfo) {
        layout.width = static_cast<int32_t>(Le32(head, 18));
        layout.height = static_cast<int32_t>(Le32(head, 22));
        layout.bitCount = Le16(head, 28);
        layout.planes = Le16(head, 26);
        layout.bitCount = Le16(head, 28);
        layout.compression = Le32(head, 30);
        layout.dotsPerMeterX = static_cast<int32_t>(Le32(head, 38));
        layout.dotsPerMeterY = static_cast<int32_t>(Le32(head, 42));
    } else {
        // The old layout stores its dimensions in 16 bits. Both layouts read them as signed, since
        // a negative height means that the rows run from top to bottom.
        layout.width = static_cast<int16_t>(Le16(head, 18));
        layout.height = static_cast<int16_t>(Le16(head, 20));
        layout.planes = Le16(head, 22);
        layout.bitCount = Le16(head, 24);
    }
    // A count of 0 stands for the full palette of the depth, so 4 bits give 16 colours. The depth
    // is capped at 32 to keep the shift within 64 bits. A negative count is carried along as it
    // is, and DecodeRunLength refuses it.
    const int64_t colourTableUsed = layout.fullInfo ? static_cast<int32_t>(Le32(head, 46)) : 0;
    const bool truecolour = layout.bitCount == 16 || layout.bitCount == 24 || layout.bitCount == 32;
    if (!truecolour)
        layout.colourCount = colourTableUsed ? colourTableUsed : int64_t{1} << std::min(layout.bitCount, 32);

    // The reader seeks to the colour table (or the masks) right after the
    // declared info size; a seek before the file's start fails and leaves it
    // behind the bytes it has read.
    int64_t at = fileHeaderSize + int64_t{layout.infoSize};
    if (at < 0)
        at = fileHeaderSize + infoBytes;
    // Headers shorter than 108 bytes have no room for the three colour masks, which then take 12
    // bytes after the header.
    if (layout.infoSize < v4InfoSize && layout.compression == biBitfields &&
        (layout.bitCount == 16 || layout.bitCount == 32))
        at += 12;
    layout.colourTableAt = at;
    // Entries take 3 bytes after the old header and 4 after the others. A 40-byte header with 8
    // bits and no declared count gives 54 + 256 * 4 = 1078, so a declared offset below 1078 is
    // ignored.
    at += layout.colourCount * (layout.infoSize == oldInfoSize ? 3 : 4);
    // It moves on to the pixel offset only forwards.
    layout.pixelsAt = std::max<int64_t>(at, Le32(head, 10));
    return layout;
}

QImage BmpLayoutT::DecodeRunLength(QIODevice &device) const
{
    // The header checks of Qt's reader, its size limit among them.
    constexpr int64_t mostPixels = int64_t{16384} * 16384;
    // The dimensions are 64 bits wide, so neither this negation nor the product of width and rows
    // below can overflow.
    const int64_t rows = height < 0 ? -height : height;
    if (!RunLength() || planes != 1 || width <= 0 || rows == 0 || height == INT32_MIN || width * rows > mostPixels ||
        colourCount < 1 || colourCount > 256)
        return {};
    QImage image;
    if (!QImageIOHandler::allocateImage(QSize(static_cast<int>(width), static_cast<int>(rows)), QImage::Format_Indexed8,
                                        &image))
        return {};
    // The allocation leaves the pixels undefined, and the stream may skip some of them.
    std::memset(image.bits(), 0, static_cast<size_t>(image.sizeInBytes()));

    if (!device.seek(colourTableAt))
        return {};
    // Four bytes an entry is enough here: RunLength requires a full header, so the 3-byte entries
    // of the old one cannot occur. They are stored blue first.
    const QByteArray table = device.read(colourCount * 4);
    if (table.size() != colourCount * 4)
        return {};
    image.setColorCount(static_cast<int>(colourCount));
    const auto *entry = reinterpret_cast<const unsigned char *>(table.constData());
    for (int i = 0; i < colourCount; ++i, entry += 4)
        image.setColor(i, qRgb(entry[2], entry[1], entry[0]));
    image.setDotsPerMeterX(dotsPerMeterX);
    image.setDotsPerMeterY(dotsPerMeterY);

    if (!device.seek(pixelsAt))
        return {};
    const bool eightBits = compression == biRle8;
    auto next = [&](unsigned char &byte) {
        char c = 0;
        if (!device.getChar(&c))
            return false;
        byte = static_cast<unsigned char>(c);
        return true;
    };
    // Line 0 of the stream is the bottom row, unless the height is negative.
    auto line = [&](int64_t y) { return image.scanLine(static_cast<int>(height > 0 ? rows - 1 - y : y)); };
    // The position in stream order. After a full line x rests at width, and any further run is
    // refused until an end of line or a delta that goes up a line.
    int64_t x = 0;
    int64_t y = 0;
    while (y < rows) {
        unsigned char count = 0;
        unsigned char code = 0;
        if (!next(count) || !next(code))
            return {};
        // A non-zero count repeats the code byte. With 4 bits its two halves alternate, high one
        // first: count 5 with code 0x12 gives 1 2 1 2 1. A zero count makes the code a command.
        if (count > 0) {
            if (x + count > width)
                return {};
            uchar *pixel = line(y) + x;
            for (int i = 0; i < count; ++i)
                pixel[i] = eightBits ? code : i % 2 == 0 ? code >> 4 : code & 0x0f;
            x += count;
            continue;
        }
        switch (code) {
        case 0:
            x = 0;
            ++y;
            break;
        case 1: return image;
        // A delta is relative to the current position. It may stop at the line's right edge, but
        // not above the last line, whereas an end of line there simply finishes the picture.
        case 2: {
            unsigned char right = 0;
            unsigned char up = 0;
            if (!next(right) || !next(up))
                return {};
            x += right;
            y += up;
            if (x > width || y >= rows)
                return {};
            break;
        }
        default: {
            // Absolute mode: `code` pixels as stored, padded to a 16-bit word.
            if (x + code > width)
                return {};
            // With 4 bits, 5 pixels take 3 bytes and one byte of padding, so 4 are read. The
            // padding must be present too.
            const int bytes = eightBits ? code : (code + 1) / 2;
            const QByteArray data = device.read(bytes + bytes % 2);
            if (data.size() != bytes + bytes % 2)
                return {};
            const auto *stored = reinterpret_cast<const unsigned char *>(data.constData());
            uchar *pixel = line(y) + x;
            for (int i = 0; i < code; ++i)
                pixel[i] = eightBits ? stored[i] : i % 2 == 0 ? stored[i / 2] >> 4 : stored[i / 2] & 0x0f;
            x += code;
        }
        }
    }
    // Reached when the last line has its own end of line; an end of bitmap after it is not read.
    return image;
}

bool BmpLayoutT::QtReadDefinesEveryPixel(int64_t fileSize) const
{
    if (compression != biRgb && compression != biBitfields)
        return false;
    // An unknown header size of 108 or more makes the reader take colour masks
    // that it never read from the file.
    if (!fullInfo && infoSize >= v4InfoSize)
        return false;
    // A zero height must be ruled out before the division by rows below.
    if (width <= 0 || height == 0 || bitCount <= 0)
        return false;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, which take 16 bytes.
    const int64_t rowBytes = (width * bitCount + 31) / 32 * 4;
    const int64_t rows = height < 0 ? -height : height;
    // Divided, not multiplied: 2^31 rows of 2^33 bytes do not fit in 64 bits.
    return fileSize >= pixelsAt && (fileSize - pixelsAt) / rows >= rowBytes;
}

// A palette that covers every value the format can store passes without a scan: 256 entries for
// bytes, 2 for single bits. With a shorter one each pixel is looked at, so an empty palette fails
// on the first pixel.
bool PaletteIndicesValid(const QImage &image)
{
    const int colours = image.colorCount();
    switch (image.format()) {
    case QImage::Format_Indexed8:
        if (colours >= 256)
            return true;
        for (int y = 0; y < image.height(); ++y) {
            const uchar *row = image.constScanLine(y);
            if (std::any_of(row, row + image.width(), [&](uchar index) { return index >= colours; }))
                return false;
        }
        return true;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        if (colours >= 2)
            return true;
        // pixelIndex hides the bit order, in which the two mono formats differ.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelIndex(x, y) >= colours)
                    return false;
        return true;
    default: return true;
    }
}
