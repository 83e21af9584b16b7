#include "database/backup_archive.h"

#include "database/backed_up_folders.h"
#include "database/backup_files.h"
#include "database/database_files.h"
#include "database/folder_scan.h"
#include "database/whole_file_save.h"
#include "foundation/progress_windows.h"
#include "foundation/streams.h"
#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/windows/message_box.h"
#include "platform/windows/wnd.h"
#include "shell/program_files.h"
#include "threads/chunk_reading.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

using database_files::WithBackslash;

namespace {

struct BackupType {
    const char* name;
    const char* extension;
};

// The kinds of file a backup copies from every folder it visits, in order.
const BackupType kBackupTypes[] = {
    {"Tavelle Design", "WXS"},      {"Garment Design", "GKN"}, {"Picture Knit Design", "PKN"},
    {"Brisquel Design", "BSQ"},     {"Tavelle Motif", "WSY"},  {"Brisquel Motif", "BQM"},
    {"Colour Chart", "LST"},        {"Font", "WFN"},           {"Lace Design", "WLC"},
    {"Tavelle Palette", "TVP"},     {"Default Palette", "dpl"}, {"Lace Motif", "lsy"},
    {"Pattern List", "pls"},        {"Print Settings", "pst"}, {"Stitch Library", "stc"},
    {"Template", "tpl"},
};

// The single files of a folder copied after the kinds above.
const BackupType kBackupSingles[] = {
    {"Configuration Settings", "tavel.cnf"},
    {"User Shapes", "tavel.shp"},
    {"", "tavel.tdo"},
};

std::string ArchiveKey(const CString& path)
{
    CString lower = path;
    lower.MakeLower();
    return lower.GetString();
}

// The names of the folder's files, whole ("Rose.old.wxs"), with the times
// they were last written, grouped by their extension (after their last
// dot) in lower case, each group sorted by the names' bytes. One listing
// serves every kind of file, and its times spare asking the disk again
// for every file an only-changed backup passes over.
BackupListedGroups ListFilesByExtension(const CString& folder)
{
    BackupListedGroups groups;
    WIN32_FIND_DATA entry{};
    HANDLE search = FindFirstFile(folder + "*.*", &entry);
    if (search == INVALID_HANDLE_VALUE)
        return groups;
    do {
        const CString name = entry.cFileName;
        const int dot = name.ReverseFind('.');
        // Pipes, sockets and devices (system files to the search) are
        // never opened: a pipe's reading would wait for ever.
        if (!(entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM)) && dot >= 0)
            groups[ArchiveKey(name.Mid(dot + 1))].push_back({name, entry.ftLastWriteTime});
    } while (FindNextFile(search, &entry));
    FindClose(search);
    for (auto& group : groups)
        std::sort(group.second.begin(), group.second.end(),
                  [](const BackupListedFile& a, const BackupListedFile& b) { return strcmp(a.name, b.name) < 0; });
    return groups;
}

// Where a path really lies: the part that exists with every link
// followed, the rest (folders a restore would make) as named. Empty for
// a path that names no place on this system.
std::string RealPathOf(const CString& path)
{
    const std::string native = ResolveWindowsPath(path);
    if (native.empty())
        return native;
    std::error_code error;
    const std::filesystem::path real = std::filesystem::weakly_canonical(native, error);
    return error ? std::string() : real.string();
}

BOOL AskForDisk(const CString& text, const char* caption)
{
    return MessageBox(nullptr, text, caption, MB_OKCANCEL) != IDCANCEL;
}

// <0, 0 or >0 as a sorts before, with or after b under the key (its
// absolute value).
int CompareEntries(const CBackupFileEntry& a, const CBackupFileEntry& b, int key)
{
    const int byPath = a.GetSourcePath().CompareNoCase(b.GetSourcePath());
    const int byTime = (int)CompareFileTime(&a.GetSourceTime(), &b.GetSourceTime());
    switch (key) {
    case 0:
        return a.GetSetName().CompareNoCase(b.GetSetName());
    case 2:
        if (const int byType = a.GetTypeName().CompareNoCase(b.GetTypeName()))
            return byType;
        return byPath ? byPath : byTime;
    case 3:
        return byTime ? byTime : byPath;
    default:
        return byPath ? byPath : byTime;
    }
}

} // namespace

CString GetBackupArchivePath()
{
    CString path;
    GetProgramFilePath(&path, "Archive.dat");
    return path;
}

BOOL CBackupFileEntry::Read(CStream* stream)
{
    // An entry is its record: where none comes (the entries' chunk has
    // ended), there is no entry, not a blank one.
    BOOL found = FALSE;
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == BACKUP_ENTRY_TAG) {
            found = TRUE;
            ReadString(chunk, m_strSetName);
            ReadString(chunk, m_strSourcePath);
            ReadString(chunk, m_strArchivePath);
            ReadFileTime(chunk, &m_ftSource);
            ReadFileTime(chunk, &m_ftArchive);
            ReadString(chunk, m_strTypeName);
        }
    });
    return found;
}

BOOL CBackupFileEntry::Write(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, BACKUP_ENTRY_TAG);
        WriteString(stream, m_strSetName);
        WriteString(stream, m_strSourcePath);
        WriteString(stream, m_strArchivePath);
        WriteFileTime(stream, m_ftSource);
        WriteFileTime(stream, m_ftArchive);
        WriteString(stream, m_strTypeName);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CBackupFileEntry::CopyToArchive(const CString& setName, const CString& sourcePath, const CString& archivePath,
                                     const CString& typeName)
{
    m_strSetName = setName;
    m_strSourcePath = sourcePath;
    m_strArchivePath = archivePath;
    m_strTypeName = typeName;
    if (!GetFileWriteTime(sourcePath, &m_ftSource))
        return FALSE;
    if (!CopyFile(sourcePath, archivePath, FALSE))
        return FALSE;
    if (!FilesAreEqual(sourcePath, archivePath) || !GetFileWriteTime(archivePath, &m_ftArchive)) {
        DeleteFile(archivePath);
        return FALSE;
    }
    return TRUE;
}

BOOL CBackupFileEntry::RestoreFromArchive() const
{
    while (crt_access(m_strArchivePath, 0) != 0) {
        if (!AskForDisk("Cannot find file " + m_strArchivePath + "\nPlease insert disk: " + m_strSetName,
                        "Insert Disk"))
            return FALSE;
    }
    // A file is often lost with its folder: the folders on the way back to
    // its place are made again.
    const int first = m_strSourcePath.Find('\\');
    for (int at = first < 0 ? -1 : m_strSourcePath.Find('\\', first + 1); at > 0;
         at = m_strSourcePath.Find('\\', at + 1)) {
        const CString folder = m_strSourcePath.Left(at);
        if (crt_access(folder, 0) != 0)
            CreateDirectory(folder);
    }
    // Written beside the file and renamed into its place: a link planted
    // where the file was is replaced, never written through.
    return ReplaceFileWithCopy(m_strArchivePath, m_strSourcePath);
}

CBackupArchive::CBackupArchive()
{
    if (CStream* stream = OpenStream(GetBackupArchivePath(), database_files::kModeWholeFileRead, FALSE)) {
        Read(stream);
        CloseStream(stream);
    }
}

CBackupArchive::~CBackupArchive()
{
    if (!m_bModified)
        return;
    // The index is the only record of where the copies went: it is
    // replaced only by a complete new one.
    SaveWholeFile(GetBackupArchivePath(), [this](CStream* stream) { return Write(stream); });
}

BOOL CBackupArchive::Read(CStream* stream)
{
    m_bModified = FALSE;
    m_entries.clear();
    m_folders.clear();
    m_indexValid = false;
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        // Every entry takes at least its end marker and every folder its
        // string length, so no count can claim more than the chunk holds.
        if (tag == BACKUP_SETTINGS_TAG) {
            ReadString(chunk, m_strDestination);
            ReadInt(chunk, &m_unnamed);
            ReadString(chunk, m_strSetName);
            ReadInt(chunk, &m_bShortNames);
        } else if (tag == BACKUP_ENTRIES_TAG) {
            const int count = ReadBoundedCount(chunk, database_files::kEndMarkerBytes);
            // A count larger than the entries that follow ends with them.
            for (int i = 0; i < count; ++i) {
                CBackupFileEntry entry;
                if (!entry.Read(chunk))
                    break;
                m_entries.push_back(entry);
            }
        } else if (tag == BACKUP_FOLDERS_TAG) {
            const int count = ReadBoundedCount(chunk, 2);
            for (int i = 0; i < count; ++i) {
                CString folder;
                if (!ReadString(chunk, folder))
                    break;
                m_folders.push_back(folder);
            }
        }
    });
    return TRUE;
}

BOOL CBackupArchive::Write(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, BACKUP_SETTINGS_TAG);
        WriteString(stream, m_strDestination);
        WriteInt(stream, m_unnamed);
        WriteString(stream, m_strSetName);
        WriteInt(stream, m_bShortNames);
    }
    WriteCountedChunk(stream, BACKUP_ENTRIES_TAG, m_entries, &CBackupFileEntry::Write);
    {
        CChunkWriter chunk(stream, BACKUP_FOLDERS_TAG);
        WriteInt(stream, GetFolderCount());
        for (const CString& folder : m_folders)
            WriteString(stream, folder);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

CString CBackupArchive::GetFolder(int i) const
{
    return i >= 0 && i < GetFolderCount() ? m_folders[(size_t)i] : CString();
}

void CBackupArchive::SetFolder(int i, const CString& path)
{
    if (i < 0 || i >= GetFolderCount())
        return;
    m_folders[(size_t)i] = path;
    m_bModified = TRUE;
}

void CBackupArchive::AddFolder(const CString& path)
{
    m_folders.push_back(path);
    m_bModified = TRUE;
}

void CBackupArchive::RemoveFolder(int i)
{
    if (i < 0 || i >= GetFolderCount())
        return;
    m_folders.erase(m_folders.begin() + i);
    m_bModified = TRUE;
}

BOOL CBackupArchive::SetDestination(const CString& folder)
{
    if (crt_access(folder, 6) != 0) {
        if (crt_access(folder, 0) == 0 && crt_access(folder, 4) == 0) {
            CString text;
            text.Format("The folder %s is read only !!", folder.GetString());
            while (crt_access(folder, 6) != 0)
                if (AfxMessageBox(text, MB_RETRYCANCEL) == IDCANCEL)
                    return FALSE;
        } else if (!CreateDirectory(folder)) {
            CString text;
            text.Format("The folder %s cannot be created\n(disk may be full)!!", folder.GetString());
            AfxMessageBox(text);
            return FALSE;
        }
    }
    if (folder != m_strDestination)
        m_bModified = TRUE;
    m_strDestination = folder;
    m_destinationListed = false;
    return TRUE;
}

CBackupFileEntry CBackupArchive::GetEntry(int i) const
{
    return i >= 0 && i < GetEntryCount() ? m_entries[(size_t)i] : CBackupFileEntry();
}

void CBackupArchive::SetEntry(int i, const CBackupFileEntry& entry)
{
    if (i < 0 || i >= GetEntryCount())
        return;
    m_entries[(size_t)i] = entry;
    m_indexValid = false;
    m_bModified = TRUE;
}

void CBackupArchive::ResetArchive()
{
    m_entries.clear();
    m_indexValid = false;
    m_bModified = TRUE;
}

CString CBackupArchive::GetSetName()
{
    if (m_strSetName.IsEmpty())
        NextSetName();
    return m_strSetName;
}

void CBackupArchive::NextSetName()
{
    if (m_strSetName.IsEmpty()) {
        m_strSetName = "Backup 1-A";
        return;
    }
    const int number = m_strSetName.GetLength() > 7 ? atoi(m_strSetName.Mid(7)) : 0;
    m_strSetName.Format("Backup %d-A", number + 1);
}

CString CBackupArchive::MakeShortName(const CString& name)
{
    static const char kAllowed[] = "$%'-_@~!(){}^#&`";
    CString kept;
    for (int i = 0; i < name.GetLength(); ++i) {
        const unsigned char c = (unsigned char)name[i];
        if (c > 127 || std::isalnum(c) || (c != 0 && strchr(kAllowed, c)))
            kept += (char)c;
    }
    return kept.Left(8);
}

void CBackupArchive::IndexEntry(int i) const
{
    const CBackupFileEntry& entry = m_entries[(size_t)i];
    m_archivePaths.insert(ArchiveKey(entry.GetArchivePath()));
    // Source paths compare exactly; on equal times the first entry stays.
    const std::string source = entry.GetSourcePath().GetString();
    auto found = m_latestBySource.find(source);
    if (found == m_latestBySource.end())
        m_latestBySource.emplace(source, i);
    else if (CompareFileTime(&entry.GetSourceTime(), &m_entries[(size_t)found->second].GetSourceTime()) > 0)
        found->second = i;
}

void CBackupArchive::IndexEntries() const
{
    if (m_indexValid)
        return;
    m_archivePaths.clear();
    m_latestBySource.clear();
    for (int i = 0; i < GetEntryCount(); ++i)
        IndexEntry(i);
    m_indexValid = true;
}

void CBackupArchive::Append(const CBackupFileEntry& entry)
{
    IndexEntries();
    m_entries.push_back(entry);
    IndexEntry(GetEntryCount() - 1);
    m_bModified = TRUE;
}

bool CBackupArchive::DestinationHolds(const std::string& key)
{
    if (!m_destinationListed) {
        m_destinationNames.clear();
        const CString folder = WithBackslash(m_strDestination);
        WIN32_FIND_DATA entry{};
        HANDLE search = FindFirstFile(folder + "*.*", &entry);
        if (search != INVALID_HANDLE_VALUE) {
            do
                m_destinationNames.insert(ArchiveKey(folder + entry.cFileName));
            while (FindNextFile(search, &entry));
            FindClose(search);
        }
        m_destinationListed = true;
    }
    return m_destinationNames.count(key) != 0;
}

CString CBackupArchive::MakeArchivePath(const CString& sourcePath)
{
    IndexEntries();
    const CString folder = m_strDestination.IsEmpty() ? CString() : WithBackslash(m_strDestination);
    const CString fileName = sourcePath.Mid(sourcePath.ReverseFind('\\') + 1);
    const int dot = fileName.ReverseFind('.');
    CString name = dot >= 0 ? fileName.Left(dot) : fileName;
    const CString extension = dot >= 0 ? fileName.Mid(dot) : CString();
    if (m_bShortNames)
        name = MakeShortName(name);
    CString candidate = folder + name + extension;
    while (m_archivePaths.count(ArchiveKey(candidate)) || DestinationHolds(ArchiveKey(candidate))) {
        const int length = name.GetLength();
        if (length <= 7 || (!m_bShortNames && !std::isdigit((unsigned char)name[length - 1]))) {
            name += "0";
        } else {
            for (int i = length - 1; i >= 0; --i) {
                const char c = name[i];
                if (!std::isdigit((unsigned char)c)) {
                    name.SetAt(i, '0');
                    break;
                }
                if (c < '9') {
                    name.SetAt(i, (char)(c + 1));
                    break;
                }
                name.SetAt(i, '0');
            }
        }
        candidate = folder + name + extension;
    }
    return candidate;
}

int CBackupArchive::FindLatestEntry(const CString& sourcePath) const
{
    IndexEntries();
    const auto found = m_latestBySource.find(sourcePath.GetString());
    return found == m_latestBySource.end() ? -1 : found->second;
}

BOOL CBackupArchive::BackupFile(const CString& sourcePath, const CString& typeName)
{
    return BackupFile(sourcePath, typeName, nullptr);
}

BOOL CBackupArchive::BackupFile(const CString& sourcePath, const CString& typeName, const FILETIME* listedWriteTime)
{
    if (!listedWriteTime && crt_access(sourcePath, 0) != 0)
        return TRUE;
    if (m_strSetName.IsEmpty())
        NextSetName();
    if (m_bOnlyChanged) {
        const int latest = FindLatestEntry(sourcePath);
        FILETIME now{};
        if (listedWriteTime)
            now = *listedWriteTime;
        if (latest >= 0 && (listedWriteTime || GetFileWriteTime(sourcePath, &now)) &&
            CompareFileTime(&now, &m_entries[(size_t)latest].GetSourceTime()) <= 0)
            return TRUE;
    }
    // A listed file may have gone since its folder was listed.
    if (listedWriteTime && crt_access(sourcePath, 0) != 0)
        return TRUE;
    CBackupFileEntry entry;
    const CString archivePath = MakeArchivePath(sourcePath);
    if (!entry.CopyToArchive(m_strSetName, sourcePath, archivePath, typeName))
        return FALSE;
    m_destinationNames.insert(ArchiveKey(archivePath));
    Append(entry);
    return TRUE;
}

BOOL CBackupArchive::BackupFolder(const CString& folder, const CString& extension, const CString& typeName)
{
    const CString prefix = WithBackslash(folder);
    // BackupAllTypes lists the folder once for every kind of file it asks
    // for in turn; a folder on its own is listed here.
    BackupListedGroups own;
    const BackupListedGroups& groups =
        m_listing && m_listedFolder == prefix ? *m_listing : (own = ListFilesByExtension(prefix));
    const auto found = groups.find(ArchiveKey(extension));
    static const std::vector<BackupListedFile> kNone;
    return BackupFiles(prefix, found == groups.end() ? kNone : found->second, typeName);
}

BOOL CBackupArchive::BackupFiles(const CString& prefix, const std::vector<BackupListedFile>& files, const CString& typeName)
{
    if (m_pStatusWnd) {
        m_pStatusWnd->SetLine1(prefix);
        m_pStatusWnd->SetLine2(typeName);
    }
    // Whole names, so that "Rose.old.wxs" is copied as itself.
    for (const BackupListedFile& file : files) {
        if (m_pStatusWnd)
            m_pStatusWnd->SetLine3(file.name);
        if (BackupFile(prefix + file.name, typeName, &file.written))
            continue;
        NextSetName();
        PathLookupCacheScope::Forget();
        if (!AskForDisk("Please insert next disk labelled: " + m_strSetName, "Insert next disk"))
            return FALSE;
    }
    return TRUE;
}

BOOL CBackupArchive::BackupAllTypes(const CString& folder)
{
    const CString prefix = WithBackslash(folder);
    // One listing serves every kind of file of this visit.
    m_listing = std::make_unique<BackupListedGroups>(ListFilesByExtension(prefix));
    m_listedFolder = prefix;
    struct ListingEnd {
        std::unique_ptr<BackupListedGroups>& listing;
        ~ListingEnd() { listing.reset(); }
    } listingEnd{m_listing};
    for (const BackupType& type : kBackupTypes)
        if (!BackupFolder(prefix, type.extension, type.name))
            return FALSE;
    for (const BackupType& single : kBackupSingles) {
        // Looked up in the listing first: most folders lack them.
        const CString name = single.extension;
        const auto found = m_listing->find(ArchiveKey(name.Mid(name.ReverseFind('.') + 1)));
        if (found == m_listing->end() ||
            std::none_of(found->second.begin(), found->second.end(),
                         [&](const BackupListedFile& listed) { return listed.name.CompareNoCase(name) == 0; }))
            continue;
        if (!BackupFile(prefix + name, single.name))
            return FALSE;
    }
    return TRUE;
}

BOOL CBackupArchive::BackupTree(const CString& folder)
{
    // Every copy is a new name in the destination folder.
    PathLookupCacheScope lookups;
    const CString destination = m_strDestination.IsEmpty() ? CString() : FolderKey(m_strDestination);
    for (const CString& subfolder : ListSubfolders(folder)) {
        // The copies are never backed up again: the destination and the
        // folders below it are left out of the walk.
        if (!destination.IsEmpty() && FolderKey(subfolder) == destination)
            continue;
        if (!FirstVisit(subfolder))
            continue;
        if (!BackupAllTypes(subfolder) || !BackupTree(subfolder))
            return FALSE;
    }
    return TRUE;
}

BOOL CBackupArchive::RunBackup(BOOL onlyChanged)
{
    CStatusWnd status("Backing up Files", "", AfxGetMainWnd());
    m_pStatusWnd = &status;
    PathLookupCacheScope lookups;
    m_bOnlyChanged = onlyChanged;
    m_destinationListed = false;
    CString programFolder;
    GetProgramFilePath(&programFolder, "");
    std::vector<CString> roots = {programFolder};
    roots.insert(roots.end(), m_folders.begin(), m_folders.end());
    const CString destination = m_strDestination.IsEmpty() ? CString() : FolderKey(m_strDestination);
    // Each real folder is walked once, and the destination (reached by
    // any path) never.
    m_visitedFolders.clear();
    if (!m_strDestination.IsEmpty())
        FirstVisit(m_strDestination);
    BOOL succeeded = TRUE;
    for (const CString& root : roots) {
        // The destination itself holds the copies only.
        if (!destination.IsEmpty() && FolderKey(root) == destination)
            continue;
        if (!FirstVisit(root))
            continue;
        if (!BackupAllTypes(root) || !BackupTree(root)) {
            succeeded = FALSE;
            break;
        }
    }
    m_pStatusWnd = nullptr;
    return succeeded;
}

bool CBackupArchive::IsBelowBackedUpFolder(const CString& path) const
{
    const std::string key = ArchiveKey(path);
    for (size_t at = 0; at != std::string::npos;) {
        const size_t next = key.find_first_of("\\/", at);
        const std::string step = key.substr(at, next == std::string::npos ? std::string::npos : next - at);
        if (step == "." || step == "..")
            return false;
        at = next == std::string::npos ? next : next + 1;
    }
    // Compared where each lies on disk, links followed: a folder below a
    // backed-up one may be a link to anywhere (designs -> /elsewhere), and
    // the text of the path alone let a restore write through it.
    // The file itself is not followed: a link in its place is replaced by
    // the restore, never written through.
    const std::string text = path.GetString();
    const size_t slash = text.find_last_of("\\/");
    if (slash == std::string::npos || slash + 1 == text.size())
        return false;
    std::string real = RealPathOf(text.substr(0, slash).c_str());
    if (real.empty())
        return false;
    real += "/" + text.substr(slash + 1);
    CString programFolder;
    GetProgramFilePath(&programFolder, "");
    std::vector<CString> roots = {programFolder};
    const std::vector<CString> chosen = GetRememberedBackedUpFolders();
    roots.insert(roots.end(), chosen.begin(), chosen.end());
    for (const CString& root : roots) {
        if (root.GetLength() == 0)
            continue;
        std::string prefix = RealPathOf(root);
        if (prefix.empty())
            continue;
        if (prefix.back() != '/')
            prefix += '/';
        if (real.size() > prefix.size() && real.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}

bool CBackupArchive::FirstVisit(const CString& folder)
{
    FolderIdentity identity;
    return GetFolderIdentity(folder, &identity) && m_visitedFolders.insert(identity).second;
}

void CBackupArchive::SortEntries(int key)
{
    const bool descending = key < 0;
    int magnitude = std::abs(key);
    if (magnitude > 3)
        magnitude = 1;
    const auto outOfOrder = [&](const CBackupFileEntry& a, const CBackupFileEntry& b) {
        const int order = CompareEntries(a, b, magnitude);
        return descending ? order < 0 : order > 0;
    };
    const int count = GetEntryCount();
    int gap = 1;
    while (gap < count / 3)
        gap *= 2;
    for (; gap >= 1; gap /= 2) {
        for (int start = 0; start < gap; ++start) {
            bool exchanged = true;
            while (exchanged) {
                exchanged = false;
                for (int i = start; i + gap < count; i += gap) {
                    if (outOfOrder(m_entries[(size_t)i], m_entries[(size_t)(i + gap)])) {
                        std::swap(m_entries[(size_t)i], m_entries[(size_t)(i + gap)]);
                        exchanged = true;
                    }
                }
            }
        }
    }
    m_indexValid = false;
}
