#pragma once

#include "minimise/cover/CoverInternal.h"
#include "minimise/cover/LagrangianBound.h"

#include <cstdint>
#include <vector>

namespace cover {

// How a node branches: on a row with fewest columns, one child per column,
// the column taken and the ones before it left out, so that every cover is
// met once; and what the node's Lagrangian prices say of each child.
class CoverBranchingT {
public:
    CoverBranchingT(CoverStateT &state, const LagrangianBoundT &lowerBounds);

    // After the node's reductions ended Open: a row with fewest columns, its
    // columns ordered so that a cheap cover comes early: in the proof, by
    // their reduced costs, where the subtree with the lowest bound comes first
    // and the cover it finds cuts the limit of the others sooner; elsewhere
    // by the most rows covered for the cost, which keeps the order in which
    // forms are listed. Keeps the node's prices for its children.
    void Branch(LevelT &level);

    // Any cover within the node's budget that takes the branch's column c and
    // leaves out the columns before it, whose negative reduced costs make up
    // `excluded`, exceeds the Lagrangian bound by at least those, c's reduced
    // cost above 0, and the price of every row it covers twice. So a column d
    // that would cover rows of c twice is left out of the child at depth + 1
    // when their prices and d's reduced cost above 0 pass what the budget
    // leaves. True when it left one out.
    bool ExcludeConflicts(size_t depth, const BranchT &branch, double excluded);

    // What the node's Lagrangian prices say of the covers that take the
    // branch's column and none of those left out before it, whose reduced
    // costs make up `excluded`: at least the bound, less their reduced costs
    // below 0, plus the column's own above 0. 0 without prices.
    static int64_t ChildBound(const LevelT &level, const BranchT &branch, double excluded);

private:
    CoverStateT &state;
    const CoverMatrixT &matrix;
    const LagrangianBoundT &lowerBounds;
    ColumnMarksT marks;
    std::vector<int32_t> touched;
    std::vector<double> overlap;
};

} // namespace cover
