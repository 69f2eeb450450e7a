/*
 * Splits the rows left at a node into groups that share no column, by union-find over their
 * positions in rowsLeft. Find joins each row to the first one seen with the same column, counts
 * the groups as they merge, and then gathers each group's rows and bound in the level.
 */
#include "minimise/cover/CoverComponents.h"

#include <algorithm>

namespace cover {

CoverComponentsT::CoverComponentsT(const CoverMatrixT &matrix, const NodeRowsT &node)
    : matrix(matrix), node(node), firstRowOf(matrix.ColumnCount(), -1)
{
}

int32_t CoverComponentsT::FindRoot(int32_t k)
{
    while (parent[static_cast<size_t>(k)] != k) {
        // Points k at its grandparent, which shortens the chain for later lookups.
        parent[static_cast<size_t>(k)] = parent[static_cast<size_t>(parent[static_cast<size_t>(k)])];
        k = parent[static_cast<size_t>(k)];
    }
    return k;
}

void CoverComponentsT::Find(LevelT &level, const std::vector<int32_t> &shares)
{
    const std::vector<RowLeftT> &rowsLeft = node.rowsLeft;
    parent.resize(rowsLeft.size());
    for (size_t k = 0; k < rowsLeft.size(); ++k)
        parent[k] = static_cast<int32_t>(k);
    auto groups = static_cast<int32_t>(rowsLeft.size());
    for (size_t k = 0; k < rowsLeft.size(); ++k) {
        const RowLeftT &row = rowsLeft[k];
        for (int32_t i = 0; i < row.size; ++i) {
            const auto c = static_cast<size_t>(node.Candidate(row, i));
            if (firstRowOf[c] < 0) {
                firstRowOf[c] = static_cast<int32_t>(k);
                continue;
            }
            const int32_t a = FindRoot(static_cast<int32_t>(k));
            const int32_t b = FindRoot(firstRowOf[c]);
            if (a != b) {
                // The smaller position becomes the root, so parents never lie after their children
                // and no cycle can form.
                parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
                --groups;
            }
        }
    }
    // Wipes just the entries this call set, and before the early return, as the next call relies
    // on finding -1.
    for (const RowLeftT &row : rowsLeft)
        for (int32_t i = 0; i < row.size; ++i)
            firstRowOf[static_cast<size_t>(node.Candidate(row, i))] = -1;
    if (groups == 1)
        return;
    componentOf.assign(rowsLeft.size(), -1);
    for (size_t k = 0; k < rowsLeft.size(); ++k) {
        const auto root = static_cast<size_t>(FindRoot(static_cast<int32_t>(k)));
        // Components are numbered by their first row; componentRows and componentBounds must enter
        // with equal lengths to stay in step.
        if (componentOf[root] < 0) {
            componentOf[root] = static_cast<int32_t>(level.componentRows.size());
            level.componentRows.emplace_back(matrix.rowWords, 0);
            level.componentBounds.push_back(0);
        }
        const auto component = static_cast<size_t>(componentOf[root]);
        Set(level.componentRows[component].data(), rowsLeft[k].row);
        level.componentBounds[component] += shares[k];
    }
}

} // namespace cover
