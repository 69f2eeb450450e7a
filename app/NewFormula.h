#pragma once

#include <QDialog>

#include <optional>

#include "table/FormulaParser.h"

class QPushButton;
class TruthTableT;
class QSpinBox;
class TFormulaEditor;

// "New from Formula": a formula typed in one line (TFormulaEditor), a second
// one, which may be left empty, for the rows that are don't-cares, and the
// number of their variables. While a text does not read, the parser's
// message shows below it with a caret under the column it names, and OK
// stays disabled. The number of variables is never below the highest
// variable typed in either, and follows it while it has not been raised by
// hand.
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
    // The second formula's text, without the blanks around it; empty for none.
    QString DontCareText() const;
    // The rows where F is a don't-care: those where this formula over
    // VarCount() variables is 1; none while its editor is empty.
    std::optional<FormulaT> DontCareFormula() const;
    // Where the caret points: TFormulaEditor::CaretX.
    int CaretX() const;

    void accept() override;

private:
    void TextChanged();
    bool HasDontCareFormula() const;
    // The formula reads, and so does the second one unless it is empty.
    bool Readable() const;

    TFormulaEditor *edFormula;
    TFormulaEditor *edDontCare;
    QSpinBox *seVars;
    QPushButton *okButton;
};

// Makes the table of `formula` (MakeFormulaTable) on another thread, the
// window painting meanwhile; past a moment a dialog offers Stop, which
// abandons the table: false then, and `made` is left empty.
bool MakeFormulaTableAside(QWidget *owner, FormulaT formula, TruthTableT &made);
