#pragma once

#include "minimise/cover/CoverInternal.h"

#include <cstdint>
#include <vector>

namespace cover {

// The problem's symmetries: maps of the rows, each with one of the columns,
// that take every cover to a cover of the same cost. At a node that one keeps,
// a child may leave out the whole orbits of the columns before its own, and a
// cover found brings its images.
class CoverSymmetriesT {
public:
    explicit CoverSymmetriesT(const CoverMatrixT &matrix);

    // The group that the problem's row symmetries which hold generate, when
    // it has at most MaxSymmetries elements; otherwise that of fewer of them,
    // the last ones dropped first.
    void Find();

    // How many elements the group has, the identity first; 0 without any.
    size_t Count() const { return symmetries.size(); }
    // Column c's image under the k-th element.
    int32_t ColumnImage(size_t k, int32_t c) const { return symmetries[k].columns[static_cast<size_t>(c)]; }

    // Per branch column of the node, the members of its orbit under the
    // symmetries that keep the node (and the columns `taken`, where given);
    // empty when only the identity keeps it.
    std::vector<std::vector<int32_t>> BranchOrbits(const LevelT &level, const std::vector<int32_t> *taken = nullptr);

private:
    struct SymmetryT {
        std::vector<int32_t> rows;
        std::vector<int32_t> columns;
    };

    bool Close(const std::vector<SymmetryT> &generators);
    bool NodeOrbits(const LevelT &level, const std::vector<int32_t> *taken);

    const CoverMatrixT &matrix;
    // The group, the identity first, and for the node at hand the orbits of
    // its own, with the columns that meet its rows.
    std::vector<SymmetryT> symmetries;
    std::vector<int32_t> orbitOf;
    WordsT meets;
    WordsT takenBits;
};

} // namespace cover
