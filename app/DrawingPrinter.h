#pragma once

#include <QString>

#include "render/DisplayList.h"

class QPrinter;

// What the header of every printed page names.
struct PrintHeaderT {
    QString table;
    QString presentation;
    QString date;
};

// Drawing pixels to the inch on paper: a drawing is printed as large as it is
// shown on a common screen.
constexpr int PrintPixelsPerInch = 96;

// "parity.tab — DSNF — 2027-01-03", what the left of a page's header says.
QString PrintHeaderText(const PrintHeaderT &header);
// "page 2 of 5", what the right of it says.
QString PrintPageText(int page, int pages);

// How a drawing goes onto pages: at PrintPixelsPerInch, or fitted to the
// printable width where that is too wide, below a header.
struct PrintLayoutT {
    // Printer pixels per drawing pixel.
    double scale = 1;
    // The header's height in printer pixels, the gap below it included.
    double headerHeight = 0;
    // The drawing's rows on a page.
    int pageRows = 1;
};
PrintLayoutT LayoutPrint(const DisplayListT &list, QPrinter &printer);

// Prints the drawing onto the printer's pages as LayoutPrint lays it out, the
// signs as shapes, a drawing taller than a page split between pages where no
// text line is cut (PageTops), the header and "page k of n" atop every page.
// Returns the number of pages printed; 0 when the printer cannot be painted
// on or the list has no surface.
int PrintDrawing(const DisplayListT &list, QPrinter &printer, const PrintHeaderT &header = {});
