#include "tools/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QString>

#include <array>
#include <cmath>

// A filled AND gate on a navy tile; the corners are left out so the tile looks rounded.
QImage DrawIcon()
{
    // clang-format off
  constexpr std::array<std::string_view, 16> rows = {
      ".BBBBBBBBBBBBBB.",
      "BBBBBBBBBBBBBBBB",
      "BBBBBBBBBBBBBBBB",
      "BBBWWWWWWBBBBBBB",
      "BBBWWWWWWWWBBBBB",
      "BWWWWWWWWWWWBBBB",
      "BBBWWWWWWWWWBBBB",
      "BBBWWWWWWWWWWYYB",
      "BBBWWWWWWWWWWYYB",
      "BBBWWWWWWWWWBBBB",
      "BWWWWWWWWWWWBBBB",
      "BBBWWWWWWWWBBBBB",
      "BBBWWWWWWBBBBBBB",
      "BBBBBBBBBBBBBBBB",
      "BBBBBBBBBBBBBBBB",
      ".BBBBBBBBBBBBBB.",
  };
    // clang-format on
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            switch (rows[y][x]) {
            case 'B': image.setPixel(x, y, Navy.rgb()); break;
            case 'W': image.setPixel(x, y, qRgb(255, 255, 255)); break;
            case 'Y': image.setPixel(x, y, Amber.rgb()); break;
            default: break;
            }
        }
    }
    return image;
}

// The same tile and gate drawn for 48 x 48, where the About box shows the icon: the gate's curve is
// smooth at this size, the strokes three and four pixels wide. The picture is symmetric about the
// edge between rows 23 and 24, the gate's axis.
QImage DrawLargeIcon()
{
    constexpr int size = 48;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Navy);
    painter.drawRoundedRect(QRectF(0, 0, size, size), 6, 6);

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(4, 15, 8, 3), Qt::white);
    painter.fillRect(QRect(4, 30, 8, 3), Qt::white);
    painter.fillRect(QRect(36, 22, 8, 4), Amber);

    // The back at x = 10, straight to x = 22, then a half circle of radius 15 to the tip at x = 37.
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath body;
    body.moveTo(10, 9);
    body.lineTo(22, 9);
    body.arcTo(QRectF(7, 9, 30, 30), 90, -180);
    body.lineTo(10, 39);
    body.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(body);
    painter.end();
    return image;
}

// At 32 x 32 the 48-pixel design on a coarser grid: every straight edge on a pixel edge, the
// leads two pixels wide, the curve a half circle of radius 10 about the axis between rows 15 and 16.
QImage DrawIcon32()
{
    constexpr int size = 32;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Navy);
    painter.drawRoundedRect(QRectF(0, 0, size, size), 4, 4);

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(3, 10, 5, 2), Qt::white);
    painter.fillRect(QRect(3, 20, 5, 2), Qt::white);
    painter.fillRect(QRect(24, 15, 6, 2), Amber);

    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath body;
    body.moveTo(7, 6);
    body.lineTo(15, 6);
    body.arcTo(QRectF(5, 6, 20, 20), 90, -180);
    body.lineTo(7, 26);
    body.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(body);
    painter.end();
    return image;
}

// From 64 pixels on the gate has room for the conjunction sign it computes, a navy wedge with
// four-pixel strokes; the leads are four pixels wide, the edges again on pixel edges.
QImage DrawIcon64()
{
    constexpr int size = 64;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Navy);
    painter.drawRoundedRect(QRectF(0, 0, size, size), 8, 8);

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(5, 20, 11, 4), Qt::white);
    painter.fillRect(QRect(5, 40, 11, 4), Qt::white);
    painter.fillRect(QRect(48, 30, 11, 4), Amber);

    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath body;
    body.moveTo(13, 12);
    body.lineTo(29, 12);
    body.arcTo(QRectF(9, 12, 40, 40), 90, -180);
    body.lineTo(13, 52);
    body.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(body);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Navy, 4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolyline(QPolygonF({QPointF(21, 42), QPointF(29, 23), QPointF(37, 42)}));
    painter.end();
    return image;
}

// The large icon, given once in the units of its 256-pixel size: the PNGs at 128 and 256 pixels
// and the SVG are drawn from these numbers, so they show the same picture. Besides the gate and the
// wedge of the 64-pixel icon it has what only shows at these sizes: a lighter rim inside the
// tile's edge, the gate's shadow, round ends to the leads and a terminal on the output.
namespace Large {
constexpr double Size = 256;
constexpr double TileRadius = 32;
constexpr double RimInset = 10;
constexpr double RimWidth = 4;
constexpr double RimRadius = 23;
const QColor Rim(0x2f, 0x52, 0x8c);
const QColor Shadow(0x14, 0x27, 0x48);
constexpr double ShadowDrop = 8;
// The gate: the back at x = GateBack, straight to GateArc, then a half circle of radius GateRadius
// about (GateArc, Axis) to the tip.
constexpr double Axis = 128;
constexpr double GateBack = 56;
constexpr double GateArc = 116;
constexpr double GateRadius = 80;
constexpr double LeadWidth = 16;
constexpr double InputStart = 20;
constexpr std::array<double, 2> InputAxes = {88, 168};
constexpr double OutputEnd = 226;
constexpr double TerminalRadius = 14;
constexpr double WedgeWidth = 16;
constexpr std::array<QPointF, 3> Wedge = {QPointF(94, 166), QPointF(126, 92), QPointF(158, 166)};

QPainterPath Gate(double dy)
{
    QPainterPath body;
    body.moveTo(GateBack, Axis - GateRadius + dy);
    body.lineTo(GateArc, Axis - GateRadius + dy);
    body.arcTo(QRectF(GateArc - GateRadius, Axis - GateRadius + dy, 2 * GateRadius, 2 * GateRadius), 90, -180);
    body.lineTo(GateBack, Axis + GateRadius + dy);
    body.closeSubpath();
    return body;
}

QImage Draw(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(pixels / Size, pixels / Size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Navy);
    painter.drawRoundedRect(QRectF(0, 0, Size, Size), TileRadius, TileRadius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Rim, RimWidth));
    painter.drawRoundedRect(QRectF(RimInset, RimInset, Size - 2 * RimInset, Size - 2 * RimInset), RimRadius, RimRadius);

    painter.setPen(QPen(Qt::white, LeadWidth, Qt::SolidLine, Qt::RoundCap));
    for (const double y : InputAxes)
        painter.drawLine(QPointF(InputStart, y), QPointF(GateBack + 8, y));
    painter.setPen(QPen(Amber, LeadWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(GateArc + GateRadius - 8, Axis), QPointF(OutputEnd, Axis));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Amber);
    painter.drawEllipse(QPointF(OutputEnd, Axis), TerminalRadius, TerminalRadius);

    painter.setBrush(Shadow);
    painter.drawPath(Gate(ShadowDrop));
    painter.setBrush(Qt::white);
    painter.drawPath(Gate(0));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Navy, WedgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(Wedge.data(), static_cast<int>(Wedge.size()));
    painter.end();
    return image;
}

QString Number(double value) { return QString::number(value, 'g', 10); }

QString Colour(const QColor &colour) { return colour.name(QColor::HexRgb); }

QString GatePath(double dy)
{
    return QString("M%1 %2H%3A%4 %4 0 0 1 %3 %5H%1Z")
        .arg(Number(GateBack), Number(Axis - GateRadius + dy), Number(GateArc), Number(GateRadius),
             Number(Axis + GateRadius + dy));
}

QByteArray Svg()
{
    const double rimSize = Size - 2 * RimInset;
    QString svg;
    svg += QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n")
               .arg(Number(Size));
    svg += QString("  <rect width=\"%1\" height=\"%1\" rx=\"%2\" fill=\"%3\"/>\n")
               .arg(Number(Size), Number(TileRadius), Colour(Navy));
    svg += QString("  <rect x=\"%1\" y=\"%1\" width=\"%2\" height=\"%2\" rx=\"%3\" fill=\"none\" stroke=\"%4\" "
                   "stroke-width=\"%5\"/>\n")
               .arg(Number(RimInset), Number(rimSize), Number(RimRadius), Colour(Rim), Number(RimWidth));
    for (const double y : InputAxes)
        svg += QString("  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#ffffff\" stroke-width=\"%4\" "
                       "stroke-linecap=\"round\"/>\n")
                   .arg(Number(InputStart), Number(y), Number(GateBack + 8), Number(LeadWidth));
    svg +=
        QString("  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"%4\" stroke-width=\"%5\"/>\n")
            .arg(Number(GateArc + GateRadius - 8), Number(Axis), Number(OutputEnd), Colour(Amber), Number(LeadWidth));
    svg += QString("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
               .arg(Number(OutputEnd), Number(Axis), Number(TerminalRadius), Colour(Amber));
    svg += QString("  <path d=\"%1\" fill=\"%2\"/>\n").arg(GatePath(ShadowDrop), Colour(Shadow));
    svg += QString("  <path d=\"%1\" fill=\"#ffffff\"/>\n").arg(GatePath(0));
    QString points;
    for (const QPointF &point : Wedge)
        points += (points.isEmpty() ? "" : " ") + Number(point.x()) + "," + Number(point.y());
    svg += QString("  <polyline points=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\" "
                   "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n")
               .arg(points, Colour(Navy), Number(WedgeWidth));
    svg += "</svg>\n";
    return svg.toUtf8();
}
} // namespace Large

QImage DrawTileIcon(int pixels) { return Large::Draw(pixels); }

QByteArray IconSvg() { return Large::Svg(); }
