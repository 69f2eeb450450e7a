#pragma once

#include "describe/FormulaCheck.h"
#include "describe/TextWriter.h"

#include <cstdint>
#include <string>

class DerivedResultsT;
struct MinimalFormsT;

// The most variables a prime chart is drawn for.
constexpr int32_t MaxPrimeChartVarCount = 8;

// The refusal of a table of n > MaxPrimeChartVarCount variables.
std::string PrimeChartRefusal(int32_t n);
// The prime implicants joined by disjunction, or the constant 0 without any.
void DescribePrimes(FormulaWriterT &writer, const MinimalFormsT &forms);
// "Prime implicants: " their disjunction, "Essential primes: " their list
// (", " between, "none" without), "First minimal DNF: " it, each line ended
// by a line feed; false with the refusal.
bool WritePrimeChart(const TruthTableT &table, DerivedResultsT &derived, const TextSyntaxT &syntax, std::string &text);
// The disjunction of the prime implicants and the first minimal DNF.
void TellPrimeChart(const TruthTableT &table, DerivedResultsT &derived, FormulaVisitorT &visitor);
