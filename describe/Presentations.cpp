/*
 * Keeps the list of presentations and runs whichever one a caller picks through the function
 * pointers in its row. Writing, telling formulas, counting terms and checking all ask the row's
 * refusal first and only then call into it. A row gives its content in one of two ways: a describe
 * function that serves both text and check, or a write function paired with a formulas function.
 * The variable bound is asked separately from the refusal, and the operations that write, tell,
 * count and check do not apply it.
 */
#include "describe/Presentations.h"

#include "describe/ImplicativeForms.h"
#include "describe/KarnaughText.h"
#include "describe/MdnfFormulas.h"
#include "describe/MinimalNormalForms.h"
#include "describe/PerfectForms.h"
#include "describe/PrimeChartText.h"
#include "describe/PropertiesText.h"
#include "describe/TypedFormula.h"
#include "describe/WebbForm.h"
#include "describe/ZhegalkinForm.h"
#include "minimise/MdnfRun.h"

#include "table/TruthTable.h"

#include <algorithm>

namespace {

// A formula that only the table decides.
template <void (*Describe)(FormulaWriterT &, const TruthTableT &)>
void OfTable(FormulaWriterT &writer, const TruthTableT &table, DerivedResultsT &)
{
    // Describe is a template argument, so each instantiation is a plain function that fits
    // DescribeFormulaT and can stand in a constexpr row; the derived results are simply not used.
    Describe(writer, table);
}

// The polynomial and the classes are of a function with every value given.
RefusalT ZhegalkinRefusal(const TruthTableT &table) { return DontCareRefusal("Zhegalkin Polynomial", table); }
RefusalT PropertiesRefusal(const TruthTableT &table) { return DontCareRefusal("Properties", table); }

// Each row sets either describe alone or both write and formulas. The functions below call
// describe without a null test once write or formulas is null, so a row with neither would crash.
// The designated initialisers have to follow the order of the fields in PresentationT, and the
// names should stay distinct because a lookup stops at the first match.
constexpr PresentationT presentations[] = {
    {.name = "DSNF",
     .menuText = "&DSNF",
     .actionName = "miDSNF",
     .summary = "DSNF: the disjunction of the full conjunctions of the rows with F = 1",
     .describe = OfTable<DescribeDSNF>,
     .termValue = true},
    {.name = "PSNF",
     .menuText = "&PSNF",
     .actionName = "miPSNF",
     .summary = "PSNF: the sum modulo 2 of the full conjunctions of the rows with F = 1",
     .describe = OfTable<DescribePSNF>,
     .termValue = true},
    {.name = "KSNF",
     .menuText = "&KSNF",
     .actionName = "miKSNF",
     .summary = "KSNF: the conjunction of the full disjunctions of the rows with F = 0",
     .describe = OfTable<DescribeKSNF>,
     .termValue = false},
    {.name = "APSNF",
     .menuText = "&APSNF",
     .actionName = "miAPSNF",
     .summary = "APSNF: the equivalence of the full disjunctions of the rows with F = 0",
     .describe = OfTable<DescribeAPSNF>,
     .termValue = false},
    {.name = "ISNF-1",
     .menuText = "ISNF-&1",
     .actionName = "miISNF1",
     .summary = "ISNF-1: the rows with F = 0 in implications and negation bars",
     .describe = OfTable<DescribeISNF1>,
     .termValue = false},
    {.name = "ISNF-2",
     .menuText = "ISNF-&2",
     .actionName = "miISNF2",
     .summary = "ISNF-2: the rows with F = 1 in implications and negation bars",
     .describe = OfTable<DescribeISNF2>,
     .termValue = true},
    {.name = "Webb",
     .menuText = "&Webb function",
     .actionName = "miWebb",
     .summary = "Webb function: F in the Peirce arrow alone",
     .describe = OfTable<DescribeWebb>,
     .termValue = false},
    {.name = "MDNF",
     .menuText = "&MDNF",
     .actionName = "miMDNF",
     .summary = "MDNF: the minimisation by gluing, with its prime implicants, necessary and variative part",
     .write = WriteMdnfText,
     .formulas = TellMdnfFormulas,
     .termValue = true,
     .layout = LayoutT::MdnfReport,
     .maxVarCount = MdnfRunT::MaxVarCount},
    {.name = "MinDNF",
     .menuText = "Minimal D&NF",
     .actionName = "miMinDNF",
     .summary = "Minimal DNF: every disjunctive form with the fewest literals",
     .write = WriteMinDNF,
     .formulas = TellMinDNF,
     .termValue = true,
     .layout = LayoutT::MinimalForms,
     .separatorBefore = true,
     .minimalFormsUpTo = MaxMinimalFormsVarCount,
     .maxVarCount = MaxMinimalFormsVarCount},
    {.name = "MinCNF",
     .menuText = "Minimal &CNF",
     .actionName = "miMinCNF",
     .summary = "Minimal CNF: every conjunctive form with the fewest literals",
     .write = WriteMinCNF,
     .formulas = TellMinCNF,
     .termValue = false,
     .layout = LayoutT::MinimalForms,
     .minimalFormsUpTo = MaxMinimalFormsVarCount,
     .maxVarCount = MaxMinimalFormsVarCount},
    {.name = "KMap",
     .menuText = "Ka&rnaugh Map",
     .actionName = "miKMap",
     .summary = "Karnaugh Map: the map of F, a minimal DNF drawn on it as loops",
     .write = WriteKarnaughMap,
     .formulas = TellKarnaughMap,
     .termValue = true,
     .layout = LayoutT::KarnaughMap,
     .minimalFormsUpTo = MaxKarnaughVarCount,
     .maxVarCount = MaxKarnaughVarCount},
    {.name = "PrimeChart",
     .menuText = "Prime C&hart",
     .actionName = "miPrimeChart",
     .summary = "Prime Chart: which prime implicant covers which row with F = 1",
     .write = WritePrimeChart,
     .formulas = TellPrimeChart,
     .termValue = true,
     .layout = LayoutT::PrimeChart,
     .minimalFormsUpTo = MaxPrimeChartVarCount,
     .maxVarCount = MaxPrimeChartVarCount},
    {.name = "ANF",
     .menuText = "&Zhegalkin Polynomial",
     .actionName = "miANF",
     .summary = "Zhegalkin Polynomial: F as a sum modulo 2 of conjunctions and 1",
     .describe = DescribeZhegalkin,
     .termValue = true,
     .termCount = ZhegalkinTermCount,
     .layout = LayoutT::Zhegalkin,
     .separatorBefore = true,
     .refusal = ZhegalkinRefusal},
    {.name = "Properties",
     .menuText = "Propert&ies",
     .actionName = "miProperties",
     .summary = "Properties: Post's five classes, with a row that shows each one F is not in",
     .write = WriteProperties,
     .formulas = TellProperties,
     .termValue = true,
     .termCount = PropertiesRowCount,
     .layout = LayoutT::Properties,
     .writesFormulas = false,
     .refusal = PropertiesRefusal},
    // One line, whatever the table's rows.
    {.name = "Formula",
     .menuText = "&Formula",
     .actionName = "miFormula",
     .summary = "Formula: the formula the table was made from, as it was typed",
     .describe = OfTable<DescribeTypedFormula>,
     .termValue = true,
     .termCount = [](const TruthTableT &, DerivedResultsT &) -> int64_t { return 1; },
     .refusal = TypedFormulaRefusal},
};

} // namespace

// The array has static storage, so the span, and pointers to its rows, stay valid as long as the
// program runs.
std::span<const PresentationT> Presentations() { return presentations; }

const PresentationT *FindPresentation(std::string_view name)
{
    // The match is exact and case-sensitive: "ISNF-1" is found, "isnf-1" is not. On an array the
    // search yields a plain pointer, which is why it can be returned as it is.
    const auto found = std::ranges::find(presentations, name, &PresentationT::name);
    return found == std::end(presentations) ? nullptr : found;
}

std::string PresentationTitle(const PresentationT &presentation)
{
    std::string title(presentation.menuText);
    // Removes every ampersand, wherever it stands: "Prime C&hart" becomes "Prime Chart". A title
    // can therefore not contain one.
    std::erase(title, '&');
    return title;
}

std::string UnavailableText(const PresentationT &presentation, const TruthTableT &table)
{
    // The refusal goes before the bound, so a table that fails both is explained by the refusal.
    if (const RefusalT refusal = PresentationRefusal(presentation, table); refusal.Refuses())
        return refusal.Sentence();
    // Zero means no bound and has to be tested first; otherwise a table of one variable would
    // already count as past it.
    if (presentation.maxVarCount > 0 && table.VarCount() > presentation.maxVarCount)
        return AtMostVariablesText(PresentationTitle(presentation), presentation.maxVarCount);
    return {};
}

RefusalT PresentationRefusal(const PresentationT &presentation, const TruthTableT &table)
{
    // A row without a refusal function yields an empty refusal, so callers test the result and
    // never the pointer.
    return presentation.refusal ? presentation.refusal(table) : RefusalT{};
}

RefusalT PresentationLimit(const PresentationT &presentation, const TruthTableT &table)
{
    // The bound itself is still allowed: Prime Chart, with a bound of 8, gives no refusal for 8
    // variables and gives one for 9.
    if (presentation.maxVarCount == 0 || table.VarCount() <= presentation.maxVarCount)
        return {};
    return {.reason = TooManyVariablesText(PresentationTitle(presentation), presentation.maxVarCount, table.VarCount()),
            .cause = {}};
}

RefusalT PresentationDeclines(const PresentationT &presentation, const TruthTableT &table)
{
    RefusalT refusal = PresentationRefusal(presentation, table);
    // The limit is worked out only when the presentation applies to the table, so a refusal hides
    // it.
    return refusal.Refuses() ? refusal : PresentationLimit(presentation, table);
}

bool WritePresentation(const PresentationT &presentation, const TruthTableT &table, DerivedResultsT &derived,
                       const TextSyntaxT &syntax, std::string &text)
{
    // Only the refusal is asked here, not the limit; a write function answers for its own bound,
    // as WritePrimeChart does. The reason replaces whatever text held and gets no line feed.
    if (const RefusalT refusal = PresentationRefusal(presentation, table); refusal.Refuses()) {
        text = refusal.reason;
        return false;
    }
    // A write function takes precedence over describe, and its result, false included, is passed
    // on unchanged.
    if (presentation.write)
        return presentation.write(table, derived, syntax, text);
    TextWriterT writer(syntax);
    presentation.describe(writer, table, derived);
    // The description itself ends without a line feed, so the one that WritePresentationT promises
    // is added here.
    text = writer.Text() + "\n";
    return true;
}

void TellPresentationFormulas(const PresentationT &presentation, const TruthTableT &table, DerivedResultsT &derived,
                              FormulaVisitorT &visitor)
{
    // The visitor is left untouched, so a caller that must tell a refusal from a presentation
    // without formulas has to ask PresentationRefusal itself.
    if (PresentationRefusal(presentation, table).Refuses())
        return;
    if (presentation.formulas) {
        presentation.formulas(table, derived, visitor);
        return;
    }
    // The label is empty because there is just one formula. The lambda holds references to this
    // function's parameters, so a visitor must not keep it for use after the call.
    visitor.Formula("", [&](FormulaWriterT &writer) { presentation.describe(writer, table, derived); });
}

int64_t TermCount(const PresentationT &presentation, const TruthTableT &table, DerivedResultsT &derived)
{
    // Asked before termCount, so the counting functions of the polynomial and the properties are
    // not run on a table their refusal turns away.
    if (PresentationRefusal(presentation, table).Refuses())
        return 0;
    // With two variables and F = 1 on three rows, DSNF has 3 terms and KSNF has 1, while Formula
    // has 1 through its own termCount.
    return presentation.termCount ? presentation.termCount(table, derived) : table.CountValue(presentation.termValue);
}

FormulaCheckT CheckPresentation(const PresentationT &presentation, const TruthTableT &table, DerivedResultsT &derived,
                                bool drawingCut)
{
    // Has to be settled before CheckFormulas: a refused table tells no formulas, so the check
    // would have nothing to compare. The verdict Refused keeps this case apart from a formula that
    // was checked, and the row count and the reason are still filled in.
    if (const RefusalT refusal = PresentationRefusal(presentation, table); refusal.Refuses()) {
        FormulaCheckT check;
        check.verdict = FormulaCheckT::VerdictT::Refused;
        check.rows = table.TableRows();
        check.problem = refusal.reason;
        return check;
    }
    // The check receives a way to produce the formulas, not finished ones, so it supplies the
    // visitor they are told to. They come through the same path as for other callers.
    return CheckFormulas(
        table, [&](FormulaVisitorT &visitor) { TellPresentationFormulas(presentation, table, derived, visitor); },
        drawingCut);
}
