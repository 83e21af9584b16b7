// The grid, area and colour tools in the view: grid points removed and
// restored by click and drag, stitches smoothed, colours changed, deleted
// and picked from the Edit menu.
#include "design_edit_fixture.h"

#include "chart/chart_item.h"
#include "lines/line_segment.h"
#include "palette/palette_bar_colours.h"
#include "tools/area_selection.h"
#include "tools/grid_colour_ops.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using GridColourTest = DesignEditTest;

// The removed grid points of the design's mask, as "x,y " in order.
std::string Removed(CTavelDoc* doc)
{
    std::string s;
    for (int y = 0; y <= doc->GetHeight(); y++)
        for (int x = 0; x <= doc->GetWidth(); x++)
            if (!doc->IsNormal(x, y))
                s += std::to_string(x) + "," + std::to_string(y) + " ";
    return s;
}

// Delete Grid Area over columns 2..4 of row 1, in cells whatever the
// design type (knitting designs once took the pixels as cells).
TEST_F(GridColourTest, DeleteGridAreaTakesCellsInEveryDesignType)
{
    struct Case {
        int type;
        const char* removed;
    };
    const Case cases[] = {
        {1, "2,1 3,1 4,1 "},
        {2, "2,1 3,1 4,1 "},
        {256, "2,1 3,1 4,1 5,1 2,2 3,2 4,2 5,2 "},
    };
    for (const Case& c : cases) {
        doc->SetDesignType(c.type);
        SizeDesign(10, 10);
        SelectTool(4, 121);
        Drag(2, 1, 4, 1);
        EXPECT_EQ(Removed(doc), c.removed) << c.type;
        // Restore Grid Area brings them back; Delete Grid takes one point,
        // in punched cards the nearest one to the pointer.
        SelectTool(4, 122);
        Drag(2, 1, 5, 2);
        SelectTool(4, 119);
        Click(7, 7);
        EXPECT_EQ(Removed(doc), c.type == 256 ? "8,8 " : "7,7 ") << c.type;
        CancelCurrentTool();
    }
}

TEST_F(GridColourTest, SmoothStitchesFillsAnInsideCorner)
{
    SizeDesign(10, 10);
    SetCell(4, 4, 1);
    SetCell(5, 4, 1);
    SetCell(4, 5, 1);
    // The same inside corners with the empty cell on the last column (9, 5)
    // and on the first row (2, 0): over the whole 10 x 10 design only
    // cells 1..8 each way are smoothed, each with its four neighbours.
    SetCell(8, 4, 1);
    SetCell(9, 4, 1);
    SetCell(8, 5, 1);
    SetCell(1, 0, 1);
    SetCell(1, 1, 1);
    SetCell(2, 1, 1);
    Command(4267);
    EXPECT_EQ(LastStepName(), "smooth stitches");
    ASSERT_EQ(GetCurrentToolId(), 68);
    Drag(0, 0, 9, 9);
    const CCell corner = *doc->GetCellAt(5, 5);
    EXPECT_TRUE(corner.IsNotAll(0));
    EXPECT_FALSE(corner.IsAll(1));
    EXPECT_EQ(*doc->GetCellAt(9, 5), CCell());
    EXPECT_EQ(*doc->GetCellAt(2, 0), CCell());
    Undo();
    EXPECT_EQ(*doc->GetCellAt(5, 5), CCell());
}

TEST_F(GridColourTest, ChangeDeleteAndPickColours)
{
    SizeDesign(10, 10);
    SetCell(1, 1, 1);
    SetCell(6, 6, 1);
    SetCell(3, 3, 3);
    SetAreaSelectionRect(Px(0), Px(0), Px(4), Px(4), TRUE);
    SetCurrentThreadColour(2);
    // Change Colour: only inside the selection.
    Command(4016);
    EXPECT_EQ(LastStepName(), "change colour");
    Click(1, 1);
    EXPECT_EQ(Colour(1, 1), 2);
    EXPECT_EQ(Colour(6, 6), 1);
    GetActiveAreaSelection().Clear();
    // Delete Colour on an empty cell changes nothing; on colour 3 it goes.
    Command(4017);
    Click(8, 1);
    EXPECT_EQ(Colour(3, 3), 3);
    Click(3, 3);
    EXPECT_EQ(Colour(3, 3), 0);
    // Pick Colour on an empty cell keeps the current colour.
    Command(4015);
    Click(8, 8);
    EXPECT_EQ(GetCurrentThreadColour(), 2);
    Click(6, 6);
    EXPECT_EQ(GetCurrentThreadColour(), 1);
    RightClick(6, 6);
    EXPECT_NE(GetCurrentToolId(), 57);
}

// The garment designer cuts a piece's grid with ClearCellRect: every grid
// point between the two corners, both inclusive and in either order, is
// removed; corners past the grid stop at its last points (a 5 x 4 design
// has grid points 0..5 across and 0..4 down).
TEST_F(GridColourTest, ClearCellRectRemovesTheGridPointsBetweenItsCorners)
{
    SizeDesign(5, 4);
    ClearCellRect(3, 2, 1, 1);
    EXPECT_EQ(Removed(doc), "1,1 2,1 3,1 1,2 2,2 3,2 ");
    SizeDesign(5, 4);
    ClearCellRect(4, 3, 9, 9);
    EXPECT_EQ(Removed(doc), "4,3 5,3 4,4 5,4 ");
}

// A bead design of round beads woven square (one bead at each cell's
// centre) with a placed object holding one bead of colour 3 at (1.5, 1.5)
// of its own, placed at cell (4, 4): the bead lies at (5.5, 5.5). Change
// Colour clicked on it with colour 2 first fixes the placed objects into
// the design, whose own bead it then is, and the bead becomes colour 2.
TEST_F(GridColourTest, ChangeColourFindsABeadOfAPlacedObject)
{
    MakeRoundBeadDesign(3);
    doc->CBeadSettings::SetPattern(2);
    doc->AllocateGrid(20, 20);
    doc->CBeadSettings::FitToDesign();
    CChart source;
    source.AllocateGrid(3, 3);
    CLineSegment bead;
    bead.SetStart(CDoublePoint(1.5, 1.5));
    bead.SetEnd(CDoublePoint(1.5, 1.5));
    bead.SetColour(3);
    bead.SetBeadFlag(TRUE);
    source.AddLine(bead);
    doc->AddObject(4, 4, new CObjectChart(source), 0, 1);
    ASSERT_EQ(doc->CChart::GetLineCount(), 0);
    ASSERT_EQ(doc->GetObjectCount(), 1);
    SetCurrentBeadColour(2);
    SetCurrentThreadColour(2);
    Command(4016);
    Click(5, 5);
    EXPECT_EQ(doc->GetObjectCount(), 0);
    ASSERT_EQ(doc->GetLineCount(), 1);
    CLineSegment line;
    doc->GetLine(&line, 0);
    EXPECT_EQ(line.GetColour(), 2);
    EXPECT_EQ(line.GetStart(), CDoublePoint(5.5, 5.5));
}

// The design's lines as (x1, y1, x2, y2, colour) in half cells, in order.
std::vector<std::array<int, 5>> ColouredLines(CTavelDoc* doc)
{
    std::vector<std::array<int, 5>> out;
    CLineSegment line;
    for (int i = 0; i < doc->GetLineCount(); i++) {
        doc->GetLine(&line, i);
        const CShortPoint s = line.GetStartHalf(), e = line.GetEndHalf();
        out.push_back({s.x, s.y, e.x, e.y, line.GetColour()});
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Change Colour with cells 0..4 selected: a backstitch line crossing the
// selection's right edge (x = 5 cells, half cell 10) changes only up to
// it, and a line ending on that edge changes whole; a line outside keeps
// its colour.
// The first placed object turned a quarter once more: its colours, sorted.
std::vector<int> ColoursTurnedAgain(CTavelDoc* doc)
{
    CPlacedChart* object = doc->GetObject(0);
    object->Transform(1, 1, FALSE);
    std::vector<int> colours;
    for (int y = 0; y < object->GetHeight(); y++)
        for (int x = 0; x < object->GetWidth(); x++)
            colours.push_back(object->GetCellAt(x, y)->GetTopLeft());
    std::sort(colours.begin(), colours.end());
    return colours;
}

// A placed object that was turned keeps the content it was turned from.
// Remove Unused Colours renumbers that too, so that turning the object
// again keeps the new numbers; undoing brings the old ones back.
TEST_F(GridColourTest, RemoveUnusedColoursRenumbersATurnedObjectForGood)
{
    SizeDesign(20, 20);
    doc->SetLastColourIndex(10);
    CChart content;
    content.AllocateGrid(2, 1);
    content.SetCellAt(0, 0, CCell(8));
    content.SetCellAt(1, 0, CCell(5));
    doc->AddObject(2, 2, new CObjectChart(content), 1, 1);
    doc->SetChangedSinceUndoStep(TRUE);
    Command(4063);
    // Colours 5 and 8, in that order, become 1 and 2.
    ASSERT_EQ(doc->GetLastColourIndex(), 2);
    EXPECT_EQ(ColoursTurnedAgain(doc), (std::vector<int>{1, 2}));
    Undo();
    ASSERT_EQ(doc->GetLastColourIndex(), 10);
    EXPECT_EQ(ColoursTurnedAgain(doc), (std::vector<int>{5, 8}));
}

// Change Colour and Remove Colour reach the content a turned object is
// turned from too: turning it again shows the new colours, and no layer
// keeps the old one. The object holds colours 3 and 4 side by side.
TEST_F(GridColourTest, ChangedAndRemovedColoursStayWhenATurnedObjectIsTurnedAgain)
{
    const auto placeTurnedObject = [&] {
        SizeDesign(20, 20);
        CChart content;
        content.AllocateGrid(2, 1);
        content.SetCellAt(0, 0, CCell(3));
        content.SetCellAt(1, 0, CCell(4));
        // A quarter turn about (5, 5): the object stands at (5, 4)..(5, 5),
        // colour 3 below.
        doc->AddObject(5, 5, new CObjectChart(content), 1, 1);
        ASSERT_EQ(Shown(5, 5), CCell(3));
        doc->SetChangedSinceUndoStep(TRUE);
    };

    // Change Colour on the object's colour 3 with colour 2 current.
    placeTurnedObject();
    SetCurrentThreadColour(2);
    Command(4016);
    Click(5, 5);
    CancelCurrentTool();
    EXPECT_EQ(Shown(5, 5), CCell(2));
    EXPECT_EQ(doc->GetObjectCount(), 1); // no sheet drawn over it
    EXPECT_EQ(ColoursTurnedAgain(doc), (std::vector<int>{2, 4}));
    Undo();
    EXPECT_EQ(ColoursTurnedAgain(doc), (std::vector<int>{3, 4}));

    // Remove Colour on colour 3: its stitch goes and colour 4 becomes 3.
    placeTurnedObject();
    SetCurrentThreadColour(3);
    {
        ExpectMessageBox box("The current colour is used in the design ! If it is removed all stitches of that "
                             "colour will be deleted.\nDo you wish to continue ?",
                             IDYES);
        Command(4464);
    }
    ASSERT_EQ(doc->GetLastColourIndex(), 3);
    EXPECT_EQ(ColoursTurnedAgain(doc), (std::vector<int>{0, 3}));
}

TEST_F(GridColourTest, ChangeColourWithASelectionSplitsLinesAtItsBorder)
{
    SizeDesign(10, 10);
    SetCell(0, 0, 1);
    doc->AddLine(CLineSegment(CShortPoint(4, 6), CShortPoint(16, 6), 1, FALSE));
    doc->AddLine(CLineSegment(CShortPoint(2, 4), CShortPoint(10, 4), 1, FALSE));
    doc->AddLine(CLineSegment(CShortPoint(12, 14), CShortPoint(16, 14), 1, FALSE));
    SetAreaSelectionRect(Px(0), Px(0), Px(4), Px(4), TRUE);
    SetCurrentThreadColour(2);
    Command(4016);
    Click(0, 0);
    GetActiveAreaSelection().Clear();
    EXPECT_EQ(Colour(0, 0), 2);
    const std::vector<std::array<int, 5>> expected = {
        {2, 4, 10, 4, 2}, {4, 6, 10, 6, 2}, {10, 6, 16, 6, 1}, {12, 14, 16, 14, 1}};
    EXPECT_EQ(ColouredLines(doc), expected);
    Undo();
    EXPECT_EQ(ColouredLines(doc), (std::vector<std::array<int, 5>>{{2, 4, 10, 4, 1}, {4, 6, 16, 6, 1}, {12, 14, 16, 14, 1}}));
}

} // namespace

namespace {

using OutlineCommandTest = DesignEditTest;

TEST_F(OutlineCommandTest, AroundSelectedColourOutlinesTheClickedStitch)
{
    SizeDesign(10, 10);
    SetCell(4, 4, 1);
    Command(4148);
    EXPECT_EQ(LastStepName(), "auto backstitch around selected colours");
    ASSERT_EQ(GetCurrentToolId(), 84);
    Click(4, 4);
    // A single cross stitch: its four sides.
    EXPECT_EQ(doc->GetLineCount(), 4);
    Undo();
    EXPECT_EQ(doc->GetLineCount(), 0);
}

TEST_F(OutlineCommandTest, AllColoursDialogOutlinesTheWholeDesignOrStartsTheAreaTool)
{
    SizeDesign(10, 10);
    SetCell(4, 4, 1);
    SetCell(5, 4, 2);
    bool areaChosen = false, stitchColourChosen = false;
    {
        ScopedModalHook hook(DriveDialog(450, [&](HWND dialog) {
            areaChosen = IsDlgButtonChecked(dialog, 1299) == BST_CHECKED;
            stitchColourChosen = IsDlgButtonChecked(dialog, 2351) == BST_CHECKED;
        }));
        Command(4476);
    }
    EXPECT_TRUE(areaChosen);
    EXPECT_TRUE(stitchColourChosen);
    EXPECT_EQ(LastStepName(), "auto backstitch area");
    ASSERT_EQ(GetCurrentToolId(), 153);
    Drag(3, 3, 6, 5);
    const int inArea = doc->GetLineCount();
    EXPECT_GT(inArea, 0);
    Undo();
    EXPECT_EQ(doc->GetLineCount(), 0);
    {
        ScopedModalHook hook(DriveDialog(450, [](HWND dialog) { SimulateClick(GetDlgItem(dialog, 2350)); }));
        Command(4476);
    }
    EXPECT_EQ(doc->GetLineCount(), inArea);
}

} // namespace
