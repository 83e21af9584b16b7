/*
 * Turns list operations into window messages, with the message numbers taken from the Codes
 * parameter, so that one body of code serves both list boxes and combo boxes. Arguments travel in
 * wParam and lParam, and the control's answer comes back cast to the method's return type, failure
 * codes included. Nothing is checked or remembered here, so the control stays the one holder of
 * items and selection. In the other direction, OnChildNotify offers notifications to the item
 * drawing helper before the base class sees them.
 */
#include "platform/windows/item_list_wnd.h"

#include "platform/windows/combo_box.h"
#include "platform/windows/internal/item_controls.h"
#include "platform/windows/list_box.h"

template <class Codes>
BOOL CItemListWnd<Codes>::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(Codes::kWindowClass, nullptr, style, rect, parent, id);
}

template <class Codes>
int CItemListWnd<Codes>::AddString(LPCSTR text) { return (int)SendMessage(Codes::kAddString, 0, (LPARAM)text); }
template <class Codes>
int CItemListWnd<Codes>::InsertString(int index, LPCSTR text) { return (int)SendMessage(Codes::kInsertString, (WPARAM)index, (LPARAM)text); }
template <class Codes>
int CItemListWnd<Codes>::DeleteString(UINT index) { return (int)SendMessage(Codes::kDeleteString, index); }
template <class Codes>
void CItemListWnd<Codes>::ResetContent() { SendMessage(Codes::kResetContent); }
template <class Codes>
int CItemListWnd<Codes>::GetCount() const { return (int)SendMessage(Codes::kGetCount); }
template <class Codes>
int CItemListWnd<Codes>::GetCurSel() const { return (int)SendMessage(Codes::kGetCurSel); }
// A negative index keeps its sign when widened: -1 becomes a WPARAM with all bits set and reads as
// -1 again once cast back to int.
template <class Codes>
int CItemListWnd<Codes>::SetCurSel(int index) { return (int)SendMessage(Codes::kSetCurSel, (WPARAM)index); }
template <class Codes>
int CItemListWnd<Codes>::FindString(int startAfter, LPCSTR text) const { return (int)SendMessage(Codes::kFindString, (WPARAM)startAfter, (LPARAM)text); }
template <class Codes>
int CItemListWnd<Codes>::FindStringExact(int startAfter, LPCSTR text) const { return (int)SendMessage(Codes::kFindStringExact, (WPARAM)startAfter, (LPARAM)text); }
template <class Codes>
int CItemListWnd<Codes>::SelectString(int startAfter, LPCSTR text) { return (int)SendMessage(Codes::kSelectString, (WPARAM)startAfter, (LPARAM)text); }
template <class Codes>
int CItemListWnd<Codes>::SetItemData(int index, DWORD_PTR data) { return (int)SendMessage(Codes::kSetItemData, (WPARAM)index, (LPARAM)data); }
// The answer is not cut down to int, because the value may be a pointer. A negative answer from
// the control turns into a very large unsigned number here.
template <class Codes>
DWORD_PTR CItemListWnd<Codes>::GetItemData(int index) const { return (DWORD_PTR)SendMessage(Codes::kGetItemData, (WPARAM)index); }
// Shares the item's single value with SetItemData, so a later call of either replaces what the
// other stored. Only the address is passed on; the caller keeps ownership of what it points at.
template <class Codes>
int CItemListWnd<Codes>::SetItemDataPtr(int index, void* data) { return SetItemData(index, (DWORD_PTR)data); }
template <class Codes>
void* CItemListWnd<Codes>::GetItemDataPtr(int index) const { return (void*)GetItemData(index); }
template <class Codes>
int CItemListWnd<Codes>::GetItemHeight(int index) const { return (int)SendMessage(Codes::kGetItemHeight, (WPARAM)index); }

// No buffer size goes with the message, so the caller must provide room for the whole text and its
// terminator; ReadTextLength tells how much that is.
template <class Codes>
int CItemListWnd<Codes>::ReadText(int index, LPSTR buffer) const { return (int)SendMessage(Codes::kGetText, (WPARAM)index, (LPARAM)buffer); }
template <class Codes>
void CItemListWnd<Codes>::ReadText(int index, CString& text) const { ReadItemText(*this, Codes::kGetTextLen, Codes::kGetText, index, text); }
template <class Codes>
int CItemListWnd<Codes>::ReadTextLength(int index) const { return (int)SendMessage(Codes::kGetTextLen, (WPARAM)index); }

template <class Codes>
void CItemListWnd<Codes>::DrawItem(LPDRAWITEMSTRUCT)
{
}

template <class Codes>
void CItemListWnd<Codes>::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

// When the helper takes the message, the base class does not see it, and this method itself leaves
// *result untouched.
template <class Codes>
BOOL CItemListWnd<Codes>::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (HandleOwnItemDrawing(*this, message, lParam))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, result);
}

// The bodies above are visible in this source only, so each kind of control needs its own
// instantiation here for other sources to link against.
template class CItemListWnd<ComboBoxCodes>;
template class CItemListWnd<ListBoxCodes>;
