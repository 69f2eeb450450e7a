/*
 * Draws the polynomial through the given callback and, for a small table, the triangle of modulo 2
 * sums under it. The triangle's columns are computed first, then measured, and the surface is
 * grown before anything of it is drawn. The order matters: the triangle's place comes from where
 * the callback leaves the pen.
 */
#include "render/ZhegalkinLayout.h"

#include "describe/ZhegalkinForm.h"
#include "render/FormulaSurface.h"
#include "table/TruthTable.h"

#include <algorithm>
#include <vector>

namespace {

const QColor ShadeColor(255, 240, 170);
// Between the polynomial's last line and the triangle's title.
constexpr int Gap = 40;
// A cell of the triangle: its value centred, as wide as its column's label.
constexpr int CellPadding = 10;
constexpr int MinCellWidth = 20;

// The triangle's columns: columns[j][i], i = 0 .. rows - 1 - j.
std::vector<std::vector<bool>> Triangle(const TruthTableT &table)
{
    const auto rows = static_cast<size_t>(table.TableRows());
    std::vector<std::vector<bool>> columns(rows);
    for (size_t i = 0; i < rows; ++i)
        columns[0].push_back(table.Value(static_cast<int64_t>(i)));
    // Each column is one shorter than the one before. For F = 0 1 1 1 the columns are 0 1 1 1,
    // then 1 0 0, then 1 0, then 1, so the tops read 0 1 1 1.
    for (size_t j = 1; j < rows; ++j)
        for (size_t i = 0; i + j < rows; ++i)
            columns[j].push_back(columns[j - 1][i] != columns[j - 1][i + 1]);
    return columns;
}

// The row's n low bits, highest first: row 3 with n = 3 gives 011.
std::string Arguments(int64_t row, int32_t n)
{
    std::string bits;
    for (int32_t k = n - 1; k >= 0; --k)
        bits += ((row >> k) & 1) ? '1' : '0';
    return bits;
}

void DrawTriangle(FormulaSurfaceT &surface, int top)
{
    const TruthTableT &table = surface.Table();
    CanvasT &canvas = surface.Canvas();
    const int32_t n = table.VarCount();
    const auto rows = static_cast<int32_t>(table.TableRows());
    const std::vector<std::vector<bool>> columns = Triangle(table);

    std::vector<int> lefts;
    std::vector<int> widths;
    // Row 0's arguments stand for those of all rows, which relies on the digits 0 and 1 being
    // equally wide.
    int x = 20 + surface.TextAdvance(Arguments(0, n)) + CellPadding;
    for (int32_t j = 0; j < rows; ++j) {
        const int width =
            std::max(MinCellWidth, surface.TextAdvance(MonomialName(static_cast<uint32_t>(j), n)) + CellPadding);
        lefts.push_back(x);
        widths.push_back(width);
        x += width;
    }
    const int headerTop = top + LineStep;
    const int firstRowTop = headerTop + LineStep;
    const int lastRowTop = firstRowTop + LineStep * (rows - 1);
    // After the loop x is the right edge of the last column, so the surface takes in the whole
    // triangle.
    surface.GrowSurface(lastRowTop + 30, x);

    canvas.TextOut(10, top, "The triangle:");
    const auto centred = [&](int32_t j, const std::string &text) {
        return lefts[static_cast<size_t>(j)] + (widths[static_cast<size_t>(j)] - surface.TextAdvance(text)) / 2;
    };
    for (int32_t j = 0; j < rows; ++j) {
        const std::string name = MonomialName(static_cast<uint32_t>(j), n);
        canvas.TextOut(centred(j, name), headerTop, name);
    }
    for (int32_t i = 0; i < rows; ++i) {
        const int y = firstRowTop + LineStep * i;
        canvas.TextOut(20, y, Arguments(i, n));
        // Row i has a value only in the columns that reach down to it: the top row in all of them,
        // the last row in column 0 alone.
        for (int32_t j = 0; i + j < rows; ++j) {
            const bool value = columns[static_cast<size_t>(j)][static_cast<size_t>(i)];
            const char *text = value ? "1" : "0";
            // The top row holds the coefficients: those of the polynomial are shaded.
            const bool shaded = i == 0 && value;
            if (shaded) {
                canvas.ShadeRect(lefts[static_cast<size_t>(j)] + 1, y - 3,
                                 lefts[static_cast<size_t>(j)] + widths[static_cast<size_t>(j)] - 1, y + 16,
                                 ShadeColor);
                // TextOut fills the text's cell with the brush colour, so a white brush would cut
                // a box out of the shade. It is set back to white after the text, for the cells
                // that follow.
                canvas.SetBrushColor(ShadeColor);
            }
            canvas.TextOut(centred(j, text), y, text);
            if (shaded)
                canvas.SetBrushColor(Qt::white);
        }
    }
}

} // namespace

void DrawZhegalkin(FormulaSurfaceT &surface, DerivedResultsT &derived, DescribeFormulaT describe)
{
    const TruthTableT &table = surface.Table();
    describe(surface, table, derived);
    // The triangle is also left out when the surface has reached its cap.
    if (table.VarCount() > MaxTriangleVarCount || surface.CapReached())
        return;
    DrawTriangle(surface, surface.Canvas().PenPos().y() + Gap);
    // The polynomial's drawing handed the surface over at its end; the
    // triangle came after.
    surface.Finish();
}
