#include "minimise/cover/CoverProof.h"

#include <algorithm>

namespace cover {

CoverProofT::CoverProofT(CoverStateT &state, CoverReductionsT &reductions, CoverBranchingT &branching, CoverMemoT &memo,
                         CoverSymmetriesT &symmetries)
    : state(state), matrix(state.matrix), reductions(reductions), branching(branching), memo(memo),
      symmetries(symmetries)
{
}

int64_t CoverProofT::RootBound(int64_t greedyCost)
{
    state.StartAtRoot();
    LevelT &root = state.levels[0];
    if (!reductions.Prepare(root) || state.node.rowsLeft.empty())
        return root.forcedCost;
    int64_t fixBound = NoCover;
    int64_t bound = 0;
    switch (reductions.Reduce(root, 0, greedyCost, false, fixBound, bound)) {
    case ReducedT::Open:
        if (root.componentRows.empty())
            branching.Branch(root);
        return root.forcedCost + root.bound;
    case ReducedT::Covered: return std::min(root.forcedCost, fixBound);
    case ReducedT::NoCover:
    case ReducedT::OverBudget: break;
    }
    return 0;
}

int64_t CoverProofT::MinCost(size_t depth, int64_t limit, int64_t floor)
{
    if (state.Stopped())
        return NoCover;
    LevelT &level = state.levels[depth];
    if (!reductions.Prepare(level))
        return NoCover;
    const int64_t forced = level.forcedCost;
    const size_t forcedColumns = level.forced.size();
    if (state.node.rowsLeft.empty()) {
        lastCover = level.forced;
        return forced;
    }
    if (forced >= limit)
        return forced + 1;
    const int64_t budget = limit - forced;
    if (const MemoT *known = memo.Find(level.key))
        if (known->exact || known->cost > budget) {
            if (known->exact) {
                lastCover = level.forced;
                lastCover.insert(lastCover.end(), known->cover.begin(), known->cover.end());
            }
            return forced + known->cost;
        }

    int64_t fixBound = NoCover;
    int64_t bound = 0;
    auto fail = [&](int64_t over) { return forced + memo.Store(level.key, std::min(over, fixBound), false); };
    // A cover of `cost`: the level's columns taken and `more`.
    auto done = [&](int64_t cost, const std::vector<int32_t> &more) {
        if (cost > budget && fixBound < NoCover)
            return fail(cost);
        lastCover = level.forced;
        lastCover.insert(lastCover.end(), more.begin(), more.end());
        return forced + memo.Store(level.key, cost, true,
                                   std::vector<int32_t>(lastCover.begin() + static_cast<std::ptrdiff_t>(forcedColumns),
                                                        lastCover.end()));
    };
    switch (reductions.Reduce(level, forced, budget, false, fixBound, bound)) {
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
            state.SetChild(depth, level.componentRows[k], -1);
            const int64_t part = left - sum - boundsAfter;
            const int64_t cost = MinCost(depth + 1, part, 0);
            if (state.stopped)
                return NoCover;
            if (cost > part)
                return fail(taken + sum + cost + boundsAfter);
            sum += cost;
            parts.insert(parts.end(), lastCover.begin(), lastCover.end());
        }
        return done(taken + sum, parts);
    }

    branching.Branch(level);
    // A symmetry of the node maps a cover whose first orbit of the branch's
    // columns (the orbits in the order of their first column there) is O to
    // one that takes that column of O and none of the orbits before: a child
    // may leave out those orbits whole.
    const std::vector<std::vector<int32_t>> orbitMembers = symmetries.BranchOrbits(level);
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
        const int64_t childLimit = std::min(left, best - 1) - matrix.Cost(c);
        const int64_t priced = CoverBranchingT::ChildBound(level, branch, excluded);
        const double before = excluded;
        excluded -= std::min(0.0, branch.reduced);
        if (priced > childLimit + matrix.Cost(c)) {
            failed = std::min(failed, priced);
            leaveOut();
            continue;
        }
        state.SetChild(depth, level.rows, c);
        const bool restricted = branching.ExcludeConflicts(depth, branch, before);
        const int64_t cost = MinCost(depth + 1, childLimit, floorLeft - matrix.Cost(c));
        if (state.stopped)
            return NoCover;
        if (cost <= childLimit) {
            best = matrix.Cost(c) + cost;
            bestCover = lastCover;
            bestCover.push_back(c);
            // A cover of the whole problem, kept in case a stop ends the
            // round before it returns.
            if (depth == 0 && state.proving && forced + taken + best < rootCoverCost) {
                rootCover = level.forced;
                rootCover.insert(rootCover.end(), bestCover.begin(), bestCover.end());
                rootCoverCost = forced + taken + best;
                state.best = std::min(state.best, rootCoverCost);
            }
            if (best <= floorLeft)
                break;
        } else {
            // Left out columns bar only covers past the budget.
            failed = std::min(failed, matrix.Cost(c) + (restricted ? std::min(cost, left - matrix.Cost(c) + 1) : cost));
        }
        // The later children leave it out: their covers have none of the
        // columns before theirs in the branch.
        leaveOut();
    }
    // A child that failed costs more than the best found at its time, which
    // is no less than the best found at the end.
    if (best <= left)
        return done(taken + best, bestCover);
    return fail(taken + std::max(level.bound, failed));
}

} // namespace cover
