// The fill pattern's grid placed by clicks (Specify Pattern Origin and
// Specify Pattern Grid), the pattern line tool's rubber-band rectangle,
// and the document's fill areas following the design when its contents
// shift and leaving once their pattern lines are gone.
#include "tools/frame_tool_fixture.h"

#include "document/tavel_doc.h"
#include "lines/line_segment.h"
#include "motifs/fill_area.h"
#include "motifs/fill_area_list.h"
#include "motifs/fill_style.h"
#include "motifs/pattern_line.h"
#include "platform/windows/window_capture.h"
#include "tools/crop_extend.h"
#include "tools/tool_feedback.h"

#include <functional>
#include <vector>

namespace {

class FillPatternToolsTest : public FrameToolTest {
protected:
    void TearDown() override
    {
        GetCurrentFillStyle() = CFillStyle();
        GetCurrentPatternLine().SetPattern(nullptr);
        GetCurrentPatternLine().params.Reset();
        FrameToolTest::TearDown();
    }
    // An area covering cell (x, y) with the identifier id.
    void AddArea(int id, int x, int y)
    {
        CFillArea area;
        area.SetHalfCell(2 * x, 2 * y);
        CFillAreaList& list = doc->GetFillAreas();
        list.AddCopy(area, CFillStyle());
        list.GetAt(list.GetCount() - 1)->SetId(id);
    }
};

TEST_F(FillPatternToolsTest, OriginAndGridAreSetByClicks)
{
    SetCurrentTool(5, 95, 0);
    Click(7, 3);
    EXPECT_EQ(GetCurrentFillStyle().GetSettings().origin, CDoublePoint(7, 3));
    EXPECT_NE(GetCurrentToolId(), 95);

    SetCurrentTool(5, 96, 0);
    Click(2, 2);
    Click(6, 2);
    EXPECT_EQ(GetCurrentToolId(), 96);
    Click(2, 5);
    const CRepeatSettings& grid = GetCurrentFillStyle().GetSettings();
    EXPECT_EQ(grid.origin, CDoublePoint(2, 2));
    EXPECT_EQ(grid.acrossPoint, CDoublePoint(6, 2));
    EXPECT_EQ(grid.downPoint, CDoublePoint(2, 5));
    EXPECT_EQ(grid.style, REPEAT_MANUAL_GRID);
    EXPECT_NE(GetCurrentToolId(), 96);
}

TEST_F(FillPatternToolsTest, ThePatternLineRectangleCoversTheRunAClickWouldLay)
{
    // A 3 x 2 pattern, 3 repeats with spacing 1, clicked at (10, 5): one
    // repeat (4 cells) to the left, one to the right, 2 rows down.
    CDesign* pattern = doc->Clone();
    pattern->AllocateGrid(3, 2);
    GetCurrentPatternLine().SetPattern(pattern);
    delete pattern;
    CPatternLineParams& params = GetCurrentPatternLine().params;
    params.usePattern = 1;
    params.horizontal = 1;
    params.repeatCount = 3;
    params.spacing = 1;
    CShortPoint topLeft, bottomRight;
    GetCurrentPatternLine().GetFeedbackRect(10, 5, &topLeft, &bottomRight);
    EXPECT_EQ(topLeft, CShortPoint(60, 50));
    EXPECT_EQ(bottomRight, CShortPoint(170, 70));
    // Without a pattern a vertical band of width 2 runs the visible height.
    params.usePattern = 0;
    params.horizontal = 0;
    params.width = 2;
    short visible[4];
    view->GetVisibleDesignRect(visible);
    GetCurrentPatternLine().GetFeedbackRect(10, 5, &topLeft, &bottomRight);
    EXPECT_EQ(topLeft, CShortPoint(100, visible[1]));
    EXPECT_EQ(bottomRight, CShortPoint(120, visible[3]));
}

// The bands of the grid tools and the pattern line tool, at pixels worked
// out by hand for 10-pixel cells; drawn twice they leave the view.
TEST_F(FillPatternToolsTest, TheToolsBandsFallOnHandComputedPixels)
{
    struct Case {
        const char* name;
        std::function<void()> start;
        std::vector<CPoint> drawn, untouched;
    };
    const std::vector<Case> cases = {
        // Without a pattern the repeat is one cell: the box of (3, 3).
        {"origin", [] { SetCurrentTool(5, 95, 0); }, {{35, 30}, {30, 35}, {40, 35}}, {{35, 35}, {55, 35}}},
        // A solid horizontal band 2 rows high across the design at row 3.
        {"pattern line",
         [] {
             GetCurrentPatternLine().params.width = 2;
             SetCurrentTool(28, 97, 0);
         },
         {{35, 30}, {200, 30}, {200, 50}},
         {{35, 40}, {200, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->InvalidateRect(nullptr, FALSE);
        view->UpdateWindow();
        Pump();
        c.start();
        Move(3, 3);
        Pump();
        ASSERT_TRUE(IsToolFeedbackShown());
        ToggleToolFeedback(FALSE);
        const WindowImage plain = CaptureWindow(view->m_hWnd);
        ToggleToolFeedback(TRUE);
        const WindowImage shown = CaptureWindow(view->m_hWnd);
        for (const CPoint& p : c.drawn)
            EXPECT_NE(shown.At(p.x, p.y), plain.At(p.x, p.y)) << p.x << "," << p.y;
        for (const CPoint& p : c.untouched)
            EXPECT_EQ(shown.At(p.x, p.y), plain.At(p.x, p.y)) << p.x << "," << p.y;
        ToggleToolFeedback(FALSE);
        EXPECT_EQ(CaptureWindow(view->m_hWnd).pixels, plain.pixels);
        RightClick(3, 3);
    }
}

TEST_F(FillPatternToolsTest, AreasMoveWithTheDesignsContents)
{
    AddArea(1, 4, 5);
    ShiftDesignContents(3, 2);
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(doc->GetFillAreas().GetAt(0)->GetCellBounds(left, top, right, bottom));
    EXPECT_EQ(left, 7);
    EXPECT_EQ(top, 7);
    EXPECT_EQ(right, 7);
    EXPECT_EQ(bottom, 7);
}

TEST_F(FillPatternToolsTest, ARecountForgetsAreasWhoseLinesAreGone)
{
    AddArea(7, 1, 1);
    AddArea(8, 2, 2);
    CLineSegment line(CShortPoint(4, 4), CShortPoint(6, 4), 3, FALSE);
    line.SetStyle(8);
    doc->AddLine(line);
    // The new colour shows as used at once, so the recount's commit
    // changes no colour's flags: it looks at the areas all the same.
    doc->SetCellAt(9, 9, CCell(2));
    doc->Restart(TRUE);
    for (int i = 0; i < 1000 && doc->RunIdleStep(); i++) {
    }
    ASSERT_EQ(doc->GetFillAreas().GetCount(), 1);
    EXPECT_EQ(doc->GetFillAreas().GetAt(0)->GetId(), 8);
}

} // namespace
