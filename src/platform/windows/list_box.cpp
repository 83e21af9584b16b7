#include "platform/windows/list_box.h"

#include "platform/windows/internal/item_controls.h"

#include "platform/windows/message_queue.h"
#include "platform/windows/internal/check_list_messages.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_LISTBOX, nullptr, style, rect, parent, id);
}

int CListBox::AddString(LPCSTR text) { return (int)SendMessage(LB_ADDSTRING, 0, (LPARAM)text); }
int CListBox::InsertString(int index, LPCSTR text) { return (int)SendMessage(LB_INSERTSTRING, (WPARAM)index, (LPARAM)text); }
int CListBox::DeleteString(UINT index) { return (int)SendMessage(LB_DELETESTRING, index); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::GetCount() const { return (int)SendMessage(LB_GETCOUNT); }
int CListBox::GetCurSel() const { return (int)SendMessage(LB_GETCURSEL); }
int CListBox::SetCurSel(int index) { return (int)SendMessage(LB_SETCURSEL, (WPARAM)index); }
int CListBox::GetSel(int index) const { return (int)SendMessage(LB_GETSEL, (WPARAM)index); }
int CListBox::SetSel(int index, BOOL select) { return (int)SendMessage(LB_SETSEL, (WPARAM)select, (LPARAM)index); }
int CListBox::GetSelCount() const { return (int)SendMessage(LB_GETSELCOUNT); }
int CListBox::GetSelItems(int maximum, int* indexes) const { return (int)SendMessage(LB_GETSELITEMS, (WPARAM)maximum, (LPARAM)indexes); }
int CListBox::SelItemRange(BOOL select, int first, int last) { return (int)SendMessage(LB_SELITEMRANGE, (WPARAM)select, MAKELPARAM((WORD)first, (WORD)last)); }
int CListBox::GetText(int index, LPSTR buffer) const { return (int)SendMessage(LB_GETTEXT, (WPARAM)index, (LPARAM)buffer); }
void CListBox::GetText(int index, CString& text) const { ReadItemText(*this, LB_GETTEXTLEN, LB_GETTEXT, index, text); }
int CListBox::GetTextLen(int index) const { return (int)SendMessage(LB_GETTEXTLEN, (WPARAM)index); }
int CListBox::FindString(int startAfter, LPCSTR text) const { return (int)SendMessage(LB_FINDSTRING, (WPARAM)startAfter, (LPARAM)text); }
int CListBox::FindStringExact(int startAfter, LPCSTR text) const { return (int)SendMessage(LB_FINDSTRINGEXACT, (WPARAM)startAfter, (LPARAM)text); }
int CListBox::SelectString(int startAfter, LPCSTR text) { return (int)SendMessage(LB_SELECTSTRING, (WPARAM)startAfter, (LPARAM)text); }
int CListBox::SetItemData(int index, DWORD_PTR data) { return (int)SendMessage(LB_SETITEMDATA, (WPARAM)index, (LPARAM)data); }
DWORD_PTR CListBox::GetItemData(int index) const { return (DWORD_PTR)SendMessage(LB_GETITEMDATA, (WPARAM)index); }
int CListBox::SetItemDataPtr(int index, void* data) { return SetItemData(index, (DWORD_PTR)data); }
void* CListBox::GetItemDataPtr(int index) const { return (void*)GetItemData(index); }
int CListBox::SetTopIndex(int index) { return (int)SendMessage(LB_SETTOPINDEX, (WPARAM)index); }
int CListBox::GetTopIndex() const { return (int)SendMessage(LB_GETTOPINDEX); }
int CListBox::GetItemRect(int index, LPRECT rect) const { return (int)SendMessage(LB_GETITEMRECT, (WPARAM)index, (LPARAM)rect); }
UINT CListBox::ItemFromPoint(CPoint point, BOOL& outside) const
{
    DWORD answer = (DWORD)SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM((WORD)point.x, (WORD)point.y));
    outside = HIWORD(answer) != 0;
    return LOWORD(answer);
}
void CListBox::SetHorizontalExtent(int extent) { SendMessage(LB_SETHORIZONTALEXTENT, (WPARAM)extent); }
int CListBox::GetHorizontalExtent() const { return (int)SendMessage(LB_GETHORIZONTALEXTENT); }
int CListBox::SetCaretIndex(int index, BOOL scroll) { return (int)SendMessage(LB_SETCARETINDEX, (WPARAM)index, scroll); }
int CListBox::GetCaretIndex() const { return (int)SendMessage(LB_GETCARETINDEX); }
int CListBox::SetItemHeight(int index, UINT height) { return (int)SendMessage(LB_SETITEMHEIGHT, (WPARAM)index, MAKELPARAM((WORD)height, 0)); }
int CListBox::GetItemHeight(int index) const { return (int)SendMessage(LB_GETITEMHEIGHT, (WPARAM)index); }

void CListBox::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (HandleOwnItemDrawing(*this, message, lParam))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CCheckListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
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

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Items added after binding get their check boxes too.
    LRESULT result = CListBox::WindowProc(message, wParam, lParam);
    if (message == LB_ADDSTRING || message == LB_INSERTSTRING)
        ::SendMessage(m_hWnd, LBX_SHOWCHECKS, TRUE, 0);
    return result;
}

BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return CListBox::OnChildNotify(message, wParam, lParam, result);
}

void CCheckListBox::PreSubclassWindow()
{
    EnableChecks();
}
