#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

// Which primes of an MDNF run cover which of its rows: for each row of
// OnesList, the indices of the SdnfList primes that cover it, ascending. Kept
// row by row rather than as a rows x primes grid: at sixteen variables a
// function can have tens of thousands of rows and of primes, and each prime
// covers only a few of the rows.
class CoverTableT {
public:
    int32_t RowCount() const { return start.empty() ? 0 : static_cast<int32_t>(start.size()) - 1; }
    std::span<const int32_t> Row(int32_t row) const
    {
        return {primes.data() + start[static_cast<size_t>(row)], primes.data() + start[static_cast<size_t>(row) + 1]};
    }
    // Prime `prime` is in the line of row `row`.
    bool Covers(int32_t row, int32_t prime) const { return std::ranges::binary_search(Row(row), prime); }

private:
    friend class MdnfRunT;

    // Row r's primes are primes[start[r] .. start[r + 1]).
    std::vector<int32_t> start;
    std::vector<int32_t> primes;
};
