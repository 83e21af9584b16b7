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
