// Quarter snapping (kind 2) finds the quarter a pixel lies in along each
// axis with that axis's own cell size and first cell, so that a scrolled
// view or cells that are not square snap as an unscrolled view of square
// cells does. Cells 20 pixels across and 12 down; by hand, pixel 31 down
// lies 31 x 4 / 12 = 10.3 quarters into the view, quarter 10 (+ 12 for a
// first row of 3), made odd: 11 (23), whose pixel is 11 x 12 / 4 = 33
// either way; pixel 31 across, 31 x 4 / 20 = 6.2, 6 (+ 8 for a first column
// of 2), odd: 7 (15), pixel 7 x 20 / 4 = 35.
#include "tool_view_fixture.h"

#include "tools/tool_coordinates.h"

TEST_F(ToolViewTest, QuarterSnappingUsesEachAxisOwnCellsAndScroll)
{
    view->SetCellWidth(20);
    view->SetCellHeight(12);
    const int snap = GetCurrentToolState().snapKind;
    GetCurrentToolState().snapKind = 2;
    for (const int first : {0, 3}) {
        view->SetFirstColumn(first == 0 ? 0 : 2);
        view->SetFirstRow(first);
        ASSERT_EQ(view->GetFirstRow(), first);
        EXPECT_EQ(SnapPixelY(31), 33) << "first row " << first;
        EXPECT_EQ(SnapPixelX(31), 35) << "first row " << first;
        // 7 down: 7 x 4 / 12 = 2.3, quarter 2, odd 3, pixel 9.
        EXPECT_EQ(SnapPixelY(7), 9) << "first row " << first;
    }
    GetCurrentToolState().snapKind = snap;
}
