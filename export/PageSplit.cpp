#include "export/PageSplit.h"

#include <algorithm>
#include <cassert>

namespace {

// The lowest row at or above `at` that cuts none of the cells (tops sorted):
// `at` itself, or the top of the highest of the overlapping cells it cuts.
int AboveCutCells(const std::vector<int> &tops, int at, int cellHeight)
{
    for (;;) {
        const auto cut = std::ranges::upper_bound(tops, at - cellHeight);
        if (cut == tops.end() || *cut >= at)
            return at;
        at = *cut;
    }
}

} // namespace

std::vector<int> PageTops(std::span<const int> textTops, int surfaceHeight, int pageHeight, int cellHeight)
{
    assert(pageHeight > 0);
    std::vector<int> tops(textTops.begin(), textTops.end());
    std::ranges::sort(tops);
    std::vector<int> pages{0};
    int top = 0;
    while (surfaceHeight - top > pageHeight) {
        const int limit = top + pageHeight;
        int end = AboveCutCells(tops, limit, cellHeight);
        if (end <= top) {
            end = limit;
        } else {
            // No cell begins between the bottom of the last whole one and
            // `end`, or `end` would cut it.
            const auto last = std::ranges::upper_bound(tops, end - cellHeight);
            if (last != tops.begin() && *(last - 1) >= top && end - (*(last - 1) + cellHeight) < cellHeight)
                end = *(last - 1) + cellHeight;
        }
        pages.push_back(end);
        top = end;
    }
    return pages;
}
