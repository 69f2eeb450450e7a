/*
 * Chooses the row a node branches on, orders its columns as children, and uses the node's
 * Lagrangian prices to bound and thin each child. Branch comes first at a level: it copies the
 * bound, budget and reduced costs into the level, where ExcludeConflicts and ChildBound read them.
 * A negative level.lagrangian tells both that there are no prices.
 */
#include "minimise/cover/CoverBranching.h"

#include <algorithm>
#include <cmath>

namespace cover {

CoverBranchingT::CoverBranchingT(CoverStateT &state, const LagrangianBoundT &lowerBounds)
    : state(state), matrix(state.matrix), lowerBounds(lowerBounds), marks(matrix.ColumnCount()),
      overlap(matrix.ColumnCount())
{
}

void CoverBranchingT::Branch(LevelT &level)
{
    // Needs at least one row left; among rows of equal size the first wins.
    const std::vector<RowLeftT> &rowsLeft = state.node.rowsLeft;
    size_t pick = 0;
    for (size_t k = 1; k < rowsLeft.size(); ++k)
        if (rowsLeft[k].size < rowsLeft[pick].size)
            pick = k;
    const RowLeftT &row = rowsLeft[pick];
    level.branch.clear();
    for (int32_t i = 0; i < row.size; ++i) {
        const int32_t c = state.node.Candidate(row, i);
        // Only candidates still set in the level's columns become children, so the list may end up
        // empty.
        if (Test(level.columns.data(), c))
            level.branch.push_back(
                {c, matrix.Coverage(c, level.rows.data()), level.priced ? lowerBounds.ReducedCostOf(c) : 0.0});
    }
    level.lagrangian = level.priced ? lowerBounds.Value() : -1;
    if (level.priced) {
        level.left = level.pricedBudget;
        level.reducedOf.resize(matrix.ColumnCount());
        const std::vector<int32_t> &priced = lowerBounds.Columns();
        for (size_t j = 0; j < priced.size(); ++j)
            level.reducedOf[static_cast<size_t>(priced[j])] = lowerBounds.ReducedCost(j);
    }
    if (state.proving && level.priced) {
        std::sort(level.branch.begin(), level.branch.end(), [](const BranchT &a, const BranchT &b) {
            return a.reduced != b.reduced ? a.reduced < b.reduced : a.column < b.column;
        });
        return;
    }
    // Compares cost per covered row by cross-multiplying, without rounding: cost 3 for 2 rows
    // against cost 4 for 3 gives 9 against 8, so the second goes first.
    std::sort(level.branch.begin(), level.branch.end(), [&](const BranchT &a, const BranchT &b) {
        const int64_t left = int64_t{matrix.Cost(a.column)} * b.coverage;
        const int64_t right = int64_t{matrix.Cost(b.column)} * a.coverage;
        return left != right ? left < right : a.column < b.column;
    });
}

bool CoverBranchingT::ExcludeConflicts(size_t depth, const BranchT &branch, double excluded)
{
    const LevelT &node = state.levels[depth];
    if (node.lagrangian < 0)
        return false;
    // The child must already be set up, since SetChild copies the node's columns over whatever is
    // cleared here.
    LevelT &child = state.levels[depth + 1];
    const double room =
        static_cast<double>(node.left) - node.lagrangian - excluded - std::max(0.0, branch.reduced) + 1e-6;
    marks.Renew();
    touched.clear();
    const int32_t c = branch.column;
    for (int32_t r : matrix.RowsOf(c)) {
        if (!Test(node.rows.data(), r))
            continue;
        for (int32_t d : matrix.ColumnsOf(r)) {
            if (d == c || !Test(node.columns.data(), d))
                continue;
            if (marks.Mark(d)) {
                // Zeroed on the first mark, so a sum from an earlier call is never added to.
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

int64_t CoverBranchingT::ChildBound(const LevelT &level, const BranchT &branch, double excluded)
{
    if (level.lagrangian < 0)
        return 0;
    // Costs are whole, so the bound rounds up: 7.2 with a reduced cost of 0.5 gives 8. The 1e-6
    // keeps rounding noise just above 8 from making it 9.
    return static_cast<int64_t>(std::ceil(level.lagrangian + excluded + std::max(0.0, branch.reduced) - 1e-6));
}

} // namespace cover
