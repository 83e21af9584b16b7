#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "printing/output_device.h"
#include "printsettings/print_options.h"
#include "view/line_direction_grid.h"

#include "view/view_fixture.h"

namespace {

constexpr COLORREF kGridWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 150, 0);

CLineSegment GridLine(double x1, double y1, double x2, double y2, int colour)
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
        lines.Add(GridLine(5, 1, 1, 1, 1));
        lines.Add(GridLine(1, 2, 5, 2, second));
        CLineDirectionGrid grid(lines);
        EXPECT_EQ(grid.GetEntry(CLineDirectionGrid::HORIZONTAL, 4, 1), 1);
        EXPECT_EQ(grid.GetEntry(CLineDirectionGrid::HORIZONTAL, 5, 1), 0);
        EXPECT_EQ(grid.GetEntry(CLineDirectionGrid::HORIZONTAL, 99, 1), 0);

        Canvas canvas(120, 80);
        COutputDevice device(&canvas.dc);
        doc->GetPrintOptions().SetPrintColour(kGreen);
        grid.Draw(&device, 0, 0, 20, 20);
        // The outer edges at y 10 and 50, in the print colour.
        EXPECT_EQ(canvas.At(50, 10), kGreen) << second;
        EXPECT_EQ(canvas.At(50, 50), kGreen) << second;
        // The edge between the strips only when their colours differ.
        EXPECT_EQ(canvas.At(50, 30), second != 1 ? kGreen : kGridWhite) << second;
        // The stitch ends: x 20 from y 10 to 30, x 100 from y 30 to 50.
        EXPECT_EQ(canvas.At(20, 15), kGreen) << second;
        EXPECT_EQ(canvas.At(100, 45), kGreen) << second;
        EXPECT_EQ(canvas.At(60, 20), kGridWhite) << second; // inside a strip
    }
}
