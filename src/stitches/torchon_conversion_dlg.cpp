#include "stitches/torchon_conversion_dlg.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "shell/help.h"

CLoadIntoBobbinLaceDlg::CLoadIntoBobbinLaceDlg(CWnd* parent) : CBaseDialog(331, parent) {}

void CLoadIntoBobbinLaceDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Radio(dx, 1711, m_choice);
}

BOOL CLoadIntoBobbinLaceDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == 9 && HIWORD(wParam) == BN_CLICKED) {
        ShowContextHelp();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}
