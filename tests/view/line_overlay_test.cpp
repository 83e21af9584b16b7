// The line overlay: the design's lines sorted into tiles once, read by each
// paint for the visible cells only, and taken again when lines change. On
// a 20 x 20 design at 10 pixels a cell from cell (0, 0), so that cell
// (c, r) covers pixels 10c..10c+9, 10r..10r+9.
#include "view_frame_fixture.h"

#include "chart/chart_item.h"
#include "chart/layer_state.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "view/line_overlay_cache.h"

#include <utility>

namespace {

std::vector<std::pair<CShortPoint, CShortPoint>> OverlayEnds(const CLineList& lines)
{
    std::vector<std::pair<CShortPoint, CShortPoint>> ends;
    CLineSegment line;
    for (int i = 0; i < lines.GetCount(); ++i) {
        lines.GetAt(line, i);
        ends.emplace_back(line.GetStartCell(), line.GetEndCell());
    }
    return ends;
}

} // namespace

using LineOverlayTest = ViewFrameTest;

TEST_F(LineOverlayTest, TheCacheFindsTheLinesOfARectangleInTheDesignsOrder)
{
    MakeDesign(200, 200);
    // Far apart, one long across the design, and an item's line placed at
    // (100, 100); lines are made in half cells.
    doc->CChart::AddLine(CLineSegment(CShortPoint(300, 300), CShortPoint(304, 300), 1, FALSE));
    doc->CChart::AddLine(CLineSegment(CShortPoint(4, 4), CShortPoint(8, 8), 1, FALSE));
    doc->CChart::AddLine(CLineSegment(CShortPoint(0, 120), CShortPoint(398, 120), 2, FALSE));
    CChart motif;
    motif.AllocateGrid(10, 10);
    motif.CChart::AddLine(CLineSegment(CShortPoint(2, 2), CShortPoint(6, 2), 2, FALSE));
    doc->AddObject(100, 100, new CObjectChart(motif), 0, 1);

    CLineOverlayCache cache;
    EXPECT_TRUE(cache.Refresh(doc));
    EXPECT_FALSE(cache.Refresh(doc));
    EXPECT_EQ(cache.GetLineCount(), 4);
    using Ends = std::vector<std::pair<CShortPoint, CShortPoint>>;
    struct Case {
        int left, top, right, bottom;
        Ends expected;
    };
    const CShortPoint a(150, 150), b(152, 150), c(2, 2), d(4, 4), e(0, 60), f(199, 60), g(101, 101), h(103, 101);
    const Case cases[] = {
        {0, 0, 10, 10, {{c, d}}},
        {0, 0, 199, 199, {{a, b}, {c, d}, {e, f}, {g, h}}},
        {90, 55, 95, 65, {{e, f}}},
        {103, 101, 103, 101, {{g, h}}},
        {153, 150, 160, 160, {}},
        {-40, -40, -1, -1, {}},
    };
    for (const Case& test : cases) {
        CLineList found;
        cache.Collect(test.left, test.top, test.right, test.bottom, found);
        EXPECT_EQ(OverlayEnds(found), test.expected) << test.left << "," << test.top;
    }

    // An item moved, a line of it added, and one of the design deleted: each
    // is seen.
    doc->SetObjectX(0, 50);
    doc->SetObjectY(0, 50);
    ASSERT_TRUE(cache.Refresh(doc));
    CLineList moved;
    cache.Collect(51, 51, 53, 51, moved);
    EXPECT_EQ(OverlayEnds(moved), (Ends{{CShortPoint(51, 51), CShortPoint(53, 51)}}));
    doc->GetObject(0)->CChart::AddLine(CLineSegment(CShortPoint(10, 10), CShortPoint(12, 10), 1, FALSE));
    EXPECT_TRUE(cache.Refresh(doc));
    EXPECT_EQ(cache.GetLineCount(), 5);
    doc->CChart::DeleteLine(1);
    EXPECT_TRUE(cache.Refresh(doc));
    CLineList corner;
    cache.Collect(0, 0, 10, 10, corner);
    EXPECT_EQ(corner.GetCount(), 0);
}

TEST_F(LineOverlayTest, APaintShowsTheLinesAsTheyAreNow)
{
    // A horizontal line along row 5 from column 2 to column 8 (made in half
    // cells): pixels on y = 50 between x = 20 and 80, none in the cells
    // above.
    doc->CChart::AddLine(CLineSegment(CShortPoint(4, 10), CShortPoint(16, 10), 1, FALSE));
    Show(10, 0, 0);
    WindowImage image = Paint();
    EXPECT_TRUE(Reddish(image.At(50, 50)));
    EXPECT_TRUE(Reddish(image.At(30, 50)));
    EXPECT_FALSE(Reddish(image.At(50, 35)));
    EXPECT_FALSE(Reddish(image.At(95, 50)));
    // Moved down a row: the next paint draws it there and not where it was.
    CLineSegment line;
    doc->GetLine(&line, 0);
    line.Offset(0, 2);
    doc->SetLine(0, line);
    image = Paint();
    EXPECT_FALSE(Reddish(image.At(50, 50)));
    EXPECT_TRUE(Reddish(image.At(50, 70)));
    // Scrolled so that the line lies above the window: nothing of it.
    Show(10, 0, 10);
    image = Paint();
    int red = 0;
    for (int x = 0; x < 100; ++x)
        red += Reddish(image.At(x, 0));
    EXPECT_EQ(red, 0);
}

TEST_F(LineOverlayTest, LinesOfAFixedLayerShowWithoutBeingTakenAgainEachPaint)
{
    // Row 5 on layer 0, row 8 on layer 1, which is fixed: the design keeps
    // that line parked, away from the editing tools, and the view shows it.
    doc->CChart::AddLine(CLineSegment(CShortPoint(4, 10), CShortPoint(16, 10), 1, FALSE));
    CLineSegment fixed(CShortPoint(4, 16), CShortPoint(16, 16), 1, FALSE);
    fixed.SetLayer(1);
    doc->CChart::AddLine(fixed);
    CLayerState& layers = doc->GetLayerState();
    layers.SetLayerFixed(1, TRUE);
    doc->ParkHiddenLayerLines(&layers);
    ASSERT_EQ(doc->GetLines()->GetCount(), 1);
    ASSERT_EQ(doc->GetParkedLineCount(), 1);

    Show(10, 0, 0);
    WindowImage image = Paint();
    EXPECT_TRUE(Reddish(image.At(50, 50)));
    EXPECT_TRUE(Reddish(image.At(50, 80)));
    image = Paint();
    EXPECT_TRUE(Reddish(image.At(50, 80)));
    // The paints left the design as they found it, and the view's lines
    // stand: nothing to take again.
    EXPECT_EQ(doc->GetLines()->GetCount(), 1);
    EXPECT_EQ(doc->GetParkedLineCount(), 1);
    CLineOverlayCache& overlay = GetViewLineOverlay(view);
    EXPECT_FALSE(overlay.Refresh(doc));
    EXPECT_EQ(overlay.GetLineCount(), 2);

    // Hiding the fixed layer touches no list, and is seen all the same.
    layers.SetLayerVisible(1, FALSE);
    EXPECT_TRUE(overlay.Refresh(doc));
    EXPECT_EQ(overlay.GetLineCount(), 1);
    image = Paint();
    EXPECT_FALSE(Reddish(image.At(50, 80)));
}

TEST_F(LineOverlayTest, ALayerWhoseDisplayIsTurnedOffLeavesTheViewAtOnce)
{
    // Row 5 on layer 0 from column 2 to 8, row 8 on layer 1 likewise: at 10
    // pixels a cell they cross pixel column 50 at rows 50 and 80 (half-cell
    // ends 4..16, y 10 and 16, worked by hand).
    doc->CChart::AddLine(CLineSegment(CShortPoint(4, 10), CShortPoint(16, 10), 1, FALSE));
    CLineSegment upper(CShortPoint(4, 16), CShortPoint(16, 16), 1, FALSE);
    upper.SetLayer(1);
    doc->CChart::AddLine(upper);
    Show(10, 0, 0);
    WindowImage image = Paint();
    ASSERT_TRUE(Reddish(image.At(50, 50)));
    ASSERT_TRUE(Reddish(image.At(50, 80)));

    // Display turned off for layer 1 as the Layers dialog's OK does it:
    // the layer's flag, then the design applies its layers. The test does
    // not ask the view to repaint: only what applying the layers asked for
    // is drawn before the window is read.
    doc->SetLayerVisible(1, FALSE);
    doc->ApplyLayerState();
    view->UpdateWindow();
    image = CaptureWindow(view->m_hWnd);
    EXPECT_TRUE(Reddish(image.At(50, 50)));
    for (int x = 20; x <= 80; ++x)
        EXPECT_FALSE(Reddish(image.At(x, 80))) << x;
}
