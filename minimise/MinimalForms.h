#pragma once

#include "minimise/CoverSearch.h"
#include "minimise/Cube.h"
#include "minimise/PrimeCubes.h"
#include "table/TruthTable.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

// Tables of up to this many variables are minimised to the end, however long
// that takes (a few functions take minutes); past it, the search has a time
// bound.
constexpr int32_t MaxAlwaysExactVarCount = 8;

struct MinimalFormsOptionsT {
    // At most this many forms are listed.
    size_t maxForms = 100;
    // For more than MaxAlwaysExactVarCount variables: how long the search for
    // the fewest literals and the listing may take.
    std::chrono::steady_clock::duration searchBound = std::chrono::seconds(2);
    // For up to MaxAlwaysExactVarCount variables: none, unless a benchmark
    // or a test sets one. Stopped there, the best form found is given,
    // unproven.
    std::optional<std::chrono::steady_clock::duration> exactBound;
    // How long the forms past the listed ones may be counted.
    std::chrono::steady_clock::duration countBound = std::chrono::milliseconds(20);
    CoverClockT clock = [] { return std::chrono::steady_clock::now(); };
    // A stop asked for here, or the flag set, ends the search as a bound
    // would.
    std::stop_token stop;
    const std::atomic<bool> *interrupted = nullptr;
    // As CoverLimitsT has them: how far the search has come, once a period,
    // and when a MIP solver joins it.
    CoverProgressCallbackT progress;
    std::chrono::steady_clock::duration progressPeriod = std::chrono::seconds(1);
    std::optional<std::chrono::steady_clock::duration> mipAfter = std::chrono::seconds(1);
};

// The minimal disjunctive (termValue true) or conjunctive (termValue false)
// forms of a function: the covers of the rows with F = termValue by prime
// cubes of those rows and the don't-cares, with the fewest literal
// occurrences. Every form of fewest literals is such a cover, as a cube that
// is not prime has a prime with fewer literals around it. A form is F on
// every row whose value is given.
struct MinimalFormsT {
    int32_t varCount = 0;
    bool termValue = true;
    // Every prime cube of the rows with F = termValue and the don't-cares
    // (PrimeCubes), in ListedBefore order.
    std::vector<CubeT> primes;
    // Per prime: it alone covers some row with F = termValue.
    std::vector<bool> essential;
    // The forms listed, each its primes' indices ascending, the forms in
    // ascending order; the constant !termValue is one form of no primes.
    std::vector<std::vector<int32_t>> forms;
    // Literal occurrences of each form.
    int64_t literals = 0;
    // How many forms of that many literals there are, as CoverCountT says.
    uint64_t formCount = 0;
    CoverCountT countKind = CoverCountT::Exact;
    // No form has fewer literals. When false, forms holds the best one the
    // search found within its bound.
    bool proven = true;
    // No form has fewer literals than this: `literals` when proven.
    int64_t lowerBound = 0;
    // The MIP solver proved the fewest literals before the search did.
    bool provenByMip = false;
    // How long the search took, by the options' clock.
    std::chrono::steady_clock::duration searchTime{};
    // Search nodes visited, for benchmarks.
    uint64_t nodes = 0;
};

// Needs 1 <= N <= MaxPrimeCubeVarCount.
MinimalFormsT FindMinimalForms(const TruthTableT &table, bool termValue, const MinimalFormsOptionsT &options = {});
