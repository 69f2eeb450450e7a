#pragma once

#include "FormulaSurface.h"
#include "TextWriter.h"

class ImpListT;
struct ImplicantT;

// The MDNF report: the minimisation step by step, each progress line shown
// (repainted) while its step computes, then the prime implicants, the
// necessary part and the variative part of the minimal form. A row that no
// prime implicant covers goes to the surface's ShowNonCovered, and the report
// goes on once it returns.
void DrawMDNF(FormulaSurfaceT &surface);

// The report's result as three labelled lines: "Prime implicants: ..." (their
// disjunction), "Necessary part: ..." (its disjunction; with one prime, that
// prime) and "Variative part: ..." (its terms separated by ", ", or "none"),
// each ended by a line feed. A table the report refuses gives its refusal
// text and false.
bool WriteMdnfText(const TruthTableT &table, const TextSyntaxT &syntax, std::string &text);

// The conjunction of an implicant's literals, X1 first.
void DescribeImplicant(FormulaWriterT &writer, const ImplicantT &implicant);

// A list of implicants from the pen, one per line, each a conjunction of its
// literals X1..X8, every line but the last ending in the disjunction sign;
// "Constant 1." for a list that is the constant alone. The pen ends after the
// last literal drawn.
void DrawImplicantList(FormulaSurfaceT &surface, const ImpListT &list);
