#pragma once

#include <bit>
#include <compare>
#include <cstdint>

// A set of table rows that agree on some variables, written in the bits of the
// row number: variable Xk of N is bit N - k, so X1 is the most significant, as
// in TruthTableT. Row r lies in the cube when its bits under `care` equal
// `value`; value has no bit outside care. Over the rows with F = 1 a cube is
// the conjunction of its literals (Xk plain where its value bit is 1); over the
// rows with F = 0 it stands for the disjunction that is 0 on exactly its rows
// (Xk plain where its value bit is 0). care 0 is every row. A cube holds up
// to sixteen variables.
struct CubeT {
    uint16_t care = 0;
    uint16_t value = 0;

    int32_t Literals() const { return std::popcount(care); }
    bool Contains(uint32_t row) const { return (row & care) == value; }
    // Every row of `other` lies in this cube.
    bool Contains(const CubeT &other) const { return (other.care & care) == care && (other.value & care) == value; }
    // How many rows of a table of n variables lie in it.
    int64_t RowCount(int32_t n) const { return int64_t{1} << (n - Literals()); }

    bool operator==(const CubeT &) const = default;
};

// The order in which cubes are listed and written: fewer literals first; then
// by their variables read from X1, a cube with Xk before one without it; then
// plain before negated (for the rows with F = 1), again from X1.
inline bool ListedBefore(const CubeT &a, const CubeT &b)
{
    if (a.Literals() != b.Literals())
        return a.Literals() < b.Literals();
    if (a.care != b.care)
        return a.care > b.care;
    return a.value > b.value;
}
