// CListBox and CCheckListBox: the framework's list boxes; the check list
// box shows a check box in front of each item.
#pragma once

#include "platform/windows/control_messages.h"
#include "platform/windows/item_list_wnd.h"

// Sent by a check list box to its parent when the user changes a check.
#define CLBN_CHKCHANGE 40

struct ListBoxCodes {
    static constexpr LPCSTR kWindowClass = WC_LISTBOX;
    static constexpr UINT kAddString = LB_ADDSTRING, kInsertString = LB_INSERTSTRING, kDeleteString = LB_DELETESTRING,
                          kResetContent = LB_RESETCONTENT, kGetCount = LB_GETCOUNT, kGetCurSel = LB_GETCURSEL,
                          kSetCurSel = LB_SETCURSEL, kGetText = LB_GETTEXT, kGetTextLen = LB_GETTEXTLEN,
                          kFindString = LB_FINDSTRING, kFindStringExact = LB_FINDSTRINGEXACT,
                          kSelectString = LB_SELECTSTRING, kSetItemData = LB_SETITEMDATA,
                          kGetItemData = LB_GETITEMDATA, kGetItemHeight = LB_GETITEMHEIGHT;
};

// Made once, in item_list_wnd.cpp.
extern template class CItemListWnd<ListBoxCodes>;

class CListBox : public CItemListWnd<ListBoxCodes> {
    DECLARE_DYNAMIC(CListBox)
public:
    int GetSel(int index) const;
    int SetSel(int index, BOOL select = TRUE);
    int GetSelCount() const;
    int GetSelItems(int maximum, int* indexes) const;
    int SelItemRange(BOOL select, int first, int last);
    int GetText(int index, LPSTR buffer) const { return ReadText(index, buffer); }
    void GetText(int index, CString& text) const { ReadText(index, text); }
    int GetTextLen(int index) const { return ReadTextLength(index); }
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
    // A disabled item is greyed and the user cannot change its check.
    void Enable(int index, BOOL enabled = TRUE);
    BOOL IsEnabled(int index) const;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;
};
