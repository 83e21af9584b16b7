// Set Fabric Count (210; "Pin Count" 295 for lace): the six fabric counts
// of the active design, shown per inch or per 10 cm, stored per inch.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"

class CSetFabricCountDlg : public CHelpDialog {
public:
    explicit CSetFabricCountDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    // Counts below 0.1 become "0.0", 1000 and more "1000.0"; each spinner
    // moves to twice its count.
    void Normalise();
    void ConvertAll(double factor);

    // 0 per inch, 1 per 10 cm.
    int m_unit;
    CString m_counts[6];
};
