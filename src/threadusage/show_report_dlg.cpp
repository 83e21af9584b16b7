#include "threadusage/show_report_dlg.h"

#include "document/active_document.h"
#include "threadusage/thread_lengths_dlg.h"

namespace {

constexpr int kLengthsButton = 1953;

} // namespace

CShowReportDlg::CShowReportDlg(CWnd* parent) : CBaseDialog(166, parent) {}

void CShowReportDlg::OnLengths()
{
    CThreadLengthsDlg dialog(this);
    if (dialog.DoModal() == IDOK)
        Invalidate();
}

BOOL CShowReportDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kLengthsButton && HIWORD(wParam) == BN_CLICKED) {
        OnLengths();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void RunShowReportCommand(CWnd* parent)
{
    if (!GetActiveDocument())
        return;
    CShowReportDlg dialog(parent);
    dialog.DoModal();
}
