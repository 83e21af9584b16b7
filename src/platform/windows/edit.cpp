/*
 * Turns each CEdit call into one window message to the control, so the text, selection and undo
 * state live in the window and not in this class. A call therefore needs a window made by Create
 * first, and its result is whatever the window procedure returns.
 */
#include "platform/windows/edit.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_EDIT, nullptr, style, rect, parent, id);
}

void CEdit::SetSel(int start, int end, BOOL) { SendMessage(EM_SETSEL, (WPARAM)start, (LPARAM)end); }
// Each half is widened through SHORT to keep its sign: 0xFFFF0000 gives start 0 and end -1, which
// selects everything.
void CEdit::SetSel(DWORD selection, BOOL) { SendMessage(EM_SETSEL, (WPARAM)(SHORT)LOWORD(selection), (LPARAM)(SHORT)HIWORD(selection)); }
DWORD CEdit::GetSel() const { return (DWORD)SendMessage(EM_GETSEL); }
void CEdit::GetSel(int& start, int& end) const
{
    DWORD from = 0, to = 0;
    // The pointers receive full 32-bit positions, while the packed result of the other GetSel has
    // 16 bits for each.
    SendMessage(EM_GETSEL, (WPARAM)&from, (LPARAM)&to);
    start = (int)from;
    end = (int)to;
}
void CEdit::ReplaceSel(LPCSTR text, BOOL canUndo) { SendMessage(EM_REPLACESEL, (WPARAM)canUndo, (LPARAM)text); }
void CEdit::LimitText(int count) { SendMessage(EM_LIMITTEXT, (WPARAM)count); }
void CEdit::SetLimitText(UINT count) { SendMessage(EM_SETLIMITTEXT, count); }
UINT CEdit::GetLimitText() const { return (UINT)SendMessage(EM_GETLIMITTEXT); }
BOOL CEdit::Undo() { return (BOOL)SendMessage(EM_UNDO); }
BOOL CEdit::CanUndo() const { return (BOOL)SendMessage(EM_CANUNDO); }
void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
BOOL CEdit::SetReadOnly(BOOL readOnly) { return (BOOL)SendMessage(EM_SETREADONLY, (WPARAM)readOnly); }
int CEdit::GetLineCount() const { return (int)SendMessage(EM_GETLINECOUNT); }
BOOL CEdit::GetModify() const { return (BOOL)SendMessage(EM_GETMODIFY); }
void CEdit::SetModify(BOOL modified) { SendMessage(EM_SETMODIFY, (WPARAM)modified); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Paste() { SendMessage(WM_PASTE); }
void CEdit::Clear() { SendMessage(WM_CLEAR); }
