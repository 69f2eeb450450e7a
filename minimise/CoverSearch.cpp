#include "minimise/CoverSearch.h"

#include "minimise/cover/CoverBranching.h"
#include "minimise/cover/CoverComponents.h"
#include "minimise/cover/CoverHeuristic.h"
#include "minimise/cover/CoverInternal.h"
#include "minimise/cover/CoverListing.h"
#include "minimise/cover/CoverMemo.h"
#include "minimise/cover/CoverMip.h"
#include "minimise/cover/CoverProof.h"
#include "minimise/cover/CoverReductions.h"
#include "minimise/cover/CoverSymmetries.h"
#include "minimise/cover/LagrangianBound.h"

#include <algorithm>
#include <cassert>

// The rounds of the search, each part in minimise/cover/: the greedy cover,
// the proof of the least cost (with a dive where the first round finds no
// cover), the listing and the count.
CoverResultT FindMinimumCovers(const CoverProblemT &problem, const CoverLimitsT &limits)
{
    assert(problem.columnRows.size() == problem.costs.size());
    using namespace cover;
    CoverStateT state(problem, limits);
    LagrangianBoundT lowerBounds(state.matrix, state.node);
    CoverComponentsT components(state.matrix, state.node);
    CoverReductionsT reductions(state, lowerBounds, components);
    CoverBranchingT branching(state, lowerBounds);
    CoverMemoT memo;
    CoverSymmetriesT symmetries(state.matrix);
    CoverProofT proof(state, reductions, branching, memo, symmetries);
    CoverHeuristicT heuristic(state, reductions, branching);
    CoverListingT listing(state, reductions, branching, memo, symmetries, proof);

    CoverMipT mip(problem);
    if (limits.mipAfter)
        state.mip = &mip;

    CoverResultT result;
    for (int32_t r = 0; r < problem.rowCount; ++r)
        if (state.matrix.ColumnsOf(r).empty())
            return result;
    result.feasible = true;
    state.Begin();

    // The cheapest cover known: the greedy one, then perhaps a dive's.
    std::vector<int32_t> incumbent = heuristic.GreedyCover();
    int64_t incumbentCost = state.matrix.CostOf(incumbent);
    state.best = incumbentCost;
    // A first round asks for a cover within the root's bound, which mostly
    // has one. Where it has none, a dive from the root finds a cover mostly
    // near the least cost, often of it, far cheaper than the greedy one, and
    // a second round asks for a cover below that one: it finds the least
    // cost, or shows that the dive's cover has it. Each round prunes against
    // the cost asked for, and the memo keeps what the first learnt. Raising
    // the limit one by one instead would make each round cost far more than
    // the one before.
    symmetries.Find();
    state.proving = true;
    const int64_t limit = proof.RootBound(incumbentCost);
    state.lowerBound = limit;
    state.StartAtRoot();
    int64_t least = proof.MinCost(0, limit, limit);
    if (!state.stopped && least > limit && limit < incumbentCost) {
        state.lowerBound = std::min(least, incumbentCost);
        heuristic.Dive(incumbent, incumbentCost);
        state.best = std::min(state.best, incumbentCost);
        if (!state.stopped && least < incumbentCost) {
            state.StartAtRoot();
            least = proof.MinCost(0, incumbentCost - 1, limit + 1);
        }
        least = std::min(least, incumbentCost);
    }
    state.proving = false;
    result.nodes = state.nodes;
    // One cover of least cost, once it is known.
    std::vector<int32_t> first;
    if (state.stopped && state.solvedAside) {
        // The MIP solver proved the least cost first: its cover, or the one
        // known that it found nothing below.
        state.stopped = false;
        result.provenByMip = true;
        least = mip.Cost();
        first = mip.Cover();
        if (first.empty())
            first = incumbentCost == least ? incumbent : proof.RootCover();
    } else if (!state.stopped) {
        first = least < incumbentCost ? proof.LastCover() : incumbent;
    }
    mip.Stop();
    // Stopped by the bound: the cheapest cover found, polished, unproven.
    if (state.stopped) {
        result.elapsed = state.Elapsed();
        if (proof.RootCoverCost() < incumbentCost) {
            incumbent = proof.RootCover();
            incumbentCost = proof.RootCoverCost();
        }
        heuristic.Polish(incumbent, incumbentCost);
        std::sort(incumbent.begin(), incumbent.end());
        result.proven = false;
        result.cost = incumbentCost;
        result.lowerBound = std::min(state.lowerBound, incumbentCost);
        result.covers = {std::move(incumbent)};
        result.count = 1;
        result.countKind = CoverCountT::AtLeast;
        return result;
    }
    assert(least <= incumbentCost);
    result.proven = true;
    result.cost = least;
    result.lowerBound = least;
    state.best = least;
    state.lowerBound = least;
    assert(state.matrix.CostOf(first) == least);
    std::sort(first.begin(), first.end());

    state.StartAtRoot();
    listing.List(0, least);
    result.nodes = state.nodes;
    std::vector<std::vector<int32_t>> &covers = listing.Covers();
    if (state.stopped) {
        if (covers.size() < limits.maxCovers && std::find(covers.begin(), covers.end(), first) == covers.end())
            covers.push_back(std::move(first));
        std::sort(covers.begin(), covers.end());
        result.count = covers.size();
        result.covers = std::move(covers);
        result.countKind = CoverCountT::AtLeast;
        result.elapsed = state.Elapsed();
        return result;
    }
    std::sort(covers.begin(), covers.end());
    result.covers = std::move(covers);
    if (listing.Listed() <= limits.maxCovers) {
        result.count = listing.Listed();
        result.elapsed = state.Elapsed();
        return result;
    }

    state.deadline = limits.clock() + limits.countBound;
    state.StartAtRoot();
    const CountT count = listing.Count(0, least);
    result.nodes = state.nodes;
    if (count.complete && count.value != UINT64_MAX) {
        result.count = count.value;
    } else {
        // The listing met one cover past the listed ones.
        result.count = std::max<uint64_t>(count.value - 1, limits.maxCovers);
        result.countKind = CoverCountT::MoreThan;
    }
    result.elapsed = state.Elapsed();
    return result;
}
