/*
 * Puts the prime implicants, the essential ones and the first minimal DNF of a table into words,
 * and tells the first and last of these as formulas to a visitor. Both entry points test the
 * variable bound, then take the forms for the rows with F = 1 from the derived results and
 * describe them with shared helpers, so the text and the checked formulas agree.
 */
#include "describe/PrimeChartText.h"

#include "describe/DerivedResults.h"
#include "describe/MinimalNormalForms.h"
#include "describe/Refusal.h"
#include "table/TruthTable.h"

std::string PrimeChartRefusal(int32_t n) { return TooManyVariablesText("Prime Chart", MaxPrimeChartVarCount, n); }

// The prime implicants joined by disjunction, or the constant 0 without any.
void DescribePrimes(FormulaWriterT &writer, const MinimalFormsT &forms)
{
    // Without primes the loop would write nothing at all, which is not a formula.
    if (forms.primes.empty()) {
        writer.Constant(false);
        return;
    }
    for (size_t p = 0; p < forms.primes.size(); ++p) {
        if (p > 0)
            writer.Sign(SignT::Disj);
        DescribeMinimalTerm(writer, forms, static_cast<int32_t>(p));
    }
}

bool WritePrimeChart(const TruthTableT &table, DerivedResultsT &derived, const TextSyntaxT &syntax, std::string &text)
{
    // Comes before the forms are requested, so a table past the bound costs no search.
    if (table.VarCount() > MaxPrimeChartVarCount) {
        text = PrimeChartRefusal(table.VarCount());
        return false;
    }
    const MinimalFormsT &forms = derived.MinimalForms(table, true);
    TextWriterT primes(syntax);
    primes.Term([&](FormulaWriterT &writer) { DescribePrimes(writer, forms); });
    TextWriterT essential(syntax);
    bool any = false;
    for (size_t p = 0; p < forms.primes.size(); ++p) {
        // The flags run parallel to the primes: essential[p] speaks of primes[p].
        if (!forms.essential[p])
            continue;
        if (any)
            essential.Append(", ");
        // Serves twice: it puts the separator before every essential prime but the first, and it
        // chooses "none" below when there was not one.
        any = true;
        essential.Term([&](FormulaWriterT &writer) { DescribeMinimalTerm(writer, forms, static_cast<int32_t>(p)); });
    }
    TextWriterT minimal(syntax);
    minimal.Term([&](FormulaWriterT &writer) { DescribeMinimalForm(writer, forms, 0); });
    text = "Prime implicants: " + primes.Text() + "\nEssential primes: " + (any ? essential.Text() : "none") +
           "\nFirst minimal DNF: " + minimal.Text() + "\n";
    return true;
}

void TellPrimeChart(const TruthTableT &table, DerivedResultsT &derived, FormulaVisitorT &visitor)
{
    // There is no text to carry the refusal here, so the visitor is simply told nothing.
    if (table.VarCount() > MaxPrimeChartVarCount)
        return;
    const MinimalFormsT &forms = derived.MinimalForms(table, true);
    visitor.Summary("prime implicants and the first minimal DNF");
    visitor.Formula("prime implicants", [&](FormulaWriterT &writer) { DescribePrimes(writer, forms); });
    visitor.Formula("first minimal DNF", [&](FormulaWriterT &writer) { DescribeMinimalForm(writer, forms, 0); });
}
