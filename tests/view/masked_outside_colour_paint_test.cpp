// A masked design in crosses, where the cells outside the mask show the
// outside colour (grid colour 3, black) rather than the fabric's white:
// rows of one colour that run in and out of the mask must give each cell
// the background of its own side. At 10 pixels a cell, cell (c, r) has its
// interior at 10c+1..10c+9, 10r+1..10r+9; its cross's legs meet at the
// centre (10c+5, 10r+5), and the middle of its top and left edges, two
// pixels in, lie between the legs, where the background shows.
#include "view_frame_fixture.h"

#include "chart/cell.h"

namespace {

using MaskedOutsideColourPaintTest = ViewFrameTest;

TEST_F(MaskedOutsideColourPaintTest, RunsAcrossTheMaskEdgesGiveEachCellItsOwnSidesBackground)
{
    // Row 8: red from column 2 to 12, outside the mask at 5, 6 and 10.
    // Row 11: red from column 0 to 3, outside at 0 and 1, so that the row's
    // first run starts outside.
    doc->CCellMask::Allocate();
    for (int column : {5, 6, 10})
        doc->CCellMask::Set(column, 8, FALSE);
    for (int column : {0, 1})
        doc->CCellMask::Set(column, 11, FALSE);
    for (int column = 2; column <= 12; ++column)
        doc->SetCellAt(column, 8, CCell(1));
    for (int column = 0; column <= 3; ++column)
        doc->SetCellAt(column, 11, CCell(1));
    view->SetDisplayType(0);
    Show(10, 0, 0);
    WindowImage image = Paint();
    const struct {
        int column, row;
        bool outside, stitched;
    } cells[] = {
        {1, 8, false, false},  {2, 8, false, true}, {3, 8, false, true},  {4, 8, false, true},
        {5, 8, true, true},    {6, 8, true, true},  {7, 8, false, true},  {8, 8, false, true},
        {9, 8, false, true},   {10, 8, true, true}, {11, 8, false, true}, {12, 8, false, true},
        {13, 8, false, false}, {0, 11, true, true}, {1, 11, true, true},  {2, 11, false, true},
        {3, 11, false, true},  {4, 11, false, false},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(testing::Message() << "cell " << cell.column << "," << cell.row);
        const int x = 10 * cell.column, y = 10 * cell.row;
        const COLORREF background = cell.outside ? kBlack : kWhite;
        EXPECT_EQ(image.At(x + 5, y + 5), cell.stitched ? kRed : background);
        EXPECT_EQ(image.At(x + 5, y + 2), background);
        EXPECT_EQ(image.At(x + 2, y + 5), background);
    }
}

} // namespace
