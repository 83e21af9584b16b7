// The chart's list operations draw what they add when asked and erase what
// they delete from the active view; tallies follow layer 7.
#include "chart/chart_test_helpers.h"
#include "chart/chart.h"

#include "chart/layer_state.h"
#include "chart/tally.h"
#include "lines/line_object.h"
#include "lines/line_segment.h"
#include "printing/output_device.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"

#include "support/sample_stitches.h"
#include "view/view_fixture.h"

#include <memory>

namespace {

constexpr COLORREF kWhitePaper = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// What is normally drawn in black comes out in this grey when its layer is faint.
constexpr COLORREF kGrey = RGB(128, 128, 128);

} // namespace

using ChartDrawFlagsTest = ViewFixture;

TEST_F(ChartDrawFlagsTest, TalliesDrawWhenAddedAndAreDrawnOverInWhiteWhenDeleted)
{
    // Positions below follow a scale of ten pixels to a cell: a tally centred on 5, 5 is looked
    // for at pixel 50, 50.
    Canvas canvas(100, 100);
    Section section(canvas);
    doc->AddTally(CRotatedRectItem(2, 2, CDoublePoint(5, 5), 0), FALSE);
    EXPECT_EQ(canvas.Inked(), 0);
    // Adding the same tally again leaves the count at 1, yet it is still drawn when asked.
    doc->AddTally(CRotatedRectItem(2, 2, CDoublePoint(5, 5), 0), TRUE);
    EXPECT_EQ(doc->GetTallyCount(), 1);
    EXPECT_EQ(canvas.At(50, 50), kBlack);

    doc->SetChanged(FALSE);
    // On a black canvas the white of the erasing shows up, and pixel 80, 80 staying black proves
    // that only the tally's own area is painted.
    canvas.Clear(kBlack);
    doc->DeleteTalliesHit(CDoublePoint(5, 5));
    EXPECT_EQ(doc->GetTallyCount(), 0);
    EXPECT_EQ(canvas.At(50, 50), kWhitePaper);
    EXPECT_EQ(canvas.At(80, 80), kBlack);
    EXPECT_TRUE(doc->IsChanged());

    doc->AddTally(CRotatedRectItem(2, 2, CDoublePoint(3, 3), 0), FALSE);
    doc->AddTally(CRotatedRectItem(2, 2, CDoublePoint(15, 15), 0), FALSE);
    // Moved copies are drawn; the chart keeps its own.
    canvas.Clear(kWhitePaper);
    doc->RedrawTallies(0, 1, CDoublePoint(0, 0));
    EXPECT_EQ(canvas.At(30, 30), kBlack);
    EXPECT_EQ(doc->GetTally(0).GetCentre(), CDoublePoint(3, 3));
    canvas.Clear(kBlack);
    // The rectangle takes in the tally at 3, 3 but not the one at 15, 15, which stays in the list.
    doc->DeleteTalliesInRect(0, 0, 10, 10);
    EXPECT_EQ(doc->GetTallyCount(), 1);
    EXPECT_EQ(canvas.At(30, 30), kWhitePaper);
    EXPECT_EQ(canvas.At(75, 75), kBlack);
}

TEST_F(ChartDrawFlagsTest, SpecialtyStitchesDrawWhenAppendedAndEraseWhenDeleted)
{
    auto definition = DiagonalDefinition();
    Canvas canvas(100, 100);
    Section section(canvas);
    doc->AppendSpecialtyStitch(CPlacedStitch(2, 2, 1, definition.get()), FALSE);
    EXPECT_EQ(canvas.Inked(), 0);
    doc->AppendSpecialtyStitch(CPlacedStitch(5, 5, 1, definition.get()), TRUE);
    EXPECT_EQ(canvas.At(55, 55), kRed);
    EXPECT_EQ(canvas.At(25, 25), kWhitePaper);

    doc->DeleteSpecialtyStitch(1);
    EXPECT_EQ(doc->GetSpecialtyStitchCount(), 1);
    // No red anywhere also means that the erasing did not bring up the first stitch, which was
    // added without being drawn.
    EXPECT_EQ(canvas.Count(kRed), 0);

    doc->AppendSpecialtyStitch(CPlacedStitch(5, 5, 1, definition.get()), TRUE);
    EXPECT_EQ(canvas.At(55, 55), kRed);
    // The stitch at 5, 5 goes and the one at 2, 2, outside the rectangle, stays, so the count is 1
    // again.
    doc->DeleteSpecialtyStitchesInRect(4, 4, 3, 3);
    EXPECT_EQ(doc->GetSpecialtyStitchCount(), 1);
    EXPECT_EQ(canvas.At(55, 55), kWhitePaper);
}

TEST_F(ChartDrawFlagsTest, LineObjectsDrawWhenAddedAndEraseWhenDeleted)
{
    view->SetDisplayType(1);
    Canvas canvas(100, 100);
    Section section(canvas);
    doc->AddLineObjectReplacing(CLineObject(3, 4, 1, 0), FALSE);
    EXPECT_EQ(canvas.Inked(), 0);
    // The new object takes the place of the equal one already there, so the count is 1 rather than
    // 2.
    doc->AddLineObjectReplacing(CLineObject(3, 4, 1, 0), TRUE);
    EXPECT_EQ(doc->GetLineObjectCount(), 1);
    EXPECT_EQ(canvas.At(32, 45), kRed);
    // Found by its second cell.
    doc->DeleteLineObjectsAt(3, 5);
    EXPECT_EQ(doc->GetLineObjectCount(), 0);
    EXPECT_EQ(canvas.Count(kRed), 0);

    doc->AddLineObjectReplacing(CLineObject(3, 4, 1, 0), TRUE);
    // The rectangle starts at the object's second cell, not at 3, 4 where it was placed, and still
    // finds it.
    doc->DeleteLineObjectsInRect(3, 5, 1, 1);
    EXPECT_EQ(doc->GetLineObjectCount(), 0);
    EXPECT_EQ(canvas.Count(kRed), 0);
}

TEST_F(ChartDrawFlagsTest, TalliesFollowLayerSeven)
{
    const CRotatedRectItem tally(2, 2, CDoublePoint(5, 5), 0);
    Canvas canvas(100, 100);
    Section section(canvas);
    COutputDevice device(&canvas.dc);

    doc->GetLayerState().SetLayerFaint(TALLY_LAYER, TRUE);
    tally.Draw(FALSE, FALSE);
    EXPECT_EQ(canvas.At(50, 50), kGrey);
    // With TRUE as first argument the tally is painted white, even on a faint layer; grey applies
    // only to drawing.
    tally.Draw(TRUE, FALSE);
    EXPECT_EQ(canvas.At(50, 50), kWhitePaper);
    // Drawing on a device obeys the layer as well. At 10 by 10 per cell and no offset, the tally
    // lands on pixel 50, 50 again.
    tally.DrawOnDevice(device, 10, 10, 0, 0);
    EXPECT_EQ(canvas.At(50, 50), kGrey);

    // Hidden: neither drawn nor hit, so not deleted either.
    canvas.Clear(kWhitePaper);
    doc->GetLayerState().SetLayerFaint(TALLY_LAYER, FALSE);
    doc->GetLayerState().SetLayerVisible(TALLY_LAYER, FALSE);
    // A hidden layer stops the drawing, not the adding: the tally enters the list and is still
    // counted after the deletion below.
    doc->AddTally(tally, TRUE);
    tally.DrawOnDevice(device, 10, 10, 0, 0);
    EXPECT_EQ(canvas.Inked(), 0);
    EXPECT_FALSE(tally.ContainsPoint(CDoublePoint(5, 5)));
    EXPECT_FALSE(tally.IsInsideRect(0, 0, 10, 10));
    doc->DeleteTalliesHit(CDoublePoint(5, 5));
    EXPECT_EQ(doc->GetTallyCount(), 1);

    // Other layers do not matter; without a document the tests go on.
    doc->GetLayerState().SetLayerVisible(TALLY_LAYER, TRUE);
    doc->GetLayerState().SetLayerVisible(6, FALSE);
    EXPECT_TRUE(tally.ContainsPoint(CDoublePoint(5, 5)));
    doc->GetLayerState().SetLayerVisible(TALLY_LAYER, FALSE);
    // The layer is hidden in the document, but the hit test asks the active document for it. With
    // none active there is no layer to consult and the point counts as hit.
    SetActiveDocument(nullptr);
    EXPECT_TRUE(tally.ContainsPoint(CDoublePoint(5, 5)));
}
