/*
 * Checks the dialog that compares a typed formula with the open truth table. Each test starts the
 * window, opens a small table written to the working folder, and works the dialog from a callback
 * while its menu action runs. The results are read in three places: the dialog's label, the status
 * bar and the rows marked in the grid. Further tests cover how long the marks last, formulas that
 * cannot be checked, the formula remembered between openings, and the use of minimal forms already
 * kept.
 */
#include "tests/app/AppFixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/CompareFormula.h"
#include "app/TruthTableGrid.h"
#include "describe/DerivedResults.h"

namespace {

// F = X3 ∨ X1 X2: rows 1, 3, 5, 6, 7; a minimal DNF of 3 literals.
constexpr const char *Majorish = "3 Ones 1 3 5 6 7";

class CompareTest : public AppFixture {
protected:
    void OpenTable(const char *text)
    {
        // Each call writes the same file anew, so a test that needs a second table beside it uses
        // another name.
        Open(WriteFile("g.tab", text));
        ASSERT_TRUE(ToolsEnabled());
    }
    TTruthTableGrid &Grid() { return *window->findChild<TTruthTableGrid *>("sgTable"); }
    // The table rows the grid marks.
    std::vector<int64_t> Marked()
    {
        std::vector<int64_t> rows;
        // Grid row 0 is the heading, so table row 6 is grid row 7; the rows are returned in table
        // numbering, ascending.
        for (int64_t gridRow = 1; gridRow <= window->Table().TableRows(); ++gridRow)
            if (Grid().RowMarked(gridRow))
                rows.push_back(gridRow - 1);
        return rows;
    }
    // Opens Check a Formula, checks each formula in turn and closes it;
    // gives what the dialog showed after each check. `before`, when set, is
    // the text the editor must start with.
    QStringList CheckInDialog(const QStringList &formulas, const std::optional<QString> &before = std::nullopt)
    {
        QStringList shown;
        // Captures the locals by reference, which is sound only because Trigger runs the callback
        // before it returns; it is removed below so that no later dialog calls it.
        dialogs.onModal = [&](QDialog &dialog) {
            ASSERT_NE(dynamic_cast<TfmCompare *>(&dialog), nullptr) << dialog.objectName().toStdString();
            EXPECT_EQ(dialog.windowTitle(), "Check a Formula");
            auto *editor = dialog.findChild<QLineEdit *>("edFormula");
            auto *check = dialog.findChild<QPushButton *>("CheckButton");
            auto *result = dialog.findChild<QLabel *>("lbResult");
            auto *close = dialog.findChild<QPushButton *>("CloseButton");
            ASSERT_TRUE(editor && check && result && close);
            dialog.show();
            if (before) {
                EXPECT_EQ(editor->text(), *before);
            }
            for (const QString &formula : formulas) {
                // The editor still holds the previous formula, and typing would add to it. The
                // change must also empty the result of the last check.
                editor->clear();
                TypeText(editor, formula);
                EXPECT_EQ(result->text(), "") << "nothing said of a formula not checked";
                EXPECT_TRUE(check->isEnabled()) << formula.toStdString();
                check->click();
                QApplication::processEvents();
                shown << result->text();
            }
            close->click();
        };
        Trigger("miCompare");
        dialogs.onModal = nullptr;
        return shown;
    }
};

TEST_F(CompareTest, TheItemNeedsATableAndHasCtrlK)
{
    Start();
    QAction *item = window->findChild<QAction *>("miCompare");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Check a F&ormula...");
    // Fixed here together with the text, so a change of either in the menu shows up as a failure.
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    EXPECT_FALSE(item->isEnabled());
    OpenTable(Majorish);
    EXPECT_TRUE(item->isEnabled());
    // Three variables give rows 0 to 7, so there is no row 9. The failed load turns the item off
    // although a good table was open before.
    Open(WriteFile("bad.tab", "3 Ones 9"));
    EXPECT_FALSE(ToolsEnabled());
    EXPECT_FALSE(item->isEnabled());
}

// The lines show in the dialog, one a line, and on the status bar, one after
// the other; the rows that differ are marked in the grid.
TEST_F(CompareTest, SaysWhatTheFormulaIsAndMarksTheRowsThatDiffer)
{
    Start();
    OpenTable(Majorish);
    EXPECT_EQ(CheckInDialog({"X3 | X1 & X2"}),
              QStringList({"Equal to F on all 8 rows.\nIt is a minimal DNF (3 literals)."}));
    EXPECT_EQ(Status(), "Equal to F on all 8 rows. It is a minimal DNF (3 literals).");
    EXPECT_TRUE(Marked().empty());
    // The check has left its minimal DNF with the window's derived results, where other users of
    // the table find it.
    EXPECT_TRUE(window->Derived().HasMinimalForms(window->Table(), true)) << "the forms are the document's";

    // X1 is the highest bit of a row number and X3 the lowest. X3 is 1 on rows 1, 3, 5 and 7, so
    // only row 6 of F is missed; X1 is 1 on rows 4 to 7, so it misses 1 and 3 and is wrong on 4.
    const QStringList shown = CheckInDialog({"X3", "X1"});
    EXPECT_EQ(shown, QStringList({"Differs from F on 1 of 8 rows: 6.", "Differs from F on 3 of 8 rows: 1, 3, 4."}));
    EXPECT_EQ(Status(), "Differs from F on 3 of 8 rows: 1, 3, 4.");
    EXPECT_EQ(Marked(), (std::vector<int64_t>{1, 3, 4})) << "the last check's rows";

    // The marked rows have their colour; the others and the selected one,
    // table row 1, not.
    Grid().SetCurrent(0, 2);
    QApplication::processEvents();
    const QImage grid = Grid().viewport()->grab().toImage();
    // One row's height with the line below it, which is the distance between the tops of
    // neighbouring rows.
    const int rowStep = TTruthTableGrid::DefaultRowHeight + TTruthTableGrid::GridLineWidth;
    const auto background = [&](int64_t tableRow) {
        // Takes a pixel three in from the right edge and three below the row's top; the added 1
        // skips the heading, so table row 3 is read at 4 * rowStep + 3.
        return grid.pixelColor(grid.width() - 3, int(tableRow + 1) * rowStep + 3);
    };
    EXPECT_EQ(background(3), TTruthTableGrid::MarkedColour);
    EXPECT_EQ(background(4), TTruthTableGrid::MarkedColour);
    // Row 1 differs too, but the selection's colour goes before the mark's.
    EXPECT_NE(background(1), TTruthTableGrid::MarkedColour);
    EXPECT_NE(background(2), TTruthTableGrid::MarkedColour);
    EXPECT_NE(background(5), TTruthTableGrid::MarkedColour);
}

TEST_F(CompareTest, TheMarksLastUntilTheNextEditOrLoad)
{
    Start();
    OpenTable(Majorish);
    CheckInDialog({"X3"});
    EXPECT_EQ(Marked(), (std::vector<int64_t>{6}));
    // An edit elsewhere ends them too: they were of the function before.
    Grid().SetCurrent(0, 1);
    // Space flips the selected value, here that of table row 0, from 0 to 1.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&Grid(), &space);
    QApplication::processEvents();
    EXPECT_TRUE(window->Table().Value(0));
    EXPECT_TRUE(Marked().empty());

    // F is now 1 on row 0, where X3 is 0, so this row joins row 6 among those that differ.
    CheckInDialog({"X3"});
    EXPECT_EQ(Marked(), (std::vector<int64_t>{0, 6}));
    Trigger("miUndo");
    EXPECT_TRUE(Marked().empty());

    CheckInDialog({"X3"});
    EXPECT_EQ(Marked(), (std::vector<int64_t>{6}));
    // Undo has brought back the table as loaded, so the reload has no changes to ask about; no
    // answer is queued, and a question would fail the test.
    ASSERT_FALSE(window->Modified());
    Trigger("miReload");
    EXPECT_TRUE(Marked().empty());
    CheckInDialog({"X3"});
    ASSERT_FALSE(Marked().empty());
    Open(WriteFile("h.tab", "3 Ones 6"));
    EXPECT_TRUE(Marked().empty());
}

TEST_F(CompareTest, AFormulaThatDoesNotReadCannotBeChecked)
{
    Start();
    OpenTable(Majorish);
    dialogs.onModal = [](QDialog &dialog) {
        auto *editor = dialog.findChild<QLineEdit *>("edFormula");
        auto *error = dialog.findChild<QLabel *>("lbError");
        auto *check = dialog.findChild<QPushButton *>("CheckButton");
        auto *result = dialog.findChild<QLabel *>("lbResult");
        ASSERT_TRUE(editor && error && check && result);
        dialog.show();
        // Columns count from 1: the second & is the sixth character, where an operand has to
        // stand.
        TypeText(editor, "X1 & & X2");
        EXPECT_EQ(error->text(), QString::fromUtf8("column 6: expected a variable, a constant, \"¬\" or \"(\""));
        EXPECT_FALSE(check->isEnabled());
        // Calls the check past the disabled button; it must refuse the unreadable text by itself
        // and leave the result empty.
        static_cast<TfmCompare &>(dialog).Check();
        EXPECT_EQ(result->text(), "");
        // Of more variables than the table: said, not checked.
        editor->clear();
        TypeText(editor, "X1 & X4");
        EXPECT_EQ(error->text(), "");
        // The formula reads well, so the button is on; that X4 is not in the table comes out only
        // when it is checked.
        ASSERT_TRUE(check->isEnabled());
        check->click();
        EXPECT_EQ(result->text(), "Cannot check the formula: the formula uses X4; the table has 3 variables.");
    };
    Trigger("miCompare");
    EXPECT_EQ(Status(), "Cannot check the formula: the formula uses X4; the table has 3 variables.");
    EXPECT_TRUE(Marked().empty());
}

TEST_F(CompareTest, TheNextCheckStartsFromTheLastFormula)
{
    Start();
    OpenTable(Majorish);
    // An empty QString demands an empty editor at the first opening, whereas leaving the argument
    // out would demand nothing.
    CheckInDialog({"X3 | X1 & X2"}, QString());
    CheckInDialog({"X1"}, "X3 | X1 & X2");
    // With no formulas the dialog is only opened, read and closed.
    CheckInDialog({}, "X1");
}

// The lines take the minimal forms the document keeps: forms a stopped search
// left unproven give only a bound, and past eight variables they are not
// searched again.
TEST_F(CompareTest, TheMinimalFormsKeptAreUsed)
{
    Start();
    // Nine variables give 512 rows, and 511 is the last, where all are 1. F is thus a single term
    // of nine literals, and as a CNF nine clauses of one literal each.
    OpenTable("9 Ones 511");
    // Stands for a search that stopped at 12 literals without proof. The checked term has 9, which
    // lowers the bound to "at most 9" but does not prove it minimal.
    MinimalFormsT stopped;
    stopped.varCount = 9;
    stopped.literals = 12;
    stopped.proven = false;
    window->Derived().KeepMinimalForms(window->Table(), true, stopped);
    const QString term = "X1 & X2 & X3 & X4 & X5 & X6 & X7 & X8 & X9";
    EXPECT_EQ(CheckInDialog({term}),
              QStringList({"Equal to F on all 512 rows.\nIt is a DNF with 9 literals; a minimal DNF has at most 9.\n"
                           "It is a minimal CNF (9 literals).\nIt is the DSNF of F."}));
    EXPECT_FALSE(window->Derived().MinimalForms(window->Table(), true).proven) << "not searched again";
    // Nothing was kept for the CNF, so its forms are searched and proven, which lets the dialog
    // call the term a minimal CNF.
    EXPECT_TRUE(window->Derived().MinimalForms(window->Table(), false).proven);
}

} // namespace
