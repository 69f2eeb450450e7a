#pragma once

#include "minimise/cover/CoverInternal.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace cover {

// What is known of a subproblem, whatever path reached it: its least cost or
// a lower bound on it, and how many covers have the least cost. Costs are
// those after the node's forced columns.
struct MemoT {
    int64_t cost = 0;
    bool exact = false;
    bool counted = false;
    uint64_t count = 0;
    // Where the search found the least cost: a cover of it, after the forced
    // columns, so that the first cover needs no search of its own.
    std::vector<int32_t> cover;
};

// The subproblems met, under the key a node's Prepare makes, so that one
// reached again is not solved again. It only saves work, so it is emptied
// when it grows too large.
class CoverMemoT {
public:
    const MemoT *Find(const WordsT &key) const
    {
        const auto known = memo.find(key);
        return known == memo.end() ? nullptr : &known->second;
    }
    // The entry of the key, a new one when it had none.
    MemoT &Remember(const WordsT &key);
    // Keeps a cost of the key, exact or a lower bound, unless it knows the
    // exact one already; returns `cost`.
    int64_t Store(const WordsT &key, int64_t cost, bool exact, std::vector<int32_t> cover = {});
    // Whether it knows that the prepared subproblem at hand costs more than
    // `target`.
    bool KnownAbove(const LevelT &level, int64_t target) const
    {
        const MemoT *known = Find(level.key);
        return known && known->cost > target - level.forcedCost;
    }

private:
    std::unordered_map<WordsT, MemoT, KeyHashT> memo;
    // The words of the keys and of the covers kept.
    size_t memoWords = 0;
};

} // namespace cover
