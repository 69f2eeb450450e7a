#pragma once

#include "render/DisplayList.h"

#include <QIODevice>

#include <string>

// Writes the drawing as an SVG 1.1 document onto an open device, a piece at a
// time as it goes through the list, so that only a small buffer of the file is
// ever held, whatever its size. The document is as large as the surface in
// CSS pixels, its viewBox the surface's pixels. It looks as
// ReplayDrawing(list, painter, SignDrawingT::Shapes) paints: texts as text in
// the canvas font, each on its cell filled with its brush colour; bars as
// lines one pixel wide along the middle of their pixels; fills, shades and the
// pieces of frames as rectangles; each sign as its vector drawing
// (SignShapes.h) on the ground colour of its picture, defined once and used
// wherever it is drawn; a picture that is no sign as a PNG image. What a later,
// smaller surface cut off stays cut off. False when a write fails; nothing is
// written for a list without a surface.
bool WriteSvgStream(const DisplayListT &list, QIODevice &device);

// The text as XML character data or an attribute value: & < > " escaped, a
// character that XML cannot hold (a control character) replaced by U+FFFD, a
// tab and a carriage return as character references so that a reader keeps
// them.
std::string SvgEscaped(std::string_view utf8);
