#pragma once

#include "minimise/Listtemplate.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// A conjunction of literals over at most eight variables. Variable Xk is bit 8 - k
// of mask and value, so X1 is bit 7. A value bit set means the variable occurs
// plain, clear means negated; value has no bit outside mask and count is the
// number of bits in mask. mask 0 is the constant 1.
class ImplicantT {
public:
    int8_t count = 0;
    uint8_t mask = 0;
    uint8_t value = 0;
    // 1 once the implicant took part in a gluing.
    uint8_t glued = 0;

    ImplicantT() = default;
    // The full conjunction of one truth table row: rowTexts[i] is the text of
    // variable X(i + 1), and any text that reads as a nonzero integer is a 1.
    // Needs 1 <= n <= 8 and at least n texts.
    ImplicantT(std::span<const std::string> rowTexts, int32_t n);

    // All four bytes, glued included.
    bool operator==(const ImplicantT &) const = default;

    // Every variable of this implicant occurs in r with the same value.
    bool Covers(const ImplicantT &r) const { return (mask & r.mask) == mask && (r.value & mask) == value; }
};
static_assert(sizeof(ImplicantT) == 4, "an implicant is four bytes");
static_assert(offsetof(ImplicantT, count) == 0 && offsetof(ImplicantT, mask) == 1 && offsetof(ImplicantT, value) == 2 &&
              offsetof(ImplicantT, glued) == 3);

// The integer that a grid cell's text starts with: an optional minus, then
// decimal digits. 0 when the text starts otherwise (blank and plus included) or
// the number does not fit.
int32_t TextToInt(const std::string &text);

// Set bits among bits 0 to 7 of x; a byte widened with its sign counts as the byte.
int32_t BitCount(int32_t x);

// X1..Xn as characters: '1' plain, '0' negated, '-' absent; "0-10" is X1 negated,
// X3 plain, X4 negated.
std::string ImplicantText(const ImplicantT &implicant, int32_t n);

// A list that owns its implicants: every implicant is held by exactly one list,
// and discarding the list releases them. It walks as implicants, not pointers.
class ImpListT : public TavoListT<ImplicantT *, ItemPointeeT> {
    using BaseT = TavoListT<ImplicantT *, ItemPointeeT>;

public:
    ImpListT() = default;
    ImpListT(ImpListT &&other) noexcept = default;
    ImpListT &operator=(ImpListT &&other) noexcept;
    ~ImpListT() { ReleaseImplicants(); }

    // Takes ownership of an implicant made with new.
    ImpListT &Append(ImplicantT *owned)
    {
        BaseT::Append(owned);
        return *this;
    }
    // Appends a copy of its own.
    ImpListT &Append(const ImplicantT &implicant);

    // Releases the implicants and the nodes; the list can be filled again.
    ImpListT &Clear();

    // Stops at the first equal implicant (all four bytes).
    bool Contains(const ImplicantT &implicant) const;

private:
    // Dropping a node would lose its implicant.
    using BaseT::RemoveFirst;

    void ReleaseImplicants();
};

// The conjunctions of every member of a with every member of b, in that order
// (b changing faster), leaving out pairs with a variable plain in one and negated
// in the other. Equal results are all kept.
ImpListT MultiplyLists(const ImpListT &a, const ImpListT &b);

// The smallest count in the list, or 8 for an empty list.
int32_t MinSize(const ImpListT &list);

// Copies of the members whose count is k, in list order.
ImpListT SelectBySize(const ImpListT &list, int32_t k);
