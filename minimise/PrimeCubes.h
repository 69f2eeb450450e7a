#pragma once

#include "minimise/Cube.h"
#include "table/TruthTable.h"

#include <cstdint>
#include <vector>

// The most variables PrimeCubes takes: its table of every cube has 3^N bytes,
// half a megabyte at twelve.
constexpr int32_t MaxPrimeCubeVarCount = 12;

// Every prime cube of the rows whose value is `value`: the prime implicants of
// F for true, the prime implicates (as the cubes of the rows with F = 0 that
// they are false on) for false. A cube is prime when all its rows have that
// value and no cube with one literal less has. In ListedBefore order; empty
// when no row has the value, the one cube of every row when all have it.
// Needs 1 <= N <= MaxPrimeCubeVarCount.
//
// Unlike the MDNF run's gluing, it never makes a cube twice: one pass over all
// 3^N cubes, each an implicant when the two halves it splits into at its
// lowest free variable are.
std::vector<CubeT> PrimeCubes(const TruthTableT &table, bool value);
