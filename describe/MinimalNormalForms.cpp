/*
 * Describes the minimal DNFs and CNFs of a table and words the titles, refusals and search notes
 * about them. One flag, termValue, runs through everything: true gives a disjunction of
 * conjunctions over rows at 1, false a conjunction of bracketed disjunctions over rows at 0. The
 * public writing and telling functions fix that flag, take the forms from the shared
 * DerivedResultsT and pass each one to DescribeMinimalForm, which builds it term by term from
 * indexes into the common list of primes.
 */
#include "describe/MinimalNormalForms.h"

#include "describe/DerivedResults.h"
#include "describe/Refusal.h"
#include "table/TruthTable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

const char *Kind(bool termValue) { return termValue ? "Minimal DNF" : "Minimal CNF"; }

std::string Counted(uint64_t count, const char *one, const char *many)
{
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

// Each form gets a writer of its own and ends with a line feed. Over the variable limit the text
// is the refusal and no forms are requested.
bool WriteMinimalForms(const TruthTableT &table, DerivedResultsT &derived, bool termValue, const TextSyntaxT &syntax,
                       std::string &text)
{
    if (table.VarCount() > MaxMinimalFormsVarCount) {
        text = MinimalFormsRefusal(termValue, table.VarCount());
        return false;
    }
    const MinimalFormsT &forms = derived.MinimalForms(table, termValue);
    text.clear();
    for (size_t f = 0; f < forms.forms.size(); ++f) {
        TextWriterT writer(syntax);
        writer.Term([&](FormulaWriterT &term) { DescribeMinimalForm(term, forms, f); });
        text += writer.Text() + "\n";
    }
    return true;
}

void TellMinimalForms(const TruthTableT &table, DerivedResultsT &derived, bool termValue, FormulaVisitorT &visitor)
{
    // A table over the limit gets neither a summary nor a formula.
    if (table.VarCount() > MaxMinimalFormsVarCount)
        return;
    const MinimalFormsT &forms = derived.MinimalForms(table, termValue);
    visitor.Summary("all " + std::to_string(forms.forms.size()) + " forms");
    // A lone form needs no label; several are labelled from "form 1", though the index starts at
    // 0.
    for (size_t f = 0; f < forms.forms.size(); ++f)
        visitor.Formula(forms.forms.size() == 1 ? "" : "form " + std::to_string(f + 1),
                        [&](FormulaWriterT &writer) { DescribeMinimalForm(writer, forms, f); });
}

} // namespace

std::string MinimalFormsKind(bool termValue) { return Kind(termValue); }

std::string MinimalFormsRefusal(bool termValue, int32_t n)
{
    return TooManyVariablesText(Kind(termValue), MaxMinimalFormsVarCount, n);
}

std::string MinimalFormsTitle(const MinimalFormsT &forms)
{
    std::string title = std::string(Kind(forms.termValue)) + ": " +
                        Counted(static_cast<uint64_t>(forms.literals), "literal", "literals");
    // Without a proof the number of forms says nothing about minimal ones, so the title stops
    // before the counts.
    if (!forms.proven)
        return title + ", not proven minimal";
    const uint64_t listed = forms.forms.size();
    // The list may be shorter than the count. With 10 forms listed, an exact count of 12 reads
    // "first 10 of 12 forms", a count of 10 reads "10 forms", and a lower bound reads "10 forms
    // and maybe more".
    switch (forms.countKind) {
    case CoverCountT::Exact:
        return title + ", " +
               (forms.formCount == listed
                    ? Counted(listed, "form", "forms")
                    : "first " + std::to_string(listed) + " of " + std::to_string(forms.formCount) + " forms");
    case CoverCountT::MoreThan:
        return title + ", first " + std::to_string(listed) + " of more than " + std::to_string(forms.formCount) +
               " forms";
    case CoverCountT::AtLeast: break;
    }
    return title + ", " + Counted(listed, "form", "forms") + " and maybe more";
}

std::string SearchProgressText(const CoverProgressT &progress)
{
    return "best " + Counted(static_cast<uint64_t>(progress.best), "literal", "literals") + ", at least " +
           std::to_string(progress.lowerBound);
}

std::string NotProvenText(const MinimalFormsT &forms, const std::string &cause)
{
    // The time is shown in seconds to one decimal, 2345 ms as "2.3". An empty cause drops the "by
    // ..." part, leaving "stopped after 2.3 s".
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", std::chrono::duration<double>(forms.searchTime).count());
    return "not proven minimal: stopped " + (cause.empty() ? std::string() : "by " + cause + " ") + "after " + seconds +
           " s; the fewest literals are at least " + std::to_string(forms.lowerBound);
}

void DescribeMinimalTerm(FormulaWriterT &writer, const MinimalFormsT &forms, int32_t prime)
{
    const CubeT &cube = forms.primes[static_cast<size_t>(prime)];
    // A cube that fixes no variable covers every row, so the term is the value of those rows: 1 in
    // a DNF, 0 in a CNF.
    if (cube.care == 0) {
        writer.Constant(forms.termValue);
        return;
    }
    if (!forms.termValue)
        writer.OpenBracket();
    bool first = true;
    for (int k = 1; k <= forms.varCount; ++k) {
        const auto bit = static_cast<uint16_t>(1u << (forms.varCount - k));
        if (!(cube.care & bit))
            continue;
        if (!first)
            writer.Sign(forms.termValue ? SignT::Conj : SignT::Disj);
        first = false;
        // Plain where the cube's rows have the value of the form's terms.
        writer.Literal(k, ((cube.value & bit) != 0) != forms.termValue);
    }
    if (!forms.termValue)
        writer.CloseBracket();
}

// The index must be below forms.forms.size(); it is not checked here. A form without terms is the
// empty join: 0 for a DNF, 1 for a CNF.
void DescribeMinimalForm(FormulaWriterT &writer, const MinimalFormsT &forms, size_t form)
{
    const std::vector<int32_t> &terms = forms.forms[form];
    if (terms.empty()) {
        writer.Constant(!forms.termValue);
        return;
    }
    for (size_t i = 0; i < terms.size(); ++i) {
        DescribeMinimalTerm(writer, forms, terms[i]);
        if (i + 1 < terms.size()) {
            // The sign comes before the break, so a line ends with its joining sign and the last
            // term has neither.
            writer.Sign(forms.termValue ? SignT::Disj : SignT::Conj);
            writer.LineBreak();
        }
    }
}

bool WriteMinDNF(const TruthTableT &table, DerivedResultsT &derived, const TextSyntaxT &syntax, std::string &text)
{
    return WriteMinimalForms(table, derived, true, syntax, text);
}
bool WriteMinCNF(const TruthTableT &table, DerivedResultsT &derived, const TextSyntaxT &syntax, std::string &text)
{
    return WriteMinimalForms(table, derived, false, syntax, text);
}

void TellMinDNF(const TruthTableT &table, DerivedResultsT &derived, FormulaVisitorT &visitor)
{
    TellMinimalForms(table, derived, true, visitor);
}
void TellMinCNF(const TruthTableT &table, DerivedResultsT &derived, FormulaVisitorT &visitor)
{
    TellMinimalForms(table, derived, false, visitor);
}
