/*
 * Reads the stored arrangement when the dialog is constructed, shows it as two radio pairs and a
 * check box, and on OK copies the controls back into the members and stores them, so the getters
 * then give the accepted choice.
 */
#include "shell/view_designs_dlg.h"

#include "foundation/view_settings.h"
#include "platform/windows/messages.h"

CViewDesignsDlg::CViewDesignsDlg(CWnd* parent) : CHelpDialog(456, parent)
{
    int fullView = 1;
    GetViewDesignsSettings(&m_tileDirection, &fullView, &m_showRulers);
    m_fullView = fullView ? TRUE : FALSE;
}

BOOL CViewDesignsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CheckRadioButton(2364, 2365, m_tileDirection == 1 ? 2365 : 2364);
    CheckDlgButton(2366, m_fullView ? 1 : 0);
    CheckRadioButton(2367, 2368, m_showRulers == 1 ? 2368 : 2367);
    return TRUE;
}

void CViewDesignsDlg::OnOK()
{
    // The controls are read before the base OnOK runs.
    m_tileDirection = IsDlgButtonChecked(2365) ? 1 : 0;
    m_fullView = IsDlgButtonChecked(2366) ? TRUE : FALSE;
    m_showRulers = IsDlgButtonChecked(2368) ? 1 : 0;
    SetViewDesignsSettings(m_tileDirection, m_fullView, m_showRulers);
    CBaseDialog::OnOK();
}

