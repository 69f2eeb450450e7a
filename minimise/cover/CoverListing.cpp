#include "minimise/cover/CoverListing.h"

#include <algorithm>

namespace cover {

namespace {

// How many nodes the listing lets the proof spend to rule out a child: where
// ties abound, a search without them can take far longer to rule a child out
// than the listing takes to list it.
constexpr uint64_t ViableNodes = 64;

} // namespace

CoverListingT::CoverListingT(CoverStateT &state, CoverReductionsT &reductions, CoverBranchingT &branching,
                             CoverMemoT &memo, CoverSymmetriesT &symmetries, CoverProofT &proof)
    : state(state), matrix(state.matrix), reductions(reductions), branching(branching), memo(memo),
      symmetries(symmetries), proof(proof)
{
}

// Whether the child that takes the branch's column may have a cover of cost
// childTarget: true at once when a cover found before fits it, false when
// MinCost says it has none within ViableNodes nodes, and the child is set up
// again for the caller, as MinCost leaves it reduced. Past those nodes the
// listing goes in and finds out itself. MinCost stores nothing on its way back
// from a stop, so the memo holds only what it finished.
bool CoverListingT::Viable(size_t depth, const BranchT &branch, double before, int64_t childTarget)
{
    state.SetChild(depth, state.levels[depth].rows, branch.column);
    branching.ExcludeConflicts(depth, branch, before);
    if (Witnessed(depth, branch.column))
        return true;
    state.nodeCap = state.nodes + ViableNodes;
    const int64_t cost = proof.MinCost(depth + 1, childTarget, childTarget);
    state.nodeCap = UINT64_MAX;
    if (state.capped) {
        state.capped = false;
        state.stopped = false;
    } else if (cost != childTarget) {
        return false;
    } else {
        std::vector<int32_t> &lastCover = proof.LastCover();
        lastCover.insert(lastCover.end(), chosen.begin(), chosen.end());
        lastCover.push_back(branch.column);
        AddWitness(lastCover);
    }
    state.SetChild(depth, state.levels[depth].rows, branch.column);
    branching.ExcludeConflicts(depth, branch, before);
    return true;
}

// Whether a cover of least cost found before takes the columns chosen and c,
// and otherwise only columns that the child at depth + 1 may use: then the
// rest of it covers the child's rows at the cost left, and the child needs no
// search to show that it has such a cover. The listing keeps every cover of
// least cost through its reductions, so the covers that the child tests found
// in a subtree fit the nodes below.
bool CoverListingT::Witnessed(size_t depth, int32_t c)
{
    WordsT &path = scratchPath;
    path.assign(matrix.columnWords, 0);
    for (int32_t d : chosen)
        Set(path.data(), d);
    Set(path.data(), c);
    const uint64_t *allowed = state.levels[depth + 1].columns.data();
    for (auto witness = witnesses.rbegin(); witness != witnesses.rend(); ++witness) {
        const uint64_t *bits = witness->data();
        bool fits = true;
        for (size_t w = 0; w < matrix.columnWords && fits; ++w)
            fits = (path[w] & ~bits[w]) == 0 && (bits[w] & ~path[w] & ~allowed[w]) == 0;
        if (fits)
            return true;
    }
    return false;
}

void CoverListingT::AddWitness(const std::vector<int32_t> &cover)
{
    WordsT &bits = witnesses.emplace_back(matrix.columnWords, 0);
    for (int32_t c : cover)
        Set(bits.data(), c);
}

bool CoverListingT::List(size_t depth, int64_t target)
{
    if (state.Stopped() || enough)
        return false;
    LevelT &level = state.levels[depth];
    if (!reductions.Prepare(level) || memo.KnownAbove(level, target))
        return false;
    const WordsT key = level.key;
    const int64_t residual = target - level.forcedCost;
    const ReducedT reduced = reductions.ReduceForTarget(level, target);
    if (reduced == ReducedT::NoCover) {
        memo.Store(key, residual + 1, false);
        return false;
    }
    const size_t mark = chosen.size();
    chosen.insert(chosen.end(), level.forced.begin(), level.forced.end());
    if (reduced == ReducedT::Covered) {
        AddCoverAndImages(chosen);
        chosen.resize(mark);
        return true;
    }
    branching.Branch(level);
    const int64_t left = target - level.forcedCost;
    bool found = false;
    double excluded = 0;
    // As in the proof, a child leaves out the whole orbits of the columns
    // before its own under the symmetries that keep the node, but only those
    // that also keep the columns taken on the way here: a cover left out so is
    // then the image of one that is listed, which brings its images with it.
    const std::vector<std::vector<int32_t>> orbitMembers = symmetries.BranchOrbits(level, &chosen);
    for (size_t b = 0; b < level.branch.size(); ++b) {
        const BranchT &branch = level.branch[b];
        const int32_t c = branch.column;
        // Its orbit came earlier: the column is left out.
        if (!Test(level.columns.data(), c))
            continue;
        const int64_t priced = CoverBranchingT::ChildBound(level, branch, excluded);
        const double before = excluded;
        excluded -= std::min(0.0, branch.reduced);
        if (left - matrix.Cost(c) >= 0 && priced <= left && Viable(depth, branch, before, left - matrix.Cost(c))) {
            chosen.push_back(c);
            found = List(depth + 1, left - matrix.Cost(c)) || found;
            chosen.pop_back();
        }
        if (state.stopped || enough)
            break;
        Clear(level.columns.data(), c);
        if (!orbitMembers.empty())
            for (int32_t d : orbitMembers[b])
                Clear(level.columns.data(), d);
    }
    chosen.resize(mark);
    if (!state.stopped && !enough)
        memo.Store(key, found ? residual : residual + 1, found);
    return found;
}

// Lists a cover and its images under the problem's symmetries, each once, the
// first maxCovers of them kept; `enough` once there are more.
void CoverListingT::AddCoverAndImages(const std::vector<int32_t> &cover)
{
    const size_t images = std::max<size_t>(symmetries.Count(), 1);
    for (size_t k = 0; k < images && !enough; ++k) {
        std::vector<int32_t> image = cover;
        if (k > 0)
            for (int32_t &c : image)
                c = symmetries.ColumnImage(k, c);
        std::sort(image.begin(), image.end());
        if (!listedCovers.insert(image).second)
            continue;
        AddWitness(image);
        if (covers.size() < state.limits.maxCovers)
            covers.push_back(std::move(image));
        enough = ++listed > state.limits.maxCovers;
    }
}

CountT CoverListingT::Count(size_t depth, int64_t target)
{
    if (state.Stopped())
        return {1, false};
    LevelT &level = state.levels[depth];
    if (!reductions.Prepare(level) || memo.KnownAbove(level, target))
        return {0, true};
    const int64_t residual = target - level.forcedCost;
    if (const MemoT *known = memo.Find(level.key); known && known->counted && known->exact && known->cost == residual)
        return {known->count, true};
    const WordsT key = level.key;
    const ReducedT reduced = reductions.ReduceForTarget(level, target);
    CountT count;
    if (reduced == ReducedT::Covered) {
        count.value = 1;
    } else if (reduced == ReducedT::Open) {
        const int64_t left = target - level.forcedCost;
        if (!level.componentRows.empty()) {
            // Each component's least cost, which must add up to what is left:
            // otherwise some component costs more than its share.
            std::vector<int64_t> &least = componentLeast;
            least.clear();
            int64_t sum = 0;
            int64_t boundsAfter = 0;
            for (int64_t part : level.componentBounds)
                boundsAfter += part;
            for (size_t k = 0; k < level.componentRows.size() && sum <= left; ++k) {
                boundsAfter -= level.componentBounds[k];
                state.SetChild(depth, level.componentRows[k], -1);
                const int64_t part = left - sum - boundsAfter;
                const int64_t cost = proof.MinCost(depth + 1, part, 0);
                if (state.stopped)
                    return {1, false};
                sum += cost;
                least.push_back(cost);
                if (cost > part)
                    sum = left + 1;
            }
            if (sum == left) {
                const std::vector<int64_t> shares = least;
                count.value = 1;
                for (size_t k = 0; k < level.componentRows.size(); ++k) {
                    state.SetChild(depth, level.componentRows[k], -1);
                    const CountT part = Count(depth + 1, shares[k]);
                    count.value = SaturatingMultiply(count.value, part.value);
                    // The components not counted have a cover each.
                    if (!part.complete)
                        return {count.value, false};
                }
            }
        } else {
            branching.Branch(level);
            double excluded = 0;
            for (const BranchT &branch : level.branch) {
                const int32_t c = branch.column;
                const int64_t priced = CoverBranchingT::ChildBound(level, branch, excluded);
                const double before = excluded;
                excluded -= std::min(0.0, branch.reduced);
                if (left - matrix.Cost(c) >= 0 && priced <= left) {
                    state.SetChild(depth, level.rows, c);
                    branching.ExcludeConflicts(depth, branch, before);
                    const CountT part = Count(depth + 1, left - matrix.Cost(c));
                    count.value = SaturatingAdd(count.value, part.value);
                    if (!part.complete)
                        return {count.value, false};
                }
                Clear(level.columns.data(), c);
            }
        }
    }
    if (count.value == 0) {
        memo.Store(key, residual + 1, false);
    } else {
        memo.Store(key, residual, true);
        MemoT &entry = memo.Remember(key);
        entry.counted = true;
        entry.count = count.value;
    }
    return count;
}

} // namespace cover
