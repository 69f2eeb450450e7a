#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sys/stat.h>

#include "Export.h"
#include "PresentFixture.h"
#include "Replay.h"

namespace {

struct FormatCaseT {
    const char *path;
    std::optional<ExportFormatT> format;
};

TEST(ExportFormat, ComesFromTheExtensionInAnyCase)
{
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
    for (ExportFormatT format : {ExportFormatT::Bmp, ExportFormatT::Png, ExportFormatT::Svg, ExportFormatT::Pdf}) {
        EXPECT_EQ(ExportFormatOfName(ExportFormatName(format)), format);
        EXPECT_EQ(ExportFormatOfPath(std::string("f.") + ExportFormatName(format)), format);
    }
    EXPECT_EQ(ExportFormatOfName("PDF"), ExportFormatT::Pdf);
    EXPECT_EQ(ExportFormatOfName("jpeg"), std::nullopt);
    EXPECT_EQ(ExportFormatOfName(""), std::nullopt);
    EXPECT_TRUE(HasScale(ExportFormatT::Bmp));
    EXPECT_TRUE(HasScale(ExportFormatT::Png));
    EXPECT_FALSE(HasScale(ExportFormatT::Svg));
    EXPECT_FALSE(HasScale(ExportFormatT::Pdf));
}

class ExportDrawing : public SurfaceFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetColumn("01101001");
        FindPresentation("ISNF-1")->draw(surface);
    }
    const DisplayListT &List() { return surface.Canvas().DisplayList(); }
    std::string Path(const char *name) const { return dir.filePath(name).toStdString(); }

    QByteArray Exported(ExportFormatT format, int scale = 1)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        EXPECT_TRUE(buffer.open(QIODevice::WriteOnly));
        ::ExportDrawing(List(), host.Picture(), {format, scale}, buffer, "buffer");
        return bytes;
    }
    static QByteArray Read(const std::string &path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QByteArray Encoded(const QImage &image, const char *format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        PictureT(image).WriteTo(buffer, format, "buffer");
        return bytes;
    }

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
    EXPECT_EQ(QImage::fromData(bytes, "bmp").convertToFormat(QImage::Format_RGB32),
              host.Picture().convertToFormat(QImage::Format_RGB32));
}

TEST_F(ExportDrawing, PicturesAtAScaleAreThatManyTimesLargerAndDrawnAnew)
{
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
            texts.push_back(xml.readElementText().toStdString());
        } else if (xml.name() == u"image") {
            ++images;
        } else if (xml.name() == u"path" || xml.name() == u"polyline") {
            ++shapes;
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    const QSize size = host.Picture().size();
    EXPECT_EQ(viewBox, QString("0 0 %1 %2").arg(size.width()).arg(size.height()));
    // 96 CSS pixels to the inch: the width in millimetres is the pixels'.
    EXPECT_NEAR(width.chopped(2).toDouble(), size.width() * 25.4 / 96, 0.01) << width.toStdString();
    EXPECT_NEAR(height.chopped(2).toDouble(), size.height() * 25.4 / 96, 0.01) << height.toStdString();
    EXPECT_EQ(images, 0);
    std::vector<std::string> drawn;
    for (const DrawOpT &op : List().Ops())
        if (op.kind == DrawOpT::KindT::Text)
            drawn.emplace_back(List().Text(op));
    EXPECT_EQ(texts, drawn);
    int barsAndSigns = 0;
    for (const DrawOpT &op : List().Ops())
        barsAndSigns += op.kind == DrawOpT::KindT::Line || op.kind == DrawOpT::KindT::Picture;
    EXPECT_GE(shapes, barsAndSigns);
}

TEST_F(ExportDrawing, PdfIsOnePageOfTheSurfacesSizeInPoints)
{
    const QByteArray pdf = Exported(ExportFormatT::Pdf);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    const QSize size = host.Picture().size();
    const QRegularExpression mediaBox(R"(/MediaBox \[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])");
    std::vector<std::pair<double, double>> boxes;
    for (const QRegularExpressionMatch &match : mediaBox.globalMatch(QString::fromLatin1(pdf)))
        boxes.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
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
    old.write(QByteArray(100000, 'o'));
    old.close();
    ASSERT_EQ(chmod(svg.c_str(), 0604), 0);
    ::ExportDrawing(List(), host.Picture(), {ExportFormatT::Svg, 1}, svg);
    EXPECT_EQ(Read(svg), Exported(ExportFormatT::Svg));
    struct stat status {};
    ASSERT_EQ(stat(svg.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0604u);

    for (ExportFormatT format : {ExportFormatT::Bmp, ExportFormatT::Png, ExportFormatT::Svg, ExportFormatT::Pdf}) {
        const std::string target = svg + "/under-a-file." + ExportFormatName(format);
        try {
            ::ExportDrawing(List(), host.Picture(), {format, 1}, target);
            ADD_FAILURE() << "no error for " << ExportFormatName(format);
        } catch (const PictureErrorT &error) {
            EXPECT_EQ(error.what(), "Cannot create file " + target);
        }
        QBuffer closed;
        try {
            ::ExportDrawing(List(), host.Picture(), {format, 1}, closed, "the buffer");
            ADD_FAILURE() << "no error for " << ExportFormatName(format);
        } catch (const PictureErrorT &error) {
            EXPECT_STREQ(error.what(), "Cannot write the buffer");
        }
    }
}

TEST_F(ExportDrawing, AListWithoutSurfaceWritesNothing)
{
    for (ExportFormatT format : {ExportFormatT::Bmp, ExportFormatT::Png, ExportFormatT::Svg, ExportFormatT::Pdf}) {
        const std::string target = Path("empty.") + ExportFormatName(format);
        ::ExportDrawing(DisplayListT(), QImage(), {format, HasScale(format) ? 2 : 1}, target);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(target))) << target;
    }
}

} // namespace
