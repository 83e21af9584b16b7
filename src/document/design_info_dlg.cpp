/*
 * Puts the active document's design information on screen and writes the edited values back.
 * OnInitDialog gathers the values into the members and UpdateData(FALSE) sends them to the
 * controls. OnOK fetches them with UpdateData(TRUE) and passes them to the record's setters. The
 * file name and the two dates travel the same way but are for display: OnOK stores none of them.
 */
#include "document/design_info_dlg.h"

#include "database/file_database.h"
#include "document/active_document.h"
#include "document/document_parts.h"
#include "document/tavel_doc.h"
#include "foundation/settings_file.h"
#include "foundation/string_helpers.h"
#include "platform/base/date_time.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/messages.h"

namespace {

// The two arrays run in parallel with m_user: entry i holds the edit control and the caption of
// user field i + 1, so a change to one needs the same change in the others.
constexpr int kUserFields[] = {1769, 1887, 1888, 1889};
constexpr int kUserLabels[] = {1772, 1890, 1891, 1892};

} // namespace

CDesignFileInformationDlg::CDesignFileInformationDlg(CWnd* parent) : CHelpDialog(336, parent) {}

void CDesignFileInformationDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, 1736, m_fileName);
    DDX_Check(dx, 1758, m_active);
    DDX_Text(dx, 1741, m_modified);
    DDX_Text(dx, 1757, m_created);
    DDX_Text(dx, 1075, m_description);
    DDX_Text(dx, 1745, m_copyright);
    DDX_Text(dx, 1739, m_designer);
    DDX_Text(dx, 1756, m_title);
    DDX_Text(dx, 1744, m_notes);
    for (int i = 0; i < 4; ++i)
        DDX_Text(dx, kUserFields[i], m_user[i]);
}

BOOL CDesignFileInformationDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    for (int i = 0; i < 4; ++i) {
        CString key;
        // Settings count from one: m_user[0] takes its caption from "User1". A missing or empty
        // setting leaves the template's own caption.
        key.Format("User%d", i + 1);
        CString label;
        if (GetSettingStringIfPresent("AdvancedUserSettings", key, label) && !label.IsEmpty())
            SetDlgItemText(kUserLabels[i], label);
    }
    // The design database keeps the file's dates; a design it does not
    // know shows today's.
    const CString today = FormatDate(COleDateTime::GetCurrentTime(), FALSE);
    m_modified = m_created = today;
    CTavelDoc* document = GetActiveDocument();
    m_fileName = document && !document->GetPathName().IsEmpty() ? document->GetPathName() : CString("New design");
    // A design without a path cannot be looked up by path, so it keeps today's date in both
    // fields.
    if (document && !document->GetPathName().IsEmpty()) {
        CFileDatabase database;
        database.Load();
        const int index = database.FindIndex(document->GetPathName());
        if (index >= 0) {
            m_created = FormatDate(database.GetRecord(index)->m_timeCreated, FALSE);
            m_modified = FormatDate(database.GetRecord(index)->m_timeModified, FALSE);
        }
    }
    if (document) {
        CDesignInfo* info = GetDocumentInfo(document);
        m_copyright = info->GetCopyright();
        m_designer = info->GetDesigner();
        m_notes = info->GetNotes();
        m_title = info->GetTitle();
        m_description = info->GetDescription();
        m_active = info->GetActive();
        m_user[0] = info->GetUserField1();
        m_user[1] = info->GetUserField2();
        m_user[2] = info->GetUserField3();
        m_user[3] = info->GetUserField4();
    }
    // Everything above changed members only; without this call the controls would not show them.
    UpdateData(FALSE);
    return TRUE;
}

void CDesignFileInformationDlg::OnOK()
{
    UpdateData(TRUE);
    // With no active document the entries are dropped, yet the dialog still closes with IDOK.
    if (CTavelDoc* document = GetActiveDocument()) {
        CDesignInfo* info = GetDocumentInfo(document);
        info->SetCopyright(m_copyright);
        info->SetDesigner(m_designer);
        info->SetTitle(m_title);
        info->SetNotes(m_notes);
        info->SetDescription(m_description);
        info->SetActive(&m_active);
        info->SetUserField1(m_user[0]);
        info->SetUserField2(m_user[1]);
        info->SetUserField3(m_user[2]);
        info->SetUserField4(m_user[3]);
    }
    EndDialog(IDOK);
}

UINT_PTR SaveDialogHookProc(HWND, UINT message, WPARAM, LPARAM)
{
    // The dialog runs modally inside the hook, so its OK changes the document's record before the
    // save dialog is answered.
    if (message == WM_COMMAND) {
        CDesignFileInformationDlg dialog(nullptr);
        dialog.DoModal();
    }
    return 0;
}
