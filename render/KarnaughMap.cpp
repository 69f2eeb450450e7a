#include "render/KarnaughMap.h"

#include "describe/DerivedResults.h"
#include "describe/KarnaughText.h"
#include "describe/MinimalNormalForms.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr const char *Title = "Karnaugh Map:";
constexpr int Left = 20;
constexpr int Top = 30;
// Between maps, and from the maps to the formula below them.
constexpr int MapGap = 30;
// The lines of a map's labels: its selectors' values, its column variables,
// its column values.
constexpr int LabelStep = 18;
// Loops are this thick, and this far inside their cells, by term, so that
// loops around the same cells are all seen.
constexpr int LoopWidth = 2;
constexpr int LoopInsets[3] = {2, 4, 6};
const QColor ZeroColor(160, 160, 160);
// A text's top in its cell, which centres its 13 px.
constexpr int TextTop = (KarnaughLayoutT::CellHeight - CanvasT::TextHeight) / 2;

// "X3X4", the names of variables first .. first + count - 1.
std::string Names(int32_t first, int32_t count)
{
    std::string names;
    for (int32_t k = first; k < first + count; ++k)
        names += "X" + std::to_string(k);
    return names;
}

// "01", the values of `count` variables as bits, the first variable first.
std::string Bits(uint32_t value, int32_t count)
{
    std::string bits;
    for (int32_t i = count - 1; i >= 0; --i)
        bits += ((value >> i) & 1) ? '1' : '0';
    return bits;
}

// The positions along an axis whose values a cube allows, as a run in the
// cyclic Gray order: its first position and length.
struct RunT {
    int32_t start = 0;
    int32_t length = 0;
};

// The cube's bits for an axis of `count` variables whose lowest is bit
// `shift` of the row number.
RunT AxisRun(const CubeT &cube, int32_t shift, int32_t count)
{
    const int32_t positions = 1 << count;
    const uint32_t mask = (1u << count) - 1;
    const uint32_t care = (cube.care >> shift) & mask;
    const uint32_t value = (cube.value >> shift) & mask;
    std::vector<bool> in(static_cast<size_t>(positions));
    int32_t length = 0;
    for (int32_t p = 0; p < positions; ++p) {
        in[static_cast<size_t>(p)] = (KarnaughLayoutT::Gray(p) & care) == value;
        length += in[static_cast<size_t>(p)];
    }
    if (length == positions)
        return {0, positions};
    for (int32_t p = 0; p < positions; ++p)
        if (in[static_cast<size_t>(p)] && !in[static_cast<size_t>((p + positions - 1) % positions)])
            return {p, length};
    return {0, 0};
}

// A run cut at the axis's end: one or two segments, each with whether it
// goes on past the start or the end of the axis.
struct SegmentT {
    int32_t start;
    int32_t length;
    bool openBefore;
    bool openAfter;
};

std::vector<SegmentT> Segments(RunT run, int32_t positions)
{
    if (run.start + run.length <= positions)
        return {{run.start, run.length, false, false}};
    return {{run.start, positions - run.start, false, true}, {0, run.start + run.length - positions, true, false}};
}

// The drawing's geometry, from the layout and the font.
class MapGeometryT {
public:
    MapGeometryT(const FormulaSurfaceT &surface, const KarnaughLayoutT &layout) : layout(layout)
    {
        labelLines = (layout.selectors > 0 ? 1 : 0) + 2;
        rowLabel = layout.rowVars > 0 ? std::max(surface.TextAdvance(Names(layout.selectors + 1, layout.rowVars)),
                                                 surface.TextAdvance(Bits(0, layout.rowVars))) +
                                            10
                                      : 0;
        width = rowLabel + layout.Columns() * KarnaughLayoutT::CellWidth;
        height = labelLines * LabelStep + layout.Rows() * KarnaughLayoutT::CellHeight;
        const int32_t across = layout.selectors == 2 ? 2 : layout.Maps();
        const int32_t down = layout.selectors == 2 ? 2 : 1;
        right = Left + across * width + (across - 1) * MapGap;
        bottom = Top + down * height + (down - 1) * MapGap;
    }

    // Map m's top-left corner: N = 5 side by side by X1, N = 6 by X1 down and
    // X2 across.
    int MapLeft(int32_t map) const { return Left + (layout.selectors == 2 ? map & 1 : map) * (width + MapGap); }
    int MapTop(int32_t map) const { return Top + (layout.selectors == 2 ? map >> 1 : 0) * (height + MapGap); }
    int GridLeft(int32_t map) const { return MapLeft(map) + rowLabel; }
    int GridTop(int32_t map) const { return MapTop(map) + labelLines * LabelStep; }

    const KarnaughLayoutT &layout;
    int labelLines = 0;
    int rowLabel = 0;
    int width = 0;
    int height = 0;
    int right = 0;
    int bottom = 0;
};

// The labels, the grid and the values of map m.
void DrawMap(FormulaSurfaceT &surface, const MapGeometryT &geometry, int32_t map)
{
    const KarnaughLayoutT &layout = geometry.layout;
    const TruthTableT &table = surface.Table();
    CanvasT &canvas = surface.Canvas();
    const int left = geometry.MapLeft(map);
    int y = geometry.MapTop(map);
    if (layout.selectors > 0) {
        canvas.TextOut(left, y,
                       Names(1, layout.selectors) + " = " + Bits(static_cast<uint32_t>(map), layout.selectors));
        y += LabelStep;
    }
    const int gridLeft = geometry.GridLeft(map);
    const int gridTop = geometry.GridTop(map);
    canvas.TextOut(gridLeft, y, Names(layout.selectors + layout.rowVars + 1, layout.columnVars));
    y += LabelStep;
    if (layout.rowVars > 0)
        canvas.TextOut(left, y, Names(layout.selectors + 1, layout.rowVars));
    for (int32_t c = 0; c < layout.Columns(); ++c) {
        const std::string bits = Bits(KarnaughLayoutT::Gray(c), layout.columnVars);
        canvas.TextOut(gridLeft + c * KarnaughLayoutT::CellWidth +
                           (KarnaughLayoutT::CellWidth - surface.TextAdvance(bits)) / 2,
                       y, bits);
    }
    const int gridRight = gridLeft + layout.Columns() * KarnaughLayoutT::CellWidth;
    const int gridBottom = gridTop + layout.Rows() * KarnaughLayoutT::CellHeight;
    for (int32_t r = 0; r < layout.Rows(); ++r) {
        const int top = gridTop + r * KarnaughLayoutT::CellHeight;
        canvas.SetPenColor(Qt::black);
        if (layout.rowVars > 0) {
            const std::string bits = Bits(KarnaughLayoutT::Gray(r), layout.rowVars);
            canvas.TextOut(gridLeft - 6 - surface.TextAdvance(bits), top + TextTop, bits);
        }
        for (int32_t c = 0; c < layout.Columns(); ++c) {
            const RowValueT value = table.RowValue(layout.TableRow(map, r, c));
            const std::string text = value == RowValueT::One ? "1" : value == RowValueT::Zero ? "0" : "-";
            canvas.SetPenColor(value == RowValueT::One ? QColor(Qt::black) : ZeroColor);
            canvas.TextOut(gridLeft + c * KarnaughLayoutT::CellWidth +
                               (KarnaughLayoutT::CellWidth - surface.TextAdvance(text)) / 2,
                           top + TextTop, text);
        }
    }
    canvas.SetPenColor(Qt::black);
    // Each line one pixel past its end, which LineTo leaves out.
    for (int32_t r = 0; r <= layout.Rows(); ++r) {
        canvas.MoveTo(gridLeft, gridTop + r * KarnaughLayoutT::CellHeight);
        canvas.LineTo(gridRight + 1, gridTop + r * KarnaughLayoutT::CellHeight);
    }
    for (int32_t c = 0; c <= layout.Columns(); ++c) {
        canvas.MoveTo(gridLeft + c * KarnaughLayoutT::CellWidth, gridTop);
        canvas.LineTo(gridLeft + c * KarnaughLayoutT::CellWidth, gridBottom + 1);
    }
}

// The loop of term `term`, the prime `cube`, on every map it reaches.
void DrawLoop(CanvasT &canvas, const MapGeometryT &geometry, const CubeT &cube, size_t term)
{
    const KarnaughLayoutT &layout = geometry.layout;
    const int inset = LoopInsets[term % 3];
    const int32_t inner = layout.rowVars + layout.columnVars;
    const uint32_t selectorCare = static_cast<uint32_t>(cube.care) >> inner;
    const uint32_t selectorValue = static_cast<uint32_t>(cube.value) >> inner;
    const std::vector<SegmentT> rows = Segments(AxisRun(cube, layout.columnVars, layout.rowVars), layout.Rows());
    const std::vector<SegmentT> columns = Segments(AxisRun(cube, 0, layout.columnVars), layout.Columns());
    canvas.SetPenColor(LoopColor(term));
    for (int32_t map = 0; map < layout.Maps(); ++map) {
        if ((static_cast<uint32_t>(map) & selectorCare) != selectorValue)
            continue;
        const int gridLeft = geometry.GridLeft(map);
        const int gridTop = geometry.GridTop(map);
        for (const SegmentT &row : rows)
            for (const SegmentT &column : columns) {
                unsigned sides = CanvasT::AllSides;
                int x0 = gridLeft + column.start * KarnaughLayoutT::CellWidth + inset;
                int x1 = gridLeft + (column.start + column.length) * KarnaughLayoutT::CellWidth - inset + 1;
                int y0 = gridTop + row.start * KarnaughLayoutT::CellHeight + inset;
                int y1 = gridTop + (row.start + row.length) * KarnaughLayoutT::CellHeight - inset + 1;
                // An open part reaches the map's edge, where it goes on.
                if (column.openBefore) {
                    x0 = gridLeft + 1;
                    sides &= ~CanvasT::Left;
                }
                if (column.openAfter) {
                    x1 = gridLeft + layout.Columns() * KarnaughLayoutT::CellWidth;
                    sides &= ~CanvasT::Right;
                }
                if (row.openBefore) {
                    y0 = gridTop + 1;
                    sides &= ~CanvasT::Top;
                }
                if (row.openAfter) {
                    y1 = gridTop + layout.Rows() * KarnaughLayoutT::CellHeight;
                    sides &= ~CanvasT::Bottom;
                }
                canvas.FrameRect(x0, y0, x1, y1, LoopWidth, sides);
            }
    }
    canvas.SetPenColor(Qt::black);
}

std::string FormulaLabel(const MinimalFormsT &forms)
{
    const std::string title = MinimalFormsTitle(forms);
    return forms.forms.size() > 1 || forms.formCount > 1 ? title + "; the first of them:" : title;
}

} // namespace

KarnaughLayoutT::KarnaughLayoutT(int32_t n) : n(n), selectors(std::max(0, n - 4))
{
    const int32_t inner = n - selectors;
    rowVars = inner / 2;
    columnVars = inner - rowVars;
}

int64_t KarnaughLayoutT::TableRow(int32_t map, int32_t row, int32_t column) const
{
    return (int64_t{map} << (rowVars + columnVars)) | (int64_t{Gray(row)} << columnVars) | Gray(column);
}

QColor LoopColor(size_t term)
{
    static const QColor palette[] = {QColor(214, 39, 40),   QColor(31, 119, 180),  QColor(44, 160, 44),
                                     QColor(255, 127, 14),  QColor(148, 103, 189), QColor(140, 86, 75),
                                     QColor(227, 119, 194), QColor(23, 190, 207),  QColor(188, 189, 34)};
    if (term < std::size(palette))
        return palette[term];
    // Six variables can need 32 loops: past the palette, hues a golden angle
    // apart stay apart from each other, dark enough to read on white.
    return QColor::fromHsv(static_cast<int>(std::fmod(static_cast<double>(term) * 137.508, 360.0)), 200, 165);
}

void DrawKarnaughMap(FormulaSurfaceT &surface, DerivedResultsT &derived)
{
    const TruthTableT &table = surface.Table();
    CanvasT &canvas = surface.Canvas();
    if (table.VarCount() > MaxKarnaughVarCount) {
        surface.DrawRefusal(Title, KarnaughMapRefusal(table.VarCount()));
        return;
    }
    const KarnaughLayoutT layout(table.VarCount());
    const MapGeometryT geometry(surface, layout);
    const MinimalFormsT &forms = derived.MinimalForms(table, true);
    const std::vector<int32_t> &terms = forms.forms.front();
    const std::string label = FormulaLabel(forms);
    const int labelTop = geometry.bottom + MapGap;
    const int64_t lines = std::max<int64_t>(1, static_cast<int64_t>(terms.size()));
    const int64_t lastTop = labelTop + int64_t{LineStep} * lines;
    const int64_t rightEnd =
        std::max({int64_t{geometry.right}, 10 + int64_t{surface.TextAdvance(label)},
                  surface.RightEndOf([&](FormulaWriterT &writer) { DescribeMinimalForm(writer, forms, 0); })});

    const SurfaceDrawingT drawing = surface.PrepareSurface(Title, true, {Top, LineStep, rightEnd});
    if (!surface.LineFits(lastTop))
        surface.GrowSurface(lastTop + 30, rightEnd);
    for (int32_t map = 0; map < layout.Maps(); ++map)
        DrawMap(surface, geometry, map);
    for (size_t i = 0; i < terms.size(); ++i)
        DrawLoop(canvas, geometry, forms.primes[static_cast<size_t>(terms[i])], i);

    canvas.TextOut(10, labelTop, label);
    canvas.MoveTo(Left, labelTop + LineStep);
    if (terms.empty()) {
        surface.Constant(false);
        return;
    }
    for (size_t i = 0; i < terms.size(); ++i) {
        canvas.SetPenColor(LoopColor(i));
        DescribeMinimalTerm(surface, forms, terms[i]);
        if (i + 1 < terms.size()) {
            surface.Sign(SignT::Disj);
            surface.LineBreak();
        }
    }
    canvas.SetPenColor(Qt::black);
}
