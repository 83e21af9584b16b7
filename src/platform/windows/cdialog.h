// CDialog: a dialog made from a template, run modally (DoModal) or
// modeless (Create), with the framework's standard handling of OK and
// Cancel and of data exchange.
#pragma once

#include "platform/windows/data_exchange.h"
#include "platform/windows/wnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCSTR templateName, CWnd* parent = nullptr);

    // Runs the dialog; returns what EndDialog was given (IDOK, IDCANCEL,
    // ...), or -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    // Creates the dialog modeless; it shows itself when its template is
    // visible.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL Create(LPCSTR templateName, CWnd* parent = nullptr);
    void EndDialog(int result);

    // Fills the controls (UpdateData(FALSE)); TRUE to let the dialog
    // manager give the first control the focus.
    virtual BOOL OnInitDialog();
    // OK: takes the controls' data and ends the dialog with IDOK, unless a
    // value is refused.
    virtual void OnOK();
    virtual void OnCancel();

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* control);
    void SetDefID(UINT id);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT rect) const;

    UINT GetTemplateId() const { return m_nIDHelp; }

protected:
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    friend INT_PTR AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
    HWND OwnerWindow() const;
    BOOL CreateFromTemplate(bool modal);
};

INT_PTR AfxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
