/*
 * Gives the first minimal DNF of a table, as text or to a visitor. Both ways take the forms from
 * the shared DerivedResultsT and describe form 0, after checking the variable limit so that a
 * table over it asks for no forms.
 */
#include "describe/KarnaughText.h"

#include "describe/DerivedResults.h"
#include "describe/MinimalNormalForms.h"
#include "describe/Refusal.h"
#include "table/TruthTable.h"

std::string KarnaughMapRefusal(int32_t n) { return TooManyVariablesText("Karnaugh Map", MaxKarnaughVarCount, n); }

bool WriteKarnaughMap(const TruthTableT &table, DerivedResultsT &derived, const TextSyntaxT &syntax, std::string &text)
{
    if (table.VarCount() > MaxKarnaughVarCount) {
        text = KarnaughMapRefusal(table.VarCount());
        return false;
    }
    const MinimalFormsT &forms = derived.MinimalForms(table, true);
    TextWriterT writer(syntax);
    writer.Term([&](FormulaWriterT &term) { DescribeMinimalForm(term, forms, 0); });
    text = writer.Text() + "\n";
    return true;
}

void TellKarnaughMap(const TruthTableT &table, DerivedResultsT &derived, FormulaVisitorT &visitor)
{
    // Tells the visitor nothing; the refusal text comes from WriteKarnaughMap.
    if (table.VarCount() > MaxKarnaughVarCount)
        return;
    const MinimalFormsT &forms = derived.MinimalForms(table, true);
    visitor.Formula("", [&](FormulaWriterT &writer) { DescribeMinimalForm(writer, forms, 0); });
}
