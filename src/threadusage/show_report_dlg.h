// Show (166), the design report dialog, so far the least of it: its
// Lengths button, which edits the manual thread lengths, and Close.
#pragma once

#include "foundation/base_dialog.h"

class CShowReportDlg : public CBaseDialog {
public:
    explicit CShowReportDlg(CWnd* parent);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnLengths();
};

// Tools > Show...: the report of the active document.
void RunShowReportCommand(CWnd* parent);
