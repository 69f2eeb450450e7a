#include "tests/app/AppFixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QStatusBar>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>

#include "app/TruthTableGrid.h"
#include "describe/DerivedResults.h"

namespace {

class TableKeptTest : public AppFixture {
protected:
    // An edit of F at the grid's row, as the space bar makes it.
    void Toggle()
    {
        auto *grid = window->findChild<TTruthTableGrid *>("sgTable");
        grid->setFocus();
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QApplication::sendEvent(grid, &space);
        QApplication::processEvents();
    }
    bool Remove(const QString &name) { return QFile::remove(Path(name)); }
    // Waits until the window says the file left the disk.
    bool WaitForRemoval()
    {
        return WaitFor([this] { return Status() == "t.tab was removed from the disk; the table is kept"; });
    }
    int64_t Ones() { return window->Table().CountValue(true); }
    static int Rename(const QString &from, const QString &to)
    {
        return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData());
    }
};

// The file is the table's only other copy: when it goes, the table stays,
// marked as changed, and the window says so; when a table is written there
// again, it is read.
TEST_F(TableKeptTest, ARemovedFileLeavesTheTableAndItsReturnIsRead)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("t.tab", "4 Ones 3 5"));
    Trigger("miDSNF");
    const QImage drawn = Shown();
    ASSERT_TRUE(Remove("t.tab"));
    ASSERT_TRUE(WaitForRemoval()) << Status().toStdString();
    EXPECT_EQ(w.windowTitle(), "t.tab* - Kiv Zerarodar");
    EXPECT_TRUE(w.Modified());
    EXPECT_EQ(Ones(), 2);
    EXPECT_TRUE(w.findChild<TTruthTableGrid *>("sgTable")->isVisible());
    EXPECT_TRUE(ToolsEnabled());
    EXPECT_EQ(Shown(), drawn);

    WriteFile("t.tab", "4 Ones 0 1 2");
    ASSERT_TRUE(WaitFor([&] { return Ones() == 3; })) << Status().toStdString();
    EXPECT_EQ(w.windowTitle(), "t.tab - Kiv Zerarodar");
    EXPECT_FALSE(w.Modified());
    EXPECT_EQ(Shown(), Headless("DSNF"));
}

// Moved away is gone as well; and the table kept is the one saved.
TEST_F(TableKeptTest, AFileMovedAwayLeavesTheTableToBeSaved)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("t.tab", "3 Ones 6"));
    ASSERT_EQ(Rename(Path("t.tab"), Path("elsewhere.tab")), 0);
    ASSERT_TRUE(WaitForRemoval()) << Status().toStdString();
    dialogs.saveAnswers.push_back(SaveChangesT::Save);
    w.close();
    EXPECT_EQ(dialogs.saveQuestions, QStringList{"t.tab"});
    QFile saved(Path("t.tab"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "3 Ones\n6\n");
}

// Whatever stands at the name meanwhile, no file, a folder or a FIFO, the
// name is followed until a table file is there again.
TEST_F(TableKeptTest, TheNameIsFollowedUntilATableIsThereAgain)
{
    const struct {
        const char *state;
        std::function<bool(const QString &)> make;
        std::function<bool(const QString &)> undo;
    } cases[] = {
        {"missing", [](const QString &) { return true; }, [](const QString &) { return true; }},
        {"folder", [](const QString &path) { return QDir().mkdir(path); },
         [](const QString &path) { return QDir().rmdir(path); }},
        {"FIFO", [](const QString &path) { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         [](const QString &path) { return QFile::remove(path); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        TfmKiv_Main &w = Start();
        Open(WriteFile("t.tab", "3 Ones 1"));
        ASSERT_TRUE(Remove("t.tab"));
        ASSERT_TRUE(c.make(Path("t.tab")));
        ASSERT_TRUE(WaitForRemoval()) << Status().toStdString();
        EXPECT_EQ(Ones(), 1);
        // Long enough for the watch to look again and find no table.
        LetTheWatchSeeChanges();
        EXPECT_EQ(Ones(), 1);
        ASSERT_TRUE(c.undo(Path("t.tab")));
        WriteFile("t.tab", "3 Ones 1 2 3");
        ASSERT_TRUE(WaitFor([&] { return Ones() == 3; })) << Status().toStdString();
        EXPECT_EQ(w.windowTitle(), "t.tab - Kiv Zerarodar");
        EXPECT_EQ(Status(), "t.tab: 3 variables, 3 rows with F = 1");
        window.reset();
    }
}

// A table opened while no file was there is read once one is.
TEST_F(TableKeptTest, AFailedLoadOfAMissingFileIsReadWhenTheFileComes)
{
    TfmKiv_Main &w = Start();
    Open(Path("t.tab"));
    ASSERT_TRUE(Status().startsWith("Cannot load t.tab: ")) << Status().toStdString();
    WriteFile("t.tab", "3 Ones 1\n");
    ASSERT_TRUE(WaitFor([&] { return w.Table().VarCount() == 3 && Ones() == 1; })) << Status().toStdString();
    EXPECT_TRUE(ToolsEnabled());
}

// A table reached through a link: the link replaced by a file, or by a link
// to another file, is read, and so is a change of the new target.
TEST_F(TableKeptTest, AReplacedLinkAndItsNewTargetAreRead)
{
    TfmKiv_Main &w = Start();
    WriteFile("a.tab", "3 Ones 1");
    WriteFile("b.tab", "3 Ones 1 2");
    ASSERT_TRUE(QFile::link("a.tab", Path("t.tab")));
    Open(Path("t.tab"));
    ASSERT_EQ(Ones(), 1);

    ASSERT_TRUE(QFile::link("b.tab", Path("new.tab")));
    ASSERT_EQ(Rename(Path("new.tab"), Path("t.tab")), 0);
    ASSERT_TRUE(WaitFor([&] { return Ones() == 2; })) << Status().toStdString();
    WriteFile("b.tab", "3 Ones 1 2 3");
    ASSERT_TRUE(WaitFor([&] { return Ones() == 3; })) << Status().toStdString();

    WriteFile("new.tab", "3 Ones 0 1 2 3");
    ASSERT_EQ(Rename(Path("new.tab"), Path("t.tab")), 0);
    ASSERT_TRUE(WaitFor([&] { return Ones() == 4; })) << Status().toStdString();
    EXPECT_EQ(w.windowTitle(), "t.tab - Kiv Zerarodar");
}

// Edits made after the file went are not thrown away when it comes back:
// the window says so, and Reload Table asks first.
TEST_F(TableKeptTest, EditsMadeMeanwhileAreKeptWhenTheFileComesBack)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("t.tab", "3 Ones 1"));
    ASSERT_TRUE(Remove("t.tab"));
    ASSERT_TRUE(WaitForRemoval()) << Status().toStdString();
    Toggle();
    ASSERT_EQ(Ones(), 2);
    WriteFile("t.tab", "3 Ones 7");
    ASSERT_TRUE(WaitFor([&] { return Status().contains("changed on disk"); })) << Status().toStdString();
    EXPECT_EQ(Status(), "t.tab changed on disk; the changes made here are kept (Reload Table reads the file)");
    EXPECT_EQ(Ones(), 2);
    EXPECT_EQ(w.windowTitle(), "t.tab* - Kiv Zerarodar");

    dialogs.saveAnswers.push_back(SaveChangesT::Discard);
    Trigger("miReload");
    EXPECT_EQ(dialogs.saveQuestions, QStringList{"t.tab"});
    EXPECT_EQ(Ones(), 1);
    EXPECT_TRUE(w.Table().Value(7));
    EXPECT_EQ(w.windowTitle(), "t.tab - Kiv Zerarodar");
}

// Other files of the folder come and go without a reload.
TEST_F(TableKeptTest, OtherFilesOfTheFolderLeaveTheTableAlone)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("t.tab", "3 Ones 1"));
    Trigger("miDSNF");
    Toggle();
    WriteFile("other.tab", "3 Ones 2");
    Trigger("miWrite");
    const QString wrote = Status();
    LetTheWatchSeeChanges();
    EXPECT_EQ(Status(), wrote);
    EXPECT_EQ(Ones(), 2);
    EXPECT_EQ(w.windowTitle(), "t.tab* - Kiv Zerarodar");
}

} // namespace
