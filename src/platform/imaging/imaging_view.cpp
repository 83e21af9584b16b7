/*
 * Paints the control's picture into an owner-drawn button and turns left-button drags into a
 * marked region. GetPictureRect decides where the picture lies; painting and the mouse conversion
 * both go through it, so a mark lands on the pixels shown under the pointer. The region is kept in
 * the control in picture pixels and scaled to the window at each paint, so it survives a change of
 * zoom.
 */
#include "platform/imaging/imaging_view.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_types.h"
#include "platform/windows/messages.h"

#include <algorithm>
#include <cmath>

void CImagingView::SetZoom(int percent)
{
    // A negative percent becomes 0, which means fit to the window.
    m_zoom = std::clamp(percent, 0, 1000);
    Refresh();
}

void CImagingView::Refresh()
{
    if (m_hWnd)
        Invalidate(FALSE);
}

RECT CImagingView::GetPictureRect() const
{
    RECT client{};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    const double w = m_control.GetBitmapWidth(), h = m_control.GetBitmapHeight();
    RECT r{0, 0, 0, 0};
    if (w <= 0 || h <= 0)
        return r;
    const int cw = client.right - client.left, ch = client.bottom - client.top;
    double scale = m_zoom / 100.0;
    // The smaller ratio keeps the whole picture visible: 4000 x 3000 in an 800 x 400 window gives
    // min(0.2, 0.133), so 533 x 400 placed at left 133, top 0.
    if (m_zoom == 0)
        scale = std::min(cw / w, ch / h);
    const int pw = std::max(1, (int)std::lround(w * scale)), ph = std::max(1, (int)std::lround(h * scale));
    // A picture smaller than the window is centred; a larger one starts at
    // the window's corner.
    r.left = pw < cw ? (cw - pw) / 2 : 0;
    r.top = ph < ch ? (ch - ph) / 2 : 0;
    r.right = r.left + pw;
    r.bottom = r.top + ph;
    return r;
}

void CImagingView::WindowToPicture(int x, int y, double* px, double* py) const
{
    const RECT r = GetPictureRect();
    const double w = m_control.GetBitmapWidth(), h = m_control.GetBitmapHeight();
    // Without a picture the rectangle is empty; the floor of 1 avoids dividing by zero, and the
    // point comes out as 0, 0.
    const int rw = std::max(1L, (long)(r.right - r.left)), rh = std::max(1L, (long)(r.bottom - r.top));
    *px = std::clamp((x - r.left) * w / rw, 0.0, w);
    *py = std::clamp((y - r.top) * h / rh, 0.0, h);
}

void CImagingView::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    HDC dc = item->hDC;
    ::FillRect(dc, &item->rcItem, (HBRUSH)::GetStockObject(GRAY_BRUSH));
    if (!m_control.HasPicture())
        return;
    // The count kept here starts at -1 and the control's at 0, so the first paint always fetches
    // the pixels.
    if (m_pixelsChange != m_control.GetChangeCount()) {
        m_control.GetPixelsBgrx(m_pixels);
        m_pixelsChange = m_control.GetChangeCount();
    }
    const int w = (int)m_control.GetBitmapWidth(), h = (int)m_control.GetBitmapHeight();
    const BITMAPINFO info = TopDownBitmapInfo(w, h);
    const RECT r = GetPictureRect();
    const int oldMode = ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchDIBits(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, 0, 0, w, h, m_pixels.data(), &info,
                    DIB_RGB_COLORS, SRCCOPY);
    ::SetStretchBltMode(dc, oldMode);
    if (m_control.HasRegion()) {
        double left, top, width, height;
        m_control.GetRegion(&left, &top, &width, &height);
        const double sx = (r.right - r.left) / (double)w, sy = (r.bottom - r.top) / (double)h;
        RECT marked{r.left + (int)std::lround(left * sx), r.top + (int)std::lround(top * sy),
                    r.left + (int)std::lround((left + width) * sx), r.top + (int)std::lround((top + height) * sy)};
        ::DrawFocusRect(dc, &marked);
    }
}

LRESULT CImagingView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The casts keep the sign: with the mouse captured, a drag left of or above the window gives
    // negative coordinates.
    const int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        if (!m_control.HasPicture())
            break;
        WindowToPicture(x, y, &m_startX, &m_startY);
        m_marking = TRUE;
        m_control.RemoveRegion();
        SetCapture();
        Refresh();
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        if (!m_marking)
            break;
        {
            double px, py;
            WindowToPicture(x, y, &px, &py);
            // Rounded outwards to whole pixels whichever way the drag went: 20.2 back to 10.4
            // marks 10 to 21, a width of 11.
            const double left = std::floor(std::min(px, m_startX)), top = std::floor(std::min(py, m_startY));
            const double right = std::ceil(std::max(px, m_startX)), bottom = std::ceil(std::max(py, m_startY));
            m_control.SetRegion(left, top, right - left, bottom - top);
            Refresh();
            if (message == WM_LBUTTONUP) {
                m_marking = FALSE;
                ReleaseCapture();
                // Sent after the region is stored and the drag has ended, so the parent's handler
                // can read the final region.
                if (CWnd* parent = GetParent())
                    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), IMAGING_VIEW_REGION_MARKED),
                                        (LPARAM)m_hWnd);
            }
        }
        return 0;
    default:
        break;
    }
    return CButton::WindowProc(message, wParam, lParam);
}
