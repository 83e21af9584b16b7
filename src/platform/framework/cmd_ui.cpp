/*
 * Asks a command target for the state of one command and applies the answer to a menu item or a
 * window. DoUpdate passes this object along OnCmdMsg, and a handler calls back Enable, SetCheck,
 * SetRadio or SetText. These work by position on m_pMenu when it is set, otherwise on m_pOther,
 * and leave a menu item alone when m_pSubMenu is set.
 */
#include "platform/framework/cmd_ui.h"

#include "platform/windows/button.h"
#include "platform/windows/menu.h"
#include "platform/windows/wnd.h"

#include <string>

namespace {

// A menu item rewritten by position as a string item with the flags of its
// state in keep, plus add; a null text keeps its text. Nothing for a
// position the menu does not have.
void RewriteMenuItem(CMenu* menu, UINT index, UINT id, UINT keep, UINT add, LPCSTR text)
{
    UINT state = menu->GetMenuState(index, MF_BYPOSITION);
    if (state == (UINT)-1)
        return;
    char current[512];
    if (!text) {
        menu->GetMenuString(index, current, sizeof current, MF_BYPOSITION);
        text = current;
    }
    // ModifyMenu replaces the item's flags as a whole, so state bits left out of keep are lost:
    // SetRadio(FALSE) clears a check mark this way, while SetText keeps it.
    menu->ModifyMenu(index, MF_BYPOSITION | MF_STRING | (state & keep) | add, id, text);
}

} // namespace

void CCmdUI::Enable(BOOL on)
{
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    } else if (m_pOther) {
        m_pOther->EnableWindow(on);
    }
    // Set even when no item or window was touched, because DoUpdate takes it as a sign that the
    // state was already decided.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check)
{
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther) {
        m_pOther->SendMessage(BM_SETCHECK, (WPARAM)check, 0);
    }
}

void CCmdUI::SetRadio(BOOL on)
{
    if (m_pMenu) {
        if (!m_pSubMenu)
            RewriteMenuItem(m_pMenu, m_nIndex, m_nID, MF_GRAYED | MF_DISABLED, on ? MF_CHECKED | MFT_RADIOCHECK : 0,
                            nullptr);
        return;
    }
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(LPCSTR text)
{
    if (m_pMenu) {
        if (!m_pSubMenu)
            RewriteMenuItem(m_pMenu, m_nIndex, m_nID, MF_GRAYED | MF_DISABLED | MF_CHECKED | MFT_RADIOCHECK, 0, text);
    } else if (m_pOther) {
        m_pOther->SetWindowText(text);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (m_nID == 0 || !target)
        return TRUE;
    m_bEnableChanged = FALSE;
    m_bContinueRouting = FALSE;
    BOOL handled = target->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!handled && disableIfNoHandler && !m_bEnableChanged) {
        // With a handler info record, MFC routing looks for the command's handler without running
        // it, so the item is enabled exactly when one is found.
        AFX_CMDHANDLERINFO info{nullptr};
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}
