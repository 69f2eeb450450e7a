/*
 * Turns the fields of a BmpBytesT into the bytes of a bitmap file and packs pixel values into
 * padded rows. The helpers append to one growing array, so the order of the calls in Bytes is the
 * layout of the file.
 */
#include "tests/present/BmpBytes.h"

#include <cstring>

namespace {

void Put32(QByteArray &bytes, uint32_t value)
{
    // Low byte first, whatever the host's order: 54 becomes 36 00 00 00 in hex.
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>(value >> (8 * i)));
}

void Put16(QByteArray &bytes, uint16_t value)
{
    bytes.append(static_cast<char>(value));
    bytes.append(static_cast<char>(value >> 8));
}

} // namespace

QByteArray BmpBytesT::Bytes() const
{
    constexpr uint32_t headers = 14 + 40;
    const auto paletteBytes = static_cast<uint32_t>(4 * palette.size());
    const auto pixelBytes = static_cast<uint32_t>(pixels.size());
    // Two palette colours give 54 + 8 = 62. An offset set by the test is written as it is, without
    // moving the pixel data.
    const uint32_t offset = pixelOffset.value_or(headers + paletteBytes);
    QByteArray bytes("BM");
    Put32(bytes, headers + paletteBytes + pixelBytes);
    Put32(bytes, 0);
    Put32(bytes, offset);
    Put32(bytes, 40);
    Put32(bytes, static_cast<uint32_t>(width));
    Put32(bytes, static_cast<uint32_t>(height));
    Put16(bytes, 1);
    Put16(bytes, bitCount);
    Put32(bytes, compression);
    Put32(bytes, pixelBytes);
    Put32(bytes, dotsPerMeter);
    Put32(bytes, dotsPerMeter);
    Put32(bytes, colourTableUsed.value_or(palette.size()));
    Put32(bytes, 0);
    for (QRgb colour : palette) {
        bytes.append(static_cast<char>(qBlue(colour)));
        bytes.append(static_cast<char>(qGreen(colour)));
        bytes.append(static_cast<char>(qRed(colour)));
        bytes.append('\0');
    }
    bytes.append(pixels);
    return bytes;
}

QByteArray PixelRows(int width, int height, int bitCount, const QList<int> &values)
{
    // Rounds up to whole 32-bit words: 9 pixels of 4 bits are 36 bits, (36 + 31) / 32 = 2 words, 8
    // bytes.
    const int rowBytes = (width * bitCount + 31) / 32 * 4;
    QByteArray rows(rowBytes * height, '\0');
    for (int y = 0; y < height; ++y) {
        unsigned char *row = reinterpret_cast<unsigned char *>(rows.data()) + (height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const unsigned value = values[y * width + x];
            const int bit = x * bitCount;
            // Below 8 bits the leftmost pixel takes the highest bits of its byte: with 4 bits, x =
            // 0 shifts by 4 and x = 1 by 0.
            if (bitCount >= 8)
                std::memcpy(row + bit / 8, &value, bitCount / 8);
            else
                row[bit / 8] |= static_cast<unsigned char>(value << (8 - bitCount - bit % 8));
        }
    }
    return rows;
}
