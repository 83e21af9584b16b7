#include "lines/line_object.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dc.h"
#include "printsettings/print_options.h"
#include "printing/output_device.h"
#include "view/drawing_layer.h"

#include "view/view_fixture.h"

// A device without a context (an EPS or PDF writer alone) prints a line
// object's colour line nowhere; it never falls back to the drawing window.
TEST_F(ViewFixture, LineObjectOnADeviceWithoutAContextLeavesTheDrawingWindowAlone)
{
    HWND window = CreateWindow("STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    HDC dc = GetDC(window);
    RECT all = {0, 0, 200, 200};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    ReleaseDC(window, dc);
    SetDrawingWindow(window);

    // Style 1: a filled triangle with a colour line from P1 (80, 40) to
    // P2 (40, 120) at 40 units a cell.
    doc->GetPrintOptions().SetOption(3, 1);
    COutputDevice device(nullptr);
    CLineObject(1, 1, 1, 0).DrawOnOutput(&device, 40, 40, 35, 35, 0, 0);

    SetDrawingWindow(nullptr);
    dc = GetDC(window);
    EXPECT_EQ(GetPixel(dc, 60, 80) & 0xFFFFFF, RGB(255, 255, 255));
    ReleaseDC(window, dc);
    DestroyWindow(window);
}
