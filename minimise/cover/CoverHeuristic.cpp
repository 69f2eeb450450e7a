/*
 * Finds covers quickly, without proving them cheapest. GreedyCover starts from nothing, while Dive
 * and Polish take a cover with its cost and replace the two together, only for a strictly cheaper
 * one. All three pass their result through Irredundant. Dive works on the shared search state and
 * overwrites its levels from the root down, so it must not run in the middle of another walk over
 * them; Polish uses only the clock from that state.
 */
#include "minimise/cover/CoverHeuristic.h"

#include <algorithm>
#include <queue>
#include <random>

namespace cover {

namespace {

// A search stopped before its proof ends gives the cheapest cover it found,
// polished first for at most this long and this many rounds, a short local
// search after one that has used up its bound; each round drops this share of
// the cover's columns.
constexpr std::chrono::milliseconds PolishBound{200};
constexpr int32_t PolishRounds = 5000;
constexpr double PolishShare = 0.25;

} // namespace

CoverHeuristicT::CoverHeuristicT(CoverStateT &state, CoverReductionsT &reductions, CoverBranchingT &branching)
    : state(state), matrix(state.matrix), reductions(reductions), branching(branching), marks(matrix.ColumnCount())
{
}

std::vector<int32_t> CoverHeuristicT::GreedyCover() const
{
    const CoverProblemT &problem = matrix.problem;
    WordsT uncovered = matrix.AllRows();
    using EntryT = std::pair<double, int32_t>;
    // The largest pair is on top; column numbers are negated so that the lowest column wins among
    // equal ratios.
    std::priority_queue<EntryT> queue;
    for (size_t c = 0; c < problem.costs.size(); ++c)
        queue.emplace(static_cast<double>(problem.columnRows[c].size()) / problem.costs[c], -static_cast<int32_t>(c));
    std::vector<int32_t> taken;
    int32_t left = problem.rowCount;
    while (left > 0 && !queue.empty()) {
        const int32_t c = -queue.top().second;
        queue.pop();
        const int32_t covers = matrix.Coverage(c, uncovered.data());
        // A column that adds nothing now never will, so it is not queued again.
        if (covers == 0)
            continue;
        const double ratio = static_cast<double>(covers) / matrix.Cost(c);
        // The queued ratio may be out of date but is never too low. A column queued at 5 that now
        // gives 2 goes back with 2 if the next one shows 3.
        if (!queue.empty() && ratio < queue.top().first) {
            queue.emplace(ratio, -c);
            continue;
        }
        taken.push_back(c);
        const uint64_t *bits = matrix.ColumnBits(c);
        for (size_t w = 0; w < matrix.rowWords; ++w)
            uncovered[w] &= ~bits[w];
        left -= covers;
    }
    return Irredundant(taken);
}

std::vector<int32_t> CoverHeuristicT::Irredundant(const std::vector<int32_t> &taken) const
{
    // How many of the taken columns cover each row.
    std::vector<int32_t> times(static_cast<size_t>(matrix.RowCount()), 0);
    for (int32_t c : taken)
        for (int32_t r : matrix.RowsOf(c))
            ++times[static_cast<size_t>(r)];
    std::vector<int32_t> kept;
    for (auto c = taken.rbegin(); c != taken.rend(); ++c) {
        const std::vector<int32_t> &rows = matrix.RowsOf(*c);
        // The counts drop at once, so that two columns cannot both go by relying on each other.
        // With a on row 0, b on rows 0 and 1, c on rows 1 and 2, taken in that order: c stays for
        // row 2, b goes, and a then stays as the only one on row 0.
        if (std::all_of(rows.begin(), rows.end(), [&](int32_t r) { return times[static_cast<size_t>(r)] > 1; })) {
            for (int32_t r : rows)
                --times[static_cast<size_t>(r)];
        } else {
            kept.push_back(*c);
        }
    }
    // The kept columns come out in reverse order of taking.
    return kept;
}

void CoverHeuristicT::Polish(std::vector<int32_t> &cover, int64_t &cost)
{
    // A time limit of its own, so that polishing can still run after the search's deadline has
    // passed.
    const auto polishDeadline = state.limits.clock() + PolishBound;
    std::mt19937 random(1);
    std::bernoulli_distribution drop(PolishShare);
    std::vector<int32_t> current = cover;
    int64_t currentCost = cost;
    const WordsT allRows = matrix.AllRows();
    WordsT bare;
    std::vector<int32_t> next;
    for (int32_t round = 0; round < PolishRounds; ++round) {
        // A round of a large problem takes long enough to read the clock
        // before each one.
        if (state.limits.clock() >= polishDeadline)
            break;
        next.clear();
        bare = allRows;
        for (int32_t c : current)
            if (!drop(random)) {
                next.push_back(c);
                const uint64_t *bits = matrix.ColumnBits(c);
                for (size_t w = 0; w < matrix.rowWords; ++w)
                    bare[w] &= ~bits[w];
            }
        int32_t left = 0;
        for (uint64_t word : bare)
            left += std::popcount(word);
        while (left > 0) {
            marks.Renew();
            // A pick is always found: the cover passed in must cover every row, so each bare row
            // has at least the column just dropped from it, and that column's ratio is above 0.
            int32_t pick = -1;
            double pickRatio = 0;
            for (size_t w = 0; w < matrix.rowWords; ++w)
                for (uint64_t word = bare[w]; word != 0; word &= word - 1) {
                    // Word 1 with its lowest set bit at 3 is row 67.
                    const auto r = static_cast<int32_t>(w * 64 + static_cast<size_t>(std::countr_zero(word)));
                    for (int32_t c : matrix.ColumnsOf(r)) {
                        // A column met through several bare rows is scored once per pick.
                        if (!marks.Mark(c))
                            continue;
                        const double ratio = static_cast<double>(matrix.Coverage(c, bare.data())) / matrix.Cost(c);
                        if (ratio > pickRatio) {
                            pickRatio = ratio;
                            pick = c;
                        }
                    }
                }
            next.push_back(pick);
            const uint64_t *bits = matrix.ColumnBits(pick);
            for (size_t w = 0; w < matrix.rowWords; ++w) {
                // Counted before the bits are cleared, as afterwards the two share none.
                left -= std::popcount(bare[w] & bits[w]);
                bare[w] &= ~bits[w];
            }
        }
        std::vector<int32_t> polished = Irredundant(next);
        // An equal cost moves only the working cover; the caller's changes on a strict gain.
        if (const int64_t polishedCost = matrix.CostOf(polished); polishedCost <= currentCost) {
            current = std::move(polished);
            currentCost = polishedCost;
            if (currentCost < cost) {
                cover = current;
                cost = currentCost;
            }
        }
    }
}

void CoverHeuristicT::Dive(std::vector<int32_t> &incumbent, int64_t &incumbentCost)
{
    state.StartAtRoot();
    chosen.clear();
    // What the rest of the dive may still spend: from an incumbent of 20 it starts at 19, and
    // forced columns costing 4 and a pick costing 3 leave 12.
    int64_t budget = incumbentCost - 1;
    for (size_t depth = 0;; ++depth) {
        // Each level counts as a node of the search; a stop here leaves the incumbent as it was.
        if (state.Stopped())
            return;
        LevelT &level = state.levels[depth];
        if (!reductions.Prepare(level))
            return;
        int64_t fixBound = NoCover;
        int64_t bound = 0;
        // With no row left to choose for, Reduce is skipped and the forced columns complete the
        // cover.
        const ReducedT reduced = state.node.rowsLeft.empty()
                                     ? ReducedT::Covered
                                     : reductions.Reduce(level, 0, budget, false, fixBound, bound);
        // Added before the outcome is looked at, since a covered node may owe its last rows to
        // them.
        chosen.insert(chosen.end(), level.forced.begin(), level.forced.end());
        budget -= level.forcedCost;
        if (reduced == ReducedT::Covered)
            break;
        if (reduced != ReducedT::Open)
            return;
        branching.Branch(level);
        if (level.branch.empty())
            return;
        // Branch may have sorted by coverage for the cost, so the least reduced cost is looked for
        // here. Without prices all are 0 and the first, the best by coverage, is taken.
        const auto pick = std::min_element(level.branch.begin(), level.branch.end(),
                                           [](const BranchT &a, const BranchT &b) { return a.reduced < b.reduced; });
        chosen.push_back(pick->column);
        budget -= matrix.Cost(pick->column);
        state.SetChild(depth, level.rows, pick->column);
    }
    // Later picks can make earlier ones redundant, so the cost is summed anew from what remains.
    std::vector<int32_t> found = Irredundant(chosen);
    if (const int64_t cost = matrix.CostOf(found); cost < incumbentCost) {
        incumbent = std::move(found);
        incumbentCost = cost;
    }
}

} // namespace cover
