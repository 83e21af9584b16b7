// CTabCtrl: the framework's tab control.
#pragma once

#include "platform/windows/wnd.h"

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    LONG InsertItem(int index, LPCSTR text);
    LONG InsertItem(int index, TCITEM* item);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    BOOL GetItem(int index, TCITEM* item) const;
    BOOL SetItem(int index, TCITEM* item);
    BOOL GetItemRect(int index, LPRECT rect) const;
    // Window rectangle to page area (larger FALSE) or back (TRUE).
    void AdjustRect(BOOL larger, LPRECT rect);
    void SetPadding(CSize size);
};
