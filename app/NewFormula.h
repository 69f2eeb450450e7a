#pragma once

#include <QDialog>

#include "table/FormulaParser.h"

class QPushButton;
class TruthTableT;
class QSpinBox;
class TFormulaEditor;

// "New from Formula": a formula typed in one line (TFormulaEditor) and the
// number of its variables. While the text does not read, the parser's
// message shows below it with a caret under the column it names, and OK
// stays disabled. The
// number of variables is never below the highest variable typed, and follows
// it while it has not been raised by hand.
class TfmNewFormula : public QDialog {
    Q_OBJECT
public:
    explicit TfmNewFormula(QWidget *owner);

    // The text typed, without the blanks around it.
    QString FormulaText() const;
    // The number of variables chosen.
    int VarCount() const;
    // The formula over VarCount() variables; empty while the text does not read.
    FormulaT Formula() const;
    // Where the caret points: TFormulaEditor::CaretX.
    int CaretX() const;

    void accept() override;

private:
    void TextChanged();

    TFormulaEditor *edFormula;
    QSpinBox *seVars;
    QPushButton *okButton;
};

// Makes the table of `formula` (MakeFormulaTable) on another thread, the
// window painting meanwhile; past a moment a dialog offers Stop, which
// abandons the table: false then, and `made` is left empty.
bool MakeFormulaTableAside(QWidget *owner, FormulaT formula, TruthTableT &made);
