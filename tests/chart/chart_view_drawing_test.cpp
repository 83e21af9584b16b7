/*
 * Draws tallies, line objects, placed stitches and curves onto a canvas and reads single pixels
 * back, then hits, deletes and picks objects by pixel position. The document and view come from
 * the fixture, and the expected pixels follow from cells of 10 pixels without scrolling, except
 * where a test places the view differently. Draw calls that take no target are preceded by a
 * Section made from the canvas. Picking has no picture to check, so those tests record which tool
 * buttons were made current.
 */
#include "chart/chart_test_helpers.h"
#include "chart/tally.h"
#include "lines/curve.h"
#include "lines/line_object.h"
#include "lines/line_segment.h"
#include "printing/output_device.h"
#include "shell/current_tool_button.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"
#include "stitches/stitch_library.h"

#include "support/sample_stitches.h"
#include "view/view_fixture.h"

#include <memory>
#include <vector>

namespace {

// The tool buttons made current, in order, while the object lives.
std::vector<int> g_toolButtons;

// Puts its own handler in place while it lives and restores the previous one at its end, so that
// no recorder stays installed after a test. The ids are kept in a variable outside the class,
// because the handler is a static function and has no instance to write to.
class ToolButtonRecorder {
public:
    // The list is emptied here, so ids left by an earlier recorder cannot reach the test.
    ToolButtonRecorder() : m_previous(SetCurrentToolButtonHandler(&Record)) { g_toolButtons.clear(); }
    ~ToolButtonRecorder() { SetCurrentToolButtonHandler(m_previous); }

private:
    static void Record(int commandId, BOOL) { g_toolButtons.push_back(commandId); }
    CurrentToolButtonHandler m_previous;
};

} // namespace

using ChartViewDrawingTest = ViewFixture;

TEST_F(ChartViewDrawingTest, TallyDrawsFilledHighlightedOrInverted)
{
    Canvas canvas(100, 100);
    Section section(canvas);
    // A square of 2 x 2 cells centred on cell point (5, 5) covers the pixels 40 to 60: 45 lies
    // inside it and 35 outside.
    const CRotatedRectItem tally(2, 2, CDoublePoint(5, 5), 0);
    tally.Draw(FALSE, FALSE);
    EXPECT_EQ(canvas.At(50, 50), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(45, 45), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(35, 35), RGB(255, 255, 255));
    tally.Draw(TRUE, FALSE);
    // The highlighted tally covers the black one with white. The canvas is blank again at this
    // point, which the final count of zero relies on.
    EXPECT_EQ(canvas.At(50, 50), RGB(255, 255, 255));
    // Inverting twice leaves no trace.
    tally.Draw(FALSE, TRUE);
    EXPECT_NE(canvas.At(50, 50), RGB(255, 255, 255));
    tally.Draw(FALSE, TRUE);
    EXPECT_EQ(canvas.Inked(), 0);
}

TEST_F(ChartViewDrawingTest, TallyOnDeviceScalesFromTheOrigin)
{
    Canvas canvas(100, 100);
    COutputDevice device(&canvas.dc);
    const CRotatedRectItem tally(2, 2, CDoublePoint(5, 5), 0);
    // With 10 pixels a cell and the origin at cell (1, 1), the centre falls on (5 - 1) * 10 = 40
    // and the square spans 30 to 50. Pixel 55 would lie in it if the origin were ignored.
    tally.DrawOnDevice(device, 10, 10, 1, 1);
    EXPECT_EQ(canvas.At(40, 40), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(55, 40), RGB(255, 255, 255));
}

TEST_F(ChartViewDrawingTest, LineObjectHitsInsideItsTriangle)
{
    // First cell (3, 4), second below: P0 (30, 40), P1 (40, 40), P2 (30, 60).
    const CLineObject object(3, 4, 2, 0);
    // A hit answers with the object's colour and a miss with 0. At y = 45 the slanted side is at x
    // = 37.5, so 32 is inside. At y = 58 it is at x = 31, so 39 misses although it lies in the
    // surrounding rectangle.
    EXPECT_EQ(object.HitTest(32, 45), 2);
    EXPECT_EQ(object.HitTest(39, 58), 0);
    EXPECT_EQ(object.HitTest(25, 45), 0);
    doc->AddLineObject(CLineObject(3, 4, 1, 0));
    doc->AddLineObject(object);
    // Both objects have the same place; the one added later, colour 2, lies on top and answers.
    EXPECT_EQ(doc->HitTestLineObjects(32, 45), 2);
    EXPECT_EQ(doc->HitTestLineObjects(100, 100), 0);
    // Scrolled by a column the figure moves left.
    Place(10, 1, 0);
    // P0 is now at x = 20, so pixel 22 is as far inside as 32 was before.
    EXPECT_EQ(object.HitTest(22, 45), 2);
}

TEST_F(ChartViewDrawingTest, LineObjectDrawsAsTriangleOrLinesAndErases)
{
    Canvas canvas(100, 100);
    Section section(canvas);
    const CLineObject object(3, 4, 1, 0);
    view->SetDisplayType(1);
    object.DrawOnView(FALSE);
    EXPECT_EQ(canvas.At(32, 45), kRed);
    EXPECT_EQ(canvas.At(45, 45), RGB(255, 255, 255));

    canvas.Clear(RGB(255, 255, 255));
    view->SetDisplayType(0);
    object.DrawOnView(FALSE);
    EXPECT_GT(canvas.Count(kRed), 0);
    // Equal counts show that the lines put down no colour but red.
    EXPECT_EQ(canvas.Count(kRed), canvas.Inked());
    object.DrawOnView(TRUE);
    EXPECT_EQ(canvas.Inked(), 0);

    // Over a fabric the three lines are drawn as thread, inside the cells.
    view->SetFabricType(1);
    object.DrawOnView(FALSE);
    EXPECT_GT(canvas.Inked(), 0);
    EXPECT_EQ(canvas.At(60, 45), RGB(255, 255, 255));
}

TEST_F(ChartViewDrawingTest, PlacedStitchHitTestAndDeleteAtPixel)
{
    auto definition = DiagonalDefinition();
    const CPlacedStitch stitch(2, 2, 1, definition.get());
    // The diagonal runs from pixel (20, 20) to (30, 30).
    EXPECT_EQ(stitch.HitTest(25, 25), 1);
    // Two pixels below the line still count as a hit and ten pixels do not, so a click need not be
    // exact.
    EXPECT_EQ(stitch.HitTest(25, 27), 1);
    EXPECT_EQ(stitch.HitTest(25, 35), 0);
    EXPECT_EQ(stitch.HitTest(150, 150), 0);

    doc->AppendSpecialtyStitch(stitch, FALSE);
    // Reset so that the checks below see only what the deletions do to the flag.
    doc->SetChanged(FALSE);
    EXPECT_EQ(doc->HitTestSpecialtyStitches(25, 25), 1);
    EXPECT_EQ(doc->DeleteSpecialtyStitchAt(150, 150), -1);
    EXPECT_EQ(doc->GetSpecialtyStitchCount(), 1);
    EXPECT_FALSE(doc->IsChanged());
    Canvas canvas(100, 100);
    Section section(canvas);
    // The result is the index of the deleted stitch, and -1 for a miss; 0 is therefore a success
    // here.
    EXPECT_EQ(doc->DeleteSpecialtyStitchAt(25, 25), 0);
    EXPECT_EQ(doc->GetSpecialtyStitchCount(), 0);
    EXPECT_TRUE(doc->IsChanged());
    EXPECT_EQ(doc->HitTestSpecialtyStitches(25, 25), 0);
}

TEST_F(ChartViewDrawingTest, PlacedStitchDrawsItsSegmentsInItsColour)
{
    auto definition = DiagonalDefinition();
    const CPlacedStitch stitch(2, 2, 1, definition.get());
    Canvas canvas(100, 100);
    Section section(canvas);
    stitch.Draw(FALSE);
    EXPECT_EQ(canvas.At(25, 25), kRed);
    EXPECT_EQ(canvas.At(25, 40), RGB(255, 255, 255));
    stitch.Draw(TRUE);
    EXPECT_EQ(canvas.Count(kRed), 0);
}

TEST_F(ChartViewDrawingTest, CurvesDrawTheirLineAndPointMarkers)
{
    CCurve curve;
    curve.Start(CDoublePoint(1, 1), 1);
    curve.AddPoint(CCurvePoint(6.0, 1.0, 0));
    curve.AddPoint(CCurvePoint(6.0, 6.0, 1));
    doc->AddCurve(curve);
    Canvas canvas(100, 100);
    Section section(canvas);
    doc->DrawCurves();
    // A corner gets a filled marker, a smooth point an outline.
    EXPECT_EQ(canvas.At(10, 10), kRed);
    EXPECT_EQ(canvas.At(63, 7), RGB(255, 255, 255));
    // The point at cell (6, 1) has its centre on pixel (60, 10). Its outline passes four pixels to
    // the right, while (63, 7) stays white.
    EXPECT_EQ(canvas.At(64, 10), kRed);
    EXPECT_EQ(canvas.At(60, 60), kRed);
    EXPECT_GT(canvas.Count(kRed), 60);
}

TEST_F(ChartViewDrawingTest, MovedCopiesAreDrawnWithoutChangingTheChart)
{
    auto definition = DiagonalDefinition();
    doc->AppendSpecialtyStitch(CPlacedStitch(2, 2, 1, definition.get()), FALSE);
    doc->AddLineObject(CLineObject(0, 0, 2, 0));
    view->SetDisplayType(1);
    Canvas canvas(100, 100);
    Section section(canvas);
    // The last two arguments are a shift in cells: the stitch goes from column 2 to 2 + 3 = 5.
    doc->RedrawSpecialtyStitches(0, 1, 3, 0);
    doc->RedrawLineObjects(0, 1, 5, 5);
    // The diagonal moved to (50, 20)-(60, 30), the triangle to cell (5, 5).
    EXPECT_EQ(canvas.At(55, 25), kRed);
    EXPECT_EQ(canvas.At(25, 25), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(52, 55), kBlue);
    // The shift applied to the drawing only; the stored positions are still 2 and 0.
    EXPECT_EQ(doc->GetSpecialtyStitch(0)->GetX(), 2);
    CLineObject object;
    EXPECT_EQ(doc->GetLineObject(&object, 0)->GetX(), 0);
}

TEST_F(ChartViewDrawingTest, PickingAStitchSelectsEveryLibraryEntryOfItsName)
{
    auto under = MakeDiagonalStitch("under");
    auto over = MakeDiagonalStitch("over");
    doc->AppendSpecialtyStitch(CPlacedStitch(2, 2, 1, under.get()), FALSE);
    doc->AppendSpecialtyStitch(CPlacedStitch(2, 2, 2, over.get()), FALSE);
    CStitchLibrary& library = doc->GetStitchLibrary();
    for (const char* name : {"over", "under", "other", "under"})
        library.AddCopy(*MakeDiagonalStitch(name));

    ToolButtonRecorder recorder;
    // The topmost stitch first, each entry of its name as minus its index.
    EXPECT_EQ(doc->SelectSpecialtyStitchAt(25, 25), 0);
    // In the library "over" has index 0 and "under" the indices 1 and 3. The upper stitch gives 0,
    // then the lower one gives -1 and -3; "other" at index 2 is left out.
    EXPECT_EQ(g_toolButtons, (std::vector<int>{0, -1, -3}));

    g_toolButtons.clear();
    // The result is 0 for a hit as well as for a miss, so only the recorded buttons tell them
    // apart.
    EXPECT_EQ(doc->SelectSpecialtyStitchAt(150, 150), 0);
    EXPECT_TRUE(g_toolButtons.empty());

    // The library searched is the active document's.
    CTavelDoc other;
    other.GetStitchLibrary().AddCopy(*MakeDiagonalStitch("x"));
    other.GetStitchLibrary().AddCopy(*MakeDiagonalStitch("under"));
    SetActiveDocument(&other);
    doc->SelectSpecialtyStitchAt(25, 25);
    SetActiveDocument(nullptr);
    doc->SelectSpecialtyStitchAt(25, 25);
    SetActiveDocument(doc.get());
    // In the other library "under" has index 1 and "over" does not occur, which gives the one -1.
    // The second pick, with no active document, adds nothing.
    EXPECT_EQ(g_toolButtons, (std::vector<int>{-1}));
}

TEST_F(ChartViewDrawingTest, PickingALineObjectMakesTheThreeQuarterToolCurrent)
{
    doc->AddLineObject(CLineObject(3, 4, 2, 0));
    ToolButtonRecorder recorder;
    // The miss comes first, while the list is still empty, so that a button it made current would
    // show.
    EXPECT_FALSE(doc->PickLineObjectTool(100, 100));
    EXPECT_TRUE(g_toolButtons.empty());
    EXPECT_TRUE(doc->PickLineObjectTool(32, 45));
    EXPECT_EQ(g_toolButtons, (std::vector<int>{4234}));
}
