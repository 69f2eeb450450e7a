#pragma once

#include "minimise/Cube.h"
#include "table/TruthTable.h"

#include <cstdint>
#include <vector>

// The most variables the gluing takes: its table of every cube has 3^N bytes,
// half a megabyte at twelve, 43 MB at sixteen, the width of a cube.
constexpr int32_t MaxPrimeCubeVarCount = 16;

// The order in which gluing the rows pass after pass finds its prime cubes, as
// the MDNF report lists them: by pass, a pass gluing the cubes of k free
// variables into those of k + 1; within a pass by group, the number of bits at
// 1 in value; within a group as the pairs that make them come, that is by
// value, then by the free variables from the last one, Xn, up: a cube whose
// lowest free variable that the other does not share is free in it comes
// first.
inline bool GluedBefore(const CubeT &a, const CubeT &b)
{
    if (a.Literals() != b.Literals())
        return a.Literals() > b.Literals();
    const int ones = std::popcount(a.value), otherOnes = std::popcount(b.value);
    if (ones != otherOnes)
        return ones < otherOnes;
    if (a.value != b.value)
        return a.value < b.value;
    const auto differ = static_cast<uint16_t>(a.care ^ b.care);
    // Equal cubes differ nowhere; the lowest differing bit is free in a when
    // b cares for it.
    return (differ & -differ & b.care) != 0;
}

// Every prime cube of the rows whose value is `value` or not given: the prime
// implicants of F for true, the prime implicates (as the cubes of the rows
// with F = 0 that they are false on) for false, a don't-care taken as either.
// A cube is prime when all its rows have that value or are don't-cares and no
// cube with one literal less is so; a prime may hold don't-cares only. Empty
// when no row is so, the one cube of every row when all are. Needs 1 <= N <=
// MaxPrimeCubeVarCount.
//
// Both are one gluing, which never makes a cube twice: one pass over all 3^N
// cubes, each an implicant when the two halves it splits into at its lowest
// free variable are. Gluing pass by pass makes each cube of k free variables
// k times over and keeps the first; the order sorts them as that would.

// In ListedBefore order, for the minimal forms.
std::vector<CubeT> PrimeCubes(const TruthTableT &table, bool value);
// In GluedBefore order, for the MDNF report.
std::vector<CubeT> GluedPrimeCubes(const TruthTableT &table, bool value);
