/*
 * Pressing control 9 opens help at this dialog's own topic; all other commands reach the base
 * class.
 */
#include "foundation/help_topic_dialog.h"

#include "platform/windows/control_messages.h"
#include "shell/help.h"

BOOL CHelpTopicDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == 9 && HIWORD(wParam) == BN_CLICKED) {
        ShowHelpKeyword(m_topic);
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}
