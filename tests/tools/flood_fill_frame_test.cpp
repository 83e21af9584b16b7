// The flood fill tools in the running program: Draw > Flood Fill and Flood
// Fill to Backstitch chosen from the main frame, clicks and keys sent to
// the design view.
#include "frame_tool_fixture.h"

#include "document/active_design.h"
#include "lines/line_editing.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "stitches/line_width_code.h"
#include "tools/bead_flood_fill.h"
#include "motifs/fill_style.h"
#include "tools/area_selection.h"
#include "tools/flood_fill.h"
#include "palette/palette_access.h"
#include "platform/windows/input_simulation.h"

#include <algorithm>
#include <vector>

namespace {

class FloodFillTest : public FrameToolTest {
protected:
    void Paint(int x1, int y1, int x2, int y2, int colour)
    {
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++)
                doc->SetCellAt(x, y, CCell(colour));
    }
    void AddLine(int x1, int y1, int x2, int y2)
    {
        // Ends in half cells.
        doc->AddLine(CLineSegment(CShortPoint((short)x1, (short)y1), CShortPoint((short)x2, (short)y2), 2, FALSE));
    }
    int CountCells(const CCell& cell)
    {
        int n = 0;
        for (int y = 0; y < doc->GetHeight(); y++)
            for (int x = 0; x < doc->GetWidth(); x++)
                n += *doc->GetCellAt(x, y) == cell;
        return n;
    }
};

TEST_F(FloodFillTest, FillsALargeRegionWholeWithinItsColourAsOneUndoStep)
{
    // 17,000 empty cells left of a wall of colour 2, more than any fixed
    // stack of pending cells would hold.
    ResizeActiveDesign(200, 100, FALSE, 0, 0, 0);
    Paint(170, 0, 170, 99, 2);
    SetCurrentThreadColour(3);
    Command(4030);
    ASSERT_EQ(GetCurrentToolId(), 148);
    Click(5, 5);
    EXPECT_EQ(CountCells(CCell(3)), 170 * 100);
    EXPECT_EQ(*doc->GetCellAt(169, 99), CCell(3));
    EXPECT_EQ(*doc->GetCellAt(170, 50), CCell(2));
    EXPECT_EQ(*doc->GetCellAt(171, 0), CCell());
    Command(4144);
    EXPECT_EQ(CountCells(CCell(3)), 0);
    EXPECT_EQ(CountCells(CCell(2)), 100);
}

TEST_F(FloodFillTest, QuartersCornersAndTheDeleteKey)
{
    // A ring of colour 1 around (2..6, 2..6); inside it a half cross in
    // (4, 4) whose two empty quarters both lead on, and a lone cell of
    // colour 1 at (8, 8) touching the ring only at a corner.
    Paint(1, 1, 7, 7, 1);
    Paint(2, 2, 6, 6, 0);
    doc->SetCellAt(4, 4, CCell(1, 0, 0, 1));
    doc->SetCellAt(8, 8, CCell(1));
    SetCurrentThreadColour(2);
    Command(4030);
    Click(2, 2);
    EXPECT_EQ(*doc->GetCellAt(3, 3), CCell(2));
    EXPECT_EQ(*doc->GetCellAt(6, 6), CCell(2));
    // Both empty quarters of the half cross took the fill.
    EXPECT_EQ(*doc->GetCellAt(4, 4), CCell(1, 2, 2, 1));
    EXPECT_EQ(*doc->GetCellAt(1, 1), CCell(1));
    EXPECT_EQ(*doc->GetCellAt(0, 0), CCell());
    // The ring is filled in colour 3; the corner cell and the half
    // cross, which touches the ring only through colour 2, stay apart.
    SetCurrentThreadColour(3);
    Click(1, 4);
    EXPECT_EQ(*doc->GetCellAt(7, 7), CCell(3));
    EXPECT_EQ(*doc->GetCellAt(4, 4), CCell(1, 2, 2, 1));
    EXPECT_EQ(*doc->GetCellAt(8, 8), CCell(1));
    // Delete empties the region under the pointer.
    Move(3, 3);
    Key(VK_DELETE);
    EXPECT_EQ(*doc->GetCellAt(3, 3), CCell());
    EXPECT_EQ(*doc->GetCellAt(4, 4), CCell(1, 0, 0, 1));
    EXPECT_EQ(*doc->GetCellAt(7, 7), CCell(3));
    // The right button ends the tool.
    RightClick(3, 3);
    EXPECT_EQ(GetCurrentToolId(), 0);
}

TEST_F(FloodFillTest, OpenAreaAmongPartStitchesRecordsAndASelectionFilledAndUndone)
{
    // A 10 x 6 design of colour 5. Column 4 is a wall of three-quarter
    // cells whose only other quarter, the bottom-right, is empty; (1, 2)
    // holds a stitch record of colour 5 over its top-left quarter; (2, 4)
    // a half cross of colour 2. The selection leaves out row 5.
    ResizeActiveDesign(10, 6, FALSE, 0, 0, 0);
    Paint(0, 0, 9, 5, 5);
    for (int y = 0; y < 6; y++)
        doc->SetCellAt(4, y, CCell(1, 1, 1, 0));
    CStitchCell record;
    record.SetPart(CStitchCell::PART_TL, CCell(5));
    doc->SetStitchCellAt(1, 2, record);
    doc->SetCellAt(2, 4, CCell(2, 5, 5, 2));
    ASSERT_EQ(*doc->GetCellAt(1, 2), CCell(0, 5, 5, 5));
    SetCurrentThreadColour(3);
    Command(4030);
    GetActiveAreaSelection().SetRectangle(0, 0, 9, 4, FALSE);
    Click(0, 0);
    GetActiveAreaSelection().Clear();
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 10; x++) {
            CCell expected(5);
            if (x == 4)
                expected = CCell(1, 1, 1, 0);
            else if (x == 2 && y == 4)
                expected = CCell(2, 3, 3, 2);
            else if (x < 4 && y < 5)
                expected = CCell(3);
            EXPECT_EQ(*doc->GetCellAt(x, y), expected) << x << "," << y;
        }
    // The whole cell written over the record takes the record away.
    EXPECT_EQ(doc->GetStitchCellAt(1, 2), nullptr);
    Command(4144);
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 10; x++) {
            CCell expected(5);
            if (x == 4)
                expected = CCell(1, 1, 1, 0);
            else if (x == 2 && y == 4)
                expected = CCell(2, 5, 5, 2);
            else if (x == 1 && y == 2)
                expected = CCell(0, 5, 5, 5); // the record's quarter is its own
            EXPECT_EQ(*doc->GetCellAt(x, y), expected) << x << "," << y;
        }
    ASSERT_NE(doc->GetStitchCellAt(1, 2), nullptr);
    EXPECT_EQ(*doc->GetStitchCellAt(1, 2), record);
}

TEST_F(FloodFillTest, KnittingFillLeavesTheCellsOutsideTheMask)
{
    // A knitting design of colour 5 with its lower-right cell (3, 3) and
    // (1, 1) outside the cell mask: the fill of colour 3 writes every
    // other cell and no cell past the design's edge.
    doc->SetDesignType(2);
    Pump();
    ResizeActiveDesign(4, 4, FALSE, 0, 0, 0);
    Paint(0, 0, 3, 3, 5);
    doc->CCellMask::Set(1, 1, FALSE);
    doc->CCellMask::Set(3, 3, FALSE);
    SetCurrentThreadColour(3);
    FloodFillCells(0, 0, 3, 1);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++) {
            const bool kept = (x == 1 && y == 1) || (x == 3 && y == 3);
            EXPECT_EQ(doc->GetCellAt(x, y)->GetTopLeft(), kept ? 5 : 3) << x << "," << y;
        }
}

TEST_F(FloodFillTest, LineBoundedFillStopsAtLinesCrossingBetweenCentres)
{
    // A backstitch box round the cells (2..5, 2..5), ends in half cells,
    // with a gap in its right side from (12, 6) to (12, 8). The gap is
    // closed by a line that only touches the half-cell centres (13, 7)
    // and (13, 9): it does not stop the fill.
    AddLine(4, 4, 12, 4);
    AddLine(12, 4, 12, 6);
    AddLine(12, 8, 12, 12);
    AddLine(12, 12, 4, 12);
    AddLine(4, 12, 4, 4);
    doc->SetCellAt(3, 3, CCell(4));
    SetCurrentThreadColour(2);
    Command(4134);
    ASSERT_EQ(GetCurrentToolId(), 74);
    Click(3, 3);
    EXPECT_EQ(*doc->GetCellAt(2, 2), CCell(2));
    EXPECT_EQ(*doc->GetCellAt(5, 5), CCell(2));
    // The colour of the cells does not bound this fill.
    EXPECT_EQ(*doc->GetCellAt(3, 3), CCell(2));
    // The way out through the gap reaches the whole design.
    EXPECT_EQ(*doc->GetCellAt(9, 9), CCell(2));
    Command(4144);
    EXPECT_EQ(*doc->GetCellAt(3, 3), CCell(4));
    // Closed, the box keeps the fill inside.
    AddLine(12, 6, 12, 8);
    Command(4134);
    Click(3, 3);
    EXPECT_EQ(*doc->GetCellAt(2, 5), CCell(2));
    EXPECT_EQ(*doc->GetCellAt(6, 3), CCell());
    EXPECT_EQ(*doc->GetCellAt(1, 1), CCell());
}

// A line down the whole design between cells 29 and 30 (half-cell column
// 60): a fill from either side stops at it and takes every cell on its own
// side, from the design's edge to the line (counted by hand: 30 columns on
// the left, the rest on the right, all rows), the right one walking its
// rows both ways over many half cells. A gap of one cell at rows 10 and 11
// lets the fill through.
TEST_F(FloodFillTest, LineBoundedFillReachesFarAlongRowsToALine)
{
    const int width = doc->GetWidth(), height = doc->GetHeight();
    ASSERT_GT(width, 70);
    AddLine(60, 0, 60, 2 * height);
    SetCurrentThreadColour(2);
    Command(4134);
    Click(3, 3);
    EXPECT_EQ(CountCells(CCell(2)), 30 * height);
    EXPECT_EQ(*doc->GetCellAt(29, height - 1), CCell(2));
    EXPECT_EQ(*doc->GetCellAt(30, 0), CCell());
    SetCurrentThreadColour(3);
    Click(40, 3);
    EXPECT_EQ(CountCells(CCell(3)), (width - 30) * height);
    EXPECT_EQ(*doc->GetCellAt(30, 0), CCell(3));
    EXPECT_EQ(*doc->GetCellAt(width - 1, height - 1), CCell(3));
    EXPECT_EQ(*doc->GetCellAt(29, 0), CCell(2));
    // The line cut where it passes rows 10 and 11: one fill takes all.
    doc->GetLines()->RemoveAll();
    AddLine(60, 0, 60, 20);
    AddLine(60, 24, 60, 2 * height);
    SetCurrentThreadColour(4);
    Click(3, 3);
    EXPECT_EQ(CountCells(CCell(4)), width * height);
}

// A box of lines round the cells (30..32, 12..13), far from the design's
// corner: the fill inside takes its 6 cells (3 x 2, by hand) and no cell
// beside them.
TEST_F(FloodFillTest, LineBoundedFillOfASmallBoxFarFromTheCornerTakesItsCellsOnly)
{
    AddLine(60, 24, 66, 24);
    AddLine(66, 24, 66, 28);
    AddLine(66, 28, 60, 28);
    AddLine(60, 28, 60, 24);
    SetCurrentThreadColour(2);
    Command(4134);
    Click(31, 13);
    EXPECT_EQ(CountCells(CCell(2)), 6);
    EXPECT_EQ(*doc->GetCellAt(30, 12), CCell(2));
    EXPECT_EQ(*doc->GetCellAt(32, 13), CCell(2));
    EXPECT_EQ(*doc->GetCellAt(29, 12), CCell());
    EXPECT_EQ(*doc->GetCellAt(33, 13), CCell());
    EXPECT_EQ(*doc->GetCellAt(30, 11), CCell());
    EXPECT_EQ(*doc->GetCellAt(32, 14), CCell());
}

TEST_F(FloodFillTest, LineBoundedFillSplitsCellsAlongADiagonal)
{
    // A triangle of lines from cell corner (2, 2) to (6, 2) to (2, 6):
    // along the diagonal each cell keeps its outer quarter.
    AddLine(4, 4, 12, 4);
    AddLine(12, 4, 4, 12);
    AddLine(4, 12, 4, 4);
    SetCurrentThreadColour(2);
    Command(4134);
    Click(2, 2);
    EXPECT_EQ(*doc->GetCellAt(2, 2), CCell(2));
    EXPECT_EQ(*doc->GetCellAt(4, 3), CCell(2, 2, 2, 0));
    EXPECT_EQ(*doc->GetCellAt(5, 5), CCell());
    EXPECT_EQ(*doc->GetCellAt(1, 2), CCell());
}

TEST_F(FloodFillTest, EachDocumentKeepsItsOwnFillStyle)
{
    CTavelDoc* first = doc;
    CDesign pattern;
    pattern.AllocateGrid(2, 2);
    GetCurrentFillStyle().SetPattern(&pattern);
    Command(4000);
    CTavelDoc* second = GetActiveDocument();
    ASSERT_NE(second, first);
    EXPECT_FALSE(GetCurrentFillStyle().HasPattern());
    SetActiveDocument(first, FALSE);
    EXPECT_TRUE(GetCurrentFillStyle().HasPattern());
    EXPECT_TRUE(GetCurrentFillStyle().TakeChanged());
    SetActiveDocument(second, FALSE);
    EXPECT_FALSE(GetCurrentFillStyle().HasPattern());
}

TEST_F(FloodFillTest, LongStitchesRecolouredAndDeletedWithTheirNeighbours)
{
    // A long-stitch design: horizontal long stitches of colour 1 on the
    // grid rows 3 and 4 (neighbours) and 7 (apart), one of colour 2 on
    // row 5 beside them, ends in half cells.
    doc->SetDesignType(0x40000);
    // The new type's own stitch tool comes with the posted refresh.
    Pump();
    auto longStitch = [&](int x1, int x2, int row, int colour) {
        CLineSegment line(CShortPoint((short)(2 * x1), (short)(2 * row)), CShortPoint((short)(2 * x2), (short)(2 * row)),
                          colour, TRUE);
        line.SetWidth(512);
        doc->AddLine(line);
    };
    longStitch(2, 5, 3, 1);
    longStitch(2, 5, 4, 1);
    longStitch(2, 5, 5, 2);
    longStitch(2, 5, 7, 1);
    auto colours = [&] {
        std::vector<int> found;
        CLineSegment line;
        for (int i = 0; i < doc->GetLineCount(); i++) {
            doc->GetLine(&line, i);
            found.push_back(line.GetStartHalf().y / 2 * 10 + line.GetColour());
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    SetCurrentThreadColour(3);
    Command(4030);
    // A click on the line of row 3 recolours it and its neighbour on row
    // 4, and lays no long stitches over the empty cells around.
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(35, 30));
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(35, 30));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(35, 30));
    Pump();
    EXPECT_EQ(colours(), (std::vector<int>{33, 43, 52, 71}));
    // Delete over the line of row 4 removes both again.
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(35, 40));
    Key(VK_DELETE);
    EXPECT_EQ(colours(), (std::vector<int>{52, 71}));
}

TEST_F(FloodFillTest, BeadsOfTheClickedColourTakeTheCurrentBeadColour)
{
    // Round beads: the lattice has one bead to a cell.
    MakeRoundBeadDesign(3);
    doc->AllocateGrid(20, 20);
    doc->CBeadSettings::FitToDesign();
    // A bead of colour 2 with its neighbours on the lattice: the first two
    // colour 2, the others colour 3.
    CDoublePoint centre;
    view->PixelToDesignPoint(&centre, CShortPoint((short)Px(8), (short)Px(8)));
    doc->SnapToBead(&centre);
    CDoublePoint around[6];
    const int mask = doc->GetNeighbours(centre, around);
    std::vector<CDoublePoint> neighbours;
    for (int k = 0; k < 6; k++)
        if (mask & (1 << k))
            neighbours.push_back(around[k]);
    ASSERT_GE(neighbours.size(), 4u);
    AddBeadSymmetric(centre, centre, 2, kNormalLineWidth, FALSE, FALSE);
    for (size_t k = 0; k < neighbours.size(); k++)
        AddBeadSymmetric(neighbours[k], neighbours[k], k < 2 ? 2 : 3, kNormalLineWidth, FALSE, FALSE);
    const int beads = doc->GetLineCount();
    SetCurrentBeadColour(1);
    Command(4030);
    Click(8, 8);
    EXPECT_EQ(GetBeadColourAt(centre), 1);
    for (size_t k = 0; k < neighbours.size(); k++)
        EXPECT_EQ(GetBeadColourAt(neighbours[k]), k < 2 ? 1 : 3) << k;
    // The empty places around are left empty.
    EXPECT_EQ(doc->GetLineCount(), beads);
    // Delete does not paint beads in the current colour.
    SetCurrentBeadColour(3);
    Move(8, 8);
    Key(VK_DELETE);
    EXPECT_EQ(GetBeadColourAt(centre), 1);
}

TEST_F(FloodFillTest, PickedColoursFillTogether)
{
    // Stripes of colours 1 and 2 inside a frame of colour 4. Picked
    // together (the second pick adds to the selection), one fill covers
    // both; picked afresh, only the clicked colour.
    Paint(0, 0, 9, 9, 4);
    Paint(1, 1, 4, 8, 1);
    Paint(5, 1, 8, 8, 2);
    BeginFillColourSelection();
    EXPECT_EQ(PickFillColourAt(2, 2, TRUE), 1);
    EXPECT_EQ(PickFillColourAt(6, 2, FALSE), 2);
    SetCurrentThreadColour(3);
    FloodFillCells(2, 2, 3, 1);
    EXPECT_EQ(*doc->GetCellAt(1, 1), CCell(3));
    EXPECT_EQ(*doc->GetCellAt(8, 8), CCell(3));
    EXPECT_EQ(*doc->GetCellAt(0, 0), CCell(4));
    Paint(5, 1, 8, 8, 2);
    EXPECT_EQ(PickFillColourAt(6, 2, TRUE), 2);
    SetCurrentThreadColour(1);
    FloodFillCells(6, 2, 1, 1);
    EXPECT_EQ(*doc->GetCellAt(8, 8), CCell(1));
    EXPECT_EQ(*doc->GetCellAt(1, 1), CCell(3));
    EndFillColourSelection();
}

TEST_F(FloodFillTest, AShiftClickWidensThePickToEveryColourInsideTheRange)
{
    // Greys 10 and 100 picked, the second with Shift: the box from
    // (10, 10, 10) to (100, 100, 100) takes in colours on its edges, the
    // fill colour already laid, and nothing outside it.
    SetPaletteColourRgb(1, 10, 10, 10);
    SetPaletteColourRgb(2, 100, 55, 10);   // on the top and bottom edges
    SetPaletteColourRgb(3, 100, 100, 100);
    SetPaletteColourRgb(4, 101, 100, 100); // just outside the top
    SetPaletteColourRgb(5, 0, 0, 255);
    Paint(0, 0, 9, 0, 0);
    Paint(0, 0, 1, 0, 1);
    Paint(2, 0, 3, 0, 2);
    Paint(4, 0, 5, 0, 3);
    Paint(6, 0, 7, 0, 4);
    SetCurrentThreadColour(5);
    Command(4030);
    Click(0, 0);
    EXPECT_EQ(*doc->GetCellAt(1, 0), CCell(5));
    EXPECT_EQ(*doc->GetCellAt(2, 0), CCell(2));
    SimulateModifiersHeld(true);
    Click(4, 0);
    SimulateModifiersHeld(false);
    for (int x = 0; x < 6; x++)
        EXPECT_EQ(*doc->GetCellAt(x, 0), CCell(5)) << "column " << x;
    EXPECT_EQ(*doc->GetCellAt(6, 0), CCell(4));
    EXPECT_EQ(*doc->GetCellAt(7, 0), CCell(4));
}

} // namespace
