#pragma once

#include "render/DisplayList.h"
#include "render/Replay.h"

#include <QIODevice>

// Writes the drawing as a PNG file onto an open device: the pixels of
// RenderImage(list, scale, signs) as 8-bit RGB, the image type Qt's PNG writer
// writes for such a picture, with its resolution. It is drawn and compressed
// a band of rows at a time, so only one band is ever in memory, whatever the
// picture's height or scale; a band is `bandRows` rows high, or with 0 as many
// as make about 4 MiB of pixels. False when a write fails or libpng refuses
// the picture; throws what RenderRegion throws for a band.
bool WritePngInBands(const DisplayListT &list, int scale, SignDrawingT signs, QIODevice &device, int bandRows = 0);
