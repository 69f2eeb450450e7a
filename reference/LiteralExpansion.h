#pragma once

// The variative part by multiplying the product of the rows' sums out in full,
// list by list: slow, and its longest product grows past any memory for some
// tables, but plainly right. The tests and the benchmark hold the search in
// FindVariativePart against it.

#include "minimise/Implicant.h"
#include "minimise/MdnfRun.h"

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

// The sums that FindVariativePart multiplies: for each row that CoverCount
// leaves, the primes that cover it, in prime order.
inline std::vector<ImpListT> RowSums(const MdnfRunT &run)
{
    std::vector<const ImplicantT *> primes;
    for (const ImplicantT &prime : run.SdnfList())
        primes.push_back(&prime);
    const int32_t m = run.OnesCount();
    std::vector<ImpListT> sums;
    for (int32_t i = 0; i < m; ++i) {
        if (run.CoverCount()[i] == 0)
            continue;
        ImpListT &sum = sums.emplace_back();
        for (int32_t j = 0; j < run.SdnfCount(); ++j)
            if (run.CoverTable()[static_cast<size_t>(i) + static_cast<size_t>(j) * m] != 0)
                sum.Append(*primes[j]);
    }
    return sums;
}

// How long the product is after each row, counted per (mask, value) pair
// rather than term by term, so that any size can be known beforehand.
inline std::vector<double> ProductLengths(const MdnfRunT &run)
{
    std::vector<double> lengths;
    std::vector<double> counts(65536, 0.0), next(65536, 0.0);
    std::vector<uint16_t> live{0}, nextLive;
    counts[0] = 1;
    for (const ImpListT &sum : RowSums(run)) {
        double length = 0;
        for (const uint16_t key : live) {
            const auto mask = static_cast<uint8_t>(key >> 8);
            const auto value = static_cast<uint8_t>(key);
            for (const ImplicantT &prime : sum) {
                if ((prime.mask & mask & (prime.value ^ value)) != 0)
                    continue;
                const auto to = static_cast<uint16_t>((mask | prime.mask) << 8 | (value | prime.value));
                if (next[to] == 0)
                    nextLive.push_back(to);
                next[to] += counts[key];
                length += counts[key];
            }
            counts[key] = 0;
        }
        live.swap(nextLive);
        nextLive.clear();
        counts.swap(next);
        lengths.push_back(length);
    }
    return lengths;
}

// The fewest literals of a term of the product (9 when it holds none) and how
// many terms have that many, repeats included, saturating at UINT64_MAX:
// multiplied forward row by row, counted per (mask, value) pair.
struct ShortestTermsT {
    int32_t size = 9;
    uint64_t count = 0;
};

inline ShortestTermsT ShortestTerms(const MdnfRunT &run)
{
    const auto saturatingAdd = [](uint64_t a, uint64_t b) {
        return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
    };
    const std::vector<ImpListT> sums = RowSums(run);
    ShortestTermsT shortest;
    if (sums.empty())
        return shortest;
    std::unordered_map<uint16_t, uint64_t> counts{{0, 1}}, next;
    for (const ImpListT &sum : sums) {
        for (const auto &[key, count] : counts) {
            const auto mask = static_cast<uint8_t>(key >> 8);
            const auto value = static_cast<uint8_t>(key);
            for (const ImplicantT &prime : sum) {
                if ((prime.mask & mask & (prime.value ^ value)) != 0)
                    continue;
                uint64_t &to = next[static_cast<uint16_t>((mask | prime.mask) << 8 | (value | prime.value))];
                to = saturatingAdd(to, count);
            }
        }
        counts.swap(next);
        next.clear();
    }
    for (const auto &[key, count] : counts) {
        const int32_t size = BitCount(key >> 8);
        if (size < shortest.size)
            shortest = {size, 0};
        if (size == shortest.size)
            shortest.count = saturatingAdd(shortest.count, count);
    }
    return shortest;
}

// The steps that the search's walk takes to list the shortest terms, counted
// on every partial product, one after the other, with nothing memoised. The
// walk goes on from a partial product only when a term of the shortest size
// lies below it; there it looks at each prime of the next row, and a whole
// product is a term it makes.
inline uint64_t WalkStepsPathByPath(const MdnfRunT &run)
{
    const std::vector<ImpListT> sums = RowSums(run);
    const int32_t target = ShortestTerms(run).size;
    if (target > 8)
        return 0;
    struct StepsT {
        bool reaches;
        uint64_t steps;
    };
    const auto walk = [&](const auto &self, size_t row, uint8_t mask, uint8_t value) -> StepsT {
        if (row == sums.size())
            return BitCount(mask) == target ? StepsT{true, 1} : StepsT{false, 0};
        StepsT below{false, static_cast<uint64_t>(sums[row].Count())};
        for (const ImplicantT &prime : sums[row]) {
            if ((prime.mask & mask & (prime.value ^ value)) != 0)
                continue;
            const StepsT child =
                self(self, row + 1, static_cast<uint8_t>(mask | prime.mask), static_cast<uint8_t>(value | prime.value));
            if (child.reaches) {
                below.reaches = true;
                below.steps += child.steps;
            }
        }
        return below.reaches ? below : StepsT{false, 0};
    };
    return walk(walk, 0, 0, 0).steps;
}

// How many rows can be multiplied before the product passes termLimit terms.
inline size_t RowsWithin(const std::vector<double> &lengths, double termLimit)
{
    size_t rows = 0;
    while (rows < lengths.size() && lengths[rows] <= termLimit)
        ++rows;
    return rows;
}

struct LiteralExpansionT {
    // False when it stopped at its row limit; the list is then empty.
    bool finished = false;
    ImpListT variativeList;
    // Longest product held on the way.
    int64_t longestProduct = 0;
};

// The variative part of FindVariativePart, by multiplying out the sums of the
// rows that CoverCount leaves, one row after another, over the first rowLimit
// of those rows at most. Needs FindNecessaryPart to have run.
inline LiteralExpansionT LiteralVariativePart(const MdnfRunT &run, size_t rowLimit = std::numeric_limits<size_t>::max())
{
    LiteralExpansionT expansion;
    std::vector<const ImplicantT *> primes;
    for (const ImplicantT &prime : run.SdnfList())
        primes.push_back(&prime);
    const int32_t m = run.OnesCount();

    ImpListT product;
    bool first = true;
    size_t rows = 0;
    for (int32_t i = 0; i < m; ++i) {
        if (run.CoverCount()[i] == 0)
            continue;
        if (rows++ == rowLimit)
            return expansion;
        ImpListT sum;
        for (int32_t j = 0; j < run.SdnfCount(); ++j)
            if (run.CoverTable()[static_cast<size_t>(i) + static_cast<size_t>(j) * m] != 0)
                (first ? product : sum).Append(*primes[j]);
        if (!first)
            product = MultiplyLists(product, sum);
        if (product.Count() > expansion.longestProduct)
            expansion.longestProduct = product.Count();
        first = false;
    }
    expansion.variativeList = SelectBySize(product, MinSize(product));
    expansion.finished = true;
    return expansion;
}
