// The Filter dialog of the Convert menu.
#include "image/chart_filters.h"

#include "view/tavel_view.h"
#include "document/undo_steps.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/wnd.h"

#include <algorithm>

namespace {

// Asks for a separation and one of a group of choices, and on OK hands both to RemoveLoneStitches.
// The number passes between the edit and m_separation through UpdateData, and Limit holds it to
// 1..99 after typing, spinning and OK alike.
constexpr int kRemove = 1184;
constexpr int kSeparationEdit = 1900;
constexpr int kSeparationSpin = 1901;

} // namespace

CLoneStitchFilterDlg::CLoneStitchFilterDlg(CWnd* parent) : CHelpDialog(175, parent) {}

void CLoneStitchFilterDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    // m_choice is the zero-based place of the checked button in the group starting at kRemove, so
    // OnOK's test for 1 means the second button.
    DDX_Radio(dx, kRemove, m_choice);
    DDX_Text(dx, kSeparationEdit, m_separation);
}

void CLoneStitchFilterDlg::Limit()
{
    m_separation = std::clamp(m_separation, 1, 99);
    if (m_hWnd)
        SendDlgItemMessage(kSeparationSpin, UDM_SETPOS32, 0, m_separation);
}

BOOL CLoneStitchFilterDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // Set before Limit sends the position, which the spin holds to its range.
    SendDlgItemMessage(kSeparationSpin, UDM_SETRANGE32, 1, 99);
    Limit();
    UpdateData(FALSE);
    return TRUE;
}

BOOL CLoneStitchFilterDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kSeparationEdit && code == EN_KILLFOCUS) {
        UpdateData(TRUE);
        Limit();
        UpdateData(FALSE);
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CLoneStitchFilterDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    if (change && change->hdr.code == UDN_DELTAPOS && (int)change->hdr.idFrom == kSeparationSpin) {
        UpdateData(TRUE);
        // The step is applied here and the result of 1 stops the spin from moving itself; at 99 a
        // step of 1 gives 100, which Limit returns to 99.
        m_separation += change->iDelta;
        Limit();
        UpdateData(FALSE);
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CLoneStitchFilterDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Enter can press OK without the edit losing focus, so the number may not have been limited
    // yet.
    Limit();
    RemoveLoneStitches(m_separation, m_choice == 1);
    RequestViewRedraw();
    CBaseDialog::OnOK();
}

void RunFilterCommand()
{
    // Recorded before the dialog opens, since OnOK removes the stitches while DoModal is still
    // running.
    RecordUndoStep("filter stitches", TRUE);
    CLoneStitchFilterDlg dialog(AfxGetMainWnd());
    dialog.DoModal();
}
