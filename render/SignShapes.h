#pragma once

#include "render/Pictures.h"

#include <QPainterPath>
#include <QPen>
#include <QPointF>

#include <vector>

class QPainter;

// One stroke of a sign's vector drawing: a path in the sign's 13 x 13 box, in
// the pixels of its picture (x to the right, y down, a pixel's centre at
// +0.5), stroked with `pen`.
struct SignStrokeT {
    QPainterPath path;
    QPen pen;
};

// The sign as lines and a circle, one pixel wide, that cover the pixels of its
// picture in Signs/ (drawn by kiv-pictures): at any scale it shows what the
// picture shows at scale 1, for vector exports and scaled pictures.
std::vector<SignStrokeT> SignStrokes(SignT sign);

// Draws the sign's strokes in its box with its top-left corner at `topLeft`,
// in the painter's coordinates; the painter's state is kept.
void DrawSignShape(QPainter &painter, SignT sign, QPointF topLeft);
