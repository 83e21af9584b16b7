#include "platform/framework/frame_wnd.h"

#include "platform/windows/keyboard_state.h"
#include "platform/windows/menu.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/window_record.h"

#include <QWidget>

namespace {
constexpr DWORD kFrameStyles =
    WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// The toolkit draws the caption and borders of a top-level window unless
// it is frameless; changing that hides the window, so it is shown again.
void SetFrameless(HWND hwnd, bool frameless)
{
    QWidget* widget = hwnd->widget;
    if (!widget || widget->windowFlags().testFlag(Qt::FramelessWindowHint) == frameless)
        return;
    const bool visible = widget->isVisible();
    widget->setWindowFlag(Qt::FramelessWindowHint, frameless);
    if (visible)
        widget->show();
}
} // namespace

void CFrameWnd::BeginFullScreen()
{
    if (!m_hWnd || m_bFullScreen || m_fullScreenBegun)
        return;
    m_maximisedBeforeFullScreen = IsZoomed();
    if (m_maximisedBeforeFullScreen)
        ShowWindow(SW_RESTORE);
    GetWindowRect(&m_rectBeforeFullScreen);
    m_styleBeforeFullScreen = GetStyle();
    ::SetWindowLong(m_hWnd, GWL_STYLE, (LONG)(m_styleBeforeFullScreen & ~kFrameStyles));
    SetFrameless(m_hWnd, true);
    m_fullScreenBegun = TRUE;
}

void CFrameWnd::SetFullScreen(BOOL fullScreen)
{
    if (!m_hWnd)
        return;
    // Off also undoes a full screen that was begun but not yet marked on.
    if (fullScreen ? m_bFullScreen : !(m_bFullScreen || m_fullScreenBegun))
        return;
    if (fullScreen) {
        BeginFullScreen();
        m_bFullScreen = TRUE;
        // The client area, menu bar and all, covers the screen.
        RECT rect{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
        ::AdjustWindowRectEx(&rect, GetStyle(), ::GetMenu(m_hWnd) != nullptr, GetExStyle());
        MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    } else {
        m_bFullScreen = FALSE;
        m_fullScreenBegun = FALSE;
        ::SetWindowLong(m_hWnd, GWL_STYLE,
                        (LONG)((GetStyle() & ~kFrameStyles) | (m_styleBeforeFullScreen & kFrameStyles)));
        SetFrameless(m_hWnd, false);
        MoveWindow(&m_rectBeforeFullScreen, TRUE);
        if (m_maximisedBeforeFullScreen)
            ShowWindow(SW_SHOWMAXIMIZED);
    }
    RecalcLayout();
}
