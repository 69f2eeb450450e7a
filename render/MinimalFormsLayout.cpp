/*
 * Draws the minimal forms in two steps. The first counts lines and measures the widest text, so
 * that the surface has its size before any text is drawn; the second writes the forms downwards
 * and ends early with a notice when the next one does not fit. Both take a form's height from
 * LineCount and its text from DescribeMinimalForm, so a change to one must keep the other in step.
 */
#include "render/MinimalFormsLayout.h"

#include "describe/DerivedResults.h"
#include "describe/MinimalNormalForms.h"
#include "render/FormulaSurface.h"

#include <algorithm>

namespace {

constexpr int FirstTop = 30;

std::string Counted(uint64_t count, const char *one, const char *many)
{
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

// A form is the constant when it has no terms, or its one term no literal.
bool IsConstant(const MinimalFormsT &forms) { return forms.literals == 0; }

// The heading and one line per term: a form of three terms takes 4 lines.
int64_t LineCount(const MinimalFormsT &forms, size_t form)
{
    return 1 + static_cast<int64_t>(forms.forms[form].size());
}

} // namespace

void DrawMinimalForms(FormulaSurfaceT &surface, DerivedResultsT &derived, bool termValue)
{
    const TruthTableT &table = surface.Table();
    // Tested before MinimalForms is called, so a table past the limit is refused without being
    // minimised here.
    if (table.VarCount() > MaxMinimalFormsVarCount) {
        surface.DrawRefusal(MinimalFormsKind(termValue) + ":", MinimalFormsRefusal(termValue, table.VarCount()));
        return;
    }
    const MinimalFormsT &forms = derived.MinimalForms(table, termValue);
    const std::string title = MinimalFormsTitle(forms);
    CanvasT &canvas = surface.Canvas();

    int64_t rightEnd = 10 + surface.TextAdvance(title);
    // Holds for a constant, whose single line lies at FirstTop; other forms are counted from 0.
    int64_t lines = 1;
    if (!IsConstant(forms)) {
        lines = 0;
        for (size_t f = 0; f < forms.forms.size(); ++f) {
            lines += LineCount(forms, f);
            rightEnd = std::max<int64_t>(rightEnd, 10 + surface.TextAdvance("Form " + std::to_string(f + 1) + ":"));
            rightEnd = std::max(
                rightEnd, surface.RightEndOf([&](FormulaWriterT &writer) { DescribeMinimalForm(writer, forms, f); }));
        }
    }
    // The first range is the program's rule for every presentation; the
    // lines then take what they need.
    const SurfaceDrawingT drawing = surface.PrepareSurface(title, termValue, {FirstTop, LineStep, rightEnd});
    // With a step of 20, two forms of 3 and 2 terms take 4 + 3 = 7 lines, and the last top is 30 +
    // 20 * 6 = 150.
    const int64_t lastTop = FirstTop + int64_t{LineStep} * (lines - 1);
    if (!surface.LineFits(lastTop))
        surface.GrowSurface(lastTop + 30, rightEnd);

    if (IsConstant(forms)) {
        canvas.MoveTo(20, FirstTop);
        DescribeMinimalForm(surface, forms, 0);
        return;
    }
    int64_t top = FirstTop;
    for (size_t f = 0; f < forms.forms.size(); ++f) {
        // A form is drawn whole or not at all, with room below it for the
        // notice that would follow it.
        const int64_t last = top + int64_t{LineStep} * (LineCount(forms, f) - 1);
        const bool more = f + 1 < forms.forms.size();
        // The last form needs room for its own lines only, since no notice can follow it.
        if (!surface.LineFits(last) || (more && !surface.LineFits(last + LineStep))) {
            canvas.MoveTo(10, static_cast<int>(top));
            // Counts the form at hand too: stopping at f = 2 of 5 forms leaves 3.
            const size_t left = forms.forms.size() - f;
            surface.CapNotice("... " + Counted(left, "more form", "more forms") + " not drawn.");
            return;
        }
        const int y = static_cast<int>(top);
        canvas.TextOut(10, y, "Form " + std::to_string(f + 1) + ":");
        canvas.MoveTo(20, y + LineStep);
        DescribeMinimalForm(surface, forms, f);
        top = last + LineStep;
    }
}
