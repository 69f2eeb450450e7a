#pragma once

// The variative part by multiplying the product out in full, list by list, as
// the program once did. Kept beside the tests and the benchmark as the reference
// that the search in FindVariativePart must agree with.

#include "Implicant.h"
#include "MdnfRun.h"

#include <cstdint>
#include <limits>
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

// FindVariativePart as the steps once stood, over the first rowLimit rows at
// most. Needs FindNecessaryPart to have run.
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
