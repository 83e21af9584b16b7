/*
 * Paints the design's picture into the button and lets the mouse drag a frame over it. DrawItem
 * paints the picture and then the frame through DrawVisibleRect; pressing the button starts a
 * drag, moving erases and redraws the frame directly, and releasing turns the distance into a
 * scroll of the active view. The frame is drawn by XOR, so its position must be the same when it
 * is erased as when it was drawn. That position follows from the view, m_start, m_current and
 * m_dragging.
 */
#include "view/navigator_button.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dc.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstring>
#include <vector>

BEGIN_MESSAGE_MAP(CNavigatorButton, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kGrey = RGB(192, 192, 192);

// The overview picture of the active design, kept up to date by its stitch
// store; null without an active document.
const CDesignImage* Picture()
{
    if (!GetActiveDocument())
        return nullptr;
    const CDesign* design = GetActiveDesign();
    return design ? static_cast<const CDesignImage*>(design) : nullptr;
}

// Whether the visible part can be shown and moved: a picture at least 4
// cells across and an active view.
bool CanNavigate(const CDesignImage* picture)
{
    return picture && picture->GetWidthInCells() >= 4 && picture->GetHeightInCells() >= 1 && ::GetActiveView();
}

} // namespace

// Centres the largest area of the given aspect inside the button's one-pixel border. With 100 by
// 80 pixels inside and a picture of 200 by 100, the height becomes 50 and a band of 15 is left
// above and below. A size below 1 returns the whole inside and avoids dividing by zero.
CRect CNavigatorButton::FitArea(int width, int height) const
{
    CRect area;
    GetClientRect(&area);
    area.DeflateRect(1, 1);
    const int W = area.Width(), H = area.Height();
    if (width < 1 || height < 1)
        return area;
    if ((long long)W * height < (long long)H * width) {
        const int band = (int)((H - (long long)W * height / width) / 2);
        area.top += band;
        area.bottom -= band;
    } else {
        const int band = (int)((W - (long long)H * width / height) / 2);
        area.left += band;
        area.right -= band;
    }
    return area;
}

void CNavigatorButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !GetActiveDocument())
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    const CRect client = item->rcItem;
    dc->FillSolidRect(&client, kGrey);
    dc->MoveTo(client.left, client.top);
    dc->LineTo(client.right - 1, client.top);
    dc->LineTo(client.right - 1, client.bottom - 1);
    dc->LineTo(client.left, client.bottom - 1);
    dc->LineTo(client.left, client.top);

    const CDesignImage* picture = Picture();
    if (picture && picture->GetWidth() > 3 && picture->GetPixels()) {
        const int w = picture->GetWidth(), h = picture->GetHeight();
        const CRect area = FitArea(w, h);
        // The picture's rows are packed; a bitmap's rows are whole words.
        const int packed = 3 * w, stride = (packed + 3) & ~3;
        // With 5 pixels across, a row holds 15 bytes and takes 16 here; the padding byte stays
        // zero.
        std::vector<BYTE> rows((size_t)stride * (size_t)h);
        for (int y = 0; y < h; ++y)
            std::memcpy(&rows[(size_t)y * (size_t)stride], picture->GetPixels() + (size_t)y * (size_t)packed,
                        (size_t)packed);
        BITMAPINFO info = TopDownBitmapInfo(w, h, 24);
        info.bmiHeader.biXPelsPerMeter = 10000;
        info.bmiHeader.biYPelsPerMeter = 10000;
        // COLORONCOLOR drops surplus rows and columns when shrinking instead of combining them.
        // The old mode is put back because the device context belongs to the caller.
        const int oldMode = SetStretchBltMode(item->hDC, COLORONCOLOR);
        StretchDIBits(item->hDC, area.left, area.top, area.Width(), area.Height(), 0, 0, w, h, rows.data(), &info,
                      DIB_RGB_COLORS, SRCCOPY);
        SetStretchBltMode(item->hDC, oldMode);
        // The frame goes on after the fresh picture has covered the old one. In a repaint during a
        // drag it includes the distance dragged so far, so the next mouse move erases it in the
        // right place.
        DrawVisibleRect(dc);
        return;
    }
    // The stitch store has not made its picture yet.
    const int oldBk = dc->SetBkMode(TRANSPARENT);
    const int lineHeight = dc->GetTextExtent("Please", 6).cy;
    CRect line = client;
    // Centres the two text lines as a block: in a height of 80 with lines of 16, the first starts
    // 24 below the top.
    line.top = client.top + (client.Height() - 2 * lineHeight) / 2;
    line.bottom = line.top + lineHeight;
    dc->DrawText("Please", -1, &line, DT_CENTER | DT_SINGLELINE);
    line.OffsetRect(0, lineHeight);
    dc->DrawText("wait...", -1, &line, DT_CENTER | DT_SINGLELINE);
    dc->SetBkMode(oldBk);
}

void CNavigatorButton::DrawVisibleRect(CDC* dc)
{
    const CDesignImage* picture = Picture();
    if (!dc || !CanNavigate(picture))
        return;
    CTavelView* view = ::GetActiveView();
    const int across = picture->GetWidthInCells(), down = picture->GetHeightInCells();
    const CRect area = FitArea(across, down);
    short visible[4] = {};
    view->GetVisibleDesignRect(visible);
    // View pixels become cells, and cells are scaled to the area; multiplying first keeps the
    // precision. Of 200 cells in an area 100 wide, cell 50 lies 25 pixels from the left.
    auto mapX = [&](int pixel) { return view->PixelToCellX(pixel) * area.Width() / across + area.left; };
    auto mapY = [&](int pixel) { return view->PixelToCellY(pixel) * area.Height() / down + area.top; };
    int left = mapX(visible[0]), top = mapY(visible[1]), right = mapX(visible[2]), bottom = mapY(visible[3]);
    // The mouse positions are already in button pixels, the same units as the frame, so the
    // distance is added unscaled.
    if (m_dragging) {
        const int dx = m_current.x - m_start.x, dy = m_current.y - m_start.y;
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    left = std::clamp(left, (int)area.left, (int)area.right);
    right = std::clamp(right, (int)area.left, (int)area.right);
    top = std::clamp(top, (int)area.top, (int)area.bottom);
    bottom = std::clamp(bottom, (int)area.top, (int)area.bottom);
    CPen pen(PS_SOLID, 1, kGrey);
    CPen* oldPen = dc->SelectObject(&pen);
    // XOR with grey 192 turns a white 255 into 63, and a second pass turns it back.
    const int oldMode = dc->SetROP2(R2_XORPEN);
    // LineTo leaves out its last pixel, so a corner is inverted once, by the side that starts
    // there.
    dc->MoveTo(left, top);
    dc->LineTo(right, top);
    dc->LineTo(right, bottom);
    dc->LineTo(left, bottom);
    dc->LineTo(left, top);
    dc->SetROP2(oldMode);
    // The pen has to leave the device context before it is destroyed at the end of the method.
    dc->SelectObject(oldPen);
}

// Both points start equal, so the frame already on screen is still right and needs no redraw. The
// capture brings in moves and the release even when the mouse has left the button.
void CNavigatorButton::OnLButtonDown(UINT, CPoint point)
{
    m_start = m_current = point;
    m_dragging = TRUE;
    SetCapture();
}

void CNavigatorButton::OnMouseMove(UINT, CPoint point)
{
    if (!m_dragging)
        return;
    CClientDC dc(this);
    // The first call erases the frame at the old m_current and the second draws it at the new one;
    // setting m_current earlier would leave the old frame behind.
    DrawVisibleRect(&dc);
    m_current = point;
    DrawVisibleRect(&dc);
}

void CNavigatorButton::OnLButtonUp(UINT, CPoint point)
{
    if (!m_dragging)
        return;
    m_current = point;
    // The drag ends before the checks below, so it is over even when the view cannot be scrolled.
    m_dragging = FALSE;
    ::ReleaseCapture();
    const CDesignImage* picture = Picture();
    if (!CanNavigate(picture))
        return;
    CTavelView* view = ::GetActiveView();
    const int across = picture->GetWidthInCells(), down = picture->GetHeightInCells();
    const CRect area = FitArea(across, down);
    if (area.Width() < 1 || area.Height() < 1)
        return;
    // The drag in cells; the drawn frame stayed inside the picture, but
    // the scroll takes the whole distance.
    const int dx = (m_current.x - m_start.x) * across / area.Width();
    const int dy = (m_current.y - m_start.y) * down / area.Height();
    short visible[4] = {};
    view->GetVisibleDesignRect(visible);
    // The new centre is the middle of the visible part plus the drag in view pixels: 10 button
    // pixels in an area 100 wide showing 200 cells are 20 cells, or 160 pixels at a cell width of
    // 8.
    const int x = (visible[0] + visible[2]) / 2 + dx * view->GetCellWidth();
    const int y = (visible[1] + visible[3]) / 2 + dy * view->GetCellHeight();
    view->CentreOnPixel(x, y, FALSE);
    // The repaint takes the frame from the view's new position, with no drag added as m_dragging
    // is already off.
    Invalidate(TRUE);
}
