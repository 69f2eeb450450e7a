#include "TruthTable.h"

#include <bit>
#include <cassert>

void TruthTableT::Reset(int32_t n, bool fill)
{
    assert(n >= 1 && n <= MaxVarCount);
    const int32_t rows = int32_t{1} << n;
    // Allocated before anything changes, so a table too large for the memory
    // leaves the one before intact.
    std::vector<uint64_t> column((static_cast<size_t>(rows) + 63) / 64, fill ? ~uint64_t{0} : uint64_t{0});
    // Keep the bits past the last row clear so that counting needs no mask.
    if (fill && (rows & 63) != 0)
        column.back() &= (uint64_t{1} << (rows & 63)) - 1;
    bits.swap(column);
    varCount = n;
    tableRows = rows;
}

void TruthTableT::Clear()
{
    varCount = 0;
    tableRows = 0;
    std::vector<uint64_t>().swap(bits);
}

int64_t TruthTableT::CountValue(bool v) const
{
    int64_t ones = 0;
    for (uint64_t w : bits)
        ones += std::popcount(w);
    return v ? ones : tableRows - ones;
}

int64_t TruthTableT::NextRowWithValue(int64_t from, bool v) const
{
    if (from >= tableRows)
        return tableRows;
    size_t w = static_cast<size_t>(from) >> 6;
    uint64_t word = (v ? bits[w] : ~bits[w]) & (~uint64_t{0} << (from & 63));
    while (word == 0) {
        if (++w == bits.size())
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
