/*
 * Builds, prints and filters conjunctions held as mask and value bytes, and keeps them in a list
 * of owned pointers. The base list frees only its nodes, so assignment and Clear delete the
 * implicants first. MultiplyLists and SelectBySize fill new lists with copies, sharing nothing
 * with their inputs.
 */
#include "minimise/Implicant.h"

#include <bit>
#include <cassert>
#include <charconv>
#include <memory>

int32_t TextToInt(const std::string &text)
{
    int32_t number = 0;
    // On failure from_chars leaves number untouched, so the 0 set above is the result.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

ImplicantT::ImplicantT(std::span<const std::string> rowTexts, int32_t n)
{
    assert(n >= 1 && n <= 8 && rowTexts.size() >= static_cast<size_t>(n));
    count = static_cast<int8_t>(n);
    for (int32_t i = 0; i < n; ++i) {
        const auto bit = static_cast<uint8_t>(0x80u >> i);
        mask |= bit;
        if (TextToInt(rowTexts[i]) != 0)
            value |= bit;
    }
}

int32_t BitCount(int32_t x) { return std::popcount(static_cast<uint32_t>(x) & 0xFFu); }

std::string ImplicantText(const ImplicantT &implicant, int32_t n)
{
    std::string text(static_cast<size_t>(n), '-');
    for (int32_t i = 0; i < n; ++i) {
        const auto bit = static_cast<uint8_t>(0x80u >> i);
        if (implicant.mask & bit)
            text[i] = (implicant.value & bit) ? '1' : '0';
    }
    return text;
}

ImpListT &ImpListT::operator=(ImpListT &&other) noexcept
{
    // Without this test a self-assignment would delete the list's own implicants and keep nodes
    // holding null.
    if (this != &other) {
        ReleaseImplicants();
        BaseT::operator=(std::move(other));
    }
    return *this;
}

ImpListT &ImpListT::Append(const ImplicantT &implicant)
{
    // The unique_ptr keeps the copy until its node exists; if allocating the node throws, the copy
    // is still freed.
    auto copy = std::make_unique<ImplicantT>(implicant);
    BaseT::Append(copy.get());
    copy.release();
    return *this;
}

ImpListT &ImpListT::Clear()
{
    ReleaseImplicants();
    BaseT::Clear();
    return *this;
}

bool ImpListT::Contains(const ImplicantT &implicant) const
{
    for (const ImplicantT &member : *this)
        if (member == implicant)
            return true;
    return false;
}

void ImpListT::ReleaseImplicants()
{
    for (NodeT *node = head; node != nullptr; node = node->next) {
        delete node->item;
        node->item = nullptr;
    }
}

ImpListT MultiplyLists(const ImpListT &a, const ImpListT &b)
{
    ImpListT product;
    for (const ImplicantT &x : a) {
        for (const ImplicantT &y : b) {
            // A variable in both masks with differing values makes the product 0: X1 (mask 0x80,
            // value 0x80) with mask 0xC0, value 0x40 leaves 0x80, so the pair is skipped.
            if ((x.mask & y.mask & (x.value ^ y.value)) != 0)
                continue;
            ImplicantT term;
            term.value = x.value | y.value;
            term.mask = x.mask | y.mask;
            // Counted afresh, since a shared literal counts once: masks 0x80 and 0xC0 give 2, not
            // 3.
            term.count = static_cast<int8_t>(BitCount(term.mask));
            product.Append(term);
        }
    }
    return product;
}

int32_t MinSize(const ImpListT &list)
{
    int32_t smallest = 8;
    for (const ImplicantT &member : list)
        if (member.count < smallest)
            smallest = member.count;
    return smallest;
}

ImpListT SelectBySize(const ImpListT &list, int32_t k)
{
    ImpListT selected;
    for (const ImplicantT &member : list)
        if (member.count == k)
            selected.Append(member);
    return selected;
}
