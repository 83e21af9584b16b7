// CChildFrame: the MDI child window of one design, with the design's two
// rulers docked inside it. Every design window opens maximised; activating
// one makes its design the active document, and closing one asks whether
// to save the design's changes.
#pragma once

#include "platform/framework/mdi_frame.h"
#include "view/ruler_bar.h"

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame() = default;

    BOOL PreCreateWindow(CREATESTRUCT& create) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated) override;

    CHorzRulerBar& GetHorzRuler() { return m_horzRuler; }
    CVertRulerBar& GetVertRuler() { return m_vertRuler; }

protected:
    int OnCreate(LPCREATESTRUCT create);
    void OnClose();
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    CHorzRulerBar m_horzRuler;
    CVertRulerBar m_vertRuler;
};
