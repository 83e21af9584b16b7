// A dialog whose Help button (9) opens the help at a topic of its own, a
// help keyword such as "Convert Image: Colour Match:", instead of the
// program's current help context (CHelpDialog).
#pragma once

#include "foundation/base_dialog.h"

class CHelpTopicDialog : public CBaseDialog {
public:
    // topic outlives the dialog (a literal).
    CHelpTopicDialog(UINT templateId, CWnd* parent, const char* topic)
        : CBaseDialog(templateId, parent), m_topic(topic)
    {
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    const char* m_topic;
};
