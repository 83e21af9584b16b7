/*
 * Passes messages and data exchange on to CDialog, and answers the Help button for dialogs derived
 * from CHelpDialog.
 */
#include "foundation/base_dialog.h"

#include "platform/windows/control_messages.h"
#include "shell/help.h"

void CBaseDialog::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
}

LRESULT CBaseDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CHelpDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Handled here, so the click doesn't reach the base class.
    if (LOWORD(wParam) == 9 && HIWORD(wParam) == BN_CLICKED) {
        ShowContextHelp();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}
