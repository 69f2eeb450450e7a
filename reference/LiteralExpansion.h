#pragma once

// The variative part by multiplying the product of the rows' sums out in full,
// list by list: slow, and its longest product grows past any memory for some
// tables, but plainly right. The tests and the benchmark hold the search in
// FindVariativePart against it.

#include "minimise/Cube.h"
#include "minimise/MdnfRun.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

// The conjunctions of every member of a with every member of b, in that order
// (b changing faster), leaving out pairs with a variable plain in one and negated
// in the other. Equal results are all kept.
inline std::vector<CubeT> MultiplyLists(const std::vector<CubeT> &a, const std::vector<CubeT> &b)
{
    std::vector<CubeT> product;
    product.reserve(a.size() * b.size());
    for (const CubeT &x : a)
        for (const CubeT &y : b)
            if ((x.care & y.care & (x.value ^ y.value)) == 0)
                product.push_back({static_cast<uint16_t>(x.care | y.care), static_cast<uint16_t>(x.value | y.value)});
    return product;
}

// The fewest literals of a member, or `none` for an empty list.
inline int32_t MinSize(const std::vector<CubeT> &list, int32_t none)
{
    int32_t smallest = none;
    for (const CubeT &member : list)
        smallest = std::min(smallest, member.Literals());
    return smallest;
}

// The members of k literals, in list order.
inline std::vector<CubeT> SelectBySize(const std::vector<CubeT> &list, int32_t k)
{
    std::vector<CubeT> selected;
    for (const CubeT &member : list)
        if (member.Literals() == k)
            selected.push_back(member);
    return selected;
}

// The sums that FindVariativePart multiplies: for each row that CoverCount
// leaves, the primes that cover it, in prime order.
inline std::vector<std::vector<CubeT>> RowSums(const MdnfRunT &run)
{
    std::vector<std::vector<CubeT>> sums;
    for (int32_t i = 0; i < run.OnesCount(); ++i) {
        if (run.CoverCount()[i] == 0)
            continue;
        std::vector<CubeT> &sum = sums.emplace_back();
        for (int32_t j = 0; j < run.SdnfCount(); ++j)
            if (run.CoverTable().Covers(i, j))
                sum.push_back(run.SdnfList()[j]);
    }
    return sums;
}

inline uint32_t CubeKey(const CubeT &cube) { return uint32_t{cube.care} << 16 | cube.value; }
inline CubeT KeyCube(uint32_t key) { return {static_cast<uint16_t>(key >> 16), static_cast<uint16_t>(key)}; }

// How long the product is after each row, counted per partial cube rather
// than term by term, so that any size can be known beforehand.
inline std::vector<double> ProductLengths(const MdnfRunT &run)
{
    std::vector<double> lengths;
    std::unordered_map<uint32_t, double> counts{{0, 1.0}}, next;
    for (const std::vector<CubeT> &sum : RowSums(run)) {
        double length = 0;
        for (const auto &[key, count] : counts) {
            const CubeT partial = KeyCube(key);
            for (const CubeT &prime : sum) {
                if ((prime.care & partial.care & (prime.value ^ partial.value)) != 0)
                    continue;
                next[CubeKey({static_cast<uint16_t>(partial.care | prime.care),
                              static_cast<uint16_t>(partial.value | prime.value)})] += count;
                length += count;
            }
        }
        counts.swap(next);
        next.clear();
        lengths.push_back(length);
    }
    return lengths;
}

// The fewest literals of a term of the product (MdnfRunT::MaxVarCount + 1
// when it holds none) and how many terms have that many, repeats included,
// saturating at UINT64_MAX: multiplied forward row by row, counted per
// partial cube.
struct ShortestTermsT {
    int32_t size = MdnfRunT::MaxVarCount + 1;
    uint64_t count = 0;
};

inline ShortestTermsT ShortestTerms(const MdnfRunT &run)
{
    const auto saturatingAdd = [](uint64_t a, uint64_t b) {
        return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
    };
    const std::vector<std::vector<CubeT>> sums = RowSums(run);
    ShortestTermsT shortest;
    if (sums.empty())
        return shortest;
    std::unordered_map<uint32_t, uint64_t> counts{{0, 1}}, next;
    for (const std::vector<CubeT> &sum : sums) {
        for (const auto &[key, count] : counts) {
            const CubeT partial = KeyCube(key);
            for (const CubeT &prime : sum) {
                if ((prime.care & partial.care & (prime.value ^ partial.value)) != 0)
                    continue;
                uint64_t &to = next[CubeKey({static_cast<uint16_t>(partial.care | prime.care),
                                             static_cast<uint16_t>(partial.value | prime.value)})];
                to = saturatingAdd(to, count);
            }
        }
        counts.swap(next);
        next.clear();
    }
    for (const auto &[key, count] : counts) {
        const int32_t size = KeyCube(key).Literals();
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
    const std::vector<std::vector<CubeT>> sums = RowSums(run);
    const int32_t target = ShortestTerms(run).size;
    if (target > MdnfRunT::MaxVarCount)
        return 0;
    struct StepsT {
        bool reaches;
        uint64_t steps;
    };
    const auto walk = [&](const auto &self, size_t row, CubeT partial) -> StepsT {
        if (row == sums.size())
            return partial.Literals() == target ? StepsT{true, 1} : StepsT{false, 0};
        StepsT below{false, static_cast<uint64_t>(sums[row].size())};
        for (const CubeT &prime : sums[row]) {
            if ((prime.care & partial.care & (prime.value ^ partial.value)) != 0)
                continue;
            const StepsT child = self(self, row + 1,
                                      CubeT{static_cast<uint16_t>(partial.care | prime.care),
                                            static_cast<uint16_t>(partial.value | prime.value)});
            if (child.reaches) {
                below.reaches = true;
                below.steps += child.steps;
            }
        }
        return below.reaches ? below : StepsT{false, 0};
    };
    return walk(walk, 0, CubeT{}).steps;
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
    std::vector<CubeT> variativeList;
    // Longest product held on the way.
    int64_t longestProduct = 0;
};

// The variative part of FindVariativePart, by multiplying out the sums of the
// rows that CoverCount leaves, one row after another, over the first rowLimit
// of those rows at most. Needs FindNecessaryPart to have run.
inline LiteralExpansionT LiteralVariativePart(const MdnfRunT &run, size_t rowLimit = std::numeric_limits<size_t>::max())
{
    LiteralExpansionT expansion;
    std::vector<CubeT> product;
    bool first = true;
    size_t rows = 0;
    for (const std::vector<CubeT> &sum : RowSums(run)) {
        if (rows++ == rowLimit)
            return expansion;
        product = first ? sum : MultiplyLists(product, sum);
        expansion.longestProduct = std::max(expansion.longestProduct, static_cast<int64_t>(product.size()));
        first = false;
    }
    expansion.variativeList = SelectBySize(product, MinSize(product, MdnfRunT::MaxVarCount));
    expansion.finished = true;
    return expansion;
}
