/*
 * Reads a combo box's selected text and drives the scroll bar of a dialog that shows part of a
 * longer list. WindowProc picks out messages from the dialog's own bar and passes every other
 * message to CHelpDialog.
 */
#include "threads/chart_dialog_controls.h"

#include "foundation/scroll_step.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/messages.h"

#include <algorithm>
#include <string>

CString SelectedComboText(HWND dialog, int id)
{
    const int selected = (int)::SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
    if (selected < 0)
        return CString();
    const int length = (int)::SendDlgItemMessage(dialog, id, CB_GETLBTEXTLEN, (WPARAM)selected, 0);
    // One extra byte holds the terminating null that CB_GETLBTEXT writes; max turns an error
    // length of -1 into 0.
    std::string text((size_t)std::max(length, 0) + 1, '\0');
    ::SendDlgItemMessage(dialog, id, CB_GETLBTEXT, (WPARAM)selected, (LPARAM)text.data());
    return text.c_str();
}

CScrolledRowsDialog::CScrolledRowsDialog(UINT templateId, CWnd* parent, int scrollBarId, int pageRows)
    : CHelpDialog(templateId, parent), m_scrollBarId(scrollBarId), m_pageRows(pageRows)
{
}

int CScrolledRowsDialog::ScrollPosition() const
{
    return ::GetScrollPos(::GetDlgItem(m_hWnd, m_scrollBarId), SB_CTL);
}

void CScrolledRowsDialog::OnVScroll(int code, int thumb)
{
    // The rows are stored while the bar still stands at its old position, which tells which list
    // items they belong to. After SetScrollPos, typed text would land in the wrong items.
    UpdateData(TRUE);
    StoreVisibleRows();
    HWND bar = ::GetDlgItem(m_hWnd, m_scrollBarId);
    int low = 0, high = 0;
    ::GetScrollRange(bar, SB_CTL, &low, &high);
    const int current = ScrollPosition();
    const int next = ScrolledPosition(code, current, thumb, {1, m_pageRows, low, high});
    if (next == current)
        return;
    ::SetScrollPos(bar, SB_CTL, next, TRUE);
    ShowScrolledRows();
}

LRESULT CScrolledRowsDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL && (HWND)lParam == ::GetDlgItem(m_hWnd, m_scrollBarId)) {
        OnVScroll(LOWORD(wParam), HIWORD(wParam));
        return 0;
    }
    return CHelpDialog::WindowProc(message, wParam, lParam);
}
