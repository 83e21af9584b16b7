// The text grid's columns, gaps and the rectangle it keeps at the top or
// the bottom of an area, measured on a screen context; and the sample
// button of the Text Style dialog, which draws its own copy of the styled
// text or nothing.
#include "text/text_grid.h"

#include "chart/design.h"
#include "platform/base/folders.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/window_capture.h"
#include "printing/output_device.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"
#include "text/font_sample_button.h"
#include "text/stitch_text_dlg.h"
#include "text/stitched_text.h"
#include "text/text_style_dlg.h"
#include "tools/frame_tool_fixture.h"

#include <gtest/gtest.h>

namespace {

struct GridCanvas {
    CDC memory;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    COutputDevice device{&memory};
    GridCanvas()
    {
        memory.CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(memory.GetSafeHdc(), 1000, 200);
        old = SelectObject(memory.GetSafeHdc(), bitmap);
        const RECT all{0, 0, 1000, 200};
        FillRect(memory.GetSafeHdc(), &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    }
    ~GridCanvas()
    {
        SelectObject(memory.GetSafeHdc(), old);
        DeleteObject(bitmap);
    }
    // The leftmost dark pixel at or right of x in the rows from y to y + h.
    int FirstInkFrom(int x, int y, int h)
    {
        for (; x < 1000; ++x)
            for (int row = y; row < y + h; ++row) {
                const COLORREF p = memory.GetPixel(x, row);
                if (GetRValue(p) + GetGValue(p) + GetBValue(p) < 384)
                    return x;
            }
        return -1;
    }
};

TEST(TextGrid, CellsGrowTheGridAndTheRectangleKeepsItsEdge)
{
    CTextGrid grid;
    grid.SetCell(2, 3, "x");
    EXPECT_EQ(grid.GetColumnCount(), 4);
    EXPECT_EQ(grid.GetRowCount(), 3);

    GridCanvas canvas;
    const int line = (int)canvas.device.GetTextExtent("x").cy;
    ASSERT_GT(line, 0);
    const CRect area(10, 20, 510, 400);
    struct Case {
        BOOL anchorTop, draw;
        CRect area, expected;
    };
    const Case cases[] = {
        // Measuring three rows: one line more than the rows.
        {TRUE, FALSE, area, CRect(10, 20, 510, 20 + 4 * line)},
        {FALSE, FALSE, area, CRect(10, 400 - 4 * line, 510, 400)},
        // Drawing rows that fit is the same.
        {TRUE, TRUE, area, CRect(10, 20, 510, 20 + 4 * line)},
        // Drawing rows that do not fit leaves the area as it is.
        {TRUE, TRUE, CRect(10, 20, 510, 20 + 2 * line), CRect(10, 20, 510, 20 + 2 * line)},
    };
    for (const Case& c : cases) {
        const CRect got = grid.Draw(&canvas.device, c.area, c.anchorTop, c.draw);
        EXPECT_EQ(got, c.expected) << c.anchorTop << c.draw;
    }
    // No columns: nothing measured, the area back unchanged.
    const CTextGrid empty;
    EXPECT_EQ(empty.Draw(&canvas.device, area, TRUE, FALSE), area);
}

TEST(TextGrid, SpareWidthBecomesGapsOfAtMostHalfAnInch)
{
    GridCanvas canvas;
    const int halfInch = canvas.memory.GetDeviceCaps(LOGPIXELSX) / 2;
    CTextGrid grid;
    grid.SetCell(0, 0, "WWWW");
    grid.SetCell(0, 1, "|");
    const int first = (int)canvas.device.GetTextExtent("WWWW").cx;
    const int second = (int)canvas.device.GetTextExtent("|").cx;
    // A narrow area: the whole spare width; a wide one: half an inch.
    for (const int spare : {halfInch / 2, 10 * halfInch}) {
        const int gap = std::min(spare, halfInch);
        const RECT all{0, 0, 1000, 200};
        FillRect(canvas.memory.GetSafeHdc(), &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
        grid.Draw(&canvas.device, CRect(0, 0, first + second + spare, 200), TRUE, TRUE);
        const int ink = canvas.FirstInkFrom(first + 1, 0, 40);
        EXPECT_GE(ink, first + gap) << spare;
        EXPECT_LE(ink, first + gap + second) << spare;
    }
}

class FontSampleTest : public FrameToolTest {
protected:
    void SetUp() override
    {
        FrameToolTest::SetUp();
        GetCurrentStitchedText().SetFontPath((GetShippedDataFolder() + "/sans10.wfn").c_str());
    }
    void TearDown() override
    {
        GetCurrentStitchedText() = CStitchedText();
        FrameToolTest::TearDown();
    }
};

// The Text Style dialog's sample holds its own copy of the styled text
// and draws it framed on grey; without a design it draws nothing.
TEST_F(FontSampleTest, TheStyleDialogsSampleDrawsItsCopyOfTheText)
{
    int sampleWidth = 0, inked = 0, inkedAfterClearing = 0;
    bool uniformWithout = false;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND dialog = request.window;
        if (request.id == IDD_STITCH_TEXT) {
            SetDlgItemText(dialog, STITCH_TEXT_EDIT, "Hi");
            SimulateClick(GetDlgItem(dialog, STITCH_TEXT_STYLE));
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        }
        if (request.id == IDD_TEXT_STYLE) {
            auto* style = static_cast<CTextStyleDlg*>(request.data);
            CDesign* sample = style->GetSample().GetDesign();
            EXPECT_NE(sample, nullptr);
            sampleWidth = sample ? sample->GetWidth() : 0;
            auto count = [](const WindowImage& image) {
                int dark = 0;
                for (int y = 0; y < image.height; ++y)
                    for (int x = 0; x < image.width; ++x) {
                        const COLORREF p = image.At(x, y);
                        dark += GetRValue(p) + GetGValue(p) + GetBValue(p) < 200;
                    }
                return dark;
            };
            HWND button = GetDlgItem(dialog, TEXT_STYLE_PREVIEW);
            inked = count(CaptureWindow(button));
            const_cast<CFontSampleButton&>(style->GetSample()).SetDesign(nullptr);
            InvalidateRect(button, nullptr, TRUE);
            const WindowImage cleared = CaptureWindow(button);
            inkedAfterClearing = count(cleared);
            uniformWithout = true;
            for (int y = 2; y < cleared.height - 2; ++y)
                for (int x = 2; x < cleared.width - 2; ++x)
                    uniformWithout = uniformWithout && cleared.At(x, y) == cleared.At(2, 2);
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        }
        return std::nullopt;
    });
    ASSERT_TRUE(Choose(4249));
    EXPECT_GT(sampleWidth, 2);
    EXPECT_GT(inked, 10);
    EXPECT_EQ(inkedAfterClearing, 0);
    EXPECT_TRUE(uniformWithout);
}

} // namespace
