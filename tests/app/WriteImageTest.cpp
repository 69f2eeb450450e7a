/*
 * Runs Write Image through the window and checks the bitmap it leaves beside the table, named
 * after the table with its extension replaced. Most tests open a table, draw it with miDSNF,
 * trigger miWrite and then compare the file with the picture in the image view, or the reported
 * errors with the expected ones. Others make the write fail and check that the old file survives.
 * The remaining ones compare the window's layout and drawings with those of the headless renderer.
 */
#include "tests/app/AppFixture.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QScrollArea>
#include <QScrollBar>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "app/ImageView.h"
#include "describe/DerivedResults.h"
#include "describe/Presentations.h"
#include "render/DrawPresentation.h"
#include "render/HeadlessHost.h"

namespace {

// The format is given, so the file's name plays no part in how it is read. A file that is missing
// or does not read gives a null image.
QImage ReadBmp(const QString &path)
{
    QImageReader reader(path, "bmp");
    return reader.read();
}

// A file that cannot be opened gives an empty array, the same as an empty file, so a caller that
// needs the file to exist has to check for that.
QByteArray Contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class WriteImageTest : public AppFixture {};

TEST_F(WriteImageTest, WritesTheDrawnSurfaceBesideTheTable)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("parity.tab", "2 All 0 1 1 0"));
    Trigger("miDSNF");
    EXPECT_TRUE(Enabled("miWrite"));
    // Held by value, so it keeps the pixels from before the write whatever the view does later.
    const QImage surface = w.findChild<TImageView *>("imView")->Picture();
    ASSERT_FALSE(surface.isNull());
    EXPECT_EQ(surface.pixelColor(0, 0), QColor(Qt::white));

    Trigger("miWrite");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
    const QImage written = ReadBmp(Path("parity.bmp"));
    ASSERT_EQ(written.size(), surface.size());
    // QImage counts images of different formats as unequal, so both sides are brought to one
    // format before their pixels are compared.
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), surface.convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(QFile::exists(Path("parity.tab.bmp")));
    // Written a band at a time, byte for byte what Qt writes of the whole.
    QByteArray whole;
    QBuffer buffer(&whole);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QImageWriter(&buffer, "bmp").write(surface));
    // Compared inside EXPECT_TRUE, so that a failure does not print both files byte by byte.
    EXPECT_TRUE(Contents(Path("parity.bmp")) == whole);
}

TEST_F(WriteImageTest, AfterANewLoadItWritesTheStartPictureUnderTheNewName)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("f.tab", "2 All 0 1 1 0"));
    Trigger("miDSNF");
    // This load puts the start picture back in place of the drawing. The name has no extension to
    // replace, so the image becomes g.bmp.
    Open(WriteFile("g", "2 Ones 3"));
    EXPECT_TRUE(Enabled("miWrite")) << "a good load leaves Write Image as it was";
    Trigger("miWrite");
    const QImage written = ReadBmp(Path("g.bmp"));
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
              w.Pictures().StartPicture.Image().convertToFormat(QImage::Format_RGB32));
}

TEST_F(WriteImageTest, TwoTablesOfOneNameShareTheirImage)
{
    Start();
    Open(WriteFile("f.tab", "2 Ones 1"));
    Trigger("miDSNF");
    Trigger("miWrite");
    const QByteArray first = Contents(Path("f.bmp"));
    // Without this check an image that was never written would also differ from the second one,
    // and the last comparison would prove nothing.
    ASSERT_FALSE(first.isEmpty());
    Open(WriteFile("f.txt", "2 Ones 1 2 3"));
    Trigger("miDSNF");
    Trigger("miWrite");
    EXPECT_NE(Contents(Path("f.bmp")), first) << "replaced without asking";
}

TEST_F(WriteImageTest, ATargetThatCannotBeCreatedIsReportedAndChangesNothing)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("t.tab", "2 Ones 1"));
    Trigger("miDSNF");
    ASSERT_TRUE(work.mkdir("t.bmp")); // a folder where the image should go
    const QImage before = w.findChild<TImageView *>("imView")->Picture();
    Trigger("miWrite");
    EXPECT_EQ(dialogs.errors, QStringList{"Cannot create file " + Path("t.bmp") + "."});
    EXPECT_EQ(w.findChild<TImageView *>("imView")->Picture(), before);
    EXPECT_TRUE(Enabled("miWrite"));
    EXPECT_TRUE(ToolsEnabled());
}

TEST_F(WriteImageTest, AFailedWriteLeavesTheOldFileWhole)
{
    Start();
    Open(WriteFile("t.tab", "5 All 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0"));
    const QByteArray old = "an older picture the user keeps";
    WriteFile("t.bmp", old);
    Trigger("miDSNF");

    // A disk that fills up after a few bytes: writes past the limit fail.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write return an error that the program can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard one stays, so the process may raise the soft limit
    // again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Trigger("miWrite");
    // Restored before any check runs, so that the test's own output and the tests after it are not
    // held to 4096 bytes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(dialogs.errors, QStringList{"Cannot create file " + Path("t.bmp") + "."});
    EXPECT_EQ(Contents(Path("t.bmp")), old);
    EXPECT_EQ(QDir(work).entryList({"t*"}, QDir::Files), QStringList({"t.bmp", "t.tab"}))
        << "no temporary file is left behind";
}

TEST_F(WriteImageTest, TheSurfaceFillsTheScrollBoxItIsDrawnIn)
{
    TfmKiv_Main &w = Start();
    auto *scroll = w.findChild<QScrollArea *>("sbScroll");
    auto *image = w.findChild<TImageView *>("imView");
    // The second table lists its zeroes, so 32 - 7 = 25 rows are ones, against 5 in the first. Its
    // drawing is higher than the view and sets the surface's height, 540; the first is lower, and
    // there the surface is as high as the viewport.
    const struct {
        const char *table;
        int range;
        bool scrollBar;
    } cases[] = {
        {"5 Ones 0 1 2 3 4", 140, false},
        {"5 Zeroes 25 26 27 28 29 30 31", 540, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        Open(WriteFile("t.tab", c.table));
        Trigger("miDSNF");
        // Lets the pending layout events run, so that the scroll bar and the viewport have their
        // final sizes when they are read.
        QApplication::processEvents();
        const QImage surface = image->Picture();
        EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), c.scrollBar);
        EXPECT_EQ(surface.width(), scroll->viewport()->width());
        EXPECT_EQ(surface.height(), c.scrollBar ? c.range : scroll->viewport()->height());
        EXPECT_EQ(image->size(), surface.size()) << "the image is laid out as the surface was made";
        EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
    }
}

TEST_F(WriteImageTest, AFolderWithoutWritePermissionKeepsItsOldImage)
{
    TfmKiv_Main &w = Start();
    const QString table = WriteFile("t.tab", "2 Ones 1");
    const QByteArray old = "the image saved last week";
    WriteFile("t.bmp", old);
    Open(table);
    Trigger("miDSNF");
    const auto readOnly =
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // The outer folder becomes readable and searchable for others, so that the write can still
    // reach the work folder after the change of user. The work folder itself loses its write
    // permission, which forbids new or renamed entries in it.
    QFile::setPermissions(temp.path(), readOnly | QFileDevice::WriteOwner);
    QFile::setPermissions(work.path(), readOnly);
    // Root may write anywhere: the write runs as nobody.
    const bool root = geteuid() == 0;
    // The group is changed first, while the process still has root's rights to do so; the way back
    // runs in the opposite order. For any other user the condition is true at once and no id
    // changes.
    ASSERT_TRUE(!root || (setegid(65534) == 0 && seteuid(65534) == 0));
    Trigger("miWrite");
    ASSERT_TRUE(!root || (seteuid(0) == 0 && setegid(0) == 0));
    // Write permission comes back, because the files in the folder cannot be removed without it.
    QFile::setPermissions(work.path(), readOnly | QFileDevice::WriteOwner);
    EXPECT_EQ(dialogs.errors, QStringList{"Cannot create file " + Path("t.bmp") + "."});
    EXPECT_EQ(Contents(Path("t.bmp")), old);
    EXPECT_TRUE(w.findChild<QAction *>("miWrite")->isEnabled());
}

TEST_F(WriteImageTest, AnImageWithoutPictureWritesNothing)
{
    // Has to happen before Start, so that the start picture is already gone when the window wants
    // to load it.
    work.remove("Oblo.bmp");
    Start();
    // Drops what the start reported, so that the check at the end sees only errors from here on.
    dialogs.errors.clear();
    Open(WriteFile("t.tab", "2 Ones 1"));
    Trigger("miDSNF");
    Open(WriteFile("t.tab", "2 Ones 2")); // shows the start picture, which did not load
    ASSERT_TRUE(Enabled("miWrite"));
    Trigger("miWrite");
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_FALSE(QFile::exists(Path("t.bmp")));
}

TEST_F(WriteImageTest, TheInitialViewIsTheHeadlessOne)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("t.tab", "5 Ones 1"));
    QApplication::processEvents();
    // The headless renderer assumes this visible size. Surfaces grow to fill the view, so another
    // size here would also make the drawings of the two differ.
    EXPECT_EQ(w.findChild<QScrollArea *>("sbScroll")->viewport()->size(),
              QSize(HeadlessHostT::VisibleWidth, HeadlessHostT::VisibleHeight));
}

// A table named x.bmp is its own picture's name: it is never written over.
TEST_F(WriteImageTest, TheTableIsNeverItsOwnPicture)
{
    // Replacing the extension of x.bmp gives x.bmp again, so the target is the table. The item
    // stays enabled and the refusal comes when it is triggered.
    const QString table = WriteFile("x.bmp", "2 All 0 1 1 0");
    Start();
    Open(table);
    Trigger("miDSNF");
    ASSERT_TRUE(Enabled("miWrite"));
    Trigger("miWrite");
    EXPECT_EQ(dialogs.errors, QStringList{"Write Image would replace the table file itself."});
    EXPECT_EQ(Contents(table), QByteArray("2 All 0 1 1 0"));
}

TEST_F(WriteImageTest, TheWindowDrawsWhatTheHeadlessRendererDraws)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("t.tab", "5 Ones 1 6 7 12 30"));
    int drawn = 0;
    const auto drawEach = [&] {
        for (const PresentationT &presentation : Presentations()) {
            SCOPED_TRACE(presentation.name);
            // Only what applies to the table can be chosen.
            const bool applies = !PresentationRefusal(presentation, w.Table()).Refuses();
            // Checked before the skip, so an item that does not apply must be disabled as well.
            EXPECT_EQ(Enabled(std::string(presentation.actionName).c_str()), applies);
            if (!applies)
                continue;
            ++drawn;
            Trigger(std::string(presentation.actionName).c_str());
            HeadlessHostT host;
            // Pictures, table and derived results are the window's own, so only the surface drawn
            // on differs between the two sides.
            FormulaSurfaceT headless(host, w.Pictures(), w.Table(), CanvasT::PixelsT::Eager);
            DrawPresentation(presentation, headless, w.Derived());
            const QImage &inWindow = w.findChild<TImageView *>("imView")->Picture();
            // A failed assertion leaves only the lambda, not the test; the count of drawn
            // presentations after the call is still checked.
            ASSERT_EQ(inWindow.size(), host.Picture().size());
            EXPECT_EQ(inWindow, host.Picture());
        }
    };
    drawEach();
    // The count shows that the loop did not pass by skipping. One presentation is refused for a
    // table loaded from a file, and none for the table made from a formula below.
    EXPECT_EQ(drawn, static_cast<int>(Presentations().size()) - 1);
    // Every one of them, for a table made from a formula.
    AnswerFormula(QString::fromUtf8("¬(X1 ↓ X3 ↓ ¬X5) ⊕ (X2 → X4 → ¬¬X1)"));
    Trigger("miNewFormula");
    drawn = 0;
    drawEach();
    EXPECT_EQ(drawn, static_cast<int>(Presentations().size()));
}
