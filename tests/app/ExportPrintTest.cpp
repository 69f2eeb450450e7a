#include "tests/app/AppFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>

#include "app/CopiedData.h"
#include "app/DrawingPrinter.h"
#include "app/ImageView.h"
#include "export/PageSplit.h"

namespace {

QByteArray Contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The output of a poppler tool (scripts/setup installs them); empty when it
// fails.
QString Poppler(const QString &tool, const QStringList &args)
{
    QProcess process;
    process.start(tool, args);
    if (!process.waitForStarted(30000) || !process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PageCount(const QString &pdf)
{
    const QRegularExpressionMatch match = QRegularExpression(R"(\nPages:\s+(\d+)\n)").match(Poppler("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString PageText(const QString &pdf, int page)
{
    return Poppler("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

QStringList Words(const QString &text) { return text.split(QRegularExpression(R"(\s+)"), Qt::SkipEmptyParts); }

} // namespace

class ExportPrintTest : public AppFixture {
protected:
    // A drawn table beside which exports go.
    TfmKiv_Main &StartDrawn(const char *table = "3 Ones 0 2 3 6", const char *form = "miISNF1")
    {
        TfmKiv_Main &w = Start();
        Open(WriteFile("parity.tab", table));
        Trigger(form);
        return w;
    }
    const QImage &Shown() { return window->findChild<TImageView *>("imView")->Picture(); }
    void Export(const QString &path, ExportFormatT filter, std::optional<int> scale = std::nullopt)
    {
        dialogs.exportChoices.push_back(ExportChoiceT{path, filter});
        if (scale)
            dialogs.scaleChoices.push_back(*scale);
        Trigger("miExport");
    }
    QString Status() { return window->statusBar()->currentMessage(); }
};

TEST_F(ExportPrintTest, ExportPrintAndCopyAreThereWhenWriteImageIs)
{
    Start();
    const char *items[] = {"miWrite", "miExport", "miPrint", "miCopy"};
    for (const char *item : items)
        EXPECT_FALSE(Enabled(item)) << item;
    Open(WriteFile("t.tab", "2 Ones 1"));
    for (const char *item : items)
        EXPECT_FALSE(Enabled(item)) << item;
    Trigger("miDSNF");
    for (const char *item : items)
        EXPECT_TRUE(Enabled(item)) << item;
    Open(WriteFile("bad.tab", "2 Ones 9"));
    for (const char *item : items)
        EXPECT_FALSE(Enabled(item)) << item;
}

TEST_F(ExportPrintTest, TheDialogStartsBesideTheTableWithItsNameAndThenTheLastTypeUsed)
{
    StartDrawn();
    Trigger("miExport"); // cancelled
    ASSERT_EQ(dialogs.exportDialogPaths.size(), 1);
    EXPECT_EQ(dialogs.exportDialogPaths[0], Path("parity.png"));
    EXPECT_EQ(dialogs.exportDialogFormats[0], ExportFormatT::Png);

    Export(Path("drawing.pdf"), ExportFormatT::Png);
    Trigger("miExport");
    EXPECT_EQ(dialogs.exportDialogPaths.back(), Path("parity.pdf"));
    EXPECT_EQ(dialogs.exportDialogFormats.back(), ExportFormatT::Pdf);

    // Kept across runs of the program.
    window.reset();
    StartDrawn("2 All 0 1 1 0", "miDSNF");
    Trigger("miExport");
    EXPECT_EQ(dialogs.exportDialogPaths.back(), Path("parity.pdf"));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}

// The name's extension says the format; the filter chosen stands in for a
// name without one.
TEST_F(ExportPrintTest, TheTypeComesFromTheExtensionElseFromTheFilter)
{
    StartDrawn();
    Export(Path("named.svg"), ExportFormatT::Png);
    EXPECT_TRUE(Contents(Path("named.svg")).contains("<svg"));
    EXPECT_TRUE(dialogs.scaleDialogScales.empty()) << "an SVG has no scale";
    EXPECT_EQ(Status(), "Exported named.svg");

    Export(Path("plain"), ExportFormatT::Pdf);
    EXPECT_TRUE(Contents(Path("plain")).startsWith("%PDF-"));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}

TEST_F(ExportPrintTest, PicturesAskForTheirScaleAndRememberIt)
{
    StartDrawn();
    const QSize size = Shown().size();
    Export(Path("big.png"), ExportFormatT::Png, 3);
    ASSERT_EQ(dialogs.scaleDialogScales, std::vector<int>{1});
    EXPECT_EQ(QImage(Path("big.png"), "png").size(), size * 3);

    Export(Path("big.bmp"), ExportFormatT::Png, 2);
    EXPECT_EQ(dialogs.scaleDialogScales, (std::vector<int>{1, 3}));
    EXPECT_EQ(QImage(Path("big.bmp"), "bmp").size(), size * 2);
    EXPECT_EQ(QSettings("kiv-zerarodar", "kiv").value("export/scale").toInt(), 2);
    EXPECT_EQ(QSettings("kiv-zerarodar", "kiv").value("export/format").toString(), "bmp");
}

TEST_F(ExportPrintTest, ACancelledDialogWritesNothing)
{
    StartDrawn();
    Trigger("miExport");
    dialogs.exportChoices.push_back(ExportChoiceT{Path("never.png"), ExportFormatT::Png});
    dialogs.scaleChoices.push_back(std::nullopt);
    Trigger("miExport");
    EXPECT_FALSE(QFile::exists(Path("never.png")));
    EXPECT_FALSE(QSettings("kiv-zerarodar", "kiv").contains("export/format"));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// At scale 1 a picture is the bytes "Write Image" writes.
TEST_F(ExportPrintTest, ScaleOneIsWhatWriteImageWrites)
{
    StartDrawn();
    Trigger("miWrite");
    Export(Path("export.bmp"), ExportFormatT::Bmp, 1);
    const QByteArray written = Contents(Path("parity.bmp"));
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(Contents(Path("export.bmp")), written);
}

// After a new load the start picture is shown, and "Write Image" writes it:
// so does Export, as the image it is.
TEST_F(ExportPrintTest, TheStartPictureIsExportedAsItIs)
{
    TfmKiv_Main &w = StartDrawn();
    Open(WriteFile("g.tab", "2 Ones 3"));
    ASSERT_TRUE(Enabled("miExport"));
    Export(Path("start.png"), ExportFormatT::Png, 1);
    EXPECT_EQ(QImage(Path("start.png"), "png").convertToFormat(QImage::Format_RGB32),
              w.Pictures().StartPicture.Image().convertToFormat(QImage::Format_RGB32));
    Export(Path("start.svg"), ExportFormatT::Svg);
    EXPECT_TRUE(Contents(Path("start.svg")).contains("<image"));
    EXPECT_FALSE(Contents(Path("start.svg")).contains("<text"));
}

// A formula wider than the view scrolls in the window and is exported whole.
TEST_F(ExportPrintTest, AWideFormulaIsExportedWhole)
{
    StartDrawn("12 Ones 0 4095", "miDSNF");
    const QImage shown = Shown();
    ASSERT_GT(shown.width(), window->findChild<QWidget *>("sbScroll")->width());
    Export(Path("wide.png"), ExportFormatT::Png, 2);
    EXPECT_EQ(QImage(Path("wide.png"), "png").size(), shown.size() * 2);
    Export(Path("wide.svg"), ExportFormatT::Svg);
    EXPECT_TRUE(Contents(Path("wide.svg"))
                    .contains(QString("viewBox=\"0 0 %1 %2\"").arg(shown.width()).arg(shown.height()).toUtf8()));
    EXPECT_TRUE(Contents(Path("wide.svg")).contains(">X12</text>"));
}

TEST_F(ExportPrintTest, TheTableFileItselfIsNeverReplaced)
{
    TfmKiv_Main &w = Start();
    const QString table = WriteFile("t.svg", "2 Ones 1");
    Open(table);
    Trigger("miDSNF");
    Export(table, ExportFormatT::Svg);
    EXPECT_EQ(dialogs.errors, QStringList{"Export would replace the table file itself."});
    EXPECT_EQ(Contents(table), "2 Ones 1");
    EXPECT_EQ(w.TableFileName(), table);
}

TEST_F(ExportPrintTest, AFileThatCannotBeWrittenIsAnError)
{
    StartDrawn();
    Export(Path("parity.tab/under.svg"), ExportFormatT::Svg);
    EXPECT_EQ(dialogs.errors, QStringList{"Cannot create file " + Path("parity.tab/under.svg") + "."});
}

TEST_F(ExportPrintTest, CopyPutsThePictureOnTheClipboard)
{
    StartDrawn();
    QApplication::clipboard()->clear();
    Trigger("miCopy");
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32),
              Shown().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST(CopiedData, HoldsThePictureAsAnImage)
{
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    const std::unique_ptr<QMimeData> data = CopiedData(picture);
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()), picture);
    EXPECT_FALSE(data->hasText());
}

// A tall drawing is printed on several pages, fitted to the width, each line
// of it on exactly one page.
TEST_F(ExportPrintTest, PrintSplitsATallDrawingBetweenLines)
{
    // 32 terms, each a line of its own: taller than an A4 page at this width.
    StartDrawn("6 Ones 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31",
               "miDSNF");
    dialogs.printTo = Path("print.pdf");
    Trigger("miPrint");
    EXPECT_EQ(dialogs.previews, 1);
    const int pages = PageCount(dialogs.printTo);
    EXPECT_GE(pages, 2);
    QStringList printed;
    for (int page = 1; page <= pages; ++page)
        printed << Words(PageText(dialogs.printTo, page));
    EXPECT_EQ(printed.count("DSNF"), 1);
    EXPECT_EQ(printed.count("X6"), 32) << printed.join(' ').toStdString();
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

class DrawingPrinterTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // A list of `lines` texts "L<i>" 20 px apart, with a long bar 3 px above
    // each, as ISNF draws them.
    static DisplayListT Lines(int lines, int width = 300)
    {
        DisplayListT list;
        list.NewSurface(width, 30 + 20 * lines);
        list.AddFill(0, 0, width, 30 + 20 * lines, qRgb(255, 255, 255));
        for (int i = 0; i < lines; ++i) {
            list.AddText(20, 30 + 20 * i, 20, qRgb(255, 255, 255), "L" + std::to_string(i));
            list.AddLine(60, 27 + 20 * i, 20, 27 + 20 * i);
        }
        return list;
    }
    QString Print(const DisplayListT &list, int &pages)
    {
        const QString path = dir.filePath("out.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        pages = PrintDrawing(list, printer);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(DrawingPrinterTest, EveryLineIsOnExactlyOnePageInItsOrder)
{
    const DisplayListT list = Lines(150);
    int pages = 0;
    const QString pdf = Print(list, pages);
    QPrinter layout(QPrinter::HighResolution);
    layout.setPageSize(QPageSize(QPageSize::A4));
    const QRectF area = layout.pageLayout().paintRectPixels(layout.resolution());
    const int pageHeight = static_cast<int>(area.height() / (area.width() / 300));
    EXPECT_EQ(pages, static_cast<int>(PageTops(list.TextTops(), list.Size().height(), pageHeight).size()));
    EXPECT_GE(pages, 3);
    ASSERT_EQ(PageCount(pdf), pages);
    QStringList printed;
    for (int page = 1; page <= pages; ++page) {
        const QStringList words = Words(PageText(pdf, page));
        EXPECT_FALSE(words.isEmpty()) << "page " << page;
        printed << words;
    }
    QStringList expected;
    for (int i = 0; i < 150; ++i)
        expected << QString("L%1").arg(i);
    EXPECT_EQ(printed, expected);
}

TEST_F(DrawingPrinterTest, ADrawingThatFitsIsOnePageAndNoSurfaceIsNone)
{
    int pages = 0;
    const QString pdf = Print(Lines(5), pages);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(PageCount(pdf), 1);
    EXPECT_EQ(Words(PageText(pdf, 1)), (QStringList{"L0", "L1", "L2", "L3", "L4"}));
    Print(DisplayListT(), pages);
    EXPECT_EQ(pages, 0);
}

TEST_F(ExportPrintTest, TheExportDialogOffersEveryFormatAndAsksBeforeReplacing)
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    SetUpExportDialog(dialog, Path("parity.pdf"), ExportFormatT::Pdf);
    EXPECT_EQ(dialog.objectName(), "sdExport");
    EXPECT_EQ(dialog.windowTitle(), "Export");
    EXPECT_EQ(dialog.nameFilters(), QStringList({"SVG Drawing (*.svg)", "PDF Document (*.pdf)", "PNG Picture (*.png)",
                                                 "BMP Picture (*.bmp)"}));
    EXPECT_EQ(dialog.selectedNameFilter(), "PDF Document (*.pdf)");
    EXPECT_EQ(dialog.defaultSuffix(), "pdf");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(QDir(dialog.directory()).absolutePath(), work.absolutePath());
    EXPECT_EQ(dialog.selectedFiles(), QStringList{Path("parity.pdf")});
    for (ExportFormatT format : {ExportFormatT::Svg, ExportFormatT::Pdf, ExportFormatT::Png, ExportFormatT::Bmp})
        EXPECT_EQ(FormatOfExportFilter(ExportFilter(format)), format);
    EXPECT_EQ(FormatOfExportFilter("All Files (*)"), std::nullopt);

    // Another filter chosen: the suffix and the name's extension follow it.
    auto *types = dialog.findChild<QComboBox *>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    // As a click on it does.
    types->setCurrentIndex(0);
    emit types->activated(0);
    emit types->textActivated(types->itemText(0));
    EXPECT_EQ(dialog.defaultSuffix(), "svg");
    EXPECT_EQ(dialog.selectedFiles(), QStringList{Path("parity.svg")});
}

// A table made in the window has no file to write an image beside, but it can
// be exported where the dialog says: it starts in the working folder.
TEST_F(ExportPrintTest, ATableMadeHereIsExportedThoughItHasNoFile)
{
    Start();
    dialogs.varCounts.push_back(3);
    Trigger("miNewTable");
    Trigger("miKSNF");
    EXPECT_FALSE(Enabled("miWrite"));
    for (const char *item : {"miExport", "miPrint", "miCopy"})
        EXPECT_TRUE(Enabled(item)) << item;
    Export(Path("made.svg"), ExportFormatT::Svg);
    ASSERT_EQ(dialogs.exportDialogPaths.size(), 1);
    EXPECT_EQ(dialogs.exportDialogPaths[0], Path("Untitled.png"));
    EXPECT_TRUE(Contents(Path("made.svg")).contains("KSNF Presentation:"));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}
