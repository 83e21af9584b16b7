// Editing existing stitches in the running program: Break or Join Long
// Stitch, Change Stitch Colour and Change Stitch Type from the main frame,
// with clicks and drags sent to the design view.
#include "frame_tool_fixture.h"

#include "lines/line_segment.h"

#include <set>
#include <tuple>

namespace {

using DrawnLine = std::tuple<int, int, int, int, int>;

class LineEditTest : public FrameToolTest {
protected:
    // Ends in cells.
    void AddLine(int x1, int y1, int x2, int y2, int colour)
    {
        doc->AddLine(CLineSegment(CShortPoint((short)(2 * x1), (short)(2 * y1)),
                                  CShortPoint((short)(2 * x2), (short)(2 * y2)), colour, TRUE));
    }
    // Every line as (start x, start y, end x, end y, colour) in cells.
    std::multiset<DrawnLine> Lines()
    {
        std::multiset<DrawnLine> lines;
        CLineSegment line;
        for (int i = 0; i < doc->GetLineCount(); i++) {
            doc->GetLine(&line, i);
            const CShortPoint a = line.GetStartHalf(), b = line.GetEndHalf();
            lines.insert({a.x / 2, a.y / 2, b.x / 2, b.y / 2, line.GetColour()});
        }
        return lines;
    }
    // A click at a view pixel.
    void ClickPixel(int x, int y)
    {
        view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        Pump();
    }
};

TEST_F(LineEditTest, BreakAndJoinLongStitches)
{
    AddLine(2, 5, 6, 5, 1);
    AddLine(10, 0, 13, 3, 1);
    Command(4542);
    ASSERT_EQ(GetCurrentToolId(), 24);
    // At the line's end nothing is split (and there is nothing to join).
    ClickPixel(60, 50);
    EXPECT_EQ(doc->GetLineCount(), 2);
    // Near the grid point (4, 5) the horizontal line is cut there, near
    // (11, 1) the diagonal one.
    ClickPixel(41, 51);
    ClickPixel(111, 11);
    EXPECT_EQ(Lines(), (std::multiset<DrawnLine>{{2, 5, 4, 5, 1},
                                            {4, 5, 6, 5, 1},
                                            {10, 0, 11, 1, 1},
                                            {11, 1, 13, 3, 1}}));
    // A blue line ending where the red ones meet stays apart; the red
    // pieces join again.
    AddLine(0, 5, 4, 5, 2);
    ClickPixel(41, 51);
    EXPECT_EQ(Lines(), (std::multiset<DrawnLine>{{2, 5, 6, 5, 1},
                                            {0, 5, 4, 5, 2},
                                            {10, 0, 11, 1, 1},
                                            {11, 1, 13, 3, 1}}));
    // More than a cell from every end, nothing is joined.
    ClickPixel(85, 95);
    EXPECT_EQ(doc->GetLineCount(), 4);
    // Undo goes back to the pieces before the join.
    Command(4144);
    EXPECT_EQ(doc->GetLineCount(), 5);
    EXPECT_EQ(Lines().count({2, 5, 4, 5, 1}), 1u);
}

TEST_F(LineEditTest, ChangeStitchColourRecoloursTheLineUnderThePointer)
{
    AddLine(2, 5, 6, 5, 1);
    AddLine(2, 8, 6, 8, 1);
    SetCurrentThreadColour(3);
    Command(4720);
    ASSERT_EQ(GetCurrentToolId(), 55);
    ClickPixel(40, 50);
    EXPECT_EQ(Lines(), (std::multiset<DrawnLine>{{2, 5, 6, 5, 3}, {2, 8, 6, 8, 1}}));
}

TEST_F(LineEditTest, ChangeStitchTypeToQuartersAndLongStitches)
{
    // Full cells of colour 1 in (2..4, 3..4); one cell stitched only in
    // its bottom-right quarter.
    for (int y = 3; y <= 4; y++)
        for (int x = 2; x <= 4; x++)
            doc->SetCellAt(x, y, CCell(1));
    doc->SetCellAt(8, 3, CCell(0, 0, 0, 2));
    // Top-left quarters: each cell keeps one quarter of its first colour.
    Command(4401);
    Command(4440);
    ASSERT_EQ(GetCurrentToolId(), 72);
    Drag(8, 3, 8, 3);
    EXPECT_EQ(*doc->GetCellAt(8, 3), CCell(2, 0, 0, 0));
    // Horizontal long stitches over the 3 x 2 block: three lines on the
    // grid rows 3, 4 and 5 from column 2 to 5, the block emptied.
    Command(4512);
    Command(4440);
    Drag(2, 3, 4, 4);
    EXPECT_EQ(Lines(), (std::multiset<DrawnLine>{{2, 3, 5, 3, 1}, {2, 4, 5, 4, 1}, {2, 5, 5, 5, 1}}));
    EXPECT_EQ(*doc->GetCellAt(3, 3), CCell());
    EXPECT_EQ(*doc->GetCellAt(4, 4), CCell());
    CLineSegment line;
    doc->GetLine(&line, 0);
    EXPECT_EQ(line.GetWidth(), 512);
    // One undo step brings the block back.
    Command(4144);
    EXPECT_EQ(doc->GetLineCount(), 0);
    EXPECT_EQ(*doc->GetCellAt(3, 4), CCell(1));
}

TEST_F(LineEditTest, ChangeLayerByAreaParksLinesOfAHiddenLayer)
{
    AddLine(2, 2, 4, 2, 1);
    AddLine(2, 6, 9, 6, 1);
    CLayerState& layers = doc->GetLayerState();
    layers.ShowLayer(3, FALSE);
    layers.SetLayerVisible(3, FALSE);
    Command(4503);
    ASSERT_EQ(GetCurrentToolId(), 156);
    // Only the line with both ends in the rectangle moves; on the hidden
    // layer it leaves the visible lines and is kept parked.
    Drag(1, 1, 5, 7);
    EXPECT_EQ(Lines(), (std::multiset<DrawnLine>{{2, 6, 9, 6, 1}}));
    ASSERT_EQ(doc->GetParkedLineCount(), 1);
    CLineSegment parked;
    doc->GetParkedLine(&parked, 0);
    EXPECT_EQ(parked.GetLayer(), 3);
    EXPECT_EQ(parked.GetEndHalf(), CShortPoint(8, 4));
}

TEST_F(LineEditTest, ChangeLayerByFreehandAreaKeepsTheExactEndsOfAnywhereLines)
{
    // Ends a quarter and three quarters into cells, off the half-cell grid.
    CLineSegment anywhere;
    anywhere.SetStart(CDoublePoint(2.25, 2.75));
    anywhere.SetEnd(CDoublePoint(5.75, 3.25));
    anywhere.SetColour(1);
    doc->AddLine(anywhere);
    doc->GetLayerState().ShowLayer(4, FALSE);
    Command(4503);
    // Y, with the pointer over the design, turns the rectangle into a
    // freehand outline round the line.
    Move(3, 3);
    Key('Y');
    ASSERT_EQ(GetCurrentToolId(), 157);
    // Clicks set the outline's corners; the right button closes it.
    Click(1, 1);
    Click(8, 1);
    Click(8, 6);
    Click(1, 6);
    RightClick(1, 6);
    ASSERT_EQ(doc->GetLineCount(), 1);
    CLineSegment moved;
    doc->GetLine(&moved, 0);
    EXPECT_EQ(moved.GetLayer(), 4);
    EXPECT_DOUBLE_EQ(moved.GetStart().x, 2.25);
    EXPECT_DOUBLE_EQ(moved.GetStart().y, 2.75);
    EXPECT_DOUBLE_EQ(moved.GetEnd().x, 5.75);
    EXPECT_DOUBLE_EQ(moved.GetEnd().y, 3.25);
}

// Change Stitch Type to each over-1 stitch, dragged over two cells: A at
// (5, 5) stitched in its top-right (colour 2), bottom-left and
// bottom-right quarters (3), and B at (6, 5) stitched in its bottom-left
// quarter only (4). The record's parts, worked by hand from the rule: the
// colour is the first stitched quarter (TL, TR, BL, BR), a template of
// four quarters of it, less the top-left and bottom-right for forward
// half over 1 and less the bottom-left and top-right for backward; the
// quarter parts follow the stitched quarters, the left and right halves
// any stitched quarter on their side, the top and bottom halves likewise.
TEST_F(LineEditTest, ChangeStitchTypeToOver1StitchesFillsThePartsOfTheStitchedQuarters)
{
    struct Case {
        const char* name;
        int command;
        CCell a[8];
        CCell b[8];
    };
    const CCell o;
    const Case cases[] = {
        {"full over 1", 4411,
         {o, CCell(2, 2, 2, 2), CCell(2, 2, 2, 2), CCell(2, 2, 2, 2), o, o, o, o},
         {o, o, CCell(4, 4, 4, 4), o, o, o, o, o}},
        {"forward half over 1", 4412,
         {o, CCell(0, 2, 2, 0), CCell(0, 2, 2, 0), CCell(0, 2, 2, 0), o, o, o, o},
         {o, o, CCell(0, 4, 4, 0), o, o, o, o, o}},
        {"backward half over 1", 4416,
         {o, CCell(2, 0, 0, 2), CCell(2, 0, 0, 2), CCell(2, 0, 0, 2), o, o, o, o},
         {o, o, CCell(4, 0, 0, 4), o, o, o, o, o}},
        {"vertical half over 1", 4414,
         {o, o, o, o, CCell(2, 2, 2, 2), CCell(2, 2, 2, 2), o, o},
         {o, o, o, o, CCell(4, 4, 4, 4), o, o, o}},
        {"horizontal half over 1", 4417,
         {o, o, o, o, o, o, CCell(2, 2, 2, 2), CCell(2, 2, 2, 2)},
         {o, o, o, o, o, o, o, CCell(4, 4, 4, 4)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CStitchCell none;
        doc->SetStitchCellAt(5, 5, none);
        doc->SetStitchCellAt(6, 5, none);
        doc->SetCellAt(5, 5, CCell(0, 2, 3, 3));
        doc->SetCellAt(6, 5, CCell(0, 0, 4, 0));
        Command(c.command);
        Command(4440);
        ASSERT_EQ(GetCurrentToolId(), 72);
        Drag(5, 5, 6, 5);
        const CStitchCell* a = doc->GetStitchCellAt(5, 5);
        const CStitchCell* b = doc->GetStitchCellAt(6, 5);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        for (int part = 0; part < 8; part++) {
            SCOPED_TRACE(part);
            EXPECT_EQ(*a->GetPart(part), c.a[part]);
            EXPECT_EQ(*b->GetPart(part), c.b[part]);
        }
    }
}

} // namespace
