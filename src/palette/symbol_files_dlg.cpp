/*
 * Lists the .bsy files of the program folder and copies, renames, deletes or assigns the selected
 * one. Copy and Rename share one path: a second dialog asks for the name and confirms an
 * overwrite, then the first does the file work and, for a rename, points the live symbol set and
 * the active document to the new name before the old file goes. Names travel between the methods
 * without folder or extension and become paths through GetSymbolFilePath just before a file is
 * touched. OK applies the two check boxes to the selected name and has the symbol set read again.
 */
#include "palette/symbol_files_dlg.h"

#include "database/design_file_operations.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "palette/symbol_set.h"
#include "platform/base/files.h"
#include "platform/windows/control_messages.h"
#include "shell/file_name_list.h"
#include "shell/program_files.h"

#include <cstring>

namespace {

constexpr int kSymbolFileList = 2346;
constexpr int kSymbolFileCopy = 1961;
constexpr int kSymbolFileRename = 2046;
constexpr int kSymbolFileDelete = 1121;
constexpr int kSymbolFileForCurrent = 2752;
constexpr int kSymbolFileForNew = 2753;
constexpr int kSymbolFileNameCombo = 2757;
// The stride of the names buffer: entry 2 starts at byte 512. It has to agree with the layout that
// ListFileNames writes.
constexpr int kSymbolFileEntry = 256;

template <class Control>
void FillWithSymbolFileNames(Control& control)
{
    // FillList runs again after file work, so the old entries must go first or names would be
    // listed twice.
    control.ResetContent();
    char* names = nullptr;
    CString pattern;
    GetProgramFilePath(&pattern, "*");
    const int count = ListFileNames(&names, pattern, nullptr, "bsy");
    for (int i = 0; i < count; ++i) {
        // A Linux file name may hold a backslash, which would make the name
        // a path of its own outside the program folder.
        const char* name = names + i * kSymbolFileEntry;
        if (!std::strchr(name, '\\'))
            control.AddString(name);
    }
    // Released only after the loop, because name points into this buffer.
    MemFree(names);
}

BOOL SymbolFileExists(const CString& path)
{
    return crt_access(path, 0) == 0 ? TRUE : FALSE;
}

// The file the symbol set was read from and writes to.
BOOL IsSymbolFileInUse(const CString& path)
{
    const CSymbolSet* set = GetSymbolSet();
    // Without a symbol set no file counts as in use.
    return set && set->GetPath().CompareNoCase(path) == 0 ? TRUE : FALSE;
}

} // namespace

CString GetSymbolFilePath(const CString& name)
{
    CString path;
    return *GetProgramFilePath(&path, name + ".bsy");
}

CSymbolFilesDlg::CSymbolFilesDlg(CWnd* parent) : CHelpDialog(IDD_SYMBOL_FILES, parent) {}

void CSymbolFilesDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, kSymbolFileList, m_list);
    DDX_Check(dx, kSymbolFileForNew, useForNewDesigns);
    DDX_Check(dx, kSymbolFileForCurrent, useForCurrentDesign);
}

BOOL CSymbolFilesDlg::OnInitDialog()
{
    // DoDataExchange binds m_list during the base initialisation, so the list can be filled only
    // after this call.
    CBaseDialog::OnInitDialog();
    FillList();
    return TRUE;
}

void CSymbolFilesDlg::FillList()
{
    FillWithSymbolFileNames(m_list);
}

BOOL CSymbolFilesDlg::GetSelectedName(CString* name) const
{
    const int selected = m_list.GetCurSel();
    if (selected < 0)
        return FALSE;
    m_list.GetText(selected, *name);
    return TRUE;
}

// A rename is a copy followed by deleting the source, so a failed copy leaves the old file and its
// users as they were.
void CSymbolFilesDlg::CopySelected(BOOL rename)
{
    CString from;
    if (!GetSelectedName(&from))
        return;
    // Serves as both proposal and answer: the name dialog overwrites it only on OK.
    CString to = from;
    CSymbolFileNameDlg ask(&to, this);
    if (ask.DoModal() != IDOK)
        return;
    const CString source = GetSymbolFilePath(from);
    const CString destination = GetSymbolFilePath(to);
    // Names that differ only in case reach one file: copying it onto itself
    // would empty it, and a rename would then delete it.
    if (to != from && source.CompareNoCase(destination) != 0) {
        // The user agreed to overwrite an existing file in the name dialog.
        const BOOL copied = SymbolFileExists(destination) ? CopyFile(source, destination, FALSE)
                                                          : CopyDesignFile(source, destination, FALSE);
        if (!copied) {
            CString text;
            text.Format("Failed to copy %s", (const char*)destination);
            ShowError(text);
        } else if (rename) {
            // The set and the design that use the old file follow it to its
            // new name, so that nothing reads a file that is gone.
            if (IsSymbolFileInUse(source))
                GetSymbolSet()->SetPath(destination);
            // The document keeps the bare name, so it is compared with from, while the set above
            // is compared by full path.
            if (CTavelDoc* document = GetActiveDocument(); document && document->GetSymbolFileName().CompareNoCase(from) == 0)
                document->SetSymbolFileName(to);
            DeleteDesignFile(source, TRUE);
        }
    }
    // Runs after a failed copy too, so the list shows what is on disk. The refill drops the
    // selection.
    FillList();
}

void CSymbolFilesDlg::DeleteSelected()
{
    CString name;
    if (!GetSelectedName(&name))
        return;
    CString question;
    question.Format("Do you wish to delete the symbol file %s?", (const char*)name);
    if (!AskYesNo("Delete File", question))
        return;
    const CString path = GetSymbolFilePath(name);
    // The set is read again from its file on OK and on the editor's
    // Cancel: that file stays.
    if (IsSymbolFileInUse(path)) {
        CString text;
        text.Format("The symbol file %s is in use and cannot be deleted.", (const char*)name);
        ShowError(text);
        return;
    }
    DeleteDesignFile(path, TRUE);
    FillList();
}

// Only the check boxes need a selection. Without one, neither the default nor the design changes,
// but the set is still reloaded and the dialog closes.
void CSymbolFilesDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CString name;
    if (GetSelectedName(&name)) {
        if (useForNewDesigns)
            SetDefaultSymbolFile(name);
        if (useForCurrentDesign) {
            if (CTavelDoc* document = GetActiveDocument())
                document->SetSymbolFileName(name);
        }
    }
    if (CSymbolSet* set = GetSymbolSet())
        set->Reload();
    EndDialog(IDOK);
}

BOOL CSymbolFilesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kSymbolFileCopy:
            CopySelected(FALSE);
            return TRUE;
        case kSymbolFileRename:
            CopySelected(TRUE);
            return TRUE;
        case kSymbolFileDelete:
            DeleteSelected();
            return TRUE;
        default:
            break;
        }
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

// The caller's string is kept as a pointer, read in OnInitDialog and written in OnOK, so it must
// outlive the dialog. CopySelected passes a local that lives across DoModal.
CSymbolFileNameDlg::CSymbolFileNameDlg(CString* name, CWnd* parent)
    : CHelpDialog(IDD_SYMBOL_FILE_NAME, parent), name(name)
{
}

void CSymbolFileNameDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, kSymbolFileNameCombo, m_combo);
}

BOOL CSymbolFileNameDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    FillWithSymbolFileNames(m_combo);
    // Set after the filling, because ResetContent also clears the text of a combo box.
    m_combo.SetWindowText(*name);
    return TRUE;
}

void CSymbolFileNameDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const CString chosen = GetComboText(&m_combo);
    // An unchanged name needs no question, as CopySelected then does no file work. Answering No
    // leaves this dialog open for another name.
    if (chosen != *name && SymbolFileExists(GetSymbolFilePath(chosen)) &&
        !AskYesNo("File Exists", "The symbol file already exists - do you wish to overwrite?"))
        return;
    *name = chosen;
    EndDialog(IDOK);
}

void RunSymbolFilesDialog(CWnd* parent)
{
    CSymbolFilesDlg dialog(parent);
    dialog.DoModal();
}
