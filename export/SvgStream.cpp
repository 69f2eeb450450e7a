/*
 * Turns a recorded drawing into SVG text while walking its operations. WriteSvgStream first
 * defines each picture used, then emits elements in the order of the list, since SVG paints later
 * elements over earlier ones. Along the way it carries the current pen colour and the area of the
 * current surface that survives, which KeptSizes works out beforehand. All text passes through
 * SvgOutT, which buffers it and remembers a failed write, so the helpers need not check for
 * errors.
 */
#include "export/SvgStream.h"

#include "render/SignShapes.h"
#include "render/SurfacePixels.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainterPath>

#include <charconv>
#include <optional>
#include <vector>

namespace {

// The buffer is written out once it holds this much.
constexpr size_t FlushBytes = size_t{64} << 10;

// The document's bytes on their way to the device: a failed write ends the
// output, and everything after it is dropped.
class SvgOutT {
public:
    // The room above the limit lets an ordinary piece of text cross it before the flush without
    // the buffer growing; a long one, such as an embedded image, still makes it grow.
    explicit SvgOutT(QIODevice &device) : device(device) { buffer.reserve(FlushBytes + 4096); }

    SvgOutT &operator<<(std::string_view text)
    {
        buffer += text;
        if (buffer.size() >= FlushBytes)
            Flush();
        return *this;
    }
    // Only the text overload checks the limit. Characters and numbers just append, so a path's
    // data gathers in the buffer until the next text.
    SvgOutT &operator<<(char c)
    {
        buffer += c;
        return *this;
    }
    SvgOutT &operator<<(int value)
    {
        // The longest int, -2147483648, takes 11 characters.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        buffer.append(digits, end);
        return *this;
    }
    // The shortest decimal that reads back as the same double.
    SvgOutT &operator<<(double value)
    {
        // to_chars ignores the locale, so the decimal sign is a point, as SVG requires. The
        // shortest form of a double takes at most 24 characters.
        char digits[32];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        buffer.append(digits, end);
        return *this;
    }
    // ` name="#rrggbb"`, with its opacity where the colour has one.
    SvgOutT &Color(std::string_view name, QRgb color)
    {
        static constexpr char hex[] = "0123456789abcdef";
        *this << ' ' << name << "=\"#";
        // Two hex digits a channel: 192 gives 12 and 0, written "c0".
        for (const int channel : {qRed(color), qGreen(color), qBlue(color)})
            *this << hex[channel >> 4] << hex[channel & 15];
        *this << '"';
        // The attribute is "fill-opacity" or "stroke-opacity", after the name passed in; an alpha
        // of 51 gives 51 / 255 = 0.2.
        if (qAlpha(color) != 255)
            *this << ' ' << name << "-opacity=\"" << qAlpha(color) / 255.0 << '"';
        return *this;
    }

    bool Flush()
    {
        // A device may take only part of the data, so the rest is offered again. A write of 0
        // bytes counts as a failure, or the loop might never end.
        for (size_t done = 0; ok && done < buffer.size();) {
            const qint64 written = device.write(buffer.data() + done, qint64(buffer.size() - done));
            ok = written > 0;
            done += ok ? size_t(written) : 0;
        }
        // Cleared after a failure too, so that output nobody will receive does not pile up.
        buffer.clear();
        return ok;
    }
    // Tells only of what has been flushed; bytes still in the buffer may yet fail.
    bool Ok() const { return ok; }

private:
    QIODevice &device;
    std::string buffer;
    bool ok = true;
};

void Rect(SvgOutT &out, const QRect &rect, QRgb color)
{
    out << "<rect x=\"" << rect.x() << "\" y=\"" << rect.y() << "\" width=\"" << rect.width() << "\" height=\""
        << rect.height() << '"';
    out.Color("fill", color) << "/>\n";
}

// What of each surface's drawing survives to the end: a smaller surface later
// on cut the rest off for good.
std::vector<QSize> KeptSizes(const DisplayListT &list)
{
    std::vector<QSize> kept;
    for (const DrawOpT &op : list.Ops())
        if (op.kind == DrawOpT::KindT::Surface)
            kept.emplace_back(op.x0, op.y0);
    // Runs backwards so that each size is cut by all later ones: 100x50, 80x90, 120x60 become
    // 80x50, 80x60, 120x60. The last surface keeps its full size.
    for (size_t i = kept.size(); i-- > 1;)
        kept[i - 1] = kept[i - 1].boundedTo(kept[i]);
    return kept;
}

const char *CapName(Qt::PenCapStyle cap)
{
    // Any other style falls to "butt", as in JoinName to "miter"; both are SVG's own defaults.
    return cap == Qt::RoundCap ? "round" : cap == Qt::SquareCap ? "square" : "butt";
}
const char *JoinName(Qt::PenJoinStyle join)
{
    return join == Qt::RoundJoin ? "round" : join == Qt::BevelJoin ? "bevel" : "miter";
}

void PathData(SvgOutT &out, const QPainterPath &path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement: out << 'M'; break;
        case QPainterPath::LineToElement: out << 'L'; break;
        // Qt stores a cubic curve as one CurveTo element and two data elements, so three points
        // come out as "C1 2 3 4 5 6".
        case QPainterPath::CurveToElement: out << 'C'; break;
        case QPainterPath::CurveToDataElement: out << ' '; break;
        }
        out << element.x << ' ' << element.y;
    }
}

// A sign: its picture's ground under its strokes, as the replay paints it.
void SignDefinition(SvgOutT &out, uint32_t index, SignT sign, const QImage &picture)
{
    out << "<g id=\"p" << int(index) << "\">\n";
    // The top left pixel stands for the whole ground. The picture must not be null, which
    // PictureDefinitions has checked.
    Rect(out, picture.rect(), picture.pixel(0, 0));
    for (const SignStrokeT &stroke : SignStrokes(sign)) {
        out << "<path d=\"";
        PathData(out, stroke.path);
        out << "\" fill=\"none\"";
        out.Color("stroke", stroke.pen.color().rgba());
        out << " stroke-width=\"" << stroke.pen.widthF() << "\" stroke-linecap=\"" << CapName(stroke.pen.capStyle())
            << "\" stroke-linejoin=\"" << JoinName(stroke.pen.joinStyle()) << "\"/>\n";
    }
    out << "</g>\n";
}

// A picture that is no sign, as the PNG of its pixels.
void ImageDefinition(SvgOutT &out, uint32_t index, const QImage &picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    out << "<image id=\"p" << int(index) << "\" width=\"" << picture.width() << "\" height=\"" << picture.height()
        << "\" xlink:href=\"data:image/png;base64,";
    // A named variable, because the string_view on the next line only points into it. Base64 has
    // no character that XML would need escaped.
    const QByteArray base64 = png.toBase64();
    out << std::string_view(base64.constData(), size_t(base64.size())) << "\"/>\n";
}

// Each picture drawn, defined once before the drawing uses it.
void PictureDefinitions(SvgOutT &out, const DisplayListT &list)
{
    std::vector<bool> defined;
    for (const DrawOpT &op : list.Ops()) {
        if (op.kind != DrawOpT::KindT::Picture)
            continue;
        // Grown on demand, as the number of pictures is not asked for: index 4 makes five entries,
        // the new ones false.
        if (defined.size() <= op.first)
            defined.resize(op.first + 1);
        const DrawnPictureT &picture = list.Picture(op);
        // A null picture gets no definition, and the drawing loop leaves out its use, so no
        // reference points at a missing id.
        if (defined[op.first] || picture.image.isNull())
            continue;
        defined[op.first] = true;
        if (const std::optional<SignT> sign = SignOfName(picture.name))
            SignDefinition(out, op.first, *sign, picture.image);
        else
            ImageDefinition(out, op.first, picture.image);
    }
}

// A text's spaces are its own only where a reader would otherwise fold or
// drop them.
bool SpacesMatter(std::string_view text)
{
    // "a b" needs no attribute, while "a  b" or " a" would lose a space without it.
    return text.starts_with(' ') || text.ends_with(' ') || text.find("  ") != std::string_view::npos ||
           text.find_first_of("\t\r") != std::string_view::npos;
}

void Line(SvgOutT &out, QPoint from, QPoint to, QRgb pen)
{
    if (from == to)
        return;
    if (from.y() == to.y() || from.x() == to.x()) {
        // The pixels from `from` up to `to` without it, stroked along their
        // middle.
        const bool level = from.y() == to.y();
        const int a = level ? from.x() : from.y();
        const int b = level ? to.x() : to.y();
        // The start pixel is in and the end pixel out, in both directions. From 2 to 5 the stroke
        // runs 2 to 5 and covers pixels 2, 3 and 4; from 5 to 2 it runs 3 to 6 and covers 5, 4 and
        // 3.
        const double lo = a < b ? a : b + 1;
        const double hi = a < b ? b : a + 1;
        // SVG's default stroke is 1 wide and centred, so at 7.5 it fills exactly pixel row or
        // column 7.
        const double across = (level ? from.y() : from.x()) + 0.5;
        out << "<line x1=\"" << (level ? lo : across) << "\" y1=\"" << (level ? across : lo) << "\" x2=\""
            << (level ? hi : across) << "\" y2=\"" << (level ? across : hi) << '"';
        out.Color("stroke", pen) << "/>\n";
        return;
    }
    out << "<path d=\"";
    // A slanted line is filled pixel by pixel as unit squares in one path, so it keeps the steps
    // it has on the surface; pixel (3, 4) becomes "M3 4h1v1h-1z".
    for (const QPoint &pixel : SurfacePixelsT::LinePixels(from, to))
        out << 'M' << pixel.x() << ' ' << pixel.y() << "h1v1h-1z";
    out << '"';
    out.Color("fill", pen) << "/>\n";
}

} // namespace

std::string SvgEscaped(std::string_view utf8)
{
    std::string escaped;
    escaped.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        // Each continue goes on with the for loop, so only characters without an escape of their
        // own reach the tests below.
        switch (c) {
        case '&': escaped += "&amp;"; continue;
        case '<': escaped += "&lt;"; continue;
        case '>': escaped += "&gt;"; continue;
        case '"': escaped += "&quot;"; continue;
        case '\t': escaped += "&#9;"; continue;
        case '\r': escaped += "&#13;"; continue;
        default: break;
        }
        // U+FFFE and U+FFFF are no XML characters either.
        const bool nonCharacter =
            utf8.substr(i, 2) == "\xEF\xBF" && i + 2 < utf8.size() && (utf8[i + 2] == '\xBE' || utf8[i + 2] == '\xBF');
        // Without the cast, bytes of multi-byte characters could be negative where char is signed,
        // and would be taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20 || nonCharacter) {
            escaped += "\xEF\xBF\xBD";
            // Skips two more bytes of the three-byte sequence; the loop's own step takes the
            // first.
            i += nonCharacter ? 2 : 0;
            continue;
        }
        escaped += c;
    }
    return escaped;
}

bool WriteSvgStream(const DisplayListT &list, QIODevice &device)
{
    const QSize size = list.Size();
    if (size.isEmpty())
        return true;
    const QFont font = SurfacePixelsT::TextFont();
    // SVG places text by its baseline, while an operation gives the top of its cell, so the ascent
    // is added below.
    const int ascent = QFontMetrics(font).ascent();
    SvgOutT out(device);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\""
           " width=\""
        << size.width() << "\" height=\"" << size.height() << "\" viewBox=\"0 0 " << size.width() << ' '
        << size.height() << "\">\n<title>Kiv Zerarodar drawing</title>\n<defs>\n";
    PictureDefinitions(out, list);
    out << "</defs>\n<g font-family=\"" << SvgEscaped(font.family().toStdString()) << "\" font-size=\""
        << font.pixelSize() << "\">\n";

    const std::vector<QSize> kept = KeptSizes(list);
    QSize surface;
    QRgb pen = qRgb(0, 0, 0);
    // Empty until the first surface, so anything drawn before one intersects nothing and is
    // skipped.
    QRect keep;
    size_t segment = 0;
    bool clipped = false;
    for (const DrawOpT &op : list.Ops()) {
        if (!out.Ok())
            return false;
        // Surface and pen operations always run, because they change the state that later
        // operations rely on, even when nothing visible lies between them.
        if (op.kind != DrawOpT::KindT::Surface && op.kind != DrawOpT::KindT::Pen && !list.Bounds(op).intersects(keep))
            continue;
        switch (op.kind) {
        case DrawOpT::KindT::Surface:
            surface = QSize(op.x0, op.y0);
            // The group of the previous surface is closed before the next opens, so clips never
            // nest.
            if (clipped)
                out << "</g>\n";
            // The segment counts surface operations, in the same order in which KeptSizes gathered
            // them.
            keep = QRect(QPoint(0, 0), kept[segment]);
            // Only a surface that shrank later needs a clip of its own; the
            // document's edge does the rest.
            clipped = keep.size() != size;
            if (clipped)
                out << "<clipPath id=\"k" << int(segment) << "\"><rect width=\"" << keep.width() << "\" height=\""
                    << keep.height() << "\"/></clipPath>\n<g clip-path=\"url(#k" << int(segment) << ")\">\n";
            ++segment;
            break;
        case DrawOpT::KindT::Fill:
        case DrawOpT::KindT::Shade:
            // The right and bottom edges are exclusive, so equal or reversed edges mean nothing to
            // paint.
            if (op.x1 > op.x0 && op.y1 > op.y0)
                Rect(out, QRect(op.x0, op.y0, op.x1 - op.x0, op.y1 - op.y0), op.color);
            break;
        case DrawOpT::KindT::Text: {
            // For a text, x1 is the width of the cell and not its right edge.
            const QRect cell(op.x0, op.y0, op.x1, SurfacePixelsT::TextHeight);
            if (!cell.intersects(QRect(QPoint(0, 0), surface)))
                break;
            // The ground goes first, or it would cover the text.
            Rect(out, cell, op.color);
            const std::string drawn = SurfacePixelsT::DrawnText(std::string(list.Text(op))).toStdString();
            out << "<text x=\"" << op.x0 << "\" y=\"" << op.y0 + ascent << '"';
            // Black is SVG's default fill, so the attribute is left out for it.
            if (pen != qRgb(0, 0, 0))
                out.Color("fill", pen);
            if (SpacesMatter(drawn))
                out << " xml:space=\"preserve\"";
            out << '>' << SvgEscaped(drawn) << "</text>\n";
            break;
        }
        case DrawOpT::KindT::Line: Line(out, QPoint(op.x0, op.y0), QPoint(op.x1, op.y1), pen); break;
        // Holds for the texts, lines and frames that follow, across a change of surface too.
        case DrawOpT::KindT::Pen: pen = op.color; break;
        case DrawOpT::KindT::Frame:
            // QRect built from two points includes both corners, hence the - 1: x0 = 2 and x1 = 5
            // give columns 2 to 4, a width of 3.
            for (const QRect &piece : SurfacePixelsT::FramePieces(
                     QRect(QPoint(op.x0, op.y0), QPoint(op.x1 - 1, op.y1 - 1)), static_cast<int>(op.first), op.length))
                Rect(out, piece, pen);
            break;
        case DrawOpT::KindT::Picture:
            if (!list.Picture(op).image.isNull())
                out << "<use xlink:href=\"#p" << int(op.first) << "\" x=\"" << op.x0 << "\" y=\"" << op.y0 << "\"/>\n";
            break;
        }
    }
    if (clipped)
        out << "</g>\n";
    out << "</g>\n</svg>\n";
    // The tail of the document is still in the buffer, so success is known only now; after an
    // earlier failure this returns false as well.
    return out.Flush();
}
