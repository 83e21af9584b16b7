#include "printing/view_page_printing.h"

#include "foundation/program_settings.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/print_page_renderer.h"
#include "printing/print_page_state.h"
#include "shell/main_frame.h"
#include "text/settings_font.h"

#include <algorithm>

int GetPrintBandHeight(int width)
{
    return std::max(1, 10000000 / std::max(1, width));
}

void PrintViewPage(CDC* dc, CPrintPageInfo* info, int page, int mode, double scale)
{
    if (!dc || !info)
        return;
    CMainFrame* frame = GetMainFrame();
    const bool preview = frame && frame->IsPrintPreview();
    if (!GetAlternatePrintingMethod() || mode != 0 || preview) {
        // The preview's context maps printer pixels onto the screen: fonts
        // are made in printer pixels, whatever that mapping, so that
        // previewed text has its printed size.
        SetFontFactorIgnoresMapMode(preview ? TRUE : FALSE);
        {
            COutputDevice device(dc);
            RenderPrintPage(&device, info, page, mode, scale);
        }
        SetFontFactorIgnoresMapMode(FALSE);
        return;
    }
    const int width = dc->GetDeviceCaps(HORZRES), height = dc->GetDeviceCaps(VERTRES);
    const int band = GetPrintBandHeight(width);
    const int topMargin = info->topMargin;
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, width, band))
        return;
    CBitmap* old = memory.SelectObject(&bitmap);
    for (int y = 0; y < height; y += band) {
        memory.FillSolidRect(0, 0, width, band, RGB(255, 255, 255));
        // The band's slice of the page lands at the top of the bitmap.
        info->topMargin = topMargin - y;
        {
            COutputDevice device(&memory);
            RenderPrintPage(&device, info, page, mode, scale);
        }
        memory.SetViewportOrg(0, 0);
        dc->BitBlt(0, y, width, band, &memory, 0, 0, SRCCOPY);
    }
    memory.SelectObject(old);
    info->topMargin = topMargin;
}
