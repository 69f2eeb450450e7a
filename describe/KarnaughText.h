#pragma once

#include "describe/FormulaCheck.h"
#include "describe/TextWriter.h"

#include <cstdint>
#include <string>

class DerivedResultsT;

// The most variables a Karnaugh map is drawn for.
constexpr int32_t MaxKarnaughVarCount = 6;

// The refusal of a table of n > MaxKarnaughVarCount variables.
std::string KarnaughMapRefusal(int32_t n);
// The first minimal DNF, on one line; false with the refusal.
bool WriteKarnaughMap(const TruthTableT &table, DerivedResultsT &derived, const TextSyntaxT &syntax, std::string &text);
// The first minimal DNF.
void TellKarnaughMap(const TruthTableT &table, DerivedResultsT &derived, FormulaVisitorT &visitor);
