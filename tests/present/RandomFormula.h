#pragma once

#include <cstdint>
#include <random>

#include "table/Formula.h"

// A random formula over X1 .. Xn (its VarCount() is n), at most `depth`
// operations deep: every operation the parser makes, negations often
// several deep, arrow chains of two to four operands, now and then a
// constant.
FormulaT RandomFormula(std::mt19937 &random, int32_t n, int32_t depth);
