#pragma once

#include "render/FormulaSurface.h"

#include <QColor>

#include <string>

class DerivedResultsT;

// Where one map of the drawing stands and how it is split: X1 .. Xs choose
// the map (s = N - 4 for five and six variables, else none), the next
// variables the row, the last ones the column, each axis in Gray code order.
struct KarnaughLayoutT {
    static constexpr int CellWidth = 34;
    static constexpr int CellHeight = 28;

    int32_t n = 0;
    int32_t selectors = 0;
    int32_t rowVars = 0;
    int32_t columnVars = 0;

    explicit KarnaughLayoutT(int32_t n);
    int32_t Maps() const { return 1 << selectors; }
    int32_t Rows() const { return 1 << rowVars; }
    int32_t Columns() const { return 1 << columnVars; }
    // The argument bits of the variables of an axis at a position: 0, 1, 3,
    // 2 for two variables.
    static uint32_t Gray(int32_t position) { return static_cast<uint32_t>(position ^ (position >> 1)); }
    // The table row of a cell of map `map`.
    int64_t TableRow(int32_t map, int32_t row, int32_t column) const;
};

// The colour of the loop of term i of the minimal DNF, and of the term.
QColor LoopColor(size_t term);

// For N <= MaxKarnaughVarCount: the map with Gray-coded rows and columns
// (N = 5: two maps side by side for X1 = 0 and X1 = 1; N = 6: four, by X1 and
// X2), each axis labelled with its variables and values, each cell its F ("-"
// for a don't-care, grey as a 0); the terms of the first minimal DNF drawn as
// loops, each in its colour (a loop may take don't-cares in), a loop that wraps around an edge drawn as its open parts
// at both edges; below the maps that DNF, one term a line, each in its loop's colour. Past it, the title and a line
// that refuses.
void DrawKarnaughMap(FormulaSurfaceT &surface, DerivedResultsT &derived);
