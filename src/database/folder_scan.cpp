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
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_set>

namespace {

using database_files::WithBackslash;

// How far the listing runs ahead of the folder whose files are taken.
constexpr size_t kFoldersAhead = 16;
constexpr size_t kFilesAhead = 64;

// A name "*.wxs" matches: one ending in ".wxs" in any case, since no other
// letter of the program's character set folds to these.
bool IsDesignFileName(const char* name)
{
    const size_t length = std::strlen(name);
    return length >= 4 && CString(name + length - 4).CompareNoCase(".wxs") == 0;
}

// One listing of the folder: its subfolders, and (when asked for) its
// design files as ListDesignFiles gives them, without a second listing.
// Only the kind of each entry is asked for: the status of every file of a
// large folder would cost about as much as reading its designs does.
void ListFolderForScan(const CString& folder, std::vector<CString>* subfolders, std::vector<CString>* designs)
{
    const CString prefix = WithBackslash(folder);
    std::vector<CString> names;
    for (const FolderEntry& entry : ListFolderEntries(prefix + "*.*")) {
        if (!entry.folder) {
            // A pipe or device named like a design is never opened: its
            // reading would wait or run for ever.
            if (designs && entry.regular && IsDesignFileName(entry.name.c_str()))
                names.push_back(entry.name);
        } else if (entry.name != "." && entry.name != "..") {
            subfolders->push_back(prefix + entry.name.c_str());
        }
    }
    if (!designs)
        return;
    // The names alone are compared: the folder before them is the same.
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    designs->reserve(designs->size() + names.size());
    for (const CString& name : names)
        designs->push_back(prefix + name);
}

// Lets the main window repaint and answer while the scan runs: at once,
// then whenever a few milliseconds have passed, which keeps the status
// window live without asking the window system after every small file.
class MessagePump {
public:
    // The status window's own messages (its close box) are taken too.
    void Poll(CWnd* status)
    {
        const auto now = std::chrono::steady_clock::now();
        if (m_polled && now - m_last < kInterval)
            return;
        m_polled = true;
        m_last = now;
        CWnd* main = AfxGetMainWnd();
        Dispatch(main ? main->m_hWnd : nullptr);
        if (status && status->m_hWnd)
            Dispatch(status->m_hWnd);
    }

private:
    static void Dispatch(HWND window)
    {
        MSG msg;
        while (PeekMessage(&msg, window, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    static constexpr std::chrono::milliseconds kInterval{5};
    bool m_polled = false;
    std::chrono::steady_clock::time_point m_last;
};

// What one scan changed: applied at its end to the database as it is on
// disk then, so that records others wrote while the scan ran are kept.
struct ScanChanges {
    std::vector<CFileDbRecord> recorded;
    std::vector<CString> removed;
};

// What a scan learns of one file off the main thread: whether the design
// reads, and its record when it does.
struct ScannedFile {
    DesignFileWalk walk = DesignFileWalk::DoesNotRead;
    std::optional<CFileDbRecord> record;
};

// The record of a file whose design information was read; none when the
// file's times cannot be read.
std::optional<CFileDbRecord> RecordOfFile(const CString& path, CDesignInfo& info)
{
    CFileDbRecord record;
    if (!MakeFileDbRecord(path, info, &record))
        return std::nullopt;
    return record;
}

// One folder's design files as the scan reads them: the threads claim
// them in order, the scan takes each once.
struct ScanBatch {
    enum State : int { kWaiting, kReading, kDone };

    explicit ScanBatch(std::vector<CString> paths)
        : files(std::move(paths)), results(files.size()), states(new std::atomic<int>[files.size()])
    {
        for (size_t i = 0; i < files.size(); ++i)
            states[i].store(kWaiting);
    }

    bool HasUnclaimed() const { return next.load() < files.size(); }

    const std::vector<CString> files;
    std::vector<ScannedFile> results;
    std::unique_ptr<std::atomic<int>[]> states;
    std::atomic<size_t> next{0};
};

// Reads the files of the folders listed so far on a few threads kept for
// the scan, while the scan takes them in order: a scan then costs about
// what reading the files costs rather than what expanding them one after
// another costs. Expanding a design costs several times reading it, so a
// thread a core (up to eight) is kept. The threads go on to the next
// folder's files while the scan finishes a folder. A file no thread has
// started yet is read by the taker itself, so that the scan goes on if no
// thread can be started.
class ScanReadAhead {
public:
    ScanReadAhead()
    {
        const size_t wanted = std::min<size_t>(kMaxReaders, std::max(1u, std::thread::hardware_concurrency()));
        try {
            while (m_threads.size() < wanted)
                m_threads.emplace_back([this] { ReadAhead(); });
        } catch (const std::system_error&) {
            // The threads there are read on; the taker reads the rest.
        }
    }

    ~ScanReadAhead()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
            for (const auto& batch : m_batches)
                batch->next.store(batch->files.size());
        }
        m_changed.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    ScanReadAhead(const ScanReadAhead&) = delete;
    ScanReadAhead& operator=(const ScanReadAhead&) = delete;

    // Adds a folder's files after those added before.
    std::shared_ptr<ScanBatch> Add(std::vector<CString> files)
    {
        auto batch = std::make_shared<ScanBatch>(std::move(files));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_batches.push_back(batch);
        }
        m_changed.notify_all();
        return batch;
    }

    // The file at the index of the batch (each taken once).
    ScannedFile& Take(ScanBatch& batch, size_t index)
    {
        if (!Claim(batch, index)) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [&] { return batch.states[index].load() == ScanBatch::kDone; });
        }
        return batch.results[index];
    }

    // Every file of the batch, the first still held, has been taken.
    void Finish(const ScanBatch& batch)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_batches.empty() && m_batches.front().get() == &batch)
            m_batches.pop_front();
    }

private:
    static constexpr size_t kMaxReaders = 8;

    // Reads the file when nobody has started it.
    static bool Claim(ScanBatch& batch, size_t index)
    {
        int waiting = ScanBatch::kWaiting;
        if (!batch.states[index].compare_exchange_strong(waiting, ScanBatch::kReading))
            return false;
        ScannedFile& result = batch.results[index];
        const CString& path = batch.files[index];
        CDesignInfo info;
        WIN32_FILE_ATTRIBUTE_DATA times = {};
        BOOL timesRead = FALSE;
        result.walk = WalkDesignFileFacts(path, &info, &times, &timesRead);
        // A file whose times cannot be read gets no record.
        if (result.walk == DesignFileWalk::Reads && timesRead) {
            result.record.emplace();
            MakeFileDbRecord(path, info, times, &*result.record);
        }
        batch.states[index].store(ScanBatch::kDone);
        return true;
    }

    // The first batch with files no thread has claimed; none once stopping.
    std::shared_ptr<ScanBatch> NextBatch()
    {
        std::shared_ptr<ScanBatch> found;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] {
            if (m_stopping)
                return true;
            for (const auto& batch : m_batches) {
                if (batch->HasUnclaimed()) {
                    found = batch;
                    return true;
                }
            }
            return false;
        });
        return m_stopping ? nullptr : found;
    }

    void ReadAhead()
    {
        while (std::shared_ptr<ScanBatch> batch = NextBatch()) {
            for (size_t index; (index = batch->next.fetch_add(1)) < batch->files.size();) {
                if (!Claim(*batch, index))
                    continue;
                // The taker may be waiting for this file: it looks under
                // the lock, so the news cannot pass it unseen.
                { std::lock_guard<std::mutex> told(m_mutex); }
                m_changed.notify_all();
            }
        }
    }

    // The batches not yet wholly taken, in the order they were added; a
    // thread keeps the one it reads alive after the scan has let it go.
    std::deque<std::shared_ptr<ScanBatch>> m_batches;
    bool m_stopping = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::thread> m_threads;
};

// The scan's own copy of the database is asked only which files have gone,
// so the records it gains keep their paths alone: the whole records go to
// the database on disk at the end.
CFileDbRecord PathOnlyRecord(const CString& path)
{
    const CString none;
    const COleDateTime never;
    return CFileDbRecord(path, none, never, never, never, none, 0, none, none, none, 0, none, none, none, none);
}

// Only the facts a record keeps are read: building every design whole
// would cost many times reading the files. An older file is opened whole,
// which only the main thread may do.
void RecordScannedFile(const CString& path, ScannedFile& scanned, CFileDatabase* database, ScanChanges* changes,
                       MessagePump* messages, CStatusWnd* status)
{
    if (scanned.walk == DesignFileWalk::OlderVersion) {
        CDesignInfo info;
        if (ReadOlderDesignFileFacts(path, &info))
            scanned.record = RecordOfFile(path, info);
    }
    if (scanned.record) {
        database->AddOrUpdate(PathOnlyRecord(scanned.record->m_strPath));
        changes->recorded.push_back(std::move(*scanned.record));
    }
    messages->Poll(status);
}

// After each folder, the records of files that no longer exist anywhere go
// from the scan's copy. A folder's listing is kept while the folder stays
// as it was listed; the check after the last folder lists every folder
// afresh (kept is then null), so that a change the kept listings could
// miss still counts.
void RemoveMissingFiles(CFileDatabase* database, ScanChanges* changes, KeptFolderListings* kept)
{
    std::vector<const char*> paths;
    for (int i = 0; i < database->GetCount(); ++i)
        paths.push_back(database->GetRecord(i)->m_strPath);
    const std::vector<bool> exist = FilesExist(paths, kept);
    std::unordered_set<std::string> missing;
    for (size_t i = 0; i < paths.size(); ++i)
        if (!exist[i])
            missing.emplace(paths[i]);
    if (missing.empty())
        return;
    for (int i = 0; i < database->GetCount();) {
        CFileDbRecord* record = database->GetRecord(i);
        if (!missing.count(record->m_strPath.GetString())) {
            ++i;
            continue;
        }
        changes->removed.push_back(record->m_strPath);
        database->Remove(*record);
    }
}

BOOL SaveScanChanges(ScanChanges& changes)
{
    CFileDatabase database;
    database.Load();
    for (CFileDbRecord& record : changes.recorded)
        database.AddOrUpdate(std::move(record));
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
    std::vector<CString> subfolders, designs;
    ListFolderForScan(folder, &subfolders, &designs);
    return designs;
}

std::vector<CString> ListSubfolders(const CString& folder)
{
    std::vector<CString> paths;
    ListFolderForScan(folder, &paths, nullptr);
    return paths;
}

BOOL ScanFolderTree(const CString& folder, CWnd* parent, int* found)
{
    CFileDatabase database;
    database.Load();
    ScanChanges changes;
    std::deque<CString> queue = {folder};
    ScanReadAhead reading;
    MessagePump messages;
    KeptFolderListings kept;
    SuspendRedraw(TRUE, FALSE);
    // Folders are listed in the order they are scanned, a few ahead of the
    // one whose files are taken, so that the reading threads go on to the
    // next files while the scan finishes a folder.
    struct ListedFolder {
        CString path;
        std::shared_ptr<ScanBatch> files;
    };
    std::deque<ListedFolder> listed;
    size_t filesAhead = 0; // in the folders listed after the first
    // Each real folder is scanned once: links back to a folder above, or
    // two links to one folder, would otherwise walk without end or record
    // its designs twice.
    std::unordered_set<FolderIdentity, FolderIdentityHash> visited;
    auto listNext = [&]() {
        const CString current = WithBackslash(queue.front());
        queue.pop_front();
        std::vector<CString> subfolders;
        std::vector<CString> files;
        FolderIdentity identity;
        if (GetFolderIdentity(current, &identity) && visited.insert(identity).second)
            ListFolderForScan(current, &subfolders, &files);
        queue.insert(queue.end(), subfolders.begin(), subfolders.end());
        if (!listed.empty())
            filesAhead += files.size();
        listed.push_back({current, reading.Add(std::move(files))});
    };
    {
        // One status window serves every folder, so that it keeps the
        // keyboard while the scan runs: Escape or its close box stops the
        // scan, which keeps what it found so far.
        CStatusWnd status("", "Checking Database...", parent, StatusStop::Offered);
        while (!queue.empty() || !listed.empty()) {
            if (listed.empty())
                listNext();
            while (!queue.empty() && listed.size() < kFoldersAhead && filesAhead < kFilesAhead)
                listNext();
            const CString current = listed.front().path;
            ScanBatch& batch = *listed.front().files;
            const std::vector<CString>& files = batch.files;
            status.SetLine1("Checking Database...");
            status.SetLine2("Folder: " + current);
            for (size_t i = 0; i < files.size() && !status.IsStopAsked(); ++i) {
                CString line;
                line.Format("File %d of %d: ", (int)i + 1, (int)files.size());
                status.SetLine3(line + files[i]);
                RecordScannedFile(files[i], reading.Take(batch, i), &database, &changes, &messages, &status);
            }
            reading.Finish(batch);
            messages.Poll(&status);
            if (status.IsStopAsked())
                break;
            listed.pop_front();
            if (!listed.empty())
                filesAhead -= listed.front().files->files.size();
            status.SetLine1("Deleting redundant database records...");
            status.SetLine2("");
            const bool last = queue.empty() && listed.empty();
            RemoveMissingFiles(&database, &changes, last ? nullptr : &kept);
        }
    }
    SuspendRedraw(FALSE, FALSE);
    // The user may have closed or switched designs while the scan answered
    // messages, so the design active now, not the one active at the start
    // (which may be gone), gets its bars and title back. Each hidden
    // opening put back the design active before it.
    SetActiveDocument(GetActiveDocument(), FALSE);
    if (found)
        *found = (int)changes.recorded.size();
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
    // The scan ends with what it found (a failed save has said its own).
    int found = 0;
    if (ScanFolderTree(folder, parent, &found)) {
        CString summary;
        summary.Format(found == 1 ? "%d design file found." : "%d design files found.", found);
        ShowInformationBox(summary, "Scan Folder");
    }
    return TRUE;
}
