// The quick key lists each section's colours in the order of the printed
// key: the key-order print option, or decreasing use when the key names
// main and contrast colours.
#include "lines/quick_key.h"

#include "chart/cell.h"
#include "lines_test_support.h"
#include "palette/palette_colour.h"
#include "printsettings/print_options.h"

#include <gtest/gtest.h>

#include <vector>

TEST(QuickKeyOrderTest, RowsFollowTheKeyOrderOfThePrintSettings)
{
    ActiveTestDesign design(1, 10, 10);
    CTavelDoc& doc = design.Document();
    doc.SetLastColourIndex(3);
    // Colour 1 "Zinc" in one cell, colour 2 "Amber" in three, colour 3
    // "Moss" in two.
    const char* names[] = {"Zinc", "Amber", "Moss"};
    for (int c = 1; c <= 3; ++c)
        doc.GetColourRef(doc.GetChartName(), c).SetName(names[c - 1]);
    *doc.GetCellAt(0, 0) = CCell(1);
    for (int x = 0; x < 3; ++x)
        *doc.GetCellAt(x, 1) = CCell(2);
    for (int x = 0; x < 2; ++x)
        *doc.GetCellAt(x, 2) = CCell(3);

    struct Case {
        int option;
        int mainAndContrast;
        std::vector<int> order;
    } cases[] = {
        {0, 0, {1, 2, 3}}, // palette position
        {1, 0, {2, 3, 1}}, // by decreasing use
        {2, 0, {1, 3, 2}}, // by increasing use
        {3, 0, {2, 3, 1}}, // by name
        {2, 1, {2, 3, 1}}, // main and contrast: decreasing use whatever the option
    };
    for (const Case& c : cases) {
        doc.GetPrintOptions().SetOption(13, c.option);
        doc.GetPrintOptions().SetKeyAsMainAndContrast(c.mainAndContrast);
        EXPECT_EQ(GetQuickKeyRows(&doc).sections[0], c.order) << c.option << " " << c.mainAndContrast;
    }
}
