// The colour under the mouse, found by the cell look-up of the mouse move
// and the stitch store's hover pass, published at the end of the pass.
#include "view_frame_fixture.h"

#include "chart/cell.h"
#include "lines/line_segment.h"

namespace {

void RunPasses(CTavelDoc* doc)
{
    for (int i = 0; i < 1000 && doc->RunIdleStep(); ++i) {
    }
}

} // namespace

using HoverTrackerTest = ViewFrameTest;

TEST_F(HoverTrackerTest, NamesTheQuarterOrTheNearestLineUnderTheMouse)
{
    // Cell (2, 3): top half colour 1, bottom half empty.
    doc->SetCellAt(2, 3, CCell(1, 1, 0, 0));
    Show(10, 0, 0);
    Paint();
    RunPasses(doc);
    MouseMove(22, 32);
    EXPECT_EQ(doc->GetFoundColour(), 1);
    EXPECT_EQ(doc->GetShownColour(), 0) << "published only at the end of the pass";
    RunPasses(doc);
    EXPECT_EQ(doc->GetShownColour(), 1);
    // The empty bottom-left quarter: nothing.
    MouseMove(22, 37);
    RunPasses(doc);
    EXPECT_EQ(doc->GetShownColour(), 0);
    // Two lines near the pointer: the nearer wins, whatever the order.
    doc->CChart::AddLine(CLineSegment(CShortPoint(4, 8), CShortPoint(6, 8), 2, FALSE));
    doc->CChart::AddLine(CLineSegment(CShortPoint(4, 6), CShortPoint(4, 10), 1, FALSE));
    MouseMove(23, 39);
    RunPasses(doc);
    EXPECT_EQ(doc->GetShownColour(), 2);
    MouseMove(21, 37);
    RunPasses(doc);
    EXPECT_EQ(doc->GetShownColour(), 1);
}

TEST_F(HoverTrackerTest, AViewThatIsNotActiveChangesNothing)
{
    doc->SetCellAt(2, 3, CCell(1));
    Show(10, 0, 0);
    Paint();
    SetActiveView(nullptr);
    MouseMove(25, 35);
    RunPasses(doc);
    EXPECT_EQ(doc->GetShownColour(), 0);
}
