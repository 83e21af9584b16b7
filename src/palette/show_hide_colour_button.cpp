/*
 * A click comes back from the parent as the button's own notification and advances the state; each
 * change of state or colour invalidates the window, and DrawItem then paints everything afresh
 * from the fields. Both can be set before the window exists, since only the repaint needs a
 * handle.
 */
#include "palette/show_hide_colour_button.h"

#include "foundation/dialog_helpers.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "view/drawing_layer.h"

#include <algorithm>

void CShowHideColourButton::SetState(int state)
{
    m_state = state;
    if (m_hWnd)
        InvalidateRect(nullptr, TRUE);
}

void CShowHideColourButton::SetColour(COLORREF colour)
{
    m_colour = colour;
    if (m_hWnd)
        InvalidateRect(nullptr, TRUE);
}

BOOL CShowHideColourButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        // The remainder closes the cycle: from 2, (2 + 1) % 3 gives 0.
        SetState((m_state + 1) % 3);
        return TRUE;
    }
    return CButton::OnChildNotify(message, wParam, lParam, result);
}

void CShowHideColourButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    HDC dc = item->hDC;
    RECT r = item->rcItem;
    const int side = std::min(r.right - r.left, r.bottom - r.top);
    r.right = r.left + side;
    r.bottom = r.top + side;
    Draw3DFrame(dc, &r);
    FillRectOnDC(dc, r.left, r.top, r.right, r.bottom, m_colour);
    if (m_state == 1 || m_state == 2) {
        InflateRect(&r, -2, -2);
        // The black 5-wide pass goes first, so the white 3-wide pass over it leaves a dark edge
        // along the stroke.
        for (int pass = 0; pass < 2; ++pass) {
            HPEN pen = CreatePen(PS_SOLID, pass == 0 ? 5 : 3, pass == 0 ? RGB(0, 0, 0) : RGB(255, 255, 255));
            HGDIOBJ old = SelectObject(dc, pen);
            MoveToEx(dc, r.left, r.bottom, nullptr);
            LineTo(dc, r.right, r.top);
            if (m_state == 2) {
                MoveToEx(dc, r.right, r.bottom, nullptr);
                LineTo(dc, r.left, r.top);
            }
            // The pen must leave the device context before it is deleted.
            SelectObject(dc, old);
            DeleteObject(pen);
        }
        InflateRect(&r, 2, 2);
    }
    if (m_used) {
        // For a square 20 wide, (20 + 4) / 5 + 2 makes a black mark of 6, with white 4 inside.
        RECT mark{r.left, r.top, r.left + (r.right - r.left + 4) / 5 + 2, r.top + (r.bottom - r.top + 4) / 5 + 2};
        FillRectOnDC(dc, mark.left, mark.top, mark.right, mark.bottom, RGB(0, 0, 0));
        InflateRect(&mark, -1, -1);
        FillRectOnDC(dc, mark.left, mark.top, mark.right, mark.bottom, RGB(255, 255, 255));
    }
}
