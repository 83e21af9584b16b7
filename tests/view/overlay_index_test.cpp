// What the paint draws over the cells from the view's overlay index: the
// specialty stitches, line objects and curves near the visible cells, taken
// again whenever one of their lists changes. On a 20 x 20 design at 10
// pixels a cell from cell (0, 0), cell (c, r) covers pixels 10c..10c+9,
// 10r..10r+9; the test stitch is a diagonal across its cell.
#include "view_frame_fixture.h"
#include "view_fixture.h"

#include "chart/chart_item.h"
#include "chart/layer_state.h"
#include "chart/tally.h"
#include "document/undo_manager.h"
#include "document/undo_steps.h"
#include "lines/curve.h"
#include "lines/line_colours.h"
#include "lines/line_list.h"
#include "lines/line_object.h"
#include "lines/line_segment.h"
#include "stitches/placed_stitch.h"
#include "support/memory_stream.h"
#include "support/sample_stitches.h"
#include "view/cell_box_index.h"
#include "view/line_overlay_cache.h"
#include "view/overlay_index.h"
#include "view/view_draw_scope.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The middle of cell (c, r) at 10 pixels a cell from cell (0, 0).
bool RedAtCell(const WindowImage& image, int c, int r)
{
    return Reddish(image.At(10 * c + 5, 10 * r + 5));
}

std::vector<int> CollectedBoxes(const CCellBoxIndex& index, int left, int top, int right, int bottom)
{
    std::vector<int> found;
    index.Collect(left, top, right, bottom, found);
    return found;
}

} // namespace

TEST(CellBoxIndexTest, FindsTheBoxesOfARectangleInTheListsOrder)
{
    const int far = CCellBoxIndex::kFarthestCell;
    CCellBoxIndex index;
    EXPECT_TRUE(CollectedBoxes(index, 0, 0, 100, 100).empty());
    // Two tiles' worth of one box, one across many tiles, and boxes from a
    // damaged file far outside any grid, given corners the wrong way round.
    index.StartBuild() = {
        {0, 0, 0, 0},
        {5, 5, 6, 6},
        {-10, -10, 300, 300},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {100, 100, 100, 100},
        {INT_MAX, 5, 2000000, 5},
        {14, 0, 17, 0},
    };
    index.Build();
    EXPECT_EQ(index.GetCount(), 7);
    struct Case {
        int left, top, right, bottom;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {0, 0, 5, 5, {0, 1, 2}},
        {0, 0, 20, 0, {0, 2, 6}},
        {100, 100, 100, 100, {2, 4}},
        {301, 0, 1000, 4, {}},
        {7, 7, 4, 4, {}},
        {INT_MIN, INT_MIN, -far, -far, {3}},
        {far, 5, INT_MAX, 5, {5}},
        {-20, -20, -11, -11, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CollectedBoxes(index, c.left, c.top, c.right, c.bottom), c.expected)
            << c.left << "," << c.top << " " << c.right << "," << c.bottom;
    // A second query after one that found much finds only its own.
    EXPECT_EQ(CollectedBoxes(index, 5, 5, 5, 5), (std::vector<int>{1, 2}));
    // Taken again, shorter: nothing of the first list is left over.
    index.StartBuild() = {{3, 3, 4, 4}};
    index.Build();
    EXPECT_EQ(CollectedBoxes(index, INT_MIN, INT_MIN, INT_MAX, INT_MAX), (std::vector<int>{0}));
    EXPECT_TRUE(CollectedBoxes(index, 5, 5, 5, 5).empty());
}

using OverlayIndexTest = ViewFrameTest;

TEST_F(OverlayIndexTest, EveryChangeOfTheSpecialtyStitchesShowsAtTheNextPaint)
{
    // A design larger than the window, so that a paint reads only the
    // stitches the index finds near it: one it still has in the wrong
    // place is missed. Cell (150, 150) lies far outside the window.
    MakeDesign(200, 200);
    auto diagonal = MakeDiagonalStitch("diagonal");
    ApplyUndoEnabled(TRUE);
    Show(10, 0, 0);
    Paint();
    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<std::pair<int, int>> red, plain;
    };
    const int toRed[256] = {0, 1, 1};
    const Step steps[] = {
        {"added", [&] { doc->AppendSpecialtyStitch(CPlacedStitch(2, 2, 1, diagonal.get()), FALSE); }, {{2, 2}}, {}},
        {"replaced far away",
         [&] { doc->SetSpecialtyStitch(0, CPlacedStitch(150, 150, 1, diagonal.get())); },
         {},
         {{2, 2}}},
        {"moved into the window", [&] { doc->OffsetSpecialtyStitches(-146, -147); }, {{4, 3}}, {}},
        {"placed over in blue", [&] { doc->PlaceSpecialtyStitchAt(diagonal.get(), 4, 3, 2, FALSE); }, {}, {{4, 3}}},
        {"recoloured", [&] { doc->RemapColours(toRed); }, {{4, 3}}, {}},
        {"moved away after an undo step",
         [&] {
             // As a command does: the step named, the change marked.
             RecordUndoStep("move stitches", TRUE);
             doc->OffsetSpecialtyStitches(100, 100);
             SetActiveDocumentChanged(TRUE);
         },
         {},
         {{4, 3}}},
        {"undone", [&] { RunUndoCommand(ID_UNDO_LAST); }, {{4, 3}}, {}},
        {"redone", [&] { RunUndoCommand(ID_REDO); }, {}, {{4, 3}}},
        {"undone again", [&] { RunUndoCommand(ID_UNDO_LAST); }, {{4, 3}}, {}},
        {"a second added", [&] { doc->AppendSpecialtyStitch(CPlacedStitch(8, 8, 1, diagonal.get()), FALSE); },
         {{4, 3}, {8, 8}},
         {}},
        {"deleted", [&] { doc->DeleteSpecialtyStitch(1); }, {{4, 3}}, {{8, 8}}},
        {"deleted in a rectangle", [&] { doc->DeleteSpecialtyStitchesInRect(3, 2, 3, 3); }, {}, {{4, 3}}},
        {"read from a design file",
         [&] {
             CTavelDoc saved;
             saved.AllocateGrid(200, 200);
             saved.AppendSpecialtyStitch(CPlacedStitch(6, 1, 1, diagonal.get()), FALSE);
             MemoryStream file;
             ASSERT_TRUE(saved.CChart::Save(file.stream));
             RewindStream(file.stream);
             ASSERT_TRUE(doc->CChart::Load(file.stream));
         },
         {{6, 1}},
         {}},
        {"deleted at a pixel by the erasing tool's call", [&] { doc->DeleteSpecialtyStitchAt(65, 15); }, {}, {{6, 1}}},
        {"added again", [&] { doc->AppendSpecialtyStitch(CPlacedStitch(3, 3, 1, diagonal.get()), FALSE); }, {{3, 3}}, {}},
        {"cleared", [&] { doc->DeleteAllSpecialtyStitches(); }, {}, {{3, 3}}},
    };
    for (const Step& step : steps) {
        step.change();
        // The first paint after a change walks the stitches; the second,
        // finding them as the first did, takes them into the index and
        // reads it, and so does every paint after it until they change.
        for (int paint = 0; paint < 2; ++paint) {
            WindowImage image = Paint();
            for (auto [c, r] : step.red)
                EXPECT_TRUE(RedAtCell(image, c, r)) << step.name << " " << c << "," << r << " paint " << paint;
            for (auto [c, r] : step.plain)
                EXPECT_FALSE(RedAtCell(image, c, r)) << step.name << " " << c << "," << r << " paint " << paint;
        }
        EXPECT_FALSE(GetViewOverlayIndex(view).RefreshStitches(doc)) << step.name;
    }
}

TEST_F(OverlayIndexTest, ElementsADamagedFilePutFarOutsideTheGridAreNotDrawn)
{
    auto diagonal = MakeDiagonalStitch("diagonal");
    doc->AppendSpecialtyStitch(CPlacedStitch(INT_MAX, 5, 1, diagonal.get()), FALSE);
    doc->AppendSpecialtyStitch(CPlacedStitch(INT_MIN, INT_MIN, 1, diagonal.get()), FALSE);
    doc->AppendSpecialtyStitch(CPlacedStitch(2, 2, 1, diagonal.get()), FALSE);
    doc->AddLineObject(CLineObject(INT_MAX, INT_MIN, 1, 0));
    Show(10, 0, 0);
    for (int paint = 0; paint < 2; ++paint) {
        WindowImage image = Paint();
        EXPECT_TRUE(RedAtCell(image, 2, 2)) << paint;
    }
    std::vector<CViewOverlayIndex::Entry> found;
    GetViewOverlayIndex(view).CollectStitches(0, 0, 19, 19, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].index, 2);
}

TEST_F(OverlayIndexTest, AnItemsStitchesShowWhereTheItemLies)
{
    MakeDesign(200, 200);
    auto diagonal = MakeDiagonalStitch("diagonal");
    CChart motif;
    motif.AllocateGrid(5, 5);
    motif.AppendSpecialtyStitch(CPlacedStitch(1, 1, 1, diagonal.get()), FALSE);
    doc->AddObject(10, 3, new CObjectChart(motif), 0, 1);
    Show(10, 0, 0);
    // Twice after each change: the second paint reads the index.
    auto paintTwice = [&] {
        Paint();
        return Paint();
    };
    WindowImage image = paintTwice();
    EXPECT_TRUE(RedAtCell(image, 11, 4));
    EXPECT_FALSE(RedAtCell(image, 1, 1));
    // The item moved far away and back to another place: its stitch goes
    // with it.
    doc->SetObjectX(0, 150);
    doc->SetObjectY(0, 150);
    image = paintTwice();
    EXPECT_FALSE(RedAtCell(image, 11, 4));
    doc->SetObjectX(0, 5);
    doc->SetObjectY(0, 3);
    image = paintTwice();
    EXPECT_TRUE(RedAtCell(image, 6, 4));
    // A stitch added to the item is seen too.
    doc->GetObject(0)->AppendSpecialtyStitch(CPlacedStitch(3, 0, 1, diagonal.get()), FALSE);
    image = paintTwice();
    EXPECT_TRUE(RedAtCell(image, 8, 3));
}

TEST_F(OverlayIndexTest, LineObjectsAndCurvesShowAsTheyAreNowAndWhereTheyReach)
{
    MakeDesign(100, 160);
    Show(10, 0, 0);
    // The first paints settle the scroll bars, and so the visible rows.
    Paint();
    Paint();
    const int visibleRows = view->GetVisibleRows();
    ASSERT_GT(visibleRows, 10);
    // A line object in blocks display fills its triangle in the first
    // cell; a curve puts a filled marker on its corner points.
    const int visibleColumns = view->GetVisibleColumns();
    ASSERT_LT(visibleColumns + 20, 100);
    doc->AddLineObject(CLineObject(3, 3, 1, 0));
    CCurve curve;
    curve.Start(CDoublePoint(20.5, 5.5), 1);
    curve.AddPoint(CCurvePoint(22.5, 6.5, 0));
    curve.AddPoint(CCurvePoint(24.5, 8.5, 1));
    doc->AddCurve(curve);
    WindowImage image = Paint();
    EXPECT_TRUE(Reddish(image.At(32, 35)));
    EXPECT_TRUE(Reddish(image.At(205, 55)));
    // Moved away beyond the window's right edge, and back elsewhere; a
    // line object of an item; the curve replaced by one further down.
    doc->OffsetLineObjects(visibleColumns + 10, 0);
    image = Paint();
    EXPECT_FALSE(Reddish(image.At(32, 35)));
    doc->OffsetLineObjects(-(visibleColumns + 8), 0);
    CChart motif;
    motif.AllocateGrid(4, 4);
    motif.AddLineObject(CLineObject(1, 1, 1, 0));
    doc->AddObject(10, 10, new CObjectChart(motif), 0, 1);
    CCurve lower;
    lower.Start(CDoublePoint(20.5, 15.5), 1);
    lower.AddPoint(CCurvePoint(22.5, 16.5, 1));
    doc->GetCurveList()->SetAt(0, lower);
    image = Paint();
    EXPECT_FALSE(Reddish(image.At(32, 35)));
    EXPECT_TRUE(Reddish(image.At(52, 35)));
    EXPECT_TRUE(Reddish(image.At(112, 115)));
    EXPECT_FALSE(Reddish(image.At(205, 55)));
    EXPECT_TRUE(Reddish(image.At(205, 155)));
    doc->GetCurveList()->RemoveAll();
    image = Paint();
    EXPECT_FALSE(Reddish(image.At(205, 155)));

    // An arc through three points below the window (and beyond the
    // reach of their markers) whose top bulges up into its last rows: the
    // centre of the arc's circle lies 20.8 cells right of the ends and 36
    // below the first, its radius is 41.6 cells, so its top lies 5.6 cells
    // above the first point, 2.6 cells into the window, at column 25.8.
    const int y0 = visibleRows + 3;
    CCurve arc;
    arc.Start(CDoublePoint(5, y0), 1);
    arc.AddPoint(CCurvePoint(67.4, y0 + 36, 0));
    arc.AddPoint(CCurvePoint(5, y0 + 72, 1));
    doc->AddCurve(arc);
    image = Paint();
    int red = 0;
    for (int y = 10 * visibleRows - 30; y < 10 * visibleRows - 20; ++y)
        for (int x = 245; x < 270; ++x)
            red += Reddish(image.At(x, y));
    EXPECT_GT(red, 0);
}

using DrawAllLinesTest = ViewFixture;

TEST_F(DrawAllLinesTest, FixedLayerLinesAreDrawnWhereTheyAreParked)
{
    // Lines on layer 0 and on fixed layer 1, in the design and in an item
    // at (6, 8); the fixed ones parked, as the design keeps them.
    // Ends in half cells.
    auto line = [](int x1, int y1, int x2, int y2, int layer) {
        CLineSegment segment(CShortPoint((short)x1, (short)y1), CShortPoint((short)x2, (short)y2), 1, FALSE);
        segment.SetLayer(layer);
        return segment;
    };
    doc->CChart::AddLine(line(2, 4, 12, 4, 0));
    doc->CChart::AddLine(line(12, 4, 12, 12, 1));
    doc->CChart::AddLine(line(4, 8, 6, 10, 1));
    CChart motif;
    motif.AllocateGrid(6, 6);
    motif.CChart::AddLine(line(0, 2, 8, 2, 1));
    motif.CChart::AddLine(line(0, 6, 8, 6, 0));
    doc->AddObject(6, 8, new CObjectChart(motif), 0, 1);
    CLayerState& layers = doc->GetLayerState();
    layers.SetLayerFixed(1, TRUE);
    doc->ParkHiddenLayerLines(&layers);
    ASSERT_EQ(doc->CChart::GetParkedLineCount(), 2);

    // What bringing the fixed lines back for the drawing showed.
    Canvas before(200, 200);
    {
        Section section(before);
        CViewDrawScope scope;
        doc->ParkFixedLayerLines(&layers, TRUE);
        std::unique_ptr<CLineList> lines(doc->CopyLines(FALSE));
        lines->Draw(FALSE);
        doc->ParkFixedLayerLines(&layers, FALSE);
    }
    ASSERT_TRUE(Reddish(before.At(60, 40)));
    ASSERT_TRUE(Reddish(before.At(80, 90)));

    const std::uint64_t shown = doc->GetOwnLines()->GetChangeCount();
    const std::uint64_t parked = doc->GetParkedLines()->GetChangeCount();
    const std::uint64_t itemParked = doc->GetObject(0)->GetParkedLines()->GetChangeCount();
    Canvas after(200, 200);
    {
        Section section(after);
        DrawAllLines(FALSE);
    }
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(after.At(x, y), before.At(x, y)) << x << "," << y;
    EXPECT_EQ(doc->GetOwnLines()->GetChangeCount(), shown);
    EXPECT_EQ(doc->GetParkedLines()->GetChangeCount(), parked);
    EXPECT_EQ(doc->GetObject(0)->GetParkedLines()->GetChangeCount(), itemParked);
    EXPECT_EQ(doc->CChart::GetParkedLineCount(), 2);
}

TEST_F(OverlayIndexTest, DrawingAllLinesLeavesTheViewsLineOverlayStanding)
{
    CLineSegment plain(CShortPoint(4, 10), CShortPoint(16, 10), 1, FALSE);
    CLineSegment fixed(CShortPoint(4, 16), CShortPoint(16, 16), 1, FALSE);
    fixed.SetLayer(1);
    doc->CChart::AddLine(plain);
    doc->CChart::AddLine(fixed);
    CLayerState& layers = doc->GetLayerState();
    layers.SetLayerFixed(1, TRUE);
    doc->ParkHiddenLayerLines(&layers);
    Show(10, 0, 0);
    WindowImage before = Paint();
    ASSERT_TRUE(Reddish(before.At(50, 80)));
    CLineOverlayCache& overlay = GetViewLineOverlay(view);
    ASSERT_FALSE(overlay.Refresh(doc));
    {
        CDrawingSectionGuard section;
        DrawAllLines(FALSE);
        DrawAllLines(TRUE);
    }
    EXPECT_FALSE(overlay.Refresh(doc));
    WindowImage after = Paint();
    EXPECT_EQ(after.pixels, before.pixels);
}

TEST_F(OverlayIndexTest, TalliesShowAtEveryPaintNotOnlyWhenPlaced)
{
    // A tally one cell wide and half a cell high centred on the middle of
    // cell (2, 2): pixels 20..30 across, 22.5..27.5 down, in black.
    MakeDesign(20, 20);
    Show(10, 0, 0);
    Paint();
    doc->AddTally(CRotatedRectItem(1.0, 0.5, CDoublePoint(2.5, 2.5), 0.0), FALSE);
    for (int paint = 0; paint < 2; ++paint) {
        const WindowImage image = Paint();
        EXPECT_EQ(image.At(25, 25) & 0xFFFFFF, 0u) << "paint " << paint;
        EXPECT_EQ(image.At(21, 24) & 0xFFFFFF, 0u) << "paint " << paint;
        EXPECT_NE(image.At(25, 21) & 0xFFFFFF, 0u) << "paint " << paint;
        EXPECT_NE(image.At(35, 25) & 0xFFFFFF, 0u) << "paint " << paint;
    }
}
