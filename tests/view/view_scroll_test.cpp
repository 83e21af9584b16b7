// Scroll bars, the wheel, keys and the zoom steps, driven with the
// messages the user's actions send.
#include "view_frame_fixture.h"

#include "foundation/program_settings.h"
#include "lines/annotation_set.h"
#include "lines/outside_text_annotation.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/scroll_tracking.h"

using ViewScrollTest = ViewFrameTest;

TEST_F(ViewScrollTest, ScrollMessagesMoveTheOriginByRowsAndPages)
{
    MakeDesign(200, 200);
    Show(10, 0, 0);
    Paint();
    int page = Client().cy / 10;
    struct Case {
        UINT code;
        int row;
    };
    // Line down, page down, line up, top (one spare row above), bottom
    // (limited to the last screen of rows).
    const Case cases[] = {{SB_LINEDOWN, 1}, {SB_PAGEDOWN, 1 + page}, {SB_LINEUP, page}, {SB_TOP, -1}};
    for (const Case& c : cases) {
        Send(WM_VSCROLL, MAKEWPARAM(c.code, 0), 0);
        EXPECT_EQ(view->GetFirstRow(), c.row) << c.code;
    }
    Send(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    // The clamp keeps the last screen of rows full.
    EXPECT_EQ(view->GetFirstRow(), 200 - Client().cy / 10);
    Send(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
    EXPECT_EQ(view->GetFirstColumn(), 1);
    Send(WM_HSCROLL, MAKEWPARAM(SB_LEFT, 0), 0);
    EXPECT_EQ(view->GetFirstColumn(), -1);
    // Pages across are a screen of columns, which the window's shape makes
    // a different count from a screen of rows.
    const int pageAcross = Client().cx / 10;
    ASSERT_NE(pageAcross, page);
    Send(WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), 0);
    EXPECT_EQ(view->GetFirstColumn(), -1 + pageAcross);
    Send(WM_HSCROLL, MAKEWPARAM(SB_PAGELEFT, 0), 0);
    EXPECT_EQ(view->GetFirstColumn(), -1);
}

TEST_F(ViewScrollTest, WheelScrollsThreeRowsANotchAndStopsAboveTheDesign)
{
    MakeDesign(200, 200);
    Show(10, 0, 5);
    Paint();
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), MAKELPARAM(50, 50));
    EXPECT_EQ(view->GetFirstRow(), 8);
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)240), MAKELPARAM(50, 50));
    EXPECT_EQ(view->GetFirstRow(), 2);
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)1200), MAKELPARAM(50, 50));
    EXPECT_EQ(view->GetFirstRow(), -1);
    EXPECT_EQ(view->GetFirstColumn(), 0);
}

TEST_F(ViewScrollTest, WheelPutsTheThumbWhereTheBarsPutIt)
{
    // A text above the design reserves 4 rows (one band of 4): the vertical
    // bar's position for first row r is (r + 4 + 1) x cell height, as the
    // scroll bar messages set it. One notch down from row 5 shows row 8,
    // so the thumb stands at (8 + 5) x 10 = 130, not (8 + 1) x 10.
    MakeDesign(200, 200);
    COutsideTextAnnotation above;
    above.SetRect(0, 0, 1, 1);
    above.SetPosition(OUTSIDE_TEXT_ABOVE);
    above.SetText("A");
    doc->GetAnnotations().AddOutsideText(above);
    ASSERT_EQ(doc->GetAnnotations().GetTopOutsideTextSpace(), 4);
    Show(10, 0, 5);
    Paint();
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), MAKELPARAM(50, 50));
    ASSERT_EQ(view->GetFirstRow(), 8);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(view->m_hWnd, SB_VERT, &info));
    EXPECT_EQ(info.nPos, 130);
    // A line down from there agrees with the thumb.
    Send(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    ASSERT_TRUE(GetScrollInfo(view->m_hWnd, SB_VERT, &info));
    EXPECT_EQ(info.nPos, 140);
}

TEST_F(ViewScrollTest, ThumbDragsReachEveryCellOfALargeDesign)
{
    // 2002 x 40 pixels: far beyond the old 32,000-pixel cap.
    MakeDesign(2000, 2000);
    Show(40, 0, 0);
    Paint();
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(view->m_hWnd, SB_HORZ, &info));
    EXPECT_EQ(info.nMax, 2002 * 40 - 1);
    TrackWindowScrollThumb(view->m_hWnd, SB_HORZ, 70000);
    EXPECT_EQ(view->GetFirstColumn(), 70000 / 40 - 1);
    TrackWindowScrollThumb(view->m_hWnd, SB_VERT, 2002 * 40);
    // The last rows of the design are in view.
    EXPECT_EQ(view->GetFirstRow() + view->GetVisibleRows(), 2000);
    // A drag to 0 shows the spare column and row.
    TrackWindowScrollThumb(view->m_hWnd, SB_HORZ, 0);
    TrackWindowScrollThumb(view->m_hWnd, SB_VERT, 0);
    EXPECT_EQ(view->GetFirstColumn(), -1);
    EXPECT_EQ(view->GetFirstRow(), -1);
}

TEST_F(ViewScrollTest, SmoothScrollingMovesTheImageAndRepaintsTheStrip)
{
    SetSmoothScrolling(1);
    MakeDesign(200, 200);
    doc->SetCellAt(3, 5, CCell(1));
    Show(10, 0, 0);
    Paint();
    Send(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_TRUE(IsMovedSincePaint());
    view->UpdateWindow();
    WindowImage image = CaptureWindow(view->m_hWnd);
    // Cell (3, 5) now shows one row higher.
    EXPECT_EQ(image.At(35, 45), kRed);
    EXPECT_FALSE(IsMovedSincePaint());
    SetSmoothScrolling(0);
}

TEST_F(ViewScrollTest, KeysGoToTheMainFrame)
{
    Send(WM_KEYDOWN, VK_DOWN, 0);
    Send(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(frame->keys, (std::vector<int>{VK_DOWN, VK_NEXT}));
}

TEST_F(ViewScrollTest, ZoomStepsAndLimits)
{
    MakeDesign(500, 500);
    Show(10, 0, 0);
    Paint();
    struct Case {
        int from;
        int in;
        int out;
    };
    // In: +1 below 4, x 5/4 from 4 to 199, unchanged from 200. Out: x 4/5,
    // never below 1.
    const Case cases[] = {{1, 2, 1}, {3, 4, 2}, {4, 5, 3}, {10, 12, 8}, {199, 248, 159}, {200, 200, 160}, {300, 300, 240}};
    for (const Case& c : cases) {
        view->SetCellWidth(c.from);
        view->ZoomIn();
        EXPECT_EQ(view->GetCellWidth(), c.in) << c.from;
        EXPECT_EQ(view->GetCellHeight(), c.in) << c.from;
        view->SetCellWidth(c.from);
        view->ZoomOut();
        EXPECT_EQ(view->GetCellWidth(), c.out) << c.from;
    }
}

TEST_F(ViewScrollTest, ZoomInAndOutKeepTheCentreCell)
{
    MakeDesign(500, 500);
    Show(10, 100, 100);
    Paint();
    CSize client = Client();
    int column = view->PixelToCellX(client.cx / 2), row = view->PixelToCellY(client.cy / 2);
    view->ZoomIn();
    EXPECT_NEAR(view->PixelToCellX(client.cx / 2), column, 1);
    EXPECT_NEAR(view->PixelToCellY(client.cy / 2), row, 1);
    view->ZoomOut();
    EXPECT_NEAR(view->PixelToCellX(client.cx / 2), column, 1);
    EXPECT_NEAR(view->PixelToCellY(client.cy / 2), row, 1);
}

TEST_F(ViewScrollTest, ZoomToFitStaysWithinOneAndTwoHundred)
{
    MakeDesign(1, 1);
    view->ZoomToFit();
    EXPECT_EQ(view->GetCellWidth(), std::min(200, std::min(Client().cy / 3, Client().cx / 3)));
    MakeDesign(3000, 3000);
    view->ZoomToFit();
    EXPECT_EQ(view->GetCellWidth(), 1);
    EXPECT_EQ(view->GetFirstColumn(), -1);
}

TEST_F(ViewScrollTest, NarrowDesignsAreCentredByTheClamp)
{
    MakeDesign(10, 10);
    view->MoveWindow(0, 0, 300, 200);
    ASSERT_EQ(Client(), CSize(300, 200));
    Show(10, 0, 0);
    view->ClampScrollPosition();
    // 30 columns fit: 10 - 30 = -20, halved; rows (-1 - 10) / 2.
    EXPECT_EQ(view->GetFirstColumn(), -10);
    EXPECT_EQ(view->GetFirstRow(), -5);
}

TEST_F(ViewScrollTest, ZoomToRectSpansItsCells)
{
    MakeDesign(100, 100);
    view->MoveWindow(0, 0, 300, 200);
    Show(10, 0, 0);
    Paint();
    // Cells (2, 2) to (5, 3): spans of 4 and 3 cells (at least three).
    EXPECT_TRUE(view->ZoomToRect(25, 25, 55, 35));
    EXPECT_EQ(view->GetCellWidth(), std::min(Client().cx / 4, Client().cy / 3));
    EXPECT_EQ(view->GetFirstColumn(), 2);
    EXPECT_FALSE(view->ZoomToRect(25, 25, -50, 35));
}
