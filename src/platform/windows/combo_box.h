// CComboBox: the framework's combo box.
#pragma once

#include "platform/windows/control_messages.h"
#include "platform/windows/item_list_wnd.h"

// The combo box's class name and message numbers, gathered as constants so that CItemListWnd can
// take them as a template argument.
struct ComboBoxCodes {
    static constexpr LPCSTR kWindowClass = WC_COMBOBOX;
    static constexpr UINT kAddString = CB_ADDSTRING, kInsertString = CB_INSERTSTRING, kDeleteString = CB_DELETESTRING,
                          kResetContent = CB_RESETCONTENT, kGetCount = CB_GETCOUNT, kGetCurSel = CB_GETCURSEL,
                          kSetCurSel = CB_SETCURSEL, kGetText = CB_GETLBTEXT, kGetTextLen = CB_GETLBTEXTLEN,
                          kFindString = CB_FINDSTRING, kFindStringExact = CB_FINDSTRINGEXACT,
                          kSelectString = CB_SELECTSTRING, kSetItemData = CB_SETITEMDATA,
                          kGetItemData = CB_GETITEMDATA, kGetItemHeight = CB_GETITEMHEIGHT;
};

// Made once, in item_list_wnd.cpp.
extern template class CItemListWnd<ComboBoxCodes>;

class CComboBox : public CItemListWnd<ComboBoxCodes> {
    DECLARE_DYNAMIC(CComboBox)
public:
    // No buffer size is passed, and the control copies the whole text with its terminator: a text
    // of 5 bytes needs a buffer of 6, that is GetLBTextLen plus 1.
    int GetLBText(int index, LPSTR buffer) const { return ReadText(index, buffer); }
    void GetLBText(int index, CString& text) const { ReadText(index, text); }
    int GetLBTextLen(int index) const { return ReadTextLength(index); }
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;
    BOOL LimitText(int count);
    BOOL SetEditSel(int start, int end);
    DWORD GetEditSel() const;
    // The control keeps one height for the whole box, whatever index is given.
    int SetItemHeight(int index, UINT height);
    // Sets the least width of the dropped list, and the control answers with the same width.
    int SetDroppedWidth(UINT width);
};
