/*
 * Feeds typed page lists straight to the dialog's ParsePageList, without showing the dialog, and
 * compares the vector it fills through the pointer given at construction.
 */
#include "printing/page_list_print_dialog.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PageListDialogTest, TypedPagesAndRanges)
{
    const struct {
        const char* text;
        std::vector<int> pages;
    } cases[] = {
        {"1,3,5-12", {1, 3, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"12-9", {12, 11, 10, 9}},
        {"4-4", {4}},
        {"7-", {7}},
        {"1 - 3", {1, 3}},  // the dash must follow the number
        {"x2y5", {2, 5}},
        {"---", {}},
        {"", {}},
        {"3,3", {3, 3}},
    };
    for (const auto& c : cases) {
        // Each case gets its own vector and dialog, so no pages carry over.
        std::vector<int> pages;
        int inUse = 0;
        CPageListPrintDialog dialog(&pages, &inUse, FALSE, 0);
        dialog.ParsePageList(c.text);
        EXPECT_EQ(pages, c.pages) << c.text;
    }
}

TEST(PageListDialogTest, HugeRangesStopAtTheLastPageAJobCanHave)
{
    std::vector<int> pages;
    int inUse = 0;
    CPageListPrintDialog dialog(&pages, &inUse, FALSE, 0);
    dialog.ParsePageList("1-99999999999999999999");
    ASSERT_EQ(pages.size(), 65535u);
    EXPECT_EQ(pages.back(), 65535);
    pages.clear();
    // The first number stays as typed; the rest of the falling range starts at the 65535 limit,
    // not at 69999.
    dialog.ParsePageList("70000-65534");
    EXPECT_EQ(pages, (std::vector<int>{70000, 65535, 65534}));
}
