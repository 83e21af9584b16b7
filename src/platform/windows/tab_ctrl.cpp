/*
 * Wraps the tab control's window class in a framework object that keeps no tabs itself: its
 * methods forward to the control as TCM_ messages and cast the replies.
 */
#include "platform/windows/tab_ctrl.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_TABCONTROL, nullptr, style, rect, parent, id);
}

LONG CTabCtrl::InsertItem(int index, LPCSTR text)
{
    // Zeroed so that the fields the mask leaves out hold no stray values; the mask names the text
    // as the only valid one.
    TCITEM item{};
    item.mask = TCIF_TEXT;
    // The cast is needed because TCITEM also serves for reading text back and so has a writable
    // pointer. Inserting only reads the text.
    item.pszText = const_cast<LPSTR>(text);
    return InsertItem(index, &item);
}

LONG CTabCtrl::InsertItem(int index, TCITEM* item) { return (LONG)SendMessage(TCM_INSERTITEM, (WPARAM)index, (LPARAM)item); }
BOOL CTabCtrl::DeleteItem(int index) { return (BOOL)SendMessage(TCM_DELETEITEM, (WPARAM)index); }
BOOL CTabCtrl::DeleteAllItems() { return (BOOL)SendMessage(TCM_DELETEALLITEMS); }
int CTabCtrl::GetItemCount() const { return (int)SendMessage(TCM_GETITEMCOUNT); }
int CTabCtrl::GetCurSel() const { return (int)SendMessage(TCM_GETCURSEL); }
int CTabCtrl::SetCurSel(int index) { return (int)SendMessage(TCM_SETCURSEL, (WPARAM)index); }
BOOL CTabCtrl::GetItem(int index, TCITEM* item) const { return (BOOL)SendMessage(TCM_GETITEM, (WPARAM)index, (LPARAM)item); }
BOOL CTabCtrl::SetItem(int index, TCITEM* item) { return (BOOL)SendMessage(TCM_SETITEM, (WPARAM)index, (LPARAM)item); }
BOOL CTabCtrl::GetItemRect(int index, LPRECT rect) const { return (BOOL)SendMessage(TCM_GETITEMRECT, (WPARAM)index, (LPARAM)rect); }
// Changes the rectangle in place: TRUE goes from a display area to the window around it, FALSE the
// other way.
void CTabCtrl::AdjustRect(BOOL larger, LPRECT rect) { SendMessage(TCM_ADJUSTRECT, (WPARAM)larger, (LPARAM)rect); }
// Width and height share one parameter, cx in the low word and cy in the high, so each keeps just
// 16 bits.
void CTabCtrl::SetPadding(CSize size) { SendMessage(TCM_SETPADDING, 0, MAKELPARAM((WORD)size.cx, (WORD)size.cy)); }
