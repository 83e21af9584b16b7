// The program's icon: drawn from its design (resources/icons/tavel.svg)
// into a context, and given by every top-level window.
#include "platform/framework/frame_wnd.h"
#include "platform/windows/icons.h"
#include "platform/windows/message_queue.h"

#include "gdi_canvas.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramIcon, DrawsTheHeartOfCrossesOnLinen)
{
    HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(5)), nullptr);
    GdiCanvas canvas(64, 64);
    ASSERT_TRUE(DrawIconEx(canvas.dc.GetSafeHdc(), 0, 0, icon, 64, 64, 0, nullptr, DI_NORMAL));
    // Outside the rounded square the target shows through.
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), RGB(255, 255, 255));
    // Bare linen in the lower left corner of the heart's rows.
    EXPECT_EQ(canvas.dc.GetPixel(8, 54), RGB(0xf3, 0xeb, 0xdd));
    // The legs of the red cross in row 3, column 4 (cell at 29, 27) meet
    // at (32, 30); the pixel above and left of it lies on both.
    COLORREF red = canvas.dc.GetPixel(31, 29);
    EXPECT_GT(GetRValue(red), 150);
    EXPECT_LT(GetGValue(red), 110);
    // The light cross of row 1, column 1 (cell at 11, 15).
    COLORREF light = canvas.dc.GetPixel(13, 17);
    EXPECT_GT(GetRValue(light), 200);
    EXPECT_GT(GetGValue(light), 100);
    EXPECT_LT(GetGValue(light), 200);
}

TEST(ProgramIcon, TopLevelWindowsGiveTheProgramIcon)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Icon"));
    EXPECT_EQ((HICON)frame->SendMessage(WM_GETICON, ICON_BIG, 0), LoadIcon(nullptr, IDI_APPLICATION));
    frame->DestroyWindow();
}

} // namespace
