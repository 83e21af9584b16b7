// A small top-level window, made active, that notes every window taking the
// activation from it, as Windows tells the window that loses it
// (WM_ACTIVATE): by the dialog template the window was made from. A test
// sees by it that a long operation showed its progress box (template 149),
// though the box is gone when the operation returns. The box is titled
// only after it shows, so its caption cannot be read here.
#pragma once

#include "platform/windows/dialog.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "platform/windows/wnd.h"

#include <vector>

class ActivationWatcher : public CWnd {
public:
    ActivationWatcher()
    {
        CreateEx(0, AfxRegisterWndClass(0), "activation watcher", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                 nullptr);
        Watch();
    }
    ~ActivationWatcher() override
    {
        if (m_hWnd)
            DestroyWindow();
    }
    // Takes the activation back, to see the next window that takes it.
    void Watch()
    {
        if (m_hWnd)
            ::SetActiveWindow(m_hWnd);
    }
    // The template of each window that took the activation, 0 for a window
    // made from none.
    const std::vector<int>& TemplateIds() const { return m_templateIds; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE && lParam)
            m_templateIds.push_back(GetDialogTemplateId((HWND)lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::vector<int> m_templateIds;
};
