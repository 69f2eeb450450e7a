#include "table/TruthTable.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <new>

void TruthTableT::Reset(int32_t n, bool fill)
{
    assert(n >= 1 && n <= MaxVarCount);
    const int32_t rows = int32_t{1} << n;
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
    formula.reset();
}

int64_t TruthTableT::CountValue(bool v) const
{
    int64_t ones = 0;
    for (size_t w = 0; w < wordCount; ++w)
        ones += std::popcount(bits[w]);
    return v ? ones : tableRows - ones;
}

int64_t TruthTableT::CountValue(bool v, int64_t from, int64_t to) const
{
    from = std::max<int64_t>(from, 0);
    to = std::min<int64_t>(to, tableRows);
    if (from >= to)
        return 0;
    const size_t first = static_cast<size_t>(from) >> 6;
    const size_t last = static_cast<size_t>(to - 1) >> 6;
    const uint64_t firstMask = ~uint64_t{0} << (from & 63);
    const uint64_t lastMask = ~uint64_t{0} >> (63 - ((to - 1) & 63));
    int64_t ones = 0;
    if (first == last) {
        ones = std::popcount(bits[first] & firstMask & lastMask);
    } else {
        ones = std::popcount(bits[first] & firstMask) + std::popcount(bits[last] & lastMask);
        for (size_t w = first + 1; w < last; ++w)
            ones += std::popcount(bits[w]);
    }
    return v ? ones : (to - from) - ones;
}

int64_t TruthTableT::NextRowWithValue(int64_t from, bool v) const
{
    if (from >= tableRows)
        return tableRows;
    size_t w = static_cast<size_t>(from) >> 6;
    uint64_t word = (v ? bits[w] : ~bits[w]) & (~uint64_t{0} << (from & 63));
    while (word == 0) {
        if (++w == wordCount)
            return tableRows;
        word = v ? bits[w] : ~bits[w];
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
    const bool bit = column == varCount ? Value(row) : Argument(row, column);
    return bit ? "1" : "0";
}
