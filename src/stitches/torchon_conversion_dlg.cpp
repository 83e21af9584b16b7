/*
 * Offers the choice as a radio group starting at control 1711; m_choice holds the zero-based
 * button, read through GetChoice.
 */
#include "stitches/torchon_conversion_dlg.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"

CLoadIntoBobbinLaceDlg::CLoadIntoBobbinLaceDlg(CWnd* parent) : CHelpDialog(331, parent) {}

void CLoadIntoBobbinLaceDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Radio(dx, 1711, m_choice);
}
