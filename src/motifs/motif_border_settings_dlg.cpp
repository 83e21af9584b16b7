#include "motifs/motif_border_settings_dlg.h"

#include "foundation/view_settings.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "shell/help.h"

CMotifBorderSettingsDlg::CMotifBorderSettingsDlg(CWnd* parent)
    : CBaseDialog(IDD_MOTIF_BORDER_SETTINGS, parent), m_distance(GetMotifBorderDistance()),
      m_asObjects(GetMotifBorderAsObjects() ? 1 : 0)
{
}

void CMotifBorderSettingsDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, MOTIF_BORDER_DISTANCE, m_distance);
    DDX_Check(dx, MOTIF_BORDER_AS_OBJECTS, m_asObjects);
}

BOOL CMotifBorderSettingsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SendDlgItemMessage(MOTIF_BORDER_DISTANCE_SPIN, UDM_SETRANGE32, (WPARAM)-100, 100);
    SendDlgItemMessage(MOTIF_BORDER_DISTANCE_SPIN, UDM_SETPOS32, 0, m_distance);
    return TRUE;
}

BOOL CMotifBorderSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == 9 && HIWORD(wParam) == BN_CLICKED) {
        ShowContextHelp();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CMotifBorderSettingsDlg::OnOK()
{
    // The spin keeps to -100..100, but the edit takes any whole number.
    if (!UpdateData(TRUE))
        return;
    SetMotifBorderDistance(m_distance);
    SetMotifBorderAsObjects(m_asObjects ? 1 : 0);
    EndDialog(IDOK);
}
