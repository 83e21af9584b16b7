// CEdit: the framework's edit box.
#pragma once

#include "platform/windows/wnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void SetSel(DWORD selection, BOOL noScroll = FALSE);
    // Packs the start in the low word and the end in the high word: a selection from 2 to 5 gives
    // 0x00050002.
    DWORD GetSel() const;
    void GetSel(int& start, int& end) const;
    void ReplaceSel(LPCSTR text, BOOL canUndo = FALSE);
    // A count of 0 lifts the limit on typing; a text already longer than a new limit is not cut.
    void LimitText(int count = 0);
    void SetLimitText(UINT count);
    UINT GetLimitText() const;
    BOOL Undo();
    BOOL CanUndo() const;
    void EmptyUndoBuffer();
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    int GetLineCount() const;
    BOOL GetModify() const;
    void SetModify(BOOL modified = TRUE);
    void Cut();
    void Copy();
    void Paste();
    void Clear();
};
