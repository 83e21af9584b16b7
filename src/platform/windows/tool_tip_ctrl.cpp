/*
 * Wraps the tooltip window's messages in methods. Those that concern a single tool first build a
 * TOOLINFO with ToolFor, whose owner and id the control uses to find the tool, so later calls must
 * pass the window and id that the tool was added with. The tools themselves live in the control,
 * and Create has to come before the other calls.
 */
#include "platform/windows/tool_tip_ctrl.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {

TOOLINFO ToolFor(CWnd* window, UINT_PTR id, LPCSTR text, LPCRECT rect)
{
    TOOLINFO info{};
    info.cbSize = sizeof info;
    HWND hwnd = window ? window->m_hWnd : nullptr;
    // An id or rectangle describes a part of the window, which then owns the tool itself. With
    // neither, the window as a whole is the tool, and its parent, if it has one, is asked for
    // texts.
    if (rect || id) {
        info.hwnd = hwnd;
        info.uId = id;
        if (rect)
            info.rect = *rect;
    } else {
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = ::GetParent(hwnd) ? ::GetParent(hwnd) : hwnd;
        info.uId = (UINT_PTR)hwnd;
    }
    // The cast only satisfies the field's type; the control reads the text and does not write to
    // it.
    info.lpszText = const_cast<LPSTR>(text);
    return info;
}

} // namespace

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    return CreateEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | style, 0, 0, 0, 0, parent ? parent->m_hWnd : nullptr, nullptr);
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCSTR text, LPCRECT rect, UINT_PTR id)
{
    TOOLINFO info = ToolFor(window, id, text, rect);
    return (BOOL)SendMessage(TTM_ADDTOOL, 0, (LPARAM)&info);
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR id)
{
    TOOLINFO info = ToolFor(window, id, nullptr, nullptr);
    SendMessage(TTM_DELTOOL, 0, (LPARAM)&info);
}

void CToolTipCtrl::UpdateTipText(LPCSTR text, CWnd* window, UINT_PTR id)
{
    TOOLINFO info = ToolFor(window, id, text, nullptr);
    SendMessage(TTM_UPDATETIPTEXT, 0, (LPARAM)&info);
}

void CToolTipCtrl::SetToolRect(CWnd* window, UINT_PTR id, LPCRECT rect)
{
    TOOLINFO info = ToolFor(window, id, nullptr, rect);
    SendMessage(TTM_NEWTOOLRECT, 0, (LPARAM)&info);
}

void CToolTipCtrl::RelayEvent(LPMSG msg) { SendMessage(TTM_RELAYEVENT, 0, (LPARAM)msg); }
void CToolTipCtrl::Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, (WPARAM)activate); }
void CToolTipCtrl::SetDelayTime(UINT milliseconds) { SendMessage(TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM((WORD)milliseconds, 0)); }
int CToolTipCtrl::GetToolCount() const { return (int)SendMessage(TTM_GETTOOLCOUNT); }
void CToolTipCtrl::Pop() { SendMessage(TTM_POP); }
void CToolTipCtrl::Popup() { SendMessage(TTM_POPUP); }
