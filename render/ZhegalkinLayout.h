#pragma once

#include "describe/Presentations.h"

class DerivedResultsT;
class FormulaSurfaceT;

// The most variables the triangle is drawn for.
constexpr int32_t MaxTriangleVarCount = 4;

// The Zhegalkin polynomial as `describe` tells it and, for up to
// MaxTriangleVarCount variables, below it the triangle that finds it: "The
// triangle:" at (10, y), a header row of the monomials, then one row a table
// row, the row's arguments at x = 20 and then the triangle's columns: the
// column of F, each next one the sums modulo 2 of neighbours in the one before
// it. The top of column j is the coefficient of the monomial named above it
// (monomial j), shaded where it is 1.
void DrawZhegalkin(FormulaSurfaceT &surface, DerivedResultsT &derived, DescribeFormulaT describe);
