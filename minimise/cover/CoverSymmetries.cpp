#include "minimise/cover/CoverSymmetries.h"

#include <algorithm>
#include <unordered_map>

namespace cover {

namespace {

// The most elements of the group of symmetries that the search uses: the
// orbits at each node take time in proportion.
constexpr size_t MaxSymmetries = 64;

} // namespace

CoverSymmetriesT::CoverSymmetriesT(const CoverMatrixT &matrix) : matrix(matrix) {}

void CoverSymmetriesT::Find()
{
    const CoverProblemT &problem = matrix.problem;
    const size_t n = matrix.ColumnCount();
    // Columns with the same rows, in order, and each one's place among them:
    // the k-th of those of some rows goes to the k-th of those of their
    // images, so that each map of the columns is one to one and the listing
    // may take a cover's images for covers.
    std::unordered_map<WordsT, std::vector<int32_t>, KeyHashT> columnsOf;
    std::vector<size_t> place(n);
    for (size_t c = 0; c < n; ++c) {
        const uint64_t *bits = matrix.ColumnBits(static_cast<int32_t>(c));
        std::vector<int32_t> &same = columnsOf[WordsT(bits, bits + matrix.rowWords)];
        place[c] = same.size();
        same.push_back(static_cast<int32_t>(c));
    }
    std::vector<SymmetryT> generators;
    WordsT mapped(matrix.rowWords);
    for (const std::vector<int32_t> &rows : problem.rowSymmetries) {
        if (rows.size() != static_cast<size_t>(problem.rowCount))
            continue;
        SymmetryT g{rows, std::vector<int32_t>(n)};
        std::vector<bool> hit(static_cast<size_t>(problem.rowCount), false);
        bool holds = true;
        for (int32_t to : rows) {
            holds = holds && to >= 0 && to < problem.rowCount && !hit[static_cast<size_t>(to)];
            if (holds)
                hit[static_cast<size_t>(to)] = true;
        }
        bool moves = false;
        for (size_t c = 0; c < n && holds; ++c) {
            std::fill(mapped.begin(), mapped.end(), 0);
            for (int32_t r : problem.columnRows[c])
                Set(mapped.data(), rows[static_cast<size_t>(r)]);
            const auto it = columnsOf.find(mapped);
            holds = it != columnsOf.end() && place[c] < it->second.size() &&
                    matrix.Cost(it->second[place[c]]) == problem.costs[c];
            if (holds) {
                g.columns[c] = it->second[place[c]];
                moves = moves || g.columns[c] != static_cast<int32_t>(c);
            }
        }
        if (holds && moves)
            generators.push_back(std::move(g));
    }
    for (; !generators.empty(); generators.pop_back())
        if (Close(generators))
            return;
    symmetries.clear();
}

// The group the generators make, in `symmetries`; false past MaxSymmetries
// elements.
bool CoverSymmetriesT::Close(const std::vector<SymmetryT> &generators)
{
    symmetries.clear();
    SymmetryT identity;
    for (int32_t r = 0; r < matrix.RowCount(); ++r)
        identity.rows.push_back(r);
    for (size_t c = 0; c < matrix.ColumnCount(); ++c)
        identity.columns.push_back(static_cast<int32_t>(c));
    symmetries.push_back(std::move(identity));
    for (size_t k = 0; k < symmetries.size(); ++k)
        for (const SymmetryT &g : generators) {
            SymmetryT product;
            for (int32_t r : symmetries[k].rows)
                product.rows.push_back(g.rows[static_cast<size_t>(r)]);
            for (int32_t c : symmetries[k].columns)
                product.columns.push_back(g.columns[static_cast<size_t>(c)]);
            if (std::find_if(symmetries.begin(), symmetries.end(),
                             [&](const SymmetryT &h) { return h.columns == product.columns; }) != symmetries.end())
                continue;
            if (symmetries.size() == MaxSymmetries)
                return false;
            symmetries.push_back(std::move(product));
        }
    return true;
}

// The symmetries that map the node's rows and its columns that meet them onto
// themselves, and so its covers onto its covers of the same cost, and, where
// `taken` is given, those columns onto themselves too, as the orbits of the
// columns: orbitOf, by least column. False when only the identity does.
bool CoverSymmetriesT::NodeOrbits(const LevelT &level, const std::vector<int32_t> *taken)
{
    if (symmetries.size() < 2)
        return false;
    const size_t n = matrix.ColumnCount();
    orbitOf.resize(n);
    for (size_t c = 0; c < n; ++c)
        orbitOf[c] = static_cast<int32_t>(c);
    // The columns taken are few and keep most maps out at once, so they come
    // first and the columns that meet the rows only when needed.
    bool meetsKnown = false;
    bool any = false;
    for (size_t k = 1; k < symmetries.size(); ++k) {
        const SymmetryT &g = symmetries[k];
        bool keeps = true;
        if (taken)
            for (size_t i = 0; i < taken->size() && keeps; ++i)
                keeps = Test(takenBits.data(), g.columns[static_cast<size_t>((*taken)[i])]);
        for (size_t w = 0; w < matrix.rowWords && keeps; ++w)
            for (uint64_t word = level.rows[w]; word != 0 && keeps; word &= word - 1)
                keeps = Test(level.rows.data(),
                             g.rows[static_cast<size_t>(w * 64 + static_cast<size_t>(std::countr_zero(word)))]);
        if (keeps && !meetsKnown) {
            meetsKnown = true;
            meets.assign(matrix.columnWords, 0);
            for (size_t c = 0; c < n; ++c)
                if (Test(level.columns.data(), static_cast<int32_t>(c)) &&
                    matrix.Coverage(static_cast<int32_t>(c), level.rows.data()) > 0)
                    Set(meets.data(), static_cast<int32_t>(c));
        }
        for (size_t w = 0; w < matrix.columnWords && keeps; ++w)
            for (uint64_t word = meets[w]; word != 0 && keeps; word &= word - 1)
                keeps = Test(meets.data(),
                             g.columns[static_cast<size_t>(w * 64 + static_cast<size_t>(std::countr_zero(word)))]);
        if (!keeps)
            continue;
        // The elements that keep the node make a group, so the orbit of c is
        // every image of c; its least column names it.
        for (size_t c = 0; c < n; ++c) {
            const int32_t d = g.columns[c];
            if (d < orbitOf[c]) {
                orbitOf[c] = d;
                any = true;
            }
        }
    }
    return any;
}

std::vector<std::vector<int32_t>> CoverSymmetriesT::BranchOrbits(const LevelT &level, const std::vector<int32_t> *taken)
{
    std::vector<std::vector<int32_t>> orbitMembers;
    if (taken) {
        takenBits.assign(matrix.columnWords, 0);
        for (int32_t c : *taken)
            Set(takenBits.data(), c);
    }
    if (NodeOrbits(level, taken)) {
        orbitMembers.resize(level.branch.size());
        for (size_t b = 0; b < level.branch.size(); ++b) {
            const int32_t orbit = orbitOf[static_cast<size_t>(level.branch[b].column)];
            for (size_t d = 0; d < orbitOf.size(); ++d)
                if (orbitOf[d] == orbit)
                    orbitMembers[b].push_back(static_cast<int32_t>(d));
        }
    }
    return orbitMembers;
}

} // namespace cover
