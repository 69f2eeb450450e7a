#pragma once

// What shape a formula has, read off its tree: whether it is a DNF or a CNF,
// how many literals it has, and whether it is a perfect one (a DSNF or a
// KSNF) of a table.
//
// On the parsed tree (table/Formula.h):
//   a literal  is a Variable, or a Not whose operand is a Variable; ¬¬X1 is none;
//   a term     is a literal, or an And of two terms: a conjunction of
//              literals, however its ∧ are grouped;
//   a clause   is a literal, or an Or of two clauses;
//   a DNF      is a term, or an Or of two DNFs: a disjunction of terms;
//   a CNF      is a clause, or an And of two CNFs.
// So a single term (X1 ∧ ¬X2), a single clause (X1 ∨ X2) and a single literal
// are each both a DNF and a CNF. The constants alone are both too: 0 is the
// DNF of no terms and the CNF of one empty clause, 1 the DNF of one empty
// term and the CNF of no clauses; these are the forms the minimal-forms
// search gives for the constant functions, of 0 literals. A constant within
// a larger formula is no literal, so X1 ∧ 1 is neither. Every other operation
// (⊕, →, ≡, ↓, ↑, a negation of more than a variable) makes the formula
// neither.

#include "table/Formula.h"
#include "table/TruthTable.h"

#include <cstdint>
#include <vector>

struct FormulaKindT {
    bool dnf = false;
    bool cnf = false;
    // Literal occurrences: every Variable leaf, negated or not, counted as
    // often as it stands; for a DNF or a CNF the length that the minimal
    // forms count.
    int64_t literals = 0;
    // The DNF's terms are all full conjunctions over X1 .. XN (each variable
    // exactly once) for the N given: termRows holds, for each term in written
    // order, the row it is 1 on. The constant 0, of no terms, is such a DNF.
    bool fullTerms = false;
    std::vector<int64_t> termRows;
    // The CNF's clauses all full disjunctions over X1 .. XN: clauseRows holds,
    // for each clause in written order, the row it is 0 on. The constant 1, of
    // no clauses, is such a CNF.
    bool fullClauses = false;
    std::vector<int64_t> clauseRows;
};

// The kind of `formula` for a table of varCount (1..30) variables, which only
// the full terms and clauses depend on. Needs a formula that is not empty.
FormulaKindT AnalyseFormulaKind(const FormulaT &formula, int32_t varCount);

// `kind`, found for table.VarCount(), is a DSNF of the table's function: its
// terms are full, and their rows are the rows with F = 1, each exactly once.
bool IsDsnfOf(const FormulaKindT &kind, const TruthTableT &table);
// Dually, a KSNF: full clauses, on the rows with F = 0, each exactly once.
bool IsKsnfOf(const FormulaKindT &kind, const TruthTableT &table);
