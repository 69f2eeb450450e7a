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

#include "tools/Icons.h"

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
    SavePicture(DrawTileIcon(128), out.filePath("dist/icons/Icon128.png"), "PNG");
    SavePicture(DrawTileIcon(256), out.filePath("dist/icons/Icon256.png"), "PNG");
    SaveText(IconSvg(), out.filePath("dist/icons/Icon.svg"));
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
