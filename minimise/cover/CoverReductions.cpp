#include "minimise/cover/CoverReductions.h"

#include <algorithm>
#include <cmath>

namespace cover {

namespace {

// At most this many rounds of reduced-cost fixing at a node, each followed by
// a bound of its own.
constexpr int32_t Passes = 3;

} // namespace

CoverReductionsT::CoverReductionsT(CoverStateT &state, LagrangianBoundT &lowerBounds, CoverComponentsT &components)
    : state(state), matrix(state.matrix), node(state.node), lowerBounds(lowerBounds), components(components),
      marks(matrix.ColumnCount()), coverage(matrix.ColumnCount())
{
}

// Takes a column: its cost, and its rows off the level.
void CoverReductionsT::Take(LevelT &level, int32_t c)
{
    level.forced.push_back(c);
    level.forcedCost += matrix.Cost(c);
    const uint64_t *bits = matrix.ColumnBits(c);
    for (size_t w = 0; w < matrix.rowWords; ++w)
        level.rows[w] &= ~bits[w];
}

bool CoverReductionsT::Prepare(LevelT &level)
{
    level.forced.clear();
    level.forcedCost = 0;
    if (!Gather(level))
        return false;
    const uint64_t *columns = level.columns.data();
    level.key.assign(level.rows.begin(), level.rows.end());
    const size_t columnsStart = level.key.size();
    marks.Renew();
    for (const RowLeftT &row : node.rowsLeft)
        for (int32_t c : matrix.ColumnsOf(row.row))
            if (!Test(columns, c) && marks.Mark(c))
                level.key.push_back(static_cast<uint64_t>(c));
    std::sort(level.key.begin() + static_cast<std::ptrdiff_t>(columnsStart), level.key.end());
    return true;
}

// Taking a column leaves every column in, so no row loses one and a single
// pass finds them all.
bool CoverReductionsT::Gather(LevelT &level)
{
    node.candidates.clear();
    node.rowsLeft.clear();
    uint64_t *rows = level.rows.data();
    const uint64_t *columns = level.columns.data();
    for (size_t w = 0; w < matrix.rowWords; ++w)
        for (uint64_t word = rows[w]; word != 0; word &= word - 1) {
            const auto r = static_cast<int32_t>(w * 64 + std::countr_zero(word));
            if (!Test(rows, r))
                continue;
            const auto begin = static_cast<int32_t>(node.candidates.size());
            for (int32_t c : matrix.ColumnsOf(r))
                if (Test(columns, c))
                    node.candidates.push_back(c);
            const auto size = static_cast<int32_t>(node.candidates.size()) - begin;
            if (size == 0)
                return false;
            if (size == 1) {
                const int32_t only = node.candidates.back();
                node.candidates.pop_back();
                Take(level, only);
            } else {
                node.rowsLeft.push_back({r, begin, size});
            }
        }
    std::erase_if(node.rowsLeft, [&](const RowLeftT &row) { return !Test(rows, row.row); });
    return true;
}

bool CoverReductionsT::Simplify(LevelT &level, bool keepTies)
{
    for (;;) {
        if (node.rowsLeft.empty())
            return true;
        bool changed = DropDominatedColumns(level, keepTies);
        changed = DropDominatedRows(level) || changed;
        if (!changed)
            return true;
        if (!Gather(level))
            return false;
    }
}

// The columns with all of c's rows are those of every one of its rows.
bool CoverReductionsT::DropDominatedColumns(LevelT &level, bool keepTies)
{
    node.CollectColumns(marks, used);
    for (int32_t c : used)
        coverage[static_cast<size_t>(c)] = matrix.Coverage(c, level.rows.data());
    bool changed = false;
    WordsT &within = scratchColumns;
    for (int32_t c : used) {
        within = level.columns;
        const uint64_t *bits = matrix.ColumnBits(c);
        for (size_t w = 0; w < matrix.rowWords; ++w)
            for (uint64_t word = bits[w] & level.rows[w]; word != 0; word &= word - 1) {
                const uint64_t *columns = matrix.RowColumnBits(static_cast<int32_t>(w * 64 + std::countr_zero(word)));
                for (size_t v = 0; v < matrix.columnWords; ++v)
                    within[v] &= columns[v];
            }
        Clear(within.data(), c);
        bool dominated = false;
        for (size_t w = 0; w < matrix.columnWords && !dominated; ++w)
            for (uint64_t word = within[w]; word != 0 && !dominated; word &= word - 1) {
                const auto d = static_cast<int32_t>(w * 64 + std::countr_zero(word));
                // Of two with the same rows and cost, the later one goes.
                dominated = matrix.Cost(d) < matrix.Cost(c) ||
                            (!keepTies && matrix.Cost(d) == matrix.Cost(c) &&
                             (coverage[static_cast<size_t>(d)] > coverage[static_cast<size_t>(c)] || d < c));
            }
        if (dominated) {
            Clear(level.columns.data(), c);
            changed = true;
        }
    }
    return changed;
}

// The rows with all of a's columns are those of every one of its columns; of
// two with the same columns, the later one goes.
bool CoverReductionsT::DropDominatedRows(LevelT &level)
{
    bool changed = false;
    WordsT &within = scratchRows;
    for (const RowLeftT &row : node.rowsLeft) {
        if (!Test(level.rows.data(), row.row))
            continue;
        within = level.rows;
        for (int32_t i = 0; i < row.size; ++i) {
            const int32_t c = node.Candidate(row, i);
            if (!Test(level.columns.data(), c))
                continue;
            const uint64_t *bits = matrix.ColumnBits(c);
            for (size_t w = 0; w < matrix.rowWords; ++w)
                within[w] &= bits[w];
        }
        Clear(within.data(), row.row);
        for (size_t w = 0; w < matrix.rowWords; ++w) {
            changed = changed || within[w] != 0;
            level.rows[w] &= ~within[w];
        }
    }
    return changed;
}

ReducedT CoverReductionsT::Reduce(LevelT &level, int64_t forced, int64_t budget, bool keepTies, int64_t &fixBound,
                                  int64_t &bound)
{
    for (int32_t pass = 0;; ++pass) {
        if (!Simplify(level, keepTies))
            return ReducedT::NoCover;
        const int64_t taken = level.forcedCost - forced;
        if (node.rowsLeft.empty())
            return ReducedT::Covered;
        if (taken >= budget) {
            bound = taken + 1;
            return ReducedT::OverBudget;
        }
        const int64_t left = budget - taken;
        const SubgradientT steps = LagrangianBoundT::ChooseSteps(pass, level.depth, state.nodes, keepTies);
        Analyse(level, left, steps, pass == 0 && level.depth > 0 ? state.levels[level.depth - 1].price : level.price);
        if (level.bound > left) {
            bound = taken + level.bound;
            return ReducedT::OverBudget;
        }
        if (!level.componentRows.empty() || !level.priced || pass == Passes ||
            !FixByReducedCost(level, left, taken, fixBound))
            return ReducedT::Open;
        if (!Gather(level))
            return ReducedT::NoCover;
    }
}

// After Gather: the lower bound, and the components when there are two or
// more. A single component tries the Lagrangian bound when the quick one does
// not pass `budget`.
void CoverReductionsT::Analyse(LevelT &level, int64_t budget, const SubgradientT &steps,
                               const std::vector<double> &start)
{
    level.bound = lowerBounds.ComputeQuickBound();
    level.componentRows.clear();
    level.componentBounds.clear();
    level.priced = false;
    components.Find(level, lowerBounds.Shares());
    if (!level.componentRows.empty())
        return;
    level.priced = level.bound <= budget;
    level.pricedBudget = budget;
    if (level.priced)
        level.bound = std::max(level.bound, lowerBounds.Optimise(budget, steps, start, level.price));
}

// With the best prices of the last Lagrangian bound: a column whose reduced
// cost r is at least 0 puts any cover with it at the bound + r at least, one
// with r < 0 any cover without it at the bound - r. Where that passes `left`,
// the column is dropped or taken. True when one was.
bool CoverReductionsT::FixByReducedCost(LevelT &level, int64_t left, int64_t taken, int64_t &fixBound)
{
    const double most = static_cast<double>(left) + 1e-6;
    bool changed = false;
    const std::vector<int32_t> &priced = lowerBounds.Columns();
    for (size_t j = 0; j < priced.size(); ++j) {
        const int32_t c = priced[j];
        const double r = lowerBounds.ReducedCost(j);
        const double ruledOut = lowerBounds.Value() + std::abs(r);
        if (ruledOut <= most)
            continue;
        fixBound = std::min(fixBound, taken + static_cast<int64_t>(std::ceil(ruledOut - 1e-6)));
        changed = true;
        if (r >= 0)
            Clear(level.columns.data(), c);
        else
            Take(level, c);
    }
    return changed;
}

ReducedT CoverReductionsT::ReduceForTarget(LevelT &level, int64_t target)
{
    if (node.rowsLeft.empty())
        return level.forcedCost == target ? ReducedT::Covered : ReducedT::NoCover;
    int64_t fixBound = NoCover;
    int64_t bound = 0;
    switch (Reduce(level, 0, target, true, fixBound, bound)) {
    case ReducedT::Covered: return level.forcedCost == target ? ReducedT::Covered : ReducedT::NoCover;
    case ReducedT::Open: return ReducedT::Open;
    case ReducedT::NoCover:
    case ReducedT::OverBudget: break;
    }
    return ReducedT::NoCover;
}

} // namespace cover
