#pragma once

#include <QWidget>

#include <string>

#include "table/FormulaParser.h"

class QLabel;
class QLineEdit;

// A formula typed in one line, read as it is typed: while the text does not
// read, the parser's message shows below it (lbError) with a caret, in a
// strip under the editor (pnCaret), under the column it names. An empty
// editor is no mistake yet. New from Formula and Check a Formula both read
// their formula in one of these.
class TFormulaEditor : public QWidget {
    Q_OBJECT
public:
    // The object names of its parts, told apart where a dialog has two.
    struct NamesT {
        const char *editor = "edFormula";
        const char *error = "lbError";
        const char *caret = "pnCaret";
    };

    explicit TFormulaEditor(QWidget *parent);
    TFormulaEditor(QWidget *parent, const NamesT &names);

    // The line editor itself (edFormula unless named otherwise), for a label's buddy and the focus.
    QLineEdit *LineEdit() const { return edFormula; }
    // The text typed, without the blanks around it.
    QString FormulaText() const;
    void SetFormulaText(const QString &text);
    // The text as UTF-8, for the parser.
    std::string Utf8() const;
    // The text read with the fewest variables; its formula is empty while the
    // text does not read (an empty text does not).
    const FormulaParseResultT &Parsed() const { return parsed; }
    // Where the caret points, in the editor's coordinates: the left edge of
    // the character at the error's column (its right end at the end of the
    // text); -1 without an error or where that point is scrolled out of view.
    int CaretX() const;

signals:
    // The text changed and was read again.
    void formulaChanged();

private:
    void TextChanged();

    QLineEdit *edFormula;
    QWidget *pnCaret;
    QLabel *lbError;
    FormulaParseResultT parsed;
};
