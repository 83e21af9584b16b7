/*
 * Draws a rectangle with optional border, hatching and resize handles, and lets the mouse move or
 * resize it. HitTest turns a point into a handle, and Track passes that to TrackHandle, which runs
 * its own message loop until the drag ends and leaves the result in m_rect. While m_rect is
 * inverted, handles are named after its own edges, and NormalizeHit translates them to where they
 * appear on screen. Drawing, hit testing and cursor choice share the same geometry helpers, so
 * what is seen is what can be grabbed.
 */
#include "platform/framework/rect_tracker.h"

#include "platform/gdi/cdc.h"
#include "platform/windows/cursors.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/wnd.h"

#include <cstdlib>

// The minimum is two handles each way, so opposite corner handles just fit side by side.
CRectTracker::CRectTracker() : m_sizeMin(m_nHandleSize * 2, m_nHandleSize * 2) {}

CRectTracker::CRectTracker(LPCRECT rect, UINT style) : CRectTracker()
{
    if (rect)
        m_rect = *rect;
    m_nStyle = style;
}

UINT CRectTracker::GetHandleMask() const
{
    UINT mask = 0x0F;  // the corners
    CRect rect = m_rect;
    rect.NormalizeRect();
    // Edge handles only where they stay clear of the corners.
    const int room = 3 * m_nHandleSize;
    // With a handle size of 4, the top and bottom handles need a width of 12. Bits are set in
    // opposite pairs, so the mask also holds for an inverted rectangle.
    if (rect.Width() >= room)
        mask |= (1 << hitTop) | (1 << hitBottom);
    if (rect.Height() >= room)
        mask |= (1 << hitLeft) | (1 << hitRight);
    return mask;
}

// Outside handles still overlap the rectangle by one pixel: with size 4 and left at 10, the box
// starts at 7 and covers 7 to 10. The middle and hitNothing give an empty rectangle.
CRect CRectTracker::HandleRect(int handle) const
{
    CRect rect = m_rect;
    rect.NormalizeRect();
    const int size = m_nHandleSize;
    // Inside handles sit within the rectangle, outside ones around it.
    if (m_nStyle & resizeOutside)
        rect.InflateRect(size - 1, size - 1);
    const int midX = rect.left + (rect.Width() - size) / 2;
    const int midY = rect.top + (rect.Height() - size) / 2;
    int x = rect.left, y = rect.top;
    switch (NormalizeHit(handle)) {
    case hitTopLeft: break;
    case hitTopRight: x = rect.right - size; break;
    case hitBottomRight: x = rect.right - size; y = rect.bottom - size; break;
    case hitBottomLeft: y = rect.bottom - size; break;
    case hitTop: x = midX; break;
    case hitRight: x = rect.right - size; y = midY; break;
    case hitBottom: x = midX; y = rect.bottom - size; break;
    case hitLeft: y = midY; break;
    default: return CRect();
    }
    return CRect(x, y, x + size, y + size);
}

// Gives the outer bounds of what Draw paints. Outside handles and a hatched border share the same
// margin and count once; a line adds one pixel. With size 4, outside handles and a solid line make
// 4.
void CRectTracker::GetTrueRect(LPRECT trueRect) const
{
    CRect rect = m_rect;
    rect.NormalizeRect();
    int by = 0;
    if (m_nStyle & (resizeOutside | hatchedBorder))
        by += m_nHandleSize - 1;
    if (m_nStyle & (solidLine | dottedLine))
        ++by;
    rect.InflateRect(by, by);
    *trueRect = rect;
}

int CRectTracker::NormalizeHit(int handle) const
{
    // These two are not among the eight handles, so they must not reach the tables below.
    if (handle == hitMiddle || handle == hitNothing)
        return handle;
    const bool flipX = m_rect.Width() < 0, flipY = m_rect.Height() < 0;
    // Indexed by handle, and each table undoes itself. With both directions inverted, hitTopLeft
    // becomes hitTopRight and then hitBottomRight.
    static const int swapX[] = {hitTopRight, hitTopLeft, hitBottomLeft, hitBottomRight, hitTop, hitLeft, hitBottom, hitRight};
    static const int swapY[] = {hitBottomLeft, hitBottomRight, hitTopRight, hitTopLeft, hitBottom, hitRight, hitTop, hitLeft};
    if (flipX)
        handle = swapX[handle];
    if (flipY)
        handle = swapY[handle];
    return handle;
}

int CRectTracker::HitTest(CPoint point) const
{
    CRect trueRect;
    GetTrueRect(&trueRect);
    if (!trueRect.PtInRect(point))
        return hitNothing;
    if (m_nStyle & (resizeInside | resizeOutside)) {
        const UINT mask = GetHandleMask();
        // Corners come first in the numbering, so a corner wins where boxes overlap. The handle
        // returned is named after m_rect's own edges, as TrackHandle needs.
        for (int handle = 0; handle < 8; ++handle) {
            if ((mask & (1u << handle)) && HandleRect(handle).PtInRect(point))
                return handle;
        }
    }
    // The border drawn around the rectangle moves it as its inside does.
    return hitMiddle;
}

BOOL CRectTracker::SetCursor(CWnd* window, UINT hitTest) const
{
    if (hitTest != HTCLIENT || !window)
        return FALSE;
    POINT point;
    GetCursorPos(&point);
    window->ScreenToClient(&point);
    // The arrow must fit the place on screen, so an inverted rectangle's handle is translated
    // first.
    const int hit = NormalizeHit(HitTest(point));
    if (hit == hitNothing)
        return FALSE;
    LPCSTR shape = IDC_SIZEALL;
    switch (hit) {
    case hitTopLeft:
    case hitBottomRight: shape = IDC_SIZENWSE; break;
    case hitTopRight:
    case hitBottomLeft: shape = IDC_SIZENESW; break;
    case hitTop:
    case hitBottom: shape = IDC_SIZENS; break;
    case hitLeft:
    case hitRight: shape = IDC_SIZEWE; break;
    }
    ::SetCursor(LoadCursor(nullptr, shape));
    return TRUE;
}

void CRectTracker::Draw(CDC* dc) const
{
    if (!dc)
        return;
    HDC h = dc->GetSafeHdc();
    // Pens, brushes and background mode change below; the RestoreDC at the end gives the caller
    // its own back.
    const int saved = ::SaveDC(h);
    CRect rect = m_rect;
    rect.NormalizeRect();
    ::SetBkMode(h, TRANSPARENT);
    if (m_nStyle & (solidLine | dottedLine)) {
        HPEN pen = ::CreatePen((m_nStyle & dottedLine) ? PS_DOT : PS_SOLID, 0, RGB(0, 0, 0));
        ::SelectObject(h, pen);
        ::SelectObject(h, ::GetStockObject(NULL_BRUSH));
        // One pixel out, so the line runs around the rectangle and not over it, matching the extra
        // pixel in GetTrueRect.
        CRect frame = rect;
        frame.InflateRect(1, 1);
        ::Rectangle(h, frame.left, frame.top, frame.right, frame.bottom);
        ::SelectObject(h, ::GetStockObject(BLACK_PEN));
        ::DeleteObject(pen);
    }
    if (m_nStyle & (hatchInside | hatchedBorder)) {
        // Drawn with a null pen, Rectangle comes out one pixel short at the right and bottom,
        // hence the + 1 on those sides below. The brush is deselected before it is deleted.
        HBRUSH hatch = ::CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
        ::SelectObject(h, ::GetStockObject(NULL_PEN));
        ::SelectObject(h, hatch);
        if (m_nStyle & hatchInside)
            ::Rectangle(h, rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1);
        if (m_nStyle & hatchedBorder) {
            CRect outer;
            GetTrueRect(&outer);
            const int width = m_nHandleSize - 1;
            // Four bands between the rectangle and its true rectangle.
            ::Rectangle(h, outer.left, outer.top, outer.right + 1, outer.top + width + 1);
            ::Rectangle(h, outer.left, outer.bottom - width, outer.right + 1, outer.bottom + 1);
            ::Rectangle(h, outer.left, outer.top, outer.left + width + 1, outer.bottom + 1);
            ::Rectangle(h, outer.right - width, outer.top, outer.right + 1, outer.bottom + 1);
        }
        ::SelectObject(h, ::GetStockObject(WHITE_BRUSH));
        ::DeleteObject(hatch);
    }
    if (m_nStyle & (resizeInside | resizeOutside)) {
        HBRUSH black = (HBRUSH)::GetStockObject(BLACK_BRUSH);
        const UINT mask = GetHandleMask();
        for (int handle = 0; handle < 8; ++handle) {
            if (mask & (1u << handle)) {
                CRect box = HandleRect(handle);
                ::FillRect(h, &box, black);
            }
        }
    }
    ::RestoreDC(h, saved);
}

// Called by TrackHandle with each new rectangle before it is stored; whatever is changed through
// the pointer is what gets tracked.
void CRectTracker::AdjustRect(int, LPRECT) {}

// Receives the previous rectangle; m_rect already holds the new one.
void CRectTracker::OnChangedRect(const CRect&) {}

BOOL CRectTracker::Track(CWnd* window, CPoint point, BOOL allowInvert, CWnd*)
{
    const int handle = HitTest(point);
    if (handle == hitNothing)
        return FALSE;
    return TrackHandle(handle, window, point, allowInvert);
}

BOOL CRectTracker::TrackRubberBand(CWnd* window, CPoint point, BOOL allowInvert)
{
    // Starts empty at the point and drags the bottom right corner. The former m_rect is lost even
    // on cancel, which goes back to this empty rectangle.
    m_rect.SetRect(point.x, point.y, point.x, point.y);
    return TrackHandle(hitBottomRight, window, point, allowInvert);
}

BOOL CRectTracker::TrackHandle(int handle, CWnd* window, CPoint point, BOOL allowInvert)
{
    if (!window || !window->GetSafeHwnd())
        return FALSE;
    const HWND hwnd = window->GetSafeHwnd();
    const CRect saved = m_rect;
    // Which edges follow the mouse.
    bool left = false, top = false, right = false, bottom = false;
    switch (handle) {
    case hitTopLeft: left = top = true; break;
    case hitTopRight: right = top = true; break;
    case hitBottomRight: right = bottom = true; break;
    case hitBottomLeft: left = bottom = true; break;
    case hitTop: top = true; break;
    case hitRight: right = true; break;
    case hitBottom: bottom = true; break;
    case hitLeft: left = true; break;
    default: left = top = right = bottom = true; break;
    }
    ::SetCapture(hwnd);
    ::UpdateWindow(hwnd);
    // The rectangle being tracked shows as a dotted XOR frame, drawn again
    // to take it away.
    HDC feedback = ::GetDC(hwnd);
    bool shown = false;
    CRect shownRect;
    // Drawing the same frame twice removes it, so shownRect must stay exactly what was drawn last.
    // Null just erases.
    auto showFrame = [&](const CRect* rect) {
        if (!feedback)
            return;
        if (shown)
            ::DrawFocusRect(feedback, &shownRect);
        shown = rect != nullptr;
        if (rect) {
            shownRect = *rect;
            shownRect.NormalizeRect();
            ::DrawFocusRect(feedback, &shownRect);
        }
    };
    bool committed = false, cancelled = false;
    while (!committed && !cancelled) {
        MSG msg;
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // Quitting: give the message back to the loop that ends the run.
            PostQuitMessage((int)msg.wParam);
            cancelled = true;
            break;
        }
        // Another window took the mouse, so the button's release may not arrive here; the drag
        // counts as cancelled.
        if (::GetCapture() != hwnd) {
            cancelled = true;
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            // Signed coordinates: with the mouse captured, points left of or above the window are
            // negative.
            POINT at{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            if (msg.hwnd && msg.hwnd != hwnd)
                MapWindowPoints(msg.hwnd, hwnd, &at, 1);
            const int dx = at.x - point.x, dy = at.y - point.y;
            // Starts from the saved rectangle with the whole distance since the press, so limits
            // applied on one move do not add up over later ones.
            CRect rect = saved;
            if (left) rect.left += dx;
            if (top) rect.top += dy;
            if (right) rect.right += dx;
            if (bottom) rect.bottom += dy;
            if (handle != hitMiddle && !allowInvert) {
                // Edges stay in order and at least the minimum apart.
                const int minWidth = std::abs((int)m_sizeMin.cx), minHeight = std::abs((int)m_sizeMin.cy);
                // The edge being dragged gives way, not its opposite. With edges 10 and 50 and a
                // minimum of 8, dragging left by 60 gives 70, which is put back to 42.
                if (left && rect.Width() < minWidth)
                    rect.left = rect.right - minWidth;
                if (right && rect.Width() < minWidth)
                    rect.right = rect.left + minWidth;
                if (top && rect.Height() < minHeight)
                    rect.top = rect.bottom - minHeight;
                if (bottom && rect.Height() < minHeight)
                    rect.bottom = rect.top + minHeight;
            }
            // Comes after the minimum size, so it has the last word.
            AdjustRect(handle, &rect);
            const CRect previous = m_rect;
            m_rect = rect;
            // A release at the spot of the last move changes nothing and is not reported again.
            if (!previous.EqualRect(&m_rect))
                OnChangedRect(previous);
            if (msg.message == WM_LBUTTONUP)
                committed = true;
            else
                showFrame(&m_rect);
            break;
        }
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                cancelled = true;
            break;
        case WM_RBUTTONDOWN:
            cancelled = true;
            break;
        default:
            // Painting and timers go on during the drag; key presses other than Escape are
            // swallowed above.
            DispatchMessage(&msg);
            break;
        }
    }
    // The frame has to go while the device context is still held.
    showFrame(nullptr);
    if (feedback)
        ::ReleaseDC(hwnd, feedback);
    // Released only if still held here, or the window that took the capture would lose it.
    if (::GetCapture() == hwnd)
        ::ReleaseCapture();
    if (cancelled) {
        m_rect = saved;
        return FALSE;
    }
    if (!allowInvert)
        m_rect.NormalizeRect();
    // A drag that ends with the rectangle it began with gives FALSE, like a cancelled one.
    return !saved.EqualRect(&m_rect);
}
