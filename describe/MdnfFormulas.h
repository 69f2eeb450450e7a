#pragma once

#include "describe/FormulaCheck.h"
#include "describe/TextWriter.h"

#include <cstdint>
#include <optional>
#include <string>

class DerivedResultsT;
struct CubeT;

// The formulas of the MDNF report, for its check: the disjunction of the prime
// implicants and that of the necessary part, as the report lists them; the
// constant 0 for a table without rows at 1; none for a table it refuses.
void TellMdnfFormulas(const TruthTableT &table, DerivedResultsT &derived, FormulaVisitorT &visitor);
// The report's result as three labelled lines: "Prime implicants: ..." (their
// disjunction), "Necessary part: ..." (its disjunction; with one prime, that
// prime) and "Variative part: ..." (its terms separated by ", ", or "none"),
// each ended by a line feed. A table the report refuses gives its refusal
// text and false.
bool WriteMdnfText(const TruthTableT &table, DerivedResultsT &derived, const TextSyntaxT &syntax, std::string &text);

// The literal occurrences of the report's result, the necessary part (with
// one prime, that prime); none for a table without rows at 1 or one the
// report refuses.
std::optional<int64_t> MdnfLiteralCount(const TruthTableT &table);

// The conjunction of an implicant's literals, X1 first, for a table of
// varCount variables.
void DescribeImplicant(FormulaWriterT &writer, const CubeT &implicant, int32_t varCount);
