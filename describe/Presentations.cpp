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

#include "table/TruthTable.h"

#include <algorithm>

namespace {

// A formula that only the table decides.
template <void (*Describe)(FormulaWriterT &, const TruthTableT &)>
void OfTable(FormulaWriterT &writer, const TruthTableT &table, DerivedResultsT &)
{
    Describe(writer, table);
}

// The polynomial and the classes are of a function with every value given.
RefusalT ZhegalkinRefusal(const TruthTableT &table) { return DontCareRefusal("Zhegalkin Polynomial", table); }
RefusalT PropertiesRefusal(const TruthTableT &table) { return DontCareRefusal("Properties", table); }

constexpr PresentationT presentations[] = {
    {.name = "DSNF", .menuText = "&DSNF", .actionName = "miDSNF", .describe = OfTable<DescribeDSNF>, .termValue = true},
    {.name = "PSNF", .menuText = "&PSNF", .actionName = "miPSNF", .describe = OfTable<DescribePSNF>, .termValue = true},
    {.name = "KSNF",
     .menuText = "&KSNF",
     .actionName = "miKSNF",
     .describe = OfTable<DescribeKSNF>,
     .termValue = false},
    {.name = "APSNF",
     .menuText = "&APSNF",
     .actionName = "miAPSNF",
     .describe = OfTable<DescribeAPSNF>,
     .termValue = false},
    {.name = "ISNF-1",
     .menuText = "ISNF-&1",
     .actionName = "miISNF1",
     .describe = OfTable<DescribeISNF1>,
     .termValue = false},
    {.name = "ISNF-2",
     .menuText = "ISNF-&2",
     .actionName = "miISNF2",
     .describe = OfTable<DescribeISNF2>,
     .termValue = true},
    {.name = "Webb",
     .menuText = "&Webb function",
     .actionName = "miWebb",
     .describe = OfTable<DescribeWebb>,
     .termValue = false},
    {.name = "MDNF",
     .menuText = "&MDNF",
     .actionName = "miMDNF",
     .write = WriteMdnfText,
     .formulas = TellMdnfFormulas,
     .termValue = true,
     .layout = LayoutT::MdnfReport},
    {.name = "MinDNF",
     .menuText = "Minimal D&NF",
     .actionName = "miMinDNF",
     .write = WriteMinDNF,
     .formulas = TellMinDNF,
     .termValue = true,
     .layout = LayoutT::MinimalForms,
     .separatorBefore = true,
     .minimalFormsUpTo = MaxMinimalFormsVarCount},
    {.name = "MinCNF",
     .menuText = "Minimal &CNF",
     .actionName = "miMinCNF",
     .write = WriteMinCNF,
     .formulas = TellMinCNF,
     .termValue = false,
     .layout = LayoutT::MinimalForms,
     .minimalFormsUpTo = MaxMinimalFormsVarCount},
    {.name = "KMap",
     .menuText = "Ka&rnaugh Map",
     .actionName = "miKMap",
     .write = WriteKarnaughMap,
     .formulas = TellKarnaughMap,
     .termValue = true,
     .layout = LayoutT::KarnaughMap,
     .minimalFormsUpTo = MaxKarnaughVarCount},
    {.name = "PrimeChart",
     .menuText = "Prime C&hart",
     .actionName = "miPrimeChart",
     .write = WritePrimeChart,
     .formulas = TellPrimeChart,
     .termValue = true,
     .layout = LayoutT::PrimeChart,
     .minimalFormsUpTo = MaxPrimeChartVarCount},
    {.name = "ANF",
     .menuText = "&Zhegalkin Polynomial",
     .actionName = "miANF",
     .describe = DescribeZhegalkin,
     .termValue = true,
     .termCount = ZhegalkinTermCount,
     .layout = LayoutT::Zhegalkin,
     .separatorBefore = true,
     .refusal = ZhegalkinRefusal},
    {.name = "Properties",
     .menuText = "Propert&ies",
     .actionName = "miProperties",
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
     .describe = OfTable<DescribeTypedFormula>,
     .termValue = true,
     .termCount = [](const TruthTableT &, DerivedResultsT &) -> int64_t { return 1; },
     .refusal = TypedFormulaRefusal},
};

} // namespace

std::span<const PresentationT> Presentations() { return presentations; }

const PresentationT *FindPresentation(std::string_view name)
{
    const auto found = std::ranges::find(presentations, name, &PresentationT::name);
    return found == std::end(presentations) ? nullptr : found;
}

RefusalT PresentationRefusal(const PresentationT &presentation, const TruthTableT &table)
{
    return presentation.refusal ? presentation.refusal(table) : RefusalT{};
}

bool WritePresentation(const PresentationT &presentation, const TruthTableT &table, DerivedResultsT &derived,
                       const TextSyntaxT &syntax, std::string &text)
{
    if (const RefusalT refusal = PresentationRefusal(presentation, table); refusal.Refuses()) {
        text = refusal.reason;
        return false;
    }
    if (presentation.write)
        return presentation.write(table, derived, syntax, text);
    TextWriterT writer(syntax);
    presentation.describe(writer, table, derived);
    text = writer.Text() + "\n";
    return true;
}

void TellPresentationFormulas(const PresentationT &presentation, const TruthTableT &table, DerivedResultsT &derived,
                              FormulaVisitorT &visitor)
{
    if (PresentationRefusal(presentation, table).Refuses())
        return;
    if (presentation.formulas) {
        presentation.formulas(table, derived, visitor);
        return;
    }
    visitor.Formula("", [&](FormulaWriterT &writer) { presentation.describe(writer, table, derived); });
}

int64_t TermCount(const PresentationT &presentation, const TruthTableT &table, DerivedResultsT &derived)
{
    if (PresentationRefusal(presentation, table).Refuses())
        return 0;
    return presentation.termCount ? presentation.termCount(table, derived) : table.CountValue(presentation.termValue);
}

FormulaCheckT CheckPresentation(const PresentationT &presentation, const TruthTableT &table, DerivedResultsT &derived,
                                bool drawingCut)
{
    if (const RefusalT refusal = PresentationRefusal(presentation, table); refusal.Refuses()) {
        FormulaCheckT check;
        check.verdict = FormulaCheckT::VerdictT::Refused;
        check.rows = table.TableRows();
        check.problem = refusal.reason;
        return check;
    }
    return CheckFormulas(
        table, [&](FormulaVisitorT &visitor) { TellPresentationFormulas(presentation, table, derived, visitor); },
        drawingCut);
}
