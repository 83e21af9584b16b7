// CToolTipCtrl: the framework's tooltip control.
#pragma once

#include "platform/windows/tool_tip_messages.h"
#include "platform/windows/wnd.h"

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    BOOL Create(CWnd* parent, DWORD style = 0);
    // A tool for a window (id 0: the window itself) or for a rectangle of
    // the parent; the text LPSTR_TEXTCALLBACK asks through TTN_NEEDTEXT.
    BOOL AddTool(CWnd* window, LPCSTR text = LPSTR_TEXTCALLBACK, LPCRECT rect = nullptr, UINT_PTR id = 0);
    void DelTool(CWnd* window, UINT_PTR id = 0);
    void UpdateTipText(LPCSTR text, CWnd* window, UINT_PTR id = 0);
    void SetToolRect(CWnd* window, UINT_PTR id, LPCRECT rect);
    void RelayEvent(LPMSG msg);
    void Activate(BOOL activate);
    void SetDelayTime(UINT milliseconds);
    int GetToolCount() const;
    void Pop();
    void Popup();
};
