#include "Presentations.h"

#include "ImplicativeForms.h"
#include "MdnfReport.h"
#include "PerfectForms.h"
#include "WebbForm.h"

#include <algorithm>

namespace {

constexpr PresentationT presentations[] = {
    {.name = "DSNF", .menuText = "&DSNF", .actionName = "miDSNF", .draw = DrawDSNF, .termValue = true},
    {.name = "PSNF", .menuText = "&PSNF", .actionName = "miPSNF", .draw = DrawPSNF, .termValue = true},
    {.name = "KSNF", .menuText = "&KSNF", .actionName = "miKSNF", .draw = DrawKSNF, .termValue = false},
    {.name = "APSNF", .menuText = "&APSNF", .actionName = "miAPSNF", .draw = DrawAPSNF, .termValue = false},
    {.name = "ISNF-1", .menuText = "ISNF-&1", .actionName = "miISNF1", .draw = DrawISNF1, .termValue = false},
    {.name = "ISNF-2", .menuText = "ISNF-&2", .actionName = "miISNF2", .draw = DrawISNF2, .termValue = true},
    {.name = "Webb", .menuText = "&Webb function", .actionName = "miWebb", .draw = DrawWebb, .termValue = false},
    {.name = "MDNF", .menuText = "&MDNF", .actionName = "miMDNF", .draw = DrawMDNF, .termValue = true},
};

} // namespace

std::span<const PresentationT> Presentations() { return presentations; }

const PresentationT *FindPresentation(std::string_view name)
{
    const auto found = std::ranges::find(presentations, name, &PresentationT::name);
    return found == std::end(presentations) ? nullptr : found;
}
