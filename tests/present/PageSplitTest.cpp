#include <gtest/gtest.h>

#include <vector>

#include "export/PageSplit.h"

namespace {

struct SplitCaseT {
    const char *name;
    std::vector<int> textTops;
    int surfaceHeight;
    int pageHeight;
    std::vector<int> pageTops;
    friend void PrintTo(const SplitCaseT &value, std::ostream *os) { *os << value.name; }
};

class PageSplit : public testing::TestWithParam<SplitCaseT> {};

TEST_P(PageSplit, CutsBetweenTextLinesOnly)
{
    const SplitCaseT &split = GetParam();
    EXPECT_EQ(PageTops(split.textTops, split.surfaceHeight, split.pageHeight), split.pageTops);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageSplit,
    testing::Values(SplitCaseT{"fits_on_one_page", {10, 30, 50}, 100, 100, {0}},
                    SplitCaseT{"no_texts_cut_at_the_page_height", {}, 250, 100, {0, 100, 200}},
                    // Lines 20 apart: the page ends under the last whole line.
                    SplitCaseT{"lines_twenty_apart", {10, 30, 50, 70, 90, 110, 130, 150}, 170, 75, {0, 63, 123}},
                    // The bottom falls in the lead of a line: the lead goes with it.
                    SplitCaseT{"bottom_in_a_lead", {10, 35, 60, 85}, 130, 55, {0, 48, 98}},
                    // A page exactly down to a cell's bottom keeps that cell.
                    SplitCaseT{"cell_ends_on_the_page_edge", {10, 30, 50}, 70, 43, {0, 43}},
                    SplitCaseT{"tops_in_any_order", {50, 10, 30}, 70, 43, {0, 43}},
                    // Overlapping cells are held together.
                    SplitCaseT{"overlapping_cells", {10, 20, 30, 60}, 80, 40, {0, 10, 43}},
                    // A gap of a cell's height or more is no lead: the page ends above the
                    // cell that its bottom would cut, or at its bottom.
                    SplitCaseT{"a_wide_gap_is_no_lead", {2, 95}, 200, 100, {0, 95, 195}},
                    // A cell taller than the page is cut, the only way forward.
                    SplitCaseT{"cell_taller_than_the_page", {0}, 30, 10, {0, 10, 20}},
                    SplitCaseT{"empty_surface", {}, 0, 100, {0}}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

// For many layouts: every page starts at a row that cuts no text cell, no
// page is taller than a page, and every page but the last is as full as the
// lines allow (the next line would not have fitted).
TEST(PageSplitProperties, NoCellCutNoPageTooTallNoLineLeftOut)
{
    for (int step : {13, 20, 25, 31})
        for (int pageHeight : {14, 40, 99, 100, 257, 1000})
            for (int lines : {1, 2, 7, 50, 400}) {
                std::vector<int> tops{10};
                for (int i = 0; i < lines; ++i)
                    tops.push_back(30 + step * i);
                const int height = tops.back() + 13 + 17;
                const std::vector<int> pages = PageTops(tops, height, pageHeight);
                SCOPED_TRACE(testing::Message() << "step " << step << " page " << pageHeight << " lines " << lines);
                ASSERT_EQ(pages.front(), 0);
                for (size_t p = 1; p < pages.size(); ++p) {
                    ASSERT_GT(pages[p], pages[p - 1]);
                    ASSERT_LE(pages[p] - pages[p - 1], pageHeight);
                    for (int top : tops)
                        ASSERT_FALSE(top < pages[p] && pages[p] < top + 13) << "page " << p << " cuts " << top;
                    // The first cell of the next page would not fit on this one.
                    int next = height;
                    for (int top : tops)
                        if (top >= pages[p] && top < next)
                            next = top;
                    ASSERT_GT(next + 13 - pages[p - 1], pageHeight) << "page " << p << " could hold more";
                }
                ASSERT_LE(height - pages.back(), pageHeight);
            }
}

} // namespace
