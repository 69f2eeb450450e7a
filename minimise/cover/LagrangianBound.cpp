#include "minimise/cover/LagrangianBound.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cover {

namespace {

// Subgradient rounds at a node's first pass, at its later passes and at the
// root. The root's are not many more than a node's: most searches end in a
// few dozen nodes, where the root's rounds would be most of the time.
constexpr int32_t NodeRounds = 300;
constexpr int32_t PassRounds = 30;
// The listing's passes take as many as a node's first: it cannot prune a node
// that has a cover of its target, so what it saves comes from the columns
// that good prices fix, while the proof, which mostly prunes, would only pay
// for them.
constexpr int32_t ListPassRounds = 200;
constexpr int32_t RootRounds = 300;
// Rounds without a better bound before the step is halved. Patient steps
// cost more per node but prune so many more nodes that the search is faster.
constexpr int32_t StaleRounds = 30;
// A node's first pass starts from its parent's prices, near its own bound:
// there the step is halved sooner, and the finer steps get further in the
// rounds.
constexpr int32_t NodeStaleRounds = 15;
// A search's first nodes take fewer rounds: most searches end within them,
// and a hard one, which the longer bounds shorten, is hardly slowed.
constexpr uint64_t QuickNodes = 64;
constexpr int32_t QuickRounds = 100;
constexpr int32_t QuickStaleRounds = 20;
// A proof that has gone on this long is a hard one (most end in far fewer
// nodes), and its nodes take more rounds: in such a tree a bound that prunes
// saves far more nodes than the rounds cost. Not the listing's, whose nodes
// mostly cannot be pruned.
constexpr uint64_t PatientNodes = 2000;
constexpr int32_t PatientRounds = 400;
// The step at a node's first pass, as a share of the distance to the bound
// that would prune.
constexpr double NodeStartScale = 2;

} // namespace

LagrangianBoundT::LagrangianBoundT(const CoverMatrixT &matrix, NodeRowsT &node)
    : matrix(matrix), node(node), marks(matrix.ColumnCount()), slack(matrix.ColumnCount()),
      localOf(matrix.ColumnCount())
{
}

SubgradientT LagrangianBoundT::ChooseSteps(int32_t pass, size_t depth, uint64_t nodes, bool keepTies)
{
    const bool quick = nodes < QuickNodes;
    const int32_t rounds = quick ? QuickRounds : !keepTies && nodes >= PatientNodes ? PatientRounds : NodeRounds;
    if (pass == 0 && depth == 0)
        return {RootRounds, StaleRounds, 1, 1e-4};
    if (pass == 0)
        return {rounds, quick ? QuickStaleRounds : NodeStaleRounds, NodeStartScale, 0.02};
    return {keepTies ? ListPassRounds : PassRounds, StaleRounds, 1, 0.02};
}

int64_t LagrangianBoundT::ComputeQuickBound()
{
    std::vector<RowLeftT> &rowsLeft = node.rowsLeft;
    for (const RowLeftT &row : rowsLeft)
        for (int32_t i = 0; i < row.size; ++i) {
            const int32_t c = node.Candidate(row, i);
            slack[static_cast<size_t>(c)] = matrix.Cost(c);
        }
    std::stable_sort(rowsLeft.begin(), rowsLeft.end(),
                     [](const RowLeftT &a, const RowLeftT &b) { return a.size < b.size; });
    share.assign(rowsLeft.size(), 0);
    int64_t bound = 0;
    for (size_t k = 0; k < rowsLeft.size(); ++k) {
        const RowLeftT &row = rowsLeft[k];
        const int32_t *first = node.candidates.data() + row.begin;
        int32_t least = std::numeric_limits<int32_t>::max();
        for (int32_t i = 0; i < row.size; ++i)
            least = std::min(least, slack[static_cast<size_t>(first[i])]);
        if (least == 0)
            continue;
        share[k] = least;
        bound += least;
        for (int32_t i = 0; i < row.size; ++i)
            slack[static_cast<size_t>(first[i])] -= least;
    }
    return bound;
}

// Subgradient optimisation of the Lagrangian relaxation, which prices each
// row at u >= 0: any u gives the bound sum(u) + the sum over columns of
// min(0, cost - the prices of its rows), near the linear relaxation's optimum
// for good u. It starts from the prices the rows had last, mostly the
// parent's, or the quick bound's shares, and steps towards budget + 1, the
// bound that would prune; it stops once it gets there, or when its steps have
// shrunk.
int64_t LagrangianBoundT::Optimise(int64_t budget, const SubgradientT &steps, const std::vector<double> &start,
                                   std::vector<double> &end)
{
    const std::vector<RowLeftT> &rowsLeft = node.rowsLeft;
    const size_t n = rowsLeft.size();
    price.resize(n);
    step.resize(n);
    coveredBy.resize(n);
    for (size_t k = 0; k < n; ++k)
        price[k] = std::max<double>(share[k], start[static_cast<size_t>(rowsLeft[k].row)]);
    // The columns with their rows, by position in rowsLeft.
    node.CollectColumns(marks, used);
    const size_t m = used.size();
    columnStart.assign(m + 1, 0);
    for (size_t j = 0; j < m; ++j)
        localOf[static_cast<size_t>(used[j])] = static_cast<int32_t>(j);
    for (const RowLeftT &row : rowsLeft)
        for (int32_t i = 0; i < row.size; ++i)
            ++columnStart[static_cast<size_t>(localOf[static_cast<size_t>(node.Candidate(row, i))]) + 1];
    for (size_t j = 0; j < m; ++j)
        columnStart[j + 1] += columnStart[j];
    columnRowsLocal.resize(static_cast<size_t>(columnStart[m]));
    fill.assign(columnStart.begin(), columnStart.end() - 1);
    for (size_t k = 0; k < n; ++k) {
        const RowLeftT &row = rowsLeft[k];
        for (int32_t i = 0; i < row.size; ++i) {
            const auto j = static_cast<size_t>(localOf[static_cast<size_t>(node.Candidate(row, i))]);
            columnRowsLocal[static_cast<size_t>(fill[j]++)] = static_cast<int32_t>(k);
        }
    }
    // And the rows with their columns, for the reduced costs: a row's price
    // taken off each of its columns in turn makes independent subtractions,
    // where a column's sum over its rows is one chain.
    rowStart.resize(n + 1);
    rowColumnsLocal.resize(columnRowsLocal.size());
    size_t at = 0;
    for (size_t k = 0; k < n; ++k) {
        rowStart[k] = static_cast<int32_t>(at);
        const RowLeftT &row = rowsLeft[k];
        for (int32_t i = 0; i < row.size; ++i)
            rowColumnsLocal[at++] = localOf[static_cast<size_t>(node.Candidate(row, i))];
    }
    rowStart[n] = static_cast<int32_t>(at);
    localCost.resize(m);
    for (size_t j = 0; j < m; ++j)
        localCost[j] = matrix.Cost(used[j]);
    localReduced.resize(m);
    bestReduced.resize(m);

    const double target = static_cast<double>(budget) + 1;
    double best = -1;
    double scale = steps.scale;
    int32_t stale = 0;
    for (int32_t round = 0; round < steps.rounds && scale > steps.finest; ++round) {
        // The loops' ends are read once: the counts written in them are of
        // the type of those ends, so the compiler must assume either may
        // change the other.
        double *reduced = localReduced.data();
        double roundValue = 0;
        std::copy(localCost.begin(), localCost.end(), reduced);
        for (size_t k = 0; k < n; ++k) {
            const double p = price[k];
            roundValue += p;
            if (p == 0)
                continue;
            for (int32_t i = rowStart[k], rowEnd = rowStart[k + 1]; i < rowEnd; ++i)
                reduced[static_cast<size_t>(rowColumnsLocal[static_cast<size_t>(i)])] -= p;
        }
        // The columns of negative reduced cost, with how many of them cover
        // each row: the subgradient.
        double below = 0;
        int32_t *covers = coveredBy.data();
        std::fill(coveredBy.begin(), coveredBy.end(), 0);
        for (size_t j = 0; j < m; ++j)
            if (const double r = reduced[j]; r < 0) {
                below += r;
                for (int32_t i = columnStart[j], columnEnd = columnStart[j + 1]; i < columnEnd; ++i)
                    ++covers[static_cast<size_t>(columnRowsLocal[static_cast<size_t>(i)])];
            }
        roundValue += below;
        if (roundValue > best + 1e-9) {
            best = roundValue;
            bestPrice = price;
            // The next round writes every reduced cost afresh.
            std::swap(bestReduced, localReduced);
            stale = 0;
            // Costs are whole numbers, so a bound past budget prunes.
            if (best > static_cast<double>(budget) + 1e-6)
                break;
        } else if (++stale >= steps.stale) {
            scale /= 2;
            stale = 0;
        }
        double norm = 0;
        for (size_t k = 0; k < n; ++k) {
            step[k] = 1.0 - coveredBy[k];
            norm += step[k] * step[k];
        }
        // Every row in exactly one column of negative reduced cost: those
        // columns cover at the bound's cost, so no bound is higher.
        if (norm == 0)
            break;
        const double length = scale * (target - roundValue) / norm;
        for (size_t k = 0; k < n; ++k)
            price[k] = std::max(0.0, price[k] + length * step[k]);
    }
    for (size_t k = 0; k < n; ++k)
        end[static_cast<size_t>(rowsLeft[k].row)] = bestPrice[k];
    value = best;
    return static_cast<int64_t>(std::ceil(best - 1e-6));
}

} // namespace cover
