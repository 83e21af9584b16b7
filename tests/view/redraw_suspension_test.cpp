#include "document/active_redraw.h"
#include "view/tavel_view.h"

#include <gtest/gtest.h>

// A repaint asked of the view itself (not through RedrawAll) also waits
// while redrawing is suspended.
TEST(RedrawSuspensionTest, ViewRedrawRequestsWaitWhileSuspended)
{
    CTavelView view;
    SetActiveView(&view);
    ClearFullRepaintRequest();
    SuspendRedraw(TRUE, FALSE);
    RequestViewRedraw();
    EXPECT_FALSE(IsFullRepaintRequested());
    SuspendRedraw(FALSE, TRUE);
    RequestViewRedraw();
    EXPECT_TRUE(IsFullRepaintRequested());
    ClearFullRepaintRequest();
    SetActiveView(nullptr);
}
