#pragma once

#include "minimise/cover/CoverInternal.h"

#include <cstdint>
#include <vector>

namespace cover {

// The rows of the node at hand that share no column fall into components,
// each solved apart: their least costs add up and their counts multiply,
// where a plain branch and bound would search the product of their trees.
class CoverComponentsT {
public:
    CoverComponentsT(const CoverMatrixT &matrix, const NodeRowsT &node);

    // Rows joined by a shared column, by union-find; fills the level's
    // componentRows and componentBounds (the sum of each one's `shares`, per
    // row left) only when there are two or more.
    void Find(LevelT &level, const std::vector<int32_t> &shares);

private:
    int32_t FindRoot(int32_t k);

    const CoverMatrixT &matrix;
    const NodeRowsT &node;
    // Per column, the first row left seen to have it, -1 between calls.
    std::vector<int32_t> firstRowOf;
    std::vector<int32_t> parent;
    std::vector<int32_t> componentOf;
};

} // namespace cover
