/*
 * Checks the texts the main window shows: the status bar after a load, a row selection or the MDNF
 * report, the title, and the names a screen reader gets. The fixture tests start the window, open
 * a table file they have just written, trigger menu items by object name and read the text back.
 * The plain tests call the formatting functions directly.
 */
#include "tests/app/AppFixture.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QStatusBar>

#include <cstdint>
#include <string>

#include "app/About.h"
#include "app/CompareFormula.h"
#include "app/NewFormula.h"
#include "app/StatusTexts.h"
#include "app/TruthTableGrid.h"

namespace {

using WindowTextsTest = AppFixture;

// The status bar counts rows as the file does, from 0.
TEST_F(WindowTextsTest, TheSelectedRowIsTheFilesRow)
{
    // gridRow is one more than the file's row, so grid row 6 is row 5. X1 is the highest bit, 5 =
    // 1 0 1, and F is 1 because 5 is among the listed ones.
    const struct {
        const char *table;
        int64_t gridRow;
        const char *status;
    } cases[] = {
        {"3 Ones 1 2 5", 1, "row 0: X1 X2 X3 = 0 0 0, F = 0"},
        {"3 Ones 1 2 5", 6, "row 5: X1 X2 X3 = 1 0 1, F = 1"},
        {"3 Ones 1 2 5", 8, "row 7: X1 X2 X3 = 1 1 1, F = 0"},
        {"4 Ones 3", 4, "row 3: X1 X2 X3 X4 = 0 0 1 1, F = 1"},
        {"1 Ones 1", 2, "row 1: X1 = 1, F = 1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        TfmKiv_Main &w = Start();
        Open(WriteFile("t.tab", c.table));
        auto *grid = w.findChild<TTruthTableGrid *>("sgTable");
        // From another row, so that the selection moves.
        grid->SetCurrent(0, c.gridRow == 1 ? 2 : 1);
        // The row set just before is 2 when the case wants 1, and 1 otherwise, so this call is a
        // real change of row.
        grid->SetCurrent(0, c.gridRow);
        EXPECT_EQ(Status(), c.status);
    }
}

TEST_F(WindowTextsTest, LargeRowNumbersAndCountsAreGrouped)
{
    TfmKiv_Main &w = Start();
    // Zeroes lists the rows where F is 0: one of 2^17 = 131 072, which leaves 131 071 with F = 1.
    Open(WriteFile("t.tab", "17 Zeroes 0"));
    EXPECT_EQ(Status(), "t.tab: 17 variables, 131 071 rows with F = 1");
    w.findChild<TTruthTableGrid *>("sgTable")->SetCurrent(0, 100001);
    EXPECT_TRUE(Status().startsWith("row 100 000: X1 X2 ")) << Status().toStdString();
}

// After the MDNF report the check line compares its form with a minimal DNF
// when that is known or quick to find; the report itself is as drawn.
TEST_F(WindowTextsTest, TheMdnfCheckComparesTheFormWithAMinimalDnf)
{
    const std::string checked = "Checked: prime implicants and necessary part, each equal to F on all ";
    // In the first case the ones form a ring of six prime implicants, 0-1, 1-5, 5-7, 7-6, 6-2 and
    // 2-0, with three literals apiece. The form keeps all six, 18 literals, while 0-1, 5-7 and 6-2
    // alone cover the ones with 9.
    const struct {
        const char *table;
        std::string status;
    } cases[] = {
        {"4 Ones 0 1 2 5 6 7",
         checked + "16 rows. This form has 18 literals; a minimal DNF has 9 (Tools > Minimal DNF)."},
        {"4 Ones 0 2 5 7 8 10 13 15",
         checked + "16 rows. This form has 4 literals; a minimal DNF has 4 (Tools > Minimal DNF)."},
        {"5 Ones 1", checked + "32 rows. This form has 5 literals; a minimal DNF has 5 (Tools > Minimal DNF)."},
        // The constant 0 has no literals to count.
        {"4 Ones", "Checked: equal to F on all 16 rows."},
        // Seven variables: not searched for the MDNF alone.
        {"7 Ones 0 1 2 5 6 7", checked + "128 rows."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        Start();
        Open(WriteFile("t.tab", c.table));
        Trigger("miMDNF");
        EXPECT_EQ(Status().toStdString(), c.status);
        EXPECT_EQ(Shown(), Headless("MDNF"));
    }
    // Once the minimal DNF was found, it is compared with at any size.
    Trigger("miMinDNF");
    // The loop leaves its last table open, the one of seven variables. It has the same ring, but
    // with six literals to a prime implicant, so the minimal DNF of three has 18.
    Trigger("miMDNF");
    EXPECT_TRUE(Status().endsWith("a minimal DNF has 18 (Tools > Minimal DNF).")) << Status().toStdString();
}

TEST(GroupedNumber, GroupsOfThreeFromFiveDigitsOn)
{
    // Four digits stay whole, so 10000 is the first number to be split. The minus sign does not
    // count as a digit.
    const struct {
        int64_t number;
        const char *text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {4096, "4096"},
        {9999, "9999"},
        {10000, "10 000"},
        {65536, "65 536"},
        {100000, "100 000"},
        {536870913, "536 870 913"},
        {1073741824, "1 073 741 824"},
        {-12345, "-12 345"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GroupedNumber(c.number), c.text) << c.number;
}

TEST(WindowTitle, ALongNameIsCutToSixtyCharacters)
{
    const QString longName = QString("Formula: ") + QString("X1 & X2 | ").repeated(10);
    // The ending " - Kiv Zerarodar" takes 16 characters, so a name of 44 just fits. A longer one
    // is cut to 41 + 3 dots + 16 = 60, and the star of a modified table costs the name one more
    // character: 40 + 3 + 1 + 16.
    const struct {
        QString name;
        bool modified;
        QString title;
    } cases[] = {
        {"", false, "Kiv Zerarodar"},
        {"parity.tab", false, "parity.tab - Kiv Zerarodar"},
        {"parity.tab", true, "parity.tab* - Kiv Zerarodar"},
        // Exactly sixty characters stay whole.
        {QString(44, 'a'), false, QString(44, 'a') + " - Kiv Zerarodar"},
        {QString(45, 'a'), false, QString(41, 'a') + "... - Kiv Zerarodar"},
        {longName, false, longName.left(41) + "... - Kiv Zerarodar"},
        {longName, true, longName.left(40) + "...* - Kiv Zerarodar"},
    };
    for (const auto &c : cases) {
        const QString title = WindowTitle(c.name, c.modified, "Kiv Zerarodar");
        EXPECT_EQ(title, c.title);
        EXPECT_LE(title.size(), MaxTitleLength);
    }
}

TEST_F(WindowTextsTest, TheTitleOfALongFormulaIsCut)
{
    TfmKiv_Main &w = Start();
    // The answer has to be in place before the trigger, which is when the formula is asked for.
    AnswerFormula(QString("X1 & X2 | ").repeated(8) + "X3");
    Trigger("miNewFormula");
    EXPECT_EQ(w.windowTitle(), ("Formula: " + QString("X1 & X2 | ").repeated(8)).left(41) + "... - Kiv Zerarodar");
    EXPECT_LE(w.windowTitle().size(), MaxTitleLength);
}

// A screen reader names the grid, the dialogs and what they ask for.
TEST_F(WindowTextsTest, TheGridAndTheDialogsHaveAccessibleNames)
{
    TfmKiv_Main &w = Start();
    TfmNewFormula newFormula(&w);
    TfmCompare compare(&w, "", [](const FormulaT &) { return QStringList(); });
    TfmAbout about(&w);
    // These two are plain Qt dialogs, so their names come from the SetUp functions and not from a
    // constructor, as with the three above.
    QInputDialog varCount;
    SetUpVarCountDialog(varCount);
    QMessageBox saveChanges;
    SetUpSaveChangesBox(saveChanges, "t.tab");
    const struct {
        QWidget *widget;
        const char *name;
    } cases[] = {
        {w.findChild<QWidget *>("sgTable"), "Truth table"},
        {&newFormula, "New from Formula"},
        {newFormula.findChild<QLineEdit *>("edFormula"), "Formula"},
        {newFormula.findChild<QSpinBox *>("seVars"), "Number of variables"},
        {newFormula.findChild<QLabel *>("lbError"), "Why the formula does not read"},
        {&compare, "Check a Formula"},
        {compare.findChild<QLineEdit *>("edFormula"), "Formula"},
        {compare.findChild<QLabel *>("lbResult"), "Result of the check"},
        {&about, "About Kiv Zerarodar"},
        {&varCount, "New Table: number of variables"},
        {&saveChanges, "Save the changes"},
    };
    for (const auto &c : cases) {
        // findChild gives null for an object name it does not find; the assertion ends the test
        // before that null is used.
        ASSERT_NE(c.widget, nullptr) << c.name;
        EXPECT_EQ(c.widget->accessibleName(), c.name);
    }
}

} // namespace
