// Dialog 291 "Copy/Move Settings": what copies, moves and pastes carry
// (cross stitch, backstitch, annotations) and whether a paste first
// removes the backstitch under it.
#pragma once

#include "foundation/base_dialog.h"

class CCopyMoveSettingsDlg : public CHelpDialog {
public:
    CCopyMoveSettingsDlg();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_crossStitch;
    int m_backStitch;
    int m_annotations;
    int m_replaceBackStitch;
};

void RunCopyMoveSettingsDialog();
