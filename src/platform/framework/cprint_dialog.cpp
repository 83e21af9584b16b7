/*
 * Runs the print dialog on the record m_pd, either through PrintDlg or from the program's own
 * template. In the template case DoModal builds m_request from the record, OnInitDialog fills the
 * controls from it, and OnOK reads them back into it. Only after IDOK is the request applied to
 * the record, so a cancelled dialog does not carry its entries there. The remaining methods read
 * the printer and its settings out of the record's memory blocks.
 */
#include "platform/framework/cprint_dialog.h"

#include "platform/framework/common_dialog.h"
#include "platform/windows/dialog.h"
#include "platform/windows/dialog_template.h"
#include "platform/base/global_memory.h"
#include "platform/gdi/printers.h"
#include "platform/windows/message_box.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent) : CDialog((UINT)0, parent)
{
    std::memset(&m_pd, 0, sizeof m_pd);
    m_pd.lStructSize = sizeof m_pd;
    // Only a print dialog asks for a printer context; the setup variant does not.
    m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.nFromPage = m_pd.nToPage = m_pd.nMinPage = m_pd.nMaxPage = 1;
    m_pd.nCopies = 1;
}

INT_PTR CPrintDialog::DoModal()
{
    // An owner the caller has already put in the record is kept.
    if (!m_pd.hwndOwner && m_pParentWnd)
        m_pd.hwndOwner = m_pParentWnd->GetSafeHwnd();
    // The template must be given by number and be found; otherwise the standard dialog appears.
    const bool ownTemplate = (m_pd.Flags & PD_ENABLEPRINTTEMPLATE) && m_pd.lpPrintTemplateName &&
                             IS_INTRESOURCE(m_pd.lpPrintTemplateName) &&
                             FindDialogTemplate((int)(UINT_PTR)m_pd.lpPrintTemplateName);
    if (!ownTemplate)
        return ::PrintDlg(&m_pd) ? IDOK : IDCANCEL;
    // Cleared first, so that a plain cancel is not mistaken for an earlier error.
    SetCommDlgExtendedError(0);
    // A fresh request, so that nothing remains from an earlier run of the same object.
    m_request = PrintDialogRequest();
    if (!PrintDialogRequestOf(&m_pd, &m_request)) {
        SetCommDlgExtendedError(PDERR_PRINTERNOTFOUND);
        return IDCANCEL;
    }
    // The constructor gave the base template 0; the real id is set before the base runs the
    // dialog.
    m_nIDHelp = (UINT)(UINT_PTR)m_pd.lpPrintTemplateName;
    if (CDialog::DoModal() != IDOK)
        return IDCANCEL;
    // An accepted dialog still counts as cancelled when its answer cannot be applied.
    return ApplyPrintDialogAnswer(&m_pd, m_request) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::OnInitDialog()
{
    // A template may leave this control out, and the requested printer then stands.
    if (CWnd* printer = GetDlgItem(IDC_PRINT_PRINTER)) {
        for (const std::string& name : m_request.printers)
            printer->SendMessage(CB_ADDSTRING, 0, (LPARAM)name.c_str());
        // The printer asked for, else the only (or first) one there is.
        if (printer->SendMessage(CB_SELECTSTRING, (WPARAM)-1, (LPARAM)m_request.printer.c_str()) == CB_ERR)
            printer->SendMessage(CB_SETCURSEL, 0, 0);
    }
    SetDlgItemInt(IDC_PRINT_FROM, (UINT)m_request.fromPage, FALSE);
    SetDlgItemInt(IDC_PRINT_TO, (UINT)m_request.toPage, FALSE);
    SetDlgItemInt(IDC_PRINT_COPIES, (UINT)m_request.copies, FALSE);
    CheckDlgButton(IDC_PRINT_COLLATE, m_request.collate ? BST_CHECKED : BST_UNCHECKED);
    // Checks one button and clears the others between the two ids, so the three range ids must
    // stay consecutive (1056 to 1058).
    CheckRadioButton(IDC_PRINT_ALL, IDC_PRINT_PAGES,
                     m_request.range == PD_PAGENUMS   ? IDC_PRINT_PAGES
                     : m_request.range == PD_SELECTION ? IDC_PRINT_SELECTION
                                                       : IDC_PRINT_ALL);
    // Then the derived class's data, as the framework does after the
    // standard controls are set.
    return CDialog::OnInitDialog();
}

void CPrintDialog::OnOK()
{
    // The printer is checked before anything is stored, so a refused OK leaves the request
    // unchanged.
    if (CWnd* printer = GetDlgItem(IDC_PRINT_PRINTER)) {
        CString name;
        printer->GetWindowText(name);
        const std::vector<std::string>& known = m_request.printers;
        // The text must equal a listed name exactly, so an empty printer list ends here too.
        if (name.IsEmpty() || std::find(known.begin(), known.end(), std::string(name.GetString())) == known.end()) {
            // Nothing would print: the dialog stays for the user to choose.
            AfxMessageBox("No printer is selected. Choose the printer to print on from the list.",
                          MB_OK | MB_ICONEXCLAMATION);
            printer->SetFocus();
            return;
        }
        m_request.printer = name.GetString();
    }
    BOOL read = FALSE;
    if (GetDlgItem(IDC_PRINT_COPIES)) {
        const UINT copies = GetDlgItemInt(IDC_PRINT_COPIES, &read, FALSE);
        // An unreadable number or 0 keeps the earlier count.
        if (read && copies > 0)
            m_request.copies = (int)copies;
    }
    if (GetDlgItem(IDC_PRINT_FROM)) {
        const UINT from = GetDlgItemInt(IDC_PRINT_FROM, &read, FALSE);
        if (read)
            m_request.fromPage = (int)from;
    }
    if (GetDlgItem(IDC_PRINT_TO)) {
        const UINT to = GetDlgItemInt(IDC_PRINT_TO, &read, FALSE);
        if (read)
            m_request.toPage = (int)to;
    }
    if (GetDlgItem(IDC_PRINT_COLLATE))
        m_request.collate = IsDlgButtonChecked(IDC_PRINT_COLLATE) == BST_CHECKED;
    // Pages win over selection, and all pages is the fallback. Without the "all" button the
    // requested range stays.
    if (GetDlgItem(IDC_PRINT_ALL))
        m_request.range = IsDlgButtonChecked(IDC_PRINT_PAGES) == BST_CHECKED       ? PD_PAGENUMS
                          : IsDlgButtonChecked(IDC_PRINT_SELECTION) == BST_CHECKED ? PD_SELECTION
                                                                                   : PD_ALLPAGES;
    // Last, so the request is complete when DoModal goes on.
    CDialog::OnOK();
}

BOOL CPrintDialog::GetDefaults()
{
    const DWORD flags = m_pd.Flags;
    // PD_RETURNDEFAULT makes PrintDlg answer without a dialog, and no context is wanted. The old
    // flags return afterwards, or the next DoModal would not ask either.
    m_pd.Flags = (flags | PD_RETURNDEFAULT) & ~(DWORD)PD_RETURNDC;
    const BOOL done = ::PrintDlg(&m_pd);
    m_pd.Flags = flags;
    return done;
}

HDC CPrintDialog::CreatePrinterDC()
{
    std::string printer, output;
    // The printer's name is required, while the settings below are optional and passed as null
    // when missing.
    if (!m_pd.hDevNames || !ReadDevNamesBlock(m_pd.hDevNames, &printer, &output))
        return nullptr;
    DEVMODE mode;
    const bool hasMode = m_pd.hDevMode && ReadDevModeBlock(m_pd.hDevMode, &mode);
    m_pd.hDC = CreatePrinterContext(printer.c_str(), output.c_str(), hasMode ? &mode : nullptr);
    return m_pd.hDC;
}

int CPrintDialog::GetCopies() const
{
    // A count of 0 in the record is read as one copy.
    return m_pd.nCopies ? m_pd.nCopies : 1;
}

namespace {
CString DevNameOf(HGLOBAL block, int which)
{
    std::string printer, output;
    // The driver name is a constant, yet it too comes back empty when there is no readable block.
    if (!block || !ReadDevNamesBlock(block, &printer, &output))
        return CString();
    return which == 0 ? CString("winspool") : which == 1 ? CString(printer.c_str()) : CString(output.c_str());
}
}

CString CPrintDialog::GetDriverName() const
{
    return DevNameOf(m_pd.hDevNames, 0);
}

CString CPrintDialog::GetDeviceName() const
{
    return DevNameOf(m_pd.hDevNames, 1);
}

CString CPrintDialog::GetPortName() const
{
    return DevNameOf(m_pd.hDevNames, 2);
}

LPDEVMODE CPrintDialog::GetDevMode() const
{
    // A block shorter than DEVMODE is refused, so the caller can read the whole structure.
    if (!m_pd.hDevMode || GlobalSize(m_pd.hDevMode) < sizeof(DEVMODE))
        return nullptr;
    // The block stays unlocked in effect: blocks never move here.
    auto* mode = static_cast<LPDEVMODE>(GlobalLock(m_pd.hDevMode));
    GlobalUnlock(m_pd.hDevMode);
    // The pointer leads into the record's own block: changes through it change the record, and the
    // caller must not free it.
    return mode;
}
