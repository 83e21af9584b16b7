// The MDI main frame of the framework tests: the toolbar of resource 240
// docked across the top in the style given, and a status bar with its one
// message pane.
#pragma once

#include "platform/framework/mdi_frame.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/toolbar.h"

class CBarsFrame : public CMDIFrameWnd {
public:
    explicit CBarsFrame(DWORD toolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP) : m_toolBarStyle(toolBarStyle) {}

    CToolBar m_toolBar;
    CStatusBar m_statusBar;

protected:
    int OnCreate(LPCREATESTRUCT create);

    DWORD m_toolBarStyle;
    DECLARE_MESSAGE_MAP()
};
