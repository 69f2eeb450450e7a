#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One drawing operation of a surface, as CanvasT did it; the same operations
// as the trace, with what the trace leaves out (colours, pictures) kept.
struct DrawOpT {
    enum class KindT : uint8_t { Surface, Fill, Text, Line, Picture, Pen, Shade, Frame };
    KindT kind;
    // Surface: width, height. Fill: the rectangle, right and bottom exclusive.
    // Text: x, y, its advance in x1. Line: from (x0, y0) to (x1, y1), the end
    // point left out. Picture: its top-left corner. Pen: nothing; texts,
    // lines and frames after it are drawn in its colour. Shade and Frame: the
    // rectangle, right and bottom exclusive.
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // Fill and Text: the brush colour of the fill or of the text's cell. Pen
    // and Shade: their colour.
    QRgb color = 0;
    // Text: where its bytes lie in the list's text store. Picture: the index
    // of its picture. Frame: its width in `first`, its sides (CanvasT::SideT)
    // in `length`.
    uint32_t first = 0;
    uint32_t length = 0;
};

// A picture drawn on a surface, under the name that the trace gives it.
struct DrawnPictureT {
    std::string name;
    // Null when the picture had no image and so drew nothing.
    QImage image;
};

// What a surface shows, as the operations that drew it, from the fresh
// surface on: to be drawn again onto any painter, at any scale or as vectors.
// Compact, for a surface can hold hundreds of thousands of operations: texts
// share one store, and a picture drawn many times is kept once.
class DisplayListT {
public:
    // A text's cell is this many rows high (CanvasT::TextHeight).
    static constexpr int TextCellHeight = 13;

    // The operations of a fresh surface of that size begin; the ones before
    // are gone.
    void NewSurface(int width, int height);
    // The surface takes that size; what is drawn on it stays, cut off where
    // it lies outside the new size.
    void ResizeSurface(int width, int height);
    void AddFill(int x0, int y0, int x1, int y1, QRgb color);
    void AddText(int x, int y, int advance, QRgb cellColor, std::string_view text);
    void AddLine(int x0, int y0, int x1, int y1);
    // Texts, lines and frames from now on in this colour; black on a fresh
    // surface.
    void AddPen(QRgb color);
    void AddShade(int x0, int y0, int x1, int y1, QRgb color);
    void AddFrame(int x0, int y0, int x1, int y1, int width, unsigned sides);
    void AddPicture(int x, int y, std::string_view name, const QImage &image);

    // A list that shows one picture that was no drawing (the start picture),
    // at its own size.
    static DisplayListT OfPicture(const QImage &picture);

    // The surface's size now; empty before the first surface.
    QSize Size() const { return size; }
    std::span<const DrawOpT> Ops() const { return ops; }
    std::string_view Text(const DrawOpT &op) const { return std::string_view(texts).substr(op.first, op.length); }
    const DrawnPictureT &Picture(const DrawOpT &op) const { return pictures[op.first]; }
    // The top row of every text cell on the surface, in drawing order.
    std::vector<int> TextTops() const;

    // What an operation covers, in the surface's coordinates, not cut to the
    // surface: a fill's rectangle, a text's cell (its letters may reach a
    // little past it), a line's pixels with its end point, a picture's box.
    QRect Bounds(const DrawOpT &op) const;
    // The indices, ascending, of every surface and pen operation and of every other
    // operation whose Bounds meet rows top .. bottom - 1 of the surface where
    // it was drawn, and maybe of a few more: a replay of part of a tall
    // surface goes through these instead of all its operations.
    std::vector<uint32_t> OpsMeetingRows(int top, int bottom) const;

private:
    // Rows of the surface per band of the row index.
    static constexpr int IndexBandHeight = 64;

    void Add(const DrawOpT &op);

    QSize size;
    std::vector<DrawOpT> ops;
    std::string texts;
    std::vector<DrawnPictureT> pictures;
    // Every surface and pen operation: they hold for what follows them,
    // wherever it lies, so every replay goes through them.
    std::vector<uint32_t> stateOps;
    // For each band of IndexBandHeight rows, the operations that meet it, in
    // drawing order.
    std::vector<std::vector<uint32_t>> opsByBand;
};
