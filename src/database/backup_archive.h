// The backup archive: copies of the user's design files and the program's
// own data files in a destination folder, each remembered in the index
// "Archive.dat" in the program folder so that it can be copied back later.
// An archive loads the index when it is made and writes it back when it
// goes, if anything changed.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/files.h"
#include "platform/base/windows_types.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct CStream;
class CStatusWnd;

constexpr int BACKUP_SETTINGS_TAG = 2126;
constexpr int BACKUP_ENTRIES_TAG = 2127;
constexpr int BACKUP_FOLDERS_TAG = 2128;
constexpr int BACKUP_ENTRY_TAG = 2583;

// A file of a folder listing, with the time it was last written.
struct BackupListedFile {
    CString name;
    FILETIME written{};
};
// A folder's files by extension (lower case, after the last dot).
using BackupListedGroups = std::unordered_map<std::string, std::vector<BackupListedFile>>;

class CBackupFileEntry {
public:
    CBackupFileEntry() = default;

    BOOL Read(CStream* stream);
    BOOL Write(CStream* stream) const;

    // Copies the source to the archive path and checks the copy byte for
    // byte; a copy that differs is deleted. TRUE when the copy stands.
    BOOL CopyToArchive(const CString& setName, const CString& sourcePath, const CString& archivePath,
                       const CString& typeName);
    // Copies the archive file back in the source's place (a link there is
    // replaced, not written through), asking for its disk while it cannot
    // be found; FALSE when the user cancels or the copy fails.
    BOOL RestoreFromArchive() const;

    const CString& GetSetName() const { return m_strSetName; }
    void SetSetName(const CString& name) { m_strSetName = name; }
    const CString& GetSourcePath() const { return m_strSourcePath; }
    void SetSourcePath(const CString& path) { m_strSourcePath = path; }
    const CString& GetTypeName() const { return m_strTypeName; }
    void SetTypeName(const CString& name) { m_strTypeName = name; }
    const CString& GetArchivePath() const { return m_strArchivePath; }
    void SetArchivePath(const CString& path) { m_strArchivePath = path; }
    const FILETIME& GetSourceTime() const { return m_ftSource; }
    void SetSourceTime(const FILETIME& time) { m_ftSource = time; }
    const FILETIME& GetArchiveTime() const { return m_ftArchive; }
    void SetArchiveTime(const FILETIME& time) { m_ftArchive = time; }
    BOOL IsSelected() const { return m_bSelected; }
    void SetSelected(BOOL selected) { m_bSelected = selected; }

private:
    CString m_strSetName;
    CString m_strSourcePath;
    CString m_strTypeName;
    CString m_strArchivePath;
    FILETIME m_ftSource{};
    FILETIME m_ftArchive{};
    BOOL m_bSelected = FALSE;
};

class CBackupArchive {
public:
    // A new archive, then "Archive.dat" when there is one.
    CBackupArchive();
    // Writes "Archive.dat" when the archive changed.
    ~CBackupArchive();
    CBackupArchive(const CBackupArchive&) = delete;
    CBackupArchive& operator=(const CBackupArchive&) = delete;

    BOOL Read(CStream* stream);
    BOOL Write(CStream* stream) const;
    // Forgets that anything changed, so that "Archive.dat" stays as it was.
    void DiscardChanges() { m_bModified = FALSE; }
    BOOL IsModified() const { return m_bModified; }

    int GetFolderCount() const { return (int)m_folders.size(); }
    CString GetFolder(int i) const;
    void SetFolder(int i, const CString& path);
    void AddFolder(const CString& path);
    void RemoveFolder(int i);

    const CString& GetDestination() const { return m_strDestination; }
    // Checks that the folder can be written, creating it when missing; the
    // user is told when it cannot be used.
    BOOL SetDestination(const CString& folder);

    int GetEntryCount() const { return (int)m_entries.size(); }
    CBackupFileEntry GetEntry(int i) const;
    void SetEntry(int i, const CBackupFileEntry& entry);
    // Forgets every entry; the copies, the set name and the folders stay.
    void ResetArchive();

    BOOL GetShortNames() const { return m_bShortNames; }
    void SetShortNames(BOOL shortNames) { m_bShortNames = shortNames; }
    // The current set name, the first one when there is none yet.
    CString GetSetName();

    // Backs up the program folder and the additional folders, each with
    // every folder below it. FALSE when a step failed or was cancelled.
    BOOL RunBackup(BOOL onlyChanged);
    // 0 set name; 1 source path; 2 type; 3 source time; negative keys
    // descending; any other key as 1.
    void SortEntries(int key);

    // Whether a restore may write the path: a file below the program folder
    // or a folder the user chose to back up (backed_up_folders.h), named
    // without "." or ".." steps, and lying there on disk with the links on
    // its way followed. Not the folders the index lists: the index is a
    // file on disk like any other, and may list any folder.
    bool IsBelowBackedUpFolder(const CString& path) const;

    // The steps of a backup, also used on their own.
    void NextSetName();
    static CString MakeShortName(const CString& name);
    CString MakeArchivePath(const CString& sourcePath);
    int FindLatestEntry(const CString& sourcePath) const;
    BOOL BackupFile(const CString& sourcePath, const CString& typeName);
    // With the write time its folder's listing gave: the file is known to
    // exist and its time need not be asked for again.
    BOOL BackupFile(const CString& sourcePath, const CString& typeName, const FILETIME* listedWriteTime);
    BOOL BackupFolder(const CString& folder, const CString& extension, const CString& typeName);
    BOOL BackupAllTypes(const CString& folder);
    BOOL BackupTree(const CString& folder);

private:
    // The named files of the folder (prefix ends in a backslash), one after
    // the other, asking for the next disk when a copy fails.
    BOOL BackupFiles(const CString& prefix, const std::vector<BackupListedFile>& files, const CString& typeName);
    void Append(const CBackupFileEntry& entry);
    // Rebuilds the lookups of archive paths and of each source's latest
    // entry after the entries changed other than by appending.
    void IndexEntries() const;
    void IndexEntry(int i) const;
    // Whether a file of that name (lower case, full path) is in the
    // destination folder as it was listed once per run: looking each
    // candidate name up on disk would search the whole folder every time
    // on a file system that matches names without regard to case.
    bool DestinationHolds(const std::string& key);
    // Whether the folder is one the run has not been in yet (by where it
    // really lies, so that links to folders already walked, to a folder
    // above, or to the destination lead nowhere new); FALSE for no folder.
    bool FirstVisit(const CString& folder);

    CStatusWnd* m_pStatusWnd = nullptr;
    std::vector<CBackupFileEntry> m_entries;
    BOOL m_bModified = FALSE;
    std::vector<CString> m_folders;
    CString m_strDestination;
    CString m_strSetName;
    int m_unnamed = 1;
    BOOL m_bShortNames = TRUE;
    BOOL m_bOnlyChanged = TRUE;

    mutable bool m_indexValid = false;
    mutable std::unordered_set<std::string> m_archivePaths;
    mutable std::unordered_map<std::string, int> m_latestBySource;
    bool m_destinationListed = false;
    std::unordered_set<std::string> m_destinationNames;
    std::unordered_set<FolderIdentity, FolderIdentityHash> m_visitedFolders;
    // While BackupAllTypes runs: its folder's listing, for BackupFolder.
    std::unique_ptr<BackupListedGroups> m_listing;
    CString m_listedFolder;
};

// The path of "Archive.dat".
CString GetBackupArchivePath();
