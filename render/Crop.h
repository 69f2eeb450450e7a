#pragma once

#include "render/DisplayList.h"

#include <QRect>

// The white border a cropped drawing keeps around what is drawn.
constexpr int CropMargin = 10;

// The smallest rectangle that holds everything the list draws and the surface
// keeps, the fill that makes a surface white aside: a text's cell, a line's
// pixels, a picture's box, a shade, a frame. Null when nothing is drawn.
QRect DrawnBounds(const DisplayListT &list);

// The drawing cut to DrawnBounds with `margin` white pixels on every side:
// the same operations moved, on a white surface of the bounds' size and twice
// the margin more. Replayed, its pixels are those of the drawing around its
// bounds (white where the surface did not reach). A list that draws nothing
// is kept as it is.
DisplayListT CroppedDrawing(const DisplayListT &list, int margin = CropMargin);
