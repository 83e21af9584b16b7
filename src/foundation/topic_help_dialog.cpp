/*
 * Handles a click on button 9 itself and leaves other commands to the base dialog.
 */
#include "foundation/topic_help_dialog.h"

#include "platform/windows/control_messages.h"
#include "shell/help.h"

// Only the pointer is kept, so the keyword text must outlive the dialog.
CTopicHelpDialog::CTopicHelpDialog(UINT templateId, CWnd* parent, const char* helpKeyword)
    : CBaseDialog(templateId, parent), m_helpKeyword(helpKeyword)
{
}

BOOL CTopicHelpDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == 9 && HIWORD(wParam) == BN_CLICKED) {
        ShowHelpKeyword(m_helpKeyword);
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}
