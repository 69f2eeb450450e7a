/*
 * Checks the dialog that turns a typed formula, and an optional second one for the don't-cares,
 * into a table's contents. The fixture shows a real dialog for each test, and its helpers send key
 * input to the first editor, so that parsing, the message, the caret strip, the variable count and
 * the OK button are exercised together. The caret is checked twice over: as the number CaretX()
 * returns, and as coloured pixels in a picture of the strip. Both depend on the editor having
 * painted, which is why the helpers process events after sending input.
 */
#include "tests/app/AppFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>

#include "app/NewFormula.h"
#include "table/FormulaProgram.h"
#include "table/TableLoader.h"

namespace {

// The part of the message after the column number, shared by the tests that place a second
// operator where an operand belongs.
const QString ExpectedOperand = QString::fromUtf8("expected a variable, a constant, \"¬\" or \"(\"");

class NewFormulaTest : public testing::Test {
protected:
    // The dialog is shown before anything is looked up or measured, as focus, layout and text
    // positions are only settled then. If a child is missing, the assertion here keeps the test
    // body from running with a null pointer.
    void SetUp() override
    {
        dialog = std::make_unique<TfmNewFormula>(nullptr);
        dialog->show();
        QApplication::processEvents();
        editor = dialog->findChild<QLineEdit *>("edFormula");
        vars = dialog->findChild<QSpinBox *>("seVars");
        error = dialog->findChild<QLabel *>("lbError");
        caret = dialog->findChild<QWidget *>("pnCaret");
        ok = dialog->findChild<QPushButton *>("OKButton");
        ASSERT_TRUE(editor && vars && error && caret && ok);
    }

    // Types at the cursor and lets the editor paint, which scrolls its text.
    void Type(const QString &text)
    {
        TypeText(editor, text);
        QApplication::processEvents();
    }
    // Sends only the press, straight to the editor, so it does not depend on which widget has the
    // focus.
    void Key(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
        QApplication::processEvents();
    }
    void Retype(const QString &text)
    {
        editor->clear();
        Type(text);
    }

    // Where the editor begins its text while it is not scrolled: inside its
    // frame, its text margins and the two pixels QLineEdit keeps beside them.
    int TextLeft()
    {
        // Asks the style for the contents rectangle the way QLineEdit does, with a sunken frame of
        // the style's default width. The expected caret position therefore follows the style in
        // use instead of being a fixed number.
        QStyleOptionFrame option;
        option.initFrom(editor);
        option.rect = editor->rect();
        option.lineWidth = editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, editor);
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        const QRect contents = editor->style()->subElementRect(QStyle::SE_LineEditContents, &option, editor);
        return contents.left() + editor->textMargins().left() + 2;
    }
    int Advance(const QString &text) { return editor->fontMetrics().horizontalAdvance(text); }

    // Whether the caret strip has the caret's colour in pixel column x, in
    // the editor's coordinates.
    bool CaretDrawnAt(int x)
    {
        const QImage strip = caret->grab().toImage();
        // Turns an editor column into one of the strip by way of their positions. With the editor
        // at 20 and the strip at 10, column 30 of the editor is column 40 of the strip.
        const int column = x + editor->x() - caret->x();
        if (column < 0 || column >= strip.width())
            return false;
        // Looks for a clearly red pixel anywhere in the column. The bounds leave room for edges
        // that are blended with the background.
        for (int y = 0; y < strip.height(); ++y)
            if (strip.pixelColor(column, y).red() > 150 && strip.pixelColor(column, y).green() < 60)
                return true;
        return false;
    }
    // Blank means of one colour, whatever that colour is: each pixel is compared with the top left
    // one.
    bool StripBlank()
    {
        const QImage strip = caret->grab().toImage();
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x)
                if (strip.pixel(x, y) != strip.pixel(0, 0))
                    return false;
        return true;
    }

    // Owns the child widgets, so the plain pointers below stay valid as long as the dialog does
    // and must not be deleted.
    std::unique_ptr<TfmNewFormula> dialog;
    QLineEdit *editor = nullptr;
    QSpinBox *vars = nullptr;
    QLabel *error = nullptr;
    QWidget *caret = nullptr;
    QPushButton *ok = nullptr;
};

TEST_F(NewFormulaTest, StartsEmptyWithoutAMistake)
{
    EXPECT_EQ(dialog->windowTitle(), "New from Formula");
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(error->text(), "");
    // -1 is the answer when no caret is to be drawn. An empty formula shows neither message nor
    // caret, yet OK is disabled, so the button cannot be derived from the message alone.
    EXPECT_EQ(dialog->CaretX(), -1);
    EXPECT_TRUE(StripBlank());
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(vars->minimum(), 1);
    EXPECT_EQ(vars->maximum(), 30);
    EXPECT_EQ(vars->value(), 1);
}

TEST_F(NewFormulaTest, AnErrorShowsItsMessageAndACaretUnderItsColumn)
{
    Type(QString::fromUtf8("X1 ∧ ∧ X2"));
    // The second ∧ has index 5 in the text, and columns count from 1, so the message says 6.
    EXPECT_EQ(error->text(), "column 6: " + ExpectedOperand);
    EXPECT_FALSE(ok->isEnabled());
    const int x = dialog->CaretX();
    EXPECT_EQ(x, TextLeft() + Advance(QString::fromUtf8("X1 ∧ ")));
    // The editor itself puts the cursor there for a click at that point.
    EXPECT_EQ(editor->cursorPositionAt(QPoint(x, editor->height() / 2)), 5);
    EXPECT_TRUE(CaretDrawnAt(x));
    // Twelve pixels to either side nothing may be red, so a strip filled with the caret's colour
    // would not pass.
    EXPECT_FALSE(CaretDrawnAt(x + 12));
    EXPECT_FALSE(CaretDrawnAt(x - 12));

    // Mended, the formula reads: no message, no caret, OK.
    Key(Qt::Key_Home);
    // From Home, five steps reach index 5, just before the second ∧. Two deletions take that sign
    // and the space after it.
    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_Right);
    Key(Qt::Key_Delete);
    Key(Qt::Key_Delete);
    EXPECT_EQ(editor->text(), QString::fromUtf8("X1 ∧ X2"));
    EXPECT_EQ(error->text(), "");
    EXPECT_EQ(dialog->CaretX(), -1);
    EXPECT_TRUE(StripBlank());
    EXPECT_TRUE(ok->isEnabled());
}

TEST_F(NewFormulaTest, TheCaretFollowsEachMessage)
{
    // Columns count characters, not UTF-8 bytes: in "X1 ↓ X2 ↑ X3" the ↑ has index 8 and is
    // reported as column 9. An error at the end of the text points one past the last character, so
    // "X1 ∧" gives 5.
    const struct {
        const char *text;
        const char *message;
        const char *before; // the text before the caret
    } cases[] = {
        {"X1 ∧", "column 5: expected a variable, a constant, \"¬\" or \"(\"", "X1 ∧"},
        {"(X1 ∨ X2", "column 9: missing \")\"", "(X1 ∨ X2"},
        {"X1 X2", "column 4: expected an operator or the end of the formula", "X1 "},
        {"X1 ↓ X2 ↑ X3", "column 9: \"↓\" and \"↑\" mixed without parentheses", "X1 ↓ X2 "},
        {"  X31", "column 3: ", "  "},
        {"X1)", "column 3: \")\" without \"(\"", "X1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Retype(QString::fromUtf8(c.text));
        // Only the beginning is compared, since the case with X31 lists just its column. The whole
        // message is then held against the parser's own.
        EXPECT_TRUE(error->text().startsWith(QString::fromUtf8(c.message))) << error->text().toStdString();
        EXPECT_EQ(error->text().toStdString(), ParseFormula(c.text).error);
        EXPECT_EQ(dialog->CaretX(), TextLeft() + Advance(QString::fromUtf8(c.before)));
        EXPECT_TRUE(CaretDrawnAt(dialog->CaretX()));
        EXPECT_FALSE(ok->isEnabled());
    }
}

TEST_F(NewFormulaTest, TheCaretKeepsToTheTextMargins)
{
    Type(QString::fromUtf8("X1 ∧ ∧ X2"));
    const int plain = dialog->CaretX();
    // The text moves right by the 9 pixels of the margin without being edited, so the caret has to
    // be placed anew although the formula and its error are the same.
    editor->setTextMargins(9, 0, 0, 0);
    QApplication::processEvents();
    EXPECT_EQ(dialog->CaretX(), plain + 9);
    EXPECT_TRUE(CaretDrawnAt(plain + 9));
    EXPECT_FALSE(CaretDrawnAt(plain));
}

// A formula wider than the editor scrolls; the caret stays under its column
// and goes where the column is out of view.
TEST_F(NewFormulaTest, TheCaretFollowsTheScrolledText)
{
    QString formula;
    for (int k = 1; k <= 30; ++k)
        formula += QString("X%1 ∧ ").arg(k);
    formula += QString::fromUtf8("∧ X1");
    Type(formula);
    ASSERT_GT(Advance(formula), editor->width());
    // The last four characters are "∧ X1", so this is the index of the surplus sign. The part
    // before it has 9 * 5 + 21 * 6 = 171 characters, which puts the error in column 172.
    const qsizetype errorIndex = formula.size() - 4;
    EXPECT_EQ(error->text().toStdString(),
              "column " + std::to_string(errorIndex + 1) + ": " + ExpectedOperand.toStdString());
    const int x = dialog->CaretX();
    ASSERT_GT(x, 0);
    EXPECT_LT(x, editor->width());
    // Measured from the start of the text, the column would lie further right than the editor
    // reaches. A smaller x shows that the scrolling was taken off.
    EXPECT_LT(x, TextLeft() + Advance(formula.left(errorIndex))) << "drawn where the text has scrolled to";
    EXPECT_EQ(editor->cursorPositionAt(QPoint(x, editor->height() / 2)), errorIndex);
    EXPECT_TRUE(CaretDrawnAt(x));

    Key(Qt::Key_Home);
    EXPECT_EQ(dialog->CaretX(), -1) << "the column is out of view";
    EXPECT_TRUE(StripBlank());
    // Back at the end the text is scrolled as before, so the caret must return to the same pixel,
    // without any edit in between.
    Key(Qt::Key_End);
    EXPECT_EQ(dialog->CaretX(), x);
}

TEST_F(NewFormulaTest, TheNumberOfVariablesFollowsTheFormula)
{
    Type("X3");
    EXPECT_EQ(vars->minimum(), 3);
    EXPECT_EQ(vars->value(), 3);
    Type(QString::fromUtf8(" ∧ X12 ∨"));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(vars->minimum(), 12) << "while the formula is still being typed";
    EXPECT_EQ(vars->value(), 12);
    // The text typed last has eight characters; taking off seven leaves "X3 " with its space.
    for (int i = 0; i < 7; ++i)
        Key(Qt::Key_Backspace);
    EXPECT_EQ(editor->text(), "X3 ");
    EXPECT_EQ(vars->minimum(), 3);
    EXPECT_EQ(vars->value(), 3) << "back down with the formula";

    // Raised by hand, the number stays until the formula needs more.
    vars->setValue(20);
    Type(QString::fromUtf8("∧ X7"));
    EXPECT_EQ(vars->minimum(), 7);
    EXPECT_EQ(vars->value(), 20);
    // The 0 turns X7 into X70, beyond the limit of 30. It no longer counts, so the minimum falls
    // back to that of X3, while the value set by hand stays.
    Type("0");
    EXPECT_EQ(editor->text(), QString::fromUtf8("X3 ∧ X70"));
    EXPECT_EQ(vars->minimum(), 3) << "X70 is no variable";
    EXPECT_EQ(vars->value(), 20);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    // X25 needs more than the 20 chosen by hand, so the value is raised to 25.
    Type("25");
    EXPECT_EQ(vars->value(), 25);
    EXPECT_EQ(vars->maximum(), 30);
    vars->setValue(3);
    EXPECT_EQ(vars->value(), 25) << "never below the highest variable";
}

TEST_F(NewFormulaTest, OkGivesTheFormulaOverTheVariablesChosen)
{
    Type(QString::fromUtf8("  X1 ⊕ X2 "));
    ASSERT_TRUE(ok->isEnabled());
    vars->setValue(3);
    EXPECT_EQ(dialog->FormulaText(), QString::fromUtf8("X1 ⊕ X2"));
    EXPECT_EQ(dialog->VarCount(), 3);
    const FormulaT formula = dialog->Formula();
    ASSERT_FALSE(formula.Empty());
    TruthTableT made, expected;
    EvaluateFormula(formula, made);
    // X1 is the highest bit of the row number. Over three variables X1 and X2 differ in rows 010,
    // 011, 100 and 101, which are 2 to 5; X3 has no influence.
    ASSERT_FALSE(LoadTableFromText("3 Ones 2 3 4 5", expected).loadFailed);
    ASSERT_EQ(made.VarCount(), 3);
    for (int64_t row = 0; row < 8; ++row)
        EXPECT_EQ(made.Value(row), expected.Value(row)) << row;

    ok->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(NewFormulaTest, AFormulaThatDoesNotReadCannotBeAccepted)
{
    Type("X1 &");
    Key(Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    // accept() is called directly as well, because a disabled button alone would not stop other
    // ways of accepting.
    dialog->accept();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    Type(" X2");
    Key(Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// The second formula may be left empty; one that does not read keeps OK
// disabled and shows its own message and caret, as the first one does.
TEST_F(NewFormulaTest, ASecondFormulaThatDoesNotReadCannotBeAccepted)
{
    auto *dontCares = dialog->findChild<QLineEdit *>("edDontCare");
    auto *dontCareError = dialog->findChild<QLabel *>("lbDontCareError");
    ASSERT_TRUE(dontCares && dontCareError);
    Type("X1");
    ASSERT_TRUE(ok->isEnabled());
    EXPECT_FALSE(dialog->DontCareFormula()) << "none while it is empty";
    EXPECT_EQ(dialog->DontCareText(), "");

    TypeText(dontCares, QString::fromUtf8("X1 ∧ ∧ X2"));
    EXPECT_EQ(dontCareError->text(), "column 6: " + ExpectedOperand);
    EXPECT_FALSE(ok->isEnabled());
    for (const char *text : {"X2 ∧", "(X2", " ", "X31", "¬X2"}) {
        SCOPED_TRACE(text);
        dontCares->clear();
        TypeText(dontCares, QString::fromUtf8(text));
        QApplication::processEvents();
        const FormulaParseResultT parsed = ParseFormula(text);
        // The message is held against the parser's own result, and is empty where the text reads.
        // Among these texts "¬X2" reads, and "X31" fails for its number.
        EXPECT_EQ(dontCareError->text().toStdString(), parsed.parseFailed ? parsed.error : "");
        EXPECT_EQ(error->text(), "") << "the first formula reads";
        EXPECT_EQ(ok->isEnabled(), !parsed.parseFailed);
        dialog->accept();
        EXPECT_EQ(dialog->result() == QDialog::Accepted, !parsed.parseFailed);
        // An accepted dialog is hidden and keeps its result. Both are reset, so the next text
        // starts from an open dialog that has not been accepted.
        dialog->setResult(QDialog::Rejected);
        dialog->show();
    }
}

TEST_F(NewFormulaTest, TheSecondFormulaGivesTheDontCaresOverTheVariablesChosen)
{
    auto *dontCares = dialog->findChild<QLineEdit *>("edDontCare");
    ASSERT_NE(dontCares, nullptr);
    Type("X1");
    // X4 is the highest variable of both formulas together, so it sets the minimum even though the
    // first formula needs only X1. The blanks around the text are dropped from DontCareText().
    TypeText(dontCares, QString::fromUtf8(" X4 ∧ ¬X1  "));
    EXPECT_EQ(vars->minimum(), 4) << "the variables follow the second formula too";
    EXPECT_EQ(vars->value(), 4);
    vars->setValue(5);
    EXPECT_EQ(dialog->DontCareText(), QString::fromUtf8("X4 ∧ ¬X1"));
    const std::optional<FormulaT> where = dialog->DontCareFormula();
    ASSERT_TRUE(where.has_value());
    EXPECT_EQ(where->VarCount(), 5);
    TruthTableT made;
    // The values are filled in first and the don't-cares marked in the finished table afterwards.
    // Both formulas have to be over the same five variables for their rows to match.
    EvaluateFormula(dialog->Formula(), made);
    MarkDontCares(*where, made);
    ASSERT_EQ(made.VarCount(), 5);
    // X4 ∧ ¬X1 over five variables: the rows below 16 with X4 = 1.
    EXPECT_EQ(made.DontCareCount(), 8);
    // With five variables X1 is bit 4 and X4 is bit 1 of the row number. So row < 16 means X1 = 0,
    // and half of those 16 rows have X4 = 1, which gives the 8 counted above.
    for (int64_t row = 0; row < 32; ++row)
        EXPECT_EQ(made.IsDontCare(row), row < 16 && ((row >> 1) & 1)) << row;
    // The ones are rows 16 to 31, where X1 = 1. The marked rows all have X1 = 0, so none of the 16
    // is lost to them.
    EXPECT_EQ(made.CountValue(true), 16);
}

} // namespace
