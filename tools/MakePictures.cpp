// Draws every picture the program ships: the seven connective signs, the start picture Oblo.bmp,
// the built-in start picture, the window icon at 16 x 16 and 48 x 48, and the icon the desktop
// shows at 32, 64, 128 and 256 pixels and as a scalable SVG.
//
//   kiv-pictures <output folder>
//
// writes <output folder>/Signs/*.bmp, <output folder>/Oblo.bmp, <output folder>/app/resources/* and
// <output folder>/dist/icons/*. The output is committed; rerun this only when a picture is to change.

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QString>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// A sign sits in the 16-pixel advance between two literals and in the 13-pixel text cell. Its axis,
// column 7 and row 6, is where the gap between "X1" and the next literal looks centred: the caps of
// the text font span rows 2 to 9 of the cell.
constexpr int SignWidth = 13;
constexpr int SignHeight = 13;
using SignRowsT = std::array<std::string_view, SignHeight>;

// Pixel maps rather than a font, so that the signs look the same on every machine.
// clang-format off
constexpr SignRowsT ConjRows = {
    ".............",
    ".............",
    ".............",
    ".......#.....",
    "......#.#....",
    "......#.#....",
    ".....#...#...",
    ".....#...#...",
    "....#.....#..",
    "....#.....#..",
    ".............",
    ".............",
    ".............",
};

constexpr SignRowsT DisjRows = {
    ".............",
    ".............",
    ".............",
    "....#.....#..",
    "....#.....#..",
    ".....#...#...",
    ".....#...#...",
    "......#.#....",
    "......#.#....",
    ".......#.....",
    ".............",
    ".............",
    ".............",
};

constexpr SignRowsT EquivRows = {
    ".............",
    ".............",
    ".............",
    ".............",
    "...#########.",
    ".............",
    "...#########.",
    ".............",
    "...#########.",
    ".............",
    ".............",
    ".............",
    ".............",
};

constexpr SignRowsT ImplicRows = {
    ".............",
    ".............",
    ".............",
    ".........#...",
    "..........#..",
    "...........#.",
    "..###########",
    "...........#.",
    "..........#..",
    ".........#...",
    ".............",
    ".............",
    ".............",
};

// A circled plus over the columns and rows of Conj and Disj, so that it leaves the same gap after
// the literal before it and has their weight.
constexpr SignRowsT PlusRows = {
    ".............",
    ".............",
    ".............",
    "......###....",
    ".....#.#.#...",
    "....#..#..#..",
    "....#######..",
    "....#..#..#..",
    ".....#.#.#...",
    "......###....",
    ".............",
    ".............",
    ".............",
};

constexpr SignRowsT PirsRows = {
    ".............",
    ".............",
    ".......#.....",
    ".......#.....",
    ".......#.....",
    ".......#.....",
    ".......#.....",
    "....#..#..#..",
    ".....#.#.#...",
    "......###....",
    ".......#.....",
    ".............",
    ".............",
};

constexpr SignRowsT SheferRows = {
    ".............",
    ".......#.....",
    ".......#.....",
    ".......#.....",
    ".......#.....",
    ".......#.....",
    ".......#.....",
    ".......#.....",
    ".......#.....",
    ".......#.....",
    ".......#.....",
    ".......#.....",
    ".............",
};
// clang-format on

struct SignFileT {
    const char *fileName;
    const SignRowsT *rows;
};

constexpr std::array<SignFileT, 7> SignFiles = {{
    {"Conj.bmp", &ConjRows},
    {"Disj.bmp", &DisjRows},
    {"Equiv.bmp", &EquivRows},
    {"Implic.bmp", &ImplicRows},
    {"Plus.bmp", &PlusRows},
    {"Pirs.bmp", &PirsRows},
    {"Shefer.bmp", &SheferRows},
}};

const QColor Navy(0x1f, 0x3a, 0x68);
const QColor PaleBlue(0xdd, 0xe6, 0xf3);
const QColor Amber(0xe0, 0xa0, 0x20);
const QColor PaleAmber(0xfb, 0xe6, 0xb0);
const QColor GridGrey(0x9a, 0xa5, 0xb5);

QImage DrawSign(const SignRowsT &rows)
{
    QImage image(SignWidth, SignHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < SignHeight; ++y) {
        if (rows[y].size() != SignWidth)
            throw std::logic_error("sign row " + std::to_string(y) + " is not " + std::to_string(SignWidth) + " wide");
        for (int x = 0; x < SignWidth; ++x) {
            if (rows[y][x] != '.')
                image.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    return image;
}

QFont TextFont(int pixelSize, bool bold = false)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Another face would silently change the committed pictures, so a missing font stops the run.
void RequireTextFont()
{
    const QString family = QFontInfo(TextFont(11)).family();
    if (family != "DejaVu Sans")
        throw std::runtime_error("the font \"DejaVu Sans\" is missing (found \"" + family.toStdString() +
                                 "\"); install fonts-dejavu-core");
}

// A truth table of two arguments: header X1 X2 F, then the rows 00, 01, 10, 11; the ones of F shaded.
void DrawTruthTable(QPainter &painter, QPoint topLeft, QSize cell, const std::array<int, 4> &column,
                    const QFont &headerFont, const QFont &cellFont)
{
    const int width = 3 * cell.width();
    const int height = 5 * cell.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(topLeft, QSize(width, cell.height())), PaleBlue);
    for (int row = 0; row < 4; ++row) {
        if (column[row] == 1) {
            const QPoint cellTopLeft = topLeft + QPoint(2 * cell.width(), (row + 1) * cell.height());
            painter.fillRect(QRect(cellTopLeft, cell), PaleAmber);
        }
    }
    painter.setPen(GridGrey);
    for (int i = 0; i <= 3; ++i)
        painter.drawLine(topLeft + QPoint(i * cell.width(), 0), topLeft + QPoint(i * cell.width(), height));
    for (int i = 0; i <= 5; ++i)
        painter.drawLine(topLeft + QPoint(0, i * cell.height()), topLeft + QPoint(width, i * cell.height()));

    const std::array<QString, 3> header = {"X1", "X2", "F"};
    painter.setPen(Navy);
    painter.setFont(headerFont);
    for (int col = 0; col < 3; ++col) {
        const QRect cellRect(topLeft + QPoint(col * cell.width(), 0), cell);
        painter.drawText(cellRect.adjusted(1, 1, 0, 0), Qt::AlignCenter, header[col]);
    }
    painter.setPen(Qt::black);
    painter.setFont(cellFont);
    for (int row = 0; row < 4; ++row) {
        const std::array<int, 3> values = {row >> 1, row & 1, column[row]};
        for (int col = 0; col < 3; ++col) {
            const QRect cellRect(topLeft + QPoint(col * cell.width(), (row + 1) * cell.height()), cell);
            painter.drawText(cellRect.adjusted(1, 1, 0, 0), Qt::AlignCenter, QString::number(values[col]));
        }
    }
    painter.restore();
}

// The gate outlines are given for a body whose back is at x = left and whose tip is at x = left + 2 * r,
// over the rows centreY - r to centreY + r.
void DrawAndGate(QPainter &painter, int left, int centreY, int r)
{
    QPainterPath body;
    body.moveTo(left, centreY - r);
    body.lineTo(left + r, centreY - r);
    body.arcTo(QRectF(left, centreY - r, 2 * r, 2 * r), 90, -180);
    body.lineTo(left, centreY + r);
    body.closeSubpath();
    painter.setBrush(PaleAmber);
    painter.drawPath(body);
}

void DrawXorGate(QPainter &painter, int left, int centreY, int r)
{
    const double top = centreY - r;
    const double bottom = centreY + r;
    const double tip = left + 2.2 * r;
    QPainterPath body;
    body.moveTo(left, top);
    body.quadTo(left + 1.3 * r, top, tip, centreY);
    body.quadTo(left + 1.3 * r, bottom, left, bottom);
    body.quadTo(left + 0.6 * r, centreY, left, top);
    painter.setBrush(PaleAmber);
    painter.drawPath(body);
    QPainterPath back;
    back.moveTo(left - 0.3 * r, top);
    back.quadTo(left + 0.3 * r, centreY, left - 0.3 * r, bottom);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(back);
}

// Draws a literal as the formula canvas does: its bar, when negated, on the top row of the text cell.
int DrawLiteral(QPainter &painter, const QFontMetrics &metrics, QPoint at, int k, bool negated)
{
    const QString text = "X" + QString::number(k);
    painter.drawText(at + QPoint(0, metrics.ascent()), text);
    const int width = metrics.horizontalAdvance(text);
    if (negated) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawLine(at + QPoint(1, 0), at + QPoint(width, 0));
        painter.restore();
    }
    return at.x() + width;
}

QImage DrawOblo()
{
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    painter.fillRect(QRect(0, 0, 200, 30), PaleBlue);
    painter.setPen(Navy);
    painter.setFont(TextFont(16, true));
    painter.drawText(QRect(0, 0, 200, 30), Qt::AlignCenter, "Kiv Zerarodar");

    const QFont cellFont = TextFont(11);
    DrawTruthTable(painter, QPoint(14, 40), QSize(22, 15), {0, 1, 1, 0}, TextFont(11, true), cellFont);

    // The gate for the same function, inputs from the left, output to the right.
    const int gateLeft = 132;
    const int gateCentreY = 77;
    const int gateR = 17;
    painter.setFont(TextFont(10));
    painter.setPen(QPen(Navy, 1.5));
    for (const int y : {gateCentreY - 9, gateCentreY + 9})
        painter.drawLine(QPointF(104, y), QPointF(gateLeft - 2, y));
    painter.drawLine(QPointF(gateLeft + 2.2 * gateR, gateCentreY), QPointF(190, gateCentreY));
    DrawXorGate(painter, gateLeft, gateCentreY, gateR);
    painter.setPen(Navy);
    painter.drawText(QPoint(102, gateCentreY - 12), "X1");
    painter.drawText(QPoint(102, gateCentreY + 21), "X2");
    painter.drawText(QPoint(180, gateCentreY - 5), "F");

    // The function's DSNF, laid out the way the formula canvas lays it out.
    const QFontMetrics metrics(cellFont);
    const QImage conj = DrawSign(ConjRows);
    const QImage disj = DrawSign(DisjRows);
    const int signAdvance = 16;
    const QString lead = "F = ";
    const int formulaWidth = metrics.horizontalAdvance(lead) + 2 * metrics.horizontalAdvance("X1") +
                             2 * metrics.horizontalAdvance("X2") + 3 * signAdvance;
    QPoint pen((image.width() - formulaWidth) / 2, 126);
    painter.setFont(cellFont);
    painter.setPen(Qt::black);
    painter.drawText(pen + QPoint(0, metrics.ascent()), lead);
    pen.rx() += metrics.horizontalAdvance(lead);
    pen.rx() = DrawLiteral(painter, metrics, pen, 1, true);
    painter.drawImage(pen, conj);
    pen.rx() += signAdvance;
    pen.rx() = DrawLiteral(painter, metrics, pen, 2, false);
    painter.drawImage(pen, disj);
    pen.rx() += signAdvance;
    pen.rx() = DrawLiteral(painter, metrics, pen, 1, false);
    painter.drawImage(pen, conj);
    pen.rx() += signAdvance;
    DrawLiteral(painter, metrics, pen, 2, true);

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(GridGrey);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, image.width() - 1, image.height() - 1);
    painter.end();
    return image;
}

// Ramps from white to each ink, 256 entries in all, so that the antialiased edges keep their shades.
QList<QRgb> StartPalette()
{
    QList<QRgb> palette;
    const std::array<QColor, 4> inks = {QColor(Qt::black), Navy, Amber, GridGrey};
    for (const QColor &ink : inks) {
        for (int i = 0; i < 64; ++i) {
            const double t = i / 63.0;
            palette.append(qRgb(qRound(255 + (ink.red() - 255) * t), qRound(255 + (ink.green() - 255) * t),
                                qRound(255 + (ink.blue() - 255) * t)));
        }
    }
    // The fills take the places of two ramps' duplicate white.
    palette[64] = PaleBlue.rgb();
    palette[128] = PaleAmber.rgb();
    return palette;
}

QImage DrawStartPicture()
{
    QImage image(104, 134, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    painter.setPen(Navy);
    painter.setFont(TextFont(14, true));
    painter.drawText(QRect(0, 2, 104, 20), Qt::AlignCenter, "Kiv");

    const int gateLeft = 36;
    const int gateCentreY = 44;
    const int gateR = 16;
    painter.setPen(QPen(Navy, 1.5));
    for (const int y : {gateCentreY - 8, gateCentreY + 8})
        painter.drawLine(QPointF(18, y), QPointF(gateLeft, y));
    painter.drawLine(QPointF(gateLeft + 2 * gateR, gateCentreY), QPointF(88, gateCentreY));
    DrawAndGate(painter, gateLeft, gateCentreY, gateR);
    painter.setPen(Navy);
    painter.setFont(TextFont(9));
    painter.drawText(QPoint(4, gateCentreY - 5), "X1");
    painter.drawText(QPoint(4, gateCentreY + 11), "X2");
    painter.drawText(QPoint(91, gateCentreY + 4), "F");

    DrawTruthTable(painter, QPoint(22, 72), QSize(20, 11), {0, 0, 0, 1}, TextFont(9, true), TextFont(9));

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(GridGrey);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, image.width() - 1, image.height() - 1);
    painter.end();

    // Nearest-colour mapping: a dither would scatter dots over the flat fills.
    return image.convertToFormat(QImage::Format_Indexed8, StartPalette(), Qt::ThresholdDither | Qt::AvoidDither);
}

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

QImage OnWhite(const QImage &image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

// The bits per pixel as the file states them; Qt widens what it reads.
int BmpBitCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.read(30);
    if (header.size() < 30 || !header.startsWith("BM"))
        return 0;
    return static_cast<unsigned char>(header[28]) | static_cast<unsigned char>(header[29]) << 8;
}

// Returns the picture as read back from the file.
QImage SavePicture(const QImage &image, const QString &path, const char *format)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw std::runtime_error("cannot create the folder of " + path.toStdString());
    QImageWriter writer(path, format);
    if (!writer.write(image))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + writer.errorString().toStdString());
    // Read back with the reader the program uses, so a picture it cannot load never gets committed.
    QImage check;
    if (!check.load(path, format))
        throw std::runtime_error("cannot read back " + path.toStdString());
    if (check.convertToFormat(QImage::Format_ARGB32) != image.convertToFormat(QImage::Format_ARGB32))
        throw std::runtime_error(path.toStdString() + " reads back different from what was drawn");
    std::string kind = format;
    if (kind == "BMP")
        kind += ", " + std::to_string(BmpBitCount(path)) + "-bit";
    if (check.format() == QImage::Format_Indexed8)
        kind += " indexed, " + std::to_string(check.colorCount()) + " colours";
    std::printf("%s  %d x %d, %s\n", qPrintable(QDir::cleanPath(path)), check.width(), check.height(), kind.c_str());
    return check;
}

void SaveText(const QByteArray &text, const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw std::runtime_error("cannot create the folder of " + path.toStdString());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString());
    std::printf("%s  %lld bytes\n", qPrintable(QDir::cleanPath(path)), static_cast<long long>(text.size()));
}

void MakePictures(const QString &outputFolder)
{
    RequireTextFont();
    const QDir out(outputFolder);
    for (const SignFileT &sign : SignFiles)
        SavePicture(DrawSign(*sign.rows), out.filePath(QString("Signs/") + sign.fileName), "BMP");
    SavePicture(DrawOblo(), out.filePath("Oblo.bmp"), "BMP");

    const QImage startPicture = DrawStartPicture();
    if (startPicture.format() != QImage::Format_Indexed8 || startPicture.colorCount() != 256)
        throw std::logic_error("the built-in start picture is not 256 colours");
    const QImage stored = SavePicture(startPicture, out.filePath("app/resources/StartPicture.bmp"), "BMP");
    if (stored.format() != QImage::Format_Indexed8 || stored.colorCount() != 256)
        throw std::runtime_error("the built-in start picture was not stored with 256 colours");

    const QImage icon = DrawIcon();
    SavePicture(icon, out.filePath("app/resources/Icon.png"), "PNG");
    SavePicture(OnWhite(icon), out.filePath("app/resources/Icon.bmp"), "BMP");
    SavePicture(DrawLargeIcon(), out.filePath("app/resources/Icon48.png"), "PNG");

    SavePicture(DrawIcon32(), out.filePath("dist/icons/Icon32.png"), "PNG");
    SavePicture(DrawIcon64(), out.filePath("dist/icons/Icon64.png"), "PNG");
    SavePicture(Large::Draw(128), out.filePath("dist/icons/Icon128.png"), "PNG");
    SavePicture(Large::Draw(256), out.filePath("dist/icons/Icon256.png"), "PNG");
    SaveText(Large::Svg(), out.filePath("dist/icons/Icon.svg"));
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts need a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kiv-pictures <output folder>\n");
        return 2;
    }
    try {
        MakePictures(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "kiv-pictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
