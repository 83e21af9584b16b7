// CListBox and CCheckListBox: the framework's list boxes; the check list
// box shows a check box in front of each item.
#pragma once

#include "platform/windows/wnd.h"

// Sent by a check list box to its parent when the user changes a check.
#define CLBN_CHKCHANGE 40

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AddString(LPCSTR text);
    int InsertString(int index, LPCSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetSel(int index) const;
    int SetSel(int index, BOOL select = TRUE);
    int GetSelCount() const;
    int GetSelItems(int maximum, int* indexes) const;
    int SelItemRange(BOOL select, int first, int last);
    int GetText(int index, LPSTR buffer) const;
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
    int FindString(int startAfter, LPCSTR text) const;
    int FindStringExact(int startAfter, LPCSTR text) const;
    int SelectString(int startAfter, LPCSTR text);
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int SetItemDataPtr(int index, void* data);
    void* GetItemDataPtr(int index) const;
    int SetTopIndex(int index);
    int GetTopIndex() const;
    int GetItemRect(int index, LPRECT rect) const;
    // The item nearest the point; outside is set when the point lies
    // beyond the items.
    UINT ItemFromPoint(CPoint point, BOOL& outside) const;
    void SetHorizontalExtent(int extent);
    int GetHorizontalExtent() const;
    int SetCaretIndex(int index, BOOL scroll = TRUE);
    int GetCaretIndex() const;
    int SetItemHeight(int index, UINT height);
    int GetItemHeight(int index) const;

    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CCheckListBox : public CListBox {
    DECLARE_DYNAMIC(CCheckListBox)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Gives the items their check boxes; DDX_Control and SubclassWindow do
    // it when they bind the object.
    void EnableChecks();
    void SetCheck(int index, int check);
    int GetCheck(int index) const;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;
};
