/*
 * Drives the main window through its menu actions, grid keys, drops and closing, and compares the
 * bytes that reach the table files with the title, status line and recent list. Answers to dialogs
 * are queued in the fixture's `dialogs` before the action that asks for them, and the same object
 * records which questions and errors came up. Most tests make a change by toggling row 0, the row
 * selected after opening. Edits from outside are written straight into the work folder, and the
 * tests then wait for the window to notice them.
 */
#include "tests/app/AppFixture.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "app/TruthTableGrid.h"
#include "table/TableWriter.h"

namespace {

// Reads raw bytes, so line ends count: a test's own "4 Ones 1" is told apart from a saved "4
// Ones\n0 1\n". A file that cannot be opened gives the same empty array as an empty file.
QByteArray Contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Toggle, TextOfTable and Drop work on the fixture's current window, so Start must have run before
// them.
class SavingTest : public AppFixture {
protected:
    // Toggles F of the selected row through the grid.
    void Toggle()
    {
        auto *grid = window->findChild<TTruthTableGrid *>("sgTable");
        grid->setFocus();
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QApplication::sendEvent(grid, &space);
        // Lets whatever the key press posted to the event loop run before the caller looks at the
        // title or the table.
        QApplication::processEvents();
    }

    // The table file the window's table makes.
    QByteArray TextOfTable() { return QByteArray::fromStdString(TableText(window->Table())); }

    // The reason SaveTable gives for `path`.
    std::string SaveReason(const QString &path)
    {
        // What the table holds does not matter, as the path is what fails. SaveTable really runs
        // here, so call this just for a path that cannot be written.
        TruthTableT table;
        table.Reset(1);
        return SaveTable(QFile::encodeName(path).toStdString(), table).reason;
    }

    // Sends the drag enter first and then the drop, as a real drag does. Both events merely point
    // to `data`, which is fine because sendEvent returns after the window has handled them.
    void Drop(const QString &path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
    }
};

TEST_F(SavingTest, SaveWritesTheTableToItsFile)
{
    TfmKiv_Main &w = Start();
    // All lists the sixteen values of F in row order, so rows 1 and 2 are 1. The toggle adds row
    // 0, and the save below writes the three rows in the Ones form, not in the form that was read.
    const QString path = WriteFile("t.tab", "4 All 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0");
    Open(path);
    Toggle();
    ASSERT_EQ(w.windowTitle(), "t.tab* - Kiv Zerarodar");
    Trigger("miSave");
    EXPECT_TRUE(dialogs.saveDialogPaths.isEmpty()) << "its own file, without asking";
    EXPECT_EQ(Contents(path), "4 Ones\n0 1 2\n");
    EXPECT_EQ(Contents(path), TextOfTable());
    EXPECT_EQ(w.windowTitle(), "t.tab - Kiv Zerarodar");
    EXPECT_EQ(Status(), "Saved t.tab: 4 variables, 3 rows with F = 1");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();

    // What was saved is the table without changes, reached by undo and redo too.
    Trigger("miUndo");
    // Undo takes row 0 out again, so the table now differs from the file just written and the star
    // returns.
    EXPECT_EQ(w.windowTitle(), "t.tab* - Kiv Zerarodar");
    Trigger("miRedo");
    EXPECT_EQ(w.windowTitle(), "t.tab - Kiv Zerarodar");
    // Saving leaves the undo history alone: the toggle made before the save can still be taken
    // back.
    EXPECT_TRUE(Enabled("miUndo"));
}

TEST_F(SavingTest, ANewTableIsSavedUnderTheNameAskedFor)
{
    TfmKiv_Main &w = Start();
    AnswerFormula("X1 & X2 | X3", 4);
    Trigger("miNewFormula");
    Trigger("miSave"); // the name is not given
    // A table without a file starts the dialog in the work folder; one with a file starts it at
    // that file, as the Save As test shows.
    EXPECT_EQ(dialogs.saveDialogPaths, QStringList{w.WorkDir()});
    EXPECT_TRUE(w.TableFileName().isEmpty());
    EXPECT_EQ(w.windowTitle(), "Formula: X1 & X2 | X3 - Kiv Zerarodar");
    EXPECT_TRUE(QDir(work).entryList({"*.tab"}).isEmpty());

    const QString path = Path("made.tab");
    dialogs.saveChoices.push_back(path);
    Trigger("miSave");
    EXPECT_EQ(Contents(path), TextOfTable());
    EXPECT_EQ(w.TableFileName(), path);
    EXPECT_EQ(w.windowTitle(), "made.tab - Kiv Zerarodar");
    EXPECT_TRUE(Enabled("miReload"));
    EXPECT_EQ(RecentItems().value(0), "made.tab");
    Trigger("miDSNF");
    EXPECT_TRUE(Enabled("miWrite")) << "the image has a place beside the table now";

    // The saved table is the open one: its file is followed.
    WriteFile("made.tab", "4 Ones 0");
    // The formula is 1 on 10 of its 16 rows (8 with X3 = 1, and 2 more with X1 = X2 = 1), so a
    // count of 1 can come only from the file.
    EXPECT_TRUE(WaitFor([&] { return w.Table().CountValue(true) == 1; })) << Status().toStdString();
    EXPECT_EQ(Shown(), Headless("DSNF"));
}

TEST_F(SavingTest, SaveAsWritesUnderAnotherNameAndOpensThat)
{
    TfmKiv_Main &w = Start();
    const QString first = WriteFile("t.tab", "4 Ones 1");
    Open(first);
    Toggle();
    const QString second = Path("u.tab");
    dialogs.saveChoices.push_back(second);
    Trigger("miSaveAs");
    EXPECT_EQ(dialogs.saveDialogPaths, QStringList{first});
    // Still the single line without a final newline, so the file was not even rewritten with equal
    // contents.
    EXPECT_EQ(Contents(first), "4 Ones 1") << "the first file stays as it was";
    EXPECT_EQ(Contents(second), TextOfTable());
    EXPECT_EQ(Contents(second), "4 Ones\n0 1\n");
    EXPECT_EQ(w.TableFileName(), second);
    EXPECT_EQ(w.windowTitle(), "u.tab - Kiv Zerarodar");
    EXPECT_EQ(RecentItems().mid(0, 2), QStringList({"u.tab", "t.tab"}));

    WriteFile("t.tab", "4 Ones 5 6 7");
    LetTheWatchSeeChanges();
    // The two rows are 0 and 1 as saved; had the window still followed t.tab, the count would be
    // 3.
    EXPECT_EQ(w.Table().CountValue(true), 2) << "the first file is no longer followed";
    WriteFile("u.tab", "4 Ones 5 6 7");
    // The same text in u.tab does change the table, which shows that the wait above was not passed
    // merely because watching had stopped.
    EXPECT_TRUE(WaitFor([&] { return w.Table().CountValue(true) == 3; })) << Status().toStdString();

    // The one queued name was used up by the first Save As, so this dialog gets no answer.
    Trigger("miSaveAs"); // cancelled
    EXPECT_EQ(w.TableFileName(), second);
}

// The window's own save is no change from outside: nothing is reloaded and
// edits made right after it stay.
TEST_F(SavingTest, ItsOwnSaveIsNoChangeOnDisk)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("t.tab", "4 Ones 1 2"));
    Trigger("miKSNF");
    Toggle();
    Trigger("miSave");
    const QString saved = Status();
    LetTheWatchSeeChanges();
    // A reload would have written its own message over the one about the save.
    EXPECT_EQ(Status(), saved);
    Toggle();
    LetTheWatchSeeChanges();
    // The second toggle takes row 0 out again, leaving rows 1 and 2, while the file holds 0, 1 and
    // 2. A late reload would bring the count back to 3.
    EXPECT_EQ(w.Table().CountValue(true), 2);
    EXPECT_EQ(w.windowTitle(), "t.tab* - Kiv Zerarodar");
    EXPECT_FALSE(Status().contains("changed on disk")) << Status().toStdString();

    // And the file is followed after the save.
    dialogs.saveAnswers.push_back(SaveChangesT::Discard);
    // The table has changes again, so Reload Table asks and needs this answer; afterwards it
    // matches the file, and the next outside edit can be taken over without a question.
    Trigger("miReload");
    WriteFile("t.tab", "4 Ones 9");
    EXPECT_TRUE(WaitFor([&] { return w.Table().CountValue(true) == 1 && w.Table().Value(9); }))
        << Status().toStdString();
}

TEST_F(SavingTest, AFailedSaveIsShownAndChangesNothing)
{
    TfmKiv_Main &w = Start();
    const QString path = WriteFile("t.tab", "4 Ones 1");
    Open(path);
    Toggle();
    ASSERT_TRUE(work.mkdir("folder.tab"));
    // Where the reason is null, the test asks SaveTable itself for the wording, so it does not
    // depend on how the failure is phrased.
    const struct {
        QString target;
        const char *reason;
    } cases[] = {
        {Path("folder.tab"), "not a regular file"},
        {Path("missing/x.tab"), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        // Errors add up over the rounds; cleared, the list compared below holds just this round's
        // message.
        dialogs.errors.clear();
        dialogs.saveChoices.push_back(c.target);
        Trigger("miSaveAs");
        const std::string reason = c.reason ? c.reason : SaveReason(c.target);
        ASSERT_FALSE(reason.empty());
        EXPECT_EQ(dialogs.errors, QStringList{"Cannot save " + c.target + ": " + QString::fromStdString(reason) + "."});
        EXPECT_EQ(w.TableFileName(), path);
        EXPECT_EQ(w.windowTitle(), "t.tab* - Kiv Zerarodar");
        EXPECT_EQ(Contents(path), "4 Ones 1");
        // A target that could not be written must not enter the recent list.
        EXPECT_EQ(RecentItems().value(0), "t.tab");
    }
}

// Each way of putting the table aside asks first while it has changes:
// Cancel keeps everything as it is, Discard goes on without them, and Save
// writes them to the table's file before it goes on.
TEST_F(SavingTest, ChangesAreSavedDiscardedOrKeptBeforeTheTableIsPutAside)
{
    // Row 3 comes from t.tab and row 0 from the toggle, in the form the writer gives them.
    const char *const edited = "4 Ones\n0 3\n";
    // `act` queues the answers its own dialogs need and then starts the action. The unsaved
    // changes question is answered separately, by the loop below.
    struct ActionT {
        const char *name;
        std::function<void()> act;
        // Whether the action took place, given the answer.
        std::function<bool(SaveChangesT)> done;
    };
    // The lambdas capture these by reference, so each round's paths, set after the lambdas were
    // made, are the ones they use.
    QString table, other;
    const std::vector<ActionT> actions = {
        {"Open Table",
         [&] {
             dialogs.fileChoices.push_back(other);
             Trigger("miOpen");
         },
         [&](SaveChangesT) { return window->TableFileName() == other; }},
        {"New from Formula",
         [&] {
             AnswerFormula("X1 & X2", 4);
             Trigger("miNewFormula");
         },
         [&](SaveChangesT) { return window->windowTitle() == "Formula: X1 & X2 - Kiv Zerarodar"; }},
        {"New Table",
         [&] {
             dialogs.varCounts.push_back(2);
             Trigger("miNewTable");
         },
         [&](SaveChangesT) { return window->windowTitle() == "Untitled - Kiv Zerarodar"; }},
        {"Recent Tables",
         [&] {
             auto *recent = window->findChild<QMenu *>("miRecent");
             // Emits the menu's signal without showing the menu, so that anything done on opening
             // it happens first. Item 0 is t.tab, opened last, and item 1 is other.tab.
             QMetaObject::invokeMethod(recent, "aboutToShow");
             recent->actions().at(1)->trigger();
         },
         [&](SaveChangesT) { return window->TableFileName() == other; }},
        {"a drop", [&] { Drop(other); }, [&](SaveChangesT) { return window->TableFileName() == other; }},
        {"Reload Table", [&] { Trigger("miReload"); },
         [&](SaveChangesT answer) {
             // After Save the reload reads back the edited rows; after Discard it reads the
             // untouched file, whose "4 Ones 3" the writer gives as "4 Ones\n3\n".
             return !window->Modified() &&
                    TextOfTable() == (answer == SaveChangesT::Save ? QByteArray(edited) : QByteArray("4 Ones\n3\n"));
         }},
        {"closing the window", [&] { window->close(); }, [&](SaveChangesT) { return !window->isVisible(); }},
        {"Exit", [&] { Trigger("miExit"); }, [&](SaveChangesT) { return !window->isVisible(); }},
    };
    for (const ActionT &action : actions) {
        for (const SaveChangesT answer : {SaveChangesT::Cancel, SaveChangesT::Discard, SaveChangesT::Save}) {
            SCOPED_TRACE(std::string(action.name) + ", answered " +
                         (answer == SaveChangesT::Cancel    ? "Cancel"
                          : answer == SaveChangesT::Discard ? "Discard"
                                                            : "Save"));
            // Eight actions with three answers make 24 rounds. Some of them end with the window
            // closed, so each begins with a new start.
            Start();
            other = WriteFile("other.tab", "4 Ones 7");
            table = WriteFile("t.tab", "4 Ones 3");
            // The order matters: other.tab first and t.tab second puts other.tab at index 1 of the
            // recent list, where the Recent Tables action looks for it.
            Open(other);
            Open(table);
            Toggle();
            ASSERT_EQ(TextOfTable(), edited);
            dialogs.saveQuestions.clear();
            dialogs.saveAnswers = {answer};
            action.act();
            EXPECT_EQ(dialogs.saveQuestions, QStringList{"t.tab"});
            EXPECT_TRUE(dialogs.saveDialogPaths.isEmpty()) << "the table has its file";
            // Cancel and Discard both leave the file's original bytes; Save alone rewrites it.
            EXPECT_EQ(Contents(table), answer == SaveChangesT::Save ? QByteArray(edited) : QByteArray("4 Ones 3"));
            if (answer == SaveChangesT::Cancel) {
                EXPECT_TRUE(window->isVisible());
                EXPECT_EQ(window->TableFileName(), table);
                EXPECT_EQ(window->windowTitle(), "t.tab* - Kiv Zerarodar");
                EXPECT_EQ(TextOfTable(), edited);
                EXPECT_TRUE(Enabled("miUndo"));
            } else {
                EXPECT_TRUE(action.done(answer));
            }
            EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
            // A cancelled action can leave its queued answers unused; left here, they would be
            // taken by a dialog of a later round.
            dialogs.fileChoices.clear();
            dialogs.varCounts.clear();
            dialogs.onModal = nullptr;
        }
    }

    // Without changes nothing is asked (an unexpected question fails).
    for (const ActionT &action : actions) {
        SCOPED_TRACE(std::string(action.name) + " without changes");
        Start();
        // `other` still names the file written in the last round above.
        Open(other);
        Open(WriteFile("t.tab", "4 Ones 3"));
        Toggle();
        // Toggling and undoing brings the table back to what the file holds, so it counts as
        // unchanged although there is something to redo.
        Trigger("miUndo");
        action.act();
        // Discard stands in for the answer because the reload check then expects the rows of the
        // file, not the edited ones.
        EXPECT_TRUE(action.done(SaveChangesT::Discard));
        dialogs.fileChoices.clear();
        dialogs.varCounts.clear();
    }
}

TEST_F(SavingTest, SavingANewTableFirstAsksForItsName)
{
    TfmKiv_Main &w = Start();
    dialogs.varCounts.push_back(4);
    Trigger("miNewTable");
    Toggle();
    ASSERT_EQ(w.windowTitle(), "Untitled* - Kiv Zerarodar");
    const QString other = WriteFile("other.tab", "4 Ones 7");

    // No name given: the open is cancelled too.
    dialogs.saveAnswers.push_back(SaveChangesT::Save);
    dialogs.fileChoices.push_back(other);
    Trigger("miOpen");
    EXPECT_EQ(dialogs.saveQuestions, QStringList{"Untitled"});
    EXPECT_EQ(dialogs.saveDialogPaths, QStringList{w.WorkDir()});
    EXPECT_TRUE(w.TableFileName().isEmpty());
    EXPECT_EQ(w.windowTitle(), "Untitled* - Kiv Zerarodar");

    // The cancelled open did not need its file choice, so the queue is emptied before the same
    // file is queued again.
    dialogs.fileChoices.clear();
    dialogs.saveAnswers.push_back(SaveChangesT::Save);
    dialogs.saveChoices.push_back(Path("new.tab"));
    dialogs.fileChoices.push_back(other);
    Trigger("miOpen");
    EXPECT_EQ(Contents(Path("new.tab")), "4 Ones\n0\n");
    EXPECT_EQ(w.TableFileName(), other);
    // The save puts new.tab on the list before the open puts other.tab ahead of it.
    EXPECT_EQ(RecentItems().mid(0, 2), QStringList({"other.tab", "new.tab"}));
}

TEST_F(SavingTest, ASaveThatFailsWhenAskedKeepsTheTable)
{
    TfmKiv_Main &w = Start();
    const QString path = WriteFile("t.tab", "4 Ones 3");
    Open(path);
    Toggle();
    ASSERT_TRUE(QFile::remove(path));
    // A folder now stands under the table's own name, so a save to that name must fail.
    ASSERT_TRUE(work.mkdir("t.tab"));
    dialogs.saveAnswers.push_back(SaveChangesT::Save);
    w.close();
    // A failed save counts like Cancel: the window does not close, and the changes stay.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(dialogs.errors, QStringList{"Cannot save " + path + ": not a regular file."});
    EXPECT_EQ(w.windowTitle(), "t.tab* - Kiv Zerarodar");
}

// A change on disk never throws edits away unasked: the window says so, and
// Reload Table asks before it reads the file.
TEST_F(SavingTest, AChangeOnDiskKeepsTheChangesMadeHere)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("t.tab", "4 Ones 3"));
    Toggle();
    WriteFile("t.tab", "4 Ones 5 6");
    ASSERT_TRUE(WaitFor([&] { return Status().contains("changed on disk"); })) << Status().toStdString();
    EXPECT_EQ(Status(), "t.tab changed on disk; the changes made here are kept (Reload Table reads the file)");
    EXPECT_EQ(TextOfTable(), "4 Ones\n0 3\n");
    EXPECT_EQ(w.windowTitle(), "t.tab* - Kiv Zerarodar");

    // Still followed: a second change is told too.
    Toggle();
    WriteFile("t.tab", "4 Ones 5 6 7");
    ASSERT_TRUE(WaitFor([&] { return Status().contains("changed on disk"); })) << Status().toStdString();

    dialogs.saveAnswers.push_back(SaveChangesT::Discard);
    Trigger("miReload");
    // The rows are those of the second outside edit; neither the first one nor the toggles made
    // here are left.
    EXPECT_EQ(TextOfTable(), "4 Ones\n5 6 7\n");
    EXPECT_EQ(w.windowTitle(), "t.tab - Kiv Zerarodar");
}

TEST_F(SavingTest, SaveDialogAsksForATableFile)
{
    QFileDialog dialog;
    SetUpSaveDialog(dialog, Path("t.tab"));
    EXPECT_EQ(dialog.windowTitle(), "Save Table As");
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"Table Files (*.tab)", "PLA Files (*.pla)"}));
    EXPECT_EQ(dialog.defaultSuffix(), "tab");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    // With this option off, Qt asks before an existing file is overwritten.
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(QDir(dialog.directory()).absolutePath(), work.absolutePath());
    EXPECT_EQ(dialog.selectedFiles().value(0), Path("t.tab"));

    QFileDialog inFolder;
    // A path ending in a slash names a folder alone, so there is no file name to select.
    SetUpSaveDialog(inFolder, work.path() + "/");
    EXPECT_EQ(QDir(inFolder.directory()).absolutePath(), work.absolutePath());
}

TEST(SaveChangesBox, OffersSaveDiscardAndCancel)
{
    QMessageBox box;
    SetUpSaveChangesBox(box, "parity.tab");
    EXPECT_EQ(box.text(), "The table \"parity.tab\" has changes that are not saved.");
    EXPECT_EQ(box.standardButtons(), QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // Enter therefore saves and Escape cancels, so neither key throws the changes away.
    EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Save));
    EXPECT_EQ(box.escapeButton(), box.button(QMessageBox::Cancel));
}

} // namespace

namespace {

// Save As with a name ending in .pla writes a PLA, its ON-set the minimal
// DNF's cubes, and the window then follows that file as it does a table file.
TEST_F(SavingTest, SaveAsWithAPlaNameWritesAPla)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("t.tab", "3 Ones 0 1 2 3 6 7"));
    const QString path = Path("t.pla");
    dialogs.saveChoices.push_back(path);
    Trigger("miSaveAs");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
    // !X1 + X2.
    EXPECT_EQ(Contents(path).toStdString(), ".i 3\n.o 1\n.ilb X1 X2 X3\n.ob F\n.type fd\n.p 2\n0-- 1\n-1- 1\n.e\n");
    EXPECT_EQ(w.windowTitle(), "t.pla - Kiv Zerarodar");
    Trigger("miReload");
    // Read back from the PLA, the rows no cube covers, 4 and 5, are 0. The text lists these two
    // zeroes rather than the six ones.
    EXPECT_EQ(TextOfTable(), "3 Zeroes\n4 5\n");
}

} // namespace
