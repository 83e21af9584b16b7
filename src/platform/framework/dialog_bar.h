// CDialogBar: a control bar made from a dialog template, docked like the
// other bars. Its controls' commands go to the bar first, then to the
// frame; its size is the template's, stretched along the side it docks on
// (subclasses override CalcFixedLayout and CalcDynamicLayout).
#pragma once

#include "platform/framework/control_bar.h"

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar();

    virtual BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);

    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    CSize CalcDynamicLayout(int length, DWORD mode) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;

    // The template's size in pixels.
    CSize m_sizeDefault;
};
