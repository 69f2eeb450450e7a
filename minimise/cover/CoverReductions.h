#pragma once

#include "minimise/cover/CoverComponents.h"
#include "minimise/cover/CoverInternal.h"
#include "minimise/cover/LagrangianBound.h"

#include <cstdint>
#include <vector>

namespace cover {

// How a node's reductions ended.
enum class ReducedT { NoCover, Covered, OverBudget, Open };

// What a node does before it splits or branches: it takes the columns that
// alone cover a row, drops dominated rows and columns, bounds its cost and
// fixes columns by their Lagrangian reduced costs, until nothing changes.
class CoverReductionsT {
public:
    CoverReductionsT(CoverStateT &state, LagrangianBoundT &lowerBounds, CoverComponentsT &components);

    // A fresh node: the forced columns taken, every other row's columns
    // gathered, and the memo key made: the rows and the columns of theirs
    // that the node may not use, which is all that its answer depends on.
    // False when a row has no column.
    bool Prepare(LevelT &level);

    // Takes the columns that alone cover a row, adding them to the level's
    // forced ones, and gathers every other row's columns. False when a row
    // has no column.
    bool Gather(LevelT &level);

    // Drops dominated rows and columns (see DropDominatedRows and
    // DropDominatedColumns), then takes the columns this leaves alone on a
    // row, until nothing changes. Every cover of least cost keeps one that
    // costs the same, and with ties kept, every cover of least cost stays.
    // False when a row has no column.
    bool Simplify(LevelT &level, bool keepTies);
    // Drops every column whose rows another column covers at a lower cost,
    // or, unless ties must be kept, at no higher cost. True when it dropped
    // one.
    bool DropDominatedColumns(LevelT &level, bool keepTies);
    // Drops every row whose columns include all of another row's: covering
    // that one covers it. True when it dropped one.
    bool DropDominatedRows(LevelT &level);

    // Everything a node does before it splits or branches, for the covers
    // that cost at most `budget` more than `forced`, the cost taken before:
    // Simplify, the bounds, and reduced-cost fixing while it changes
    // anything. A cover that fixing rules out costs at least fixBound more
    // than `forced`; `bound` is what the node's bound says for OverBudget.
    // Open leaves the node's components in the level, or, for one, the
    // prices that its branch may use.
    ReducedT Reduce(LevelT &level, int64_t forced, int64_t budget, bool keepTies, int64_t &fixBound, int64_t &bound);

    // After Prepare, for the covers that cost `target` and no cover that
    // costs less: reduces the node, keeping every such cover. Returns
    // Covered only when the columns taken cost `target` exactly, Open when it
    // must branch, NoCover when it has no such cover.
    ReducedT ReduceForTarget(LevelT &level, int64_t target);

private:
    void Take(LevelT &level, int32_t c);
    void Analyse(LevelT &level, int64_t budget, const SubgradientT &steps, const std::vector<double> &start);
    bool FixByReducedCost(LevelT &level, int64_t left, int64_t taken, int64_t &fixBound);

    CoverStateT &state;
    const CoverMatrixT &matrix;
    NodeRowsT &node;
    LagrangianBoundT &lowerBounds;
    CoverComponentsT &components;
    ColumnMarksT marks;
    std::vector<int32_t> used;
    std::vector<int32_t> coverage;
    WordsT scratchRows;
    WordsT scratchColumns;
};

} // namespace cover
