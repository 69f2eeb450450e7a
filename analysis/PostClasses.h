#pragma once

// Post's five closed classes of a table's function, each with a witness row
// (or monomial) when the function is not in it, its dummy variables and the
// counts of its rows, all found a word of 64 rows at a time.
//
// Rows are numbered as in the table: the arguments of row r are the bits of r,
// Xi being bit N - i. complement(r) is r with all N bits flipped.

#include "table/TruthTable.h"

#include <cstdint>
#include <span>
#include <vector>

struct PostClassesT {
    int32_t varCount = 0;
    // 2^N.
    int64_t rows = 0;
    // Rows with F = 1: the size of the DSNF.
    int64_t ones = 0;
    // Rows with F*(r) = 1, where F*(x) = ¬F(¬x): the rows r with
    // F(complement(r)) = 0, as many as F has zeros; the size of the dual's DSNF.
    int64_t dualOnes = 0;
    bool tautology = false;     // F = 1 in every row
    bool contradiction = false; // F = 0 in every row

    // T0. When false the witness is row 0, where F = 1.
    bool preservesZero = false;
    // T1. When false the witness is row 2^N - 1, where F = 0.
    bool preservesOne = false;

    // S: F(complement(r)) = ¬F(r) in every row. When false: the smallest row
    // r < complement(r) with F(r) = F(complement(r)), that value and the row
    // complement(r); -1 and false when self-dual.
    bool selfDual = false;
    int64_t selfDualRow = -1;
    int64_t selfDualComplement = -1;
    bool selfDualValue = false;

    // M: F(r) <= F(s) whenever r's ones are a subset of s's. When false: rows
    // r and s = r with variable X(monotoneVariable) turned from 0 to 1, where
    // F(r) = 1 and F(s) = 0. Of all such neighbouring pairs the one with the
    // smallest r, and of those the smallest s (the variable of the largest
    // index). -1 and 0 when monotone.
    bool monotone = false;
    int64_t monotoneLowRow = -1;
    int64_t monotoneHighRow = -1;
    int32_t monotoneVariable = 0;

    // L: every monomial of the Zhegalkin polynomial has at most one variable.
    // When false: the first monomial of two or more variables in the
    // polynomial's written order (analysis/Zhegalkin.h: fewest variables
    // first, then by the variables' indices), as a mask of row bits; 0 when
    // linear.
    bool linear = false;
    uint32_t nonlinearMonomial = 0;

    // In none of the five classes: F alone is a complete system.
    bool complete = false;

    // The indices k of the variables Xk that F does not depend on (F(r) =
    // F(r with Xk flipped) in every row), ascending.
    std::vector<int32_t> dummyVariables;
};

// All of PostClassesT for a table of 1..30 variables; an empty table gives
// the default PostClassesT. Makes the Zhegalkin coefficients on the way (one
// copy of the table's words) unless F is linear. A don't-care reads as 0, as
// for the polynomial.
PostClassesT AnalysePostClasses(const TruthTableT &table);

// The same with the Zhegalkin coefficients of the table already at hand
// (ZhegalkinCoefficients(table)); needs no memory of the table's size.
PostClassesT AnalysePostClasses(const TruthTableT &table, std::span<const uint64_t> coefficients);
