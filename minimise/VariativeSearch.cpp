#include "minimise/VariativeSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <utility>

namespace {

constexpr size_t StateCount = 6561;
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

// Each variable a base-3 digit: 0 absent, 1 negated, 2 plain.
size_t StateIndex(uint8_t mask, uint8_t value)
{
    return PowersOfThree[mask & ~value & 0xFFu] + 2u * PowersOfThree[value];
}

bool Conflicts(const ImplicantT &prime, uint8_t mask, uint8_t value)
{
    return (prime.mask & mask & (prime.value ^ value)) != 0;
}

uint64_t SaturatingAdd(uint64_t a, uint64_t b)
{
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

} // namespace

VariativeSearchT::VariativeSearchT(std::vector<std::vector<ImplicantT>> sums)
    : sums(std::move(sums)), best(this->sums.size())
{
}

int32_t VariativeSearchT::MinSize()
{
    if (sums.empty())
        return NoTerm;
    return Best(0, 0, 0);
}

uint64_t VariativeSearchT::TermCount()
{
    if (MinSize() == NoTerm)
        return 0;
    return Completions(0, 0, 0).terms;
}

uint64_t VariativeSearchT::WalkSteps()
{
    if (MinSize() == NoTerm)
        return 0;
    return Completions(0, 0, 0).steps;
}

void VariativeSearchT::AppendTerms(ImpListT &list)
{
    const int32_t target = MinSize();
    if (target != NoTerm)
        Walk(0, 0, 0, static_cast<uint8_t>(target), list);
}

uint8_t VariativeSearchT::Best(size_t row, uint8_t mask, uint8_t value)
{
    const auto literals = static_cast<uint8_t>(std::popcount(mask));
    if (row == sums.size())
        return literals;
    std::unique_ptr<uint8_t[]> &rowMemo = best[row];
    if (!rowMemo) {
        rowMemo = std::make_unique_for_overwrite<uint8_t[]>(StateCount);
        std::fill_n(rowMemo.get(), StateCount, Unknown);
    }
    uint8_t &memo = rowMemo[StateIndex(mask, value)];
    if (memo != Unknown)
        return memo;

    // A prime already inside the term adds nothing, and no other choice can end
    // shorter, since more literals never allow a shorter completion.
    for (const ImplicantT &prime : sums[row]) {
        if ((prime.mask & mask) == prime.mask && (value & prime.mask) == prime.value) {
            memo = Best(row + 1, mask, value);
            return memo;
        }
    }

    uint8_t result = NoTerm;
    for (const ImplicantT &prime : sums[row]) {
        if (Conflicts(prime, mask, value))
            continue;
        const auto childMask = static_cast<uint8_t>(mask | prime.mask);
        if (std::popcount(childMask) >= result)
            continue;
        const uint8_t childBest = Best(row + 1, childMask, static_cast<uint8_t>(value | prime.value));
        if (childBest < result)
            result = childBest;
    }
    memo = result;
    return result;
}

template <typename VisitT>
void VariativeSearchT::ForEachChoiceReaching(size_t row, uint8_t mask, uint8_t value, uint8_t target, VisitT &&visit)
{
    for (const ImplicantT &prime : sums[row]) {
        if (Conflicts(prime, mask, value))
            continue;
        const auto childMask = static_cast<uint8_t>(mask | prime.mask);
        const auto childValue = static_cast<uint8_t>(value | prime.value);
        if (Best(row + 1, childMask, childValue) == target)
            visit(childMask, childValue);
    }
}

// Walk enters a state only when it reaches the overall minimum, which is then
// the state's own Best, so its work below the state is the same wherever the
// walk comes from.
VariativeSearchT::CompletionsT VariativeSearchT::Completions(size_t row, uint8_t mask, uint8_t value)
{
    if (row == sums.size())
        return {1, 1};
    const auto key = static_cast<uint32_t>(row * StateCount + StateIndex(mask, value));
    if (const auto known = completions.find(key); known != completions.end())
        return known->second;

    const uint8_t target = Best(row, mask, value);
    CompletionsT total;
    if (target != NoTerm) {
        total.steps = sums[row].size();
        ForEachChoiceReaching(row, mask, value, target, [&](uint8_t childMask, uint8_t childValue) {
            const CompletionsT child = Completions(row + 1, childMask, childValue);
            total.terms = SaturatingAdd(total.terms, child.terms);
            total.steps = SaturatingAdd(total.steps, child.steps);
        });
    }
    completions.emplace(key, total);
    return total;
}

void VariativeSearchT::Walk(size_t row, uint8_t mask, uint8_t value, uint8_t target, ImpListT &list)
{
    if (row == sums.size()) {
        ImplicantT term;
        term.count = static_cast<int8_t>(std::popcount(mask));
        term.mask = mask;
        term.value = value;
        list.Append(term);
        return;
    }
    ForEachChoiceReaching(row, mask, value, target, [&](uint8_t childMask, uint8_t childValue) {
        Walk(row + 1, childMask, childValue, target, list);
    });
}
