// The view remembers the positions it was painted at, a hundred at most.
#include "view_frame_fixture.h"

// Two hundred paints: in a small window and without reading the pixels
// back, as only the positions they record are checked.
class ViewHistoryTest : public ViewFrameTest {
protected:
    void Paint()
    {
        view->Invalidate(TRUE);
        view->UpdateWindow();
    }
};

TEST_F(ViewHistoryTest, PaintsRecordPositionsBackAndForward)
{
    frame->MoveWindow(0, 0, 240, 200);
    MakeDesign(300, 300);
    Show(10, 0, 0);
    Paint();
    Paint();
    EXPECT_EQ(view->GetCount(), 1);
    for (int column = 1; column <= 104; ++column) {
        Show(10, column, 0);
        Paint();
    }
    // 105 positions painted: the oldest five are forgotten.
    EXPECT_EQ(view->GetCount(), 100);
    for (int i = 0; i < 99; ++i) {
        ASSERT_TRUE(view->CanGoBack());
        view->Back();
        Paint();
    }
    EXPECT_FALSE(view->CanGoBack());
    EXPECT_EQ(view->GetFirstColumn(), 5);
    view->Back();
    EXPECT_EQ(view->GetFirstColumn(), 5);
    for (int i = 0; i < 50; ++i)
        view->Forward();
    EXPECT_EQ(view->GetFirstColumn(), 55);
    EXPECT_TRUE(view->IsInitialised());
    // A new position drops the forward entries.
    Show(20, 7, 3);
    Paint();
    EXPECT_FALSE(view->CanGoForward());
    view->Back();
    EXPECT_EQ(view->GetFirstColumn(), 55);
    EXPECT_EQ(view->GetCellWidth(), 10);
}
