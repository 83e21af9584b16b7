// The warning before an option that may change the size of a knitting
// design that is a piece of a garment: the garment does not follow.
#pragma once

#include "foundation/base_dialog.h"

class CAlterEmbeddedDesignDlg : public CBaseDialog {
public:
    explicit CAlterEmbeddedDesignDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
};

// TRUE when the size-changing option may go ahead: at once unless the
// active design is a knitting garment piece with both warnings on, else
// when the user pressed OK in the warning. FALSE without an active design.
BOOL ConfirmAlterEmbeddedDesign();
