#pragma once

#include "minimise/cover/CoverBranching.h"
#include "minimise/cover/CoverInternal.h"
#include "minimise/cover/CoverMemo.h"
#include "minimise/cover/CoverProof.h"
#include "minimise/cover/CoverReductions.h"
#include "minimise/cover/CoverSymmetries.h"

#include <cstdint>
#include <set>
#include <vector>

namespace cover {

// A number of covers, or a lower bound on it when counting stopped short.
struct CountT {
    uint64_t value = 0;
    bool complete = true;
};

// The covers of the least cost, once it is proven: listed up to one more than
// maxCovers, and counted past them.
class CoverListingT {
public:
    CoverListingT(CoverStateT &state, CoverReductionsT &reductions, CoverBranchingT &branching, CoverMemoT &memo,
                  CoverSymmetriesT &symmetries, CoverProofT &proof);

    // Lists the covers of cost `target` of the subproblem at `depth`, which
    // has none that costs less: the node is reduced with ties kept, and a
    // child is entered only when MinCost says it has a cover of the cost
    // left, so that no time goes into subtrees without one. Stops after one
    // more than maxCovers, so that it knows whether there are more. True when
    // it found one; Enough says it stopped.
    bool List(size_t depth, int64_t target);

    // How many covers of cost `target` the subproblem at `depth` has; it has
    // none that costs less.
    CountT Count(size_t depth, int64_t target);

    // The first maxCovers covers listed, in the order met; how many were met
    // in all; whether that passed maxCovers.
    std::vector<std::vector<int32_t>> &Covers() { return covers; }
    uint64_t Listed() const { return listed; }
    bool Enough() const { return enough; }

private:
    bool Viable(size_t depth, const BranchT &branch, double before, int64_t childTarget);
    bool Witnessed(size_t depth, int32_t c);
    void AddWitness(const std::vector<int32_t> &cover);
    void AddCoverAndImages(const std::vector<int32_t> &cover);

    CoverStateT &state;
    const CoverMatrixT &matrix;
    CoverReductionsT &reductions;
    CoverBranchingT &branching;
    CoverMemoT &memo;
    CoverSymmetriesT &symmetries;
    CoverProofT &proof;
    // The columns taken on the way to the node at hand.
    std::vector<int32_t> chosen;
    // Covers of least cost, as column sets, that the listing has met.
    std::vector<WordsT> witnesses;
    WordsT scratchPath;
    std::vector<std::vector<int32_t>> covers;
    std::set<std::vector<int32_t>> listedCovers;
    uint64_t listed = 0;
    bool enough = false;
    std::vector<int64_t> componentLeast;
};

} // namespace cover
