/*
 * Keeps the function column and the optional don't-care column as parallel arrays of 64-bit words,
 * with row k at bit k & 63 of word k >> 6. Reset must lay out a table before rows are written,
 * since the setters index the columns without a bounds check. The edits here keep three things in
 * step: a don't-care row's value bit is clear, dontCareCount equals the bits set in the second
 * column, and bits past the last row are clear. The counts and searches rely on these.
 */
#include "table/TruthTable.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <new>

void TruthTableT::Reset(int32_t n, bool fill)
{
    assert(n >= 1 && n <= MaxVarCount);
    const int32_t rows = int32_t{1} << n;
    // Rounds up to whole words: n = 3 gives 8 rows and (8 + 63) / 64 = 1 word, n = 7 gives 128
    // rows and 2 words.
    const size_t words = (static_cast<size_t>(rows) + 63) / 64;
    // Allocated before anything changes, so a table too large for the memory
    // leaves the one before intact.
    ColumnT column(static_cast<uint64_t *>(std::calloc(words, sizeof(uint64_t))));
    if (!column)
        throw std::bad_alloc();
    if (fill) {
        std::fill_n(column.get(), words, ~uint64_t{0});
        // Keep the bits past the last row clear so that counting needs no mask.
        if ((rows & 63) != 0)
            column[words - 1] &= (uint64_t{1} << (rows & 63)) - 1;
    }
    bits = std::move(column);
    dontCares.reset();
    dontCareCount = 0;
    formula.reset();
    wordCount = words;
    varCount = n;
    tableRows = rows;
}

void TruthTableT::Clear()
{
    varCount = 0;
    tableRows = 0;
    wordCount = 0;
    bits.reset();
    dontCares.reset();
    dontCareCount = 0;
    formula.reset();
}

void TruthTableT::SetDontCare(int64_t row)
{
    if (!dontCares) {
        dontCares.reset(static_cast<uint64_t *>(std::calloc(wordCount, sizeof(uint64_t))));
        if (!dontCares)
            throw std::bad_alloc();
    }
    const uint64_t bit = uint64_t{1} << (row & 63);
    const size_t w = static_cast<uint64_t>(row) >> 6;
    // Counts the row only when its bit is new, so marking a row twice leaves dontCareCount right.
    if ((dontCares[w] & bit) == 0) {
        dontCares[w] |= bit;
        ++dontCareCount;
    }
    bits[w] &= ~bit;
}

// Needs the second column to exist; SetValue ensures this by calling only while dontCareCount is
// not 0.
void TruthTableT::ClearDontCare(int64_t row)
{
    const uint64_t bit = uint64_t{1} << (row & 63);
    const size_t w = static_cast<uint64_t>(row) >> 6;
    if ((dontCares[w] & bit) != 0) {
        dontCares[w] &= ~bit;
        --dontCareCount;
    }
}

void TruthTableT::SetDontCareWord(int64_t w, uint64_t word)
{
    word &= RowsOfWord(w);
    const auto at = static_cast<size_t>(w);
    if (!dontCares) {
        // With no column there is nothing to clear, so an empty word costs no allocation.
        if (word == 0)
            return;
        dontCares.reset(static_cast<uint64_t *>(std::calloc(wordCount, sizeof(uint64_t))));
        if (!dontCares)
            throw std::bad_alloc();
    }
    // The difference may be negative: replacing 0b0111 with 0b1000 adds 1 - 3 = -2.
    dontCareCount += std::popcount(word) - std::popcount(dontCares[at]);
    dontCares[at] = word;
    bits[at] &= ~word;
}

int64_t TruthTableT::CountValue(bool v) const
{
    int64_t ones = 0;
    for (size_t w = 0; w < wordCount; ++w)
        ones += std::popcount(bits[w]);
    return v ? ones : tableRows - ones - dontCareCount;
}

int64_t TruthTableT::CountValue(bool v, int64_t from, int64_t to) const
{
    from = std::max<int64_t>(from, 0);
    to = std::min<int64_t>(to, tableRows);
    if (from >= to)
        return 0;
    const size_t first = static_cast<size_t>(from) >> 6;
    const size_t last = static_cast<size_t>(to - 1) >> 6;
    // For rows [70, 130), first is 1 and last is 2: firstMask drops bits 0 to 5 (rows 64 to 69),
    // and lastMask keeps bits 0 and 1 (rows 128 and 129).
    const uint64_t firstMask = ~uint64_t{0} << (from & 63);
    const uint64_t lastMask = ~uint64_t{0} >> (63 - ((to - 1) & 63));
    // Counts the ones, or the don't-cares, of the range.
    const auto count = [&](const uint64_t *column) {
        if (first == last)
            return int64_t{std::popcount(column[first] & firstMask & lastMask)};
        int64_t n = std::popcount(column[first] & firstMask) + std::popcount(column[last] & lastMask);
        for (size_t w = first + 1; w < last; ++w)
            n += std::popcount(column[w]);
        return n;
    };
    const int64_t ones = count(bits.get());
    if (v)
        return ones;
    // The second column may still be null when the count is 0, so it is not read then.
    return (to - from) - ones - (dontCareCount != 0 ? count(dontCares.get()) : 0);
}

int64_t TruthTableT::NextRowWithValue(int64_t from, bool v) const
{
    if (from >= tableRows)
        return tableRows;
    size_t w = static_cast<size_t>(from) >> 6;
    const auto of = [&](size_t at) { return v ? bits[at] : ZeroWord(static_cast<int64_t>(at)); };
    // Masks off the rows before `from` in the first word only; later words are taken whole.
    uint64_t word = of(w) & (~uint64_t{0} << (from & 63));
    while (word == 0) {
        if (++w == wordCount)
            return tableRows;
        word = of(w);
    }
    const int64_t row = static_cast<int64_t>(w) * 64 + std::countr_zero(word);
    return row < tableRows ? row : tableRows;
}

std::string TruthTableT::CellText(int column, int64_t gridRow) const
{
    if (column < 0 || column > varCount || gridRow < 0 || gridRow > tableRows || varCount == 0)
        return {};
    if (gridRow == 0)
        return column == varCount ? "F" : "X" + std::to_string(column + 1);
    const int64_t row = gridRow - 1;
    if (column == varCount && IsDontCare(row))
        return "-";
    const bool bit = column == varCount ? Value(row) : Argument(row, column);
    return bit ? "1" : "0";
}
