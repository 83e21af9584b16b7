// CPrintDialog: the framework's print dialog around a PRINTDLG record
// (print_dialog.h). With PD_ENABLEPRINTTEMPLATE and the program's template
// in m_pd.lpPrintTemplateName, the dialog is made from that template and
// its standard controls (printer, range, pages, copies, collate) are
// filled and read by id, so that derived classes add controls of their own.
#pragma once

#include "platform/windows/cdialog.h"
#include "platform/framework/print_dialog.h"

// Ids of the standard controls a print template may hold.
#define IDC_PRINT_COLLATE 1041
#define IDC_PRINT_ALL 1056
#define IDC_PRINT_SELECTION 1057
#define IDC_PRINT_PAGES 1058
#define IDC_PRINT_PRINTER 1139
#define IDC_PRINT_FROM 1152
#define IDC_PRINT_TO 1153
#define IDC_PRINT_COPIES 1154

class CPrintDialog : public CDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL printSetupOnly,
                          DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                          CWnd* parent = nullptr);

    PRINTDLG m_pd;

    // IDOK or IDCANCEL; the record then holds the answer.
    INT_PTR DoModal() override;
    // The default printer into the record, without asking.
    BOOL GetDefaults();
    // A printer context of the record's printer (also kept in m_pd.hDC).
    HDC CreatePrinterDC();
    HDC GetPrinterDC() const { return m_pd.hDC; }

    int GetCopies() const;
    BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    // The record's settings; null without them. Valid until the record's
    // block changes.
    LPDEVMODE GetDevMode() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    PrintDialogRequest m_request;
};
