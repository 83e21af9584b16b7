// A dialog whose Help button opens the help at a topic of its own, named
// by the help's keyword, rather than at the program's current context.
#pragma once

#include "foundation/base_dialog.h"

class CTopicHelpDialog : public CBaseDialog {
public:
    CTopicHelpDialog(UINT templateId, CWnd* parent, const char* helpKeyword);

protected:
    // Help (9) opens the help at the dialog's keyword.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    const char* m_helpKeyword;
};
