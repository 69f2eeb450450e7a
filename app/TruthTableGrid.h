#pragma once

#include <QAbstractScrollArea>

#include <QColor>

#include <cstdint>
#include <memory>

#include "table/TruthTable.h"

class QPainter;
class RowDifferenceT;

// The truth table grid: a view of a TruthTableT that paints only the cells in
// view, so a table of 2^30 rows shows and scrolls as fast as a small
// one. Row 0 is the header and stays in view; whole rows are selected. The
// vertical scroll bar counts rows, not pixels, which keeps 2^30 rows within
// the range of a scroll bar. The function column F stays in view too: right
// after the argument columns while they all fit, else frozen at the right edge
// with the argument columns scrolling beneath it. The grid never changes the
// table: Space, a double click, 0, 1, - and x on a row ask for a new F, and
// the owner of the table decides; the arguments cannot be edited. Rows may be
// marked, by a background colour, as those where a formula checked against
// the table differs from it.
class TTruthTableGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int DefaultColWidth = 64;
    static constexpr int DefaultRowHeight = 24;
    static constexpr int GridLineWidth = 1;
    // The background of a marked row that is not selected.
    static inline const QColor MarkedColour{255, 205, 205};

    explicit TTruthTableGrid(QWidget *parent = nullptr);

    // Shows `table`, which must outlive the grid or the next SetTable; nullptr
    // shows nothing. Selects the first row, or none without a table, and
    // marks none.
    void SetTable(const TruthTableT *table);
    // Marks the rows where `differences` says the formula differs, asking it
    // only about the rows painted; nullptr marks none. It must be of the
    // table shown, which must keep its function while the marks stand: the
    // owner clears them at an edit.
    void SetMarkedRows(std::shared_ptr<const RowDifferenceT> differences);
    // Whether the grid row (1 .. TableRows) is marked.
    bool RowMarked(int64_t gridRow) const;

    int ColCount() const;
    int64_t RowCount() const;
    QString Cell(int column, int64_t row) const;

    // The selected grid row (1 .. TableRows), 0 without a table.
    int64_t Row() const { return currentRow; }
    // The current column (0 .. VarCount, VarCount being F).
    int Col() const { return currentCol; }
    // Selects the cell, clamped to the table, and scrolls it into view.
    void SetCurrent(int column, int64_t row);
    // The first normal row in view, just below the header.
    int64_t TopRow() const;
    // Paints the cells again after the table's values changed.
    void UpdateCells();

signals:
    // The selected row, Row(), changed, or a new table was shown (whose first
    // row is selected); 0 when the grid shows nothing.
    void currentRowChanged(int64_t gridRow);
    // F of the grid row (1 .. TableRows) should become `value`: 0 and 1 set
    // it, - and x (X) make it a don't-care, Space and a double click on the
    // row toggle it between 0 and 1 (a don't-care becomes 1).
    void functionValueRequested(int64_t gridRow, RowValueT value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int VisibleRows() const;
    int FunctionLeft() const;
    QRect CellRect(int column, int y) const;
    void PaintCell(QPainter &painter, int column, int64_t row, int y) const;
    void UpdateScrollBars();
    void ScrollToCurrent();
    // The cell under a point of the viewport; false where there is none (the
    // header, right of F).
    bool CellAt(QPoint pos, int &column, int64_t &row) const;
    void RequestValue(int64_t row, RowValueT value);
    // The value Space and a double click ask for.
    RowValueT Toggled(int64_t row) const;

    const TruthTableT *table = nullptr;
    std::shared_ptr<const RowDifferenceT> marked;
    int64_t currentRow = 0;
    int currentCol = 0;
};
