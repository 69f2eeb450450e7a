#include "minimise/cover/CoverMemo.h"

namespace cover {

namespace {

// The memo is emptied when its keys hold this many words (32 MiB), which
// bounds its memory; nothing is lost but time.
constexpr size_t MemoCapacity = size_t{1} << 22;

} // namespace

MemoT &CoverMemoT::Remember(const WordsT &key)
{
    if (memoWords >= MemoCapacity) {
        memo.clear();
        memoWords = 0;
    }
    const auto [entry, inserted] = memo.try_emplace(key);
    if (inserted)
        memoWords += key.size();
    return entry->second;
}

int64_t CoverMemoT::Store(const WordsT &key, int64_t cost, bool exact, std::vector<int32_t> cover)
{
    MemoT &entry = Remember(key);
    if (exact || !entry.exact) {
        entry.cost = cost;
        entry.exact = exact;
        memoWords += cover.size() / 2;
        entry.cover = std::move(cover);
    }
    return cost;
}

} // namespace cover
