#pragma once

// What the parts of the cover search share: the problem as bit words, the
// levels of the search tree with the state of each node, the rows of the node
// at hand with their columns, and the count of nodes with the stop.

#include "minimise/CoverSearch.h"
#include "minimise/cover/CoverMip.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace cover {

using ClockT = std::chrono::steady_clock;
using WordsT = std::vector<uint64_t>;

// More than any cover costs: the cost of a subproblem without a cover.
constexpr int64_t NoCover = int64_t{1} << 60;

inline size_t Words(size_t bits) { return (bits + 63) / 64; }
inline bool Test(const uint64_t *words, int32_t bit) { return (words[bit >> 6] >> (bit & 63)) & 1; }
inline void Set(uint64_t *words, int32_t bit) { words[bit >> 6] |= uint64_t{1} << (bit & 63); }
inline void Clear(uint64_t *words, int32_t bit) { words[bit >> 6] &= ~(uint64_t{1} << (bit & 63)); }

inline uint64_t SaturatingAdd(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }
inline uint64_t SaturatingMultiply(uint64_t a, uint64_t b) { return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b; }

struct KeyHashT {
    size_t operator()(const WordsT &key) const
    {
        uint64_t h = 0x9E3779B97F4A7C15u ^ key.size();
        for (uint64_t word : key) {
            h ^= word + 0x9E3779B97F4A7C15u + (h << 6) + (h >> 2);
            h *= 0xBF58476D1CE4E5B9u;
        }
        return static_cast<size_t>(h ^ (h >> 31));
    }
};

// The problem as bits: each column's rows and each row's columns, and each
// row's columns as a list.
class CoverMatrixT {
public:
    explicit CoverMatrixT(const CoverProblemT &problem)
        : problem(problem), rowWords(Words(static_cast<size_t>(problem.rowCount))),
          columnWords(Words(problem.costs.size())), columnBits(problem.costs.size() * rowWords),
          rowColumnBits(static_cast<size_t>(problem.rowCount) * columnWords),
          rowColumns(static_cast<size_t>(problem.rowCount))
    {
        for (size_t c = 0; c < problem.columnRows.size(); ++c)
            for (int32_t r : problem.columnRows[c]) {
                Set(columnBits.data() + c * rowWords, r);
                Set(rowColumnBits.data() + static_cast<size_t>(r) * columnWords, static_cast<int32_t>(c));
                rowColumns[static_cast<size_t>(r)].push_back(static_cast<int32_t>(c));
            }
    }

    int32_t RowCount() const { return problem.rowCount; }
    size_t ColumnCount() const { return problem.costs.size(); }
    int32_t Cost(int32_t c) const { return problem.costs[static_cast<size_t>(c)]; }
    int64_t CostOf(const std::vector<int32_t> &columns) const
    {
        int64_t cost = 0;
        for (int32_t c : columns)
            cost += Cost(c);
        return cost;
    }
    // Column c's rows as a list, ascending.
    const std::vector<int32_t> &RowsOf(int32_t c) const { return problem.columnRows[static_cast<size_t>(c)]; }
    const std::vector<int32_t> &ColumnsOf(int32_t r) const { return rowColumns[static_cast<size_t>(r)]; }
    const uint64_t *ColumnBits(int32_t c) const { return columnBits.data() + static_cast<size_t>(c) * rowWords; }
    const uint64_t *RowColumnBits(int32_t r) const
    {
        return rowColumnBits.data() + static_cast<size_t>(r) * columnWords;
    }
    // How many of `rows` column c covers.
    int32_t Coverage(int32_t c, const uint64_t *rows) const
    {
        const uint64_t *bits = ColumnBits(c);
        int32_t n = 0;
        for (size_t w = 0; w < rowWords; ++w)
            n += std::popcount(bits[w] & rows[w]);
        return n;
    }
    WordsT AllRows() const
    {
        WordsT rows(rowWords, 0);
        for (int32_t r = 0; r < problem.rowCount; ++r)
            Set(rows.data(), r);
        return rows;
    }

    const CoverProblemT &problem;
    const size_t rowWords;
    const size_t columnWords;

private:
    // Column c's rows at c * rowWords, row r's columns at r * columnWords.
    WordsT columnBits;
    WordsT rowColumnBits;
    std::vector<std::vector<int32_t>> rowColumns;
};

// Marks on the columns, each set of them wiped at once by a new stamp.
class ColumnMarksT {
public:
    explicit ColumnMarksT(size_t columns) : stampOf(columns, 0) {}
    void Renew() { ++stamp; }
    // True the first time c is marked since Renew.
    bool Mark(int32_t c)
    {
        if (stampOf[static_cast<size_t>(c)] == stamp)
            return false;
        stampOf[static_cast<size_t>(c)] = stamp;
        return true;
    }

private:
    std::vector<uint32_t> stampOf;
    uint32_t stamp = 0;
};

// A row of the node at hand with more than one column: its columns are
// candidates[begin .. begin + size).
struct RowLeftT {
    int32_t row;
    int32_t begin;
    int32_t size;
};

// What the reductions gather for the node at hand; a child gathers anew.
struct NodeRowsT {
    std::vector<int32_t> candidates;
    std::vector<RowLeftT> rowsLeft;

    int32_t Candidate(const RowLeftT &row, int32_t i) const { return candidates[static_cast<size_t>(row.begin + i)]; }
    // The columns of the rows left, each once, in `used`.
    void CollectColumns(ColumnMarksT &marks, std::vector<int32_t> &used) const
    {
        marks.Renew();
        used.clear();
        for (const RowLeftT &row : rowsLeft)
            for (int32_t i = 0; i < row.size; ++i)
                if (const int32_t c = Candidate(row, i); marks.Mark(c))
                    used.push_back(c);
    }
};

struct BranchT {
    int32_t column;
    int32_t coverage;
    // Its reduced cost at the node's Lagrangian prices, when it has them.
    double reduced;
};

// One node of the recursion, kept per depth: the children work a level
// deeper, so what a node keeps here outlives their calls.
struct LevelT {
    WordsT rows;
    WordsT columns;
    std::vector<int32_t> forced;
    int64_t forcedCost = 0;
    WordsT key;
    int64_t bound = 0;
    std::vector<WordsT> componentRows;
    std::vector<int64_t> componentBounds;
    std::vector<BranchT> branch;
    size_t depth = 0;
    // Whether the node's last analysis priced its rows by the Lagrangian
    // bound, and for what budget.
    bool priced = false;
    int64_t pricedBudget = 0;
    // The node's Lagrangian bound, -1 when it has none, the budget it was
    // computed for and the reduced costs of its columns.
    double lagrangian = -1;
    int64_t left = 0;
    std::vector<double> reducedOf;
    // Per row, its Lagrangian price at this node, where it had one.
    std::vector<double> price;
};

// The state that every part of the search works on: the problem, the levels
// of the tree, the rows of the node at hand, and how far the search has gone.
class CoverStateT {
public:
    CoverStateT(const CoverProblemT &problem, const CoverLimitsT &limits) : matrix(problem), limits(limits) {}

    LevelT &Level(size_t depth)
    {
        while (levels.size() <= depth) {
            LevelT &level = levels.emplace_back();
            level.rows.resize(matrix.rowWords);
            level.columns.resize(matrix.columnWords);
            level.depth = levels.size() - 1;
            level.price.assign(static_cast<size_t>(matrix.RowCount()), 0.0);
        }
        return levels[depth];
    }

    void StartAtRoot()
    {
        LevelT &root = Level(0);
        std::fill(root.rows.begin(), root.rows.end(), 0);
        std::fill(root.columns.begin(), root.columns.end(), 0);
        for (int32_t r = 0; r < matrix.RowCount(); ++r)
            Set(root.rows.data(), r);
        for (size_t c = 0; c < matrix.ColumnCount(); ++c)
            Set(root.columns.data(), static_cast<int32_t>(c));
    }

    // The child at depth + 1: `rows` but those of `taken` (none for -1), and
    // the node's columns.
    void SetChild(size_t depth, const WordsT &rows, int32_t taken)
    {
        LevelT &child = Level(depth + 1);
        const LevelT &node = levels[depth];
        if (taken < 0) {
            child.rows = rows;
        } else {
            const uint64_t *bits = matrix.ColumnBits(taken);
            for (size_t w = 0; w < matrix.rowWords; ++w)
                child.rows[w] = rows[w] & ~bits[w];
        }
        child.columns = node.columns;
    }

    // Counts a node and says whether a bound stopped the search, asking the
    // clock every 32nd node.
    bool Stopped()
    {
        if (stopped)
            return true;
        ++nodes;
        // The deadline first: a cap that is lifted again must not hide it.
        if ((nodes & 31) == 0 && Poll()) {
            stopped = true;
            capped = false;
        } else if (nodes >= nodeCap) {
            stopped = true;
            capped = true;
        }
        return stopped;
    }

    // Reads the clock as the search begins, for its deadline, the progress
    // and the MIP solver's start; not at all when none of them asks.
    void Begin()
    {
        if (limits.searchBound || limits.progress || (limits.mipAfter && mip)) {
            begun = limits.clock();
            nextProgress = *begun + limits.progressPeriod;
            if (limits.searchBound)
                deadline = *begun + *limits.searchBound;
        }
    }
    ClockT::duration Elapsed() const { return begun ? limits.clock() - *begun : ClockT::duration{}; }

    const CoverMatrixT matrix;
    const CoverLimitsT &limits;
    // A deque, so that a level stays where it is when deeper ones are added.
    std::deque<LevelT> levels;
    NodeRowsT node;

    std::optional<ClockT::time_point> deadline;
    bool stopped = false;
    // A stop after this many nodes, which the listing sets to try a child;
    // capped says that it was that and not the deadline.
    uint64_t nodeCap = UINT64_MAX;
    bool capped = false;
    uint64_t nodes = 0;
    // While the rounds look for the least cost, before the listing.
    bool proving = false;
    // The cheapest cover known and a cost no cover goes below, for the
    // progress.
    int64_t best = NoCover;
    int64_t lowerBound = 0;
    // The MIP solver beside the proof, if any, started by Poll; it stops the
    // proof once it has proven the least cost, and solvedAside says so.
    CoverMipT *mip = nullptr;
    bool solvedAside = false;

private:
    // Whether a stop, the deadline or the MIP solver ends the search.
    bool Poll()
    {
        if (limits.stop.stop_requested() || (limits.interrupted && limits.interrupted->load()))
            return true;
        if (proving && mip && mip->Proven()) {
            solvedAside = true;
            return true;
        }
        if (!begun && !deadline)
            return false;
        const ClockT::time_point now = limits.clock();
        if (deadline && now >= *deadline)
            return true;
        if (!begun)
            return false;
        if (proving && mip && !mip->Started() && now - *begun >= *limits.mipAfter && best < NoCover)
            mip->Start(best, deadline ? std::optional<double>(std::chrono::duration<double>(*deadline - now).count())
                                      : std::nullopt);
        if (limits.progress && now >= nextProgress) {
            limits.progress({best, std::min(lowerBound, best), now - *begun});
            while (nextProgress <= now)
                nextProgress += limits.progressPeriod;
        }
        return false;
    }

    std::optional<ClockT::time_point> begun;
    ClockT::time_point nextProgress;
};

} // namespace cover
