#pragma once

#include "render/DisplayList.h"

class QPrinter;

// Prints the drawing onto the printer's pages: fitted to the width of the
// page's printable area, the signs as shapes, a drawing taller than a page
// split between pages where no text line is cut (PageTops). Returns the number
// of pages printed; 0 when the printer cannot be painted on or the list has
// no surface.
int PrintDrawing(const DisplayListT &list, QPrinter &printer);
