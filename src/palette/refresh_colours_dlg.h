// Refresh Colours: every colour of the current scheme takes its RGB from
// a chosen thread chart that the colours list, so that colours taken from
// a chart follow a newer version of it.
#pragma once

#include "foundation/base_dialog.h"

class CRefreshColoursDlg : public CHelpDialog {
public:
    explicit CRefreshColoursDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
