#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "export/Export.h"
#include "export/SvgStream.h"
#include "render/Replay.h"
#include "tests/present/PresentFixture.h"

namespace {

QByteArray SvgOf(const DisplayListT &list)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    EXPECT_TRUE(buffer.open(QIODevice::WriteOnly));
    ExportDrawing(list, QImage(), {ExportFormatT::Svg, 1}, buffer, "buffer");
    return bytes;
}

QByteArray PngOf(const DisplayListT &list, int scale)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    EXPECT_TRUE(buffer.open(QIODevice::WriteOnly));
    ExportDrawing(list, QImage(), {ExportFormatT::Png, scale}, buffer, "buffer");
    return bytes;
}

// What xmllint says of the document: "" when it is well-formed XML.
std::string XmllintComplaint(const QByteArray &svg)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("drawing.svg");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size())
        return "cannot write " + path.toStdString();
    file.close();
    QProcess xmllint;
    xmllint.start("xmllint", {"--noout", "--nonet", path});
    if (!xmllint.waitForFinished(60000))
        return "xmllint (scripts/setup installs libxml2-utils) did not run";
    const std::string said = xmllint.readAllStandardError().toStdString();
    if (xmllint.exitStatus() != QProcess::NormalExit || xmllint.exitCode() != 0)
        return said.empty() ? "xmllint failed" : said;
    return said;
}

// The document drawn by Qt's SVG renderer, `scale` times its size, on white.
QImage Rendered(const QByteArray &svg, QSize size, int scale)
{
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    QImage image(size * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

int ChannelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Where `a` shows what `b` does not, within a pixel's reach: a pixel of `a`
// is the same as `b` where a pixel of `b` at most one pixel away is within
// `tolerance` of it in every channel. An edge that anti-aliasing drew a little
// differently passes; a text, a bar or a sign missing, moved or in another
// colour does not. Returns the first pixel that has no match, or none.
std::optional<QPoint> Unmatched(const QImage &a, const QImage &b, int tolerance)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy)
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    const QPoint near(x + dx, y + dy);
                    matched = b.rect().contains(near) && ChannelDifference(a.pixel(x, y), b.pixel(near)) <= tolerance;
                }
            if (!matched)
                return QPoint(x, y);
        }
    return std::nullopt;
}

struct PixelCaseT {
    const char *name;
    // The table's function column, row 0 first.
    const char *column;
    const char *form;
    int scale;
    friend void PrintTo(const PixelCaseT &value, std::ostream *os) { *os << value.name; }
};

// A drawing with the program's own pictures, whose signs the vector
// drawings are made to cover.
class SvgStream : public SurfaceFixture {
protected:
    void SetUp() override { ASSERT_EQ(LoadPictures(std::string(KIV_SOURCE_DIR) + "/", pictures), ""); }
    void Draw(const char *column, const char *form)
    {
        SetColumn(column);
        DrawForm(form);
    }
    const DisplayListT &List() { return surface.Canvas().DisplayList(); }
};

class SvgPixels : public SvgStream, public testing::WithParamInterface<PixelCaseT> {};

// How many of the pixels that `reference` inks (those not white) `image`
// shows more than `tolerance` apart in some channel, as a fraction.
double DifferingInkShare(const QImage &image, const QImage &reference, int tolerance)
{
    int differing = 0;
    int ink = 0;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) {
            differing += ChannelDifference(reference.pixel(x, y), image.pixel(x, y)) > tolerance;
            ink += reference.pixel(x, y) != qRgb(255, 255, 255);
        }
    return ink == 0 ? 0.0 : double(differing) / ink;
}

// Qt's renderer draws the document as the PNG of the same drawing is drawn,
// but for the edges of letters and slanted strokes that each anti-aliases in
// its own way: at scale 1 the PNG has the sign pictures themselves, at a
// larger one their vector drawings. Such edges differ by half a pixel's grey
// at most, each next to a pixel that matches, and they are a few of the
// pixels inked; texts one pixel lower make a third of them differ.
TEST_P(SvgPixels, RendersAsThePngOfTheSameDrawing)
{
    const PixelCaseT &c = GetParam();
    Draw(c.column, c.form);
    const QImage png = QImage::fromData(PngOf(List(), c.scale), "png").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(png.isNull());
    const QImage svg = Rendered(SvgOf(List()), List().Size(), c.scale);
    ASSERT_EQ(svg.size(), png.size());
    constexpr int tolerance = 128;
    if (const std::optional<QPoint> at = Unmatched(svg, png, tolerance))
        ADD_FAILURE() << "the SVG shows at (" << at->x() << ", " << at->y() << ") what the PNG does not";
    if (const std::optional<QPoint> at = Unmatched(png, svg, tolerance))
        ADD_FAILURE() << "the PNG shows at (" << at->x() << ", " << at->y() << ") what the SVG does not";
    EXPECT_LE(DifferingInkShare(svg, png, tolerance), 0.02);
}

INSTANTIATE_TEST_SUITE_P(
    Presentations, SvgPixels,
    testing::Values(PixelCaseT{"DSNF", "01101001", "DSNF", 1}, PixelCaseT{"KSNFAtScale2", "01101001", "KSNF", 2},
                    PixelCaseT{"ISNF1", "0110100110010110", "ISNF-1", 1},
                    PixelCaseT{"ISNF2AtScale3", "01101001", "ISNF-2", 3}, PixelCaseT{"Webb", "01111001", "Webb", 1},
                    PixelCaseT{"APSNF", "01101011", "APSNF", 1}, PixelCaseT{"MDNF", "0110100110010111", "MDNF", 1},
                    PixelCaseT{"KMap", "0110100110010111", "KMap", 1},
                    PixelCaseT{"PrimeChart", "0111100110010111", "PrimeChart", 2},
                    PixelCaseT{"ANF", "0110100110010111", "ANF", 1},
                    PixelCaseT{"Properties", "01101001", "Properties", 1}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

struct FormCaseT {
    const char *column;
    const char *form;
};

// The presentations between them draw every kind of operation: texts in
// colours, bars, every sign, shades, frames, and a surface that grew
// narrower.
constexpr FormCaseT formCases[] = {
    {"01101001", "DSNF"},           {"01101001", "PSNF"},         {"01101001", "APSNF"},
    {"0110100110010110", "ISNF-1"}, {"01101001", "ISNF-2"},       {"01111001", "Webb"},
    {"0110100110010110", "MDNF"},   {"0110100110010111", "KMap"}, {"0111100110010111", "PrimeChart"},
    {"0110100110010111", "ANF"},    {"01101001", "Properties"},   {"01101001", "MinDNF"},
};

TEST_F(SvgStream, EveryDrawingIsWellFormedXmlToXmllint)
{
    for (const FormCaseT &c : formCases) {
        Draw(c.column, c.form);
        EXPECT_EQ(XmllintComplaint(SvgOf(List())), "") << c.form;
    }
    // The check itself can fail.
    Draw("01101001", "DSNF");
    const QByteArray svg = SvgOf(List());
    EXPECT_NE(XmllintComplaint(svg.left(svg.size() - 8)), "");
}

// Where each element may stand in the document, by its parent.
const std::map<QString, std::set<QString>> allowedParents = {
    {"title", {"svg"}},
    {"defs", {"svg"}},
    {"g", {"svg", "defs", "g"}},
    {"rect", {"g", "clipPath"}},
    {"path", {"g"}},
    {"image", {"defs"}},
    {"text", {"g"}},
    {"line", {"g"}},
    {"use", {"g"}},
    {"clipPath", {"g"}},
};

struct SvgTextT {
    int x;
    int y;
    std::string text;
    QString family;
    QString size;
    bool operator==(const SvgTextT &) const = default;
    friend void PrintTo(const SvgTextT &t, std::ostream *os)
    {
        *os << t.x << "," << t.y << " \"" << t.text << "\" " << t.family.toStdString() << " " << t.size.toStdString();
    }
};

// The document is SVG 1.1 of the surface's size, made of the few elements it
// needs, each where SVG allows it, every reference to a definition before
// it; its texts are the list's, at their cells' baselines, in the canvas
// font; a bar is a line and a sign is the use of its definition, where the
// list drew them.
TEST_F(SvgStream, IsSvgOfTheSurfaceWithTheTextsBarsAndSignsOfTheList)
{
    const QFont font = SurfacePixelsT::TextFont();
    const int ascent = QFontMetrics(font).ascent();
    for (const FormCaseT &c : formCases) {
        SCOPED_TRACE(c.form);
        Draw(c.column, c.form);
        QXmlStreamReader xml(SvgOf(List()));
        std::vector<QString> open;
        // The font of each open group, inherited.
        std::vector<std::pair<QString, QString>> fonts{{"", ""}};
        std::set<QString> ids;
        std::vector<SvgTextT> texts;
        std::vector<QPoint> uses;
        int lines = 0;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                open.pop_back();
                fonts.pop_back();
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QString name = xml.name().toString();
            const QXmlStreamAttributes attributes = xml.attributes();
            EXPECT_EQ(xml.namespaceUri(), u"http://www.w3.org/2000/svg") << name.toStdString();
            if (open.empty()) {
                ASSERT_EQ(name, "svg");
                const QSize size = List().Size();
                EXPECT_EQ(attributes.value("version"), u"1.1");
                EXPECT_EQ(attributes.value("width").toInt(), size.width());
                EXPECT_EQ(attributes.value("height").toInt(), size.height());
                EXPECT_EQ(attributes.value("viewBox"), QString("0 0 %1 %2").arg(size.width()).arg(size.height()));
            } else {
                ASSERT_TRUE(allowedParents.contains(name)) << name.toStdString();
                EXPECT_TRUE(allowedParents.at(name).contains(open.back()))
                    << name.toStdString() << " in " << open.back().toStdString();
            }
            if (const QString id = attributes.value("id").toString(); !id.isEmpty()) {
                EXPECT_TRUE(ids.insert(id).second) << "two elements are " << id.toStdString();
            }
            if (attributes.hasAttribute("http://www.w3.org/1999/xlink", "href")) {
                EXPECT_TRUE(ids.contains(attributes.value("http://www.w3.org/1999/xlink", "href").mid(1).toString()))
                    << name.toStdString() << " uses what is not defined before it";
            }
            if (const QString clip = attributes.value("clip-path").toString(); !clip.isEmpty()) {
                EXPECT_TRUE(clip.startsWith("url(#") && ids.contains(clip.mid(5).chopped(1))) << clip.toStdString();
            }
            std::pair<QString, QString> inherited = fonts.back();
            if (attributes.hasAttribute("font-family"))
                inherited = {attributes.value("font-family").toString(), attributes.value("font-size").toString()};
            open.push_back(name);
            fonts.push_back(inherited);
            if (name == "text") {
                const int x = attributes.value("x").toInt();
                const int y = attributes.value("y").toInt();
                texts.push_back({x, y, xml.readElementText().toStdString(), inherited.first, inherited.second});
                open.pop_back();
                fonts.pop_back();
            } else if (name == "use") {
                uses.emplace_back(attributes.value("x").toInt(), attributes.value("y").toInt());
            } else if (name == "line") {
                ++lines;
            }
        }
        ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_TRUE(open.empty());

        std::vector<SvgTextT> drawnTexts;
        std::vector<QPoint> drawnSigns;
        int drawnBars = 0;
        for (const DrawOpT &op : List().Ops()) {
            if (op.kind == DrawOpT::KindT::Text)
                drawnTexts.push_back({op.x0, op.y0 + ascent,
                                      SurfacePixelsT::DrawnText(std::string(List().Text(op))).toStdString(),
                                      font.family(), QString::number(font.pixelSize())});
            else if (op.kind == DrawOpT::KindT::Picture)
                drawnSigns.emplace_back(op.x0, op.y0);
            else if (op.kind == DrawOpT::KindT::Line && (op.x0 == op.x1) != (op.y0 == op.y1))
                ++drawnBars;
        }
        ASSERT_FALSE(drawnTexts.empty());
        EXPECT_EQ(texts, drawnTexts);
        EXPECT_EQ(uses, drawnSigns);
        EXPECT_EQ(lines, drawnBars);
        EXPECT_EQ(font.family(), "DejaVu Sans");
    }
}

struct EscapeCaseT {
    std::string drawn;
    // What a reader of the document reads as the text.
    std::string read;
};

// Variable names are X1 to X30, so no table brings markup into a text; the
// document holds any text all the same.
TEST_F(SvgStream, TextsOfAnyCharactersReadBackAsTheyAreShown)
{
    const EscapeCaseT cases[] = {
        {"a<b", "a<b"},
        {"x & y", "x & y"},
        {"\"q\" > 'p'", "\"q\" > 'p'"},
        {"&amp; <![CDATA[ ]]> <!-- -->", "&amp; <![CDATA[ ]]> <!-- -->"},
        {"line\nfeed", "line\u21B5feed"},
        {"tab\there\r", "tab\there\r"},
        {std::string("nul\0x\x01\x1F", 7), "nul\uFFFDx\uFFFD\uFFFD"},
        {"  two  spaces ", "  two  spaces "},
        {"\xEF\xBF\xBE\xEF\xBF\xBF", "\uFFFD\uFFFD"},
        {"bad \xFF byte", "bad \uFFFD byte"},
        {"\u00AC X1 \u2227 X2 \u2192 \u2261", "\u00AC X1 \u2227 X2 \u2192 \u2261"},
    };
    DisplayListT list;
    list.NewSurface(400, 20 * int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        list.AddText(0, 20 * int(i), 100, qRgb(255, 255, 255), cases[i].drawn);
    const QByteArray svg = SvgOf(list);
    EXPECT_EQ(XmllintComplaint(svg), "");
    QXmlStreamReader xml(svg);
    std::vector<std::string> read;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            read.push_back(xml.readElementText().toStdString());
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    ASSERT_EQ(read.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(read[i], cases[i].read) << i;
}

// The start picture is no drawing: the document shows its pixels as they are.
TEST_F(SvgStream, APictureThatIsNoSignIsShownPixelForPixel)
{
    const QImage picture = pictures.StartPicture.Image().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    const QByteArray svg = SvgOf(DisplayListT::OfPicture(picture));
    EXPECT_EQ(XmllintComplaint(svg), "");
    EXPECT_EQ(Rendered(svg, picture.size(), 1), picture);
}

// A surface made narrower cuts off for good what was drawn beyond its new
// edge: what lies wholly there is left out, what crosses it is clipped, and
// what is drawn after is not.
TEST_F(SvgStream, WhatANarrowerSurfaceCutOffStaysCutOff)
{
    DisplayListT list;
    list.NewSurface(100, 40);
    list.AddFill(0, 0, 100, 40, qRgb(255, 255, 255));
    list.AddText(70, 10, 20, qRgb(255, 255, 255), "crossing");
    list.AddText(85, 20, 10, qRgb(255, 255, 255), "beyond");
    list.ResizeSurface(80, 60);
    list.AddText(10, 45, 20, qRgb(255, 255, 255), "after");
    QXmlStreamReader xml(SvgOf(list));
    std::map<QString, QString> clipRects;
    QString clipId;
    std::vector<std::string> open;
    std::map<std::string, std::string> clipOfText;
    std::vector<QString> clipOfGroup;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"g")
            clipOfGroup.pop_back();
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"clipPath") {
            clipId = attributes.value("id").toString();
        } else if (xml.name() == u"rect" && !clipId.isEmpty()) {
            clipRects[clipId] = attributes.value("width").toString() + "x" + attributes.value("height").toString();
            clipId.clear();
        } else if (xml.name() == u"g") {
            const QString clip = attributes.value("clip-path").toString();
            clipOfGroup.push_back(clip.isEmpty() && !clipOfGroup.empty() ? clipOfGroup.back() : clip);
        } else if (xml.name() == u"text") {
            const QString clip = clipOfGroup.empty() ? QString() : clipOfGroup.back();
            const QString rect = clip.isEmpty() ? "none" : clipRects[clip.mid(5).chopped(1)];
            clipOfText[xml.readElementText().toStdString()] = rect.toStdString();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(clipOfText, (std::map<std::string, std::string>{{"crossing", "80x40"}, {"after", "none"}}));
}

// Counts what is written to it and how much at a time.
class CountingDeviceT : public QIODevice {
public:
    CountingDeviceT() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    qint64 total = 0;
    qint64 largest = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override
    {
        total += size;
        largest = std::max(largest, size);
        return size;
    }
};

// The tallest drawing goes out a small piece at a time, never held whole.
TEST_F(SvgStream, ATallDrawingIsWrittenInSmallPieces)
{
    SetOnes(12, {0, 4095});
    DrawForm("KSNF");
    ASSERT_EQ(List().Size().height(), 65536);
    CountingDeviceT device;
    ExportDrawing(List(), QImage(), {ExportFormatT::Svg, 1}, device, "the device");
    EXPECT_GT(device.total, qint64{4} << 20);
    EXPECT_LE(device.largest, qint64{128} << 10);
}

} // namespace
