/*
 * Answers tooltip text requests for bar buttons and shows a button's popup menu.
 */
#include "shell/bar_button_menu.h"

#include "platform/windows/menu.h"
#include "platform/windows/tool_tip_messages.h"
#include "platform/windows/wnd.h"

#include <cstring>

BOOL AnswerBarButtonToolTip(LPARAM lParam, LRESULT* result, const std::function<CString(int id)>& textOf)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header || header->code != TTN_NEEDTEXT)
        return FALSE;
    // The wider structure may be read only once the code is known to be TTN_NEEDTEXT.
    auto* tip = reinterpret_cast<TOOLTIPTEXT*>(lParam);
    tip->szText[0] = 0;
    tip->lpszText = tip->szText;
    const int id = (tip->uFlags & TTF_IDISHWND) ? ::GetDlgCtrlID((HWND)header->idFrom) : (int)header->idFrom;
    const CString text = textOf(id);
    std::strncpy(tip->szText, text, sizeof tip->szText - 1);
    // strncpy writes no terminator when the text fills the buffer.
    tip->szText[sizeof tip->szText - 1] = 0;
    if (result)
        *result = 0;
    return TRUE;
}

void TrackBarButtonMenu(CWnd* button, HMENU menu)
{
    RECT rect{};
    button->GetWindowRect(&rect);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN, rect.right, rect.top, 0, button->m_hWnd, nullptr);
    // The chosen command travels as an id in a posted WM_COMMAND, so the menu may go now.
    DestroyMenu(menu);
}
