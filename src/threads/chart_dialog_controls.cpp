#include "threads/chart_dialog_controls.h"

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
    std::string text((size_t)std::max(length, 0) + 1, '\0');
    ::SendDlgItemMessage(dialog, id, CB_GETLBTEXT, (WPARAM)selected, (LPARAM)text.data());
    return text.c_str();
}

int ScrollBarTarget(UINT code, UINT thumb, int current, int page, int first, int last)
{
    int next = current;
    switch (code) {
    case SB_LINEUP: next = current - 1; break;
    case SB_LINEDOWN: next = current + 1; break;
    case SB_PAGEUP: next = current - page; break;
    case SB_PAGEDOWN: next = current + page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = (int)thumb; break;
    case SB_TOP: next = first; break;
    case SB_BOTTOM: next = last; break;
    default: break;
    }
    return std::clamp(next, first, std::max(first, last));
}
