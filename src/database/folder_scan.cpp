#include "database/folder_scan.h"

#include "chart/design_info.h"
#include "database/database_files.h"
#include "database/design_facts.h"
#include "database/file_database.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "foundation/message_boxes.h"
#include "foundation/progress_windows.h"
#include "foundation/select_folder_dialog.h"
#include "platform/base/files.h"
#include "platform/framework/win_app.h"
#include "platform/windows/message_queue.h"

#include <algorithm>
#include <deque>
#include <string>

namespace {

using database_files::WithBackslash;

// Calls visit with every entry of the folder that matches the pattern.
template <typename Visit>
void ForEachEntry(const CString& folder, const char* pattern, Visit visit)
{
    WIN32_FIND_DATA entry = {};
    HANDLE search = FindFirstFile(WithBackslash(folder) + pattern, &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do
        visit(entry);
    while (FindNextFile(search, &entry));
    FindClose(search);
}

void SortByName(std::vector<CString>* paths)
{
    std::sort(paths->begin(), paths->end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
}

// Lets the main window repaint and answer while the scan runs.
void DispatchPendingMessages()
{
    CWnd* main = AfxGetMainWnd();
    MSG msg;
    while (PeekMessage(&msg, main ? main->m_hWnd : nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// What one scan changed: applied at its end to the database as it is on
// disk then, so that records others wrote while the scan ran are kept.
struct ScanChanges {
    std::vector<CFileDbRecord> recorded;
    std::vector<CString> removed;
};

// Only the facts a record keeps are read: building every design whole
// would cost many times reading the files.
void RecordScannedFile(const CString& path, CFileDatabase* database, ScanChanges* changes)
{
    CDesignInfo info;
    CFileDbRecord record;
    if (ReadDesignFileFacts(path, &info) && MakeFileDbRecord(path, info, &record)) {
        database->AddOrUpdate(record);
        changes->recorded.push_back(record);
    }
    DispatchPendingMessages();
}

void RemoveMissingFiles(CFileDatabase* database, ScanChanges* changes)
{
    for (int i = 0; i < database->GetCount();) {
        CFileDbRecord* record = database->GetRecord(i);
        if (crt_access(record->m_strPath, 0) == 0) {
            ++i;
            continue;
        }
        changes->removed.push_back(record->m_strPath);
        database->Remove(*record);
    }
}

BOOL SaveScanChanges(const ScanChanges& changes)
{
    CFileDatabase database;
    database.Load();
    for (const CFileDbRecord& record : changes.recorded)
        database.AddOrUpdate(record);
    for (const CString& path : changes.removed) {
        const int index = database.FindIndex(path);
        if (index >= 0 && crt_access(path, 0) != 0)
            database.Remove(*database.GetRecord(index));
    }
    if (database.Save())
        return TRUE;
    ShowErrorForFile("Failed to save data to file %s", GetFileDatabasePath());
    return FALSE;
}

} // namespace

std::vector<CString> ListDesignFiles(const CString& folder)
{
    std::vector<CString> paths;
    const CString prefix = WithBackslash(folder);
    // The whole name is kept: Rose.old.wxs is a design of its own.
    ForEachEntry(folder, "*.wxs", [&](const WIN32_FIND_DATA& entry) {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            paths.push_back(prefix + entry.cFileName);
    });
    SortByName(&paths);
    return paths;
}

std::vector<CString> ListSubfolders(const CString& folder)
{
    std::vector<CString> paths;
    const CString prefix = WithBackslash(folder);
    ForEachEntry(folder, "*.*", [&](const WIN32_FIND_DATA& entry) {
        const std::string name = entry.cFileName;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
            paths.push_back(prefix + entry.cFileName);
    });
    return paths;
}

BOOL ScanFolderTree(const CString& folder, CWnd* parent)
{
    CFileDatabase database;
    database.Load();
    ScanChanges changes;
    std::deque<CString> queue = {folder};
    CTavelDoc* previous = GetActiveDocument();
    SuspendRedraw(TRUE, FALSE);
    while (!queue.empty()) {
        const CString current = WithBackslash(queue.front());
        queue.pop_front();
        for (const CString& subfolder : ListSubfolders(current))
            queue.push_back(subfolder);
        const std::vector<CString> files = ListDesignFiles(current);
        CStatusWnd status("", "Checking Database...", parent);
        status.SetLine2("Folder: " + current);
        for (size_t i = 0; i < files.size(); ++i) {
            CString line;
            line.Format("File %d of %d: ", (int)i + 1, (int)files.size());
            status.SetLine3(line + files[i]);
            RecordScannedFile(files[i], &database, &changes);
        }
        status.SetLine1("Deleting redundant database records...");
        status.SetLine2("");
        RemoveMissingFiles(&database, &changes);
    }
    SuspendRedraw(FALSE, FALSE);
    SetActiveDocument(previous, FALSE);
    return SaveScanChanges(changes);
}

BOOL ScanFolderIntoDatabase(CWnd* parent)
{
    CString folder;
    char current[MAX_PATH] = "";
    GetCurrentDirectory(sizeof current, current);
    CSelectFolderDlg dialog(&folder, parent, "Scan Folder");
    dialog.SetStartFolder(current);
    if (dialog.DoModal() != IDOK || folder.IsEmpty())
        return FALSE;
    ScanFolderTree(folder, parent);
    return TRUE;
}
