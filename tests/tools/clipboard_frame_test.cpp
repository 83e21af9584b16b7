// The desktop's clipboard seen from the running program: a picture that
// another program copied pastes as stitches, and what the program copies
// another program can read.
#include "frame_tool_fixture.h"

#include "platform/base/collections.h"
#include "platform/framework/desktop_clipboard.h"
#include "tools/clipboard_exchange.h"

#include <string>
#include <vector>

namespace {


using ClipboardFrameTest = FrameToolTest;

TEST_F(ClipboardFrameTest, PictureFromAnotherProgramPastesAsStitches)
{
    // Two rows: red, blue, red / green, green, yellow.
    const COLORREF red = RGB(250, 0, 0), blue = RGB(0, 0, 240), green = RGB(0, 190, 0), yellow = RGB(240, 240, 0);
    ASSERT_TRUE(PlaceDesktopPicture(3, 2, {red, blue, red, green, green, yellow}));
    Command(kPaste);
    ASSERT_EQ(GetCurrentToolId(), 46);
    Click(10, 10);
    const std::vector<int> expected = {1, 2, 1, 3, 3, 4};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(Shown(10 + i % 3, 10 + i / 3), CCell(expected[(size_t)i])) << i;
}

TEST_F(ClipboardFrameTest, CopiedAreaIsAPictureOtherProgramsRead)
{
    doc->SetCellAt(2, 2, CCell(1));
    doc->SetCellAt(4, 3, CCell(2));
    view->InvalidateRect(nullptr, FALSE);
    view->UpdateWindow();
    Pump();
    Command(kCopy);
    Drag(2, 2, 4, 3);
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    ASSERT_TRUE(ReadDesktopPicture(&width, &height, &pixels));
    // The screen picture of 3 x 2 cells of 10 pixels, one pixel more each way.
    EXPECT_EQ(width, 31);
    EXPECT_EQ(height, 21);
    // The red cell's middle is red, the blue one's blue.
    const COLORREF first = pixels[(size_t)5 * 31 + 5], last = pixels[(size_t)15 * 31 + 25];
    EXPECT_GT(GetRValue(first), 200);
    EXPECT_LT(GetBValue(first), 60);
    EXPECT_GT(GetBValue(last), 200);
    EXPECT_LT(GetRValue(last), 60);
}

TEST_F(ClipboardFrameTest, CopiedTextIsReadByOtherPrograms)
{
    CStringArray lines;
    lines.Add("DMC 310 Black");
    lines.Add("DMC 666 Red");
    CopyTextLinesToClipboard(lines);
    EXPECT_EQ(ReadDesktopText(), "DMC 310 Black\nDMC 666 Red\n");
}

} // namespace
