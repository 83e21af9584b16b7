// CItemListWnd: what a list box and a combo box offer alike, a list of
// text items with a selection and a value each, each kind through its own
// message codes (Codes: ListBoxCodes in list_box.h, ComboBoxCodes in
// combo_box.h). It keeps no data of its own, so a framework object of
// either kind stays a bare window.
#pragma once

#include "platform/windows/wnd.h"

template <class Codes>
class CItemListWnd : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AddString(LPCSTR text);
    int InsertString(int index, LPCSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int FindString(int startAfter, LPCSTR text) const;
    int FindStringExact(int startAfter, LPCSTR text) const;
    int SelectString(int startAfter, LPCSTR text);
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int SetItemDataPtr(int index, void* data);
    void* GetItemDataPtr(int index) const;
    int GetItemHeight(int index) const;

    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    // An item's text, which each kind offers under its own name.
    int ReadText(int index, LPSTR buffer) const;
    void ReadText(int index, CString& text) const;
    int ReadTextLength(int index) const;
};
