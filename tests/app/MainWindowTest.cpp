/*
 * Drives the application's main window through its menus, file dialog and scroll bars, and
 * compares what it then shows with fixed values or with pixels grabbed from the screen. A typical
 * test calls Start() for a window in the prepared folder work, loads a small table with
 * Open(WriteFile(...)), fires a menu item with Trigger(), and looks up child widgets by object
 * name. The fixture's dialogs member stands between the window and the user: it collects error
 * messages and the folders the open dialog was given, and hands modal boxes to a callback. Files
 * and folders have to be arranged before Start(), because the pictures are read while the window
 * comes up. Where geometry or painting is compared, processEvents() has to run first so that
 * pending layout is done.
 */
#include "tests/app/AppFixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <unistd.h>

#include "app/DrawingArea.h"
#include "app/ImageView.h"
#include "app/TruthTableGrid.h"

namespace {

// Flattens a menu to one string per entry, so that order, wording and separators are compared in a
// single list. A separator becomes "-", and the '&' that marks a mnemonic is dropped, so "&Undo"
// reads "Undo". remove() edits in place, hence the copy of the action's text.
QStringList MenuTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << (a->isSeparator() ? QString("-") : QString(a->text()).remove('&'));
    return texts;
}

} // namespace

// Adds nothing to AppFixture; it only gives these tests a suite name of their own.
class MainWindowTest : public AppFixture {};

TEST_F(MainWindowTest, StartsWithItsMenusAndStartPicture)
{
    TfmKiv_Main &w = Start();
    EXPECT_EQ(QApplication::applicationName(), "Kiv Zerarodar");
    EXPECT_EQ(w.objectName(), "fmKiv_Main");
    EXPECT_EQ(w.windowTitle(), "Kiv Zerarodar");
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();

    // The menus are found by object name, so renaming one in the window ends this test at the null
    // check below rather than in a crash. The order here is used again when the menu bar is
    // compared.
    const QList<QMenu *> menus = {w.findChild<QMenu *>("miFile1"), w.findChild<QMenu *>("miEdit"),
                                  w.findChild<QMenu *>("miTools"), w.findChild<QMenu *>("Help1")};
    for (QMenu *m : menus)
        ASSERT_NE(m, nullptr);
    EXPECT_EQ(MenuTexts(menus[0]),
              QStringList({"New from Formula...", "New Table...", "Open Table", "Recent Tables", "Reload Table",
                           "Save Table", "Save Table As...", "Write Image", "Export...", "Print...", "-", "Exit"}));
    EXPECT_EQ(MenuTexts(menus[1]), QStringList({"Undo", "Redo", "-", "Copy", "Copy as Text", "Copy as LaTeX"}));
    EXPECT_EQ(MenuTexts(menus[2]),
              QStringList({"DSNF", "PSNF", "KSNF", "APSNF", "ISNF-1", "ISNF-2", "Webb function", "MDNF", "-",
                           "Minimal DNF", "Minimal CNF", "Karnaugh Map", "Prime Chart", "-", "Zhegalkin Polynomial",
                           "Properties", "Formula", "-", "Check a Formula..."}));
    // The texts above show a separator only as "-"; the object names tell them apart. N2, N3 and
    // N4 stand at the same places (8, 13 and 17, from 0) as the three "-" entries.
    QStringList toolNames;
    for (const QAction *item : menus[2]->actions())
        toolNames << item->objectName();
    EXPECT_EQ(toolNames, QStringList({"miDSNF", "miPSNF", "miKSNF", "miAPSNF", "miISNF1", "miISNF2", "miWebb", "miMDNF",
                                      "N2", "miMinDNF", "miMinCNF", "miKMap", "miPrimeChart", "N3", "miANF",
                                      "miProperties", "miFormula", "N4", "miCompare"}));
    EXPECT_EQ(MenuTexts(menus[3]), QStringList({"Kiv Zerarodar Help", "About.."}));
    auto *view = w.findChild<QMenu *>("miView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(MenuTexts(view), QStringList({"Zoom In", "Zoom Out", "Actual Size", "Fit Width"}));
    // Builds the expected bar from the four menus and then puts the view menu at index 2, which
    // gives File, Edit, View, Tools, Help. Comparing the action lists also catches an extra or a
    // missing top-level menu.
    QList<QAction *> bar;
    for (QMenu *m : menus)
        bar << m->menuAction();
    bar.insert(2, view->menuAction());
    EXPECT_EQ(w.menuBar()->actions(), bar);

    // Before a table is loaded, only the entries that need none are enabled: opening, the two ways
    // to make a new one, Exit and About. Saving, undo, copying and output wait.
    EXPECT_TRUE(Enabled("miOpen"));
    EXPECT_TRUE(Enabled("miNewFormula"));
    EXPECT_TRUE(Enabled("miNewTable"));
    EXPECT_FALSE(Enabled("miSave"));
    EXPECT_FALSE(Enabled("miSaveAs"));
    EXPECT_FALSE(Enabled("miUndo"));
    EXPECT_FALSE(Enabled("miRedo"));
    EXPECT_FALSE(Enabled("miWrite"));
    EXPECT_FALSE(Enabled("miExport"));
    EXPECT_FALSE(Enabled("miPrint"));
    EXPECT_FALSE(Enabled("miCopy"));
    EXPECT_TRUE(Enabled("miExit"));
    EXPECT_TRUE(Enabled("miAbout"));
    // ToolsEnabled() is false here although the single items still answer true just below. The two
    // are separate states, so a test that asks whether tools can be used has to ask
    // ToolsEnabled().
    EXPECT_FALSE(ToolsEnabled());
    for (const char *item : {"miDSNF", "miPSNF", "miKSNF", "miAPSNF", "miISNF1", "miISNF2", "miWebb", "miMDNF",
                             "miMinDNF", "miMinCNF", "miKMap", "miPrimeChart"})
        EXPECT_TRUE(Enabled(item)) << item;
    EXPECT_EQ(w.findChild<QAction *>("miOpen")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(w.findChild<QAction *>("miExit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(w.findChild<QAction *>("miWrite")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(w.findChild<QAction *>("miNewFormula")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(w.findChild<QAction *>("miSaveAs")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    EXPECT_EQ(w.findChild<QAction *>("miUndo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(w.findChild<QAction *>("miRedo")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_EQ(w.findChild<QAction *>("miExport")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    EXPECT_EQ(w.findChild<QAction *>("miPrint")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(w.findChild<QAction *>("miCopy")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));

    EXPECT_FALSE(w.findChild<TTruthTableGrid *>("sgTable")->isVisible());
    const QImage &start = w.findChild<TImageView *>("imView")->Picture();
    EXPECT_EQ(start.size(), QSize(104, 134));
    EXPECT_EQ(start.format(), QImage::Format_Indexed8);

    // WorkDir() ends with a slash, and other tests rely on that when they put a file name straight
    // behind it.
    EXPECT_EQ(w.WorkDir(), QDir::currentPath() + "/");
    EXPECT_TRUE(w.Pictures().StartPicture.HasImage());
    EXPECT_TRUE(w.Pictures().SignShefer.HasImage());
}

TEST_F(MainWindowTest, StartupPictureFailuresAreShownOnceAndTheWindowWorks)
{
    // Each case breaks the folder in one way before the window starts. The %1 in expected is
    // replaced by WorkDir() once that is known, and startPictureLoaded tells whether Oblo.bmp
    // itself survived.
    const struct {
        const char *name;
        std::function<void(QDir &)> damage;
        QString expected; // relative to the working folder where it names a file
        bool startPictureLoaded;
    } cases[] = {
        {"no Signs folder", [](QDir &d) { QDir(d.filePath("Signs")).removeRecursively(); },
         "Cannot open file %1Signs/Conj.bmp.", true},
        {"no Oblo.bmp", [](QDir &d) { d.remove("Oblo.bmp"); }, "Cannot open file %1Oblo.bmp.", false},
        {"Oblo.bmp no bitmap",
         [](QDir &d) {
             QFile f(d.filePath("Oblo.bmp"));
             // ASSERT_TRUE returns from the lambda only, which is allowed because the lambda
             // returns void. The test would go on with an undamaged file and fail at the
             // comparison of messages.
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("not a picture at all");
         },
         "%1Oblo.bmp: Bitmap image is not valid.", false},
        {"Oblo.bmp a folder",
         [](QDir &d) {
             // The file has to go first, since mkdir() cannot make a folder under a name that is
             // taken.
             d.remove("Oblo.bmp");
             d.mkdir("Oblo.bmp");
         },
         "Cannot open file %1Oblo.bmp.", false},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, case1 to case4, keeps one case's damage out of the next.
        // The collected errors are cleared for the same reason, as dialogs lasts for the whole
        // test.
        PrepareWorkDir(temp.filePath(QString("case%1").arg(++n)));
        dialogs.errors.clear();
        c.damage(work);
        TfmKiv_Main &w = Start();
        // WorkDir() brings its own slash, so "%1Oblo.bmp" becomes a full path.
        const QString expected = c.expected.contains("%1") ? c.expected.arg(w.WorkDir()) : c.expected;
        // One message is expected even where several pictures are gone: without the Signs folder
        // only Conj.bmp is named.
        EXPECT_EQ(dialogs.errors, QStringList{expected});
        EXPECT_EQ(w.Pictures().StartPicture.HasImage(), c.startPictureLoaded);
        // No sign is expected in any of the cases, even where only Oblo.bmp is damaged. That fits
        // a load that takes Oblo.bmp first, then the signs from Conj.bmp on, and ends at the first
        // failure.
        EXPECT_FALSE(w.Pictures().SignConj.HasImage());
        EXPECT_FALSE(w.Pictures().SignShefer.HasImage());
        // The window still loads tables.
        Open(WriteFile("t.tab", "2 Ones 1"));
        EXPECT_TRUE(ToolsEnabled());
        // After a load the view still shows the start picture if there is one; otherwise its
        // picture is null, and that must not keep the table from loading.
        EXPECT_EQ(w.findChild<TImageView *>("imView")->Picture().isNull(), !c.startPictureLoaded);
    }
}

// Started from a folder without pictures, as from a desktop menu, the window
// takes them from the installed data folder; each set on its own, and only
// what the working folder lacks.
TEST_F(MainWindowTest, PicturesTheWorkingFolderLacksComeFromTheInstalledFolder)
{
    const QString installed = temp.filePath("prefix/share/kiv-zerarodar");
    ASSERT_TRUE(QDir().mkpath(installed + "/Signs"));
    // The fixture's own pictures are moved to the installed folder: copied first and removed from
    // work afterwards, as the copies are made from there. From then on a picture can only come
    // from the installed folder.
    for (const QString &file : QDir(work.filePath("Signs")).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(work.filePath("Signs/" + file), installed + "/Signs/" + file));
    ASSERT_TRUE(QFile::copy(work.filePath("Oblo.bmp"), installed + "/Oblo.bmp"));
    ASSERT_TRUE(work.remove("Oblo.bmp"));
    ASSERT_TRUE(QDir(work.filePath("Signs")).removeRecursively());

    TfmKiv_Main &w = Start(installed.toStdString());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
    EXPECT_EQ(w.WorkDir(), QDir::currentPath() + "/") << "the open dialog still starts in the working folder";
    EXPECT_EQ(w.Pictures().StartPicture.Image().size(), QSize(200, 150));
    EXPECT_TRUE(w.Pictures().SignConj.HasImage());
    EXPECT_TRUE(w.Pictures().SignShefer.HasImage());

    // The size of 5 by 4 marks this picture, so the check on StartPicture below tells which of the
    // two folders it was read from.
    QImage own(5, 4, QImage::Format_RGB32);
    own.fill(Qt::red);
    ASSERT_TRUE(own.save(work.filePath("Oblo.bmp"), "BMP"));
    // The second start finds Oblo.bmp in the working folder but no Signs there, so the picture and
    // the signs have to come from different folders without an error.
    TfmKiv_Main &mixed = Start(installed.toStdString());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
    EXPECT_EQ(mixed.Pictures().StartPicture.Image().size(), QSize(5, 4)) << "the working folder's own";
    EXPECT_TRUE(mixed.Pictures().SignShefer.HasImage());

    ASSERT_TRUE(work.remove("Oblo.bmp"));
    ASSERT_TRUE(QDir(installed).removeRecursively());
    Start(installed.toStdString());
    // With neither folder holding the picture, the message names the path in the working folder,
    // not the installed one. The earlier starts left no errors behind, so the list holds just this
    // one.
    EXPECT_EQ(dialogs.errors, QStringList{"Cannot open file " + work.filePath("Oblo.bmp") + "."});
}

TEST_F(MainWindowTest, LongWorkingFolderIsTakenWhole)
{
    QString deep = work.path();
    // Each round adds 26 characters, so the path ends up between 200 and 225 characters long when
    // the fixture's folder is shorter than 200. Single folder names stay short, as file systems
    // limit those too.
    while (deep.size() < 200)
        deep += "/a_rather_long_folder_name";
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(QFile::copy(work.filePath("Oblo.bmp"), deep + "/Oblo.bmp"));
    ASSERT_TRUE(QDir().mkpath(deep + "/Signs"));
    for (const char *name : {"Conj", "Disj", "Equiv", "Implic", "Plus", "Pirs", "Shefer"})
        ASSERT_TRUE(
            QFile::copy(work.filePath(QString("Signs/%1.bmp").arg(name)), deep + QString("/Signs/%1.bmp").arg(name)));
    // The window takes its folder from the process's current directory, so this must come before
    // Start().
    ASSERT_TRUE(QDir::setCurrent(deep));
    TfmKiv_Main &w = Start();
    EXPECT_EQ(w.WorkDir(), QDir::currentPath() + "/");
    // Checks the setup as much as the window: the current path is read back from the system, and a
    // short one would make the test prove nothing.
    EXPECT_GE(w.WorkDir().size(), 128);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
    // No file was chosen beforehand, so the dialog is cancelled; what counts is the folder it was
    // asked to open in, which must arrive uncut.
    Trigger("miOpen");
    EXPECT_EQ(dialogs.openDialogDirs, QStringList{w.WorkDir()});
}

TEST_F(MainWindowTest, MenuStatesFollowLoadsAndCancel)
{
    TfmKiv_Main &w = Start();
    auto *grid = w.findChild<TTruthTableGrid *>("sgTable");

    Trigger("miOpen"); // cancelled
    EXPECT_FALSE(ToolsEnabled());
    EXPECT_TRUE(w.TableFileName().isEmpty());

    const QString good = WriteFile("good.tab", "3 Ones 1 2 4 7");
    Open(good);
    EXPECT_EQ(w.TableFileName(), good);
    EXPECT_TRUE(ToolsEnabled());
    // A loaded table alone does not enable Write Image; the tools are available, but no tool has
    // drawn anything yet.
    EXPECT_FALSE(Enabled("miWrite"));
    EXPECT_TRUE(grid->isVisible());

    Trigger("miOpen"); // cancelled: nothing changes
    EXPECT_EQ(w.TableFileName(), good);
    EXPECT_TRUE(ToolsEnabled());
    EXPECT_TRUE(grid->isVisible());

    // Three variables give rows 0 to 7, so row 8 is out of range and the load fails.
    const QString bad = WriteFile("bad.tab", "3 Ones 8");
    Open(bad);
    // The failed file's name replaces the good one, although its table is not kept. A cancelled
    // dialog, by contrast, leaves name, table and grid alone.
    EXPECT_EQ(w.TableFileName(), bad);
    EXPECT_FALSE(ToolsEnabled());
    EXPECT_FALSE(Enabled("miWrite"));
    EXPECT_FALSE(grid->isVisible());
    EXPECT_TRUE(w.Table().Empty());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << "a failed load says nothing";
    // A failed load also puts the start picture back in the view.
    EXPECT_EQ(w.findChild<TImageView *>("imView")->Picture(), w.Pictures().StartPicture.Image());
}

TEST_F(MainWindowTest, GridShowsTheTable)
{
    // The width is 65 for each column, one per variable and one for F, up to five columns: 1
    // variable gives 2 * 65 = 130, and 4 give 5 * 65 = 325. Five variables would need 6 columns
    // but stay at 325, and the rest is reached by scrolling.
    const struct {
        const char *text;
        int width;
    } cases[] = {{"1 All 0 1", 130}, {"2 All 0 1 1 0", 195}, {"3 Ones 1", 260}, {"4 Ones 1", 325}, {"5 Ones 1", 325}};
    TfmKiv_Main &w = Start();
    auto *grid = w.findChild<TTruthTableGrid *>("sgTable");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Open(WriteFile("t.tab", c.text));
        ASSERT_TRUE(grid->isVisible());
        EXPECT_EQ(grid->width(), c.width);
    }

    Open(WriteFile("t.tab", "1 All 0 1"));
    // Cell() takes the column first, then the row. Row 0 holds the headings, so table row r is
    // found in grid row r + 1, and one variable gives 2 + 1 = 3 rows.
    EXPECT_EQ(grid->ColCount(), 2);
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Cell(0, 0), "X1");
    EXPECT_EQ(grid->Cell(1, 0), "F");
    EXPECT_EQ(grid->Cell(0, 1) + grid->Cell(1, 1), "00");
    EXPECT_EQ(grid->Cell(0, 2) + grid->Cell(1, 2), "11");

    // A three-variable table followed by a two-variable one keeps only the new values.
    Open(WriteFile("t.tab", "3 All 1 1 1 1 1 1 1 1"));
    // Row 2 of two variables is X1 = 1, X2 = 0. The F column read from grid rows 1 to 4 is
    // therefore "0010"; any 1 left over from the all-ones table before would show up elsewhere.
    Open(WriteFile("t.tab", "2 Ones 2"));
    EXPECT_EQ(grid->ColCount(), 3);
    QString column;
    for (int r = 1; r <= 4; ++r)
        column += grid->Cell(2, r);
    EXPECT_EQ(column, "0010");
}

TEST_F(MainWindowTest, GridReachesTheLastRowOfThirtyVariables)
{
    TfmKiv_Main &w = Start();
    auto *grid = w.findChild<TTruthTableGrid *>("sgTable");
    // 1073741823 is 2^30 - 1, the last row of thirty variables. Its variables are all 1 and F is 1
    // as well, which is what the loop over columns 0 to 30 expects.
    Open(WriteFile("big.tab", "30 Ones 0 1073741823"));
    ASSERT_TRUE(grid->isVisible());
    // 2^30 table rows and the heading row. The last table row, 2^30 - 1, thus sits in grid row
    // 2^30, where Ctrl+End has to land.
    EXPECT_EQ(grid->RowCount(), (int64_t{1} << 30) + 1);
    grid->setFocus();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(grid, &end);
    EXPECT_EQ(grid->Row(), int64_t{1} << 30);
    // The selected row must also have been scrolled into view: the top row may lie fewer than 40
    // rows above the last one.
    EXPECT_GT(grid->TopRow(), (int64_t{1} << 30) - 40);
    for (int c = 0; c <= 30; ++c)
        EXPECT_EQ(grid->Cell(c, grid->Row()), "1") << c;

    // The last rows are painted from the table: where only the last row's F
    // differs, so do the pictures of the grid's bottom right corner.
    QKeyEvent lastColumn(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(grid, &lastColumn);
    const QImage ones = grid->grab().toImage();
    // With Zeroes the listed rows are 0 and the others 1, so the last row now has F = 0 while its
    // variables are still 1.
    Open(WriteFile("big.tab", "30 Zeroes 0 1073741823"));
    grid->setFocus();
    // sendEvent() does not take ownership of the event, so the same two key presses from the stack
    // can be sent again to reach the same corner.
    QApplication::sendEvent(grid, &end);
    QApplication::sendEvent(grid, &lastColumn);
    EXPECT_EQ(grid->Cell(30, grid->Row()), "0");
    const QImage zeros = grid->grab().toImage();
    // Pictures of different sizes would differ anyway; with equal sizes the next check is about
    // what was painted.
    ASSERT_EQ(ones.size(), zeros.size());
    EXPECT_NE(ones, zeros);
}

TEST_F(MainWindowTest, AboutBoxIsFreshAndModal)
{
    Start();
    int shown = 0;
    // The callback gets the box in place of a user, so its checks run while the box exists.
    // Counting the calls in shown proves that they ran at all; without the count a box that never
    // came up would pass.
    dialogs.onModal = [&](QDialog &box) {
        ++shown;
        EXPECT_EQ(box.windowTitle(), "About");
        EXPECT_EQ(box.size(), QSize(298, 213));
        const struct {
            const char *name;
            QString text;
            QPoint pos;
        } labels[] = {
            {"ProductName", "Product Name: Kiv Zerarodar", {88, 16}},
            {"Version", "Version: " KIV_VERSION, {88, 40}},
            {"Comments", "Comments: Made as a Labwork for Math. Logic", {8, 104}},
        };
        for (const auto &l : labels) {
            auto *label = box.findChild<QLabel *>(l.name);
            ASSERT_NE(label, nullptr) << l.name;
            EXPECT_EQ(label->text(), l.text);
            EXPECT_EQ(label->pos(), l.pos) << l.name;
        }
        EXPECT_EQ(box.findChild<QLabel *>("Comments")->width(), 223);
        EXPECT_TRUE(box.findChild<QLabel *>("Comments")->wordWrap());
        auto *ok = box.findChild<QPushButton *>("OKButton");
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->geometry(), QRect(111, 180, 75, 25));
        EXPECT_TRUE(ok->isDefault());
        // open() shows the box without waiting, unlike exec(), so the click can follow in the same
        // function. The result 1 is QDialog::Accepted.
        box.open();
        ok->click();
        EXPECT_EQ(box.result(), 1);
        EXPECT_FALSE(box.isVisible());
    };
    Trigger("miAbout");
    Trigger("miAbout");
    EXPECT_EQ(shown, 2);
    // Asked for twice, the box must leave no child dialog behind on the window, or each use would
    // add one.
    EXPECT_TRUE(window->findChildren<QDialog *>().isEmpty()) << "the box lives only while shown";
}

TEST_F(MainWindowTest, ExitClosesAtOnce)
{
    TfmKiv_Main &w = Start();
    // A table is loaded first, so the test covers leaving with one open: Exit has to close the
    // window without another step in between.
    Open(WriteFile("t.tab", "2 Ones 1"));
    Trigger("miExit");
    EXPECT_FALSE(w.isVisible());
}

// The last character decides: one that sorts after '.' in the character table, such as a letter or
// a digit, gets a period. '.', '!' and ')' do not sort after it, so those texts stay as they are,
// and an empty text stays empty.
TEST(ErrorDisplayText, AddsAPeriodAfterCharactersBeyondIt)
{
    EXPECT_EQ(ErrorDisplayText("Bitmap image is not valid"), "Bitmap image is not valid.");
    EXPECT_EQ(ErrorDisplayText("Cannot open file /a/Oblo.bmp"), "Cannot open file /a/Oblo.bmp.");
    EXPECT_EQ(ErrorDisplayText("Done."), "Done.");
    EXPECT_EQ(ErrorDisplayText("Really!"), "Really!");
    EXPECT_EQ(ErrorDisplayText("(x)"), "(x)");
    EXPECT_EQ(ErrorDisplayText("file 7"), "file 7.");
    EXPECT_EQ(ErrorDisplayText(""), "");
}

TEST_F(MainWindowTest, HostileTableFilesLoadOrFailCleanly)
{
    // The bytes look random but are the same on each run. As 131 is odd, 256 steps in a row go
    // through every byte value once, zero and line breaks included.
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(static_cast<char>((i * 131 + 7) % 256));
    QByteArray all24 = "24 All";
    // Two bytes for each of the 2^24 + 1 values and six for the head come to 2^25 + 8, so the text
    // is built without growing the buffer again.
    all24.reserve((1 << 25) + 16);
    // The <= makes one value more than the 2^24 rows take. Its index leaves 1 when divided by 3,
    // so the surplus value is a 0.
    for (int i = 0; i <= (1 << 24); ++i)
        all24.append(i % 3 == 0 ? " 1" : " 0");
    // A folder with a table's name can be chosen by path but has no text to read.
    work.mkdir("folder.tab");
    const struct {
        const char *name;
        QString path;
        int varCount; // 0: the load fails
    } cases[] = {
        {"binary garbage", WriteFile("garbage.tab", garbage), 0},
        {"2^24 + 1 values for N = 24", WriteFile("all24.tab", all24), 24},
        {"N = 30, Ones, one row", WriteFile("ones30.tab", "30 Ones 123456789"), 30},
        {"a folder", Path("folder.tab"), 0},
    };
    TfmKiv_Main &w = Start();
    auto *grid = w.findChild<TTruthTableGrid *>("sgTable");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A good table goes in before each case, so a failure has something to clear away. Its
        // four ones also differ from the counts expected below.
        Open(WriteFile("before.tab", "2 All 1 1 1 1"));
        ASSERT_TRUE(ToolsEnabled());
        Open(c.path);
        EXPECT_EQ(ToolsEnabled(), c.varCount != 0);
        EXPECT_EQ(grid->isVisible(), c.varCount != 0);
        EXPECT_EQ(w.Table().VarCount(), c.varCount) << "nothing of the table before is left";
        if (c.varCount != 0) {
            // The ones are at indexes 0, 3, 6 and so on below 2^24, which makes 16777216 / 3 + 1 =
            // 5592406. The thirty-variable table lists a single row, hence 1.
            EXPECT_EQ(w.Table().CountValue(true), c.varCount == 24 ? (1 << 24) / 3 + 1 : 1);
        }
    }
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(MainWindowTest, UnreadableTableFails)
{
    const QString path = WriteFile("secret.tab", "2 Ones 1");
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    // Others may enter and list both folders, so that the load as another user gets as far as the
    // file and fails on the file's own permissions.
    const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadOther | QFileDevice::ExeOther;
    QFile::setPermissions(temp.path(), open);
    QFile::setPermissions(work.path(), open);
    TfmKiv_Main &w = Start();
    // A table is loaded first, still with full rights, so the checks at the end see the failed
    // load clear it.
    Open(WriteFile("good.tab", "2 Ones 1"));
    // Root reads every file: the load runs as nobody.
    const bool root = geteuid() == 0;
    // The group changes first: once the user is no longer root, the process may not change its
    // group. Only the effective ids are switched, which leaves a way back.
    ASSERT_TRUE(!root || (setegid(65534) == 0 && seteuid(65534) == 0));
    Open(path);
    // The way back runs in the opposite order, since root's rights are needed to set the group. It
    // comes before the checks, so a failed expectation does not leave the process as the other
    // user.
    ASSERT_TRUE(!root || (seteuid(0) == 0 && setegid(0) == 0));
    EXPECT_FALSE(ToolsEnabled());
    EXPECT_TRUE(w.Table().Empty());
    EXPECT_FALSE(w.findChild<TTruthTableGrid *>("sgTable")->isVisible());
}

TEST_F(MainWindowTest, GridScrollsWithFineGrainedWheels)
{
    TfmKiv_Main &w = Start();
    auto *grid = w.findChild<TTruthTableGrid *>("sgTable");
    Open(WriteFile("t.tab", "8 Ones 1"));
    const QPointF at(20, 60);
    // Sixteen steps of 15 make 240, two full notches of 120. One step alone is too small to move a
    // row, so the grid has to add them up; rounding each to zero would leave TopRow() at 1.
    for (int i = 0; i < 16; ++i) {
        // A touchpad sends an eighth of a notch at a time.
        QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -15), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &wheel);
    }
    EXPECT_GT(grid->TopRow(), 1);
}

TEST_F(MainWindowTest, ARepaintShowsTheSurfaceWhereItStays)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("t.tab", "2 Ones 1"));
    auto *image = w.findChild<TImageView *>("imView");
    auto *area = w.findChild<TDrawingArea *>("sbScroll");
    ASSERT_NE(area, nullptr);
    // The range goes up and then back to 0, so the image has to shrink with the surface as well as
    // grow. Each Repaint() must leave the two the same size.
    area->SetScrollRange(640);
    area->Repaint();
    EXPECT_EQ(image->size(), area->ImageSize());
    area->SetScrollRange(0);
    area->Repaint();
    EXPECT_EQ(image->size(), area->ImageSize());
    // The QSize only carries a pair here: the scroll width and the scroll range to set.
    for (const QSize &wide : {QSize(900, 0), QSize(900, 640), QSize(900, 415)}) {
        area->SetScrollWidth(wide.width());
        area->SetScrollRange(wide.height());
        area->Repaint();
        EXPECT_EQ(image->size(), area->ImageSize()) << wide.height();
    }
}

// A view smaller than the drawing scrolls to every part of it, top left first;
// a larger one shows it centred.
TEST_F(MainWindowTest, ResizingNeverHidesTheDrawing)
{
    TfmKiv_Main &w = Start();
    auto *area = w.findChild<TDrawingArea *>("sbScroll");
    auto *image = w.findChild<TImageView *>("imView");
    Open(WriteFile("t.tab", "5 Ones 1 6 7 12 30"));
    const QSize initial = w.size();
    // The window is widened before the tool draws, because the drawing is laid out for the width
    // there is. That gives a picture over 900 wide, which no longer fits when the window shrinks
    // back.
    w.resize(1250, initial.height());
    QApplication::processEvents();
    Trigger("miDSNF");
    QApplication::processEvents();
    const QImage picture = image->Picture();
    ASSERT_GT(picture.width(), 900);

    w.resize(initial);
    QApplication::processEvents();
    EXPECT_GE(image->width(), picture.width());
    EXPECT_GE(image->height(), picture.height());
    QScrollBar *across = area->horizontalScrollBar();
    ASSERT_TRUE(across->isVisible());
    EXPECT_EQ(across->value(), 0);
    // The bar's range is just what does not fit, so its maximum puts the image's right edge at the
    // right edge of the viewport.
    EXPECT_EQ(across->maximum(), image->width() - area->viewport()->width());
    // Both sides of the comparison need the same pixel format, so the grabbed picture is converted
    // first.
    const QImage topLeft = area->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(topLeft, picture.copy(0, 0, topLeft.width(), topLeft.height()));
    across->setValue(across->maximum());
    QApplication::processEvents();
    const QImage right = area->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(right, picture.copy(picture.width() - right.width(), 0, right.width(), right.height()));

    w.resize(1400, initial.height() + 200);
    QApplication::processEvents();
    EXPECT_FALSE(across->isVisible());
    const QImage centred = area->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // In a larger view the image is bigger than the picture, and half the difference on each axis
    // is where the picture begins.
    const QPoint at((image->width() - picture.width()) / 2, (image->height() - picture.height()) / 2);
    EXPECT_EQ(centred.copy(QRect(at, picture.size())), picture);
}

// The image draws the part of a tall drawing in view, and keeps a little
// around it: wherever it is scrolled to, near or far, it shows the drawing's
// own pixels there.
TEST_F(MainWindowTest, ATallDrawingShowsEveryPartItIsScrolledTo)
{
    TfmKiv_Main &w = Start();
    auto *area = w.findChild<TDrawingArea *>("sbScroll");
    auto *image = w.findChild<TImageView *>("imView");
    // Ten variables have 1024 rows and only two of them are 0, so the drawing has to cover 1022
    // ones and gets far taller than the view.
    Open(WriteFile("t.tab", "10 Zeroes 3 700"));
    Trigger("miDSNF");
    QApplication::processEvents();
    const QImage picture = image->Picture();
    ASSERT_GT(picture.height(), 10 * area->viewport()->height());
    QScrollBar *down = area->verticalScrollBar();
    const int bottom = down->maximum();
    // Small steps, long jumps, both ends and a jump back from the bottom: some positions lie
    // within what was drawn around the previous one, others need a new part drawn.
    for (const int at : {0, 5, 300, bottom / 2, bottom / 2 - 40, bottom / 2 + 900, bottom - 3, bottom, 17}) {
        down->setValue(at);
        QApplication::processEvents();
        const QImage shown = area->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Where the picture's top left corner lies in viewport coordinates. Scrolled down, the
        // image's y is negative: at y = -300 the view begins at picture row 300, which is what
        // QRect(-origin, ...) expresses. The intersection then leaves out margins beside the
        // picture.
        const QPoint origin = image->pos() + QPoint((image->width() - picture.width()) / 2, 0);
        const QRect inPicture = QRect(-origin, shown.size()).intersected(picture.rect());
        ASSERT_FALSE(inPicture.isEmpty()) << at;
        EXPECT_EQ(shown.copy(inPicture.translated(origin)), picture.copy(inPicture)) << "scrolled to " << at;
    }
}

// Lines too wide for the view widen the drawing, which the horizontal scroll
// bar then reaches; the image is laid out as the surface was made.
TEST_F(MainWindowTest, AWideFormulaScrollsAcross)
{
    TfmKiv_Main &w = Start();
    auto *area = w.findChild<TDrawingArea *>("sbScroll");
    auto *image = w.findChild<TImageView *>("imView");
    Open(WriteFile("t.tab", "12 Ones 1 6 7 12 30"));
    Trigger("miDSNF");
    QApplication::processEvents();
    const QImage picture = image->Picture();
    // Twelve variables make each of the five terms long but need few lines. So the picture
    // outgrows the view in width only, and its height is filled up to that of the viewport.
    EXPECT_GT(picture.width(), area->viewport()->width());
    EXPECT_EQ(image->size(), picture.size());
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_EQ(picture.height(), area->viewport()->height());
}

// The report waits for the box, and the box for the person at the screen,
// with the ordinary cursor.
TEST_F(MainWindowTest, ARowNoPrimeCoversIsShownInItsBox)
{
    TfmKiv_Main &w = Start();
    auto *area = w.findChild<TDrawingArea *>("sbScroll");
    // Stands for a caller that is busy. The wait cursor must be gone while the box is up and back
    // afterwards.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    area->ShowNonCovered();
    EXPECT_EQ(dialogs.nonCovered, 1);
    EXPECT_FALSE(dialogs.waitCursorAtNonCovered);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Takes off the one cursor set above. Nothing may remain after it, which shows that
    // ShowNonCovered() put back exactly what it had removed.
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, OpenDialogAsksForAnExistingTable)
{
    QFileDialog dialog;
    // The dialog is set up but never run, so its settings can be read without a person to close
    // it.
    SetUpOpenDialog(dialog, work.path() + "/");
    EXPECT_EQ(dialog.windowTitle(), "Open Table... ");
    EXPECT_EQ(dialog.nameFilters(), QStringList({"Table Files (*.tab)", "PLA Files (*.pla)", "Text Files (*.txt)"}));
    EXPECT_EQ(dialog.selectedNameFilter(), "Table Files (*.tab)");
    EXPECT_EQ(dialog.defaultSuffix(), "txt");
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    // The folder is passed with a trailing slash, so both sides are compared as absolute paths.
    EXPECT_EQ(QDir(dialog.directory()).absolutePath(), work.absolutePath());
}

// What the drawing area showed comes back whole, the start picture as a
// drawing: so a drawing that fails leaves the window as it was.
TEST_F(MainWindowTest, TheDrawingAreaShowsAgainWhatItShowed)
{
    TfmKiv_Main &w = Start();
    auto *area = w.findChild<TDrawingArea *>("sbScroll");
    // Shown() is kept as a value to hand back to Show() later. The start picture has no drawing
    // behind it, so its drawing member is null, and Show() has to cope with that.
    const TDrawingArea::ShownT start = area->Shown();
    const QImage startPicture = area->Picture();
    ASSERT_FALSE(startPicture.isNull());
    ASSERT_EQ(start.drawing, nullptr);

    Open(WriteFile("t.tab", "4 Zeroes 3"));
    Trigger("miDSNF");
    const TDrawingArea::ShownT dsnf = area->Shown();
    const QImage dsnfPicture = area->Picture();
    ASSERT_NE(dsnf.drawing, nullptr);
    Trigger("miKSNF");
    // Makes sure the second tool really changed the picture; otherwise bringing back the first
    // would prove nothing.
    ASSERT_NE(area->Picture(), dsnfPicture);

    area->Show(dsnf);
    EXPECT_EQ(area->Picture(), dsnfPicture);
    // The picture alone is not enough: the drawing and both scroll sizes have to return with it,
    // or later scrolling would work on the wrong content.
    EXPECT_EQ(area->Drawing(), dsnf.drawing);
    EXPECT_EQ(area->ScrollRange(), dsnf.range);
    EXPECT_EQ(area->ScrollWidth(), dsnf.width);
    area->Show(start);
    EXPECT_EQ(area->Picture(), startPicture);
    EXPECT_EQ(area->Drawing(), nullptr);
    EXPECT_EQ(area->ScrollRange(), start.range);
}
