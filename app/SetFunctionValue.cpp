#include "app/SetFunctionValue.h"

#include <cassert>

TSetFunctionValue::TSetFunctionValue(TruthTableT &table, int64_t row, RowValueT value,
                                     std::function<void(int64_t)> changed)
    : table(table), row(row), value(value), before(table.RowValue(row)), changed(std::move(changed))
{
    assert(before != value);
}

void TSetFunctionValue::redo() { Apply(value); }

void TSetFunctionValue::undo() { Apply(before); }

void TSetFunctionValue::Apply(RowValueT v)
{
    // The formula the table was made from is no longer its function. An undo
    // back to the values it made does not bring it back either: the table
    // has a formula only from the making to the first edit.
    // The first don't-care allocates the table's second column: should that
    // fail, the row and the formula stay as they were.
    table.SetRowValue(row, v);
    table.SetFormula(nullptr);
    changed(row);
}
