// The view reports a left release to the tool that asked for it at its
// press: the spray tools mark their stroke, so that the release ends it.
#include "view_frame_fixture.h"

#include "tools/current_tool.h"

using ToolReleaseTest = ViewFrameTest;

TEST_F(ToolReleaseTest, SprayToolsHaveTheirReleaseReported)
{
    Show(10, 0, 0);
    Paint();
    for (int tool : {147, 151}) {
        SCOPED_TRACE(tool);
        SetCurrentTool(4, tool, 0);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(55, 55));
        EXPECT_TRUE(IsToolReleaseReported());
        EXPECT_FALSE(IsToolReleaseAsPress());
        Send(WM_LBUTTONUP, 0, MAKELPARAM(55, 55));
        EXPECT_FALSE(IsToolReleaseReported());
        EXPECT_EQ(GetCurrentToolId(), tool);
        // The right button ends the tool.
        Send(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(55, 55));
        Send(WM_RBUTTONUP, 0, MAKELPARAM(55, 55));
        EXPECT_NE(GetCurrentToolId(), tool);
    }
}
