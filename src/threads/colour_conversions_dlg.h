// Colour Conversions: gives every palette colour of the active design that
// has no number in a chosen chart one there, from the equivalents stored in
// the colour's own chart or else the chart's nearest colour.
#pragma once

#include "foundation/base_dialog.h"

class CColourConversionsDlg : public CHelpDialog {
public:
    // mode 0 offers the thread charts; any other mode adds the bead charts.
    CColourConversionsDlg(int mode, CWnd* parent);

    // The generation over the active design; the dialog need not be shown.
    void GenerateApproximations(const CString& chart, BOOL showProgress);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_mode;
};
