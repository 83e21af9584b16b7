// Design Information (336): the design information record of the active
// document as the design database keeps it, opened from the save dialog's
// "Database Information..." button.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"

class CDesignFileInformationDlg : public CHelpDialog {
public:
    explicit CDesignFileInformationDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_fileName;
    int m_active = 0;
    CString m_modified;
    CString m_created;
    CString m_description;
    CString m_copyright;
    CString m_designer;
    CString m_title;
    CString m_notes;
    CString m_user[4];
};

// The hook of the save dialog's extra controls (template 340): any command
// from them runs the Design Information dialog. Always 0, so the save
// dialog goes on as it would.
UINT_PTR SaveDialogHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
