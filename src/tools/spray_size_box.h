// The brush size box of the information bar (template 445): "Spray Size",
// the size of the square brush the stitch tools paint with, stored in
// "SprayBrushSize" (1 to 100).
#pragma once

#include "foundation/base_dialog.h"

class CSpraySizeDlg : public CBaseDialog {
public:
    CSpraySizeDlg() = default;
    // Creates the box as a child of the pane window and shows the setting.
    BOOL Create(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL m_ready = FALSE;
};
