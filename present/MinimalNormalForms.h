#pragma once

#include "FormulaCheck.h"
#include "FormulaSurface.h"
#include "TextWriter.h"

#include <string>

struct MinimalFormsT;

// The most variables the minimal forms are found for.
constexpr int32_t MaxMinimalFormsVarCount = 12;

// "Minimal DNF: 12 literals, 3 forms"; "..., first 100 of 2400 forms" or
// "..., first 100 of more than 51234 forms" when there are more than are
// listed; "..., not proven minimal" when the search bound stopped the search.
std::string MinimalFormsTitle(const MinimalFormsT &forms);

// A prime as a term of its form: for the rows with F = 1 the conjunction of
// its literals, X1 first; for the rows with F = 0 the bracketed disjunction
// that is 0 on its rows. A prime of no literal is the constant.
void DescribeMinimalTerm(FormulaWriterT &writer, const MinimalFormsT &forms, int32_t prime);
// Listed form number `form`: its terms joined by disjunction (conjunction),
// each sign ending a line; a form of no terms is the constant.
void DescribeMinimalForm(FormulaWriterT &writer, const MinimalFormsT &forms, size_t form);

// Every minimal DNF (CNF) found, up to the listing's bound: the title, then
// each form headed "Form k:" at (10, y), its terms one a line from (20, y +
// 20), 20 px apart, as DSNF (KSNF) draws them. A constant is the title and
// "0" or "1" at (20, 30). A form that would pass the height cap is not begun;
// its line says how many forms are not drawn. Past MaxMinimalFormsVarCount
// variables, the title and a line that refuses.
void DrawMinDNF(FormulaSurfaceT &surface);
void DrawMinCNF(FormulaSurfaceT &surface);

// One line for each form drawn and nothing else; false with the refusal.
bool WriteMinDNF(const TruthTableT &table, const TextSyntaxT &syntax, std::string &text);
bool WriteMinCNF(const TruthTableT &table, const TextSyntaxT &syntax, std::string &text);

// Each form drawn, "form 1", "form 2", ...
void TellMinDNF(const TruthTableT &table, FormulaVisitorT &visitor);
void TellMinCNF(const TruthTableT &table, FormulaVisitorT &visitor);
