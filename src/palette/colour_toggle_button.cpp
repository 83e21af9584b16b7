/*
 * Turns a display state, a colour and a used mark into an owner-drawn swatch. The setters store a
 * value and invalidate only if the window exists, so they may run before it is created; DrawItem
 * reads all three at the next paint. A click steps the state through SetState as well.
 */
#include "palette/colour_toggle_button.h"

#include "palette/solid_fill.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"

namespace {

// Halfway to white: how a faint colour is shown.
COLORREF Faint(COLORREF colour)
{
    // Integer halves: red (255, 0, 0) becomes (255, 127, 127), and white stays white.
    return RGB((GetRValue(colour) + 255) / 2, (GetGValue(colour) + 255) / 2, (GetBValue(colour) + 255) / 2);
}

} // namespace

void CColourToggleButton::SetState(int state)
{
    m_state = state >= 0 && state <= 2 ? state : 0;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CColourToggleButton::SetColour(COLORREF colour)
{
    m_colour = colour;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CColourToggleButton::SetUsed(BOOL used)
{
    m_used = used ? TRUE : FALSE;
    if (m_hWnd)
        Invalidate(FALSE);
}

BOOL CColourToggleButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Stepped first, so a dialog handler run for this click reads the new state; 2 wraps to 0.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
        SetState((m_state + 1) % 3); // and the dialog hears the click too
    return CButton::OnChildNotify(message, wParam, lParam, result);
}

void CColourToggleButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    HDC dc = item->hDC;
    RECT r = item->rcItem;
    FrameRect(dc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
    InflateRect(&r, -1, -1);
    switch (m_state) {
    case 0:
        FillSolid(dc, r, m_colour);
        break;
    case 1:
        FillSolid(dc, r, Faint(m_colour));
        break;
    default: {
        // Invisible: the fabric shows through, crossed out.
        FillSolid(dc, r, RGB(255, 255, 255));
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, r.left, r.top, nullptr);
        LineTo(dc, r.right, r.bottom);
        // LineTo leaves out its end pixel, hence the end one past the left edge.
        MoveToEx(dc, r.right - 1, r.top, nullptr);
        LineTo(dc, r.left - 1, r.bottom);
        SelectObject(dc, old);
        DeleteObject(pen);
        break;
    }
    }
    if (m_used) {
        // About a fifth of each side plus 2: a 20-pixel side gives 24 / 5 + 2 = 6.
        RECT mark{r.left, r.top, r.left + (r.right - r.left + 4) / 5 + 2, r.top + (r.bottom - r.top + 4) / 5 + 2};
        FillRect(dc, &mark, (HBRUSH)GetStockObject(BLACK_BRUSH));
        InflateRect(&mark, -1, -1);
        FillRect(dc, &mark, (HBRUSH)GetStockObject(WHITE_BRUSH));
    }
}
