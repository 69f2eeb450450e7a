#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

// A set cover problem: rows to cover, and columns, each covering some of the
// rows at a cost of at least 1.
struct CoverProblemT {
    int32_t rowCount = 0;
    // The rows of each column, 0 .. rowCount - 1, each list ascending.
    std::vector<std::vector<int32_t>> columnRows;
    std::vector<int32_t> costs;
    // Optional: permutations of the rows (row r goes to rows[r]) that are
    // thought to map every column to a column of the same cost. The search
    // checks each and ignores those that do not; the others shorten the
    // proof of the least cost and the listing, which takes the images of a
    // cover it finds for covers too. They change no least cost and no count,
    // only which covers are listed when there are more than maxCovers.
    std::vector<std::vector<int32_t>> rowSymmetries;
};

using CoverClockT = std::function<std::chrono::steady_clock::time_point()>;

// How far a search has come: the cheapest cover found so far, a cost that no
// cover goes below, and the time since it began.
struct CoverProgressT {
    int64_t best = 0;
    int64_t lowerBound = 0;
    std::chrono::steady_clock::duration elapsed{};
};
using CoverProgressCallbackT = std::function<void(const CoverProgressT &)>;

// How much a search may do. The clock is a parameter so that tests can make
// time pass as they need.
struct CoverLimitsT {
    // At most this many covers are listed.
    size_t maxCovers = 100;
    // How long the search for the least cost and the listing of covers of
    // that cost may take, from the call on; unset: as long as they need.
    std::optional<std::chrono::steady_clock::duration> searchBound;
    // How long the covers past the listed ones may be counted.
    std::chrono::steady_clock::duration countBound = std::chrono::milliseconds(20);
    CoverClockT clock = [] { return std::chrono::steady_clock::now(); };
    // A stop asked for here ends the search and the listing as their bound
    // would, and the count as its own: a person who will not wait.
    std::stop_token stop;
    // The same from a signal handler, which cannot ask a stop_source.
    const std::atomic<bool> *interrupted = nullptr;
    // Called on the search's thread every progressPeriod, from the first
    // period on, while the search for the least cost and the listing go on.
    CoverProgressCallbackT progress;
    std::chrono::steady_clock::duration progressPeriod = std::chrono::seconds(1);
    // A search for the least cost that takes longer than this gets a MIP
    // solver beside it; unset: none.
    std::optional<std::chrono::steady_clock::duration> mipAfter = std::chrono::seconds(1);
};

// What CoverResultT::count says.
enum class CoverCountT {
    // There are exactly `count` covers of the least cost.
    Exact,
    // There are more than `count`: counting stopped at its bound, past them.
    MoreThan,
    // There are at least `count`: counting stopped at a bound before it knew
    // of one more.
    AtLeast,
};

struct CoverResultT {
    // Every row lies in some column.
    bool feasible = false;
    // No cover costs less than `cost`. When the search bound (or a stop)
    // ended the search first, `covers` holds the cheapest cover it found,
    // polished by a short local search, alone.
    bool proven = false;
    int64_t cost = 0;
    // No cover costs less than this: `cost` when proven.
    int64_t lowerBound = 0;
    // Covers of that cost, each as its columns ascending, the covers in
    // ascending order; each cover is irredundant. Among several, which are
    // listed when there are more than maxCovers is the search's choice, the
    // same on every run that is not stopped by a bound.
    std::vector<std::vector<int32_t>> covers;
    uint64_t count = 0;
    CoverCountT countKind = CoverCountT::Exact;
    // Search nodes visited, for benchmarks.
    uint64_t nodes = 0;
    // The least cost came from the MIP solver, which proved it first.
    bool provenByMip = false;
    // From the call to the end of the search, by the limits' clock.
    std::chrono::steady_clock::duration elapsed{};
};

// The covers of least cost, by branch and bound over subproblems (the rows
// left and the columns not left out), each memoised, so that one reached again
// is not solved again. A node takes the columns that alone cover a row, drops
// dominated rows and columns, bounds its cost by a Lagrangian relaxation
// (subgradient optimisation, started from its parent's prices) and fixes
// columns by their reduced costs; rows that share no column are components,
// solved apart. It branches on a row with fewest columns: one child per
// column, the column taken and the ones before it left out, so that every
// cover is met once. The least cost comes first: a round within the root's
// bound, and where that finds no cover, a dive for a cheaper cover than the
// greedy one and a round below the dive's; the round that finds the least
// cost gives one cover of it. Then the listing of up to maxCovers + 1 and,
// when there are more than maxCovers, the count, in which components
// multiply. Past limits.mipAfter a MIP solver looks for the least cost on
// another thread, and whichever proves it first gives it.
CoverResultT FindMinimumCovers(const CoverProblemT &problem, const CoverLimitsT &limits = {});
