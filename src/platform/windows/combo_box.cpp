#include "platform/windows/combo_box.h"

#include "platform/windows/internal/item_controls.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_COMBOBOX, nullptr, style, rect, parent, id);
}

int CComboBox::AddString(LPCSTR text) { return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)text); }
int CComboBox::InsertString(int index, LPCSTR text) { return (int)SendMessage(CB_INSERTSTRING, (WPARAM)index, (LPARAM)text); }
int CComboBox::DeleteString(UINT index) { return (int)SendMessage(CB_DELETESTRING, index); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::GetCount() const { return (int)SendMessage(CB_GETCOUNT); }
int CComboBox::GetCurSel() const { return (int)SendMessage(CB_GETCURSEL); }
int CComboBox::SetCurSel(int index) { return (int)SendMessage(CB_SETCURSEL, (WPARAM)index); }
int CComboBox::GetLBText(int index, LPSTR buffer) const { return (int)SendMessage(CB_GETLBTEXT, (WPARAM)index, (LPARAM)buffer); }
void CComboBox::GetLBText(int index, CString& text) const { ReadItemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index, text); }
int CComboBox::GetLBTextLen(int index) const { return (int)SendMessage(CB_GETLBTEXTLEN, (WPARAM)index); }
int CComboBox::FindString(int startAfter, LPCSTR text) const { return (int)SendMessage(CB_FINDSTRING, (WPARAM)startAfter, (LPARAM)text); }
int CComboBox::FindStringExact(int startAfter, LPCSTR text) const { return (int)SendMessage(CB_FINDSTRINGEXACT, (WPARAM)startAfter, (LPARAM)text); }
int CComboBox::SelectString(int startAfter, LPCSTR text) { return (int)SendMessage(CB_SELECTSTRING, (WPARAM)startAfter, (LPARAM)text); }
int CComboBox::SetItemData(int index, DWORD_PTR data) { return (int)SendMessage(CB_SETITEMDATA, (WPARAM)index, (LPARAM)data); }
DWORD_PTR CComboBox::GetItemData(int index) const { return (DWORD_PTR)SendMessage(CB_GETITEMDATA, (WPARAM)index); }
int CComboBox::SetItemDataPtr(int index, void* data) { return SetItemData(index, (DWORD_PTR)data); }
void* CComboBox::GetItemDataPtr(int index) const { return (void*)GetItemData(index); }
void CComboBox::ShowDropDown(BOOL show) { SendMessage(CB_SHOWDROPDOWN, (WPARAM)show); }
BOOL CComboBox::GetDroppedState() const { return (BOOL)SendMessage(CB_GETDROPPEDSTATE); }
BOOL CComboBox::LimitText(int count) { return (BOOL)SendMessage(CB_LIMITTEXT, (WPARAM)count); }
BOOL CComboBox::SetEditSel(int start, int end) { return (BOOL)SendMessage(CB_SETEDITSEL, 0, MAKELPARAM((WORD)start, (WORD)end)); }
DWORD CComboBox::GetEditSel() const { return (DWORD)SendMessage(CB_GETEDITSEL); }
int CComboBox::SetItemHeight(int index, UINT height) { return (int)SendMessage(CB_SETITEMHEIGHT, (WPARAM)index, (LPARAM)height); }
int CComboBox::GetItemHeight(int index) const { return (int)SendMessage(CB_GETITEMHEIGHT, (WPARAM)index); }
int CComboBox::SetDroppedWidth(UINT width) { return (int)SendMessage(CB_SETDROPPEDWIDTH, width); }

void CComboBox::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (HandleOwnItemDrawing(*this, message, lParam))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}
