#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <thread>

#include "app/TableDocument.h"
#include "describe/DerivedResults.h"
#include "describe/Presentations.h"
#include "table/FormulaParser.h"
#include "table/FormulaPrinter.h"
#include "table/FormulaProgram.h"
#include "table/TableLoader.h"
#include "table/TableWriter.h"

namespace {

using WorkT = AsideWorkT;

// What the loader says of `text`.
std::string ReasonOf(const char *text)
{
    TruthTableT table;
    return LoadTableFromText(text, table).reason;
}

// A document on its own, its folder of its own the current one.
class TableDocumentTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        previousDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(temp.path()));
    }
    void TearDown() override { QDir::setCurrent(previousDir); }

    QString Path(const QString &name) const { return QDir(temp.path()).filePath(name); }
    QString WriteFile(const QString &name, const QByteArray &content) const
    {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        return Path(name);
    }
    static QByteArray Contents(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The function column, row 0 first.
    std::string Column() const
    {
        std::string f;
        for (int64_t row = 0; row < document.Table().TableRows(); ++row)
            f += document.Table().Value(row) ? '1' : '0';
        return f;
    }
    // Opens `content` as t.tab, which must load.
    void Open(const QByteArray &content)
    {
        const LoadResultT result = document.LoadTable(WriteFile("t.tab", content));
        ASSERT_FALSE(result.loadFailed) << result.reason;
    }

    QTemporaryDir temp;
    QString previousDir;
    TTableDocument document;
};

TEST_F(TableDocumentTest, ALoadTellsWhatItReadAndAFailedOneKeepsItsReasonAndItsFile)
{
    const struct {
        const char *content;
        // "" for a good load.
        std::string reason;
        const char *column;
    } cases[] = {
        {"2 Ones 1 2", "", "0110"},
        {"3 All 1 0 0 0 0 0 0 1", "", "10000001"},
        {"2 Ones 7", ReasonOf("2 Ones 7"), ""},
        {"nonsense", ReasonOf("nonsense"), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.content);
        // Each after a good load, so a failure has a table to take away.
        Open("1 Ones 0");
        QSignalSpy replacing(&document, &TTableDocument::aboutToReplaceTable);
        QSignalSpy loaded(&document, &TTableDocument::loaded);
        QSignalSpy failed(&document, &TTableDocument::loadFailed);
        const QString path = WriteFile("case.tab", c.content);
        // Named from the current folder, the file is kept by its whole path.
        const LoadResultT result = document.LoadTable("case.tab");
        const bool good = c.reason.empty();
        EXPECT_EQ(result.loadFailed, !good);
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(document.LastLoad().reason, c.reason);
        EXPECT_EQ(document.HasTable(), good);
        EXPECT_EQ(Column(), c.column);
        EXPECT_EQ(document.FileName(), path) << "kept for Reload, failed or not";
        EXPECT_EQ(document.Name(), "case.tab");
        EXPECT_FALSE(document.Modified());
        EXPECT_EQ(replacing.count(), 1);
        EXPECT_EQ(loaded.count(), good ? 1 : 0);
        EXPECT_EQ(failed.count(), good ? 0 : 1);
        if (good) {
            EXPECT_FALSE(loaded.front().front().toBool()) << "opened, not reloaded";
        } else {
            ASSERT_EQ(failed.count(), 1);
            EXPECT_EQ(failed.front().front().toString().toStdString(), c.reason);
        }
    }
}

TEST_F(TableDocumentTest, ReloadReadsTheSameFileAgainAndSaysSo)
{
    Open("2 Ones 1");
    WriteFile("t.tab", "2 Ones 1 3");
    QSignalSpy loaded(&document, &TTableDocument::loaded);
    document.Reload();
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_TRUE(loaded.front().front().toBool());
    EXPECT_EQ(Column(), "0101");

    // A table made here has no file to read again.
    TruthTableT made;
    made.Reset(3);
    document.SetMadeTable(std::move(made), "Untitled");
    EXPECT_TRUE(document.FileName().isEmpty());
    EXPECT_EQ(document.Name(), "Untitled");
    EXPECT_TRUE(document.HasTable());
    loaded.clear();
    document.Reload();
    EXPECT_EQ(loaded.count(), 0);
    EXPECT_EQ(Column(), "00000000");
}

// Modified follows the edits against the point where they were saved; edits
// that change nothing are none.
TEST_F(TableDocumentTest, ModifiedFollowsEditsUndoRedoAndSave)
{
    Open("2 Ones 1");
    QSignalSpy modified(&document, &TTableDocument::modifiedChanged);
    QSignalSpy changed(&document, &TTableDocument::valueChanged);

    for (const auto &[row, value] :
         {std::pair<int64_t, RowValueT>{1, RowValueT::One}, {-1, RowValueT::One}, {4, RowValueT::One}}) {
        SCOPED_TRACE(row);
        document.SetFunctionValue(row, value);
        EXPECT_FALSE(document.Modified());
        EXPECT_FALSE(document.CanUndo());
    }
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(changed.count(), 0);

    document.SetFunctionValue(2, RowValueT::One);
    EXPECT_EQ(Column(), "0110");
    EXPECT_TRUE(document.Modified());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.takeFirst().front().toLongLong(), 2);
    ASSERT_EQ(modified.count(), 1);
    EXPECT_TRUE(modified.takeFirst().front().toBool());

    document.Undo();
    EXPECT_EQ(Column(), "0100");
    EXPECT_FALSE(document.Modified());
    EXPECT_TRUE(document.CanRedo());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.takeFirst().front().toLongLong(), 2);
    document.Redo();
    EXPECT_TRUE(document.Modified());

    const SaveResultT saved = document.SaveTable(document.FileName());
    ASSERT_FALSE(saved.saveFailed) << saved.reason;
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(Contents(document.FileName()), QByteArray::fromStdString(TableText(document.Table())));
    // What was saved is the edited table: undoing the edit is a change again.
    document.Undo();
    EXPECT_TRUE(document.Modified());
    document.Redo();
    EXPECT_FALSE(document.Modified());
    EXPECT_TRUE(document.CanUndo());

    // The edits belong to their table.
    document.SetFunctionValue(0, RowValueT::One);
    Open("2 Ones 0");
    EXPECT_FALSE(document.Modified());
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.CanRedo());
}

// A table made from a formula keeps it through a save, until the first edit,
// which an undo does not take back; a table read from a file has none.
TEST_F(TableDocumentTest, TheFormulaOfAMadeTableLastsUntilAnEdit)
{
    const auto makeTable = [this] {
        TruthTableT made;
        MakeFormulaTable(ParseFormula("X1 ∧ ¬X2").formula, made);
        document.SetMadeTable(std::move(made), "Formula: X1 ∧ ¬X2");
        ASSERT_NE(document.Table().Formula(), nullptr);
        EXPECT_EQ(PrintFormula(*document.Table().Formula()), "(X1 ∧ ¬X2)");
    };
    makeTable();
    ASSERT_FALSE(document.SaveTable(Path("made.tab")).saveFailed);
    EXPECT_NE(document.Table().Formula(), nullptr);
    // Setting F to what it is is no edit.
    document.SetFunctionValue(2, RowValueT::One);
    EXPECT_NE(document.Table().Formula(), nullptr);

    document.SetFunctionValue(0, RowValueT::One);
    EXPECT_EQ(document.Table().Formula(), nullptr);
    document.Undo();
    EXPECT_EQ(Column(), "0010");
    EXPECT_EQ(document.Table().Formula(), nullptr);

    // The edits of the table before cannot be redone onto a new one's.
    makeTable();
    document.SetFunctionValue(3, RowValueT::One);
    document.Undo();
    makeTable();
    EXPECT_FALSE(document.CanRedo());

    makeTable();
    document.Reload();
    EXPECT_NE(document.Table().Formula(), nullptr) << "a made table has no file to reload";
    Open("2 Ones 2");
    EXPECT_EQ(document.Table().Formula(), nullptr);
    // The file it was saved to reads as a plain table.
    ASSERT_FALSE(document.LoadTable(Path("made.tab")).loadFailed);
    EXPECT_EQ(Column(), "0010");
    EXPECT_EQ(document.Table().Formula(), nullptr);
}

TEST_F(TableDocumentTest, ASaveUnderAnotherNameMakesTheDocumentThatFilesAndAFailedOneChangesNothing)
{
    Open("2 Ones 1");
    const QString first = document.FileName();
    document.SetFunctionValue(0, RowValueT::One);
    ASSERT_TRUE(QDir(temp.path()).mkdir("folder.tab"));
    for (const QString &target : {Path("folder.tab"), Path("missing/x.tab")}) {
        SCOPED_TRACE(target.toStdString());
        const SaveResultT saved = document.SaveTable(target);
        EXPECT_TRUE(saved.saveFailed);
        EXPECT_FALSE(saved.reason.empty());
        EXPECT_TRUE(document.Modified());
        EXPECT_EQ(document.FileName(), first);
        EXPECT_EQ(document.Name(), "t.tab");
        EXPECT_EQ(Contents(first), "2 Ones 1");
    }
    // The failed saves left the file followed.
    QSignalSpy kept(&document, &TTableDocument::changedOnDiskKept);
    WriteFile("t.tab", "2 Ones 3");
    EXPECT_TRUE(kept.wait(5000));

    const SaveResultT saved = document.SaveTable(Path("u.tab"));
    ASSERT_FALSE(saved.saveFailed) << saved.reason;
    EXPECT_EQ(document.FileName(), Path("u.tab"));
    EXPECT_EQ(document.Name(), "u.tab");
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(Contents(Path("u.tab")), "2 Ones\n0 1\n");
    EXPECT_EQ(Contents(first), "2 Ones 3");
}

// A change on disk reloads a table without edits, and the file stays
// followed after an editor replaced it; edits are never thrown away unasked.
TEST_F(TableDocumentTest, AChangeOnDiskReloadsUnlessThereAreEdits)
{
    Open("2 Ones 1");
    QSignalSpy loaded(&document, &TTableDocument::loaded);
    const QString replacement = WriteFile("t.tab.new", "2 Ones 1 2");
    // As an editor saves: the new file replaces the old one.
    ASSERT_EQ(
        std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(document.FileName()).constData()), 0);
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_TRUE(loaded.takeFirst().front().toBool()) << "a reload";
    EXPECT_EQ(Column(), "0110");

    WriteFile("t.tab", "2 Ones 0");
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(Column(), "1000");

    document.SetFunctionValue(3, RowValueT::One);
    QSignalSpy kept(&document, &TTableDocument::changedOnDiskKept);
    loaded.clear();
    WriteFile("t.tab", "2 Ones 2");
    ASSERT_TRUE(kept.wait(5000));
    EXPECT_EQ(loaded.count(), 0);
    EXPECT_EQ(Column(), "1001");
    EXPECT_TRUE(document.Modified());
    // Still followed: once the edits are undone, the next change reloads.
    document.Undo();
    WriteFile("t.tab", "2 Ones 1");
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(Column(), "0100");
}

// How the search is run, for the document: at once, on this thread, the
// stop asked for from the start or never; counts the searches.
struct RunHereT {
    bool stopAtOnce = false;
    int runs = 0;
    bool searchingMeanwhile = true;

    TTableDocument::RunAsideT For(const TTableDocument &document)
    {
        return [this, &document](const WorkT &work) {
            ++runs;
            searchingMeanwhile = searchingMeanwhile && document.Searching();
            std::stop_source stop;
            if (stopAtOnce)
                stop.request_stop();
            AsideProgressT told;
            work(stop.get_token(), told);
        };
    }
};

// The rows of this function of eight variables are mapped onto each other by
// rotating the variables; its minimal CNF takes minutes to prove.
QByteArray CyclicTable()
{
    const std::string column = "1208008000008410000410008120020140000024024010018002084100090116";
    std::string ones = "8 Ones";
    for (int row = 0; row < 256; ++row) {
        const int digit = std::stoi(column.substr(static_cast<size_t>(63 - row / 4), 1), nullptr, 16);
        if ((digit >> (row % 4)) & 1)
            ones += ' ' + std::to_string(row);
    }
    return QByteArray::fromStdString(ones);
}

// Forms are searched for once and kept; forms a stop left unproven are
// searched for again only when a person chooses the presentation again.
TEST_F(TableDocumentTest, MinimalFormsAreSearchedOnceUnlessAStopLeftThemUnproven)
{
    const PresentationT &minDnf = *FindPresentation("MinDNF");
    const PresentationT &minCnf = *FindPresentation("MinCNF");
    Open("3 Ones 1 2 5");
    RunHereT here;
    document.FindMinimalFormsAside(minDnf, true, here.For(document));
    EXPECT_EQ(here.runs, 1);
    EXPECT_TRUE(here.searchingMeanwhile);
    EXPECT_FALSE(document.Searching());
    ASSERT_TRUE(document.Derived().HasMinimalForms(document.Table(), true));
    EXPECT_TRUE(document.Derived().MinimalForms(document.Table(), true).proven);
    EXPECT_EQ(document.Derived().MinimalForms(document.Table(), true).forms,
              FindMinimalForms(document.Table(), true).forms);
    for (bool chosen : {false, true})
        document.FindMinimalFormsAside(minDnf, chosen, here.For(document));
    EXPECT_EQ(here.runs, 1) << "proven forms are kept";
    // A presentation without minimal forms searches for none.
    document.FindMinimalFormsAside(*FindPresentation("DSNF"), true, here.For(document));
    EXPECT_EQ(here.runs, 1);

    Open(CyclicTable());
    here.stopAtOnce = true;
    document.FindMinimalFormsAside(minCnf, true, here.For(document));
    EXPECT_EQ(here.runs, 2);
    ASSERT_TRUE(document.Derived().HasMinimalForms(document.Table(), false));
    EXPECT_FALSE(document.Derived().MinimalForms(document.Table(), false).proven);
    document.FindMinimalFormsAside(minCnf, false, here.For(document));
    EXPECT_EQ(here.runs, 2) << "a redraw keeps the forms it has";
    document.FindMinimalFormsAside(minCnf, true, here.For(document));
    EXPECT_EQ(here.runs, 3) << "chosen again, they are searched for again";
}

// The search aside has the don't-cares too: its forms are the table's own,
// kept for it, and not searched for again.
TEST_F(TableDocumentTest, TheSearchAsideUsesTheDontCares)
{
    TruthTableT made;
    made.Reset(4);
    for (int64_t row : {0, 2, 3, 5, 6, 7, 8, 9})
        made.SetValue(row, true);
    for (int64_t row = 10; row < 16; ++row)
        made.SetDontCare(row);
    document.SetMadeTable(std::move(made), "segment a");
    RunHereT here;
    document.FindMinimalFormsAside(*FindPresentation("MinDNF"), true, here.For(document));
    EXPECT_EQ(here.runs, 1);
    ASSERT_TRUE(document.Derived().HasMinimalForms(document.Table(), true));
    EXPECT_EQ(document.Derived().MinimalForms(document.Table(), true).literals, 6);
}

// A search past a second tells how far it has come, for the Stop dialog.
TEST_F(TableDocumentTest, ALongSearchTellsItsProgress)
{
    Open(CyclicTable());
    QString told;
    document.FindMinimalFormsAside(*FindPresentation("MinCNF"), true, [&](const WorkT &work) {
        std::stop_source stop;
        AsideProgressT progress;
        std::thread worker([&] { work(stop.get_token(), progress); });
        while (progress.Text().isEmpty())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        told = progress.Text();
        stop.request_stop();
        worker.join();
    });
    EXPECT_TRUE(QRegularExpression("^best \\d+ literals, at least \\d+$").match(told).hasMatch()) << told.toStdString();
    EXPECT_TRUE(document.Derived().HasMinimalForms(document.Table(), false));
}

TEST_F(TableDocumentTest, ASearchThatThrowsKeepsNoFormsAndEnds)
{
    Open("3 Ones 1 2 5");
    const auto fail = [](const WorkT &) { throw std::runtime_error("no thread"); };
    EXPECT_THROW(document.FindMinimalFormsAside(*FindPresentation("MinDNF"), true, fail), std::runtime_error);
    EXPECT_FALSE(document.Searching());
    EXPECT_FALSE(document.Derived().HasMinimalForms(document.Table(), true));
}

} // namespace

namespace {

// A PLA opens by its name, keeps its names for a PLA saved from it, and the
// table goes to a table file and a PLA again; no other load keeps the names.
TEST_F(TableDocumentTest, APlaOpensAndSavesByItsName)
{
    const LoadResultT loaded =
        document.LoadTable(WriteFile("g.pla", ".i 2\n.o 1\n.ilb p q\n.ob g\n.type fr\n11 1\n00 0\n"));
    ASSERT_FALSE(loaded.loadFailed) << loaded.reason;
    EXPECT_EQ(document.Name(), "g.pla");
    EXPECT_EQ(document.Table().DontCareCount(), 2);

    ASSERT_FALSE(document.SaveTable(Path("g.tab")).saveFailed);
    EXPECT_EQ(Contents(Path("g.tab")), "2 All\n0 - - 1\n");
    // The cube of the ON-set takes the don't-cares in: the minimal DNF does.
    ASSERT_FALSE(document.SaveTable(Path("h.pla")).saveFailed);
    EXPECT_EQ(document.Name(), "h.pla");
    EXPECT_EQ(Contents(Path("h.pla")), ".i 2\n.o 1\n.ilb p q\n.ob g\n.type fd\n.p 3\n1- 1\n01 -\n10 -\n.e\n");

    // Read from a table file, the PLA names its variables X1..XN.
    Open("2 Ones 1 2");
    ASSERT_FALSE(document.SaveTable(Path("i.pla")).saveFailed);
    EXPECT_EQ(Contents(Path("i.pla")).toStdString(), ".i 2\n.o 1\n.ilb X1 X2\n.ob F\n.type fd\n.p 2\n10 1\n01 1\n.e\n");

    const LoadResultT refused = document.LoadTable(WriteFile("two.pla", ".i 2\n.o 2\n"));
    EXPECT_TRUE(refused.loadFailed);
    EXPECT_EQ(refused.reason, "line 2: 2 outputs; only a PLA of one output (.o 1) can be read as a truth table");
    EXPECT_FALSE(document.HasTable());
}

} // namespace
