#include "app/FormulaEditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <functional>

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

} // namespace

TFormulaEditor::TFormulaEditor(QWidget *parent) : TFormulaEditor(parent, NamesT{}) {}

TFormulaEditor::TFormulaEditor(QWidget *parent, const NamesT &names) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // The caret strip sits right under the editor, with no spacing between.
    auto *editorLayout = new QVBoxLayout;
    editorLayout->setSpacing(0);
    edFormula = new QLineEdit(this);
    edFormula->setObjectName(names.editor);
    edFormula->setAccessibleName("Formula");
    edFormula->setPlaceholderText("X1 \u2227 \u00acX2 \u2228 X3");
    editorLayout->addWidget(edFormula);
    pnCaret = new CaretStripT(this, [this] {
        const int x = CaretX();
        return x < 0 ? -1 : x + edFormula->x() - pnCaret->x();
    });
    pnCaret->setObjectName(names.caret);
    editorLayout->addWidget(pnCaret);
    layout->addLayout(editorLayout);

    lbError = new QLabel(this);
    lbError->setObjectName(names.error);
    lbError->setAccessibleName("Why the formula does not read");
    QPalette errorPalette = lbError->palette();
    errorPalette.setColor(QPalette::WindowText, ErrorColour);
    lbError->setPalette(errorPalette);
    // A line tall even when empty, so the dialog keeps its size as errors come and go.
    lbError->setMinimumHeight(lbError->fontMetrics().height());
    layout->addWidget(lbError);

    connect(edFormula, &QLineEdit::textChanged, this, &TFormulaEditor::TextChanged);
    // The editor scrolls its text as the cursor moves.
    connect(edFormula, &QLineEdit::cursorPositionChanged, pnCaret, qOverload<>(&QWidget::update));
    TextChanged();
}

QString TFormulaEditor::FormulaText() const { return edFormula->text().trimmed(); }

void TFormulaEditor::SetFormulaText(const QString &text) { edFormula->setText(text); }

std::string TFormulaEditor::Utf8() const { return edFormula->text().toUtf8().toStdString(); }

void TFormulaEditor::TextChanged()
{
    parsed = ParseFormula(Utf8());
    lbError->setText(parsed.parseFailed && !edFormula->text().isEmpty() ? QString::fromStdString(parsed.error)
                                                                        : QString());
    pnCaret->update();
    emit formulaChanged();
}

int TFormulaEditor::CaretX() const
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
