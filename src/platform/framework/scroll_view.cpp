/*
 * Shows a window-sized part of a larger area and moves that part with the scroll bars and the
 * mouse wheel. The sizes given to SetScrollSizes decide in UpdateBars which bars show and how far
 * they run. Bar messages go through OnScroll, which turns a code into a target position, and then
 * OnScrollBy, which keeps the target in range and shifts the pixels; the wheel and
 * ScrollToPosition enter at OnScrollBy. The position has no member of its own: the window's bars
 * hold it, and OnPrepareDC reads it from there for painting.
 */
#include "platform/framework/scroll_view.h"

#include "platform/gdi/cdc.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/window_dc.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

CScrollView::CScrollView() = default;

// Works before the window exists too: the sizes are only stored then, and UpdateBars applies them
// on a later size message. A page or line of 0 or less takes a default, per axis: a total of 2000
// gives a page of 200 and a line of 20. The page must be settled first because the line derives
// from it.
void CScrollView::SetScrollSizes(int mapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    // Device pixels throughout: the program scrolls in MM_TEXT.
    m_nMapMode = mapMode;
    m_totalDev = CSize(std::max<LONG>(sizeTotal.cx, 0), std::max<LONG>(sizeTotal.cy, 0));
    m_pageDev = sizePage;
    m_lineDev = sizeLine;
    if (m_pageDev.cx <= 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy <= 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx <= 0)
        m_lineDev.cx = std::max<LONG>(m_pageDev.cx / 10, 1);
    if (m_lineDev.cy <= 0)
        m_lineDev.cy = std::max<LONG>(m_pageDev.cy / 10, 1);
    if (m_hWnd)
        UpdateBars();
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    return CPoint(::GetScrollPos(m_hWnd, SB_HORZ), ::GetScrollPos(m_hWnd, SB_VERT));
}

CPoint CScrollView::GetScrollPosition() const
{
    return GetDeviceScrollPosition();
}

void CScrollView::GetDeviceScrollSizes(int& mapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    mapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

void CScrollView::UpdateBars()
{
    if (!m_hWnd || m_updatingBars)
        return;
    // ShowScrollBar changes the client area and so can send WM_SIZE, which leads through OnSize
    // back into this method. The flag stops that nested call, so each way out from here on has to
    // clear it.
    m_updatingBars = true;
    // The client size as if no bar were shown; a bar takes room from it.
    CRect client;
    GetClientRect(&client);
    const CSize bars(::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL));
    const DWORD style = GetStyle();
    CSize size = client.Size();
    if (style & WS_VSCROLL)
        size.cx += bars.cx;
    if (style & WS_HSCROLL)
        size.cy += bars.cy;
    const CPoint before = GetDeviceScrollPosition();
    if (size.cx <= bars.cx || size.cy <= bars.cy) {
        // No room for bars (a window not laid out yet).
        if (client.right > 0 && client.bottom > 0)
            ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
        m_updatingBars = false;
        return;
    }
    // One bar may call for the other by taking its room.
    CSize range(m_totalDev.cx - size.cx, m_totalDev.cy - size.cy);
    CPoint position = before;
    bool horizontal = range.cx > 0;
    if (!horizontal)
        position.x = 0;
    else
        range.cy += bars.cy;
    const bool vertical = range.cy > 0;
    if (!vertical)
        position.y = 0;
    else
        range.cx += bars.cx;
    // The horizontal test ran before the vertical bar was known. A total width of 390 fits in 400,
    // but not in the 383 left beside a vertical bar, so the horizontal bar is added late and costs
    // the vertical axis its height in turn.
    if (vertical && !horizontal && range.cx > 0) {
        horizontal = true;
        range.cy += bars.cy;
    }
    position.x = std::clamp<LONG>(position.x, 0, std::max<LONG>(range.cx, 0));
    position.y = std::clamp<LONG>(position.y, 0, std::max<LONG>(range.cy, 0));
    CSize visible = size;
    if (horizontal)
        visible.cy -= bars.cy;
    if (vertical)
        visible.cx -= bars.cx;

    ::ShowScrollBar(m_hWnd, SB_HORZ, horizontal);
    ::ShowScrollBar(m_hWnd, SB_VERT, vertical);
    // A bar shown takes the total, the visible part and the position; one
    // hidden goes back to 0.
    auto setBar = [this](int bar, bool shown, int total, int page, int pos) {
        if (!shown) {
            ::SetScrollPos(m_hWnd, bar, 0, FALSE);
            return;
        }
        // The range is inclusive, hence total - 1. Windows limits the position to the maximum less
        // page plus 1, which is total - page, the same limit OnScrollBy computes.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, total - 1, (UINT)page, pos, 0};
        ::SetScrollInfo(m_hWnd, bar, &info, TRUE);
    };
    setBar(SB_HORZ, horizontal, m_totalDev.cx, visible.cx, position.x);
    setBar(SB_VERT, vertical, m_totalDev.cy, visible.cy, position.y);
    // Reads back what the bars accepted, since a smaller total or a larger window can pull the
    // position in. The pixels already on screen are then shifted by the difference.
    CPoint now = GetDeviceScrollPosition();
    if (now != before)
        ::ScrollWindow(m_hWnd, before.x - now.x, before.y - now.y, nullptr, nullptr);
    m_updatingBars = false;
}

void CScrollView::ScrollToPosition(POINT point)
{
    // Turned into a distance so that the range limits and the missing-bar rule of OnScrollBy apply
    // here as well.
    CPoint now = GetDeviceScrollPosition();
    OnScrollBy(CSize(point.x - now.x, point.y - now.y), TRUE);
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    // Map mode 0 means SetScrollSizes has not run yet, and a print info means the context is not
    // the window's; both leave the origin alone. Otherwise a position of (0, 120) sets the origin
    // to (0, -120), which brings row 120 of the content to the top of the window.
    if (dc && !info && m_nMapMode) {
        dc->SetMapMode(m_nMapMode);
        CPoint position = GetDeviceScrollPosition();
        dc->SetViewportOrg(-position.x, -position.y);
    }
    CView::OnPrepareDC(dc, info);
}

BOOL CScrollView::OnScroll(UINT code, UINT position, BOOL doScroll)
{
    CPoint now = GetDeviceScrollPosition();
    CRect client;
    GetClientRect(&client);
    // Gives the target position for one axis, not yet limited: SB_BOTTOM answers the whole total
    // and SB_LINEUP may go below 0, and OnScrollBy clamps both. Codes without a case, such as
    // SB_ENDSCROLL, keep the current position, so nothing scrolls.
    auto step = [](UINT part, LONG current, LONG line, LONG page, LONG total, UINT thumb) -> LONG {
        switch (part) {
        case SB_TOP: return 0;
        case SB_BOTTOM: return total;
        case SB_LINEUP: return current - line;
        case SB_LINEDOWN: return current + line;
        case SB_PAGEUP: return current - page;
        case SB_PAGEDOWN: return current + page;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: return (LONG)thumb;
        default: return current;
        }
    };
    LONG x = now.x;
    LONG y = now.y;
    UINT horizontal = LOBYTE(code);
    UINT vertical = HIBYTE(code);
    if (horizontal != 0xFF)
        x = step(horizontal, now.x, m_lineDev.cx, std::max<LONG>(m_pageDev.cx, client.Width()), m_totalDev.cx, position);
    if (vertical != 0xFF)
        y = step(vertical, now.y, m_lineDev.cy, std::max<LONG>(m_pageDev.cy, client.Height()), m_totalDev.cy, position);
    return OnScrollBy(CSize(x - now.x, y - now.y), doScroll);
}

BOOL CScrollView::OnScrollBy(CSize size, BOOL doScroll)
{
    // Without its bar an axis does not scroll.
    const DWORD style = GetStyle();
    if (!(style & WS_HSCROLL))
        size.cx = 0;
    if (!(style & WS_VSCROLL))
        size.cy = 0;
    CPoint now = GetDeviceScrollPosition();
    CRect client;
    GetClientRect(&client);
    // The position runs from 0 to the total less the part in view.
    LONG maxX = std::max<LONG>(m_totalDev.cx - client.Width(), 0);
    LONG maxY = std::max<LONG>(m_totalDev.cy - client.Height(), 0);
    LONG x = std::clamp<LONG>(now.x + size.cx, 0, maxX);
    LONG y = std::clamp<LONG>(now.y + size.cy, 0, maxY);
    // FALSE tells the caller that the position is already at its limit or that the axis has no
    // bar. With doScroll FALSE the same test answers the question without moving anything.
    if (x == now.x && y == now.y)
        return FALSE;
    if (doScroll) {
        ::SetScrollPos(m_hWnd, SB_HORZ, x, TRUE);
        ::SetScrollPos(m_hWnd, SB_VERT, y, TRUE);
        CPoint after = GetDeviceScrollPosition();
        ::ScrollWindow(m_hWnd, now.x - after.x, now.y - after.y, nullptr, nullptr);
    }
    return TRUE;
}

void CScrollView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    UpdateBars();
}

UINT CScrollView::ThumbPosition(int bar, UINT code, UINT position) const
{
    if (code != SB_THUMBTRACK && code != SB_THUMBPOSITION)
        return position;
    // The message holds the low 16 bits of the thumb; the bar keeps all of
    // it. A position that does not agree came from the program itself.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
    // For a thumb at 70000 the message carries 4464, its low 16 bits. The bar's track position has
    // the same low bits, so the full 70000 is returned.
    if (::GetScrollInfo(m_hWnd, bar, &info) && ((UINT)info.nTrackPos & 0xFFFF) == (position & 0xFFFF))
        return (UINT)info.nTrackPos;
    return position;
}

void CScrollView::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    // A non-null bar is a scroll bar control, not the window's own bar, so its message must not
    // move the view.
    if (bar) {
        CView::OnHScroll(code, position, bar);
        return;
    }
    OnScroll(MAKEWORD(code, 0xFF), ThumbPosition(SB_HORZ, code, position));
}

void CScrollView::OnVScroll(UINT code, UINT position, CScrollBar* bar)
{
    if (bar) {
        CView::OnVScroll(code, position, bar);
        return;
    }
    OnScroll(MAKEWORD(0xFF, code), ThumbPosition(SB_VERT, code, position));
}

BOOL CScrollView::OnMouseWheel(UINT, short delta, CPoint)
{
    // A positive delta (wheel turned away from the user) scrolls up: 120 gives -3 lines. The
    // division comes first and drops fractions, so a delta smaller than WHEEL_DELTA gives 0 and
    // returns FALSE.
    int lines = -delta / WHEEL_DELTA * 3;
    if (lines == 0)
        return FALSE;
    return OnScrollBy(CSize(0, lines * m_lineDev.cy), TRUE);
}
