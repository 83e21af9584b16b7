/*
 * Lets the user choose a group and a name for an entry of either of two libraries, a pattern
 * library or a pattern-line library. The constructor used decides which library pointer is set,
 * and the Entry helpers and Exists hide that difference from the rest. The group box drives the
 * name box: whenever the group changes, FillNames lists that group's names again. The caller's two
 * strings supply the starting texts and are written back only when OnOK accepts.
 */
#include "motifs/pattern_names_dlg.h"

#include "foundation/dialog_helpers.h"
#include "foundation/message_boxes.h"
#include "motifs/fill_dialog_support.h"
#include "motifs/pattern_library.h"
#include "motifs/pattern_line.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/messages.h"

CPatternNamesDlg::CPatternNamesDlg(CPatternLibrary* library, CString* group, CString* name, BOOL suggest,
                                   BOOL allowExisting, CWnd* parent)
    : CHelpDialog(IDD_PATTERN_NAMES, parent), m_patterns(library), m_group(group), m_name(name), m_suggest(suggest),
      m_allowExisting(allowExisting)
{
}

CPatternNamesDlg::CPatternNamesDlg(CPatternLineLibrary* library, CString* group, CString* name, BOOL suggest,
                                   BOOL allowExisting, CWnd* parent)
    : CHelpDialog(IDD_PATTERN_NAMES, parent), m_lines(library), m_group(group), m_name(name), m_suggest(suggest),
      m_allowExisting(allowExisting)
{
}

int CPatternNamesDlg::EntryCount() const
{
    if (m_patterns)
        return m_patterns->GetCount();
    // With neither library set the count is 0, so the loops over entries do nothing.
    return m_lines ? m_lines->GetCount() : 0;
}

CString CPatternNamesDlg::EntryGroup(int index) const
{
    if (m_patterns)
        return m_patterns->GetGroup(index);
    // A missing entry yields an empty group instead of a null dereference.
    const CPatternLine* entry = m_lines ? m_lines->GetAt(index) : nullptr;
    return entry ? entry->GetGroup() : CString();
}

CString CPatternNamesDlg::EntryName(int index) const
{
    if (m_patterns)
        return m_patterns->GetName(index);
    const CPatternLine* entry = m_lines ? m_lines->GetAt(index) : nullptr;
    return entry ? entry->GetName() : CString();
}

BOOL CPatternNamesDlg::Exists(const CString& group, const CString& name) const
{
    if (m_patterns)
        return m_patterns->Find(group, name) >= 0;
    return m_lines && m_lines->Find(group, name) >= 0;
}

BOOL CPatternNamesDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    auto* groups = (CComboBox*)GetDlgItem(PATTERN_NAMES_GROUP);
    groups->ResetContent();
    for (const CString& group : ListGroups(EntryCount(), [this](int i) { return EntryGroup(i); }))
        groups->AddString(group);
    // The group text must be in place before FillNames, which reads it back from the box to decide
    // which names to list. The name is set last, because FillNames empties that box.
    groups->SetWindowText(*m_group);
    FillNames();
    GetDlgItem(PATTERN_NAMES_NAME)->SetWindowText(*m_name);
    return TRUE;
}

void CPatternNamesDlg::FillNames()
{
    const CString group = GetComboText((CComboBox*)GetDlgItem(PATTERN_NAMES_GROUP));
    auto* names = (CComboBox*)GetDlgItem(PATTERN_NAMES_NAME);
    names->ResetContent();
    std::vector<CString> listed;
    if (m_patterns) {
        listed = SortedPatternNames(*m_patterns, group, TRUE);
    } else {
        for (int i = 0; i < EntryCount(); ++i)
            if (EntryGroup(i) == group)
                listed.push_back(EntryName(i));
    }
    for (const CString& name : listed)
        names->AddString(name);
    // The caller's own proposal returns when its group is chosen again; another group gets a name
    // chosen against the names listed for it.
    if (m_suggest)
        names->SetWindowText(group == *m_group ? *m_name : FreePatternName(listed));
}

BOOL CPatternNamesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == PATTERN_NAMES_GROUP && (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)) {
        // A typed name survives a change of group; a new entry gets a
        // fresh proposal for the new group.
        CString typed;
        GetDlgItem(PATTERN_NAMES_NAME)->GetWindowText(typed);
        if (code == CBN_SELCHANGE) {
            // The list's selection becomes the box's text only after this
            // notification.
            auto* groups = (CComboBox*)GetDlgItem(PATTERN_NAMES_GROUP);
            CString chosen;
            // With no row selected, chosen stays empty and the group text is cleared.
            if (groups->GetCurSel() >= 0)
                groups->GetLBText(groups->GetCurSel(), chosen);
            groups->SetWindowText(chosen);
        }
        FillNames();
        if (!m_suggest)
            GetDlgItem(PATTERN_NAMES_NAME)->SetWindowText(typed);
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CPatternNamesDlg::OnOK()
{
    CString group, name;
    GetDlgItem(PATTERN_NAMES_GROUP)->GetWindowText(group);
    GetDlgItem(PATTERN_NAMES_NAME)->GetWindowText(name);
    // An unchanged pair skips the lookup, so an entry being edited does not collide with itself:
    // keeping "A"/"Rose" passes, while changing to an existing "A"/"Leaf" is refused. A refusal
    // returns before the caller's strings are touched and leaves the dialog open.
    if ((group != *m_group || name != *m_name) && !m_allowExisting && Exists(group, name)) {
        ShowError("A pattern already exists with this name, please re-enter a new group or pattern");
        return;
    }
    *m_group = group;
    *m_name = name;
    CBaseDialog::OnOK();
}
