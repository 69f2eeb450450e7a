/*
 * Checks how an export format is found from a name or path, and what an export writes in that
 * format. The ExportDrawing fixture draws one form on the surface in SetUp; most tests pass its
 * display list, with or without the painted picture, to the function ::ExportDrawing and compare
 * the bytes, decoded pixels or parsed text with a reference. Output goes to a device or to a path,
 * and both ways are tried for success and for errors. The banded tests give no picture, so images
 * are drawn from the list, and FillingDeviceT cuts the output off at chosen points.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <set>

#include <sys/stat.h>

#include "export/Export.h"
#include "render/Replay.h"
#include "tests/present/PresentFixture.h"

namespace {

// An empty format means that the path names no format that can be exported.
struct FormatCaseT {
    const char *path;
    std::optional<ExportFormatT> format;
};

TEST(ExportFormat, ComesFromTheExtensionInAnyCase)
{
    // The text after the last dot of the last path component decides: "a.b.Png" is a PNG, while
    // "folder.svg/plain" has no extension, since its dot belongs to the folder. A name that is
    // nothing but an extension, ".svg", still counts. The extension must match whole, so "x.svgz"
    // is not taken for SVG.
    const FormatCaseT cases[] = {
        {"f.svg", ExportFormatT::Svg}, {"dir/F.PDF", ExportFormatT::Pdf}, {"a.b.Png", ExportFormatT::Png},
        {"x.bmp", ExportFormatT::Bmp}, {".svg", ExportFormatT::Svg},      {"x.jpg", std::nullopt},
        {"x.svgz", std::nullopt},      {"plain", std::nullopt},           {"folder.svg/plain", std::nullopt},
        {"x.", std::nullopt},
    };
    for (const FormatCaseT &c : cases)
        EXPECT_EQ(ExportFormatOfPath(c.path), c.format) << c.path;
}

TEST(ExportFormat, NamesAreTheExtensionsAndOnlyPicturesHaveAScale)
{
    std::set<int> positions;
    for (const ExportFormatInfoT &info : ExportFormats()) {
        // Addresses are compared, so the lookup has to return the entry of the table itself and
        // not an equal copy.
        EXPECT_EQ(&ExportFormatInfo(info.format), &info);
        EXPECT_EQ(ExportFormatOfName(ExportFormatName(info.format)), info.format);
        EXPECT_EQ(ExportFormatOfPath(std::string("f.") + ExportFormatName(info.format)), info.format);
        // A set's insert reports false when the value is already there, which is how two formats
        // with the same dialog position are found.
        EXPECT_TRUE(positions.insert(info.dialogPosition).second) << info.name << " shares its place in the dialog";
    }
    EXPECT_EQ(ExportFormatNames(), "bmp, png, svg or pdf");
    EXPECT_EQ(ExportFormatOfName("PDF"), ExportFormatT::Pdf);
    EXPECT_EQ(ExportFormatOfName("jpeg"), std::nullopt);
    EXPECT_EQ(ExportFormatOfName(""), std::nullopt);
    EXPECT_TRUE(HasScale(ExportFormatT::Bmp));
    EXPECT_TRUE(HasScale(ExportFormatT::Png));
    EXPECT_FALSE(HasScale(ExportFormatT::Svg));
    EXPECT_FALSE(HasScale(ExportFormatT::Pdf));
}

// The fixture has the name of the function it tests. Inside its tests the plain name means the
// class, so calls to the function need the leading "::".
class ExportDrawing : public SurfaceFixture {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works with paths in a
        // directory that was not created.
        ASSERT_TRUE(dir.isValid());
        // The column gives the values from row 0 on: F is 1 on rows 1, 2, 4 and 7, where an odd
        // number of the three variables is 1.
        SetColumn("01101001");
        DrawForm("ISNF-1");
    }
    const DisplayListT &List() { return surface.Canvas().DisplayList(); }
    std::string Path(const char *name) const { return dir.filePath(name).toStdString(); }

    // Exports the fixture's drawing to memory, with the painted picture given. An exporter error
    // leaves here as an exception and fails the calling test.
    QByteArray Exported(ExportFormatT format, int scale = 1)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        EXPECT_TRUE(buffer.open(QIODevice::WriteOnly));
        ::ExportDrawing(List(), host.Picture(), {format, scale}, buffer, "buffer");
        return bytes;
    }
    // A file that cannot be opened reads as empty, so a missing export shows up as a difference
    // from the expected bytes.
    static QByteArray Read(const std::string &path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Encodes through PictureT without going through the exporter, which gives a reference that
    // does not depend on the code under test.
    static QByteArray Encoded(const QImage &image, const char *format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        PictureT(image).WriteTo(buffer, format, "buffer");
        return bytes;
    }

    // A new fixture object is made for each test, so each starts with an empty directory, which is
    // removed with its files when the fixture is destroyed.
    QTemporaryDir dir;
};

// Scale 1 is the surface as "Write Image" writes it, byte for byte.
TEST_F(ExportDrawing, PicturesAtScaleOneAreTheSurfacesOwnBytes)
{
    for (ExportFormatT format : {ExportFormatT::Bmp, ExportFormatT::Png}) {
        const char *name = ExportFormatName(format);
        const std::string viaWrite = Path("write") + "." + name;
        const std::string viaExport = Path("export") + "." + name;
        PictureT(host.Picture()).SaveToFile(viaWrite, name);
        ::ExportDrawing(List(), host.Picture(), {format, 1}, viaExport);
        EXPECT_EQ(Read(viaExport), Read(viaWrite)) << name;
        EXPECT_EQ(Exported(format), Read(viaWrite)) << name;
    }
}

// The picture shown is what scale 1 writes, even where the list would differ.
TEST_F(ExportDrawing, AtScaleOneThePictureGivenIsWritten)
{
    // Same size as the real picture but one flat colour, so output drawn from the list could not
    // pass for it.
    QImage other(host.Picture().size(), QImage::Format_RGB32);
    other.fill(qRgb(1, 2, 3));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ::ExportDrawing(List(), other, {ExportFormatT::Png, 1}, buffer, "buffer");
    EXPECT_EQ(bytes, Encoded(other, "png"));
}

TEST_F(ExportDrawing, WithoutAPictureScaleOneIsDrawnFromTheList)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ::ExportDrawing(List(), QImage(), {ExportFormatT::Bmp, 1}, buffer, "buffer");
    // The decoder picks its own pixel format; both sides are brought to RGB32 so that only the
    // pixels are compared.
    EXPECT_EQ(QImage::fromData(bytes, "bmp").convertToFormat(QImage::Format_RGB32),
              host.Picture().convertToFormat(QImage::Format_RGB32));
}

TEST_F(ExportDrawing, PicturesAtAScaleAreThatManyTimesLargerAndDrawnAnew)
{
    // Starts at 2 because scale 1 writes the picture it is given. From 2 on the pixels must equal
    // a fresh rendering of the list at that scale, which an enlarged copy of the painted picture
    // would not give.
    for (int scale = 2; scale <= MaxExportScale; ++scale) {
        const QImage png = QImage::fromData(Exported(ExportFormatT::Png, scale), "png");
        ASSERT_EQ(png.size(), host.Picture().size() * scale) << scale;
        EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), RenderImage(List(), scale, SignDrawingT::Shapes));
        const QImage bmp = QImage::fromData(Exported(ExportFormatT::Bmp, scale), "bmp");
        EXPECT_EQ(bmp.size(), host.Picture().size() * scale) << scale;
    }
}

TEST_F(ExportDrawing, SvgIsXmlOfTheSurfacesSizeWithTextsAsTextAndNoImage)
{
    QXmlStreamReader xml(Exported(ExportFormatT::Svg));
    std::vector<std::string> texts;
    int images = 0;
    int shapes = 0;
    QString width, height, viewBox;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"svg") {
            width = xml.attributes().value("width").toString();
            height = xml.attributes().value("height").toString();
            viewBox = xml.attributes().value("viewBox").toString();
        } else if (xml.name() == u"text") {
            // Reads on to the end tag of the text. A child element inside it would be an XML
            // error, which ends the loop and is caught by the check after it.
            texts.push_back(xml.readElementText().toStdString());
        } else if (xml.name() == u"image") {
            ++images;
        } else if (xml.name() == u"line" || xml.name() == u"use" || xml.name() == u"path") {
            ++shapes;
        }
    }
    // The loop also ends at the first XML error, so this check tells a complete document from one
    // that broke off.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    const QSize size = host.Picture().size();
    EXPECT_EQ(viewBox, QString("0 0 %1 %2").arg(size.width()).arg(size.height()));
    // In CSS pixels, a pixel of the surface each.
    EXPECT_EQ(width, QString::number(size.width()));
    EXPECT_EQ(height, QString::number(size.height()));
    EXPECT_EQ(images, 0);
    std::vector<std::string> drawn;
    for (const DrawOpT &op : List().Ops())
        if (op.kind == DrawOpT::KindT::Text)
            drawn.emplace_back(List().Text(op));
    // Compares order as well as content: there must be one text element for each text operation,
    // in the order of the list.
    EXPECT_EQ(texts, drawn);
    int barsAndSigns = 0;
    for (const DrawOpT &op : List().Ops())
        barsAndSigns += op.kind == DrawOpT::KindT::Line || op.kind == DrawOpT::KindT::Picture;
    // Only a lower bound, because an operation may take several elements, and a path that a "use"
    // refers to is counted in addition to the "use" itself.
    EXPECT_GE(shapes, barsAndSigns);
}

TEST_F(ExportDrawing, PdfIsOnePageOfTheSurfacesSizeInPoints)
{
    const QByteArray pdf = Exported(ExportFormatT::Pdf);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    const QSize size = host.Picture().size();
    // A page states its size in a MediaBox. Every match in the file is collected, so a second page
    // with its own box would make the list too long and fail the comparison.
    const QRegularExpression mediaBox(R"(/MediaBox \[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])");
    std::vector<std::pair<double, double>> boxes;
    // Latin-1 turns each byte into one character, so the compressed binary parts of the PDF cannot
    // upset the search.
    for (const QRegularExpressionMatch &match : mediaBox.globalMatch(QString::fromLatin1(pdf)))
        boxes.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
    // One pixel of the surface becomes one point of the page.
    EXPECT_EQ(boxes, (std::vector<std::pair<double, double>>{{size.width(), size.height()}}));
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));
}

// The start picture is no drawing: vector files hold it as the image it is.
TEST_F(ExportDrawing, APictureThatIsNoDrawingStaysAnImageInVectorFiles)
{
    const DisplayListT start = DisplayListT::OfPicture(pictures.StartPicture.Image());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ::ExportDrawing(start, pictures.StartPicture.Image(), {ExportFormatT::Svg, 1}, buffer, "buffer");
    EXPECT_TRUE(bytes.contains("<image")) << bytes.left(400).toStdString();
}

TEST_F(ExportDrawing, FilesAreReplacedAsPicturesAreAndFailAsTheyDo)
{
    const std::string svg = Path("out.svg");
    QFile old(QString::fromStdString(svg));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Long old content, so that anything left of it behind the new end would show in the
    // comparison.
    old.write(QByteArray(100000, 'o'));
    old.close();
    // An unusual mode, readable by others but not by the group. Common umasks give new files 0644
    // or 0600, so finding 0604 afterwards means that it was carried over.
    ASSERT_EQ(chmod(svg.c_str(), 0604), 0);
    ::ExportDrawing(List(), host.Picture(), {ExportFormatT::Svg, 1}, svg);
    EXPECT_EQ(Read(svg), Exported(ExportFormatT::Svg));
    struct stat status {};
    ASSERT_EQ(stat(svg.c_str(), &status), 0);
    // The mask drops the file type bits and keeps the permissions with the setuid, setgid and
    // sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0604u);

    for (const ExportFormatInfoT &info : ExportFormats()) {
        const ExportFormatT format = info.format;
        // The path treats the regular file out.svg as a directory, so creating the target fails
        // whatever rights the user has.
        const std::string target = svg + "/under-a-file." + ExportFormatName(format);
        try {
            ::ExportDrawing(List(), host.Picture(), {format, 1}, target);
            ADD_FAILURE() << "no error for " << ExportFormatName(format);
        } catch (const PictureErrorT &error) {
            EXPECT_EQ(error.what(), "Cannot create file " + target);
        }
        // Never opened, so it accepts no write. The error must name the device by the text passed
        // along with it.
        QBuffer closed;
        try {
            ::ExportDrawing(List(), host.Picture(), {format, 1}, closed, "the buffer");
            ADD_FAILURE() << "no error for " << ExportFormatName(format);
        } catch (const PictureErrorT &error) {
            EXPECT_STREQ(error.what(), "Cannot write the buffer");
        }
    }
}

// Takes `room` bytes and refuses every write after them, as a full disk does.
class FillingDeviceT : public QIODevice {
public:
    // Unbuffered, so that a refused write is reported to the writer at once.
    explicit FillingDeviceT(qint64 room) : room(room) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    QByteArray taken;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        // The write that crosses the limit is taken in part: with room for 5 bytes, a write of 8
        // stores 5 and returns 5, and the next one returns -1. A writer therefore has to notice
        // short counts as well as errors.
        const qint64 fits = std::min(size, room - taken.size());
        if (fits <= 0)
            return -1;
        taken.append(data, fits);
        return fits;
    }

private:
    qint64 room;
};

struct BandedCaseT {
    ExportFormatT format;
    int scale;
};

// The files written a piece at a time: the pictures drawn from the list in
// bands, at scale 1 when no painted surface is given and at every larger
// scale, and the SVG.
constexpr BandedCaseT bandedCases[] = {
    {ExportFormatT::Png, 1}, {ExportFormatT::Png, 2}, {ExportFormatT::Png, 4},
    {ExportFormatT::Bmp, 1}, {ExportFormatT::Bmp, 3}, {ExportFormatT::Svg, 1},
};

// A write that fails anywhere, in the signature and header, among the rows
// or at the very end, is the failure of the whole file; a device with room
// for the file to its last byte holds it all.
TEST_F(ExportDrawing, BandedPicturesThatRunOutOfRoomFailAtEveryPoint)
{
    for (const BandedCaseT &c : bandedCases) {
        const ExportOptionsT options{c.format, c.scale};
        QByteArray whole;
        QBuffer buffer(&whole);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ::ExportDrawing(List(), QImage(), options, buffer, "buffer");
        const qint64 size = whole.size();
        // With at least 101 bytes the points below are distinct and rising: 40 lies before size /
        // 2, which is at least 50, and that before size - 5, which is at least 96.
        ASSERT_GT(size, 100);
        for (const qint64 room : {qint64{0}, qint64{5}, qint64{40}, size / 2, size - 5, size - 1}) {
            FillingDeviceT device(room);
            try {
                ::ExportDrawing(List(), QImage(), options, device, "the device");
                ADD_FAILURE() << "no error for " << ExportFormatName(c.format) << " at scale " << c.scale
                              << " with room for " << room << " of " << size << " bytes";
            } catch (const PictureErrorT &error) {
                EXPECT_STREQ(error.what(), "Cannot write the device");
            }
            // What did get through must be the beginning of the complete file, so the output has
            // to be the same on each run and written strictly front to back.
            EXPECT_TRUE(whole.startsWith(device.taken)) << room;
        }
        // Room for exactly the whole file: a single byte more from the exporter would be refused
        // and end in an exception.
        FillingDeviceT enough(size);
        ::ExportDrawing(List(), QImage(), options, enough, "the device");
        EXPECT_EQ(enough.taken, whole) << ExportFormatName(c.format) << " at scale " << c.scale;
    }
}

// Written in bands, a file is replaced through a temporary file as any
// other (its mode kept, nothing left beside it), and fails as any other.
TEST_F(ExportDrawing, BandedPicturesAreReplacedAndFailAsTheOthersDo)
{
    for (const BandedCaseT &c : bandedCases) {
        const ExportOptionsT options{c.format, c.scale};
        const std::string target = Path("banded.") + ExportFormatName(c.format);
        QFile old(QString::fromStdString(target));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'o'));
        old.close();
        ASSERT_EQ(chmod(target.c_str(), 0604), 0);
        ::ExportDrawing(List(), QImage(), options, target);
        QByteArray expected;
        QBuffer buffer(&expected);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ::ExportDrawing(List(), QImage(), options, buffer, "buffer");
        EXPECT_EQ(Read(target), expected) << target << " at scale " << c.scale;
        struct stat status {};
        ASSERT_EQ(stat(target.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0604u);
        // Hidden files are listed too, so a temporary file left behind under a dotted name would
        // be seen.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(old).fileName()});
        // Needed for the next round, whose listing may hold only its own target: a leftover
        // banded.png would fail the first BMP case.
        QFile::remove(QString::fromStdString(target));

        // Runs the export and gives its error text, or "no error", so that a missing exception
        // fails the comparison with a readable message.
        const auto errorOf = [&](const auto &write) -> std::string {
            try {
                write();
            } catch (const PictureErrorT &error) {
                return error.what();
            }
            return "no error";
        };
        const std::string underAFile = Path("banded.tab") + "/x." + ExportFormatName(c.format);
        // Leaves an empty regular file: the temporary QFile closes at the end of the statement. It
        // then stands where the target path needs a directory.
        ASSERT_TRUE(QFile(QString::fromStdString(Path("banded.tab"))).open(QIODevice::WriteOnly));
        EXPECT_EQ(errorOf([&] { ::ExportDrawing(List(), QImage(), options, underAFile); }),
                  "Cannot create file " + underAFile);
        // Writes to this Linux device fail for lack of space, and the export must report that with
        // the same text as a path that cannot be created.
        EXPECT_EQ(errorOf([&] { ::ExportDrawing(List(), QImage(), options, "/dev/full"); }),
                  "Cannot create file /dev/full");
        QBuffer closed;
        EXPECT_EQ(errorOf([&] { ::ExportDrawing(List(), QImage(), options, closed, "the buffer"); }),
                  "Cannot write the buffer");
        QFile::remove(QString::fromStdString(Path("banded.tab")));
    }
}

TEST_F(ExportDrawing, AListWithoutSurfaceWritesNothing)
{
    // A default list has no surface. The call must return without an exception and without
    // creating the target, at scale 2 for the formats that have a scale and at 1 for the others.
    for (ExportFormatT format : {ExportFormatT::Bmp, ExportFormatT::Png, ExportFormatT::Svg, ExportFormatT::Pdf}) {
        const std::string target = Path("empty.") + ExportFormatName(format);
        ::ExportDrawing(DisplayListT(), QImage(), {format, HasScale(format) ? 2 : 1}, target);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(target))) << target;
    }
}

} // namespace
