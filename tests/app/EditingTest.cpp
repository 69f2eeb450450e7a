/*
 * Drives the main window as a user would, by menu actions, keys and double clicks, and checks what
 * editing does to the table, title, status line and picture. A test starts the window, queues the
 * answers its dialogs will need, and only then triggers the action that opens them. The result is
 * read back as a string with one character a table row, so an edit shows as one changed character.
 * Pictures are compared with the headless renderer's drawing of the same presentation. Undo and
 * redo are checked by replaying a recorded list of states down and up again.
 */
#include "tests/app/AppFixture.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "app/NewFormula.h"
#include "app/TruthTableGrid.h"
#include "describe/Presentations.h"
#include "table/TableLoader.h"

namespace {

// Adds the input side, keys and double clicks on the grid, and two ways to get a column as text:
// Column() from the window's table, ColumnOf() from a table loaded without the window. Comparing
// the two keeps the expected value independent of the window.
class EditingTest : public AppFixture {
protected:
    // Looked up on each call and dereferenced at once, so Start() must have made the window
    // before.
    TTruthTableGrid &Grid() { return *window->findChild<TTruthTableGrid *>("sgTable"); }

    // Sends a press and no release. The event goes straight to the grid and is handled before
    // sendEvent returns.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Grid().setFocus();
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&Grid(), &press);
        // Lets work posted by the key's handler run before the test reads the table, status or
        // picture.
        QApplication::processEvents();
    }

    // Finds the pixel of a grid row from the first row scrolled into view. The 1 added steps over
    // the heading row: with TopRow() 1, row 5 is at 5 row steps plus 3 px, just inside the row.
    // The row must be in view, so tests scroll to it first.
    void DoubleClickRow(int64_t gridRow)
    {
        constexpr int RowStep = TTruthTableGrid::DefaultRowHeight + TTruthTableGrid::GridLineWidth;
        const QPoint at(10, int(gridRow - Grid().TopRow() + 1) * RowStep + 3);
        const QPoint global = Grid().viewport()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // Qt reports a real double click as press, release, double click, release; the one release
        // event is sent twice to make up that order.
        for (QMouseEvent *event : {&press, &release, &twice, &release})
            QApplication::sendEvent(Grid().viewport(), event);
        QApplication::processEvents();
    }

    // The function column, row 0 first, "-" for a don't-care.
    std::string Column()
    {
        std::string f;
        // The row's value serves as an index into "01-", so this relies on the numbering 0, 1 and
        // 2 for zero, one and don't-care.
        for (int64_t row = 0; row < window->Table().TableRows(); ++row)
            f += "01-"[static_cast<int>(window->Table().RowValue(row))];
        return f;
    }
    std::string ColumnOf(const char *text)
    {
        // Goes through the loader alone. It reads rows as plain true or false, so it suits tables
        // without don't-cares; a text that fails to load is reported with the failure.
        TruthTableT table;
        EXPECT_FALSE(LoadTableFromText(text, table).loadFailed) << text;
        std::string f;
        for (int64_t row = 0; row < table.TableRows(); ++row)
            f += table.Value(row) ? '1' : '0';
        return f;
    }
};

TEST_F(EditingTest, ANewFormulaIsShownAsAGoodLoadIs)
{
    TfmKiv_Main &w = Start();
    // Four variables and more: the window's view is the headless renderer's.
    AnswerFormula(QString::fromUtf8("X1 ⊕ X2"), 4);
    Trigger("miNewFormula");
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Formula: X1 ⊕ X2 - Kiv Zerarodar"));
    EXPECT_EQ(Status(), QString::fromUtf8("Formula: X1 ⊕ X2: 4 variables, 8 rows with F = 1"));
    // X1 is the highest bit of the row number. With four variables, X1 X2 = 0 1 covers rows 4 to 7
    // and 1 0 covers rows 8 to 11, which are the 8 ones of the status line.
    EXPECT_EQ(Column(), ColumnOf("4 Ones 4 5 6 7 8 9 10 11"));
    ASSERT_TRUE(Grid().isVisible());
    // Four argument columns and F; the width checked next leaves no room beside them.
    EXPECT_EQ(Grid().ColCount(), 5);
    EXPECT_EQ(Grid().width(), 5 * (TTruthTableGrid::DefaultColWidth + TTruthTableGrid::GridLineWidth));
    // Column 4 is F and grid row 5 is table row 4, the first row with a 1, because grid row 0
    // holds the headings.
    EXPECT_EQ(Grid().Cell(4, 5), "1");
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_TRUE(ToolsEnabled());
    EXPECT_EQ(Shown(), w.Pictures().StartPicture.Image());
    // Without a file there is nothing to reload, yet both save items are on.
    EXPECT_TRUE(w.TableFileName().isEmpty());
    EXPECT_FALSE(Enabled("miReload"));
    EXPECT_TRUE(Enabled("miSave"));
    EXPECT_TRUE(Enabled("miSaveAs"));
    EXPECT_FALSE(Enabled("miUndo"));

    Trigger("miDSNF");
    EXPECT_EQ(Shown(), Headless("DSNF"));
    EXPECT_FALSE(Enabled("miWrite")) << "no file to put the image beside";
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}

TEST_F(EditingTest, ANewFormulaTakesTheVariablesOfTheFormulaUnlessMoreAreChosen)
{
    TfmKiv_Main &w = Start();
    // The highest variable named, X5, sets the count, though X1, X3 and X4 do not occur. The
    // formula fixes two of the five variables, which leaves 2^3 = 8 rows with a 1.
    AnswerFormula("x2 & !X5");
    Trigger("miNewFormula");
    EXPECT_EQ(w.Table().VarCount(), 5);
    EXPECT_EQ(w.Table().CountValue(true), 8);
    // A constant names no variable, so the chosen 30 decides. All 2^30 rows are 1, and the status
    // line groups the digits of that number by threes.
    AnswerFormula("1", 30);
    Trigger("miNewFormula");
    EXPECT_EQ(w.Table().VarCount(), 30);
    EXPECT_EQ(w.Table().CountValue(true), int64_t{1} << 30);
    EXPECT_EQ(Status(), "Formula: 1: 30 variables, 1 073 741 824 rows with F = 1");
}

TEST_F(EditingTest, ACancelledFormulaChangesNothing)
{
    TfmKiv_Main &w = Start();
    const QString path = WriteFile("t.tab", "2 Ones 1");
    Open(path);
    // Counts the dialogs, since the checks after the trigger would also pass if no dialog had
    // opened.
    int shown = 0;
    dialogs.onModal = [&](QDialog &dialog) {
        ++shown;
        ASSERT_NE(dynamic_cast<TfmNewFormula *>(&dialog), nullptr);
        // A formula that reads, so that only the cancelling keeps it out. Had it been taken, the
        // table would have 3 variables instead of 2.
        TypeText(dialog.findChild<QWidget *>("edFormula"), "X1 & X3");
        dialog.reject();
    };
    Trigger("miNewFormula");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(w.TableFileName(), path);
    EXPECT_EQ(w.windowTitle(), "t.tab - Kiv Zerarodar");
    EXPECT_EQ(w.Table().VarCount(), 2);
}

// A table made here has no file: the file of the table before is no longer
// followed.
TEST_F(EditingTest, AMadeTableFollowsNoFile)
{
    TfmKiv_Main &w = Start();
    const QString path = WriteFile("t.tab", "2 Ones 1");
    Open(path);
    AnswerFormula("X1 | X2");
    Trigger("miNewFormula");
    // Changed after the new table was made. Were the file still followed, the column would have 16
    // characters instead of the four of X1 | X2.
    WriteFile("t.tab", "4 Ones 1 2 3");
    LetTheWatchSeeChanges();
    EXPECT_EQ(Column(), "0111");
    EXPECT_TRUE(w.TableFileName().isEmpty());
}

TEST_F(EditingTest, ANewTableHasEveryFunctionValueZero)
{
    TfmKiv_Main &w = Start();
    Trigger("miNewTable"); // cancelled
    EXPECT_EQ(w.windowTitle(), "Kiv Zerarodar");
    EXPECT_FALSE(ToolsEnabled());

    // 1 and 30 are the ends of the range the dialog allows, and 1 also needs the singular in the
    // status line. The same window is used throughout, so each new table replaces the one before.
    for (const int n : {4, 1, 30}) {
        SCOPED_TRACE(n);
        dialogs.varCounts.push_back(n);
        Trigger("miNewTable");
        EXPECT_EQ(w.windowTitle(), "Untitled - Kiv Zerarodar");
        EXPECT_EQ(
            Status(),
            QString("Untitled: %1, 0 rows with F = 1").arg(n == 1 ? "1 variable" : QString("%1 variables").arg(n)));
        EXPECT_EQ(w.Table().VarCount(), n);
        // Each of the 2^n rows is 0; the shift is done in 64 bits like the count it is compared
        // with.
        EXPECT_EQ(w.Table().CountValue(false), int64_t{1} << n);
        EXPECT_TRUE(Grid().isVisible());
        EXPECT_TRUE(ToolsEnabled());
        EXPECT_TRUE(w.TableFileName().isEmpty());
        EXPECT_FALSE(Enabled("miReload"));
    }
}

// Needs no window: the dialog is set up by a free function and its properties are read without
// showing it.
TEST(NewTableDialog, AsksForOneToThirtyVariables)
{
    QInputDialog dialog;
    SetUpVarCountDialog(dialog);
    EXPECT_EQ(dialog.windowTitle(), "New Table");
    EXPECT_EQ(dialog.inputMode(), QInputDialog::IntInput);
    EXPECT_EQ(dialog.intMinimum(), 1);
    EXPECT_EQ(dialog.intMaximum(), 30);
    EXPECT_GE(dialog.intValue(), 1);
}

// Every way of editing F, each undone and done again; the presentation shown
// is drawn anew from the edited table every time.
TEST_F(EditingTest, EditsOfTheFunctionAreUndoneAndRedone)
{
    TfmKiv_Main &w = Start();
    // Four variables: the window's view is the headless renderer's.
    Open(WriteFile("t.tab", "4 Ones 1 2"));
    Trigger("miKSNF");
    const QImage before = Shown();
    // One state of the walk: the column and the picture drawn from it. The first entry is the
    // table as opened, each later one the state after an edit.
    struct StepT {
        std::string column;
        QImage picture;
    };
    std::vector<StepT> steps{{Column(), before}};
    // To be called once after each key or click that changed something. It checks that both column
    // and picture differ from the last state and then records them; the undo loop below counts on
    // one entry for each edit.
    const auto edited = [&](const char *what) {
        SCOPED_TRACE(what);
        EXPECT_NE(Column(), steps.back().column);
        EXPECT_EQ(Shown(), Headless("KSNF"));
        EXPECT_NE(Shown(), steps.back().picture);
        EXPECT_EQ(w.windowTitle(), "t.tab* - Kiv Zerarodar");
        steps.push_back({Column(), Shown()});
    };

    Key(Qt::Key_Space); // row 1, table row 0
    EXPECT_EQ(Column(), "1110000000000000");
    EXPECT_EQ(Status(), "row 0: X1 X2 X3 X4 = 0 0 0 0, F = 1; Checked: equal to F on all 16 rows.");
    edited("Space");
    // Moves to grid row 2, table row 1, whose 1 the next key turns to 0.
    Key(Qt::Key_Down);
    Key(Qt::Key_0);
    EXPECT_EQ(Column(), "1010000000000000");
    edited("0");
    Key(Qt::Key_0); // already 0: nothing to undo
    // Goes to the last grid row, 16, which is table row 15 with X1 X2 X3 X4 = 1 1 1 1.
    Key(Qt::Key_End, Qt::ControlModifier);
    Key(Qt::Key_1);
    EXPECT_EQ(Column(), "1010000000000001");
    EXPECT_EQ(Grid().Cell(0, 16), "1") << "the arguments stay";
    edited("1");
    // Back to the top, so that row 5 is in view for the double click, which works out its position
    // from the top row.
    Key(Qt::Key_Home, Qt::ControlModifier);
    DoubleClickRow(5);
    EXPECT_EQ(Column(), "1010100000000001");
    EXPECT_EQ(Grid().Row(), 5);
    EXPECT_EQ(Status(), "row 4: X1 X2 X3 X4 = 0 1 0 0, F = 1; Checked: equal to F on all 16 rows.");
    edited("double click");

    // Four edits make five states, so k starts at 4 and the body runs with 3, 2, 1, 0. The test in
    // the loop head comes before the decrement, which keeps the unsigned k from passing below 0
    // inside the body. The second 0 key must have left no undo step, or the columns would be out
    // of step here.
    for (size_t k = steps.size() - 1; k-- > 0;) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(Enabled("miUndo"));
        Trigger("miUndo");
        EXPECT_EQ(Column(), steps[k].column);
        EXPECT_EQ(Shown(), Headless("KSNF"));
        EXPECT_EQ(Shown(), steps[k].picture);
        EXPECT_TRUE(Enabled("miRedo"));
    }
    EXPECT_FALSE(Enabled("miUndo"));
    EXPECT_EQ(w.windowTitle(), "t.tab - Kiv Zerarodar") << "back as the file has it";
    EXPECT_EQ(Grid().Row(), 1) << "the row undone last is shown";

    // Starts at 1, as the first entry is the state no redo leads to.
    for (size_t k = 1; k < steps.size(); ++k) {
        SCOPED_TRACE(k);
        Trigger("miRedo");
        EXPECT_EQ(Column(), steps[k].column);
        EXPECT_EQ(Shown(), steps[k].picture);
    }
    EXPECT_FALSE(Enabled("miRedo"));
    EXPECT_EQ(w.windowTitle(), "t.tab* - Kiv Zerarodar");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}

// Formula takes the table of New from Formula until the first edit, and
// says why where it is pointed at; a table opened from a file has none.
TEST_F(EditingTest, TheFormulaItemFollowsTheTablesFormula)
{
    const QString why = "The table has no formula: it was read from a file or edited since.";
    // Fetches the action afresh at each use, after the window exists, so its tip is the present
    // one.
    const auto item = [this] { return window->findChild<QAction *>("miFormula"); };
    TfmKiv_Main &w = Start();
    // Four variables: the window's view is the headless renderer's.
    AnswerFormula(QString::fromUtf8("¬(X1 ∧ X2) ∨ X4"));
    Trigger("miNewFormula");
    ASSERT_TRUE(Enabled("miFormula"));
    EXPECT_EQ(item()->statusTip(), "Formula: the formula the table was made from, as it was typed");
    Trigger("miFormula");
    EXPECT_EQ(Shown(), Headless("Formula"));
    EXPECT_EQ(Status(), "Checked: equal to F on all 16 rows.");
    EXPECT_TRUE(Enabled("miCopyText"));

    // The edit redraws the presentation shown, which no longer applies.
    Key(Qt::Key_Space);
    EXPECT_EQ(Column(), "0111111111110101");
    EXPECT_FALSE(Enabled("miFormula"));
    EXPECT_EQ(item()->statusTip(), why);
    EXPECT_EQ(Status(), "row 0: X1 X2 X3 X4 = 0 0 0 0, F = 0; Not checked: the table has no formula.");
    EXPECT_EQ(Shown(), Headless("Formula"));
    EXPECT_FALSE(Enabled("miCopyText"));
    EXPECT_FALSE(Enabled("miCopyLatex"));
    // Undone, the values are the formula's again, and the formula stays lost.
    Trigger("miUndo");
    EXPECT_EQ(Column(), "1111111111110101");
    EXPECT_FALSE(Enabled("miFormula"));
    EXPECT_TRUE(Enabled("miDSNF"));

    // Gives the column 1101, and the file opened next holds the same values. The item must go off
    // all the same, because it depends on where the table came from and not on what is in it.
    AnswerFormula("X1 -> X2");
    Trigger("miNewFormula");
    EXPECT_TRUE(Enabled("miFormula"));
    Open(WriteFile("t.tab", "2 Ones 0 1 3"));
    EXPECT_EQ(Column(), "1101");
    EXPECT_FALSE(Enabled("miFormula"));
    EXPECT_EQ(item()->statusTip(), why);
    // The other presentations need only the values, so losing the formula must not turn them off.
    for (const PresentationT &presentation : Presentations()) {
        if (std::string_view(presentation.name) != "Formula") {
            EXPECT_TRUE(Enabled(std::string(presentation.actionName).c_str())) << presentation.name;
        }
    }
    EXPECT_EQ(w.windowTitle(), "t.tab - Kiv Zerarodar");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}

TEST_F(EditingTest, TheShortcutsOfUndoAndRedoReachTheWindow)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("t.tab", "2 Ones 1"));
    Key(Qt::Key_1);
    ASSERT_EQ(Column(), "1100");
    // Sent to the grid, which has the focus during editing; the window's undo has to answer
    // nevertheless.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Column(), "0100");
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Column(), "1100");
    EXPECT_EQ(w.windowTitle(), "t.tab* - Kiv Zerarodar");
}

TEST_F(EditingTest, WithoutAPresentationShownTheStartPictureStays)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("t.tab", "2 Ones 1"));
    // An edit draws anew only a presentation that is shown. Here none was chosen, so neither the
    // edit nor its undo may replace the start picture.
    Key(Qt::Key_Space);
    EXPECT_EQ(Shown(), w.Pictures().StartPicture.Image());
    Trigger("miUndo");
    EXPECT_EQ(Shown(), w.Pictures().StartPicture.Image());
}

// The edits belong to one table: another one starts with none.
TEST_F(EditingTest, TheEditsEndWithTheirTable)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("t.tab", "2 Ones 1"));
    Key(Qt::Key_Space);
    // Leaving an edited table brings up the question about saving. Its answer has to be queued
    // before the next table is opened.
    dialogs.saveAnswers.push_back(SaveChangesT::Discard);
    Open(WriteFile("u.tab", "2 Ones 2"));
    EXPECT_FALSE(Enabled("miUndo"));
    EXPECT_EQ(w.windowTitle(), "u.tab - Kiv Zerarodar");

    Key(Qt::Key_Space);
    dialogs.saveAnswers.push_back(SaveChangesT::Discard);
    AnswerFormula("X1");
    Trigger("miNewFormula");
    EXPECT_FALSE(Enabled("miUndo"));
    EXPECT_FALSE(Enabled("miRedo"));
    EXPECT_EQ(w.windowTitle(), "Formula: X1 - Kiv Zerarodar");
    // The mark for unsaved changes follows the table's name, also when that name is a formula.
    Key(Qt::Key_Space);
    EXPECT_EQ(w.windowTitle(), "Formula: X1* - Kiv Zerarodar");
}

// The keys of a value on F, each an edit undone and done again, don't-cares
// included; the presentation shown is drawn anew from the edited table.
TEST_F(EditingTest, DontCaresAreTypedUndoneAndRedone)
{
    TfmKiv_Main &w = Start();
    AnswerFormula(QString::fromUtf8("X1 ⊕ X2"), 0, QString::fromUtf8("X3 ∧ X4"));
    Trigger("miNewFormula");
    ASSERT_EQ(Column(), "000-111-111-000-");
    Trigger("miDSNF");
    // One key on one row. Grid rows count from 1, so the row's character in column is at gridRow -
    // 1.
    struct KeyCaseT {
        int64_t gridRow;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *column; // after the key
    };
    // The cases build on each other: each column is the one before with at most one character
    // changed. Space turns a don't-care into 1 (row 4) and a 1 into 0 (row 6). Nine of the twelve
    // cases change the table, and the last three do not.
    const std::vector<KeyCaseT> cases = {
        {1, Qt::Key_Minus, Qt::NoModifier, "-00-111-111-000-"},
        {2, Qt::Key_X, Qt::NoModifier, "--0-111-111-000-"},
        {3, Qt::Key_X, Qt::ShiftModifier, "----111-111-000-"},
        {5, Qt::Key_Minus, Qt::KeypadModifier, "-----11-111-000-"},
        {4, Qt::Key_Space, Qt::NoModifier, "---1-11-111-000-"},
        {8, Qt::Key_0, Qt::NoModifier, "---1-110111-000-"},
        {12, Qt::Key_1, Qt::NoModifier, "---1-1101111000-"},
        {6, Qt::Key_Space, Qt::NoModifier, "---1-0101111000-"},
        {6, Qt::Key_X, Qt::NoModifier, "---1--101111000-"},
        // Already a don't-care, and a shortcut's keys: no edit.
        {6, Qt::Key_Minus, Qt::NoModifier, "---1--101111000-"},
        {7, Qt::Key_X, Qt::ControlModifier, "---1--101111000-"},
        {7, Qt::Key_Minus, Qt::AltModifier, "---1--101111000-"},
    };
    // Takes in a column only when it differs from the last, so it ends with ten entries for nine
    // changes and matches the undo steps one to one.
    std::vector<std::string> columns{Column()};
    for (const KeyCaseT &c : cases) {
        SCOPED_TRACE(c.column);
        // Column 4 is F, after the four arguments; the row is the second argument.
        Grid().SetCurrent(4, c.gridRow);
        Key(c.key, c.modifiers);
        EXPECT_EQ(Column(), c.column);
        EXPECT_EQ(Grid().Cell(4, c.gridRow), QString(c.column[c.gridRow - 1]));
        EXPECT_EQ(Shown(), Headless("DSNF"));
        if (Column() != columns.back())
            columns.push_back(Column());
    }
    Grid().SetCurrent(4, 6);
    EXPECT_TRUE(Status().endsWith(", F = -")) << Status().toStdString();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Formula: X1 ⊕ X2, don't care where X3 ∧ X4* - Kiv Zerarodar"));

    for (size_t k = columns.size() - 1; k-- > 0;) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(Enabled("miUndo"));
        Trigger("miUndo");
        EXPECT_EQ(Column(), columns[k]);
        EXPECT_EQ(Shown(), Headless("DSNF"));
    }
    EXPECT_FALSE(Enabled("miUndo")) << "one undo a change";
    // Rows 3, 7, 11 and 15, where X3 and X4 are both 1, are the don't-cares the second formula
    // gave at the start.
    EXPECT_EQ(w.Table().DontCareCount(), 4);
    for (size_t k = 1; k < columns.size(); ++k) {
        SCOPED_TRACE(k);
        Trigger("miRedo");
        EXPECT_EQ(Column(), columns[k]);
    }
    EXPECT_FALSE(Enabled("miRedo"));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}

// A second formula that does not read leaves the table as it was.
TEST_F(EditingTest, ASecondFormulaThatDoesNotReadMakesNoTable)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("t.tab", "2 Ones 1"));
    // Set by the handler and checked after the trigger, so the test also fails if the dialog never
    // opened.
    bool refused = false;
    dialogs.onModal = [&](QDialog &dialog) {
        TypeText(dialog.findChild<QWidget *>("edFormula"), "X1 & X3");
        // Breaks off after the operator. The first formula reads, so the refusal can come only
        // from this one.
        TypeText(dialog.findChild<QWidget *>("edDontCare"), "X2 |");
        auto *ok = dialog.findChild<QPushButton *>("OKButton");
        refused = !ok->isEnabled();
        // A click on a disabled button does nothing in Qt, so the dialog is still open afterwards
        // and has to be rejected.
        ok->click();
        if (dialog.result() != QDialog::Accepted)
            dialog.reject();
    };
    Trigger("miNewFormula");
    EXPECT_TRUE(refused);
    EXPECT_EQ(w.windowTitle(), "t.tab - Kiv Zerarodar");
    EXPECT_EQ(Column(), "0100");
}

// The second formula's rows at 1 are don't-cares, a 1 of the first there
// included; the status bar counts them.
TEST_F(EditingTest, ANewFormulaWithDontCares)
{
    // A varCount of 0 leaves the number of variables to the two formulas; column and status are
    // what the window must show afterwards.
    struct CaseT {
        const char *formula;
        const char *dontCareWhere;
        int varCount;
        std::string column;
        const char *status;
    };
    // In the last case X3 ∧ ¬X1 holds in rows 1 and 3, and its X3 makes the table one of three
    // variables though the first formula names X1 alone. The constant 0 gives no don't-cares, and
    // the status line then leaves their count out.
    const std::vector<CaseT> cases = {
        // The segment a of a BCD digit, rows 10 to 15 not given.
        {"¬X2 ∧ ¬X4 ∨ X3 ∨ X2 ∧ X4 ∨ X1", "X1 ∧ (X2 ∨ X3)", 0, "1011011111------",
         "Formula: ¬X2 ∧ ¬X4 ∨ X3 ∨ X2 ∧ X4 ∨ X1, don't care where X1 ∧ (X2 ∨ X3): 4 variables, 8 rows with F = 1, "
         "6 don't-cares"},
        {"X1", "X1 ∧ X2", 0, "001-",
         "Formula: X1, don't care where X1 ∧ X2: 2 variables, 1 row with F = 1, "
         "1 don't-care"},
        {"X2", "1", 0, "----", "Formula: X2, don't care where 1: 2 variables, 0 rows with F = 1, 4 don't-cares"},
        {"X1 ∨ X2", "0", 3, "00111111", "Formula: X1 ∨ X2, don't care where 0: 3 variables, 6 rows with F = 1"},
        // The variables follow the second formula too.
        {"X1", "X3 ∧ ¬X1", 0, "0-0-1111",
         "Formula: X1, don't care where X3 ∧ ¬X1: 3 variables, 4 rows with F = 1, "
         "2 don't-cares"},
    };
    Start();
    for (const CaseT &c : cases) {
        SCOPED_TRACE(c.dontCareWhere);
        AnswerFormula(QString::fromUtf8(c.formula), c.varCount, QString::fromUtf8(c.dontCareWhere));
        Trigger("miNewFormula");
        EXPECT_EQ(Column(), c.column);
        EXPECT_EQ(Status(), QString::fromUtf8(c.status));
        // Each case replaces the table of the one before in the same window, and a table just made
        // has no edits to undo.
        EXPECT_FALSE(Enabled("miUndo"));
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}

} // namespace
