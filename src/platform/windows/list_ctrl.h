// CListCtrl: the framework's list view, in report view.
#pragma once

#include "platform/windows/list_view_messages.h"
#include "platform/windows/wnd.h"

// Adds no data members to CWnd; the control behind the window holds the columns, items and states.
class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The defaults of -1 mean that the width or sub-item was not given.
    int InsertColumn(int column, LPCSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column);
    int GetColumnWidth(int column) const;
    BOOL SetColumnWidth(int column, int width);
    // Returns the row actually used, which differs from the one asked for when that lies outside
    // the list.
    int InsertItem(int item, LPCSTR text);
    int InsertItem(const LVITEM* item);
    BOOL SetItemText(int item, int subItem, LPCSTR text);
    CString GetItemText(int item, int subItem) const;
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    // Returns -1 when no later row matches the flags.
    int GetNextItem(int item, int flags) const;
    UINT GetSelectedCount() const;
    BOOL EnsureVisible(int item, BOOL partialOk);
    // Replaces the whole set of bits; returns the old ones.
    DWORD SetExtendedStyle(DWORD style);
    DWORD GetExtendedStyle() const;
};
