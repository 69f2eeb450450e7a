/*
 * Draws a truth table cell by cell from the table it points to, with a header row on top and the
 * function column held in view while the argument columns scroll beside it. Grid row 0 is the
 * header and grid row R is table row R - 1. The scroll bars' values are the only scroll position
 * kept: painting, hit testing and cell geometry work from them. Keys and clicks move the current
 * cell or emit a request to change F; the table is not written here.
 */
#include "app/TruthTableGrid.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "analysis/Comparison.h"
#include "table/TruthTable.h"

namespace {
// The step from one cell to the next: the cell and the grid line after it.
constexpr int CellWidth = TTruthTableGrid::DefaultColWidth + TTruthTableGrid::GridLineWidth;
constexpr int CellHeight = TTruthTableGrid::DefaultRowHeight + TTruthTableGrid::GridLineWidth;
} // namespace

TTruthTableGrid::TTruthTableGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName("sgTable");
    // The window makes the grid exactly as wide as its columns; a frame would
    // take two pixels of that and push the function column out of view.
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setTracking(true);
    horizontalScrollBar()->setTracking(true);
    horizontalScrollBar()->setSingleStep(CellWidth);
    // Nothing is moved on a scroll: paintEvent works out the positions from the bars, so a new
    // value needs only a repaint.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

// Keeps the pointer, not a copy, so the table must outlive its use here or be replaced by null
// first. An empty table is stored as null, which lets the other methods test the pointer alone.
void TTruthTableGrid::SetTable(const TruthTableT *t)
{
    table = t && !t->Empty() ? t : nullptr;
    // Marks are by row number and belong to the table before.
    marked.reset();
    currentRow = table ? 1 : 0;
    currentCol = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
    // Told even when the number is the same as before, since the row is now another table's; 0
    // means no row.
    emit currentRowChanged(currentRow);
}

void TTruthTableGrid::SetMarkedRows(std::shared_ptr<const RowDifferenceT> differences)
{
    marked = table ? std::move(differences) : nullptr;
    viewport()->update();
}

bool TTruthTableGrid::RowMarked(int64_t gridRow) const
{
    // RowCount() includes the header: with 3 variables it is 9, so grid rows 1 to 8 ask for table
    // rows 0 to 7.
    return marked && gridRow >= 1 && gridRow < RowCount() && marked->Differs(gridRow - 1);
}

int TTruthTableGrid::ColCount() const { return table ? table->VarCount() + 1 : 1; }

int64_t TTruthTableGrid::RowCount() const { return table ? int64_t{table->TableRows()} + 1 : 1; }

QString TTruthTableGrid::Cell(int column, int64_t row) const
{
    return table ? QString::fromStdString(table->CellText(column, row)) : QString();
}

int64_t TTruthTableGrid::TopRow() const { return int64_t{verticalScrollBar()->value()} + 1; }

// The cells' texts are read from the table at each paint, so a repaint shows a changed value.
void TTruthTableGrid::UpdateCells() { viewport()->update(); }

// Takes a target outside the grid and clamps it, so the keys can pass row - 1 or a page further
// without checks. The header cannot become current. A move along the row emits no signal.
void TTruthTableGrid::SetCurrent(int column, int64_t row)
{
    if (!table)
        return;
    const int64_t previousRow = currentRow;
    currentRow = std::clamp<int64_t>(row, 1, RowCount() - 1);
    currentCol = std::clamp(column, 0, ColCount() - 1);
    ScrollToCurrent();
    viewport()->update();
    if (currentRow != previousRow)
        emit currentRowChanged(currentRow);
}

// At least 1, even in a viewport too low for a row, so that the page keys still move.
int TTruthTableGrid::VisibleRows() const
{
    // Whole normal rows that fit below the header.
    return std::max(1, (viewport()->height() - CellHeight) / CellHeight);
}

// F stands right after the arguments when they fit, and otherwise at the viewport's right edge.
// With cells 50 wide, 6 arguments and a viewport of 220, it is min(300, 170) = 170.
int TTruthTableGrid::FunctionLeft() const
{
    const int argumentsWidth = (ColCount() - 1) * CellWidth;
    return std::max(0, std::min(argumentsWidth, viewport()->width() - CellWidth));
}

// The cell without its grid lines. An argument cell scrolled partly away may start left of 0 or
// reach beneath F, so whoever paints it has to clip.
QRect TTruthTableGrid::CellRect(int column, int y) const
{
    const int left = column == ColCount() - 1 ? FunctionLeft() : column * CellWidth - horizontalScrollBar()->value();
    return {left, y, DefaultColWidth, DefaultRowHeight};
}

// Needed after a change of the table or of the viewport's size, as both ranges depend on them.
void TTruthTableGrid::UpdateScrollBars()
{
    const int64_t normalRows = RowCount() - 1;
    // The largest value puts the last row at the bottom: 16 rows with 10 visible give 6, which
    // shows rows 7 to 16.
    const int64_t maxTop = std::max<int64_t>(0, normalRows - VisibleRows());
    verticalScrollBar()->setRange(0, static_cast<int>(maxTop));
    verticalScrollBar()->setPageStep(VisibleRows());
    verticalScrollBar()->setSingleStep(1);
    // Only the argument columns scroll, in the width the function column leaves them.
    const int argumentsWidth = (ColCount() - 1) * CellWidth;
    // With 300 of arguments and F at 170, the range ends at 130, where the last argument touches
    // F.
    horizontalScrollBar()->setRange(0, std::max(0, argumentsWidth - FunctionLeft()));
    horizontalScrollBar()->setPageStep(std::max(CellWidth, FunctionLeft()));
}

// Scrolls no further than needed. With rows 1 to 10 in view, moving to row 12 sets the value to 2,
// which shows rows 3 to 12.
void TTruthTableGrid::ScrollToCurrent()
{
    const int64_t top = TopRow();
    const int visible = VisibleRows();
    if (currentRow < top)
        verticalScrollBar()->setValue(static_cast<int>(currentRow - 1));
    else if (currentRow >= top + visible)
        verticalScrollBar()->setValue(static_cast<int>(currentRow - visible));
    // The function column is in view at any scroll position.
    if (currentCol == ColCount() - 1)
        return;
    const int left = currentCol * CellWidth;
    const int hs = horizontalScrollBar()->value();
    if (left < hs)
        horizontalScrollBar()->setValue(left);
    else if (left + CellWidth > hs + FunctionLeft())
        horizontalScrollBar()->setValue(left + CellWidth - FunctionLeft());
}

void TTruthTableGrid::PaintCell(QPainter &p, int column, int64_t row, int y) const
{
    const QPalette &pal = palette();
    const bool fixed = row == 0;
    const bool selected = !fixed && row == currentRow;
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    const QRect cell = CellRect(column, y);
    // The selection shows over a mark.
    p.fillRect(cell, selected         ? pal.color(group, QPalette::Highlight)
                     : fixed          ? pal.color(QPalette::Button)
                     : RowMarked(row) ? MarkedColour
                                      : pal.color(QPalette::Base));
    p.setPen(selected ? pal.color(group, QPalette::HighlightedText)
                      : pal.color(fixed ? QPalette::ButtonText : QPalette::Text));
    p.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromStdString(table->CellText(column, row)));
    // QRect::right() and bottom() are the last pixels inside the cell, so + 1 is where the grid
    // line runs.
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(cell.right() + 1, y, cell.right() + 1, y + CellHeight - 1);
    p.drawLine(cell.left(), cell.bottom() + 1, cell.right() + 1, cell.bottom() + 1);
}

void TTruthTableGrid::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const QPalette &pal = palette();
    p.fillRect(viewport()->rect(), pal.color(QPalette::Base));
    if (!table)
        return;

    const int functionColumn = ColCount() - 1;
    const int functionLeft = FunctionLeft();
    const int xOffset = horizontalScrollBar()->value();
    const int firstCol = xOffset / CellWidth;
    // The column under the last pixel before F. With cells 50 wide, offset 130 and F at 170,
    // columns 2 (cut at the left) to 5 are drawn.
    const int lastCol = std::min(functionColumn - 1, (xOffset + functionLeft - 1) / CellWidth);
    const int64_t top = TopRow();
    // One row more than fits whole, to fill the partly visible strip at the bottom.
    const int64_t lastRow = std::min(RowCount() - 1, top + VisibleRows());
    // The rows drawn are lastRow - top + 1, and the header makes one more.
    const int rowsBottom = int(lastRow - top + 2) * CellHeight;

    auto paintRow = [&](int64_t row, int y) {
        p.save();
        // Without the clip an argument column cut by F would paint into it; the restore lifts it
        // before F is drawn.
        p.setClipRect(0, 0, functionLeft, viewport()->height());
        for (int c = firstCol; c <= lastCol && functionLeft > 0; ++c)
            PaintCell(p, c, row, y);
        p.restore();
        PaintCell(p, functionColumn, row, y);
    };

    paintRow(0, 0);
    int y = CellHeight;
    for (int64_t row = top; row <= lastRow; ++row, y += CellHeight)
        paintRow(row, y);
    // The column cut where it scrolls beneath F gets the grid line it would have there.
    if (functionLeft > 0) {
        p.setPen(pal.color(QPalette::Mid));
        p.drawLine(functionLeft - 1, 0, functionLeft - 1, rowsBottom - 1);
    }
    if (hasFocus() && currentRow >= top && currentRow <= lastRow) {
        const QRect cell = CellRect(currentCol, int(currentRow - top + 1) * CellHeight);
        // One pixel less than in paintRow, so the dotted frame spares the grid line drawn beside
        // F.
        if (currentCol != functionColumn)
            p.setClipRect(0, 0, functionLeft - 1, viewport()->height());
        p.setPen(QPen(pal.color(QPalette::HighlightedText), 1, Qt::DotLine));
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, hence the -
        // 1 to stay inside the cell.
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
    // Ctrl, Alt and Meta with a value key are left to the shortcuts.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    switch (event->key()) {
    case Qt::Key_0:
    case Qt::Key_1:
    case Qt::Key_Space:
    case Qt::Key_Minus:
    case Qt::Key_X:
        if (!plain) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        // Only a request: the cell shows the new value once the table has it and the grid is
        // repainted. Minus and X both ask for a don't-care.
        RequestValue(currentRow, event->key() == Qt::Key_Space ? Toggled(currentRow)
                                 : event->key() == Qt::Key_0   ? RowValueT::Zero
                                 : event->key() == Qt::Key_1   ? RowValueT::One
                                                               : RowValueT::DontCare);
        break;
    case Qt::Key_Up: SetCurrent(currentCol, currentRow - 1); break;
    case Qt::Key_Down: SetCurrent(currentCol, currentRow + 1); break;
    case Qt::Key_PageUp: SetCurrent(currentCol, currentRow - VisibleRows()); break;
    case Qt::Key_PageDown: SetCurrent(currentCol, currentRow + VisibleRows()); break;
    case Qt::Key_Left: SetCurrent(currentCol - 1, currentRow); break;
    case Qt::Key_Right: SetCurrent(currentCol + 1, currentRow); break;
    // Ctrl goes to the first row in the same column; without it, to the first column in the same
    // row.
    case Qt::Key_Home: ctrl ? SetCurrent(currentCol, 1) : SetCurrent(0, currentRow); break;
    case Qt::Key_End:
        if (ctrl) {
            SetCurrent(currentCol, RowCount() - 1);
        } else {
            // F is always in view; End shows the end of the row as well, the
            // last arguments beside F, as Home shows its start.
            SetCurrent(ColCount() - 1, currentRow);
            // ScrollToCurrent leaves the horizontal position alone for the function column, so it
            // is set here.
            horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
        }
        break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

// False for the header, right of F and below the last row. The outputs may have been written by
// then, so they count only when it returns true.
bool TTruthTableGrid::CellAt(QPoint pos, int &column, int64_t &row) const
{
    if (!table || pos.y() < CellHeight)
        return false;
    const int functionLeft = FunctionLeft();
    column = ColCount() - 1;
    if (pos.x() < functionLeft)
        column = std::min(column - 1, (pos.x() + horizontalScrollBar()->value()) / CellWidth);
    else if (pos.x() >= functionLeft + CellWidth)
        return false;
    // With cells 20 high and row 3 on top, y = 65 gives 3 + 45 / 20 = row 5.
    row = TopRow() + (pos.y() - CellHeight) / CellHeight;
    return row < RowCount();
}

void TTruthTableGrid::mousePressEvent(QMouseEvent *event)
{
    int column = 0;
    int64_t row = 0;
    if (CellAt(event->position().toPoint(), column, row))
        SetCurrent(column, row);
}

void TTruthTableGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    int column = 0;
    int64_t row = 0;
    if (event->button() != Qt::LeftButton || !CellAt(event->position().toPoint(), column, row))
        return;
    SetCurrent(column, row);
    // A double click in an argument column toggles F of that row too.
    RequestValue(row, Toggled(row));
}

// A don't-care becomes 1, like a 0. Takes a grid row and needs a table and a row from 1 on, which
// both callers have made sure of.
RowValueT TTruthTableGrid::Toggled(int64_t row) const
{
    return table->RowValue(row - 1) == RowValueT::One ? RowValueT::Zero : RowValueT::One;
}

void TTruthTableGrid::RequestValue(int64_t row, RowValueT value)
{
    // The signal carries the grid row, counted from 1, not the table row.
    if (table && row >= 1 && row < RowCount())
        emit functionValueRequested(row, value);
}

void TTruthTableGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The new size changes how many rows fit and where F stands; with the old ranges the last rows
    // or arguments could be out of reach.
    UpdateScrollBars();
}
