#pragma once

#include "minimise/cover/CoverBranching.h"
#include "minimise/cover/CoverInternal.h"
#include "minimise/cover/CoverReductions.h"

#include <cstdint>
#include <vector>

namespace cover {

// Covers found without proof that they are the cheapest: the greedy one, a
// dive's, and a local search that polishes a cover when a stop leaves no
// better.
class CoverHeuristicT {
public:
    CoverHeuristicT(CoverStateT &state, CoverReductionsT &reductions, CoverBranchingT &branching);

    // Most rows newly covered for the cost, taken lazily: a column covers no
    // more new rows later than now, so a column whose ratio, computed again,
    // still leads the queue is the best one. Then the columns whose rows the
    // others cover are dropped, the last taken first.
    std::vector<int32_t> GreedyCover() const;

    // The cover without the columns whose rows the others cover, the last
    // taken dropped first.
    std::vector<int32_t> Irredundant(const std::vector<int32_t> &taken) const;

    // Looks for a cover cheaper than the incumbent by a dive from the root:
    // each node reduced as the search reduces it, for covers below the
    // incumbent's cost, then the column of least reduced cost at its
    // Lagrangian prices taken, without going back. The Lagrangian solution is
    // mostly near a cover, so this one is mostly far cheaper than the greedy
    // cover, where the two differ at all.
    void Dive(std::vector<int32_t> &incumbent, int64_t &incumbentCost);

    // Iterated greedy on a cover: a round drops a random share of its
    // columns, takes for the rows left bare the columns that cover most of
    // them for the cost, one at a time, and drops those that the others make
    // redundant; the result replaces the cover where it costs no more, so
    // that rounds wander among covers of one cost too. A fixed seed gives the
    // same rounds on every run.
    void Polish(std::vector<int32_t> &cover, int64_t &cost);

private:
    CoverStateT &state;
    const CoverMatrixT &matrix;
    CoverReductionsT &reductions;
    CoverBranchingT &branching;
    ColumnMarksT marks;
    std::vector<int32_t> chosen;
};

} // namespace cover
