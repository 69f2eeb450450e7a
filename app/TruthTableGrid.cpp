#include "TruthTableGrid.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "TruthTable.h"

namespace {
constexpr int CellWidth = TTruthTableGrid::DefaultColWidth + TTruthTableGrid::GridLineWidth;
constexpr int CellHeight = TTruthTableGrid::DefaultRowHeight + TTruthTableGrid::GridLineWidth;
} // namespace

TTruthTableGrid::TTruthTableGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName("sgTable");
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setTracking(true);
    horizontalScrollBar()->setTracking(true);
    horizontalScrollBar()->setSingleStep(CellWidth);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

void TTruthTableGrid::SetTable(const TruthTableT *t)
{
    table = t && !t->Empty() ? t : nullptr;
    currentRow = 1;
    currentCol = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
}

int TTruthTableGrid::ColCount() const { return table ? table->VarCount() + 1 : 1; }

int64_t TTruthTableGrid::RowCount() const { return table ? int64_t{table->TableRows()} + 1 : 1; }

QString TTruthTableGrid::Cell(int column, int64_t row) const
{
    return table ? QString::fromStdString(table->CellText(column, row)) : QString();
}

int64_t TTruthTableGrid::TopRow() const { return int64_t{verticalScrollBar()->value()} + 1; }

void TTruthTableGrid::SetCurrent(int column, int64_t row)
{
    if (!table)
        return;
    currentRow = std::clamp<int64_t>(row, 1, RowCount() - 1);
    currentCol = std::clamp(column, 0, ColCount() - 1);
    ScrollToCurrent();
    viewport()->update();
}

int TTruthTableGrid::VisibleRows() const
{
    // Whole normal rows that fit below the header.
    return std::max(1, (viewport()->height() - CellHeight) / CellHeight);
}

void TTruthTableGrid::UpdateScrollBars()
{
    const int64_t normalRows = RowCount() - 1;
    const int64_t maxTop = std::max<int64_t>(0, normalRows - VisibleRows());
    verticalScrollBar()->setRange(0, static_cast<int>(maxTop));
    verticalScrollBar()->setPageStep(VisibleRows());
    verticalScrollBar()->setSingleStep(1);
    const int contentWidth = ColCount() * CellWidth;
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void TTruthTableGrid::ScrollToCurrent()
{
    const int64_t top = TopRow();
    const int visible = VisibleRows();
    if (currentRow < top)
        verticalScrollBar()->setValue(static_cast<int>(currentRow - 1));
    else if (currentRow >= top + visible)
        verticalScrollBar()->setValue(static_cast<int>(currentRow - visible));
    const int left = currentCol * CellWidth;
    const int hs = horizontalScrollBar()->value();
    if (left < hs)
        horizontalScrollBar()->setValue(left);
    else if (left + CellWidth > hs + viewport()->width())
        horizontalScrollBar()->setValue(left + CellWidth - viewport()->width());
}

void TTruthTableGrid::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const QPalette &pal = palette();
    p.fillRect(viewport()->rect(), pal.color(QPalette::Base));
    if (!table)
        return;

    const int xOffset = horizontalScrollBar()->value();
    const int firstCol = xOffset / CellWidth;
    const int lastCol = std::min(ColCount() - 1, (xOffset + viewport()->width()) / CellWidth);
    const int64_t top = TopRow();
    const int64_t lastRow = std::min(RowCount() - 1, top + VisibleRows());
    const bool focused = hasFocus();

    auto paintRow = [&](int64_t row, int y) {
        const bool fixed = row == 0;
        const bool selected = !fixed && row == currentRow;
        for (int c = firstCol; c <= lastCol; ++c) {
            const QRect cell(c * CellWidth - xOffset, y, DefaultColWidth, DefaultRowHeight);
            QColor background = fixed ? pal.color(QPalette::Button) : pal.color(QPalette::Base);
            QColor text = pal.color(fixed ? QPalette::ButtonText : QPalette::Text);
            if (selected) {
                background = pal.color(focused ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
                text = pal.color(focused ? QPalette::Active : QPalette::Inactive, QPalette::HighlightedText);
            }
            p.fillRect(cell, background);
            p.setPen(text);
            p.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromStdString(table->CellText(c, row)));
            p.setPen(pal.color(QPalette::Mid));
            p.drawLine(cell.right() + 1, y, cell.right() + 1, y + CellHeight - 1);
            p.drawLine(cell.left(), cell.bottom() + 1, cell.right() + 1, cell.bottom() + 1);
        }
    };

    paintRow(0, 0);
    int y = CellHeight;
    for (int64_t row = top; row <= lastRow; ++row, y += CellHeight)
        paintRow(row, y);
    if (focused && currentRow >= top && currentRow <= lastRow) {
        const QRect cell(currentCol * CellWidth - xOffset, int(currentRow - top + 1) * CellHeight, DefaultColWidth,
                         DefaultRowHeight);
        p.setPen(QPen(pal.color(QPalette::HighlightedText), 1, Qt::DotLine));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
    }
}

void TTruthTableGrid::keyPressEvent(QKeyEvent *event)
{
    if (!table) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Up: SetCurrent(currentCol, currentRow - 1); break;
    case Qt::Key_Down: SetCurrent(currentCol, currentRow + 1); break;
    case Qt::Key_PageUp: SetCurrent(currentCol, currentRow - VisibleRows()); break;
    case Qt::Key_PageDown: SetCurrent(currentCol, currentRow + VisibleRows()); break;
    case Qt::Key_Left: SetCurrent(currentCol - 1, currentRow); break;
    case Qt::Key_Right: SetCurrent(currentCol + 1, currentRow); break;
    case Qt::Key_Home: ctrl ? SetCurrent(currentCol, 1) : SetCurrent(0, currentRow); break;
    case Qt::Key_End: ctrl ? SetCurrent(currentCol, RowCount() - 1) : SetCurrent(ColCount() - 1, currentRow); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

void TTruthTableGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (!table || pos.y() < CellHeight)
        return;
    const int column = (pos.x() + horizontalScrollBar()->value()) / CellWidth;
    const int64_t row = TopRow() + (pos.y() - CellHeight) / CellHeight;
    if (column < ColCount() && row < RowCount())
        SetCurrent(column, row);
}

void TTruthTableGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}
