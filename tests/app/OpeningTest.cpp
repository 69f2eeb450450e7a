#include "tests/app/AppFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include "app/ImageView.h"
#include "app/TruthTableGrid.h"
#include "describe/DerivedResults.h"
#include "describe/Presentations.h"
#include "render/HeadlessHost.h"

namespace {

class OpeningTest : public AppFixture {
protected:
    // The reason the loader gives for a file, as the status bar shows it.
    std::string ReasonFor(const QString &path)
    {
        TruthTableT table;
        return LoadTable(QFile::encodeName(path).toStdString(), table).reason;
    }
};

TEST_F(OpeningTest, StatusBarAndTitleTellWhatWasRead)
{
    TfmKiv_Main &w = Start();
    EXPECT_EQ(w.windowTitle(), "Kiv Zerarodar");
    Open(WriteFile("parity.tab", "5 Ones 1 2 4 7"));
    EXPECT_EQ(Status(), "parity.tab: 5 variables, 4 rows with F = 1");
    EXPECT_EQ(w.windowTitle(), "parity.tab - Kiv Zerarodar");

    Open(WriteFile("one.tab", "1 Ones 0"));
    EXPECT_EQ(Status(), "one.tab: 1 variable, 1 row with F = 1");
    // The list ends at its first token that is no integer: the student sees it.
    Open(WriteFile("commas.tab", "3 Ones 1,2,4,7"));
    EXPECT_EQ(Status(), "commas.tab: 3 variables, 1 row with F = 1; reading stopped at line 1, column 9: \",2,4,7\"");

    const QString bad = WriteFile("bad.tab", "3 All 0 1 2 0 0 0 0 0");
    Open(bad);
    EXPECT_EQ(Status().toStdString(), "Cannot load bad.tab: " + ReasonFor(bad));
    EXPECT_FALSE(ReasonFor(bad).empty());
    EXPECT_EQ(w.windowTitle(), "Kiv Zerarodar");
    EXPECT_FALSE(ToolsEnabled());
    EXPECT_FALSE(w.findChild<TTruthTableGrid *>("sgTable")->isVisible());

    Open(WriteFile("parity.tab", "5 Ones 1 2 4 7"));
    Trigger("miDSNF");
    Trigger("miWrite");
    EXPECT_EQ(Status(), QString("Wrote parity.bmp (364 \u00d7 424)"));
}

// After a drawing the status bar says whether its formula, evaluated on every
// row, is F.
TEST_F(OpeningTest, TheStatusBarSaysWhetherTheFormulaDrawnIsF)
{
    Start();
    Open(WriteFile("parity.tab", "5 Ones 1 2 4 7"));
    Trigger("miDSNF");
    EXPECT_EQ(Status(), "Checked: equal to F on all 32 rows.");
    Trigger("miMDNF");
    EXPECT_EQ(Status(), "Checked: prime implicants and necessary part, each equal to F on all 32 rows. This form has "
                        "20 literals; a minimal DNF has 20 (Tools > Minimal DNF).");
    Trigger("miMinCNF");
    EXPECT_EQ(Status(), "Checked: equal to F on all 32 rows.");
    Trigger("miPrimeChart");
    EXPECT_EQ(Status(), "Checked: prime implicants and the first minimal DNF, each equal to F on all 32 rows.");
    // Past 16 variables no formula is evaluated.
    Open(WriteFile("large.tab", "17 Ones 1"));
    Trigger("miDSNF");
    EXPECT_EQ(Status(), "Not checked: too large.");
    // 2^14 rows at 1 but one: DSNF stops at the height cap.
    Open(WriteFile("tall.tab", "14 Zeroes 5"));
    Trigger("miDSNF");
    EXPECT_EQ(Status(), "Not checked: too large.");
}

// A few functions of eight variables take minutes to minimise. Soon after the
// search starts a dialog offers to stop it; a stop draws the best form found,
// not proven minimal, and the window takes input again. Chosen again, the
// presentation searches again.
TEST_F(OpeningTest, ALongSearchForTheMinimalFormsCanBeStopped)
{
    TfmKiv_Main &w = Start();
    // F as hex digits, row 255 in the leading bit: a function that rotating
    // its variables leaves alone, whose minimal CNF takes minutes to prove.
    const std::string column = "1208008000008410000410008120020140000024024010018002084100090116";
    std::string ones = "8 Ones";
    for (int row = 0; row < 256; ++row) {
        const int digit = std::stoi(column.substr(static_cast<size_t>(63 - row / 4), 1), nullptr, 16);
        if ((digit >> (row % 4)) & 1)
            ones += ' ' + std::to_string(row);
    }
    Open(WriteFile("cyclic.tab", QByteArray::fromStdString(ones)));
    int stops = 0;
    bool inputBlocked = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = w.findChild<QProgressDialog *>("dlgWorkAside");
        if (!dialog || !dialog->isVisible() || dialog->wasCanceled())
            return;
        ++stops;
        inputBlocked = inputBlocked && !w.menuBar()->isEnabled() && dialog->isModal();
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            if (button->text() == "&Stop")
                button->click();
    });
    poll.start(50);
    Trigger("miMinCNF");
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(inputBlocked);
    // Chosen again, it searches again; a redraw of the same table does not.
    Trigger("miMinCNF");
    EXPECT_EQ(stops, 2);
    Trigger("miReload");
    poll.stop();
    EXPECT_EQ(stops, 2);
    ASSERT_TRUE(w.Derived().HasMinimalForms(w.Table(), false));
    EXPECT_FALSE(w.Derived().MinimalForms(w.Table(), false).proven);
    EXPECT_EQ(w.findChild<QProgressDialog *>("dlgWorkAside"), nullptr);
    EXPECT_TRUE(w.menuBar()->isEnabled());
    EXPECT_TRUE(w.centralWidget()->isEnabled());
    // The form drawn is checked like any other.
    EXPECT_TRUE(Status().startsWith("Checked: ")) << Status().toStdString();
    EXPECT_EQ(Shown(), Headless("MinCNF"));
}

// Past eight variables the search for the minimal forms may take seconds; it
// runs beside the window, which afterwards takes input again and shows what a
// search of its own would have drawn.
TEST_F(OpeningTest, MinimalFormsFoundAsideAreTheFormsDrawn)
{
    TfmKiv_Main &w = Start();
    std::string ones = "10 Ones";
    for (int row = 0; row < 1024; row += 3)
        ones += ' ' + std::to_string(row ^ (row >> 3));
    Open(WriteFile("ten.tab", QByteArray::fromStdString(ones)));
    Trigger("miMinDNF");
    // The forms kept are a search's for this very table, proven here.
    ASSERT_TRUE(w.Derived().HasMinimalForms(w.Table(), true));
    const MinimalFormsT &kept = w.Derived().MinimalForms(w.Table(), true);
    EXPECT_TRUE(kept.proven);
    EXPECT_EQ(kept.forms, FindMinimalForms(w.Table(), true).forms);
    EXPECT_TRUE(w.menuBar()->isEnabled());
    EXPECT_TRUE(w.centralWidget()->isEnabled());
    EXPECT_TRUE(Status().startsWith("Checked: ")) << Status().toStdString();
    EXPECT_EQ(Shown(), Headless("MinDNF"));
    Trigger("miMinCNF");
    EXPECT_EQ(Shown(), Headless("MinCNF"));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(OpeningTest, TheSelectedRowIsSpeltOut)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("t.tab", "3 Ones 1 2 5"));
    auto *grid = w.findChild<TTruthTableGrid *>("sgTable");
    grid->SetCurrent(0, 6);
    EXPECT_EQ(Status(), "row 5: X1 X2 X3 = 1 0 1, F = 1");
    grid->setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(grid, &down);
    EXPECT_EQ(Status(), "row 6: X1 X2 X3 = 1 1 0, F = 0");
}

// F5 reads the file again: the selected row stays, and the drawing shown is
// drawn anew from the new table.
TEST_F(OpeningTest, ReloadKeepsTheRowAndRedrawsThePresentation)
{
    TfmKiv_Main &w = Start();
    EXPECT_FALSE(Enabled("miReload"));
    const QString path = WriteFile("t.tab", "5 Ones 1 2");
    Open(path);
    EXPECT_EQ(w.findChild<QAction *>("miReload")->shortcut(), QKeySequence(Qt::Key_F5));
    auto *grid = w.findChild<TTruthTableGrid *>("sgTable");
    grid->SetCurrent(0, 5);
    Trigger("miKSNF");
    WriteFile("t.tab", "5 Ones 1 2 4 7");
    Trigger("miReload");
    EXPECT_EQ(grid->Row(), 5);
    EXPECT_EQ(w.Table().CountValue(true), 4);
    EXPECT_EQ(Shown(), Headless("KSNF"));

    WriteFile("t.tab", "5 Ones 99");
    Trigger("miReload");
    EXPECT_FALSE(ToolsEnabled());
    EXPECT_FALSE(Enabled("miWrite"));
    EXPECT_TRUE(Status().startsWith("Cannot load t.tab: "));
}

// A teacher edits the open table in an editor that saves by replacing the
// file: the window follows.
TEST_F(OpeningTest, AChangeOnDiskReloadsTheTable)
{
    TfmKiv_Main &w = Start();
    const QString path = WriteFile("t.tab", "5 Ones 1 2");
    Open(path);
    Trigger("miDSNF");
    const QString replacement = WriteFile("t.tab.new", "5 Ones 1 2 4 7");
    ASSERT_EQ(std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(path).constData()), 0);
    ASSERT_TRUE(WaitFor([&] { return w.Table().CountValue(true) == 4; })) << Status().toStdString();
    EXPECT_EQ(Shown(), Headless("DSNF"));

    // Watched anew after the replacement: a second edit is seen too.
    WriteFile("t.tab", "5 Ones 0");
    ASSERT_TRUE(WaitFor([&] { return w.Table().CountValue(true) == 1; })) << Status().toStdString();
    EXPECT_EQ(Shown(), Headless("DSNF"));
}

TEST_F(OpeningTest, RecentTablesKeepTheLastEightNewestFirst)
{
    Start();
    EXPECT_FALSE(window->findChild<QMenu *>("miRecent")->menuAction()->isEnabled());
    for (int k = 1; k <= 10; ++k)
        Open(WriteFile(QString("t%1.tab").arg(k), "2 Ones 1"));
    Open(Path("t9.tab"));
    EXPECT_EQ(RecentItems(),
              QStringList({"t9.tab", "t10.tab", "t8.tab", "t7.tab", "t6.tab", "t5.tab", "t4.tab", "t3.tab"}));

    // Kept for the next start.
    window.reset();
    Start();
    EXPECT_EQ(RecentItems().size(), 8);
    auto *recent = window->findChild<QMenu *>("miRecent");
    recent->actions().at(2)->trigger();
    EXPECT_EQ(window->TableFileName(), Path("t8.tab"));
    EXPECT_EQ(RecentItems().front(), "t8.tab");

    ASSERT_TRUE(QFile::remove(Path("t7.tab")));
    const QList<QAction *> items = recent->actions();
    ASSERT_EQ(items.at(3)->text(), "t7.tab");
    items.at(3)->trigger();
    EXPECT_EQ(window->TableFileName(), Path("t8.tab")) << "nothing else opened";
    EXPECT_EQ(Status(), "t7.tab no longer exists; it is taken off Recent Tables");
    EXPECT_FALSE(RecentItems().contains("t7.tab"));
}

TEST_F(OpeningTest, DroppingATableFileOpensIt)
{
    TfmKiv_Main &w = Start();
    const QString path = WriteFile("dropped.tab", "2 Ones 1 2");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &drop);
    EXPECT_EQ(w.TableFileName(), path);
    EXPECT_TRUE(ToolsEnabled());

    QMimeData text;
    text.setText("3 Ones 1");
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

struct CommandLineT {
    int exitCode = -1;
    QString out;
    QString err;
};

CommandLineT RunKiv(const QStringList &args)
{
    QProcess process;
    process.start(KIV_PATH, args);
    process.waitForFinished(30000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// --help and --version answer on standard output, without a display.
TEST(KivCommandLine, HelpAndVersionAnswerWithoutADisplay)
{
    const CommandLineT help = RunKiv({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: kiv [TABLE]\n")) << help.out.toStdString();
    const CommandLineT version = RunKiv({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "kiv " KIV_VERSION "\n");
    const CommandLineT unknown = RunKiv({"--bogus"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("kiv: unknown option --bogus")) << unknown.err.toStdString();
}

// The formula shown goes to the clipboard as text or LaTeX, and beside the
// picture as plain text.
TEST_F(OpeningTest, CopiesTheFormulaShown)
{
    Start();
    Open(WriteFile("t.tab", "2 All 0 1 1 0"));
    EXPECT_FALSE(Enabled("miCopyText"));
    Trigger("miKSNF");
    ASSERT_TRUE(Enabled("miCopyText"));
    EXPECT_EQ(window->findChild<QAction *>("miCopyText")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    Trigger("miCopyText");
    EXPECT_EQ(QApplication::clipboard()->text(), QString("(X1 \u2228 X2) \u2227 (\u00acX1 \u2228 \u00acX2)\n"));
    EXPECT_EQ(Status(), "Copied the formula as text");
    Trigger("miCopyLatex");
    EXPECT_EQ(QApplication::clipboard()->text(),
              "\\left( X_{1} \\lor X_{2} \\right) \\land \\left( \\overline{X_{1}} \\lor \\overline{X_{2}} \\right)\n");
    Trigger("miDSNF");
    Trigger("miCopy");
    const QMimeData *copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->hasImage());
    EXPECT_EQ(copied->text(), QString("\u00acX1 \u2227 X2 \u2228 X1 \u2227 \u00acX2\n"));

    Open(WriteFile("t.tab", "2 All 0 1 1 0"));
    EXPECT_FALSE(Enabled("miCopyText")) << "the start picture has no formula";
}

} // namespace
