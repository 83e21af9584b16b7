/*
 * Ends the dialog first, then cleans the chart in place as ticked.
 */
#include "embroidery/reduce_jumps_dlg.h"

#include "image/chart_filters.h"
#include "platform/windows/data_exchange.h"
#include "view/tavel_view.h"

namespace {
constexpr int kRemoveLoneStitches = 2540;
constexpr int kConnectSections = 2541;
} // namespace

CReduceJumpsDlg::CReduceJumpsDlg(CWnd* parent) : CHelpDialog(478, parent) {}

void CReduceJumpsDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Check(dx, kRemoveLoneStitches, m_removeLoneStitches);
    DDX_Check(dx, kConnectSections, m_connectSections);
}

// If the controls can't be read, the dialog stays open. Lone stitches go before sections are
// joined, and the redraw comes last to show both results.
void CReduceJumpsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
    if (m_removeLoneStitches)
        RemoveLoneStitches(1, TRUE);
    if (m_connectSections)
        ConnectColourSections();
    RequestViewRedraw();
}
