/*
 * Keeps what was derived from a table and gives it again while the number of variables and the
 * column of values stay the same. Minimal forms have one slot for each termValue; the polynomial
 * has a single slot, and the Post classes are valid only along with it. Results go out as
 * references to members, so a call for another table can change what an earlier reference shows.
 */
#include "describe/DerivedResults.h"

#include "table/TruthTable.h"

namespace {

// The rows with F = 1, and after them the don't-cares when there are any: a
// table without them has a shorter key than any with.
std::vector<uint64_t> Column(const TruthTableT &table)
{
    const auto words = static_cast<size_t>(table.WordCount());
    std::vector<uint64_t> column(table.HasDontCares() ? 2 * words : words, 0);
    table.ForEachRowWithValue(true, [&](int64_t row) {
        // Row 70 is bit 6 of word 1: 70 >> 6 is 1 and 70 & 63 is 6.
        column[static_cast<size_t>(row) >> 6] |= uint64_t{1} << (row & 63);
        return true;
    });
    if (table.HasDontCares())
        for (size_t w = 0; w < words; ++w)
            column[words + w] = table.DontCareWord(static_cast<int64_t>(w));
    return column;
}

} // namespace

const MinimalFormsT &DerivedResultsT::MinimalForms(const TruthTableT &table, bool termValue)
{
    KeptT &slot = kept[termValue ? 1 : 0];
    // The number of variables is part of the key because small tables of different sizes can have
    // the same words.
    if (std::vector<uint64_t> column = Column(table); slot.varCount != table.VarCount() || slot.column != column) {
        // The key is written after the search, so an exception thrown by the search leaves the old
        // forms under their old key.
        slot.forms = FindMinimalForms(table, termValue, searchOptions);
        slot.varCount = table.VarCount();
        slot.column = std::move(column);
    }
    return slot.forms;
}

bool DerivedResultsT::HasMinimalForms(const TruthTableT &table, bool termValue) const
{
    const KeptT &slot = kept[termValue ? 1 : 0];
    return slot.varCount == table.VarCount() && slot.column == Column(table);
}

void DerivedResultsT::KeepMinimalForms(const TruthTableT &table, bool termValue, MinimalFormsT forms)
{
    KeptT &slot = kept[termValue ? 1 : 0];
    slot.forms = std::move(forms);
    slot.varCount = table.VarCount();
    slot.column = Column(table);
}

const ZhegalkinT &DerivedResultsT::Zhegalkin(const TruthTableT &table)
{
    const bool keep = table.VarCount() <= KeptZhegalkinVarCount;
    if (keep && zhegalkinVarCount == table.VarCount() && zhegalkinColumn == Column(table))
        return zhegalkin;
    // The classes kept belong to the polynomial about to be replaced. PostClasses calls this
    // method before it looks at the flag, and so sees that it must analyse again.
    postClassesKept = false;
    zhegalkin.coefficients = ZhegalkinCoefficients(table);
    zhegalkin.counts = CountMonomials(zhegalkin.coefficients, table.VarCount());
    // A polynomial too large to keep still overwrites the kept one, so the old key must go as
    // well; 0 matches no table of one or more variables.
    zhegalkinVarCount = keep ? table.VarCount() : 0;
    zhegalkinColumn = keep ? Column(table) : std::vector<uint64_t>();
    return zhegalkin;
}

const PostClassesT &DerivedResultsT::PostClasses(const TruthTableT &table)
{
    const ZhegalkinT &polynomial = Zhegalkin(table);
    if (!postClassesKept || table.VarCount() > KeptZhegalkinVarCount) {
        postClasses = AnalysePostClasses(table, polynomial.coefficients);
        postClassesKept = true;
    }
    return postClasses;
}
