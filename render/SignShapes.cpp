#include "render/SignShapes.h"

#include <QPainter>

#include <initializer_list>

namespace {

// Lines that run along the pixel grid end at the edge of their last pixel;
// slanted ones end at its centre, and the round cap and joint fill the pixel
// there as the picture does.
QPen StraightPen()
{
    QPen pen(Qt::black, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(false);
    return pen;
}

QPen SlantedPen()
{
    QPen pen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(false);
    return pen;
}

QPainterPath Polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    return path;
}

SignStrokeT Straight(std::initializer_list<QPointF> points) { return {Polyline(points), StraightPen()}; }
SignStrokeT Slanted(std::initializer_list<QPointF> points) { return {Polyline(points), SlantedPen()}; }

} // namespace

std::vector<SignStrokeT> SignStrokes(SignT sign)
{
    switch (sign) {
    // A wedge from the pixels (4, 9) and (10, 9) up to (7, 3).
    case SignT::Conj: return {Slanted({{4.5, 9.5}, {7.5, 3.5}, {10.5, 9.5}})};
    // The wedge upside down: (4, 3) and (10, 3) down to (7, 9).
    case SignT::Disj: return {Slanted({{4.5, 3.5}, {7.5, 9.5}, {10.5, 3.5}})};
    // Rows 4, 6 and 8, columns 3 to 11.
    case SignT::Equiv:
        return {Straight({{3, 4.5}, {12, 4.5}}), Straight({{3, 6.5}, {12, 6.5}}), Straight({{3, 8.5}, {12, 8.5}})};
    // The shaft on row 6 from column 2 to 12, the head from (9, 3) and (9, 9)
    // to its tip at (12, 6).
    case SignT::Implic: return {Straight({{2, 6.5}, {13, 6.5}}), Slanted({{9.5, 3.5}, {12.5, 6.5}, {9.5, 9.5}})};
    // A circle through the pixels 3 away from (7, 6), and its cross.
    case SignT::Plus: {
        QPainterPath circle;
        circle.addEllipse(QPointF(7.5, 6.5), 3.0, 3.0);
        return {{circle, SlantedPen()}, Straight({{7.5, 3.5}, {7.5, 9.5}}), Straight({{4.5, 6.5}, {10.5, 6.5}})};
    }
    // The shaft in column 7 from row 2 down, the head from (4, 7) and (10, 7)
    // to its tip at (7, 10).
    case SignT::Pirs: return {Straight({{7.5, 2}, {7.5, 10.5}}), Slanted({{4.5, 7.5}, {7.5, 10.5}, {10.5, 7.5}})};
    // The stroke in column 7, rows 1 to 11.
    case SignT::Shefer: return {Straight({{7.5, 1}, {7.5, 12}})};
    }
    return {};
}

void DrawSignShape(QPainter &painter, SignT sign, QPointF topLeft)
{
    painter.save();
    painter.translate(topLeft);
    painter.setBrush(Qt::NoBrush);
    for (const SignStrokeT &stroke : SignStrokes(sign)) {
        painter.setPen(stroke.pen);
        painter.drawPath(stroke.path);
    }
    painter.restore();
}
