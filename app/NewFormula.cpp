#include "app/NewFormula.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <string_view>

#include "table/FormulaScanner.h"
#include "table/TruthTable.h"

namespace {

const QColor ErrorColour(176, 0, 0);

// The strip under the editor where the caret is drawn; `caretX` gives the
// caret's place in the strip, -1 for none. It asks at every paint, after the
// editor above it has painted and so scrolled its text for the cursor.
class CaretStripT : public QWidget {
public:
    static constexpr int Height = 6;

    CaretStripT(QWidget *parent, std::function<int()> caretX) : QWidget(parent), caretX(std::move(caretX))
    {
        setFixedHeight(Height);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const int x = caretX();
        if (x < 0)
            return;
        QPainter painter(this);
        painter.setPen(ErrorColour);
        painter.drawLine(x - 3, Height - 1, x, 0);
        painter.drawLine(x, 0, x + 3, Height - 1);
    }

private:
    std::function<int()> caretX;
};

std::string Utf8(const QString &text) { return text.toUtf8().toStdString(); }

// The highest variable among the tokens that read, so that the number of
// variables follows the formula while it is still being typed.
int HighestVariableTyped(const std::string &text)
{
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
    setMinimumWidth(520);

    auto *layout = new QVBoxLayout(this);
    auto *formulaLabel = new QLabel("&Formula:", this);
    layout->addWidget(formulaLabel);

    // The caret strip sits right under the editor, with no spacing between.
    auto *editorLayout = new QVBoxLayout;
    editorLayout->setSpacing(0);
    edFormula = new QLineEdit(this);
    edFormula->setObjectName("edFormula");
    edFormula->setPlaceholderText("X1 \u2227 \u00acX2 \u2228 X3");
    formulaLabel->setBuddy(edFormula);
    editorLayout->addWidget(edFormula);
    pnCaret = new CaretStripT(this, [this] {
        const int x = CaretX();
        return x < 0 ? -1 : x + edFormula->x() - pnCaret->x();
    });
    pnCaret->setObjectName("pnCaret");
    editorLayout->addWidget(pnCaret);
    layout->addLayout(editorLayout);

    lbError = new QLabel(this);
    lbError->setObjectName("lbError");
    QPalette errorPalette = lbError->palette();
    errorPalette.setColor(QPalette::WindowText, ErrorColour);
    lbError->setPalette(errorPalette);
    // A line tall even when empty, so the dialog keeps its size as errors come and go.
    lbError->setMinimumHeight(lbError->fontMetrics().height());
    layout->addWidget(lbError);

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

    connect(edFormula, &QLineEdit::textChanged, this, &TfmNewFormula::TextChanged);
    // The editor scrolls its text as the cursor moves.
    connect(edFormula, &QLineEdit::cursorPositionChanged, pnCaret, qOverload<>(&QWidget::update));
    TextChanged();
    edFormula->setFocus();
}

QString TfmNewFormula::FormulaText() const { return edFormula->text().trimmed(); }

int TfmNewFormula::VarCount() const { return seVars->value(); }

FormulaT TfmNewFormula::Formula() const { return ParseFormula(Utf8(edFormula->text()), VarCount()).formula; }

void TfmNewFormula::TextChanged()
{
    const QString text = edFormula->text();
    const std::string utf8 = Utf8(text);
    const bool followsFormula = seVars->value() == seVars->minimum();
    seVars->setMinimum(std::max(1, HighestVariableTyped(utf8)));
    if (followsFormula)
        seVars->setValue(seVars->minimum());

    parsed = ParseFormula(utf8);
    // An empty editor is no mistake yet.
    lbError->setText(parsed.parseFailed && !text.isEmpty() ? QString::fromStdString(parsed.error) : QString());
    okButton->setEnabled(!parsed.parseFailed);
    pnCaret->update();
}

int TfmNewFormula::CaretX() const
{
    const QString text = edFormula->text();
    if (!parsed.parseFailed || text.isEmpty())
        return -1;
    // The editor lays its text out in its font, from the left of its contents
    // and text margins, scrolled so the cursor is in view; its cursor
    // rectangle is centred on the cursor. So the text begins where the cursor
    // is, less the advance of the text before the cursor.
    // The editor rounds each position in its text to whole pixels, as the
    // metrics round the advance of a text.
    const QFontMetrics metrics(edFormula->font(), edFormula);
    const QRectF cursor = edFormula->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    const int textLeft = qRound(cursor.center().x()) - metrics.horizontalAdvance(text, edFormula->cursorPosition());
    // The characters before the error are those of tokens and blanks, none
    // beyond the Basic Multilingual Plane: each is one QChar.
    const int x = textLeft + metrics.horizontalAdvance(text, parsed.errorColumn - 1);
    const QRect lineRect = edFormula->contentsRect().marginsRemoved(edFormula->textMargins());
    return x >= lineRect.left() && x <= lineRect.right() ? x : -1;
}

void TfmNewFormula::accept()
{
    if (!parsed.parseFailed)
        QDialog::accept();
}
