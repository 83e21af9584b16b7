/*
 * Wraps button and static controls in framework classes. The objects keep no state of their own
 * here: most methods turn into one message to the control, whose window procedure holds the check
 * state and image. Parent notifications come back through OnChildNotify, which offers them to
 * owner drawing first and then to CWnd.
 */
#include "platform/windows/button.h"

#include "platform/windows/internal/item_controls.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CButton::Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_BUTTON, caption, style, rect, parent, id);
}

int CButton::GetCheck() const { return (int)SendMessage(BM_GETCHECK); }
void CButton::SetCheck(int check) { SendMessage(BM_SETCHECK, (WPARAM)check); }
// For a button this is the check state combined with the BST_PUSHED and BST_FOCUS bits.
UINT CButton::GetState() const { return (UINT)SendMessage(BM_GETSTATE); }
void CButton::SetState(BOOL highlight) { SendMessage(BM_SETSTATE, (WPARAM)highlight); }
// The low 16 bits of the window style belong to the control class; the high ones are general
// window styles.
UINT CButton::GetButtonStyle() const { return (UINT)(GetStyle() & 0xFFFF); }
// The button procedure accepts only a change between plain and default push buttons and ignores
// other styles.
void CButton::SetButtonStyle(UINT style, BOOL redraw) { SendMessage(BM_SETSTYLE, style, redraw); }
// Returns the image set before, which the control does not free.
HBITMAP CButton::SetBitmap(HBITMAP bitmap) { return (HBITMAP)SendMessage(BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bitmap); }
HBITMAP CButton::GetBitmap() const { return (HBITMAP)SendMessage(BM_GETIMAGE, IMAGE_BITMAP); }

// Draws nothing by default; an owner-drawn button overrides it.
void CButton::DrawItem(LPDRAWITEMSTRUCT)
{
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (HandleOwnDrawing(*this, message, lParam, result))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CStatic::Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_STATIC, text, style, rect, parent, id);
}

HBITMAP CStatic::SetBitmap(HBITMAP bitmap) { return (HBITMAP)SendMessage(STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bitmap); }
HBITMAP CStatic::GetBitmap() const { return (HBITMAP)SendMessage(STM_GETIMAGE, IMAGE_BITMAP); }
HICON CStatic::SetIcon(HICON icon) { return (HICON)SendMessage(STM_SETICON, (WPARAM)icon); }
HICON CStatic::GetIcon() const { return (HICON)SendMessage(STM_GETICON); }

void CStatic::DrawItem(LPDRAWITEMSTRUCT)
{
}

// When HandleOwnDrawing takes the message, CWnd does not see it.
BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (HandleOwnDrawing(*this, message, lParam, result))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}
