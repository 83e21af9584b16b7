// The View Designs dialog: how the Window menu's View Designs arranges the
// design windows (tiling direction, full view, rulers); the choices are
// kept in the settings section "ViewDesigns".
#pragma once

#include "foundation/base_dialog.h"

class CViewDesignsDlg : public CHelpDialog {
public:
    explicit CViewDesignsDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // 0 vertically, 1 horizontally.
    int GetTileDirection() const { return m_tileDirection; }
    BOOL GetFullView() const { return m_fullView; }
    // 0 hide, 1 show.
    int GetShowRulers() const { return m_showRulers; }

private:
    int m_tileDirection = 0;
    BOOL m_fullView = TRUE;
    int m_showRulers = 0;
};
