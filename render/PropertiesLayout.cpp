/*
 * Lays out the property rows in two passes over one vector: the first measures the texts to place
 * the columns and find the right end, the second draws them. The surface is prepared in between,
 * because its width comes from the measuring and the drawing needs it ready.
 */
#include "render/PropertiesLayout.h"

#include "describe/DerivedResults.h"
#include "describe/PropertiesText.h"
#include "describe/ZhegalkinForm.h"
#include "render/FormulaSurface.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int FirstTop = 30;
constexpr int Gutter = 16;

} // namespace

void DrawProperties(FormulaSurfaceT &surface, DerivedResultsT &derived)
{
    const int32_t n = surface.Table().VarCount();
    const std::vector<PropertyRowT> rows = PropertyRows(derived.PostClasses(surface.Table()));
    // Takes a pointer to member, so one loop measures whichever text column is asked for; without
    // rows the width is 0.
    const auto widest = [&](std::string PropertyRowT::*text) {
        int width = 0;
        for (const PropertyRowT &row : rows)
            width = std::max(width, surface.TextAdvance(row.*text));
        return width;
    };
    const int nameLeft = FormulaSurfaceT::LeftMargin + widest(&PropertyRowT::letter) + Gutter;
    const int answerLeft = nameLeft + widest(&PropertyRowT::name) + Gutter;
    const int witnessLeft = answerLeft + widest(&PropertyRowT::answer) + Gutter;
    const auto describeMonomial = [n](uint32_t monomial) {
        return [n, monomial](FormulaWriterT &writer) { DescribeMonomial(writer, monomial, n); };
    };

    int64_t rightEnd = 0;
    // A monomial continues its row from the witness's end, so the row's right end is where the
    // monomial's drawing stops, measured with the same describeMonomial that draws it below.
    for (const PropertyRowT &row : rows) {
        const int64_t end = (row.whole ? FormulaSurfaceT::LeftMargin : witnessLeft) + surface.TextAdvance(row.witness);
        rightEnd = std::max(rightEnd, row.hasMonomial ? surface.RightEndOf(describeMonomial(row.monomial), end) : end);
    }
    const SurfaceDrawingT drawing = surface.PrepareSurfaceForTerms("Properties:", static_cast<int64_t>(rows.size()),
                                                                   {FirstTop, LineStep, rightEnd});
    CanvasT &canvas = surface.Canvas();
    int y = FirstTop;
    for (const PropertyRowT &row : rows) {
        // A row with an empty letter leaves the first three columns blank but still takes up a
        // line.
        if (!row.letter.empty()) {
            canvas.TextOut(FormulaSurfaceT::LeftMargin, y, row.letter);
            canvas.TextOut(nameLeft, y, row.name);
            canvas.TextOut(answerLeft, y, row.answer);
        }
        if (!row.witness.empty())
            canvas.TextOut(row.whole ? FormulaSurfaceT::LeftMargin : witnessLeft, y, row.witness);
        // The pen is at the witness's end.
        if (row.hasMonomial)
            describeMonomial(row.monomial)(surface);
        y += LineStep;
    }
}
