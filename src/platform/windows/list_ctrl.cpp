/*
 * Wraps a list view window in a class whose methods each turn their arguments into one LVM_
 * message and cast the answer back. Arguments that do not fit the two message parameters travel in
 * an LVCOLUMN or LVITEM on the stack, which lives only until SendMessage returns. No list contents
 * are kept here: rows, texts and states are asked of the control each time. Create has to succeed
 * before the other calls have a window to talk to.
 */
#include "platform/windows/list_ctrl.h"

#include "platform/windows/internal/item_controls.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_LISTVIEW, nullptr, style, rect, parent, id);
}

// A width or subItem of -1 means not given: the mask bit stays clear, and the control then picks
// its own width.
int CListCtrl::InsertColumn(int column, LPCSTR heading, int format, int width, int subItem)
{
    LVCOLUMN data{};
    data.mask = LVCF_TEXT | LVCF_FMT;
    data.fmt = format;
    // The structure also serves requests that write into pszText, so the member is not const;
    // inserting only reads it.
    data.pszText = const_cast<LPSTR>(heading);
    if (width != -1) {
        data.mask |= LVCF_WIDTH;
        data.cx = width;
    }
    if (subItem != -1) {
        data.mask |= LVCF_SUBITEM;
        data.iSubItem = subItem;
    }
    return (int)SendMessage(LVM_INSERTCOLUMN, (WPARAM)column, (LPARAM)&data);
}

BOOL CListCtrl::DeleteColumn(int column) { return (BOOL)SendMessage(LVM_DELETECOLUMN, (WPARAM)column); }
int CListCtrl::GetColumnWidth(int column) const { return (int)SendMessage(LVM_GETCOLUMNWIDTH, (WPARAM)column); }
// The width travels in 16 bits, and the control reads it back as signed. LVSCW_AUTOSIZE, -1, goes
// out as 0xFFFF and arrives as -1 again.
BOOL CListCtrl::SetColumnWidth(int column, int width) { return (BOOL)SendMessage(LVM_SETCOLUMNWIDTH, (WPARAM)column, MAKELPARAM((WORD)width, 0)); }

int CListCtrl::InsertItem(int item, LPCSTR text)
{
    LVITEM data = ItemFieldsRequest(&LVITEM::iItem, item, LVIF_TEXT);
    data.pszText = const_cast<LPSTR>(text);
    return InsertItem(&data);
}

int CListCtrl::InsertItem(const LVITEM* item) { return (int)SendMessage(LVM_INSERTITEM, 0, (LPARAM)item); }

// The row goes in wParam and only the column in the structure; no mask is needed, as this message
// always sets text.
BOOL CListCtrl::SetItemText(int item, int subItem, LPCSTR text)
{
    LVITEM data{};
    data.iSubItem = subItem;
    data.pszText = const_cast<LPSTR>(text);
    return (BOOL)SendMessage(LVM_SETITEMTEXT, (WPARAM)item, (LPARAM)&data);
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    // Holds up to 1023 characters and a terminator. It starts zeroed, so a row that does not exist
    // yields an empty string.
    char buffer[1024] = {};
    LVITEM data{};
    data.iSubItem = subItem;
    data.pszText = buffer;
    data.cchTextMax = sizeof buffer;
    SendMessage(LVM_GETITEMTEXT, (WPARAM)item, (LPARAM)&data);
    return CString(buffer);
}

BOOL CListCtrl::DeleteItem(int item) { return (BOOL)SendMessage(LVM_DELETEITEM, (WPARAM)item); }
BOOL CListCtrl::DeleteAllItems() { return (BOOL)SendMessage(LVM_DELETEALLITEMS); }
int CListCtrl::GetItemCount() const { return (int)SendMessage(LVM_GETITEMCOUNT); }

BOOL CListCtrl::SetItemData(int item, DWORD_PTR value)
{
    LVITEM data = ItemFieldsRequest(&LVITEM::iItem, item, LVIF_PARAM);
    data.lParam = (LPARAM)value;
    return (BOOL)SendMessage(LVM_SETITEM, 0, (LPARAM)&data);
}

DWORD_PTR CListCtrl::GetItemData(int item) const
{
    LVITEM data = ItemFieldsRequest(&LVITEM::iItem, item, LVIF_PARAM);
    SendMessage(LVM_GETITEM, 0, (LPARAM)&data);
    return (DWORD_PTR)data.lParam;
}

// Only the bits in mask change: state 0 with mask LVIS_SELECTED deselects the row. An item of -1
// applies the change to all rows.
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    LVITEM data{};
    data.state = state;
    data.stateMask = mask;
    return (BOOL)SendMessage(LVM_SETITEMSTATE, (WPARAM)item, (LPARAM)&data);
}

UINT CListCtrl::GetItemState(int item, UINT mask) const { return (UINT)SendMessage(LVM_GETITEMSTATE, (WPARAM)item, (LPARAM)mask); }
// The search starts after the given item, so -1 begins at row 0 and the result can be passed back
// in to continue. If only row 2 is selected, LVNI_SELECTED gives 2 from -1, then -1 from 2.
int CListCtrl::GetNextItem(int item, int flags) const { return (int)SendMessage(LVM_GETNEXTITEM, (WPARAM)item, MAKELPARAM((WORD)flags, 0)); }
UINT CListCtrl::GetSelectedCount() const { return (UINT)SendMessage(LVM_GETSELECTEDCOUNT); }
BOOL CListCtrl::EnsureVisible(int item, BOOL partialOk) { return (BOOL)SendMessage(LVM_ENSUREVISIBLE, (WPARAM)item, partialOk); }
// A zero wParam stands for a full mask, so this replaces the whole set of bits and returns the
// previous one.
DWORD CListCtrl::SetExtendedStyle(DWORD style) { return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, (LPARAM)style); }
DWORD CListCtrl::GetExtendedStyle() const { return (DWORD)SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE); }
