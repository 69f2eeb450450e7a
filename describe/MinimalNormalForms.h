#pragma once

#include "describe/FormulaCheck.h"
#include "describe/TextWriter.h"

#include <string>

class DerivedResultsT;
struct CoverProgressT;
struct MinimalFormsT;

// The most variables the minimal forms are found for.
constexpr int32_t MaxMinimalFormsVarCount = 12;

// "Minimal DNF" or "Minimal CNF".
std::string MinimalFormsKind(bool termValue);
// The refusal of a table of n > MaxMinimalFormsVarCount variables.
std::string MinimalFormsRefusal(bool termValue, int32_t n);

// "Minimal DNF: 12 literals, 3 forms"; "..., first 100 of 2400 forms" or
// "..., first 100 of more than 51234 forms" when there are more than are
// listed; "..., not proven minimal" when the search bound stopped the search.
std::string MinimalFormsTitle(const MinimalFormsT &forms);

// How far a search has come, as the progress line and the Stop dialog say it:
// "best 181 literals, at least 171".
std::string SearchProgressText(const CoverProgressT &progress);
// Why forms are not proven minimal, for a search that a bound or a stop
// ended (`cause` "" for a bound, else what stopped it: "SIGINT"): "not
// proven minimal: stopped after 1.0 s; the fewest literals are at least 171".
std::string NotProvenText(const MinimalFormsT &forms, const std::string &cause = "");

// A prime as a term of its form: for the rows with F = 1 the conjunction of
// its literals, X1 first; for the rows with F = 0 the bracketed disjunction
// that is 0 on its rows. A prime of no literal is the constant.
void DescribeMinimalTerm(FormulaWriterT &writer, const MinimalFormsT &forms, int32_t prime);
// Listed form number `form`: its terms joined by disjunction (conjunction),
// each sign ending a line; a form of no terms is the constant.
void DescribeMinimalForm(FormulaWriterT &writer, const MinimalFormsT &forms, size_t form);

// One line for each form drawn and nothing else; false with the refusal.
bool WriteMinDNF(const TruthTableT &table, DerivedResultsT &derived, const TextSyntaxT &syntax, std::string &text);
bool WriteMinCNF(const TruthTableT &table, DerivedResultsT &derived, const TextSyntaxT &syntax, std::string &text);

// Each form drawn, "form 1", "form 2", ...
void TellMinDNF(const TruthTableT &table, DerivedResultsT &derived, FormulaVisitorT &visitor);
void TellMinCNF(const TruthTableT &table, DerivedResultsT &derived, FormulaVisitorT &visitor);
