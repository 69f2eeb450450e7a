/*
 * Compares a formula with the document's table and shows the answer in a dialog.
 * CheckFormulaAgainst returns early with one line when it cannot compare; otherwise it compares,
 * has the needed minimal forms found, and then words the lines. The dialog knows no document: it
 * hands the parsed formula to the function it was given and shows the lines that come back.
 * Changes of the formula go through FormulaChanged, which drops the old answer and decides whether
 * Check can be pressed.
 */
#include "app/CompareFormula.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <utility>

#include "analysis/Comparison.h"
#include "app/FormulaEditor.h"
#include "app/WaitCursor.h"
#include "describe/CompareText.h"

FormulaCheckedT CheckFormulaAgainst(const FormulaT &formula, TTableDocument &document,
                                    const TTableDocument::RunAsideT &runAside)
{
    const TruthTableT &table = document.Table();
    if (!document.HasTable())
        return {{"There is no table to check the formula against."}, nullptr};
    if (const std::string refusal = CompareRefusal(formula, table); !refusal.empty())
        return {{"Cannot check the formula: " + QString::fromStdString(refusal) + "."}, nullptr};
    // Declared outside the block, so the result outlives the wait cursor, which is gone before the
    // search for minimal forms begins.
    FormulaComparedT compared;
    {
        // 2^30 rows take about a second.
        WaitCursorT wait;
        compared = CompareFormula(formula, table);
    }
    // The search goes aside first, so that the lines find its forms kept.
    for (const bool termValue : {true, false})
        if (NeedsMinimalForms(compared, table, termValue))
            document.FindMinimalFormsAside(termValue, true, runAside);
    FormulaCheckedT checked;
    for (const std::string &line : CompareLines(compared, table, document.Derived()))
        checked.lines << QString::fromStdString(line);
    if (!compared.Equal())
        checked.differences = std::make_shared<const RowDifferenceT>(formula, table);
    return checked;
}

TfmCompare::TfmCompare(QWidget *owner, const QString &formulaText, std::function<QStringList(const FormulaT &)> check)
    : QDialog(owner), check(std::move(check))
{
    setObjectName("fmCompare");
    setWindowTitle("Check a Formula");
    setAccessibleName("Check a Formula");
    setMinimumWidth(520);

    auto *layout = new QVBoxLayout(this);
    auto *formulaLabel = new QLabel("&Formula:", this);
    layout->addWidget(formulaLabel);
    edFormula = new TFormulaEditor(this);
    // The buddy is the line edit inside the editor, so Alt+F puts the cursor there and not on the
    // widget around it.
    formulaLabel->setBuddy(edFormula->LineEdit());
    layout->addWidget(edFormula);

    lbResult = new QLabel(this);
    lbResult->setObjectName("lbResult");
    lbResult->setAccessibleName("Result of the check");
    lbResult->setWordWrap(true);
    lbResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the longest answer, a line for each sentence, so the dialog
    // keeps its size from one check to the next.
    lbResult->setMinimumHeight(lbResult->fontMetrics().lineSpacing() * 5);
    lbResult->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(lbResult);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A button of ActionRole neither accepts nor rejects the dialog, so it stays open after a
    // check.
    checkButton = buttons->addButton("&Check", QDialogButtonBox::ActionRole);
    checkButton->setObjectName("CheckButton");
    checkButton->setDefault(true);
    buttons->button(QDialogButtonBox::Close)->setObjectName("CloseButton");
    connect(checkButton, &QPushButton::clicked, this, &TfmCompare::Check);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfmCompare::reject);
    layout->addWidget(buttons);

    // Connected once the label and the button exist, as FormulaChanged uses both.
    connect(edFormula, &TFormulaEditor::formulaChanged, this, &TfmCompare::FormulaChanged);
    edFormula->SetFormulaText(formulaText);
    // Called directly as well, because a line edit sends no change when an empty text is set on an
    // empty editor, and the button would then stay enabled.
    FormulaChanged();
    edFormula->LineEdit()->selectAll();
    edFormula->LineEdit()->setFocus();
}

QString TfmCompare::FormulaText() const { return edFormula->FormulaText(); }

void TfmCompare::FormulaChanged()
{
    // What was said was of the formula before.
    lbResult->clear();
    checkButton->setEnabled(!edFormula->Parsed().parseFailed);
}

void TfmCompare::Check()
{
    // Check is public and can be called while the button is disabled, so it tests the formula
    // itself.
    if (edFormula->Parsed().parseFailed)
        return;
    lbResult->setText(check(edFormula->Parsed().formula).join('\n'));
}
