// CCmdUI: what an update handler (ON_UPDATE_COMMAND_UI) gets for one menu
// item, toolbar button, status bar pane or control, to enable, check or
// retitle it.
#pragma once

#include "platform/base/windows_types.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    // A menu item: the menu that holds it (m_nIndex is its position).
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    // Anything else: the bar or control.
    CWnd* m_pOther = nullptr;
    UINT m_nIndexMax = 0;

    virtual void Enable(BOOL on = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(LPCSTR text);
    // Lets the request go on to the next target after this handler.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks the target (which routes on) for the state. Without an update
    // handler and with disableIfNoHandler, an item whose command nobody
    // handles is disabled. TRUE when an update handler answered.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};
