#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

#include "app/TableDocument.h"
#include "table/Formula.h"

class QLabel;
class QPushButton;
class RowDifferenceT;
class TFormulaEditor;

// What checking a formula against the document's table found: the lines of
// CompareLines, and the rows it differs on, for the grid to mark (null when
// it is F or could not be checked).
struct FormulaCheckedT {
    QStringList lines;
    std::shared_ptr<const RowDifferenceT> differences;
};

// Checks `formula` against the document's table: the comparison and its kind,
// with the minimal forms the lines name found through `runAside` (the search
// runs aside, and a person may stop it) and kept in the document's Derived().
// Without a table, or for a formula of more variables than it, one line says
// why it was not checked.
FormulaCheckedT CheckFormulaAgainst(const FormulaT &formula, TTableDocument &document,
                                    const TTableDocument::RunAsideT &runAside);

// "Check a Formula": a formula typed in one line, as New from Formula reads
// it, checked against the table shown each time Check is pressed (Check is
// the default button, enabled while the formula reads); the lines of the
// check show below it (lbResult) until the formula is changed. Close ends it.
class TfmCompare : public QDialog {
    Q_OBJECT
public:
    // `check` checks a formula that reads and gives the lines to show.
    TfmCompare(QWidget *owner, const QString &formulaText, std::function<QStringList(const FormulaT &)> check);

    QString FormulaText() const;
    // Checks the formula typed, as the Check button does; nothing while it
    // does not read.
    void Check();

private:
    void FormulaChanged();

    TFormulaEditor *edFormula;
    QLabel *lbResult;
    QPushButton *checkButton;
    std::function<QStringList(const FormulaT &)> check;
};
