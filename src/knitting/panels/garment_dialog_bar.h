// The garment dialog bar at the right of the main frame: it hosts the
// garment designer panel and has width only while the active document is a
// knitted garment, whose style and profile it hands to the panel.
#pragma once

#include "platform/framework/dialog_bar.h"

#include <memory>

class CGarmentDesignerDlg;

class CGarmentDialogBar : public CDialogBar {
public:
    CGarmentDialogBar();
    ~CGarmentDialogBar() override;

    // The bar from the (empty) template, and the host window the panel
    // lives in.
    BOOL Create(CWnd* parent, UINT templateId, UINT style);
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    CSize CalcDynamicLayout(int length, DWORD mode) override;
    // The active garment's style and profile to the panel (null for any
    // other document); 0 without a panel.
    int UpdateFromDocument();

    CGarmentDesignerDlg* GetDesignerPanel() const { return m_panel.get(); }
    static CGarmentDialogBar* GetProgramBar();

private:
    // Makes the largest panel that fits the main frame's height, again
    // whenever that height changes.
    void FitDesignerPanel();

    using CDialogBar::Create;
    HWND m_host = nullptr;
    std::unique_ptr<CGarmentDesignerDlg> m_panel;
    int m_fittedHeight = -1;
};

// UpdateFromDocument of the program's bar; 0 when there is none.
int UpdateGarmentDesignerBar();
