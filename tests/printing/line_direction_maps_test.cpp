#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "view/line_direction_grid.h"

#include "view/view_fixture.h"

namespace {

CLineSegment Line(int x1, int y1, int x2, int y2, int colour)
{
    CLineSegment line;
    line.SetStart(CDoublePoint(x1, y1));
    line.SetEnd(CDoublePoint(x2, y2));
    line.SetColour(colour);
    return line;
}

} // namespace

// A rising entry (x, y) stands for the step from (x, y) right and up, a
// falling one for the step right and down; lines are marked from their left
// end whichever way they were drawn.
TEST_F(ViewFixture, LineDirectionGridMarksRisingAndFallingSteps)
{
    CLineList lines;
    lines.Add(Line(5, 2, 2, 5, 1)); // rising, drawn from its right end
    lines.Add(Line(1, 10, 4, 13, 2)); // falling
    CLineDirectionGrid grid(lines);
    using Map = CLineDirectionGrid;
    for (int step = 0; step < 3; step++) {
        EXPECT_EQ(grid.GetEntry(Map::RISING, 2 + step, 5 - step), 1) << step;
        EXPECT_EQ(grid.GetEntry(Map::FALLING, 2 + step, 5 - step), 0) << step;
        EXPECT_EQ(grid.GetEntry(Map::FALLING, 1 + step, 10 + step), 2) << step;
        EXPECT_EQ(grid.GetEntry(Map::RISING, 1 + step, 10 + step), 0) << step;
    }
    // The steps end one short of the right end.
    EXPECT_EQ(grid.GetEntry(Map::RISING, 5, 2), 0);
    EXPECT_EQ(grid.GetEntry(Map::FALLING, 4, 13), 0);
    EXPECT_EQ(grid.GetEntry(Map::HORIZONTAL, 2, 5), 0);
    EXPECT_EQ(grid.GetEntry(Map::VERTICAL, 2, 5), 0);
}
