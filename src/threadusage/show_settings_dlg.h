// Show Settings: edits the thread length settings (strands, wastage,
// French knot and start lengths, multipliers, the largest gap, the unit
// and the size of one "length"). The dialog is itself a settings object:
// loaded when constructed, saved on OK and when destroyed. Long stitch
// designs get template 413, knitting and garments 4760 (the unit only),
// every other design 157.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"
#include "threadusage/thread_length_settings.h"

class CShowSettingsDlg : public CHelpDialog, public CThreadLengthSettings {
public:
    explicit CShowSettingsDlg(CWnd* parent);

    // Metres in one unit of the fixed table; 0 for any other name.
    static double MetresPerUnit(const CString& unit);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    void Synchronise();
    void UpdateUnit();
    CString Text(int id);

    double m_workingPerMetre = 0.0;
};
