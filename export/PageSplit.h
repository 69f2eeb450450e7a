#pragma once

#include <span>
#include <vector>

// Where a surface `surfaceHeight` pixels tall is cut into pages that show at
// most `pageHeight` pixels of it each (pageHeight > 0): the top row of every
// page, the first one 0, rising. No text cell [top, top + cellHeight) of
// `textTops` (in any order) is cut: a page ends at the lowest row that cuts
// none. When the last cell the page holds whole ends less than a cell's height
// above that row, the page ends under that cell instead, so that the lead of
// the next line, where its long bars stand, goes with it. Only a cell taller
// than a page is cut.
std::vector<int> PageTops(std::span<const int> textTops, int surfaceHeight, int pageHeight, int cellHeight = 13);
