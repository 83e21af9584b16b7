// A message the user may switch off for good with a check box.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"

class CMessageDlg : public CBaseDialog {
public:
    CMessageDlg(const CString& text, int messageId, CWnd* parent);

    CString m_text;
    int m_messageId;
    int m_dontShow = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};

// Shows the message unless the user switched it off ("Message%d" of
// "ShowMessages"); OK with the box ticked switches it off.
void ShowMessageOnce(const CString& text, int messageId);
