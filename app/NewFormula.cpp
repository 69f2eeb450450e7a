/*
 * Turns typed text into formulas and a variable count, and evaluates a formula into a table away
 * from the window's thread. A change in either editor runs one handler, which first adjusts the
 * lower bound of the variable count and then enables or disables OK. The formula getters parse the
 * text anew with the count chosen at that moment, so they belong after the dialog has been
 * accepted.
 */
#include "app/NewFormula.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <stop_token>
#include <string_view>
#include <utility>

#include "app/FormulaEditor.h"
#include "app/WorkAside.h"
#include "table/FormulaParser.h"
#include "table/FormulaProgram.h"
#include "table/FormulaScanner.h"
#include "table/TruthTable.h"

namespace {

// The highest variable among the tokens that read, so that the number of
// variables follows the formula while it is still being typed.
int HighestVariableTyped(const std::string &text)
{
    // Scans tokens instead of parsing, so an unfinished text still counts: "X2 & X7 &" gives 7.
    // Variables after the first token that does not read are left out, and a text without
    // variables gives 0.
    FormulaScannerT scanner(text);
    int highest = 0;
    for (FormulaTokenT token = scanner.Next();
         token.kind != FormulaTokenKindT::End && token.kind != FormulaTokenKindT::Error; token = scanner.Next())
        if (token.kind == FormulaTokenKindT::Variable)
            highest = std::max(highest, int{token.variable});
    return highest;
}

} // namespace

TfmNewFormula::TfmNewFormula(QWidget *owner) : QDialog(owner)
{
    setObjectName("fmNewFormula");
    setWindowTitle("New from Formula");
    setAccessibleName("New from Formula");
    setMinimumWidth(520);

    auto *layout = new QVBoxLayout(this);
    auto *formulaLabel = new QLabel("&Formula:", this);
    layout->addWidget(formulaLabel);

    edFormula = new TFormulaEditor(this);
    formulaLabel->setBuddy(edFormula->LineEdit());
    layout->addWidget(edFormula);

    auto *dontCareLabel = new QLabel("&Don't care where:", this);
    layout->addWidget(dontCareLabel);
    edDontCare = new TFormulaEditor(this, {"edDontCare", "lbDontCareError", "pnDontCareCaret"});
    edDontCare->LineEdit()->setPlaceholderText("none");
    dontCareLabel->setBuddy(edDontCare->LineEdit());
    layout->addWidget(edDontCare);

    auto *signs = new QLabel("Variables X1 to X30, constants 0 and 1; the signs, from the tightest binding:\n"
                             "\u00ac ! ~ (' after),  \u2193 and \u2191,  \u2227 & *,  \u2228 | + with \u2295 ^,  "
                             "\u2192 ->,  \u2261 <-> =",
                             this);
    signs->setObjectName("lbSigns");
    layout->addWidget(signs);

    auto *varsLayout = new QHBoxLayout;
    auto *varsLabel = new QLabel("&Variables:", this);
    seVars = new QSpinBox(this);
    seVars->setObjectName("seVars");
    seVars->setAccessibleName("Number of variables");
    seVars->setRange(1, TruthTableT::MaxVarCount);
    varsLabel->setBuddy(seVars);
    varsLayout->addWidget(varsLabel);
    varsLayout->addWidget(seVars);
    varsLayout->addStretch(1);
    layout->addLayout(varsLayout);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton = buttons->button(QDialogButtonBox::Ok);
    okButton->setObjectName("OKButton");
    okButton->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("CancelButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &TfmNewFormula::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfmNewFormula::reject);
    layout->addWidget(buttons);

    connect(edFormula, &TFormulaEditor::formulaChanged, this, &TfmNewFormula::TextChanged);
    connect(edDontCare, &TFormulaEditor::formulaChanged, this, &TfmNewFormula::TextChanged);
    // The first call sets OK's state before anything has been typed.
    TextChanged();
    edFormula->LineEdit()->setFocus();
}

QString TfmNewFormula::FormulaText() const { return edFormula->FormulaText(); }

int TfmNewFormula::VarCount() const { return seVars->value(); }

FormulaT TfmNewFormula::Formula() const { return ParseFormula(edFormula->Utf8(), VarCount()).formula; }

QString TfmNewFormula::DontCareText() const { return edDontCare->FormulaText(); }

std::optional<FormulaT> TfmNewFormula::DontCareFormula() const
{
    if (!HasDontCareFormula())
        return std::nullopt;
    return ParseFormula(edDontCare->Utf8(), VarCount()).formula;
}

bool TfmNewFormula::HasDontCareFormula() const { return !edDontCare->LineEdit()->text().isEmpty(); }

bool TfmNewFormula::Readable() const
{
    // An empty second editor passes whatever its parse says, because that formula is optional.
    return !edFormula->Parsed().parseFailed && !(HasDontCareFormula() && edDontCare->Parsed().parseFailed);
}

void TfmNewFormula::TextChanged()
{
    // Read before the minimum moves, since setMinimum lifts a lower value to the new minimum and a
    // count raised by hand could then look like one that follows. With count and minimum at 3,
    // typing X5 moves both to 5, and taking it out lowers both again. A count raised to 6 stays 6
    // for X5; X7 pushes it to 7, and as it then equals the minimum it follows again.
    const bool followsFormula = seVars->value() == seVars->minimum();
    // The 1 holds the bound for texts without variables, such as a constant.
    seVars->setMinimum(
        std::max({1, HighestVariableTyped(edFormula->Utf8()), HighestVariableTyped(edDontCare->Utf8())}));
    if (followsFormula)
        seVars->setValue(seVars->minimum());
    okButton->setEnabled(Readable());
}

int TfmNewFormula::CaretX() const { return edFormula->CaretX(); }

void TfmNewFormula::accept()
{
    // Checked here too because accept() can be called without the button.
    if (Readable())
        QDialog::accept();
}

bool MakeFormulaTableAside(QWidget *owner, FormulaT formula, TruthTableT &made)
{
    bool complete = false;
    // The work uses this call's locals by reference and moves the formula out, so it can run only
    // once and must end before RunAside returns.
    RunAside(
        owner, "Making the Table", "Evaluating the formula: %1.\nStop keeps the table shown before.",
        [&](std::stop_token stop, AsideProgressT &) { complete = MakeFormulaTable(std::move(formula), made, stop); });
    return complete;
}
