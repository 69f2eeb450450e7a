/*
 * Checks the pictures kiv-render writes: SVG and PDF as vectors, PNG and BMP at several scales,
 * and cropped ones. Many expectations are not stored here but come from a second run of the
 * program: --trace gives the surface size and the texts that a vector file must repeat, and a
 * plain picture is the measure for a scaled or cropped one. Such tests show that the outputs agree
 * with each other, not that the drawing itself is right. A parameterised fixture then covers
 * argument combinations that must be refused with status 2 and no output.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "tests/tools/RenderFixture.h"

#include <string>
#include <vector>

namespace {

// A text of the trace: `text X Y ADVANCE "TEXT"`, the text unquoted.
std::vector<std::string> TracedTexts(const QByteArray &trace)
{
    std::vector<std::string> texts;
    // Anchored at both ends, the pattern takes everything up to the last quote of the line, so
    // escaped quotes stay inside the text. X and Y may be negative, ADVANCE may not. Other trace
    // lines, and the empty piece after a final newline, do not match and are skipped.
    const QRegularExpression line(R"re(^text -?\d+ -?\d+ \d+ "(.*)"$)re");
    for (const QByteArray &each : trace.split('\n')) {
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(each));
        if (!match.hasMatch())
            continue;
        QString text = match.captured(1);
        text.replace("\\n", "\n").replace("\\\"", "\"").replace("\\\\", "\\");
        texts.push_back(text.toStdString());
    }
    return texts;
}

QString WithoutSpaces(QString text)
{
    // \s also covers line breaks and the form feed that pdftotext puts after a page.
    text.remove(QRegularExpression(R"(\s)"));
    return text;
}

// kiv-render's vector and scaled pictures, drawn with the program's own sign
// pictures.
class KivRenderExport : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        const QDir source(KIV_SOURCE_DIR);
        for (const char *name : {"Conj", "Disj", "Equiv", "Implic", "Plus", "Pirs", "Shefer"}) {
            const QString file = QString("Signs/%1.bmp").arg(name);
            // QFile::copy does not overwrite, so a file of that name has to go first; if there is
            // none, the failed removal does not matter. Nor does copy create directories: Signs
            // must already exist in dir.
            QFile::remove(dir.filePath(file));
            // A failure here leaves SetUp at once, and GoogleTest then skips the test body, so no
            // picture is drawn with a sign missing.
            ASSERT_TRUE(QFile::copy(source.filePath(file), dir.filePath(file)));
        }
    }

    QByteArray Read(const QString &name) const
    {
        QFile file(dir.filePath(name));
        // A file that cannot be opened reads like an empty one, so a test that compares two reads
        // has to rule out emptiness itself.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Drops the exit status and standard error, so a failed run shows only in its output. The
    // bytes are copied by length, which keeps the zero bytes of a piped picture.
    QByteArray Out(const QStringList &args) { return QByteArray::fromStdString(Run(args).out); }
    // The surface's size, from the first line of the form's trace.
    QSize SurfaceSize(const char *form)
    {
        // Expects a first line such as "surface 640 480". value() returns an empty array for a
        // missing field, so short output ends in a failed expectation and a size of 0 instead of
        // an access past the list.
        const QByteArray out = Out({"f.tab", form, "--trace"});
        const QList<QByteArray> first = out.left(out.indexOf('\n')).split(' ');
        EXPECT_EQ(first.value(0), "surface");
        return QSize(first.value(1).toInt(), first.value(2).toInt());
    }
};

TEST_F(KivRenderExport, SvgHoldsTheFormulasTextsAsTextAndNoImage)
{
    for (const char *form : {"DSNF", "ISNF-1", "Webb", "MDNF"}) {
        SCOPED_TRACE(form);
        const RunT run = Run({"f.tab", form, "-o", "out.svg"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        QXmlStreamReader xml(Read("out.svg"));
        std::vector<std::string> texts;
        int images = 0;
        QString viewBox;
        // A parse error also makes atEnd true, so a broken file ends the loop and is caught by
        // hasError below. readElementText reads on to the closing tag and raises an error at a
        // child element, so each text has to be plain.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"svg")
                viewBox = xml.attributes().value("viewBox").toString();
            else if (xml.name() == u"text")
                texts.push_back(xml.readElementText().toStdString());
            else if (xml.name() == u"image")
                ++images;
        }
        ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_EQ(images, 0);
        // Number and order count too: a text split over two elements, or drawn in another order
        // than traced, fails.
        EXPECT_EQ(texts, TracedTexts(Out({"f.tab", form, "--trace"})));
        const QSize size = SurfaceSize(form);
        EXPECT_EQ(viewBox, QString("0 0 %1 %2").arg(size.width()).arg(size.height()));
    }
}

TEST_F(KivRenderExport, PdfIsOnePageOfTheSurfacesSizeWithItsTextsSearchable)
{
    for (const char *form : {"DSNF", "ISNF-2", "MDNF"}) {
        SCOPED_TRACE(form);
        const RunT run = Run({"f.tab", form, "-o", "out.pdf"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const RunT info = RunProgram("pdfinfo", {"out.pdf"}, dir.path());
        ASSERT_EQ(info.exitCode, 0) << "pdfinfo (scripts/setup installs it): " << info.err;
        const QSize size = SurfaceSize(form);
        EXPECT_NE(info.out.find("\nPages:           1\n"), std::string::npos) << info.out;
        // One surface pixel is one point: a surface of 640 by 480 must be reported as "640 x 480
        // pts".
        const std::string pageSize =
            QString("\nPage size:       %1 x %2 pts\n").arg(size.width()).arg(size.height()).toStdString();
        EXPECT_NE(info.out.find(pageSize), std::string::npos) << info.out;

        const RunT text = RunProgram("pdftotext", {"out.pdf", "-"}, dir.path());
        ASSERT_EQ(text.exitCode, 0) << "pdftotext (scripts/setup installs it): " << text.err;
        QString traced;
        // pdftotext sets spaces and line breaks by its own reading of the layout, so the traced
        // texts are joined and both sides stripped of them. The remaining characters must still
        // come in the order of the trace.
        for (const std::string &each : TracedTexts(Out({"f.tab", form, "--trace"})))
            traced += QString::fromStdString(each);
        EXPECT_EQ(WithoutSpaces(QString::fromStdString(text.out)), WithoutSpaces(traced));
    }
}

TEST_F(KivRenderExport, TheFormatOptionNamesVectorFormatsWhateverTheName)
{
    const RunT svg = Run({"f.tab", "KSNF", "-o", "-", "--format", "svg"});
    EXPECT_EQ(svg.exitCode, 0) << svg.err;
    EXPECT_TRUE(svg.out.starts_with("<?xml")) << svg.out.substr(0, 40);
    EXPECT_NE(svg.out.find("<svg"), std::string::npos);
    const RunT pdf = Run({"f.tab", "KSNF", "-o", "-", "--format", "pdf"});
    EXPECT_EQ(pdf.exitCode, 0) << pdf.err;
    EXPECT_TRUE(pdf.out.starts_with("%PDF-"));
    // The option wins over the extension, and without it the extension counts in capitals too.
    ASSERT_EQ(Run({"f.tab", "KSNF", "-o", "drawing.png", "--format", "svg"}).exitCode, 0);
    EXPECT_TRUE(Read("drawing.png").contains("<svg"));
    ASSERT_EQ(Run({"f.tab", "KSNF", "-o", "named.PDF"}).exitCode, 0);
    EXPECT_TRUE(Read("named.PDF").startsWith("%PDF-"));
}

TEST_F(KivRenderExport, ScaleOneIsTheUnscaledPictureByteForByte)
{
    for (const char *name : {"a.png", "a.bmp"}) {
        ASSERT_EQ(Run({"f.tab", "ISNF-1", "-o", name}).exitCode, 0);
        const QByteArray plain = Read(name);
        // Without this, two runs that left no readable file would compare as equal.
        ASSERT_FALSE(plain.isEmpty());
        ASSERT_EQ(Run({"f.tab", "ISNF-1", "-o", name, "--scale", "1"}).exitCode, 0);
        EXPECT_EQ(Read(name), plain) << name;
    }
}

TEST_F(KivRenderExport, AScaledPictureIsThatManyTimesLarger)
{
    const QSize size = SurfaceSize("ISNF-1");
    for (const QString scale : {"2", "3", "4"}) {
        for (const char *extension : {"png", "bmp"}) {
            const QString name = QString("scaled.") + extension;
            const RunT run = Run({"f.tab", "ISNF-1", "-o", name, "--scale", scale});
            ASSERT_EQ(run.exitCode, 0) << run.err;
            const QImage image = QImage::fromData(Read(name), extension);
            EXPECT_EQ(image.size(), size * scale.toInt()) << name.toStdString() << " at " << scale.toStdString();
        }
    }
    const QByteArray piped = Out({"f.tab", "ISNF-1", "-o", "-", "--format", "png", "--scale", "2"});
    EXPECT_EQ(QImage::fromData(piped, "png").size(), size * 2);
}

// Whether every pixel of `image` outside `inside` is white.
bool WhiteOutside(const QImage &image, const QRect &inside)
{
    // If `inside` covers the whole image, no pixel is tested and the answer is true. A transparent
    // white would not equal Qt::white; the crop test converts its images to RGB32, which is
    // opaque.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!inside.contains(x, y) && image.pixelColor(x, y) != Qt::white)
                return false;
    return true;
}

// The part of `image` at `at` of that size, white where it lies outside it.
QImage Part(const QImage &image, QRect at)
{
    // The same format as the crop test converts to: QImage's == also compares formats, so another
    // one here would make equal pictures differ.
    QImage part(at.size(), QImage::Format_RGB32);
    part.fill(Qt::white);
    for (int y = 0; y < at.height(); ++y)
        for (int x = 0; x < at.width(); ++x)
            if (image.rect().contains(at.left() + x, at.top() + y))
                part.setPixel(x, y, image.pixel(at.left() + x, at.top() + y));
    return part;
}

// --crop cuts the picture to what is drawn and a white margin: every title
// stands at (10, 10), so the crop starts at the surface's corner.
TEST_F(KivRenderExport, CropCutsThePictureToWhatIsDrawnWithAWhiteMargin)
{
    WriteTable("k.tab", "4 Ones 0 1 5 7 8 10 14 15");
    for (const char *form : {"ISNF-1", "KMap", "PrimeChart", "MDNF", "Properties"}) {
        for (const QString scale : {"1", "2"}) {
            SCOPED_TRACE(std::string(form) + " at " + scale.toStdString());
            ASSERT_EQ(Run({"k.tab", form, "-o", "whole.png", "--scale", scale}).exitCode, 0);
            const RunT run = Run({"k.tab", form, "-o", "crop.png", "--scale", scale, "--crop"});
            ASSERT_EQ(run.exitCode, 0) << run.err;
            const QImage whole = QImage::fromData(Read("whole.png"), "png").convertToFormat(QImage::Format_RGB32);
            const QImage crop = QImage::fromData(Read("crop.png"), "png").convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(crop.isNull());
            // The margin of 8 surface pixels grows with the scale. For a crop of 200 by 100 at
            // scale 2 it is 16, so the whole picture must be white wherever x >= 184 or y >= 84:
            // that takes in what was cut off and the right and bottom margins.
            const int k = scale.toInt();
            // Neither remainder can be negative, so a sum of 0 means both sides are multiples of
            // the scale.
            EXPECT_EQ(crop.width() % k + crop.height() % k, 0);
            EXPECT_LT(crop.height(), whole.height());
            // Nothing drawn is left out, and the margin is white.
            EXPECT_TRUE(WhiteOutside(whole, QRect(QPoint(0, 0), crop.size()).adjusted(0, 0, -8 * k, -8 * k)));
            EXPECT_TRUE(WhiteOutside(crop, crop.rect().adjusted(8 * k, 8 * k, -8 * k, -8 * k)));
            EXPECT_EQ(crop, Part(whole, crop.rect()));
        }
        // The loop left crop.png at scale 2. It is drawn again unscaled because the viewBox of the
        // SVG is in surface pixels.
        ASSERT_EQ(Run({"k.tab", form, "-o", "crop.png", "--crop"}).exitCode, 0);
        const QSize size = QImage::fromData(Read("crop.png"), "png").size();
        ASSERT_EQ(Run({"k.tab", form, "-o", "crop.svg", "--crop"}).exitCode, 0);
        EXPECT_TRUE(
            Read("crop.svg").contains(QString("viewBox=\"0 0 %1 %2\"").arg(size.width()).arg(size.height()).toUtf8()));
    }
}

// One command line to be refused. `name` becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores; `problem` is the message between the program's name
// and the usage text. GoogleTest finds PrintTo through the type and prints the name instead of the
// raw bytes.
struct UsageCaseT {
    const char *name;
    QStringList args;
    const char *problem;
    friend void PrintTo(const UsageCaseT &value, std::ostream *os) { *os << value.name; }
};

class KivRenderExportUsage : public KivRenderExport, public testing::WithParamInterface<UsageCaseT> {};

TEST_P(KivRenderExportUsage, IsAUsageError)
{
    const RunT run = Run(GetParam().args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.starts_with(std::string("kiv-render: ") + GetParam().problem + "\n\nUsage: ")) << run.err;
    EXPECT_EQ(run.out, "");
    // Looks for any file starting with "out", so a new case that gives -o must use such a name, or
    // a file left behind goes unnoticed.
    EXPECT_TRUE(QDir(dir.path()).entryList({"out*"}, QDir::Files).isEmpty());
}

// Scale 1 is refused for a PDF as well, although it would change nothing, and the format in force
// decides, not the name out.png. Twelve starts with a valid digit, so the value has to be judged
// whole. The empty value leaves the message ending in a space, which the comparison includes.
INSTANTIATE_TEST_SUITE_P(
    Cases, KivRenderExportUsage,
    testing::Values(
        UsageCaseT{"scale_of_an_svg",
                   {"f.tab", "DSNF", "-o", "out.svg", "--scale", "2"},
                   "--scale is for BMP and PNG pictures, not svg"},
        UsageCaseT{"scale_of_a_pdf_named_so",
                   {"f.tab", "DSNF", "-o", "out.png", "--format", "pdf", "--scale", "1"},
                   "--scale is for BMP and PNG pictures, not pdf"},
        UsageCaseT{
            "scale_zero", {"f.tab", "DSNF", "-o", "out.png", "--scale", "0"}, "--scale must be 1, 2, 3 or 4, not 0"},
        UsageCaseT{
            "scale_five", {"f.tab", "DSNF", "-o", "out.png", "--scale", "5"}, "--scale must be 1, 2, 3 or 4, not 5"},
        UsageCaseT{"scale_twelve",
                   {"f.tab", "DSNF", "-o", "out.png", "--scale", "12"},
                   "--scale must be 1, 2, 3 or 4, not 12"},
        UsageCaseT{"scale_no_number",
                   {"f.tab", "DSNF", "-o", "out.bmp", "--scale", "two"},
                   "--scale must be 1, 2, 3 or 4, not two"},
        UsageCaseT{
            "scale_empty", {"f.tab", "DSNF", "-o", "out.bmp", "--scale", ""}, "--scale must be 1, 2, 3 or 4, not "},
        UsageCaseT{"scale_without_value", {"f.tab", "DSNF", "-o", "out.bmp", "--scale"}, "--scale needs a value"},
        UsageCaseT{"scale_without_picture",
                   {"f.tab", "DSNF", "--trace", "--scale", "2"},
                   "--scale needs a picture: give -o OUT"},
        UsageCaseT{
            "crop_without_picture", {"f.tab", "DSNF", "--trace", "--crop"}, "--crop needs a picture: give -o OUT"},
        UsageCaseT{"unknown_format",
                   {"f.tab", "DSNF", "-o", "out.jpg", "--format", "jpg"},
                   "unknown format jpg (bmp, png, svg or pdf)"}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

TEST_F(KivRenderExport, HelpNamesTheFormatsAndTheScale)
{
    const RunT run = Run({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char *part : {"(.png, .svg, .pdf or .bmp; BMP for any other name)", "--format F",
                             "svg or pdf, the drawing as vectors", "--scale K", "(1 to 4, default", "--crop"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
}

} // namespace
