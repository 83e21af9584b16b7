/*
 * Builds the toolbar and the status bar once the base class has created its part of the frame,
 * then docks the toolbar; a failure before the docking returns -1, which stops the window's
 * creation.
 */
#include "bars_frame.h"

#include "platform/framework/framework_ids.h"

BEGIN_MESSAGE_MAP(CBarsFrame, CMDIFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CBarsFrame::OnCreate(LPCREATESTRUCT create)
{
    if (CMDIFrameWnd::OnCreate(create) == -1)
        return -1;
    static const UINT indicators[] = {ID_SEPARATOR};
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, m_toolBarStyle) || !m_toolBar.LoadToolBar(240) ||
        !m_statusBar.Create(this) || !m_statusBar.SetIndicators(indicators, 1))
        return -1;
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_toolBar);
    return 0;
}
