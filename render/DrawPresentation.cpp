/*
 * Draws one presentation, either as a refusal sentence or through the routine its layout selects.
 * The surface supplies the truth table for the check and receives the drawing in both cases.
 */
#include "render/DrawPresentation.h"

#include "describe/Presentations.h"
#include "render/FormulaSurface.h"
#include "render/KarnaughMap.h"
#include "render/MdnfReport.h"
#include "render/MinimalFormsLayout.h"
#include "render/PrimeChart.h"
#include "render/PropertiesLayout.h"
#include "render/ZhegalkinLayout.h"

void DrawPresentation(const PresentationT &presentation, FormulaSurfaceT &surface, DerivedResultsT &derived)
{
    // A table it does not apply to gets the sentence saying why, under the
    // presentation's name.
    if (const RefusalT refusal = PresentationRefusal(presentation, surface.Table()); refusal.Refuses()) {
        // DrawRefusal prepares a surface of its own, so the layout routines below must not run
        // after it.
        surface.DrawRefusal(std::string(presentation.name) + ":", refusal.Sentence());
        return;
    }
    switch (presentation.layout) {
    // The surface is itself the writer that the description addresses, so describing the formula
    // draws it.
    case LayoutT::Formula: presentation.describe(surface, surface.Table(), derived); return;
    case LayoutT::MdnfReport: DrawMDNF(surface); return;
    case LayoutT::MinimalForms: DrawMinimalForms(surface, derived, presentation.termValue); return;
    case LayoutT::KarnaughMap: DrawKarnaughMap(surface, derived); return;
    case LayoutT::PrimeChart: DrawPrimeChart(surface, derived); return;
    case LayoutT::Properties: DrawProperties(surface, derived); return;
    // Gets the description uncalled and decides itself when to run it.
    case LayoutT::Zhegalkin: DrawZhegalkin(surface, derived, presentation.describe); return;
    }
}
