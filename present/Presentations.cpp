#include "Presentations.h"

#include "ImplicativeForms.h"
#include "MdnfReport.h"
#include "PerfectForms.h"
#include "WebbForm.h"

#include <algorithm>

namespace {

// A formula of one term per row, on one line.
template <void (*Describe)(FormulaWriterT &, const TruthTableT &)>
bool WriteFormula(const TruthTableT &table, const TextSyntaxT &syntax, std::string &text)
{
    TextWriterT writer(syntax);
    Describe(writer, table);
    text = writer.Text() + "\n";
    return true;
}

constexpr PresentationT presentations[] = {
    {.name = "DSNF",
     .menuText = "&DSNF",
     .actionName = "miDSNF",
     .draw = DrawDSNF,
     .write = WriteFormula<DescribeDSNF>,
     .termValue = true},
    {.name = "PSNF",
     .menuText = "&PSNF",
     .actionName = "miPSNF",
     .draw = DrawPSNF,
     .write = WriteFormula<DescribePSNF>,
     .termValue = true},
    {.name = "KSNF",
     .menuText = "&KSNF",
     .actionName = "miKSNF",
     .draw = DrawKSNF,
     .write = WriteFormula<DescribeKSNF>,
     .termValue = false},
    {.name = "APSNF",
     .menuText = "&APSNF",
     .actionName = "miAPSNF",
     .draw = DrawAPSNF,
     .write = WriteFormula<DescribeAPSNF>,
     .termValue = false},
    {.name = "ISNF-1",
     .menuText = "ISNF-&1",
     .actionName = "miISNF1",
     .draw = DrawISNF1,
     .write = WriteFormula<DescribeISNF1>,
     .termValue = false},
    {.name = "ISNF-2",
     .menuText = "ISNF-&2",
     .actionName = "miISNF2",
     .draw = DrawISNF2,
     .write = WriteFormula<DescribeISNF2>,
     .termValue = true},
    {.name = "Webb",
     .menuText = "&Webb function",
     .actionName = "miWebb",
     .draw = DrawWebb,
     .write = WriteFormula<DescribeWebb>,
     .termValue = false},
    {.name = "MDNF",
     .menuText = "&MDNF",
     .actionName = "miMDNF",
     .draw = DrawMDNF,
     .write = WriteMdnfText,
     .termValue = true},
};

} // namespace

std::span<const PresentationT> Presentations() { return presentations; }

const PresentationT *FindPresentation(std::string_view name)
{
    const auto found = std::ranges::find(presentations, name, &PresentationT::name);
    return found == std::end(presentations) ? nullptr : found;
}
