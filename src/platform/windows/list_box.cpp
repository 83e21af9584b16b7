/*
 * Sends the messages particular to list boxes and adds check boxes through the LBX_ messages,
 * leaving items and checks with the control rather than the object. A check list box asks for its
 * checks when it is created, when it is bound to a window, and again after an item is added or
 * inserted.
 */
#include "platform/windows/list_box.h"

#include "platform/windows/message_queue.h"
#include "platform/windows/internal/check_list_messages.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

int CListBox::GetSel(int index) const { return (int)SendMessage(LB_GETSEL, (WPARAM)index); }
// The flag travels in wParam and the index in lParam, the reverse of the argument order.
int CListBox::SetSel(int index, BOOL select) { return (int)SendMessage(LB_SETSEL, (WPARAM)select, (LPARAM)index); }
int CListBox::GetSelCount() const { return (int)SendMessage(LB_GETSELCOUNT); }
int CListBox::GetSelItems(int maximum, int* indexes) const { return (int)SendMessage(LB_GETSELITEMS, (WPARAM)maximum, (LPARAM)indexes); }
// Both ends share one lParam as 16-bit halves, so first and last must each fit in 16 bits.
int CListBox::SelItemRange(BOOL select, int first, int last) { return (int)SendMessage(LB_SELITEMRANGE, (WPARAM)select, MAKELPARAM((WORD)first, (WORD)last)); }
int CListBox::SetTopIndex(int index) { return (int)SendMessage(LB_SETTOPINDEX, (WPARAM)index); }
int CListBox::GetTopIndex() const { return (int)SendMessage(LB_GETTOPINDEX); }
int CListBox::GetItemRect(int index, LPRECT rect) const { return (int)SendMessage(LB_GETITEMRECT, (WPARAM)index, (LPARAM)rect); }
UINT CListBox::ItemFromPoint(CPoint point, BOOL& outside) const
{
    // The answer packs the item into the low word and the outside flag into the high word:
    // 0x00010004 means item 4, with the point beyond the items.
    DWORD answer = (DWORD)SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM((WORD)point.x, (WORD)point.y));
    outside = HIWORD(answer) != 0;
    return LOWORD(answer);
}
void CListBox::SetHorizontalExtent(int extent) { SendMessage(LB_SETHORIZONTALEXTENT, (WPARAM)extent); }
int CListBox::GetHorizontalExtent() const { return (int)SendMessage(LB_GETHORIZONTALEXTENT); }
int CListBox::SetCaretIndex(int index, BOOL scroll) { return (int)SendMessage(LB_SETCARETINDEX, (WPARAM)index, scroll); }
int CListBox::GetCaretIndex() const { return (int)SendMessage(LB_GETCARETINDEX); }
int CListBox::SetItemHeight(int index, UINT height) { return (int)SendMessage(LB_SETITEMHEIGHT, (WPARAM)index, MAKELPARAM((WORD)height, 0)); }

BOOL CCheckListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // Checks can only be asked for once there is a window to receive the message, so a failed
    // creation returns first.
    if (!CListBox::Create(style, rect, parent, id))
        return FALSE;
    EnableChecks();
    return TRUE;
}

void CCheckListBox::EnableChecks()
{
    SendMessage(LBX_SHOWCHECKS, TRUE);
}

void CCheckListBox::SetCheck(int index, int check)
{
    SendMessage(LBX_SETCHECK, (WPARAM)index, check);
}

int CCheckListBox::GetCheck(int index) const
{
    return (int)SendMessage(LBX_GETCHECK, (WPARAM)index);
}

void CCheckListBox::Enable(int index, BOOL enabled)
{
    SendMessage(LBX_ENABLEITEM, (WPARAM)index, enabled ? 1 : 0);
}

BOOL CCheckListBox::IsEnabled(int index) const
{
    return (BOOL)SendMessage(LBX_ISITEMENABLED, (WPARAM)index);
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Items added after binding get their check boxes too.
    LRESULT result = CListBox::WindowProc(message, wParam, lParam);
    // Done after the base class has handled the message, when the new item is already in the list.
    // The earlier result is kept, so the caller gets the answer to its own message and not to this
    // one.
    if (message == LB_ADDSTRING || message == LB_INSERTSTRING)
        ::SendMessage(m_hWnd, LBX_SHOWCHECKS, TRUE, 0);
    return result;
}

BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return CListBox::OnChildNotify(message, wParam, lParam, result);
}

// Binding the object to a window that already exists does not pass through Create, so the checks
// are switched on here as well.
void CCheckListBox::PreSubclassWindow()
{
    EnableChecks();
}
