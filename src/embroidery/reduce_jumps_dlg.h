// Reduce Jumps (478): cleans the chart before machine output, removing lone
// stitches and joining nearby sections of one colour so the machine has
// fewer jumps to make. Both clean-ups are ticked when the dialog opens.
#pragma once

#include "foundation/base_dialog.h"

class CReduceJumpsDlg : public CHelpDialog {
public:
    explicit CReduceJumpsDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    int m_removeLoneStitches = 1;
    int m_connectSections = 1;
};
