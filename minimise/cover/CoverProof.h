#pragma once

#include "minimise/cover/CoverBranching.h"
#include "minimise/cover/CoverInternal.h"
#include "minimise/cover/CoverMemo.h"
#include "minimise/cover/CoverReductions.h"
#include "minimise/cover/CoverSymmetries.h"

#include <cstdint>
#include <vector>

namespace cover {

// The proof of the least cost: branch and bound over subproblems (the rows
// left and the columns not left out), each reduced, split into components,
// memoised and pruned by its bounds.
class CoverProofT {
public:
    CoverProofT(CoverStateT &state, CoverReductionsT &reductions, CoverBranchingT &branching, CoverMemoT &memo,
                CoverSymmetriesT &symmetries);

    // A lower bound on the least cost of the whole problem, with a longer
    // search for good prices than the nodes take, for the covers that cost
    // at most `greedyCost`.
    int64_t RootBound(int64_t greedyCost);

    // The least cost of the subproblem at `depth` when it is at most limit,
    // with a cover of that cost in LastCover; otherwise a lower bound on it,
    // above limit. `floor` is a cost no cover of it goes below, known from
    // outside, such as from the path that led here: a cover of that cost is
    // the least, and the search ends there, where it would go on to rule out
    // cheaper ones in the children left.
    int64_t MinCost(size_t depth, int64_t limit, int64_t floor);

    // The cover that MinCost found last, when it found one.
    std::vector<int32_t> &LastCover() { return lastCover; }
    // The cheapest cover of the whole problem that a proof has found so far,
    // and its cost: what is left when a stop ends it before it returns.
    const std::vector<int32_t> &RootCover() const { return rootCover; }
    int64_t RootCoverCost() const { return rootCoverCost; }

private:
    CoverStateT &state;
    const CoverMatrixT &matrix;
    CoverReductionsT &reductions;
    CoverBranchingT &branching;
    CoverMemoT &memo;
    CoverSymmetriesT &symmetries;
    std::vector<int32_t> lastCover;
    std::vector<int32_t> rootCover;
    int64_t rootCoverCost = NoCover;
};

} // namespace cover
