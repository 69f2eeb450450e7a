#include "describe/DerivedResults.h"

#include "table/TruthTable.h"

namespace {

std::vector<uint64_t> Column(const TruthTableT &table)
{
    std::vector<uint64_t> column(static_cast<size_t>((table.TableRows() + 63) / 64), 0);
    table.ForEachRowWithValue(true, [&](int64_t row) {
        column[static_cast<size_t>(row) >> 6] |= uint64_t{1} << (row & 63);
        return true;
    });
    return column;
}

} // namespace

const MinimalFormsT &DerivedResultsT::MinimalForms(const TruthTableT &table, bool termValue)
{
    KeptT &slot = kept[termValue ? 1 : 0];
    if (std::vector<uint64_t> column = Column(table); slot.varCount != table.VarCount() || slot.column != column) {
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
    postClassesKept = false;
    zhegalkin.coefficients = ZhegalkinCoefficients(table);
    zhegalkin.counts = CountMonomials(zhegalkin.coefficients, table.VarCount());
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
