#pragma once

#include "render/DisplayList.h"
#include "render/Replay.h"

#include <QIODevice>

// Writes the drawing as a BMP file onto an open device: the bytes that Qt's
// BMP writer writes for RenderImage(list, scale, signs), a 24-bit bitmap. It
// is drawn and written a band of rows at a time, from the bottom row up as
// the file holds them, so the whole picture is never in memory. False when a
// write fails; throws SurfaceAllocationErrorT where RenderImage would, for a
// picture larger than CanvasT::MaxSurfacePixels. A band is `bandRows` rows
// high, or with 0 as many as make about 4 MiB of pixels.
bool WriteBmpInBands(const DisplayListT &list, int scale, SignDrawingT signs, QIODevice &device, int bandRows = 0);
