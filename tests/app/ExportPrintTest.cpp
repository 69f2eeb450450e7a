/*
 * Checks that the drawing shown reaches files, paper and the clipboard whole, and that the dialogs
 * on the way propose and remember the right name, type and scale. Window tests open a table,
 * choose a presentation, queue the dialog answers and trigger the menu item; the file written is
 * then read back and compared with the drawing. Printed output goes to a PDF, whose pages and
 * words are read with the poppler tools. The page layout is also tested without the window, on
 * display lists made by hand. Export settings outlive a window, and some tests read them directly.
 */
#include "tests/app/AppFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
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
#include "render/Crop.h"

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so the checks that
// look for some content fail for both.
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
    // The order matters: the exit code counts only once the process has started and finished. The
    // waits are in milliseconds, 30 s and 60 s. A failure is recorded without ending the test, so
    // callers go on with an empty text.
    if (!process.waitForStarted(30000) || !process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the count from the "Pages:" line of pdfinfo's report. The answer is -1 when there is no
// such line, which no expected count equals.
int PageCount(const QString &pdf)
{
    const QRegularExpressionMatch match = QRegularExpression(R"(\nPages:\s+(\d+)\n)").match(Poppler("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Pages count from 1. The same number as first and last page limits the output to one page, and
// "-" sends it to standard output, where Poppler() reads it.
QString PageText(const QString &pdf, int page)
{
    return Poppler("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

// Splits at whitespace of any length, so the spacing and line breaks pdftotext puts between words
// do not matter.
QStringList Words(const QString &text) { return text.split(QRegularExpression(R"(\s+)"), Qt::SkipEmptyParts); }

// Whether every pixel of `image` outside `inside` is white.
bool WhiteOutside(const QImage &image, const QRect &inside)
{
    // The edges of `inside` belong to it. Stops at the first pixel that is not white; a rectangle
    // covering the whole image leaves nothing to check and gives true.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!inside.contains(x, y) && image.pixelColor(x, y) != Qt::white)
                return false;
    return true;
}

} // namespace

// Opens and draws in one step and answers the export dialogs, so that a test is left with
// comparing files. The bounds of the drawing shown come from its display list, which makes the
// expected sizes independent of the exporter.
class ExportPrintTest : public AppFixture {
protected:
    // A drawn table beside which exports go.
    TfmKiv_Main &StartDrawn(const char *table = "3 Ones 0 2 3 6", const char *form = "miISNF1")
    {
        TfmKiv_Main &w = Start();
        // The name is the same whatever the table, and the names the export dialog proposes derive
        // from it. The presentation is chosen after the file is opened, since a load does not
        // leave a drawing on show.
        Open(WriteFile("parity.tab", table));
        Trigger(form);
        return w;
    }
    const QImage &Shown() { return window->findChild<TImageView *>("imView")->Picture(); }
    // What the drawing shown draws, in its pixels.
    QRect DrawnBoundsShown() { return DrawnBounds(*window->findChild<TImageView *>("imView")->Drawing()); }
    // The size of a crop of the drawing shown.
    QSize CroppedSize() { return DrawnBoundsShown().size() + QSize(2 * CropMargin, 2 * CropMargin); }
    // Queues the answers before the trigger, because the dialogs open while it runs. The scale is
    // left out for SVG and PDF, which do not ask for one.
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
    // Checked in four states: no table, a table without a presentation, a presentation shown, and
    // a table that failed to load.
    const char *items[] = {"miWrite", "miExport", "miPrint", "miCopy"};
    for (const char *item : items)
        EXPECT_FALSE(Enabled(item)) << item;
    Open(WriteFile("t.tab", "2 Ones 1"));
    for (const char *item : items)
        EXPECT_FALSE(Enabled(item)) << item;
    Trigger("miDSNF");
    for (const char *item : items)
        EXPECT_TRUE(Enabled(item)) << item;
    // Two variables have rows 0 to 3, so row 9 makes the load fail, and the items must go off
    // again.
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

    // The name says PDF while the filter says PNG. The extension wins, so PDF is the type
    // remembered for the next dialog.
    Export(Path("drawing.pdf"), ExportFormatT::Png);
    Trigger("miExport");
    EXPECT_EQ(dialogs.exportDialogPaths.back(), Path("parity.pdf"));
    EXPECT_EQ(dialogs.exportDialogFormats.back(), ExportFormatT::Pdf);

    // Kept across runs of the program.
    window.reset();
    // A new window on another table. PDF is proposed again, so the type must have come from the
    // stored settings and not from the window destroyed before.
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

    // The name is kept as typed, without an extension added; only the content shows that the
    // filter's format was used.
    Export(Path("plain"), ExportFormatT::Pdf);
    EXPECT_TRUE(Contents(Path("plain")).startsWith("%PDF-"));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}

TEST_F(ExportPrintTest, PicturesAskForTheirScaleAndRememberIt)
{
    StartDrawn();
    const QSize size = CroppedSize();
    Export(Path("big.png"), ExportFormatT::Png, 3);
    // The scale dialog opened with 1, as nothing had been stored yet. The next one opens with the
    // 3 used here.
    ASSERT_EQ(dialogs.scaleDialogScales, std::vector<int>{1});
    EXPECT_EQ(QImage(Path("big.png"), "png").size(), size * 3);

    Export(Path("big.bmp"), ExportFormatT::Png, 2);
    EXPECT_EQ(dialogs.scaleDialogScales, (std::vector<int>{1, 3}));
    EXPECT_EQ(QImage(Path("big.bmp"), "bmp").size(), size * 2);
    // The last export decides both settings. The format is that of the name's extension, bmp,
    // although the filter was PNG.
    EXPECT_EQ(QSettings("kiv-zerarodar", "kiv").value("export/scale").toInt(), 2);
    EXPECT_EQ(QSettings("kiv-zerarodar", "kiv").value("export/format").toString(), "bmp");
}

TEST_F(ExportPrintTest, ACancelledDialogWritesNothing)
{
    StartDrawn();
    // No answer is queued, which stands for cancelling the file dialog. The second attempt gets
    // past it and is cancelled at the scale.
    Trigger("miExport");
    dialogs.exportChoices.push_back(ExportChoiceT{Path("never.png"), ExportFormatT::Png});
    dialogs.scaleChoices.push_back(std::nullopt);
    Trigger("miExport");
    EXPECT_FALSE(QFile::exists(Path("never.png")));
    // The type is not remembered either: choosing a file is not enough, the export has to go
    // through.
    EXPECT_FALSE(QSettings("kiv-zerarodar", "kiv").contains("export/format"));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// Export takes what is drawn and a white margin of 10 px around it: at scale
// 1 the pixels of the picture that Write Image writes whole, cut there.
TEST_F(ExportPrintTest, ExportIsThePictureCutToWhatIsDrawnWithAWhiteMargin)
{
    struct CaseT {
        const char *table;
        const char *form;
    };
    // Formulas, a map and a chart, which fill their pictures differently; the last formula is
    // wider than the view. Each is written under the same name, so parity.bmp is replaced in each
    // round.
    const CaseT cases[] = {{"3 Ones 0 2 3 6", "miISNF1"},
                           {"4 Ones 0 1 5 7 8 10 14 15", "miKMap"},
                           {"4 Ones 0 1 5 7 8 10 14 15", "miPrimeChart"},
                           {"3 Ones 1 2 4 7", "miMDNF"},
                           {"12 Ones 0 4095", "miDSNF"}};
    Start();
    for (const CaseT &c : cases) {
        SCOPED_TRACE(std::string(c.form) + " of " + c.table);
        Open(WriteFile("parity.tab", c.table));
        Trigger(c.form);
        // Writes the whole picture as parity.bmp beside the table; the exports below are measured
        // against it.
        Trigger("miWrite");
        const QImage whole(Path("parity.bmp"), "bmp");
        ASSERT_EQ(whole.size(), Shown().size());
        const QRect bounds = DrawnBoundsShown();
        // The drawn part and its margin. It may reach past the edge of the picture when something
        // is drawn close to it.
        const QRect frame = bounds.adjusted(-CropMargin, -CropMargin, CropMargin, CropMargin);
        // Nothing drawn lies in the margin (a letter may reach 2 px past its cell).
        EXPECT_TRUE(WhiteOutside(whole, bounds.adjusted(-2, -2, 2, 2)));
        Export(Path("export.bmp"), ExportFormatT::Bmp, 1);
        const QImage exported(Path("export.bmp"), "bmp");
        ASSERT_EQ(exported.size(), bounds.size() + QSize(20, 20));
        // The margin is 10 px and a letter may reach 2 px into it, so the outer 8 px on each side
        // must be white.
        EXPECT_TRUE(WhiteOutside(exported, QRect(8, 8, exported.width() - 16, exported.height() - 16)));
        // Only the part of the frame that lies in the picture can be compared with it. With a
        // frame starting at (-4, 6), picture pixel (0, 6) is found at (4, 0) in the export, which
        // is what the shift by -frame.topLeft() gives.
        const QRect inWhole = frame.intersected(whole.rect());
        EXPECT_EQ(exported.copy(inWhole.translated(-frame.topLeft())), whole.copy(inWhole));
        Export(Path("export2.png"), ExportFormatT::Png, 2);
        EXPECT_EQ(QImage(Path("export2.png"), "png").size(), exported.size() * 2);
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}

// After a new load the start picture is shown, and "Write Image" writes it:
// so does Export, as the image it is.
TEST_F(ExportPrintTest, TheStartPictureIsExportedAsItIs)
{
    TfmKiv_Main &w = StartDrawn();
    Open(WriteFile("g.tab", "2 Ones 3"));
    // The items stay on here because the window had a drawing before this load. In a window that
    // has drawn nothing they are off after a load, as the first test checks.
    ASSERT_TRUE(Enabled("miExport"));
    Export(Path("start.png"), ExportFormatT::Png, 1);
    // Image comparison in Qt takes the pixel format into account, and a PNG may be read back in
    // another one, so both sides are brought to the same format.
    EXPECT_EQ(QImage(Path("start.png"), "png").convertToFormat(QImage::Format_RGB32),
              w.Pictures().StartPicture.Image().convertToFormat(QImage::Format_RGB32));
    Export(Path("start.svg"), ExportFormatT::Svg);
    // The start picture is made of pixels, so the SVG holds it as an image and has no lettering of
    // its own.
    EXPECT_TRUE(Contents(Path("start.svg")).contains("<image"));
    EXPECT_FALSE(Contents(Path("start.svg")).contains("<text"));
}

// A formula wider than the view scrolls in the window and is exported whole.
TEST_F(ExportPrintTest, AWideFormulaIsExportedWhole)
{
    StartDrawn("12 Ones 0 4095", "miDSNF");
    const QImage shown = Shown();
    // The premise of the test: if the formula fitted into the view, an export cut to the view
    // would pass unnoticed.
    ASSERT_GT(shown.width(), window->findChild<QWidget *>("sbScroll")->width());
    const QSize cropped = CroppedSize();
    Export(Path("wide.png"), ExportFormatT::Png, 2);
    EXPECT_EQ(QImage(Path("wide.png"), "png").size(), cropped * 2);
    Export(Path("wide.svg"), ExportFormatT::Svg);
    // The SVG's units are the pixels of the cropped drawing, with no scale applied.
    EXPECT_TRUE(Contents(Path("wide.svg"))
                    .contains(QString("viewBox=\"0 0 %1 %2\"").arg(cropped.width()).arg(cropped.height()).toUtf8()));
    // X12 is the highest of the twelve variables; finding it shows that lettering is exported as
    // text, with a name and its number in one piece.
    EXPECT_TRUE(Contents(Path("wide.svg")).contains(">X12</text>"));
}

TEST_F(ExportPrintTest, TheTableFileItselfIsNeverReplaced)
{
    TfmKiv_Main &w = Start();
    // The table is given an .svg name, so the export can be aimed at the very file it was read
    // from with an extension that is a valid format.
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
    // parity.tab is a file, so nothing can be created below it as if it were a folder. This fails
    // without depending on the permissions of whoever runs the test.
    Export(Path("parity.tab/under.svg"), ExportFormatT::Svg);
    EXPECT_EQ(dialogs.errors, QStringList{"Cannot create file " + Path("parity.tab/under.svg") + "."});
}

TEST_F(ExportPrintTest, CopyPutsThePictureOnTheClipboard)
{
    StartDrawn();
    // Emptied first, so that a picture left there earlier cannot pass for this one.
    QApplication::clipboard()->clear();
    Trigger("miCopy");
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasImage());
    const QRect frame = DrawnBoundsShown().adjusted(-CropMargin, -CropMargin, CropMargin, CropMargin);
    // Holds while the frame lies within the picture: QImage::copy fills what is outside with zero
    // pixels, not with white.
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32),
              Shown().copy(frame).convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST(CopiedData, HoldsThePictureAsAnImage)
{
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    // The data belongs to the caller here; no clipboard is involved.
    const std::unique_ptr<QMimeData> data = CopiedData(picture);
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()), picture);
    EXPECT_FALSE(data->hasText());
}

// A tall drawing is printed on several pages at 96 pixels to the inch, each
// line of it on exactly one page, each page under a header that names the
// table, the presentation and the day and counts the pages.
TEST_F(ExportPrintTest, PrintSplitsATallDrawingBetweenLinesUnderAHeader)
{
    QString ones;
    // With all 64 rows of six variables at 1, the DSNF has 64 terms, and each names X6 once. The
    // count of X6 below therefore finds a term that was lost or printed twice.
    for (int row = 0; row < 64; ++row)
        ones += QString(" %1").arg(row);
    StartDrawn(("6 Ones" + ones).toUtf8().constData(), "miDSNF");
    // Set before the trigger; the PDF at this path is what the page checks read.
    dialogs.printTo = Path("print.pdf");
    Trigger("miPrint");
    EXPECT_EQ(dialogs.previews, 1);
    const int pages = PageCount(dialogs.printTo);
    EXPECT_EQ(pages, 2);
    const QString header = "parity.tab \u2014 DSNF \u2014 " + QDate::currentDate().toString(Qt::ISODate);
    QStringList printed;
    for (int page = 1; page <= pages; ++page) {
        const QString text = PageText(dialogs.printTo, page);
        EXPECT_TRUE(text.startsWith(header)) << text.left(80).toStdString();
        EXPECT_TRUE(text.contains(QString("page %1 of %2").arg(page).arg(pages))) << page;
        printed << Words(text);
    }
    // The title once, and the header on every page.
    EXPECT_EQ(printed.count("DSNF"), 1 + pages);
    EXPECT_EQ(printed.count("X6"), 64) << printed.join(' ').toStdString();
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// Works one level below the window: lists of known lines go directly to the printing functions, so
// the page breaks can be worked out from their positions.
class DrawingPrinterTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder to print into.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // A list of `lines` texts "L<i>" 20 px apart, with a long bar 3 px above
    // each, as ISNF draws them.
    static DisplayListT Lines(int lines, int width = 300)
    {
        DisplayListT list;
        // The height ends with the last line: five lines make 130 px, with L4 starting at 110. The
        // bar of L1 is at 47 and its text at 50, so the bar lies in the 20 px of L0. A page cut
        // right at the top of a text would part it from its bar.
        list.NewSurface(width, 30 + 20 * lines);
        list.AddFill(0, 0, width, 30 + 20 * lines, qRgb(255, 255, 255));
        for (int i = 0; i < lines; ++i) {
            list.AddText(20, 30 + 20 * i, 20, qRgb(255, 255, 255), "L" + std::to_string(i));
            list.AddLine(60, 27 + 20 * i, 20, 27 + 20 * i);
        }
        return list;
    }
    // The words of a page that the drawing drew, the header's left out.
    static QStringList Lettered(const QString &text) { return Words(text).filter(QRegularExpression("^L\\d+$")); }
    // Prints to the same file each time, so a second call in a test replaces the first result. The
    // page size is set explicitly, so the page count does not depend on the machine's default.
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
    // Set up with the same resolution and page size as in Print(), so the layout computed here is
    // the one that was printed. Nothing is printed on it.
    QPrinter layout(QPrinter::HighResolution);
    layout.setPageSize(QPageSize(QPageSize::A4));
    const PrintLayoutT laidOut = LayoutPrint(list, layout);
    EXPECT_EQ(pages, static_cast<int>(PageTops(list.TextTops(), list.Size().height(), laidOut.pageRows).size()));
    // The list is 3030 px high, about 31.6 inches at 96 to the inch, which cannot fit on two A4
    // pages. So there is at least one page with a break at both ends.
    EXPECT_GE(pages, 3);
    ASSERT_EQ(PageCount(pdf), pages);
    QStringList printed;
    for (int page = 1; page <= pages; ++page) {
        const QStringList words = Lettered(PageText(pdf, page));
        EXPECT_FALSE(words.isEmpty()) << "page " << page;
        printed << words;
    }
    QStringList expected;
    for (int i = 0; i < 150; ++i)
        expected << QString("L%1").arg(i);
    // Comparing the lists in order finds a line that is missing, repeated or out of place.
    EXPECT_EQ(printed, expected);
}

// 96 drawing pixels to the inch, unless the page is narrower than that:
// then fitted to its width; the pages hold what is left below the header.
TEST_F(DrawingPrinterTest, TheScaleIsFixedUnlessTheDrawingIsWiderThanThePage)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const PrintLayoutT narrow = LayoutPrint(Lines(5, 300), printer);
    // Printer pixels for each drawing pixel; a resolution of 1200 would give 12.5.
    EXPECT_DOUBLE_EQ(narrow.scale, printer.resolution() / 96.0);
    EXPECT_GT(narrow.headerHeight, 0);
    // Counted in drawing pixels: the height left below the header, divided by the scale and cut to
    // whole rows.
    EXPECT_EQ(narrow.pageRows, static_cast<int>((area.height() - narrow.headerHeight) / narrow.scale));
    // A4's printable width is under 8.3 inches: 800 px at 96 to the inch.
    const PrintLayoutT wide = LayoutPrint(Lines(5, 1200), printer);
    EXPECT_DOUBLE_EQ(wide.scale, area.width() / 1200);
    // Shrinking a drawing to the page's width makes its rows lower as well, so more of them fit on
    // a page.
    EXPECT_GT(wide.pageRows, narrow.pageRows);
}

TEST(PrintHeader, NamesTheTablePresentationAndDayAndCountsPages)
{
    // The day is passed in as text, so the result does not change with the date of the run.
    EXPECT_EQ(PrintHeaderText({"parity.tab", "Karnaugh Map", "2027-01-03"}),
              "parity.tab \u2014 Karnaugh Map \u2014 2027-01-03");
    EXPECT_EQ(PrintHeaderText({"Untitled", "", "2027-01-03"}), "Untitled \u2014 2027-01-03");
    EXPECT_EQ(PrintPageText(2, 5), "page 2 of 5");
}

TEST_F(DrawingPrinterTest, ADrawingThatFitsIsOnePageAndNoSurfaceIsNone)
{
    int pages = 0;
    const QString pdf = Print(Lines(5), pages);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(PageCount(pdf), 1);
    // Print() passes no table, presentation or day, so the header has nothing but its page count,
    // which comes before the five lines.
    EXPECT_EQ(Words(PageText(pdf, 1)), (QStringList{"page", "1", "of", "1", "L0", "L1", "L2", "L3", "L4"}));
    // A list that never had a surface has nothing to print. The count must be set to 0, not left
    // at the 1 from the call before.
    Print(DisplayListT(), pages);
    EXPECT_EQ(pages, 0);
}

TEST_F(ExportPrintTest, TheExportDialogOffersEveryFormatAndAsksBeforeReplacing)
{
    QFileDialog dialog;
    // Qt's own dialog is needed because the test reaches for its type box, which a native dialog
    // does not have as a widget.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    SetUpExportDialog(dialog, Path("parity.pdf"), ExportFormatT::Pdf);
    EXPECT_EQ(dialog.objectName(), "sdExport");
    EXPECT_EQ(dialog.windowTitle(), "Export");
    EXPECT_EQ(dialog.nameFilters(), QStringList({"SVG Drawing (*.svg)", "PDF Document (*.pdf)", "PNG Picture (*.png)",
                                                 "BMP Picture (*.bmp)"}));
    EXPECT_EQ(dialog.selectedNameFilter(), "PDF Document (*.pdf)");
    EXPECT_EQ(dialog.defaultSuffix(), "pdf");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    // The option is named in the negative: false means the dialog asks before a file is replaced.
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(QDir(dialog.directory()).absolutePath(), work.absolutePath());
    EXPECT_EQ(dialog.selectedFiles(), QStringList{Path("parity.pdf")});
    // Filter text and format must convert both ways, since the dialog hands back only the text of
    // the filter chosen. A text that belongs to no format gives nothing.
    for (ExportFormatT format : {ExportFormatT::Svg, ExportFormatT::Pdf, ExportFormatT::Png, ExportFormatT::Bmp})
        EXPECT_EQ(FormatOfExportFilter(ExportFilter(format)), format);
    EXPECT_EQ(FormatOfExportFilter("All Files (*)"), std::nullopt);

    // Another filter chosen: the suffix and the name's extension follow it.
    auto *types = dialog.findChild<QComboBox *>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    // As a click on it does.
    types->setCurrentIndex(0);
    // Setting the index in code does not emit the signals of a user's choice, so they are emitted
    // by hand. Index 0 is the SVG filter, the first of the list above.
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
    // Takes its path from the queued answer; the path checked below is the one the dialog
    // proposed. PNG is proposed because no export has been made yet.
    Export(Path("made.svg"), ExportFormatT::Svg);
    ASSERT_EQ(dialogs.exportDialogPaths.size(), 1);
    EXPECT_EQ(dialogs.exportDialogPaths[0], Path("Untitled.png"));
    EXPECT_TRUE(Contents(Path("made.svg")).contains("KSNF Presentation:"));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}
