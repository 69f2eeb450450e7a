/*
 * Evaluates the formula 64 rows to a word and XORs that with the table's words, so a set bit that
 * survives the care mask is a row where the two disagree. One path walks the whole table in blocks
 * to count and list such rows; the other answers for one row from a cached block.
 */
#include "analysis/Comparison.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace {

// The formula over exactly the table's variables, so that its program's
// words line up with the table's.
FormulaT OverTable(const FormulaT &formula, const TruthTableT &table)
{
    assert(!table.Empty() && !formula.Empty() && formula.HighestVariable() <= table.VarCount());
    FormulaT over = formula;
    over.SetMinVarCount(table.VarCount());
    return over;
}

} // namespace

ComparisonT CompareWithTable(const FormulaT &formula, const TruthTableT &table, size_t maxListed)
{
    const FormulaProgramT program(OverTable(formula, table));
    ComparisonT comparison;
    comparison.rows = table.TableRows() - table.DontCareCount();
    comparison.specifiedOnly = table.HasDontCares();
    // Sized for the largest block; a shorter last block fills only the front.
    std::vector<uint64_t> words(static_cast<size_t>(std::min(table.WordCount(), FormulaProgramT::BlockWords)));
    for (int64_t first = 0; first < table.WordCount(); first += FormulaProgramT::BlockWords) {
        const int64_t count = std::min(table.WordCount() - first, FormulaProgramT::BlockWords);
        program.EvaluateWords(first, count, words.data());
        for (int64_t k = 0; k < count; ++k) {
            // Both keep the bits past the last row clear.
            uint64_t differs = (words[static_cast<size_t>(k)] ^ table.Word(first + k)) & table.CareWord(first + k);
            // Counted before the loop below, which clears bits of `differs` and stops once the
            // list is full.
            comparison.differing += std::popcount(differs);
            // Each step drops the lowest set bit: bits 1 and 3 of word 2 list rows 129 and 131.
            for (; differs != 0 && comparison.listed.size() < maxListed; differs &= differs - 1)
                comparison.listed.push_back((first + k) * 64 + std::countr_zero(differs));
        }
    }
    return comparison;
}

RowDifferenceT::RowDifferenceT(const FormulaT &formula, const TruthTableT &table)
    : table(table), program(OverTable(formula, table))
{
}

bool RowDifferenceT::Differs(int64_t row) const
{
    assert(row >= 0 && row < table.TableRows());
    const int64_t word = row >> 6;
    // Block starts are multiples of BlockWords, so the initial -1 matches none and the first call
    // evaluates.
    if (const int64_t first = word - word % FormulaProgramT::BlockWords; first != blockFirst) {
        block.resize(static_cast<size_t>(std::min(table.WordCount() - first, FormulaProgramT::BlockWords)));
        program.EvaluateWords(first, static_cast<int64_t>(block.size()), block.data());
        blockFirst = first;
    }
    // Row 200 is bit 8 of word 3.
    return (((block[static_cast<size_t>(word - blockFirst)] ^ table.Word(word)) & table.CareWord(word)) >> (row & 63)) &
           1;
}
