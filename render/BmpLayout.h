#pragma once

#include <QIODevice>
#include <QImage>

#include <cstdint>
#include <optional>

// What the headers of a BMP file declare and where they put the pixels, read
// the way Qt's BMP reader reads them (the same fields, the same quirks), so
// that the checks that reader lacks can be made before it runs.
class BmpLayoutT {
public:
    // The layout of the file that `device` holds from position 0, or nothing
    // when it has no "BM" file header or ends inside the headers that Qt's
    // reader takes, which it rejects itself. Leaves the position where it was.
    static std::optional<BmpLayoutT> Of(QIODevice &device);

    // RLE8 or RLE4: pixel data that Qt's reader decodes without checking it.
    bool RunLength() const
    {
        return fullInfo && ((compression == 1 && bitCount == 8) || (compression == 2 && bitCount == 4));
    }

    // Decodes the pixels of a run-length coded file (RunLength) from `device`
    // into an Indexed8 image with the file's colour table and resolution, as
    // Qt's reader does, but checked. Pixels that the stream legally skips (a
    // delta, an end of line before the line's end, an end of bitmap before the
    // last line) hold palette index 0. A null image when the stream ends before
    // its end of bitmap (or the last line's end of line), when a run goes past
    // the end of its line or a delta out of the picture, or when the header is
    // one that Qt's reader refuses. Pixel values are not checked against the
    // colour table (PaletteIndicesValid).
    QImage DecodeRunLength(QIODevice &device) const;

    // Whether Qt's reader, given this file of `fileSize` bytes, defines every
    // pixel it returns. It stops without a word at the end of the file and
    // returns the rows it has not read as the allocation left them, so the
    // file must hold every pixel row from where the reader starts them.
    // Run-length coded files are not its to read (see RunLength).
    bool QtReadDefinesEveryPixel(int64_t fileSize) const;

private:
    BmpLayoutT() = default;

    int32_t infoSize = 0;
    bool fullInfo = false; // otherwise the reader takes the old 12-byte layout
    int64_t width = 0;
    int64_t height = 0;
    int bitCount = 0;
    uint32_t compression = 0;
    int planes = 0;
    int32_t dotsPerMeterX = 0;
    int32_t dotsPerMeterY = 0;
    int64_t colourCount = 0;
    int64_t colourTableAt = 0;
    int64_t pixelsAt = 0;
};

// Whether every pixel of a paletted image names an entry of its colour table;
// images without a palette pass. Qt's BMP reader lets the pixel values run
// past a short table, and drawing such an image reads beyond the table.
bool PaletteIndicesValid(const QImage &image);
