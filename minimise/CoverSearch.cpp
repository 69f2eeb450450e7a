#include "minimise/CoverSearch.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <deque>
#include <limits>
#include <queue>
#include <random>
#include <set>
#include <unordered_map>

namespace {

using ClockT = std::chrono::steady_clock;
using WordsT = std::vector<uint64_t>;

// More than any cover costs: the cost of a subproblem without a cover.
constexpr int64_t NoCover = int64_t{1} << 60;
// The memo is emptied when its keys hold this many words (32 MiB), which
// bounds its memory; it only saves work, so nothing is lost but time.
constexpr size_t MemoCapacity = size_t{1} << 22;
// Subgradient rounds of the Lagrangian bound at a node, and at the root.
// The root's are not many more than a node's: most searches end in a few
// dozen nodes, where the root's rounds would be most of the time.
constexpr int32_t NodeRounds = 300;
constexpr int32_t PassRounds = 30;
// The listing's passes after fixing take as many as a node's first: it cannot
// prune a node that has a cover of its target, so what it saves comes from
// the columns that good prices fix, and the proof, which mostly prunes, would
// only pay for them.
constexpr int32_t ListPassRounds = 200;
constexpr int32_t Passes = 3;
constexpr int32_t RootRounds = 300;
// Rounds without a better bound before the step is halved. Patient steps
// cost more per node but prune so many more nodes that the search is faster.
constexpr int32_t StaleRounds = 30;
// A node's first pass starts from its parent's prices, near its own bound:
// there the step is halved sooner, and the finer steps get further in the
// rounds (on the benchmark's slow functions, a fifth fewer nodes and less
// time than with the root's patience and 200 rounds).
constexpr int32_t NodeStaleRounds = 15;
// A search's first nodes take fewer rounds: most searches end within them,
// and a hard one, which the longer bounds shorten, is hardly slowed.
constexpr uint64_t QuickNodes = 64;
constexpr int32_t QuickRounds = 100;
constexpr int32_t QuickStaleRounds = 20;
// A proof that has gone on this long is a hard one (most end in far fewer
// nodes), and its nodes take more rounds: in such a tree a bound that prunes
// saves far more nodes than the rounds cost. Not the listing's, whose nodes
// mostly cannot be pruned.
constexpr uint64_t PatientNodes = 2000;
constexpr int32_t PatientRounds = 400;
// The subgradient step at a node's first pass, as a share of the distance
// to the bound that would prune.
constexpr double NodeStartScale = 2;
// The most elements of the group of symmetries that the search uses.
constexpr size_t MaxSymmetries = 64;
// How many nodes the listing lets the search spend to rule out a child.
constexpr uint64_t ViableNodes = 64;
// A search stopped before its proof ends gives the cheapest cover it found,
// polished first for at most this long and this many rounds: each round
// drops this share of the cover's columns at random, covers the rows left
// bare again greedily and keeps the result where it costs no more.
constexpr std::chrono::milliseconds PolishBound{200};
constexpr int32_t PolishRounds = 5000;
constexpr double PolishShare = 0.25;

size_t Words(size_t bits) { return (bits + 63) / 64; }
bool Test(const uint64_t *words, int32_t bit) { return (words[bit >> 6] >> (bit & 63)) & 1; }
void Set(uint64_t *words, int32_t bit) { words[bit >> 6] |= uint64_t{1} << (bit & 63); }
void Clear(uint64_t *words, int32_t bit) { words[bit >> 6] &= ~(uint64_t{1} << (bit & 63)); }

uint64_t SaturatingAdd(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }
uint64_t SaturatingMultiply(uint64_t a, uint64_t b) { return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b; }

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

// A number of covers, or a lower bound on it when counting stopped short.
struct CountT {
    uint64_t value = 0;
    bool complete = true;
};

// What is known of a subproblem, whatever path reached it: its least cost or
// a lower bound on it, and how many covers have the least cost.
struct MemoT {
    int64_t cost = 0;
    bool exact = false;
    bool counted = false;
    uint64_t count = 0;
    // Where the search found the least cost: a cover of it, after the forced
    // columns, so that the first cover needs no search of its own.
    std::vector<int32_t> cover;
};

// How a node's reductions ended.
enum class ReducedT { NoCover, Covered, OverBudget, Open };

// The search. A subproblem is the rows left and the columns not left out.
// Before it branches, a node takes the columns that alone cover a row, drops
// dominated rows and columns and fixes columns by their Lagrangian reduced
// costs, until nothing changes; what it learns is memoised under the rows and
// the columns it may not use, which is all that its answer depends on. Rows
// that share no column fall into components, each solved apart: their least
// costs add up and their counts multiply, where a plain branch and bound
// would search the product of their trees.
class SearchT {
public:
    SearchT(const CoverProblemT &problem, const CoverLimitsT &limits)
        : problem(problem), limits(limits), rowWords(Words(static_cast<size_t>(problem.rowCount))),
          columnWords(Words(problem.costs.size())), columnBits(problem.costs.size() * rowWords),
          rowColumnBits(static_cast<size_t>(problem.rowCount) * columnWords),
          rowColumns(static_cast<size_t>(problem.rowCount)), slack(problem.costs.size()),
          firstRowOf(problem.costs.size(), -1), coverage(problem.costs.size()), stampOf(problem.costs.size(), 0),
          overlap(problem.costs.size())
    {
        localOf.resize(problem.costs.size());
        for (size_t c = 0; c < problem.columnRows.size(); ++c)
            for (int32_t r : problem.columnRows[c]) {
                Set(columnBits.data() + c * rowWords, r);
                Set(rowColumnBits.data() + static_cast<size_t>(r) * columnWords, static_cast<int32_t>(c));
                rowColumns[static_cast<size_t>(r)].push_back(static_cast<int32_t>(c));
            }
    }

    CoverResultT Run()
    {
        CoverResultT result;
        for (const std::vector<int32_t> &columns : rowColumns)
            if (columns.empty())
                return result;
        result.feasible = true;
        if (limits.searchBound)
            deadline = limits.clock() + *limits.searchBound;

        // The cheapest cover known: the greedy one, then perhaps a dive's.
        std::vector<int32_t> incumbent = GreedyCover();
        int64_t incumbentCost = CostOf(incumbent);
        // A first round asks for a cover within the root's bound, which
        // mostly has one. Where it has none, a dive from the root finds a
        // cover mostly near the least cost, often of it, far cheaper than
        // the greedy one, and a second round asks for a cover below that one:
        // it finds the least cost, or shows that the dive's cover has it.
        // Each round prunes against the cost asked for, and the memo keeps
        // what the first learnt. Rounds that raise the limit one by one
        // instead cost each about three times the one before.
        FindSymmetries();
        proving = true;
        const int64_t limit = RootBound(incumbentCost);
        StartAtRoot();
        int64_t least = MinCost(0, limit, limit);
        if (!stopped && least > limit && limit < incumbentCost) {
            Dive(incumbent, incumbentCost);
            if (!stopped && least < incumbentCost) {
                StartAtRoot();
                least = MinCost(0, incumbentCost - 1, limit + 1);
            }
            least = std::min(least, incumbentCost);
        }
        proving = false;
        result.nodes = nodes;
        // Stopped by the bound: the cheapest cover found, unproven.
        auto incumbentOnly = [&] {
            std::sort(incumbent.begin(), incumbent.end());
            result.proven = false;
            result.cost = incumbentCost;
            result.covers = {std::move(incumbent)};
            result.count = 1;
            result.countKind = CoverCountT::AtLeast;
            return result;
        };
        if (stopped) {
            if (rootCoverCost < incumbentCost) {
                incumbent = rootCover;
                incumbentCost = rootCoverCost;
            }
            Polish(incumbent, incumbentCost);
            return incumbentOnly();
        }
        assert(least <= incumbentCost);
        result.proven = true;
        result.cost = least;

        // One cover of least cost: the incumbent, or the one the last round
        // found.
        std::vector<int32_t> first = least < incumbentCost ? lastCover : incumbent;
        assert(CostOf(first) == least);
        std::sort(first.begin(), first.end());

        StartAtRoot();
        chosen.clear();
        List(0, least);
        result.nodes = nodes;
        if (stopped) {
            if (covers.size() < limits.maxCovers && std::find(covers.begin(), covers.end(), first) == covers.end())
                covers.push_back(std::move(first));
            std::sort(covers.begin(), covers.end());
            result.count = covers.size();
            result.covers = std::move(covers);
            result.countKind = CoverCountT::AtLeast;
            return result;
        }
        std::sort(covers.begin(), covers.end());
        result.covers = std::move(covers);
        if (listed <= limits.maxCovers) {
            result.count = listed;
            return result;
        }

        deadline = limits.clock() + limits.countBound;
        StartAtRoot();
        const CountT count = Count(0, least);
        result.nodes = nodes;
        if (count.complete && count.value != UINT64_MAX) {
            result.count = count.value;
        } else {
            // The listing met one cover past the listed ones.
            result.count = std::max<uint64_t>(count.value - 1, limits.maxCovers);
            result.countKind = CoverCountT::MoreThan;
        }
        return result;
    }

private:
    struct RowLeftT {
        int32_t row;
        int32_t begin;
        int32_t size;
    };
    // How a Lagrangian bound steps: at most `rounds` rounds, the step
    // halved after `stale` without a better bound, from `scale` (a share of
    // the distance to the bound that would prune) down to `finest`. A node
    // starts from its parent's prices, near where its own bound lies but for
    // the rows its parent's branch took: long first steps get there in fewer
    // rounds than the root's careful ones, which go on with finer steps.
    struct SubgradientT {
        int32_t rounds;
        int32_t stale;
        double scale;
        double finest;
    };
    struct SymmetryT {
        std::vector<int32_t> rows;
        std::vector<int32_t> columns;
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
        // The node's Lagrangian bound, -1 when it has none, the budget it was
        // computed for and the reduced costs of its columns.
        double lagrangian = -1;
        int64_t left = 0;
        std::vector<double> reducedOf;
        // Per row, its Lagrangian price at this node, where it had one.
        std::vector<double> price;
    };

    int64_t CostOf(const std::vector<int32_t> &columns) const
    {
        int64_t cost = 0;
        for (int32_t c : columns)
            cost += Cost(c);
        return cost;
    }
    int32_t Cost(int32_t c) const { return problem.costs[static_cast<size_t>(c)]; }
    const uint64_t *ColumnBits(int32_t c) const { return columnBits.data() + static_cast<size_t>(c) * rowWords; }
    const uint64_t *RowColumnBits(int32_t r) const
    {
        return rowColumnBits.data() + static_cast<size_t>(r) * columnWords;
    }

    int32_t Coverage(int32_t c, const uint64_t *rows) const
    {
        const uint64_t *bits = ColumnBits(c);
        int32_t n = 0;
        for (size_t w = 0; w < rowWords; ++w)
            n += std::popcount(bits[w] & rows[w]);
        return n;
    }

    // Takes a column: its cost, and its rows off the level.
    void Take(LevelT &level, int32_t c)
    {
        level.forced.push_back(c);
        level.forcedCost += Cost(c);
        const uint64_t *bits = ColumnBits(c);
        for (size_t w = 0; w < rowWords; ++w)
            level.rows[w] &= ~bits[w];
    }

    // Most rows newly covered for the cost, taken lazily: a column covers no
    // more new rows later than now, so a column whose ratio, computed again,
    // still leads the queue is the best one. Then the columns whose rows the
    // others cover are dropped, the last taken first.
    std::vector<int32_t> GreedyCover() const
    {
        WordsT uncovered = AllRows();
        using EntryT = std::pair<double, int32_t>;
        std::priority_queue<EntryT> queue;
        for (size_t c = 0; c < problem.costs.size(); ++c)
            queue.emplace(static_cast<double>(problem.columnRows[c].size()) / problem.costs[c],
                          -static_cast<int32_t>(c));
        std::vector<int32_t> taken;
        int32_t left = problem.rowCount;
        while (left > 0 && !queue.empty()) {
            const int32_t c = -queue.top().second;
            queue.pop();
            const int32_t covers = Coverage(c, uncovered.data());
            if (covers == 0)
                continue;
            const double ratio = static_cast<double>(covers) / Cost(c);
            if (!queue.empty() && ratio < queue.top().first) {
                queue.emplace(ratio, -c);
                continue;
            }
            taken.push_back(c);
            const uint64_t *bits = ColumnBits(c);
            for (size_t w = 0; w < rowWords; ++w)
                uncovered[w] &= ~bits[w];
            left -= covers;
        }
        return Irredundant(taken);
    }

    WordsT AllRows() const
    {
        WordsT rows(rowWords, 0);
        for (int32_t r = 0; r < problem.rowCount; ++r)
            Set(rows.data(), r);
        return rows;
    }

    // The cover without the columns whose rows the others cover, the last
    // taken dropped first.
    std::vector<int32_t> Irredundant(const std::vector<int32_t> &taken) const
    {
        std::vector<int32_t> times(static_cast<size_t>(problem.rowCount), 0);
        for (int32_t c : taken)
            for (int32_t r : problem.columnRows[static_cast<size_t>(c)])
                ++times[static_cast<size_t>(r)];
        std::vector<int32_t> kept;
        for (auto c = taken.rbegin(); c != taken.rend(); ++c) {
            const std::vector<int32_t> &rows = problem.columnRows[static_cast<size_t>(*c)];
            if (std::all_of(rows.begin(), rows.end(), [&](int32_t r) { return times[static_cast<size_t>(r)] > 1; })) {
                for (int32_t r : rows)
                    --times[static_cast<size_t>(r)];
            } else {
                kept.push_back(*c);
            }
        }
        return kept;
    }

    // Iterated greedy on a cover: a round drops a random share of its
    // columns, takes for the rows left bare the columns that cover most of
    // them for the cost, one at a time, and drops those that the others make
    // redundant; the result replaces the cover where it costs no more, so
    // that rounds wander among covers of one cost too. A fixed seed gives the
    // same rounds on every run.
    void Polish(std::vector<int32_t> &cover, int64_t &cost)
    {
        const auto polishDeadline = limits.clock() + PolishBound;
        std::mt19937 random(1);
        std::bernoulli_distribution drop(PolishShare);
        std::vector<int32_t> current = cover;
        int64_t currentCost = cost;
        const WordsT allRows = AllRows();
        WordsT bare;
        std::vector<int32_t> next;
        for (int32_t round = 0; round < PolishRounds; ++round) {
            // A round of a large problem takes long enough to read the
            // clock before each one.
            if (limits.clock() >= polishDeadline)
                break;
            next.clear();
            bare = allRows;
            for (int32_t c : current)
                if (!drop(random)) {
                    next.push_back(c);
                    const uint64_t *bits = ColumnBits(c);
                    for (size_t w = 0; w < rowWords; ++w)
                        bare[w] &= ~bits[w];
                }
            int32_t left = 0;
            for (uint64_t word : bare)
                left += std::popcount(word);
            while (left > 0) {
                ++stamp;
                int32_t pick = -1;
                double pickRatio = 0;
                for (size_t w = 0; w < rowWords; ++w)
                    for (uint64_t word = bare[w]; word != 0; word &= word - 1) {
                        const auto r = w * 64 + static_cast<size_t>(std::countr_zero(word));
                        for (int32_t c : rowColumns[r]) {
                            if (stampOf[static_cast<size_t>(c)] == stamp)
                                continue;
                            stampOf[static_cast<size_t>(c)] = stamp;
                            const double ratio = static_cast<double>(Coverage(c, bare.data())) / Cost(c);
                            if (ratio > pickRatio) {
                                pickRatio = ratio;
                                pick = c;
                            }
                        }
                    }
                next.push_back(pick);
                const uint64_t *bits = ColumnBits(pick);
                for (size_t w = 0; w < rowWords; ++w) {
                    left -= std::popcount(bare[w] & bits[w]);
                    bare[w] &= ~bits[w];
                }
            }
            std::vector<int32_t> polished = Irredundant(next);
            if (const int64_t polishedCost = CostOf(polished); polishedCost <= currentCost) {
                current = std::move(polished);
                currentCost = polishedCost;
                if (currentCost < cost) {
                    cover = current;
                    cost = currentCost;
                }
            }
        }
    }

    // Looks for a cover cheaper than the incumbent by a dive from the root:
    // each node reduced as the search reduces it, for covers below the
    // incumbent's cost, then the column of least reduced cost at its
    // Lagrangian prices taken, without going back. The Lagrangian solution
    // is mostly near a cover, so this one is mostly far cheaper than the
    // greedy cover, where the two differ at all.
    void Dive(std::vector<int32_t> &incumbent, int64_t &incumbentCost)
    {
        StartAtRoot();
        chosen.clear();
        int64_t budget = incumbentCost - 1;
        for (size_t depth = 0;; ++depth) {
            if (Stopped())
                return;
            LevelT &level = levels[depth];
            if (!Prepare(level))
                return;
            int64_t fixBound = NoCover;
            int64_t bound = 0;
            const ReducedT reduced =
                rowsLeft.empty() ? ReducedT::Covered : Reduce(level, 0, budget, false, fixBound, bound);
            chosen.insert(chosen.end(), level.forced.begin(), level.forced.end());
            budget -= level.forcedCost;
            if (reduced == ReducedT::Covered)
                break;
            if (reduced != ReducedT::Open)
                return;
            if (!level.componentRows.empty())
                Branch(level);
            if (level.branch.empty())
                return;
            const auto pick =
                std::min_element(level.branch.begin(), level.branch.end(),
                                 [](const BranchT &a, const BranchT &b) { return a.reduced < b.reduced; });
            chosen.push_back(pick->column);
            budget -= Cost(pick->column);
            SetChild(depth, level.rows, pick->column);
        }
        std::vector<int32_t> found = Irredundant(chosen);
        if (const int64_t cost = CostOf(found); cost < incumbentCost) {
            incumbent = std::move(found);
            incumbentCost = cost;
        }
    }

    LevelT &Level(size_t depth)
    {
        while (levels.size() <= depth) {
            LevelT &level = levels.emplace_back();
            level.rows.resize(rowWords);
            level.columns.resize(columnWords);
            level.depth = levels.size() - 1;
            level.price.assign(static_cast<size_t>(problem.rowCount), 0.0);
        }
        return levels[depth];
    }

    void StartAtRoot()
    {
        LevelT &root = Level(0);
        std::fill(root.rows.begin(), root.rows.end(), 0);
        std::fill(root.columns.begin(), root.columns.end(), 0);
        for (int32_t r = 0; r < problem.rowCount; ++r)
            Set(root.rows.data(), r);
        for (size_t c = 0; c < problem.costs.size(); ++c)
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
            const uint64_t *bits = ColumnBits(taken);
            for (size_t w = 0; w < rowWords; ++w)
                child.rows[w] = rows[w] & ~bits[w];
        }
        child.columns = node.columns;
    }

    // Whether a bound stopped the search, asked every 32nd node.
    bool Stopped()
    {
        if (stopped)
            return true;
        ++nodes;
        // The deadline first: a cap that Viable lifts again must not hide it.
        if ((nodes & 31) == 0 && (limits.stop.stop_requested() || (deadline && limits.clock() >= *deadline))) {
            stopped = true;
            capped = false;
        } else if (nodes >= nodeCap) {
            stopped = true;
            capped = true;
        }
        return stopped;
    }

    // The columns of the rows left, each once, in `used`.
    void CollectUsedColumns()
    {
        ++stamp;
        used.clear();
        for (const RowLeftT &row : rowsLeft)
            for (int32_t i = 0; i < row.size; ++i) {
                const int32_t c = candidates[static_cast<size_t>(row.begin + i)];
                if (stampOf[static_cast<size_t>(c)] != stamp) {
                    stampOf[static_cast<size_t>(c)] = stamp;
                    used.push_back(c);
                }
            }
    }

    // A fresh node: the forced columns taken, every other row's columns
    // gathered, and the memo key made. False when a row has no column.
    bool Prepare(LevelT &level)
    {
        level.forced.clear();
        level.forcedCost = 0;
        if (!Gather(level))
            return false;
        const uint64_t *columns = level.columns.data();
        level.key.assign(level.rows.begin(), level.rows.end());
        const size_t columnsStart = level.key.size();
        ++stamp;
        for (const RowLeftT &row : rowsLeft)
            for (int32_t c : rowColumns[static_cast<size_t>(row.row)])
                if (!Test(columns, c) && stampOf[static_cast<size_t>(c)] != stamp) {
                    stampOf[static_cast<size_t>(c)] = stamp;
                    level.key.push_back(static_cast<uint64_t>(c));
                }
        std::sort(level.key.begin() + static_cast<std::ptrdiff_t>(columnsStart), level.key.end());
        return true;
    }

    // Takes the columns that alone cover a row, adding them to the level's
    // forced ones, and gathers every other row's columns. Taking a column
    // leaves every column in, so no row loses one and a single pass finds
    // them all. False when a row has no column.
    bool Gather(LevelT &level)
    {
        candidates.clear();
        rowsLeft.clear();
        uint64_t *rows = level.rows.data();
        const uint64_t *columns = level.columns.data();
        for (size_t w = 0; w < rowWords; ++w)
            for (uint64_t word = rows[w]; word != 0; word &= word - 1) {
                const auto r = static_cast<int32_t>(w * 64 + std::countr_zero(word));
                if (!Test(rows, r))
                    continue;
                const auto begin = static_cast<int32_t>(candidates.size());
                for (int32_t c : rowColumns[static_cast<size_t>(r)])
                    if (Test(columns, c))
                        candidates.push_back(c);
                const auto size = static_cast<int32_t>(candidates.size()) - begin;
                if (size == 0)
                    return false;
                if (size == 1) {
                    const int32_t only = candidates.back();
                    candidates.pop_back();
                    Take(level, only);
                } else {
                    rowsLeft.push_back({r, begin, size});
                }
            }
        std::erase_if(rowsLeft, [&](const RowLeftT &row) { return !Test(rows, row.row); });
        return true;
    }

    // Drops every row whose columns include all of another row's (covering
    // that one covers it) and every column whose rows another column covers
    // at a lower cost, or, unless ties must be kept, at no higher cost; then
    // takes the columns this leaves alone on a row, until nothing changes.
    // Every cover of least cost keeps one that costs the same, and with ties
    // kept, every cover of least cost stays. False when a row has no column.
    bool Simplify(LevelT &level, bool keepTies)
    {
        for (;;) {
            if (rowsLeft.empty())
                return true;
            bool changed = DropDominatedColumns(level, keepTies);
            changed = DropDominatedRows(level) || changed;
            if (!changed)
                return true;
            if (!Gather(level))
                return false;
        }
    }

    // The columns with all of c's rows are those of every one of its rows.
    bool DropDominatedColumns(LevelT &level, bool keepTies)
    {
        CollectUsedColumns();
        for (int32_t c : used)
            coverage[static_cast<size_t>(c)] = Coverage(c, level.rows.data());
        bool changed = false;
        WordsT &within = scratchColumns;
        for (int32_t c : used) {
            within = level.columns;
            const uint64_t *bits = ColumnBits(c);
            for (size_t w = 0; w < rowWords; ++w)
                for (uint64_t word = bits[w] & level.rows[w]; word != 0; word &= word - 1) {
                    const uint64_t *columns = RowColumnBits(static_cast<int32_t>(w * 64 + std::countr_zero(word)));
                    for (size_t v = 0; v < columnWords; ++v)
                        within[v] &= columns[v];
                }
            Clear(within.data(), c);
            bool dominated = false;
            for (size_t w = 0; w < columnWords && !dominated; ++w)
                for (uint64_t word = within[w]; word != 0 && !dominated; word &= word - 1) {
                    const auto d = static_cast<int32_t>(w * 64 + std::countr_zero(word));
                    // Of two with the same rows and cost, the later one goes.
                    dominated = Cost(d) < Cost(c) ||
                                (!keepTies && Cost(d) == Cost(c) &&
                                 (coverage[static_cast<size_t>(d)] > coverage[static_cast<size_t>(c)] || d < c));
                }
            if (dominated) {
                Clear(level.columns.data(), c);
                changed = true;
            }
        }
        return changed;
    }

    // The rows with all of a's columns are those of every one of its
    // columns; of two with the same columns, the later one goes.
    bool DropDominatedRows(LevelT &level)
    {
        bool changed = false;
        WordsT &within = scratchRows;
        for (const RowLeftT &row : rowsLeft) {
            if (!Test(level.rows.data(), row.row))
                continue;
            within = level.rows;
            for (int32_t i = 0; i < row.size; ++i) {
                const int32_t c = candidates[static_cast<size_t>(row.begin + i)];
                if (!Test(level.columns.data(), c))
                    continue;
                const uint64_t *bits = ColumnBits(c);
                for (size_t w = 0; w < rowWords; ++w)
                    within[w] &= bits[w];
            }
            Clear(within.data(), row.row);
            for (size_t w = 0; w < rowWords; ++w) {
                changed = changed || within[w] != 0;
                level.rows[w] &= ~within[w];
            }
        }
        return changed;
    }

    // Everything a node does before it splits or branches, for the covers
    // that cost at most `budget` more than `forced`, the cost taken before:
    // Simplify, the bounds, and reduced-cost fixing while it changes
    // anything. A cover that fixing rules out costs at least fixBound more
    // than `forced`; `bound` is what the node's bound says for OverBudget.
    ReducedT Reduce(LevelT &level, int64_t forced, int64_t budget, bool keepTies, int64_t &fixBound, int64_t &bound)
    {
        for (int32_t pass = 0;; ++pass) {
            if (!Simplify(level, keepTies))
                return ReducedT::NoCover;
            const int64_t taken = level.forcedCost - forced;
            if (rowsLeft.empty())
                return ReducedT::Covered;
            if (taken >= budget) {
                bound = taken + 1;
                return ReducedT::OverBudget;
            }
            const int64_t left = budget - taken;
            const bool quick = nodes < QuickNodes;
            const int32_t rounds = quick                                ? QuickRounds
                                   : !keepTies && nodes >= PatientNodes ? PatientRounds
                                                                        : NodeRounds;
            SubgradientT steps{keepTies ? ListPassRounds : PassRounds, StaleRounds, 1, 0.02};
            if (pass == 0 && level.depth == 0)
                steps = {RootRounds, StaleRounds, 1, 1e-4};
            else if (pass == 0)
                steps = {rounds, quick ? QuickStaleRounds : NodeStaleRounds, NodeStartScale, 0.02};
            Analyse(level, left, steps, pass == 0 && level.depth > 0 ? levels[level.depth - 1].price : level.price);
            if (level.bound > left) {
                bound = taken + level.bound;
                return ReducedT::OverBudget;
            }
            if (!level.componentRows.empty() || !lagrangianRan || pass == Passes ||
                !FixByReducedCost(level, left, taken, fixBound))
                return ReducedT::Open;
            if (!Gather(level))
                return ReducedT::NoCover;
        }
    }

    // After Gather: the lower bound, and the components when there are two
    // or more. A single component tries the Lagrangian bound when the quick
    // one does not pass `budget`, and gets its branch.
    void Analyse(LevelT &level, int64_t budget, const SubgradientT &steps, const std::vector<double> &start)
    {
        level.bound = LowerBound();
        level.componentRows.clear();
        level.componentBounds.clear();
        lagrangianRan = false;
        FindComponents(level);
        if (!level.componentRows.empty())
            return;
        lagrangianRan = level.bound <= budget;
        branchBudget = budget;
        if (lagrangianRan)
            level.bound = std::max(level.bound, LagrangianBound(budget, steps, start, level.price));
        Branch(level);
    }

    // A dual solution: each row, those with fewest columns first, takes the
    // least slack left among its columns. What the rows take, their shares,
    // sums to no more than any cover costs.
    int64_t LowerBound()
    {
        for (const RowLeftT &row : rowsLeft)
            for (int32_t i = 0; i < row.size; ++i) {
                const int32_t c = candidates[static_cast<size_t>(row.begin + i)];
                slack[static_cast<size_t>(c)] = Cost(c);
            }
        std::stable_sort(rowsLeft.begin(), rowsLeft.end(),
                         [](const RowLeftT &a, const RowLeftT &b) { return a.size < b.size; });
        share.assign(rowsLeft.size(), 0);
        int64_t bound = 0;
        for (size_t k = 0; k < rowsLeft.size(); ++k) {
            const RowLeftT &row = rowsLeft[k];
            const int32_t *first = candidates.data() + row.begin;
            int32_t least = std::numeric_limits<int32_t>::max();
            for (int32_t i = 0; i < row.size; ++i)
                least = std::min(least, slack[static_cast<size_t>(first[i])]);
            if (least == 0)
                continue;
            share[k] = least;
            bound += least;
            for (int32_t i = 0; i < row.size; ++i)
                slack[static_cast<size_t>(first[i])] -= least;
        }
        return bound;
    }

    // Subgradient optimisation of the Lagrangian relaxation, which prices
    // each row at u >= 0: any u gives the bound sum(u) + the sum over columns
    // of min(0, cost - the prices of its rows), near the linear relaxation's
    // optimum for good u. It starts from the prices the rows had last, mostly
    // the parent's, or the quick bound's shares, and steps towards budget + 1,
    // the bound that would prune; it stops once it gets there, or when its
    // steps have shrunk.
    int64_t LagrangianBound(int64_t budget, const SubgradientT &steps, const std::vector<double> &start,
                            std::vector<double> &end)
    {
        const size_t n = rowsLeft.size();
        price.resize(n);
        step.resize(n);
        coveredBy.resize(n);
        for (size_t k = 0; k < n; ++k)
            price[k] = std::max<double>(share[k], start[static_cast<size_t>(rowsLeft[k].row)]);
        // The columns with their rows, by position in rowsLeft.
        CollectUsedColumns();
        const size_t m = used.size();
        columnStart.assign(m + 1, 0);
        for (size_t j = 0; j < m; ++j)
            localOf[static_cast<size_t>(used[j])] = static_cast<int32_t>(j);
        for (const RowLeftT &row : rowsLeft)
            for (int32_t i = 0; i < row.size; ++i)
                ++columnStart[static_cast<size_t>(
                                  localOf[static_cast<size_t>(candidates[static_cast<size_t>(row.begin + i)])]) +
                              1];
        for (size_t j = 0; j < m; ++j)
            columnStart[j + 1] += columnStart[j];
        columnRowsLocal.resize(static_cast<size_t>(columnStart[m]));
        fill.assign(columnStart.begin(), columnStart.end() - 1);
        for (size_t k = 0; k < n; ++k) {
            const RowLeftT &row = rowsLeft[k];
            for (int32_t i = 0; i < row.size; ++i) {
                const auto j =
                    static_cast<size_t>(localOf[static_cast<size_t>(candidates[static_cast<size_t>(row.begin + i)])]);
                columnRowsLocal[static_cast<size_t>(fill[j]++)] = static_cast<int32_t>(k);
            }
        }
        // And the rows with their columns, for the reduced costs: a row's
        // price taken off each of its columns in turn makes independent
        // subtractions, where a column's sum over its rows is one chain.
        rowStart.resize(n + 1);
        rowColumnsLocal.resize(columnRowsLocal.size());
        size_t at = 0;
        for (size_t k = 0; k < n; ++k) {
            rowStart[k] = static_cast<int32_t>(at);
            const RowLeftT &row = rowsLeft[k];
            for (int32_t i = 0; i < row.size; ++i)
                rowColumnsLocal[at++] = localOf[static_cast<size_t>(candidates[static_cast<size_t>(row.begin + i)])];
        }
        rowStart[n] = static_cast<int32_t>(at);
        localCost.resize(m);
        for (size_t j = 0; j < m; ++j)
            localCost[j] = Cost(used[j]);
        localReduced.resize(m);
        bestReduced.resize(m);

        const double target = static_cast<double>(budget) + 1;
        double best = -1;
        double scale = steps.scale;
        int32_t stale = 0;
        for (int32_t round = 0; round < steps.rounds && scale > steps.finest; ++round) {
            double value = 0;
            std::copy(localCost.begin(), localCost.end(), localReduced.begin());
            for (size_t k = 0; k < n; ++k) {
                const double p = price[k];
                value += p;
                if (p == 0)
                    continue;
                for (int32_t i = rowStart[k]; i < rowStart[k + 1]; ++i)
                    localReduced[static_cast<size_t>(rowColumnsLocal[static_cast<size_t>(i)])] -= p;
            }
            // The columns of negative reduced cost, with how many of them
            // cover each row: the subgradient.
            double below = 0;
            std::fill(coveredBy.begin(), coveredBy.end(), 0);
            for (size_t j = 0; j < m; ++j)
                if (const double r = localReduced[j]; r < 0) {
                    below += r;
                    for (int32_t at = columnStart[j]; at < columnStart[j + 1]; ++at)
                        ++coveredBy[static_cast<size_t>(columnRowsLocal[static_cast<size_t>(at)])];
                }
            value += below;
            if (value > best + 1e-9) {
                best = value;
                bestPrice = price;
                // The next round writes every reduced cost afresh.
                std::swap(bestReduced, localReduced);
                stale = 0;
                // Costs are whole numbers, so a bound past budget prunes.
                if (best > static_cast<double>(budget) + 1e-6)
                    break;
            } else if (++stale >= steps.stale) {
                scale /= 2;
                stale = 0;
            }
            double norm = 0;
            for (size_t k = 0; k < n; ++k) {
                step[k] = 1.0 - coveredBy[k];
                norm += step[k] * step[k];
            }
            // Every row in exactly one column of negative reduced cost: those
            // columns cover at the bound's cost, so no bound is higher.
            if (norm == 0)
                break;
            const double length = scale * (target - value) / norm;
            for (size_t k = 0; k < n; ++k)
                price[k] = std::max(0.0, price[k] + length * step[k]);
        }
        for (size_t k = 0; k < n; ++k)
            end[static_cast<size_t>(rowsLeft[k].row)] = bestPrice[k];
        lagrangianValue = best;
        return static_cast<int64_t>(std::ceil(best - 1e-6));
    }

    // With the best prices of the last Lagrangian bound: a column whose
    // reduced cost r is at least 0 puts any cover with it at the bound + r at
    // least, one with r < 0 any cover without it at the bound - r. Where that
    // passes `left`, the column is dropped or taken. True when one was.
    bool FixByReducedCost(LevelT &level, int64_t left, int64_t taken, int64_t &fixBound)
    {
        const double most = static_cast<double>(left) + 1e-6;
        bool changed = false;
        for (size_t j = 0; j < used.size(); ++j) {
            const int32_t c = used[j];
            const double r = bestReduced[j];
            const double ruledOut = lagrangianValue + std::abs(r);
            if (ruledOut <= most)
                continue;
            fixBound = std::min(fixBound, taken + static_cast<int64_t>(std::ceil(ruledOut - 1e-6)));
            changed = true;
            if (r >= 0)
                Clear(level.columns.data(), c);
            else
                Take(level, c);
        }
        return changed;
    }

    // Rows joined by a shared column, by union-find; fills the level's
    // components only when there are two or more.
    void FindComponents(LevelT &level)
    {
        parent.resize(rowsLeft.size());
        for (size_t k = 0; k < rowsLeft.size(); ++k)
            parent[k] = static_cast<int32_t>(k);
        auto find = [&](int32_t k) {
            while (parent[static_cast<size_t>(k)] != k) {
                parent[static_cast<size_t>(k)] = parent[static_cast<size_t>(parent[static_cast<size_t>(k)])];
                k = parent[static_cast<size_t>(k)];
            }
            return k;
        };
        auto groups = static_cast<int32_t>(rowsLeft.size());
        for (size_t k = 0; k < rowsLeft.size(); ++k) {
            const RowLeftT &row = rowsLeft[k];
            for (int32_t i = 0; i < row.size; ++i) {
                const auto c = static_cast<size_t>(candidates[static_cast<size_t>(row.begin + i)]);
                if (firstRowOf[c] < 0) {
                    firstRowOf[c] = static_cast<int32_t>(k);
                    continue;
                }
                const int32_t a = find(static_cast<int32_t>(k));
                const int32_t b = find(firstRowOf[c]);
                if (a != b) {
                    parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
                    --groups;
                }
            }
        }
        for (const RowLeftT &row : rowsLeft)
            for (int32_t i = 0; i < row.size; ++i)
                firstRowOf[static_cast<size_t>(candidates[static_cast<size_t>(row.begin + i)])] = -1;
        if (groups == 1)
            return;
        componentOf.assign(rowsLeft.size(), -1);
        for (size_t k = 0; k < rowsLeft.size(); ++k) {
            const auto root = static_cast<size_t>(find(static_cast<int32_t>(k)));
            if (componentOf[root] < 0) {
                componentOf[root] = static_cast<int32_t>(level.componentRows.size());
                level.componentRows.emplace_back(rowWords, 0);
                level.componentBounds.push_back(0);
            }
            const auto component = static_cast<size_t>(componentOf[root]);
            Set(level.componentRows[component].data(), rowsLeft[k].row);
            level.componentBounds[component] += share[k];
        }
    }

    // A row with fewest columns, its columns ordered so that a cheap cover
    // comes early: in the proof, by their reduced costs, where the subtree
    // with the lowest bound comes first and the cover it finds cuts the
    // limit of the others sooner (on the benchmark's slow functions, 7 %
    // fewer nodes); elsewhere by the most rows covered for the cost, which
    // keeps the order in which forms are listed.
    void Branch(LevelT &level)
    {
        size_t pick = 0;
        for (size_t k = 1; k < rowsLeft.size(); ++k)
            if (rowsLeft[k].size < rowsLeft[pick].size)
                pick = k;
        const RowLeftT &row = rowsLeft[pick];
        level.branch.clear();
        for (int32_t i = 0; i < row.size; ++i) {
            const int32_t c = candidates[static_cast<size_t>(row.begin + i)];
            if (Test(level.columns.data(), c))
                level.branch.push_back(
                    {c, Coverage(c, level.rows.data()),
                     lagrangianRan ? bestReduced[static_cast<size_t>(localOf[static_cast<size_t>(c)])] : 0.0});
        }
        level.lagrangian = lagrangianRan ? lagrangianValue : -1;
        if (lagrangianRan) {
            level.left = branchBudget;
            level.reducedOf.resize(problem.costs.size());
            for (size_t j = 0; j < used.size(); ++j)
                level.reducedOf[static_cast<size_t>(used[j])] = bestReduced[j];
        }
        if (proving && lagrangianRan) {
            std::sort(level.branch.begin(), level.branch.end(), [](const BranchT &a, const BranchT &b) {
                return a.reduced != b.reduced ? a.reduced < b.reduced : a.column < b.column;
            });
            return;
        }
        std::sort(level.branch.begin(), level.branch.end(), [&](const BranchT &a, const BranchT &b) {
            const int64_t left = int64_t{Cost(a.column)} * b.coverage;
            const int64_t right = int64_t{Cost(b.column)} * a.coverage;
            return left != right ? left < right : a.column < b.column;
        });
    }

    // Any cover within the node's budget that takes the branch's column c
    // and leaves out the columns before it, whose negative reduced costs make
    // up `excluded`, exceeds the Lagrangian bound by at least those, c's
    // reduced cost above 0, and the price of every row it covers twice. So a
    // column d that would cover rows of c twice is left out of the child when
    // their prices and d's reduced cost above 0 pass what the budget leaves.
    // True when it left one out.
    bool ExcludeConflicts(size_t depth, const BranchT &branch, double excluded)
    {
        const LevelT &node = levels[depth];
        if (node.lagrangian < 0)
            return false;
        LevelT &child = levels[depth + 1];
        const double room =
            static_cast<double>(node.left) - node.lagrangian - excluded - std::max(0.0, branch.reduced) + 1e-6;
        ++stamp;
        touched.clear();
        const int32_t c = branch.column;
        for (int32_t r : problem.columnRows[static_cast<size_t>(c)]) {
            if (!Test(node.rows.data(), r))
                continue;
            for (int32_t d : rowColumns[static_cast<size_t>(r)]) {
                if (d == c || !Test(node.columns.data(), d))
                    continue;
                if (stampOf[static_cast<size_t>(d)] != stamp) {
                    stampOf[static_cast<size_t>(d)] = stamp;
                    overlap[static_cast<size_t>(d)] = 0;
                    touched.push_back(d);
                }
                overlap[static_cast<size_t>(d)] += node.price[static_cast<size_t>(r)];
            }
        }
        bool any = false;
        for (int32_t d : touched)
            if (std::max(0.0, node.reducedOf[static_cast<size_t>(d)]) + overlap[static_cast<size_t>(d)] > room) {
                Clear(child.columns.data(), d);
                any = true;
            }
        return any;
    }

    // What the node's Lagrangian prices say of the covers that take the
    // branch's column and none of those left out before it, whose reduced
    // costs make up `excluded`: at least the bound, less their reduced costs
    // below 0, plus the column's own above 0. 0 without prices.
    static int64_t ChildBound(const LevelT &level, const BranchT &branch, double excluded)
    {
        if (level.lagrangian < 0)
            return 0;
        return static_cast<int64_t>(std::ceil(level.lagrangian + excluded + std::max(0.0, branch.reduced) - 1e-6));
    }

    MemoT &Remember(const WordsT &key)
    {
        if (memoWords >= MemoCapacity) {
            memo.clear();
            memoWords = 0;
        }
        const auto [entry, inserted] = memo.try_emplace(key);
        if (inserted)
            memoWords += key.size();
        return entry->second;
    }

    int64_t Store(const WordsT &key, int64_t cost, bool exact, std::vector<int32_t> cover = {})
    {
        MemoT &entry = Remember(key);
        if (exact || !entry.exact) {
            entry.cost = cost;
            entry.exact = exact;
            memoWords += cover.size() / 2;
            entry.cover = std::move(cover);
        }
        return cost;
    }

    // The group that the row symmetries which hold generate, each element as
    // a map of the rows and one of the columns, when it has at most
    // MaxSymmetries elements; otherwise that of fewer of them, the last ones
    // dropped first.
    void FindSymmetries()
    {
        const size_t n = problem.costs.size();
        // Columns with the same rows, in order, and each one's place among
        // them: the k-th of those of some rows goes to the k-th of those of
        // their images, so that each map of the columns is one to one and the
        // listing may take a cover's images for covers.
        std::unordered_map<WordsT, std::vector<int32_t>, KeyHashT> columnsOf;
        std::vector<size_t> place(n);
        for (size_t c = 0; c < n; ++c) {
            std::vector<int32_t> &same =
                columnsOf[WordsT(ColumnBits(static_cast<int32_t>(c)), ColumnBits(static_cast<int32_t>(c)) + rowWords)];
            place[c] = same.size();
            same.push_back(static_cast<int32_t>(c));
        }
        std::vector<SymmetryT> generators;
        WordsT mapped(rowWords);
        for (const std::vector<int32_t> &rows : problem.rowSymmetries) {
            if (rows.size() != static_cast<size_t>(problem.rowCount))
                continue;
            SymmetryT g{rows, std::vector<int32_t>(n)};
            std::vector<bool> hit(static_cast<size_t>(problem.rowCount), false);
            bool holds = true;
            for (int32_t to : rows) {
                holds = holds && to >= 0 && to < problem.rowCount && !hit[static_cast<size_t>(to)];
                if (holds)
                    hit[static_cast<size_t>(to)] = true;
            }
            bool moves = false;
            for (size_t c = 0; c < n && holds; ++c) {
                std::fill(mapped.begin(), mapped.end(), 0);
                for (int32_t r : problem.columnRows[c])
                    Set(mapped.data(), rows[static_cast<size_t>(r)]);
                const auto it = columnsOf.find(mapped);
                holds = it != columnsOf.end() && place[c] < it->second.size() &&
                        Cost(it->second[place[c]]) == problem.costs[c];
                if (holds) {
                    g.columns[c] = it->second[place[c]];
                    moves = moves || g.columns[c] != static_cast<int32_t>(c);
                }
            }
            if (holds && moves)
                generators.push_back(std::move(g));
        }
        for (; !generators.empty(); generators.pop_back())
            if (Close(generators))
                return;
        symmetries.clear();
    }

    // The group the generators make, in `symmetries`; false past
    // MaxSymmetries elements.
    bool Close(const std::vector<SymmetryT> &generators)
    {
        symmetries.clear();
        SymmetryT identity;
        for (int32_t r = 0; r < problem.rowCount; ++r)
            identity.rows.push_back(r);
        for (size_t c = 0; c < problem.costs.size(); ++c)
            identity.columns.push_back(static_cast<int32_t>(c));
        symmetries.push_back(std::move(identity));
        for (size_t k = 0; k < symmetries.size(); ++k)
            for (const SymmetryT &g : generators) {
                SymmetryT product;
                for (int32_t r : symmetries[k].rows)
                    product.rows.push_back(g.rows[static_cast<size_t>(r)]);
                for (int32_t c : symmetries[k].columns)
                    product.columns.push_back(g.columns[static_cast<size_t>(c)]);
                if (std::find_if(symmetries.begin(), symmetries.end(),
                                 [&](const SymmetryT &h) { return h.columns == product.columns; }) != symmetries.end())
                    continue;
                if (symmetries.size() == MaxSymmetries)
                    return false;
                symmetries.push_back(std::move(product));
            }
        return true;
    }

    // The symmetries that map the node's rows and its columns that meet
    // them onto themselves, and so its covers onto its covers of the same
    // cost, and, where `taken` is given, those columns onto themselves too,
    // as the orbits of the columns: orbitOf, by least column. False when
    // only the identity does.
    bool NodeOrbits(const LevelT &level, const std::vector<int32_t> *taken)
    {
        if (symmetries.size() < 2)
            return false;
        const size_t n = problem.costs.size();
        orbitOf.resize(n);
        for (size_t c = 0; c < n; ++c)
            orbitOf[c] = static_cast<int32_t>(c);
        // The columns taken are few and keep most maps out at once, so they
        // come first and the columns that meet the rows only when needed.
        bool meetsKnown = false;
        bool any = false;
        for (size_t k = 1; k < symmetries.size(); ++k) {
            const SymmetryT &g = symmetries[k];
            bool keeps = true;
            if (taken)
                for (size_t i = 0; i < taken->size() && keeps; ++i)
                    keeps = Test(takenBits.data(), g.columns[static_cast<size_t>((*taken)[i])]);
            for (size_t w = 0; w < rowWords && keeps; ++w)
                for (uint64_t word = level.rows[w]; word != 0 && keeps; word &= word - 1)
                    keeps = Test(level.rows.data(),
                                 g.rows[static_cast<size_t>(w * 64 + static_cast<size_t>(std::countr_zero(word)))]);
            if (keeps && !meetsKnown) {
                meetsKnown = true;
                meets.assign(columnWords, 0);
                for (size_t c = 0; c < n; ++c)
                    if (Test(level.columns.data(), static_cast<int32_t>(c)) &&
                        Coverage(static_cast<int32_t>(c), level.rows.data()) > 0)
                        Set(meets.data(), static_cast<int32_t>(c));
            }
            for (size_t w = 0; w < columnWords && keeps; ++w)
                for (uint64_t word = meets[w]; word != 0 && keeps; word &= word - 1)
                    keeps = Test(meets.data(),
                                 g.columns[static_cast<size_t>(w * 64 + static_cast<size_t>(std::countr_zero(word)))]);
            if (!keeps)
                continue;
            // The elements that keep the node make a group, so the orbit of
            // c is every image of c; its least column names it.
            for (size_t c = 0; c < n; ++c) {
                const int32_t d = g.columns[c];
                if (d < orbitOf[c]) {
                    orbitOf[c] = d;
                    any = true;
                }
            }
        }
        return any;
    }

    // A lower bound on the least cost of the whole problem, with a longer
    // search for good prices than the nodes take: the first round's limit.
    int64_t RootBound(int64_t greedyCost)
    {
        StartAtRoot();
        LevelT &root = levels[0];
        if (!Prepare(root) || rowsLeft.empty())
            return root.forcedCost;
        int64_t fixBound = NoCover;
        int64_t bound = 0;
        switch (Reduce(root, 0, greedyCost, false, fixBound, bound)) {
        case ReducedT::Open: return root.forcedCost + root.bound;
        case ReducedT::Covered: return std::min(root.forcedCost, fixBound);
        case ReducedT::NoCover:
        case ReducedT::OverBudget: break;
        }
        return 0;
    }

    // Per branch column, the members of its orbit under the node's
    // symmetries; empty when only the identity keeps the node.
    std::vector<std::vector<int32_t>> BranchOrbits(const LevelT &level, const std::vector<int32_t> *taken = nullptr)
    {
        std::vector<std::vector<int32_t>> orbitMembers;
        if (taken) {
            takenBits.assign(columnWords, 0);
            for (int32_t c : *taken)
                Set(takenBits.data(), c);
        }
        if (NodeOrbits(level, taken)) {
            orbitMembers.resize(level.branch.size());
            for (size_t b = 0; b < level.branch.size(); ++b) {
                const int32_t orbit = orbitOf[static_cast<size_t>(level.branch[b].column)];
                for (size_t d = 0; d < orbitOf.size(); ++d)
                    if (orbitOf[d] == orbit)
                        orbitMembers[b].push_back(static_cast<int32_t>(d));
            }
        }
        return orbitMembers;
    }

    // The least cost of the subproblem at `depth` when it is at most limit,
    // with a cover of that cost in lastCover; otherwise a lower bound on it,
    // above limit. `floor` is a cost no cover of it goes below, known from
    // outside, such as from the path that led here: a cover of that cost is
    // the least, and the search ends there, where it would go on to rule out
    // cheaper ones in the children left.
    int64_t MinCost(size_t depth, int64_t limit, int64_t floor)
    {
        if (Stopped())
            return NoCover;
        LevelT &level = levels[depth];
        if (!Prepare(level))
            return NoCover;
        const int64_t forced = level.forcedCost;
        const size_t forcedColumns = level.forced.size();
        if (rowsLeft.empty()) {
            lastCover = level.forced;
            return forced;
        }
        if (forced >= limit)
            return forced + 1;
        const int64_t budget = limit - forced;
        if (const auto known = memo.find(level.key); known != memo.end())
            if (known->second.exact || known->second.cost > budget) {
                if (known->second.exact) {
                    lastCover = level.forced;
                    lastCover.insert(lastCover.end(), known->second.cover.begin(), known->second.cover.end());
                }
                return forced + known->second.cost;
            }

        int64_t fixBound = NoCover;
        int64_t bound = 0;
        auto fail = [&](int64_t over) { return forced + Store(level.key, std::min(over, fixBound), false); };
        // A cover of `cost`: the level's columns taken and `more`.
        auto done = [&](int64_t cost, const std::vector<int32_t> &more) {
            if (cost > budget && fixBound < NoCover)
                return fail(cost);
            lastCover = level.forced;
            lastCover.insert(lastCover.end(), more.begin(), more.end());
            return forced + Store(level.key, cost, true,
                                  std::vector<int32_t>(lastCover.begin() + static_cast<std::ptrdiff_t>(forcedColumns),
                                                       lastCover.end()));
        };
        switch (Reduce(level, forced, budget, false, fixBound, bound)) {
        case ReducedT::NoCover: return fail(NoCover);
        case ReducedT::Covered: return done(level.forcedCost - forced, {});
        case ReducedT::OverBudget: return fail(bound);
        case ReducedT::Open: break;
        }
        const int64_t taken = level.forcedCost - forced;
        const int64_t left = budget - taken;
        const int64_t floorLeft = floor - level.forcedCost;

        if (!level.componentRows.empty()) {
            int64_t sum = 0;
            int64_t boundsAfter = 0;
            for (int64_t part : level.componentBounds)
                boundsAfter += part;
            std::vector<int32_t> parts;
            for (size_t k = 0; k < level.componentRows.size(); ++k) {
                boundsAfter -= level.componentBounds[k];
                SetChild(depth, level.componentRows[k], -1);
                const int64_t part = left - sum - boundsAfter;
                const int64_t cost = MinCost(depth + 1, part, 0);
                if (stopped)
                    return NoCover;
                if (cost > part)
                    return fail(taken + sum + cost + boundsAfter);
                sum += cost;
                parts.insert(parts.end(), lastCover.begin(), lastCover.end());
            }
            return done(taken + sum, parts);
        }

        // A symmetry of the node maps a cover whose first orbit of the
        // branch's columns (the orbits in the order of their first column
        // there) is O to one that takes that column of O and none of the
        // orbits before: a child may leave out those orbits whole.
        const std::vector<std::vector<int32_t>> orbitMembers = BranchOrbits(level);
        int64_t best = NoCover;
        std::vector<int32_t> bestCover;
        int64_t failed = NoCover;
        double excluded = 0;
        for (size_t b = 0; b < level.branch.size(); ++b) {
            const BranchT &branch = level.branch[b];
            const int32_t c = branch.column;
            // Its orbit came earlier: the column is left out.
            if (!Test(level.columns.data(), c))
                continue;
            auto leaveOut = [&] {
                Clear(level.columns.data(), c);
                if (!orbitMembers.empty())
                    for (int32_t d : orbitMembers[b])
                        Clear(level.columns.data(), d);
            };
            const int64_t childLimit = std::min(left, best - 1) - Cost(c);
            const int64_t priced = ChildBound(level, branch, excluded);
            const double before = excluded;
            excluded -= std::min(0.0, branch.reduced);
            if (priced > childLimit + Cost(c)) {
                failed = std::min(failed, priced);
                leaveOut();
                continue;
            }
            SetChild(depth, level.rows, c);
            const bool restricted = ExcludeConflicts(depth, branch, before);
            const int64_t cost = MinCost(depth + 1, childLimit, floorLeft - Cost(c));
            if (stopped)
                return NoCover;
            if (cost <= childLimit) {
                best = Cost(c) + cost;
                bestCover = lastCover;
                bestCover.push_back(c);
                // A cover of the whole problem, kept in case a stop ends the
                // round before it returns.
                if (depth == 0 && proving && forced + taken + best < rootCoverCost) {
                    rootCover = level.forced;
                    rootCover.insert(rootCover.end(), bestCover.begin(), bestCover.end());
                    rootCoverCost = forced + taken + best;
                }
                if (best <= floorLeft)
                    break;
            } else {
                // Left out columns bar only covers past the budget.
                failed = std::min(failed, Cost(c) + (restricted ? std::min(cost, left - Cost(c) + 1) : cost));
            }
            // The later children leave it out: their covers have none of the
            // columns before theirs in the branch.
            leaveOut();
        }
        // A child that failed costs more than the best found at its time,
        // which is no less than the best found at the end.
        if (best <= left)
            return done(taken + best, bestCover);
        return fail(taken + std::max(level.bound, failed));
    }

    // Whether the child that takes the branch's column may have a cover of
    // cost childTarget: true at once when a cover found before fits it,
    // false when MinCost says it has none within ViableNodes nodes, and the
    // child is set up again for the caller, as MinCost leaves it reduced.
    // Past those nodes the listing goes in and finds out itself: where ties
    // abound (symmetric functions) a search without them can take far longer
    // to rule a child out than the listing takes to list it. MinCost stores
    // nothing on its way back from a stop, so the memo holds only what it
    // finished.
    bool Viable(size_t depth, const BranchT &branch, double before, int64_t childTarget)
    {
        SetChild(depth, levels[depth].rows, branch.column);
        ExcludeConflicts(depth, branch, before);
        if (Witnessed(depth, branch.column))
            return true;
        nodeCap = nodes + ViableNodes;
        const int64_t cost = MinCost(depth + 1, childTarget, childTarget);
        nodeCap = UINT64_MAX;
        if (capped) {
            capped = false;
            stopped = false;
        } else if (cost != childTarget) {
            return false;
        } else {
            lastCover.insert(lastCover.end(), chosen.begin(), chosen.end());
            lastCover.push_back(branch.column);
            AddWitness(lastCover);
        }
        SetChild(depth, levels[depth].rows, branch.column);
        ExcludeConflicts(depth, branch, before);
        return true;
    }

    // Whether a cover of least cost found before takes the columns chosen
    // and c, and otherwise only columns that the child at depth + 1 may use:
    // then the rest of it covers the child's rows at the cost left, and the
    // child needs no search to show that it has such a cover. The listing
    // keeps every cover of least cost through its reductions, so the covers
    // that the child tests found in a subtree fit the nodes below.
    bool Witnessed(size_t depth, int32_t c)
    {
        WordsT &path = scratchPath;
        path.assign(columnWords, 0);
        for (int32_t d : chosen)
            Set(path.data(), d);
        Set(path.data(), c);
        const uint64_t *allowed = levels[depth + 1].columns.data();
        for (auto witness = witnesses.rbegin(); witness != witnesses.rend(); ++witness) {
            const uint64_t *bits = witness->data();
            bool fits = true;
            for (size_t w = 0; w < columnWords && fits; ++w)
                fits = (path[w] & ~bits[w]) == 0 && (bits[w] & ~path[w] & ~allowed[w]) == 0;
            if (fits)
                return true;
        }
        return false;
    }

    void AddWitness(const std::vector<int32_t> &cover)
    {
        WordsT &bits = witnesses.emplace_back(columnWords, 0);
        for (int32_t c : cover)
            Set(bits.data(), c);
    }

    // Whether the memo knows that the prepared subproblem at hand costs
    // more than `target`. The memo holds costs after the forced columns.
    bool KnownAbove(const LevelT &level, int64_t target) const
    {
        const auto known = memo.find(level.key);
        return known != memo.end() && known->second.cost > target - level.forcedCost;
    }

    // After Prepare, for the covers that cost `target` and no cover that
    // costs less: reduces the node, keeping every such cover. Returns
    // Covered only when the columns taken cost `target` exactly, Open when it
    // must branch, NoCover when it has no such cover.
    ReducedT ReduceForTarget(LevelT &level, int64_t target)
    {
        if (rowsLeft.empty())
            return level.forcedCost == target ? ReducedT::Covered : ReducedT::NoCover;
        int64_t fixBound = NoCover;
        int64_t bound = 0;
        switch (Reduce(level, 0, target, true, fixBound, bound)) {
        case ReducedT::Covered: return level.forcedCost == target ? ReducedT::Covered : ReducedT::NoCover;
        case ReducedT::Open: return ReducedT::Open;
        case ReducedT::NoCover:
        case ReducedT::OverBudget: break;
        }
        return ReducedT::NoCover;
    }

    // Lists the covers of cost `target` of the subproblem at `depth`, which
    // has none that costs less: the node is reduced with ties kept, and a
    // child is entered only when MinCost says it has a cover of the cost
    // left, so that no time goes into subtrees without one. Stops after one
    // more than maxCovers, so that it knows whether there are more. True when
    // it found one; `enough` says it stopped.
    bool List(size_t depth, int64_t target)
    {
        if (Stopped() || enough)
            return false;
        LevelT &level = levels[depth];
        if (!Prepare(level) || KnownAbove(level, target))
            return false;
        const WordsT key = level.key;
        const int64_t residual = target - level.forcedCost;
        const ReducedT reduced = ReduceForTarget(level, target);
        if (reduced == ReducedT::NoCover) {
            Store(key, residual + 1, false);
            return false;
        }
        const size_t mark = chosen.size();
        chosen.insert(chosen.end(), level.forced.begin(), level.forced.end());
        if (reduced == ReducedT::Covered) {
            AddCoverAndImages(chosen);
            chosen.resize(mark);
            return true;
        }
        if (!level.componentRows.empty())
            Branch(level);
        const int64_t left = target - level.forcedCost;
        bool found = false;
        double excluded = 0;
        // As in the proof, a child leaves out the whole orbits of the columns
        // before its own under the symmetries that keep the node, but only
        // those that also keep the columns taken on the way here: a cover
        // left out so is then the image of one that is listed, which brings
        // its images with it.
        const std::vector<std::vector<int32_t>> orbitMembers = BranchOrbits(level, &chosen);
        for (size_t b = 0; b < level.branch.size(); ++b) {
            const BranchT &branch = level.branch[b];
            const int32_t c = branch.column;
            // Its orbit came earlier: the column is left out.
            if (!Test(level.columns.data(), c))
                continue;
            const int64_t priced = ChildBound(level, branch, excluded);
            const double before = excluded;
            excluded -= std::min(0.0, branch.reduced);
            if (left - Cost(c) >= 0 && priced <= left && Viable(depth, branch, before, left - Cost(c))) {
                chosen.push_back(c);
                found = List(depth + 1, left - Cost(c)) || found;
                chosen.pop_back();
            }
            if (stopped || enough)
                break;
            Clear(level.columns.data(), c);
            if (!orbitMembers.empty())
                for (int32_t d : orbitMembers[b])
                    Clear(level.columns.data(), d);
        }
        chosen.resize(mark);
        if (!stopped && !enough)
            Store(key, found ? residual : residual + 1, found);
        return found;
    }

    // Lists a cover and its images under the problem's symmetries, each
    // once, the first maxCovers of them kept; `enough` once there are more.
    void AddCoverAndImages(const std::vector<int32_t> &cover)
    {
        const size_t images = std::max<size_t>(symmetries.size(), 1);
        for (size_t k = 0; k < images && !enough; ++k) {
            std::vector<int32_t> image = cover;
            if (k > 0)
                for (int32_t &c : image)
                    c = symmetries[k].columns[static_cast<size_t>(c)];
            std::sort(image.begin(), image.end());
            if (!listedCovers.insert(image).second)
                continue;
            AddWitness(image);
            if (covers.size() < limits.maxCovers)
                covers.push_back(std::move(image));
            enough = ++listed > limits.maxCovers;
        }
    }

    // How many covers of cost `target` the subproblem at `depth` has; it
    // has none that costs less.
    CountT Count(size_t depth, int64_t target)
    {
        if (Stopped())
            return {1, false};
        LevelT &level = levels[depth];
        if (!Prepare(level) || KnownAbove(level, target))
            return {0, true};
        const int64_t residual = target - level.forcedCost;
        if (const auto known = memo.find(level.key);
            known != memo.end() && known->second.counted && known->second.exact && known->second.cost == residual)
            return {known->second.count, true};
        const WordsT key = level.key;
        const ReducedT reduced = ReduceForTarget(level, target);
        CountT count;
        if (reduced == ReducedT::Covered) {
            count.value = 1;
        } else if (reduced == ReducedT::Open) {
            const int64_t left = target - level.forcedCost;
            if (!level.componentRows.empty()) {
                // Each component's least cost, which must add up to what is
                // left: otherwise some component costs more than its share.
                std::vector<int64_t> &least = componentLeast;
                least.clear();
                int64_t sum = 0;
                int64_t boundsAfter = 0;
                for (int64_t part : level.componentBounds)
                    boundsAfter += part;
                for (size_t k = 0; k < level.componentRows.size() && sum <= left; ++k) {
                    boundsAfter -= level.componentBounds[k];
                    SetChild(depth, level.componentRows[k], -1);
                    const int64_t part = left - sum - boundsAfter;
                    const int64_t cost = MinCost(depth + 1, part, 0);
                    if (stopped)
                        return {1, false};
                    sum += cost;
                    least.push_back(cost);
                    if (cost > part)
                        sum = left + 1;
                }
                if (sum == left) {
                    const std::vector<int64_t> shares = least;
                    count.value = 1;
                    for (size_t k = 0; k < level.componentRows.size(); ++k) {
                        SetChild(depth, level.componentRows[k], -1);
                        const CountT part = Count(depth + 1, shares[k]);
                        count.value = SaturatingMultiply(count.value, part.value);
                        // The components not counted have a cover each.
                        if (!part.complete)
                            return {count.value, false};
                    }
                }
            } else {
                double excluded = 0;
                for (const BranchT &branch : level.branch) {
                    const int32_t c = branch.column;
                    const int64_t priced = ChildBound(level, branch, excluded);
                    const double before = excluded;
                    excluded -= std::min(0.0, branch.reduced);
                    if (left - Cost(c) >= 0 && priced <= left) {
                        SetChild(depth, level.rows, c);
                        ExcludeConflicts(depth, branch, before);
                        const CountT part = Count(depth + 1, left - Cost(c));
                        count.value = SaturatingAdd(count.value, part.value);
                        if (!part.complete)
                            return {count.value, false};
                    }
                    Clear(level.columns.data(), c);
                }
            }
        }
        if (count.value == 0) {
            Store(key, residual + 1, false);
        } else {
            Store(key, residual, true);
            MemoT &entry = Remember(key);
            entry.counted = true;
            entry.count = count.value;
        }
        return count;
    }

    const CoverProblemT &problem;
    const CoverLimitsT &limits;
    const size_t rowWords;
    const size_t columnWords;
    // Column c's rows at c * rowWords, row r's columns at r * columnWords.
    WordsT columnBits;
    WordsT rowColumnBits;
    std::vector<std::vector<int32_t>> rowColumns;

    std::optional<ClockT::time_point> deadline;
    bool stopped = false;
    // A stop after this many nodes, which Viable sets for its search; capped
    // says that it was that and not the deadline.
    uint64_t nodeCap = UINT64_MAX;
    bool capped = false;
    uint64_t nodes = 0;

    // A deque, so that a level stays where it is when deeper ones are added.
    std::deque<LevelT> levels;
    // The cheapest cover of the whole problem that a round of the proof has
    // found so far, and its cost.
    std::vector<int32_t> rootCover;
    int64_t rootCoverCost = NoCover;
    std::unordered_map<WordsT, MemoT, KeyHashT> memo;
    size_t memoWords = 0;

    // What Gather collects for the node at hand; a child gathers anew.
    std::vector<int32_t> candidates;
    std::vector<RowLeftT> rowsLeft;
    std::vector<int32_t> share;
    std::vector<double> price;
    std::vector<double> bestPrice;
    std::vector<double> step;
    // Per row, how many columns of negative reduced cost have it.
    std::vector<int32_t> coveredBy;
    std::vector<int32_t> localOf;
    std::vector<int32_t> columnStart;
    std::vector<int32_t> columnRowsLocal;
    std::vector<int32_t> rowStart;
    std::vector<int32_t> rowColumnsLocal;
    std::vector<double> localCost;
    std::vector<int32_t> fill;
    std::vector<double> localReduced;
    std::vector<double> bestReduced;
    bool lagrangianRan = false;
    double lagrangianValue = 0;
    std::vector<int32_t> slack;
    std::vector<int32_t> firstRowOf;
    std::vector<int32_t> parent;
    std::vector<int32_t> componentOf;
    std::vector<int32_t> used;
    std::vector<int32_t> coverage;
    std::vector<uint32_t> stampOf;
    uint32_t stamp = 0;
    WordsT scratchRows;
    WordsT scratchColumns;

    std::vector<int64_t> componentLeast;
    std::vector<int32_t> touched;
    std::vector<double> overlap;
    int64_t branchBudget = 0;
    // While the rounds look for the least cost, before the listing.
    bool proving = false;
    std::vector<int32_t> chosen;
    // The cover that MinCost found last, when it found one.
    std::vector<int32_t> lastCover;
    // The problem's symmetries, the identity first, and for the node at
    // hand the orbits of its own, with the columns that meet its rows.
    std::vector<SymmetryT> symmetries;
    std::vector<int32_t> orbitOf;
    WordsT meets;
    WordsT takenBits;
    // Covers of least cost, as column sets, that the listing has met.
    std::vector<WordsT> witnesses;
    WordsT scratchPath;
    std::vector<std::vector<int32_t>> covers;
    std::set<std::vector<int32_t>> listedCovers;
    uint64_t listed = 0;
    bool enough = false;
};

} // namespace

CoverResultT FindMinimumCovers(const CoverProblemT &problem, const CoverLimitsT &limits)
{
    assert(problem.columnRows.size() == problem.costs.size());
    return SearchT(problem, limits).Run();
}
