/*
 * Draws a grid of primes against the rows where F = 1, marking which prime covers which row.
 * Columns first collects the rows and how many primes cover each; the widths of labels and row
 * numbers then fix the grid, the surface is sized to it, and only after that are the header, the
 * rules and the prime rows drawn. Labels go through DescribeMinimalTerm both when measured and
 * when drawn, so the two widths agree.
 */
#include "render/PrimeChart.h"

#include "describe/DerivedResults.h"
#include "describe/MinimalNormalForms.h"
#include "describe/PrimeChartText.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char *Title = "Prime Chart:";
constexpr const char *Legend = "* essential; boxed: its row has no other prime; shaded: the first minimal DNF";
constexpr int HeaderTop = 50;
constexpr int FirstRowTop = 70;
constexpr const char *Mark = "\u00d7";
// What the primes' column keeps from the first column of marks.
constexpr int Gutter = 12;
const QColor ShadeColor(255, 240, 170);
const QColor BoxColor(214, 39, 40);

// Each row of the table with F = 1, and for each the primes that cover it.
struct ColumnsT {
    std::vector<int64_t> rows;
    // Parallel to rows: covering[j] belongs to rows[j].
    std::vector<int32_t> covering;
};

// Tests every prime against every such row, so the work grows with the product of the two counts.
// A row that lies in two primes gets 2.
ColumnsT Columns(const TruthTableT &table, const MinimalFormsT &forms)
{
    ColumnsT columns;
    table.ForEachRowWithValue(true, [&](int64_t row) {
        columns.rows.push_back(row);
        int32_t count = 0;
        for (const CubeT &prime : forms.primes)
            count += prime.Contains(static_cast<uint32_t>(row));
        columns.covering.push_back(count);
        return true;
    });
    return columns;
}

} // namespace

void DrawPrimeChart(FormulaSurfaceT &surface, DerivedResultsT &derived)
{
    const TruthTableT &table = surface.Table();
    CanvasT &canvas = surface.Canvas();
    if (table.VarCount() > MaxPrimeChartVarCount) {
        surface.DrawRefusal(Title, PrimeChartRefusal(table.VarCount()));
        return;
    }
    const MinimalFormsT &forms = derived.MinimalForms(table, true);
    const ColumnsT columns = Columns(table, forms);
    // Indices into forms.primes. The binary_search below needs them in ascending order, and
    // front() needs at least one form, even for a constant.
    const std::vector<int32_t> &first = forms.forms.front();

    // The primes' labels, each its term and a star for an essential one.
    auto label = [&](size_t p) {
        // Measured from x = 0, so the result is a width. The star's text must match the one drawn
        // in the row.
        return surface.RightEndOf(
                   [&](FormulaWriterT &writer) { DescribeMinimalTerm(writer, forms, static_cast<int32_t>(p)); }, 0) +
               (forms.essential[p] ? surface.TextAdvance(" *") : 0);
    };
    int64_t labels = 0;
    for (size_t p = 0; p < forms.primes.size(); ++p)
        labels = std::max(labels, label(p));
    // One width serves all columns, so column j starts at x0 + j * columnWidth. A number 30 px
    // wide makes it 38, which leaves 4 px on each side.
    int columnWidth = 24;
    for (int64_t row : columns.rows)
        columnWidth = std::max(columnWidth, surface.TextAdvance(std::to_string(row)) + 8);
    // Labels 60 px wide and 5 columns of 24 give a left edge of 20 + 60 + 12 = 92 and a right edge
    // of 92 + 120 = 212.
    const int64_t chartLeft = 20 + labels + Gutter;
    const int64_t chartRight = chartLeft + static_cast<int64_t>(columns.rows.size()) * columnWidth;
    const int64_t rightEnd = std::max(chartRight, 10 + int64_t{surface.TextAdvance(Legend)});
    // At least one row is reckoned, so that lastTop does not rise above FirstRowTop when there are
    // no primes.
    const int64_t primes = std::max<int64_t>(1, static_cast<int64_t>(forms.primes.size()));
    const int64_t lastTop = FirstRowTop + int64_t{LineStep} * (primes - 1);

    const SurfaceDrawingT drawing = surface.PrepareSurface(Title, true, {30, LineStep, rightEnd});
    if (!surface.LineFits(lastTop))
        surface.GrowSurface(lastTop + 30, rightEnd);
    canvas.TextOut(10, 30, Legend);
    if (forms.primes.empty()) {
        canvas.TextOut(20, HeaderTop, "No prime implicants: F is the constant 0.");
        return;
    }
    // Surfaces are at most 65,536 px wide, and so are these coordinates.
    const int x0 = static_cast<int>(chartLeft);
    const int x1 = static_cast<int>(std::min<int64_t>(chartRight, FormulaSurfaceT::MaxSurfaceWidth));
    for (size_t j = 0; j < columns.rows.size(); ++j) {
        const std::string number = std::to_string(columns.rows[j]);
        canvas.TextOut(x0 + static_cast<int>(j) * columnWidth + (columnWidth - surface.TextAdvance(number)) / 2,
                       HeaderTop, number);
    }
    canvas.MoveTo(x0 - Gutter / 2, HeaderTop + 16);
    canvas.LineTo(x1 + 1, HeaderTop + 16);
    canvas.MoveTo(x0 - Gutter / 2, HeaderTop);
    // The rule follows the rows down but stops at the surface's edge, as the chart may be taller.
    canvas.LineTo(x0 - Gutter / 2, static_cast<int>(std::min<int64_t>(lastTop + 17, canvas.Size().height())));

    int64_t left = static_cast<int64_t>(forms.primes.size());
    for (size_t p = 0; p < forms.primes.size(); ++p) {
        const int y = FirstRowTop + static_cast<int>(p) * LineStep;
        canvas.MoveTo(20, y);
        // The count still includes this prime, so it is lowered only after the row is known to be
        // drawn.
        if (surface.StopAtCap(left, "prime implicants"))
            return;
        --left;
        DescribeMinimalTerm(surface, forms, static_cast<int32_t>(p));
        if (forms.essential[p])
            surface.TextAtPen(" *");
        // The marks' part of the row: the sign pictures of the label are
        // white.
        if (std::binary_search(first.begin(), first.end(), static_cast<int32_t>(p))) {
            canvas.ShadeRect(x0 - Gutter / 2 + 1, y - 3, x1, y + 16, ShadeColor);
            canvas.SetBrushColor(ShadeColor);
        }
        const CubeT &prime = forms.primes[p];
        for (size_t j = 0; j < columns.rows.size(); ++j) {
            if (!prime.Contains(static_cast<uint32_t>(columns.rows[j])))
                continue;
            const int x = x0 + static_cast<int>(j) * columnWidth;
            canvas.TextOut(x + (columnWidth - surface.TextAdvance(Mark)) / 2, y, Mark);
            // This prime contains the row, so a count of 1 means that no other prime does.
            if (columns.covering[j] == 1) {
                canvas.SetPenColor(BoxColor);
                canvas.FrameRect(x + 3, y - 2, x + columnWidth - 3, y + 15, 1, CanvasT::AllSides);
                canvas.SetPenColor(Qt::black);
            }
        }
        // Puts white back for the next row, which may be unshaded.
        canvas.SetBrushColor(Qt::white);
    }
}
