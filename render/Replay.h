#pragma once

#include "render/DisplayList.h"

#include <QImage>

#include <cstdint>

class QPainter;

// How a replay draws the pictures of the signs.
enum class SignDrawingT {
    // The pictures themselves, pixel for pixel: the surface as it was drawn.
    Pictures,
    // The signs' vector drawings (SignShapes.h), in the same 13 x 13 boxes,
    // on the ground colour of the picture (its top-left pixel) over the
    // picture's size: sharp at any scale, and no bitmap in a vector file. A
    // sign whose picture was not loaded draws nothing here either.
    Shapes,
};

// Draws the list's operations onto the painter, in the surface's pixels (the
// painter's transform takes them to the device): texts as text in the canvas
// font, each on its cell filled with its brush colour; bars as lines one pixel
// thick; fills as rectangles; pictures that are no sign as images. What the
// surface cut off when it was made smaller stays cut off. The painter's clip
// is kept (and narrowed where the surface was), and so is its state; an
// operation wholly outside it is left out.
void ReplayDrawing(const DisplayListT &list, QPainter &painter, SignDrawingT signs);

// The surface drawn again at `scale` times its size, the font scaled with it
// and the signs as given; with Pictures at scale 1 it is the surface as it was
// drawn, pixel for pixel. A null image when the list has no surface. Throws
// SurfaceAllocationErrorT when it would be larger than CanvasT::MaxSurfacePixels
// or the memory can hold.
QImage RenderImage(const DisplayListT &list, int scale, SignDrawingT signs);

// The part `region` of RenderImage(list, scale, signs), its pixels exactly,
// drawn by itself: only the operations that reach it are drawn, found by the
// list's row index. The scale may be any above 0 (a zoom, a device pixel
// ratio), the region in the pixels of the surface at that scale. Throws
// SurfaceAllocationErrorT when the region would be larger than
// CanvasT::MaxSurfacePixels or the memory can hold.
QImage RenderRegion(const DisplayListT &list, const QRect &region, double scale, SignDrawingT signs);

// How many rows of a picture `height` rows tall, each of rowBytes in a file,
// a writer that draws it in bands takes at a time: `requested` where it is
// above 0, otherwise about 4 MiB of rows; at least one and at most them all.
int BandRows(int requested, int64_t rowBytes, int height);
