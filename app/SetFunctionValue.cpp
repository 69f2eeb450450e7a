#include "app/SetFunctionValue.h"

#include <cassert>

#include "table/TruthTable.h"

TSetFunctionValue::TSetFunctionValue(TruthTableT &table, int64_t row, bool value, std::function<void(int64_t)> changed)
    : table(table), row(row), value(value), changed(std::move(changed))
{
    assert(table.Value(row) != value);
}

void TSetFunctionValue::redo() { Apply(value); }

// The command is made only for a row whose F differs from `value`, so the
// value before it is the other one.
void TSetFunctionValue::undo() { Apply(!value); }

void TSetFunctionValue::Apply(bool v)
{
    // The formula the table was made from is no longer its function. An undo
    // back to the values it made does not bring it back either: the table
    // has a formula only from the making to the first edit.
    table.SetFormula(nullptr);
    table.SetValue(row, v);
    changed(row);
}
