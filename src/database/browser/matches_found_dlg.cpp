/*
 * Shows the files matched by a database search and hands the path of the chosen one to the caller.
 * The constructor walks the matches, removes records whose file is gone and adds the others to a
 * thumbnail list. OnInitDialog then gathers the matching items into m_shown, sorted, and shows
 * them. A click marks one button, and OnOK reads the choice back from the buttons.
 */
#include "database/browser/matches_found_dlg.h"

#include "database/browser/thumbnail_item.h"
#include "database/browser/thumbnail_list.h"
#include "database/file_database.h"
#include "platform/base/files.h"

#include <algorithm>

namespace {
constexpr UINT kMatchesFoundTemplate = 337;
} // namespace

CMatchesFoundDlg::CMatchesFoundDlg(CFileDatabase* database, CString* chosenPath, CWnd* parent)
    : CBrowserDialogBase(kMatchesFoundTemplate, parent), m_chosenPath(chosenPath), m_database(database),
      m_list(std::make_unique<CThumbnailList>())
{
    m_tipsShowCaption = FALSE;
    m_list->LoadIndex();
    int i = m_database->NextMatch(-1);
    while (i >= 0) {
        CFileDbRecord* record = m_database->GetRecord(i);
        if (crt_access(record->m_strPath, 0) != 0) {
            // The walk goes on at the same index, which now holds the next
            // record.
            m_database->Remove(*record);
            // NextMatch searches after the index it is given, so i - 1 makes it test i again:
            // after record 5 is removed, NextMatch(4) looks at the new record 5.
            i = m_database->NextMatch(i - 1);
            continue;
        }
        // The index is written once, after every match.
        m_list->AddFile(record->m_strPath, FALSE);
        i = m_database->NextMatch(i);
    }
    m_list->WriteIndex();
}

CMatchesFoundDlg::~CMatchesFoundDlg() = default;

void CMatchesFoundDlg::CollectMatches()
{
    // The pointers belong to m_list, which therefore has to outlive their use.
    m_shown.clear();
    for (int i = m_database->NextMatch(-1); i >= 0; i = m_database->NextMatch(i)) {
        const int index = m_list->FindByPath(m_database->GetRecord(i)->m_strPath);
        if (CThumbnailItem* item = m_list->GetItem(index))
            m_shown.push_back(item);
    }
    SortShownItems(&m_shown);
}

BOOL CMatchesFoundDlg::OnInitDialog()
{
    const BOOL result = CBrowserDialogBase::OnInitDialog();
    InitialiseBrowsing();
    m_list->ClearSelection();
    CollectMatches();
    m_scrollPosition = 0;
    ShowItems();
    return result;
}

void CMatchesFoundDlg::UpdateOkButton()
{
    BOOL any = FALSE;
    // Looks at the same visible buttons as OnOK, so OK is enabled just when a choice can be found
    // there.
    for (int i = 0; i < BROWSER_BUTTON_COUNT; ++i)
        any |= GetButton(i).IsSelected();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(any);
}

BOOL CMatchesFoundDlg::OnThumbnailClick(CThumbnailButton* button, BOOL, BOOL)
{
    // One item at a time; items scrolled out of sight keep their flag
    // until the next plain click reaches them.
    int k = -1;
    for (int i = 0; i < BROWSER_BUTTON_COUNT; ++i)
        if (&GetButton(i) == button)
            k = i;
    if (k < 0)
        return FALSE;
    for (int i = 0; i < BROWSER_BUTTON_COUNT; ++i)
        GetButton(i).SetSelected(i == k);
    // The anchor counts from the start of the items, not the page: position 10 and button 3 give
    // 13.
    m_anchor = m_scrollPosition + k;
    UpdateOkButton();
    return TRUE;
}

void CMatchesFoundDlg::OnThumbnailDoubleClick(CThumbnailButton* button, BOOL control, BOOL shift)
{
    if (OnThumbnailClick(button, control, shift))
        OnOK();
}

void CMatchesFoundDlg::OnOK()
{
    for (int i = 0; i < BROWSER_BUTTON_COUNT; ++i) {
        if (GetButton(i).IsSelected()) {
            // The caller may pass no string. With no button selected, the string stays unchanged.
            if (m_chosenPath)
                *m_chosenPath = GetButton(i).GetItem()->GetPath();
            break;
        }
    }
    EndDialog(IDOK);
}

