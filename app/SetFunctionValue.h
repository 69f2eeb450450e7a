#pragma once

#include <QUndoCommand>

#include <cstdint>
#include <functional>

#include "table/TruthTable.h"

// One edit of the function column: F of table row `row`, which is not
// `value`, becomes `value` (0, 1 or a don't-care), and undoing it puts back
// the value it had; either drops the formula the table was made from
// (TruthTableT::Formula). After every redo and undo, `changed(row)` tells of
// the change; it must not throw, as the undo stack does not expect it to.
class TSetFunctionValue : public QUndoCommand {
public:
    TSetFunctionValue(TruthTableT &table, int64_t row, RowValueT value, std::function<void(int64_t)> changed);

    void redo() override;
    void undo() override;

private:
    void Apply(RowValueT v);

    TruthTableT &table;
    int64_t row;
    RowValueT value;
    RowValueT before;
    std::function<void(int64_t)> changed;
};
