/*
 * Puts the result of comparing a formula with a table's function F into sentences. CompareRefusal
 * has to give an empty answer before CompareFormula is called; the findings of that call then go
 * to CompareLines, which words them. Minimal forms are asked of DerivedResultsT only for a formula
 * that equals F, so a differing one costs no search.
 */
#include "describe/CompareText.h"

#include "describe/DerivedResults.h"
#include "describe/MinimalNormalForms.h"

#include <algorithm>

namespace {

std::string Literals(int64_t count) { return std::to_string(count) + (count == 1 ? " literal" : " literals"); }

std::string DifferenceLine(const ComparisonT &comparison)
{
    const std::string rows = comparison.specifiedOnly ? " specified rows" : " rows";
    if (comparison.differing == 0)
        return "Equal to F on all " + std::to_string(comparison.rows) + rows + ".";
    std::string line = "Differs from F on " + std::to_string(comparison.differing) + " of " +
                       std::to_string(comparison.rows) + rows + ": ";
    // The list can be shorter than the count: with 14 rows differing and 10 listed, the line names
    // those 10 and ends in ", ...".
    for (size_t k = 0; k < comparison.listed.size(); ++k)
        line += (k ? ", " : "") + std::to_string(comparison.listed[k]);
    // The ellipsis ends the sentence by itself.
    return line + (comparison.differing > static_cast<int64_t>(comparison.listed.size()) ? ", ..." : ".");
}

// The line of a DNF (termValue true) or a CNF equal to F.
std::string NormalFormLine(const FormulaComparedT &compared, const TruthTableT &table, DerivedResultsT &derived,
                           bool termValue)
{
    const std::string form = termValue ? "DNF" : "CNF";
    const int64_t literals = compared.kind.literals;
    // Callers come here only with a formula equal to F and of the right kind, so it is the table's
    // number of variables that can make this false. The test has to precede MinimalForms, which
    // may start a search.
    if (!NeedsMinimalForms(compared, table, termValue))
        return "It is a " + form + " with " + Literals(literals) + ".";
    const MinimalFormsT &minimal = derived.MinimalForms(table, termValue);
    // Equal counts show the formula to be minimal only if the search proved its own result;
    // without proof a tie is still reported as "at most".
    if (minimal.proven && literals == minimal.literals)
        return "It is a minimal " + form + " (" + Literals(literals) + ").";
    // The formula equals F, so its own length is an upper bound too: 9 literals typed against an
    // unproven form of 11 give "at most 9".
    const std::string known = minimal.proven ? std::to_string(minimal.literals)
                                             : "at most " + std::to_string(std::min(literals, minimal.literals));
    return "It is a " + form + " with " + Literals(literals) + "; a minimal " + form + " has " + known + ".";
}

} // namespace

std::string CompareRefusal(const FormulaT &formula, const TruthTableT &table)
{
    if (formula.HighestVariable() <= table.VarCount())
        return {};
    return "the formula uses X" + std::to_string(formula.HighestVariable()) + "; the table has " +
           std::to_string(table.VarCount()) + (table.VarCount() == 1 ? " variable" : " variables");
}

FormulaComparedT CompareFormula(const FormulaT &formula, const TruthTableT &table)
{
    FormulaComparedT compared;
    compared.comparison = CompareWithTable(formula, table, ListedDifferences);
    compared.kind = AnalyseFormulaKind(formula, table.VarCount());
    // Both tests read compared.kind, so the analysis above has to come first.
    compared.dsnf = IsDsnfOf(compared.kind, table);
    compared.ksnf = IsKsnfOf(compared.kind, table);
    return compared;
}

bool NeedsMinimalForms(const FormulaComparedT &compared, const TruthTableT &table, bool termValue)
{
    // NormalFormLine decides by this same condition, so changing it changes both what a caller has
    // to prepare beforehand and when CompareLines may search.
    return compared.Equal() && (termValue ? compared.kind.dnf : compared.kind.cnf) &&
           table.VarCount() <= MaxMinimalFormsVarCount;
}

std::vector<std::string> CompareLines(const FormulaComparedT &compared, const TruthTableT &table,
                                      DerivedResultsT &derived)
{
    std::vector<std::string> lines{DifferenceLine(compared.comparison)};
    // NormalFormLine and the sentences below hold only for a formula equal to F.
    if (!compared.Equal())
        return lines;
    // The two kinds are tested independently: a formula that is both gets two lines, and may cost
    // two searches, one for each kind.
    if (compared.kind.dnf)
        lines.push_back(NormalFormLine(compared, table, derived, true));
    if (compared.kind.cnf)
        lines.push_back(NormalFormLine(compared, table, derived, false));
    if (!compared.kind.dnf && !compared.kind.cnf)
        lines.emplace_back("It is neither a DNF nor a CNF.");
    if (compared.dsnf)
        lines.emplace_back("It is the DSNF of F.");
    if (compared.ksnf)
        lines.emplace_back("It is the KSNF of F.");
    return lines;
}
