/*
 * Holds the last forms found for each term value beside the variable count and packed column they
 * belong to. A lookup packs the table's column and compares it with the slot; a mismatch starts a
 * search that overwrites the slot, so a reference returned earlier then reads the new forms.
 */
#include "MinimalFormsMemo.h"

#include "TruthTable.h"

#include <vector>

namespace {

struct KeptT {
    int32_t varCount = 0;
    std::vector<uint64_t> column;
    MinimalFormsT forms;
};

std::vector<uint64_t> Column(const TruthTableT &table)
{
    std::vector<uint64_t> column(static_cast<size_t>((table.TableRows() + 63) / 64), 0);
    table.ForEachRowWithValue(true, [&](int64_t row) {
        column[static_cast<size_t>(row) >> 6] |= uint64_t{1} << (row & 63);
        return true;
    });
    return column;
}

KeptT &Slot(bool termValue)
{
    static KeptT kept[2];
    return kept[termValue ? 1 : 0];
}

bool Holds(const KeptT &slot, const TruthTableT &table, const std::vector<uint64_t> &column)
{
    // The count must match too: up to six variables fill one word, so the column 0x2 could be N =
    // 1 or N = 2.
    return slot.varCount == table.VarCount() && slot.column == column;
}

} // namespace

const MinimalFormsT &MinimalFormsOf(const TruthTableT &table, bool termValue)
{
    KeptT &slot = Slot(termValue);
    if (std::vector<uint64_t> column = Column(table); !Holds(slot, table, column)) {
        slot.forms = FindMinimalForms(table, termValue);
        slot.varCount = table.VarCount();
        slot.column = std::move(column);
    }
    return slot.forms;
}

bool MinimalFormsKept(const TruthTableT &table, bool termValue) { return Holds(Slot(termValue), table, Column(table)); }

void KeepMinimalForms(const TruthTableT &table, bool termValue, MinimalFormsT forms)
{
    KeptT &slot = Slot(termValue);
    slot.forms = std::move(forms);
    slot.varCount = table.VarCount();
    slot.column = Column(table);
}
