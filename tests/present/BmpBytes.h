#pragma once

#include <QByteArray>
#include <QList>
#include <QRgb>

#include <cstdint>
#include <optional>

// A BMP file put together field by field, so that a test can declare what no
// writer would: a colour table shorter than the pixel values, a run-length
// stream that ends early, an offset or a size out of all proportion.
struct BmpBytesT {
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bitCount = 8;
    uint32_t compression = 0; // 0 none, 1 RLE8, 2 RLE4
    QList<QRgb> palette;
    QByteArray pixels;                       // the pixel data exactly as stored: rows or a run-length stream
    std::optional<uint32_t> colourTableUsed; // default: the palette's size
    std::optional<uint32_t> pixelOffset;     // default: right after the colour table
    int32_t dotsPerMeter = 2835;

    QByteArray Bytes() const;
};

// Uncompressed rows of `bitCount` bits per pixel, bottom row first, each padded
// to 4 bytes: the values are given top row first, one per pixel.
QByteArray PixelRows(int width, int height, int bitCount, const QList<int> &values);
