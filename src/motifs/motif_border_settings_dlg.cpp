#include "motifs/motif_border_settings_dlg.h"

#include "chart/chart.h"
#include "foundation/view_settings.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"

CMotifBorderSettingsDlg::CMotifBorderSettingsDlg(CWnd* parent)
    : CHelpDialog(IDD_MOTIF_BORDER_SETTINGS, parent), m_distance(GetMotifBorderDistance()),
      m_asObjects(GetMotifBorderAsObjects() ? 1 : 0)
{
}

void CMotifBorderSettingsDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, MOTIF_BORDER_DISTANCE, m_distance);
    // The edit takes distances beyond the spin's -100..100, but no step
    // can be wider than a design: a larger value only overflows the step
    // between copies, so it is refused with the usual range message.
    DDV_MinMaxInt(dx, m_distance, -CHART_MAX_SIDE, CHART_MAX_SIDE);
    DDX_Check(dx, MOTIF_BORDER_AS_OBJECTS, m_asObjects);
}

BOOL CMotifBorderSettingsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SendDlgItemMessage(MOTIF_BORDER_DISTANCE_SPIN, UDM_SETRANGE32, (WPARAM)-100, 100);
    SendDlgItemMessage(MOTIF_BORDER_DISTANCE_SPIN, UDM_SETPOS32, 0, m_distance);
    return TRUE;
}

void CMotifBorderSettingsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    SetMotifBorderDistance(m_distance);
    SetMotifBorderAsObjects(m_asObjects ? 1 : 0);
    EndDialog(IDOK);
}
