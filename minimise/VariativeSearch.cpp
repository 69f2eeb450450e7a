#include "minimise/VariativeSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <utility>

namespace {

// The most variables whose states a row keeps side by side.
constexpr int32_t DenseVarCount = 8;
constexpr size_t StateCount = 6561;
// Cannot be mistaken for a result, as Best returns at most NoTerm, 9.
constexpr uint8_t Unknown = 0xFF;

// Sum of 3^i over the set bits i of a byte.
constexpr std::array<uint16_t, 256> PowersOfThree = [] {
    std::array<uint16_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned sum = 0;
        unsigned power = 1;
        for (unsigned bit = 0; bit < 8; ++bit, power *= 3)
            if (byte & (1u << bit))
                sum += power;
        table[byte] = static_cast<uint16_t>(sum);
    }
    return table;
}();

// Each variable a base-3 digit: 0 absent, 1 negated, 2 plain; eight variables
// at most.
size_t StateIndex(CubeT cube)
{
    return PowersOfThree[cube.care & ~cube.value & 0xFFu] + 2u * PowersOfThree[cube.value & 0xFFu];
}

// The row and the cube, for the memos that are kept by state.
uint64_t StateKey(size_t row, CubeT cube)
{
    return static_cast<uint64_t>(row) << 32 | uint32_t{cube.care} << 16 | cube.value;
}

bool Conflicts(const CubeT &prime, CubeT partial)
{
    return (prime.care & partial.care & (prime.value ^ partial.value)) != 0;
}

CubeT With(CubeT partial, const CubeT &prime)
{
    return {static_cast<uint16_t>(partial.care | prime.care), static_cast<uint16_t>(partial.value | prime.value)};
}

uint64_t SaturatingAdd(uint64_t a, uint64_t b)
{
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

} // namespace

VariativeSearchT::VariativeSearchT(int32_t varCount, std::vector<std::vector<CubeT>> sums)
    : sums(std::move(sums)), denseMemo(varCount <= DenseVarCount), best(denseMemo ? this->sums.size() : 0)
{
}

int32_t VariativeSearchT::MinSize()
{
    if (sums.empty())
        return NoTerm;
    return Best(0, {});
}

uint64_t VariativeSearchT::TermCount()
{
    if (MinSize() == NoTerm)
        return 0;
    return Completions(0, {}).terms;
}

uint64_t VariativeSearchT::WalkSteps()
{
    if (MinSize() == NoTerm)
        return 0;
    return Completions(0, {}).steps;
}

void VariativeSearchT::AppendTerms(std::vector<CubeT> &list)
{
    const int32_t target = MinSize();
    if (target != NoTerm)
        Walk(0, {}, static_cast<uint8_t>(target), list);
}

// A map's elements stay where they are as it grows, so the reference lasts
// through the search below the state.
uint8_t &VariativeSearchT::BestMemo(size_t row, CubeT partial)
{
    if (!denseMemo)
        return bestByState.try_emplace(StateKey(row, partial), Unknown).first->second;
    std::unique_ptr<uint8_t[]> &rowMemo = best[row];
    if (!rowMemo) {
        rowMemo = std::make_unique_for_overwrite<uint8_t[]>(StateCount);
        std::fill_n(rowMemo.get(), StateCount, Unknown);
    }
    return rowMemo[StateIndex(partial)];
}

uint8_t VariativeSearchT::Best(size_t row, CubeT partial)
{
    if (row == sums.size())
        return static_cast<uint8_t>(partial.Literals());
    uint8_t &memo = BestMemo(row, partial);
    if (memo != Unknown)
        return memo;

    // A prime already inside the term adds nothing, and no other choice can end
    // shorter, since more literals never allow a shorter completion.
    for (const CubeT &prime : sums[row]) {
        if (prime.Contains(partial)) {
            memo = Best(row + 1, partial);
            return memo;
        }
    }

    uint8_t result = NoTerm;
    for (const CubeT &prime : sums[row]) {
        if (Conflicts(prime, partial))
            continue;
        const CubeT child = With(partial, prime);
        if (child.Literals() >= result)
            continue;
        const uint8_t childBest = Best(row + 1, child);
        if (childBest < result)
            result = childBest;
    }
    memo = result;
    return result;
}

template <typename VisitT>
void VariativeSearchT::ForEachChoiceReaching(size_t row, CubeT partial, uint8_t target, VisitT &&visit)
{
    for (const CubeT &prime : sums[row]) {
        if (Conflicts(prime, partial))
            continue;
        const CubeT child = With(partial, prime);
        if (Best(row + 1, child) == target)
            visit(child);
    }
}

// Walk enters a state only when it reaches the overall minimum, which is then
// the state's own Best, so its work below the state is the same wherever the
// walk comes from.
VariativeSearchT::CompletionsT VariativeSearchT::Completions(size_t row, CubeT partial)
{
    if (row == sums.size())
        return {1, 1};
    const uint64_t key = StateKey(row, partial);
    if (const auto known = completions.find(key); known != completions.end())
        return known->second;

    const uint8_t target = Best(row, partial);
    CompletionsT total;
    if (target != NoTerm) {
        total.steps = sums[row].size();
        ForEachChoiceReaching(row, partial, target, [&](CubeT child) {
            const CompletionsT below = Completions(row + 1, child);
            total.terms = SaturatingAdd(total.terms, below.terms);
            total.steps = SaturatingAdd(total.steps, below.steps);
        });
    }
    completions.emplace(key, total);
    return total;
}

void VariativeSearchT::Walk(size_t row, CubeT partial, uint8_t target, std::vector<CubeT> &list)
{
    if (row == sums.size()) {
        list.push_back(partial);
        return;
    }
    ForEachChoiceReaching(row, partial, target, [&](CubeT child) { Walk(row + 1, child, target, list); });
}
