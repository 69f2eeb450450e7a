#include "tests/app/AppFixture.h"

#include <QAction>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace {

using FormulaAsideTest = AppFixture;

// A formula whose table takes seconds: a chain over all 30 variables, many
// times over.
QString LongFormula()
{
    QStringList terms;
    for (int k = 0; k < 12; ++k)
        for (int v = 1; v <= 30; ++v)
            terms << QString("x%1").arg(v);
    return terms.join(" ^ ") + " | x1 & x30";
}

// The table of a long formula is made beside the window; Stop abandons it,
// and the table shown before stays, unchanged.
TEST_F(FormulaAsideTest, StopAbandonsTheTableOfALongFormula)
{
    TfmKiv_Main &w = Start();
    Open(WriteFile("t.tab", "4 Ones 3"));
    int stops = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = w.findChild<QProgressDialog *>("dlgWorkAside");
        if (!dialog || !dialog->isVisible() || dialog->wasCanceled())
            return;
        ++stops;
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->windowTitle(), "Making the Table");
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            if (button->text() == "&Stop")
                button->click();
    });
    poll.start(50);
    AnswerFormula(LongFormula());
    Trigger("miNewFormula");
    poll.stop();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Status(), "Stopped: the table of the formula was not made");
    EXPECT_EQ(w.windowTitle(), "t.tab - Kiv Zerarodar");
    EXPECT_EQ(w.Table().VarCount(), 4);
    EXPECT_EQ(w.Table().CountValue(true), 1);
    EXPECT_TRUE(w.Table().Value(3));
    EXPECT_EQ(w.findChild<QProgressDialog *>("dlgWorkAside"), nullptr);
    EXPECT_TRUE(ToolsEnabled());
}

// Without a stop the table is the formula's, as a quick one's is.
TEST_F(FormulaAsideTest, AFormulaEvaluatedAsideGivesItsTable)
{
    TfmKiv_Main &w = Start();
    AnswerFormula("x1 ^ x2 ^ x3 ^ x30");
    Trigger("miNewFormula");
    EXPECT_EQ(w.Table().VarCount(), 30);
    EXPECT_EQ(w.Table().CountValue(true), int64_t{1} << 29);
    EXPECT_EQ(Status(), "Formula: x1 ^ x2 ^ x3 ^ x30: 30 variables, 536 870 912 rows with F = 1");
}

} // namespace
