#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "printing/output_device.h"
#include "view/line_direction_grid.h"

#include "view/view_fixture.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

CLineSegment Line(double x1, double y1, double x2, double y2, int colour)
{
    CLineSegment line;
    line.SetStart(CDoublePoint(x1, y1));
    line.SetEnd(CDoublePoint(x2, y2));
    line.SetColour(colour);
    return line;
}

} // namespace

// Two horizontal long stitches on neighbouring rows, 20 device units a
// cell: strips from y 10 to 30 and from 30 to 50.
TEST_F(ViewFixture, LineDirectionGridMergesStripsOfOneColour)
{
    for (int second : {1, 2}) {
        CLineList lines;
        lines.Add(Line(5, 1, 1, 1, 1));
        lines.Add(Line(1, 2, 5, 2, second));
        CLineDirectionGrid grid(lines);
        EXPECT_EQ(grid.GetEntry(CLineDirectionGrid::HORIZONTAL, 4, 1), 1);
        EXPECT_EQ(grid.GetEntry(CLineDirectionGrid::HORIZONTAL, 5, 1), 0);
        EXPECT_EQ(grid.GetEntry(CLineDirectionGrid::HORIZONTAL, 99, 1), 0);

        Canvas canvas(120, 80);
        COutputDevice device(&canvas.dc);
        grid.Draw(&device, 0, 0, 20, 20);
        EXPECT_NE(canvas.At(50, 10), kWhite) << second;
        EXPECT_NE(canvas.At(50, 50), kWhite) << second;
        // The edge between the strips only when their colours differ.
        EXPECT_EQ(canvas.At(50, 30) != kWhite, second != 1) << second;
        // The stitch ends.
        EXPECT_NE(canvas.At(20, 15), kWhite) << second;
        EXPECT_NE(canvas.At(100, 45), kWhite) << second;
    }
}
