// Motif Border Settings (437): the distance added to the motif's size to
// step from one copy of a motif border to the next, and whether the copies
// stay separate objects or are stamped into the grid.
#pragma once

#include "foundation/base_dialog.h"

constexpr UINT IDD_MOTIF_BORDER_SETTINGS = 437;
constexpr int MOTIF_BORDER_AS_OBJECTS = 2257;
constexpr int MOTIF_BORDER_DISTANCE = 2258;
constexpr int MOTIF_BORDER_DISTANCE_SPIN = 2259;

class CMotifBorderSettingsDlg : public CHelpDialog {
public:
    explicit CMotifBorderSettingsDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_distance;
    int m_asObjects;
};
