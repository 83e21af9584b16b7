/*
 * Backs up the user's design folders and restores chosen copies, through two dialogs that each
 * work on a CBackupArchive of their own. The backup dialog edits the archive's folder list
 * directly while it is open, but passes on the destination, name style and reset choice only in
 * OnOK, just before the backup runs. The restore dialog shows the archive's entries as list rows
 * and relies on row i standing for entry i, so the selection has to be stored before each new
 * sort. Its OnOK then narrows the selection to one copy for each file and puts each through
 * RestoreAllowed before it is written back.
 */
#include "database/backup_dialogs.h"

#include "database/backed_up_folders.h"
#include "database/backup_files.h"
#include "database/file_database.h"
#include "foundation/message_boxes.h"
#include "foundation/progress_windows.h"
#include "foundation/select_folder_dialog.h"
#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/windows/list_box.h"
#include "platform/windows/list_view_messages.h"
#include "platform/windows/message_box.h"
#include "platform/windows/wnd.h"
#include "shell/program_files.h"
#include "shell/recent_files.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr UINT kBackupTemplate = 451;
constexpr UINT kRestoreTemplate = 452;
constexpr int kResetBox = 2339;
constexpr int kOnlyChangedBox = 2340;
constexpr int kDestinationEdit = 2341;
constexpr int kFolderList = 2342;
constexpr int kAddFolder = 2343;
constexpr int kRemoveFolder = 2344;
constexpr int kLongNamesBox = 2345;
constexpr int kBrowseButton = 1012;
constexpr int kRestoreList = 2346;
// A command the restore dialog posts to itself from OnInitDialog; OnCommand answers it by sizing
// the columns.
constexpr int kRestoreSizeColumns = 6000;


// The folder a first backup goes to: one of its own in the user's home.
CString DefaultBackupFolder()
{
    // An unset HOME and an empty one are treated alike: both fall back to /tmp. The result is
    // turned into a Windows path because the code here looks for backslashes.
    const char* home = std::getenv("HOME");
    const std::string folder = std::string(home && *home ? home : "/tmp") + "/Tavel Backups";
    return WindowsPathFromNative(folder).c_str();
}

// The folders the user keeps designs in, as the recent designs and the
// design database know them: each existing folder once (without regard to
// case), the program folder (walked by every backup) left out.
std::vector<CString> UserDesignFolders()
{
    // Collects whole file paths from both sources first; the loop at the end cuts them down to
    // folders and drops the repeats.
    std::vector<CString> paths;
    for (int i = 0; i < GetRecentListSize(0); ++i)
        if (const char* entry = GetRecentEntry(0, i); entry && *entry)
            paths.push_back(entry);
    CFileDatabase database;
    database.Load();
    for (int i = 0; i < database.GetCount(); ++i)
        paths.push_back(database.GetRecord(i)->m_strPath);
    CString programFolder;
    GetProgramFilePath(&programFolder, "");
    // Holds the lower-case form of each folder already dealt with. The program folder goes in
    // first, so a design kept directly in it finds its folder already seen and adds nothing.
    std::unordered_set<std::string> seen;
    CString key = programFolder;
    key.MakeLower();
    // The folders cut from paths below carry no closing backslash, so the program folder must lose
    // its own to match: "C:\Tavel\" is entered as "c:\tavel".
    if (key.GetLength() > 1 && key[key.GetLength() - 1] == '\\')
        key = key.Left(key.GetLength() - 1);
    seen.insert(key.GetString());
    std::vector<CString> folders;
    for (const CString& path : paths) {
        const int slash = path.ReverseFind('\\');
        // Skips a path with no backslash, or with its only one at the very start, since no folder
        // name would be left. "C:\Designs\rose.wxs" has its last backslash at 10 and gives
        // "C:\Designs".
        if (slash <= 0)
            continue;
        const CString folder = path.Left(slash);
        key = folder;
        key.MakeLower();
        // The insert comes first, so the disk is asked once for each folder, however many designs
        // it holds. Both attribute tests are needed: INVALID_FILE_ATTRIBUTES has all bits set, so
        // a missing folder would pass the directory test alone.
        if (seen.insert(key.GetString()).second && (GetFileAttributes(folder) & FILE_ATTRIBUTE_DIRECTORY) &&
            GetFileAttributes(folder) != INVALID_FILE_ATTRIBUTES)
            folders.push_back(folder);
    }
    return folders;
}

} // namespace

CString FormatBackupTime(const FILETIME& time)
{
    // File times are kept in UTC, so the time is made local before it is split into date and clock
    // parts. If either step fails the text is empty, and the list shows a blank date.
    FILETIME local{};
    SYSTEMTIME parts{};
    if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &parts))
        return CString();
    return COleDateTime(parts).Format("%a, %b %d, %Y   %H:%M:%S");
}

BEGIN_MESSAGE_MAP(CBackupFilesDlg, CHelpDialog)
ON_BN_CLICKED(kResetBox, OnReset)
ON_BN_CLICKED(kBrowseButton, OnBrowse)
ON_BN_CLICKED(kAddFolder, OnAddFolder)
ON_BN_CLICKED(kRemoveFolder, OnRemoveFolder)
END_MESSAGE_MAP()

CBackupFilesDlg::CBackupFilesDlg(CWnd* parent) : CHelpDialog(kBackupTemplate, parent)
{
    // A first backup starts from a real folder, keeps whole names (every
    // folder here holds them) and offers the folders the user's designs
    // are in; later ones start from what the archive remembers.
    const bool first = m_archive.GetDestination().IsEmpty();
    m_destination = first ? DefaultBackupFolder() : m_archive.GetDestination();
    // The box asks for long names while the archive stores the opposite, short names; OnOK turns
    // the value round again when it stores it.
    m_longNames = first || !m_archive.GetShortNames() ? 1 : 0;
    // The folder count is tested as well because the list may already be filled while the
    // destination is still empty, for instance after a first dialog that was cancelled. The
    // folders the user kept or removed then stay as they were.
    if (first && m_archive.GetFolderCount() == 0)
        for (const CString& folder : UserDesignFolders())
            m_archive.AddFolder(folder);
}

void CBackupFilesDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Check(dx, kOnlyChangedBox, m_onlyChanged);
    DDX_Check(dx, kResetBox, m_reset);
    DDX_PathText(dx, kDestinationEdit, m_destination);
    DDX_Check(dx, kLongNamesBox, m_longNames);
}

BOOL CBackupFilesDlg::OnInitDialog()
{
    const BOOL result = CBaseDialog::OnInitDialog();
    FillFolders();
    return result;
}

// Rebuilds the whole list from the archive, which holds the true state; called after each change
// to the folders so that the two agree.
void CBackupFilesDlg::FillFolders()
{
    auto* list = static_cast<CListBox*>(GetDlgItem(kFolderList));
    list->ResetContent();
    for (int i = 0; i < m_archive.GetFolderCount(); ++i)
        list->AddString(m_archive.GetFolder(i));
}

// Starting afresh and copying only changed files exclude each other. Ticking the reset box clears
// and disables the other one; unticking it enables the other again but leaves it clear.
void CBackupFilesDlg::OnReset()
{
    // Reads all controls first, so that the UpdateData(FALSE) below writes back the text and ticks
    // the user has just entered and not older values.
    UpdateData(TRUE);
    if (m_reset && m_onlyChanged) {
        m_onlyChanged = 0;
        UpdateData(FALSE);
    }
    GetDlgItem(kOnlyChangedBox)->EnableWindow(!m_reset);
}

BOOL CBackupFilesDlg::ChooseFolder(CString* folder)
{
    CSelectFolderDlg dialog(folder, this);
    // The start folder comes from the member, not from the edit box, so callers run
    // UpdateData(TRUE) first to pick up a destination that was just typed.
    dialog.SetStartFolder(m_destination);
    return dialog.DoModal() == IDOK;
}

void CBackupFilesDlg::OnBrowse()
{
    UpdateData(TRUE);
    // Goes round again only when the chosen folder is not removable and the user answers Yes to
    // picking another. A removable folder, or the answer No, is accepted; Cancel leaves the
    // destination as it was.
    for (;;) {
        CString chosen;
        if (!ChooseFolder(&chosen))
            break;
        if (!IsOnRemovableDrive(chosen) &&
            AskYesNo("Non removable drive",
                     "The folder you have selected for backups does not belong to\na removable drive such as a floppy "
                     "disk or Zip drive.\nIt is recommended to use a removable drive for backups, do you wish to "
                     "select a different path?"))
            continue;
        m_destination = chosen;
        break;
    }
    UpdateData(FALSE);
}

void CBackupFilesDlg::OnAddFolder()
{
    // Brings m_destination up to date, since ChooseFolder opens at that folder.
    UpdateData(TRUE);
    CString chosen;
    if (!ChooseFolder(&chosen))
        return;
    m_archive.AddFolder(chosen);
    FillFolders();
}

void CBackupFilesDlg::OnRemoveFolder()
{
    UpdateData(TRUE);
    auto* list = static_cast<CListBox*>(GetDlgItem(kFolderList));
    const int selected = list->GetCurSel();
    // GetCurSel gives a negative number when no row is selected.
    if (selected < 0)
        return;
    CString text;
    list->GetText(selected, text);
    if (!AskYesNo("Remove Folder", "Do you wish to remove the folder " + text))
        return;
    // The folder is looked up by its text because a row number need not be the archive's index: a
    // list box may sort its rows. The loop stops at the match, as the removal changes the count
    // and the indexes it runs on.
    for (int i = 0; i < m_archive.GetFolderCount(); ++i) {
        if (m_archive.GetFolder(i) == text) {
            m_archive.RemoveFolder(i);
            break;
        }
    }
    FillFolders();
}

void CBackupFilesDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Fixes the dialog's result before the long work starts; the rest of this method still runs,
    // and the returns below do not change the result.
    EndDialog(IDOK);
    // The folders chosen here are the places a later restore may write.
    std::vector<CString> folders;
    for (int i = 0; i < m_archive.GetFolderCount(); ++i)
        folders.push_back(m_archive.GetFolder(i));
    // Done ahead of the disk question, so the folders are remembered even when the user cancels
    // there.
    RememberBackedUpFolders(folders);
    if (IsOnRemovableDrive(m_destination) &&
        ::MessageBox(nullptr, "Insert a Disk called: " + m_archive.GetSetName(), "Insert Disk", MB_OKCANCEL) == IDCANCEL)
        return;
    // The destination has to be accepted before the name style, the reset or the backup touch the
    // archive; a refusal ends here without a summary.
    if (!m_archive.SetDestination(m_destination))
        return;
    m_archive.SetShortNames(!m_longNames);
    if (m_reset)
        m_archive.ResetArchive();
    // Counted after a reset and before the run, so that the difference is what this run added: 40
    // entries before and 43 after are reported as "3 files backed up."
    const int before = m_archive.GetEntryCount();
    m_archive.RunBackup(m_onlyChanged);
    const int copied = m_archive.GetEntryCount() - before;
    CString summary;
    summary.Format(copied == 1 ? "%d file backed up." : "%d files backed up.", copied);
    ShowInformationBox(summary, "Backup Files");
}

BEGIN_MESSAGE_MAP(CRestoreFilesDlg, CHelpDialog)
ON_NOTIFY(LVN_COLUMNCLICK, kRestoreList, OnColumnClick)
END_MESSAGE_MAP()

CRestoreFilesDlg::CRestoreFilesDlg(CWnd* parent) : CHelpDialog(kRestoreTemplate, parent) {}

void CRestoreFilesDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, kRestoreList, m_list);
}

BOOL CRestoreFilesDlg::OnInitDialog()
{
    const BOOL result = CBaseDialog::OnInitDialog();
    m_list.InsertColumn(0, "File", LVCFMT_LEFT, 200);
    m_list.InsertColumn(1, "Type", LVCFMT_LEFT, 200);
    m_list.InsertColumn(2, "Date", LVCFMT_LEFT, 200);
    FillList();
    // Posted and not sent, so the columns are sized once the dialog has come back to its message
    // loop and not in the middle of being set up.
    PostMessage(WM_COMMAND, MAKEWPARAM(kRestoreSizeColumns, 0), 0);
    return result;
}

BOOL CRestoreFilesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kRestoreSizeColumns) {
        CRect client;
        m_list.GetClientRect(&client);
        // The third column takes what the divisions leave over, so the three fill the width
        // exactly: 500 gives 166, 167 and 167. The minimum of 10 keeps the widths above zero in a
        // very narrow list.
        const int width = std::max(client.Width(), 10);
        m_list.SetColumnWidth(0, width / 3);
        m_list.SetColumnWidth(1, (width - width / 3) / 2);
        m_list.SetColumnWidth(2, width - width / 3 - (width - width / 3) / 2);
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

// Sorts the archive itself, not just the view, and inserts the rows in that order. This is what
// makes row i and entry i the same file, which StoreSelection depends on.
void CRestoreFilesDlg::FillList()
{
    m_archive.SortEntries(m_sortKey);
    m_list.DeleteAllItems();
    for (int i = 0; i < m_archive.GetEntryCount(); ++i) {
        const CBackupFileEntry entry = m_archive.GetEntry(i);
        const int row = m_list.InsertItem(i, entry.GetSourcePath());
        m_list.SetItemText(row, 1, entry.GetTypeName());
        m_list.SetItemText(row, 2, FormatBackupTime(entry.GetSourceTime()));
        if (entry.IsSelected())
            m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
}

// Copies the list's selection into the archive's entries by index. Call it before anything sorts
// the archive; afterwards the rows would mark the wrong entries.
void CRestoreFilesDlg::StoreSelection()
{
    for (int i = 0; i < m_list.GetItemCount() && i < m_archive.GetEntryCount(); ++i) {
        CBackupFileEntry entry = m_archive.GetEntry(i);
        entry.SetSelected((m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) != 0);
        // The entry above is a copy, so the changed flag reaches the archive only by being put
        // back.
        m_archive.SetEntry(i, entry);
    }
}

void CRestoreFilesDlg::OnColumnClick(NMHDR* header, LRESULT*)
{
    const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
    if (column < 0 || column > 2)
        return;
    // Keys are the column number plus one, because zero could not carry a sign. From key 1, a
    // click on column 0 gives -1 and another gives 1 again; a click on column 2 gives 3.
    const int key = column + 1;
    m_sortKey = std::abs(m_sortKey) == key ? -m_sortKey : key;
    // The selection must be saved first: FillList sorts the entries, deletes the rows and selects
    // again from the stored flags.
    StoreSelection();
    FillList();
}

void CRestoreFilesDlg::OnOK()
{
    // Has to precede the sort below, while the rows still line up with the entries.
    StoreSelection();
    // Grouped by set, so that each disk is asked for once.
    m_archive.SortEntries(0);
    // Of several chosen copies of one file only the newest is restored: the
    // sort may leave them in any order, and the last copy made would
    // otherwise be lost under an older one.
    std::unordered_map<std::string, int> newest;
    // Maps each lower-case path to the index of its newest selected copy. Of two copies with equal
    // times the first one met stays. The indexes hold for the second loop because nothing sorts in
    // between.
    for (int i = 0; i < m_archive.GetEntryCount(); ++i) {
        const CBackupFileEntry entry = m_archive.GetEntry(i);
        if (!entry.IsSelected())
            continue;
        CString key = entry.GetSourcePath();
        key.MakeLower();
        const auto found = newest.find(key.GetString());
        if (found == newest.end() ||
            CompareFileTime(&m_archive.GetEntry(found->second).GetSourceTime(), &entry.GetSourceTime()) < 0)
            newest[key.GetString()] = i;
    }
    int restored = 0;
    {
        // The inner block closes the status window before the dialog ends and the summary appears.
        CStatusWnd status("Restoring Files", "Restore File:", AfxGetMainWnd());
        for (int i = 0; i < m_archive.GetEntryCount(); ++i) {
            const CBackupFileEntry entry = m_archive.GetEntry(i);
            CString key = entry.GetSourcePath();
            key.MakeLower();
            // Only selected entries reach the lookup, and the first loop gave each of those a key,
            // so it adds no new one. With copies of one file at 2 and 7, of which 7 is newer,
            // index 2 is skipped here.
            if (!entry.IsSelected() || newest[key.GetString()] != i)
                continue;
            status.SetLine2(entry.GetSourcePath());
            if (!RestoreAllowed(entry))
                continue;
            // Only copies actually written are counted; refused and failed ones are missing from
            // the summary.
            if (entry.RestoreFromArchive())
                ++restored;
        }
    }
    EndDialog(IDOK);
    CString summary;
    summary.Format(restored == 1 ? "%d file restored." : "%d files restored.", restored);
    ShowInformationBox(summary, "Restore Files");
}

BOOL CRestoreFilesDlg::RestoreAllowed(const CBackupFileEntry& entry)
{
    const CString& path = entry.GetSourcePath();
    CString text;
    // Comes before the questions, so the user is never asked about a file that may not be restored
    // anyway.
    if (!m_archive.IsBelowBackedUpFolder(path)) {
        text.Format("The file %s lies outside the folders that were backed up and is not restored.",
                    path.GetString());
        ShowMessageBox(text, "Restore Files");
        return FALSE;
    }
    // A file changed since its copy was made is replaced only when the
    // user agrees. A copy dated after this moment says nothing true of its
    // age (the index may give any date), so it never counts as the newer.
    FILETIME onDisk{};
    // Without a write time on disk there is nothing the copy could be older than, so no question
    // is asked.
    if (!GetFileWriteTime(path, &onDisk))
        return TRUE;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    if (CompareFileTime(&entry.GetSourceTime(), &now) > 0) {
        text.Format("The backup copy of %s is dated in the future, so it cannot be told whether it is older than "
                    "the file.\nDo you wish to replace the file with the copy?",
                    path.GetString());
        return AskYesNo("Restore Files", text);
    }
    // Equal times count as unchanged. For a copy from 10:00, a file from 10:00 is replaced without
    // a question and one from 10:05 leads to the question below.
    if (CompareFileTime(&onDisk, &entry.GetSourceTime()) <= 0)
        return TRUE;
    text.Format("The file %s is newer than its backup copy.\nDo you wish to replace it with the older copy?",
                path.GetString());
    return AskYesNo("Restore Files", text);
}

