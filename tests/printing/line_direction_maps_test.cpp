#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "printing/output_device.h"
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

// One rising and one falling step, 24 units a cell, pens 4 wide: a rising
// strip's far edges run from (e + w/4, f - 3h/4) to (e + 3w/4, f - 5h/4) and
// from (e + w/4, f + h/4) to (e + 3w/4, f - h/4), a falling strip's mirror
// them below; (e, f) is the step's left end.
TEST_F(ViewFixture, LineDirectionGridDrawsRisingAndFallingStripsTheirOwnWay)
{
    constexpr COLORREF kInk = RGB(0, 0, 160);
    constexpr COLORREF kPaper = RGB(255, 255, 255);
    doc->GetPrintOptions().SetPrintColour(kInk);
    struct Case {
        const char* name;
        CLineSegment line;
        POINT inked;  // on the strip's far edge
        POINT mirror; // where the other direction's far edge would be
    };
    // Rising (2, 3) to (3, 2): e = 48, f = 72; its upper edge passes
    // (60, 48), a falling strip's lower one would pass (60, 96). Falling
    // (2, 1) to (3, 2): e = 48, f = 24; its lower edge passes (60, 48).
    const Case cases[] = {
        {"rising", Line(2, 3, 3, 2, 1), {60, 48}, {60, 96}},
        {"falling", Line(2, 1, 3, 2, 1), {60, 48}, {60, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLineList lines;
        lines.Add(c.line);
        CLineDirectionGrid grid(lines);
        Canvas canvas(120, 120);
        COutputDevice device(&canvas.dc);
        grid.Draw(&device, 0, 0, 24, 24);
        EXPECT_EQ(canvas.At(c.inked.x, c.inked.y), kInk);
        EXPECT_EQ(canvas.At(c.mirror.x, c.mirror.y), kPaper);
    }
}
