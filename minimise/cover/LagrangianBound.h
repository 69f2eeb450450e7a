#pragma once

#include "minimise/cover/CoverInternal.h"

#include <cstdint>
#include <vector>

namespace cover {

// How a Lagrangian bound steps: at most `rounds` rounds, the step halved
// after `stale` without a better bound, from `scale` (a share of the distance
// to the bound that would prune) down to `finest`. A node starts from its
// parent's prices, near where its own bound lies but for the rows its
// parent's branch took: long first steps get there in fewer rounds than the
// root's careful ones, which go on with finer steps.
struct SubgradientT {
    int32_t rounds;
    int32_t stale;
    double scale;
    double finest;
};

// Lower bounds on the cost of covering the node's rows (those NodeRowsT
// holds): a quick one from a dual solution, and the Lagrangian relaxation by
// subgradient optimisation, with the reduced costs of the columns at its best
// prices.
class LagrangianBoundT {
public:
    LagrangianBoundT(const CoverMatrixT &matrix, NodeRowsT &node);

    // The steps of the bound at a node: `pass` counts the node's passes
    // after reduced-cost fixing, `nodes` the search's nodes so far; the
    // listing keeps ties, the proof does not.
    static SubgradientT ChooseSteps(int32_t pass, size_t depth, uint64_t nodes, bool keepTies);

    // A dual solution: each row, those with fewest columns first, takes the
    // least slack left among its columns. What the rows take, their shares,
    // sums to no more than any cover costs. Sorts the rows left by their
    // number of columns.
    int64_t ComputeQuickBound();
    // Per row left, in their order after ComputeQuickBound, its share.
    const std::vector<int32_t> &Shares() const { return share; }

    // The Lagrangian bound by subgradient steps towards budget + 1, the
    // bound that would prune, from the prices `start` (per row) or the
    // shares, whichever is higher; the best prices go to `end`. Needs
    // ComputeQuickBound first.
    int64_t Optimise(int64_t budget, const SubgradientT &steps, const std::vector<double> &start,
                     std::vector<double> &end);

    // Of the last Optimise: its value, the columns it priced and the reduced
    // cost of each, by position there or by column.
    double Value() const { return value; }
    const std::vector<int32_t> &Columns() const { return used; }
    double ReducedCost(size_t j) const { return bestReduced[j]; }
    double ReducedCostOf(int32_t c) const { return bestReduced[static_cast<size_t>(localOf[static_cast<size_t>(c)])]; }

private:
    const CoverMatrixT &matrix;
    NodeRowsT &node;
    ColumnMarksT marks;
    std::vector<int32_t> slack;
    std::vector<int32_t> share;
    std::vector<int32_t> used;
    std::vector<double> price;
    std::vector<double> bestPrice;
    std::vector<double> step;
    // Per row, how many columns of negative reduced cost have it.
    std::vector<int32_t> coveredBy;
    // The columns with their rows and the rows with their columns, by
    // position in `used` and in the rows left.
    std::vector<int32_t> localOf;
    std::vector<int32_t> columnStart;
    std::vector<int32_t> columnRowsLocal;
    std::vector<int32_t> rowStart;
    std::vector<int32_t> rowColumnsLocal;
    std::vector<double> localCost;
    std::vector<int32_t> fill;
    std::vector<double> localReduced;
    std::vector<double> bestReduced;
    double value = 0;
};

} // namespace cover
