// The card template, mount and frame of the active document drawn into
// its overview picture before the stitches, as they stand round the
// design on the view.
#include "chart/design_image.h"

#include "document/active_document.h"
#include "document/design_template.h"
#include "document/tavel_doc.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/print_page_renderer.h"
#include "view/framing_settings.h"

#include <vector>

void CDesignImage::DrawFramingInto(int width, int height, int red, int green, int blue)
{
    CTavelDoc* document = GetDocument();
    // The printing layer draws the mount and frame of the active document.
    if (!document || document != GetActiveDocument() || !m_working)
        return;
    CFramingSettings& framing = document->GetFramingSettings();
    CDesignTemplate* card = document->GetDesignTemplate();
    if (!framing.GetShowMount() && !card)
        return;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return;
    // A colour bitmap: one compatible with a fresh memory context would
    // be monochrome.
    CBitmap bitmap;
    if (!bitmap.CreateBitmap(width, height, 1, 32, nullptr))
        return;
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, RGB(red, green, blue));
    // Drawn in half cells, a cell two units wide, shrunk to the picture's
    // pixel of scale half cells.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(m_scale, m_scale);
    dc.SetViewportExt(1, 1);
    {
        COutputDevice device(&dc);
        if (card)
            card->Print(&device, 2, 2, 0, 0, document->GetWidth(), document->GetHeight(), m_scale);
        if (framing.GetShowMount())
            DrawPrintMount(&device, 2, 2, 0, 0);
        if (framing.GetShowFrame())
            DrawPrintFrame(&device, 2, 2, 0, 0);
    }
    dc.SetMapMode(MM_TEXT);
    dc.SelectObject(oldBitmap);
    // The picture's rows are those of a top-down 24-bit bitmap: blue,
    // green, red, and a width of four pixels' multiple needs no padding.
    BITMAPINFO info = TopDownBitmapInfo(width, height, 24);
    GetDIBits(dc.GetSafeHdc(), (HBITMAP)bitmap, 0, (UINT)height, m_working, &info, DIB_RGB_COLORS);
}
