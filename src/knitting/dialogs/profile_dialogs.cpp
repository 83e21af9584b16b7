/*
 * Edits the saved body profiles on a private copy of the library and asks for a profile's name.
 * The constructor loads the copy, the commands change it and refill the list box, and only OnOK
 * writes it back, so cancelling drops every change. A row number in the list box doubles as the
 * library index, which is why each change is followed by a refill. Renaming runs the name dialog,
 * which offers the names already in the library.
 */
#include "knitting/dialogs/profile_dialogs.h"

#include "foundation/dialog_helpers.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/message_box.h"

namespace {

enum ProfileDialogControl {
    kProfileProfileList = 1020,
    kProfileRename = 2046,
    kProfileDelete = 1014,
    kProfileMoveUp = 1051,
    kProfileMoveDown = 1052,
    kProfileNameBox = 2714,
};

} // namespace

CEditProfilesDlg::CEditProfilesDlg(CWnd* parent) : CHelpDialog(4756, parent)
{
    m_library.Load();
}

BOOL CEditProfilesDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    FillList(0);
    // The buttons are set once from the number of profiles loaded; the handlers still test the
    // selection themselves before acting.
    const int count = m_library.GetCount();
    EnableDlgItem(this, kProfileMoveUp, count > 1);
    EnableDlgItem(this, kProfileMoveDown, count > 1);
    EnableDlgItem(this, kProfileDelete, count > 0);
    EnableDlgItem(this, kProfileRename, count > 0);
    return TRUE;
}

// Rows are added in library order and must stay in it, since GetSelected hands the row number on
// as an index. With an empty library there is no row 0 to select, and GetSelected then gives -1.
void CEditProfilesDlg::FillList(int index)
{
    SendDlgItemMessage(kProfileProfileList, LB_RESETCONTENT);
    for (int i = 0; i < m_library.GetCount(); ++i)
        SendDlgItemMessage(kProfileProfileList, LB_ADDSTRING, 0, (LPARAM)(const char*)m_library.GetName(i));
    SendDlgItemMessage(kProfileProfileList, LB_SETCURSEL, (WPARAM)index);
}

int CEditProfilesDlg::GetSelected() const
{
    const int selected = (int)SendDlgItemMessage(kProfileProfileList, LB_GETCURSEL);
    // LB_GETCURSEL gives -1 when nothing is selected; the range test also keeps out a row the
    // library does not have.
    return selected >= 0 && selected < m_library.GetCount() ? selected : -1;
}

void CEditProfilesDlg::Swap(int first, int second)
{
    CString firstName, secondName;
    CKnitProfile firstProfile, secondProfile;
    // Both entries are copied out before either is written, as the first SetEntry overwrites one
    // of them. If either cannot be read, the library stays as it was.
    if (!m_library.GetEntry(first, firstName, firstProfile) || !m_library.GetEntry(second, secondName, secondProfile))
        return;
    m_library.SetEntry(first, secondName, secondProfile);
    m_library.SetEntry(second, firstName, firstProfile);
}

void CEditProfilesDlg::OnDelete()
{
    const int selected = GetSelected();
    if (selected < 0)
        return;
    CString text;
    text.Format("Delete the profile \"%s\"?", (const char*)m_library.GetName(selected));
    if (MessageBox(text, "Delete Profile", MB_YESNO) != IDYES)
        return;
    m_library.Remove(selected);
    FillList(0);
}

void CEditProfilesDlg::OnRename()
{
    const int selected = GetSelected();
    if (selected < 0)
        return;
    CString name;
    // The name dialog writes to name only on OK, so a cancelled rename returns before the library
    // is touched.
    CProfileNameDlg dialog(m_library.GetName(selected), &m_library, &name, this);
    if (dialog.DoModal() != IDOK)
        return;
    m_library.SetName(selected, name);
    FillList(selected);
}

BOOL CEditProfilesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        const int selected = GetSelected();
        switch (id) {
        case kProfileDelete: OnDelete(); return TRUE;
        case kProfileRename: OnRename(); return TRUE;
        case kProfileMoveUp:
            // The first row cannot move up. Row 2 swaps with row 1 and the selection follows to
            // row 1, so repeated clicks carry the same profile along.
            if (selected > 0) {
                Swap(selected, selected - 1);
                FillList(selected - 1);
            }
            return TRUE;
        case kProfileMoveDown:
            if (selected >= 0 && selected + 1 < m_library.GetCount()) {
                Swap(selected, selected + 1);
                FillList(selected + 1);
            }
            return TRUE;
        default: break;
        }
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CEditProfilesDlg::OnOK()
{
    // A file that cannot be written keeps its old content; nothing is said.
    m_library.Save();
    EndDialog(IDOK);
}

// The initial name is copied, but library and result are kept as pointers and must outlive the
// dialog.
CProfileNameDlg::CProfileNameDlg(const CString& initialName, CKnitProfileLibrary* library, CString* result,
                                 CWnd* parent)
    : CHelpDialog(502, parent), m_initialName(initialName), m_library(library), m_result(result)
{
}

BOOL CProfileNameDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SendDlgItemMessage(kProfileNameBox, CB_RESETCONTENT);
    // The library may be null, in which case the box offers no names.
    for (int i = 0; m_library && i < m_library->GetCount(); ++i)
        SendDlgItemMessage(kProfileNameBox, CB_ADDSTRING, 0, (LPARAM)(const char*)m_library->GetName(i));
    // Set after the reset above, which also clears the edit text.
    SetDlgItemText(kProfileNameBox, m_initialName);
    return TRUE;
}

void CProfileNameDlg::OnOK()
{
    *m_result = GetComboText((CComboBox*)GetDlgItem(kProfileNameBox));
    EndDialog(IDOK);
}
