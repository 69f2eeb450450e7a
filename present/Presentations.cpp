/*
 * Keeps one constant table that ties each presentation's command-line name and menu entry to the
 * functions that draw it, write it as text and tell its formulas. Callers either walk the whole
 * table as a span or look up a single entry by name, then call through the function pointers they
 * find there. Nothing changes the table after compilation, so no call has to come first. The
 * formulas built by a single Describe function share one template for their text, while the others
 * bring a write function of their own.
 */
#include "Presentations.h"

#include "ImplicativeForms.h"
#include "KarnaughMap.h"
#include "MdnfFormulas.h"
#include "MdnfReport.h"
#include "MinimalNormalForms.h"
#include "PerfectForms.h"
#include "PrimeChart.h"
#include "WebbForm.h"

#include <algorithm>

namespace {

// A formula of one term per row, on one line.
template <void (*Describe)(FormulaWriterT &, const TruthTableT &)>
bool WriteFormula(const TruthTableT &table, const TextSyntaxT &syntax, std::string &text)
{
    // Describe is a template argument, not a parameter, so that each instantiation has the plain
    // signature of WritePresentationT and fits the table.
    TextWriterT writer(syntax);
    Describe(writer, table);
    text = writer.Text() + "\n";
    // No table is refused on this path, so `text` holds the formula and not a reason.
    return true;
}

// Designated initializers must follow the order of the fields in PresentationT. An entry that
// leaves out separatorBefore or minimalFormsUpTo gets false or 0.
constexpr PresentationT presentations[] = {
    {.name = "DSNF",
     .menuText = "&DSNF",
     .actionName = "miDSNF",
     .draw = DrawDSNF,
     .write = WriteFormula<DescribeDSNF>,
     .formulas = TellFormula<DescribeDSNF>,
     .termValue = true},
    {.name = "PSNF",
     .menuText = "&PSNF",
     .actionName = "miPSNF",
     .draw = DrawPSNF,
     .write = WriteFormula<DescribePSNF>,
     .formulas = TellFormula<DescribePSNF>,
     .termValue = true},
    {.name = "KSNF",
     .menuText = "&KSNF",
     .actionName = "miKSNF",
     .draw = DrawKSNF,
     .write = WriteFormula<DescribeKSNF>,
     .formulas = TellFormula<DescribeKSNF>,
     .termValue = false},
    {.name = "APSNF",
     .menuText = "&APSNF",
     .actionName = "miAPSNF",
     .draw = DrawAPSNF,
     .write = WriteFormula<DescribeAPSNF>,
     .formulas = TellFormula<DescribeAPSNF>,
     .termValue = false},
    {.name = "ISNF-1",
     .menuText = "ISNF-&1",
     .actionName = "miISNF1",
     .draw = DrawISNF1,
     .write = WriteFormula<DescribeISNF1>,
     .formulas = TellFormula<DescribeISNF1>,
     .termValue = false},
    {.name = "ISNF-2",
     .menuText = "ISNF-&2",
     .actionName = "miISNF2",
     .draw = DrawISNF2,
     .write = WriteFormula<DescribeISNF2>,
     .formulas = TellFormula<DescribeISNF2>,
     .termValue = true},
    {.name = "Webb",
     .menuText = "&Webb function",
     .actionName = "miWebb",
     .draw = DrawWebb,
     .write = WriteFormula<DescribeWebb>,
     .formulas = TellFormula<DescribeWebb>,
     .termValue = false},
    {.name = "MDNF",
     .menuText = "&MDNF",
     .actionName = "miMDNF",
     .draw = DrawMDNF,
     .write = WriteMdnfText,
     .formulas = TellMdnfFormulas,
     .termValue = true},
    {.name = "MinDNF",
     .menuText = "Minimal D&NF",
     .actionName = "miMinDNF",
     .draw = DrawMinDNF,
     .write = WriteMinDNF,
     .formulas = TellMinDNF,
     .termValue = true,
     .separatorBefore = true,
     .minimalFormsUpTo = MaxMinimalFormsVarCount},
    {.name = "MinCNF",
     .menuText = "Minimal &CNF",
     .actionName = "miMinCNF",
     .draw = DrawMinCNF,
     .write = WriteMinCNF,
     .formulas = TellMinCNF,
     .termValue = false,
     .minimalFormsUpTo = MaxMinimalFormsVarCount},
    {.name = "KMap",
     .menuText = "Ka&rnaugh Map",
     .actionName = "miKMap",
     .draw = DrawKarnaughMap,
     .write = WriteKarnaughMap,
     .formulas = TellKarnaughMap,
     .termValue = true,
     .minimalFormsUpTo = MaxKarnaughVarCount},
    {.name = "PrimeChart",
     .menuText = "Prime C&hart",
     .actionName = "miPrimeChart",
     .draw = DrawPrimeChart,
     .write = WritePrimeChart,
     .formulas = TellPrimeChart,
     .termValue = true,
     .minimalFormsUpTo = MaxPrimeChartVarCount},
};

} // namespace

// The array has static storage, so the span and pointers to its entries stay valid for the whole
// run.
std::span<const PresentationT> Presentations() { return presentations; }

const PresentationT *FindPresentation(std::string_view name)
{
    // The comparison is exact, including case: "ISNF-1" is found, "isnf-1" is not.
    const auto found = std::ranges::find(presentations, name, &PresentationT::name);
    // Searching a plain array yields a pointer, which can be returned as it is once the end is
    // ruled out.
    return found == std::end(presentations) ? nullptr : found;
}
