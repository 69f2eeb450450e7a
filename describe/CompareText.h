#pragma once

// The sentences of "Check a Formula" and of kiv-render --compare: whether a
// formula typed as an answer is the table's function F, where it is not, and
// what kind of formula it is, measured against the minimal forms.

#include "analysis/Comparison.h"
#include "analysis/FormulaKind.h"
#include "table/Formula.h"
#include "table/TruthTable.h"

#include <cstddef>
#include <string>
#include <vector>

class DerivedResultsT;

// At most this many differing rows are listed; ", ..." follows when there
// are more.
constexpr size_t ListedDifferences = 10;

// Why the formula cannot be set against the table, "the formula uses X5; the
// table has 4 variables"; "" when it can. A formula using fewer variables
// than the table is taken over all of the table's.
std::string CompareRefusal(const FormulaT &formula, const TruthTableT &table);

// What a check finds before the minimal forms are asked for.
struct FormulaComparedT {
    ComparisonT comparison;
    FormulaKindT kind;
    bool dsnf = false;
    bool ksnf = false;

    bool Equal() const { return comparison.differing == 0; }
};

// Needs a table that is not empty and an empty CompareRefusal.
FormulaComparedT CompareFormula(const FormulaT &formula, const TruthTableT &table);

// Whether CompareLines asks `derived` for the minimal DNF (termValue true) or
// CNF: the formula equals F, is a DNF (a CNF), and the table has at most
// MaxMinimalFormsVarCount variables. Whoever must not wait for the search
// there has the forms found before.
bool NeedsMinimalForms(const FormulaComparedT &compared, const TruthTableT &table, bool termValue);

// The sentences, each a line without its end:
//   "Equal to F on all 16 rows." or "Differs from F on 3 of 16 rows: 2, 5, 9."
//   (rows numbered from 0 as in the table file, the first ListedDifferences
//   of them, then ", ..." without a full stop; for a table with don't-cares
//   "on all 10 specified rows", "on 3 of 10 specified rows"); and only when
//   equal:
//   for a DNF, "It is a minimal DNF (7 literals)." or "It is a DNF with 9
//   literals; a minimal DNF has 7."; when the search for the minimum was
//   stopped by its bound, "...; a minimal DNF has at most 7.", the fewer of
//   the form found and the formula's own; past MaxMinimalFormsVarCount
//   variables, where no minimum is sought, "It is a DNF with 9 literals.";
//   for a CNF the same; for a formula that is both, both lines, and for one
//   that is neither, "It is neither a DNF nor a CNF.";
//   then "It is the DSNF of F." and "It is the KSNF of F." where so.
std::vector<std::string> CompareLines(const FormulaComparedT &compared, const TruthTableT &table,
                                      DerivedResultsT &derived);
