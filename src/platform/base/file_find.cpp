// Directory search with Windows wildcards.
#include "platform/base/files.h"

#include "platform/base/internal/file_status.h"
#include "platform/base/paths.h"
#include "platform/base/text_encoding.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct FoundEntry {
    std::string name; // Windows-1252, as the program sees it
    QString key;      // for ordering: case-folded
    FileStatus status;
};

struct FindSearch {
    std::vector<FoundEntry> entries;
    size_t next = 0;
};

// The searches handed out and not yet closed, so that a stale or foreign
// handle is refused instead of followed.
std::set<FindSearch*>& LiveSearches()
{
    static std::set<FindSearch*> searches;
    return searches;
}

bool MatchFolded(const QString& pattern, const QString& name)
{
    qsizetype p = 0, n = 0, star = -1, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

// Windows matching: case ignored; a pattern ending in ".*" also matches a
// name without a dot ("*.*" matches every name), and one ending in "."
// matches names without a dot.
bool MatchesPattern(const QString& pattern, const QString& name)
{
    if (MatchFolded(pattern, name))
        return true;
    if (pattern.endsWith(u".*") && !name.contains(u'.'))
        return MatchFolded(pattern.left(pattern.size() - 2), name);
    if (pattern.endsWith(u'.') && !name.contains(u'.'))
        return MatchFolded(pattern.left(pattern.size() - 1), name);
    return false;
}

bool HasWildcards(const std::string& s)
{
    return s.find_first_of("*?") != std::string::npos;
}

QString FoldedKey(const std::string& nativeName)
{
    return QString::fromUtf8(nativeName.data(), (qsizetype)nativeName.size()).toCaseFolded();
}

// What a search must learn of each entry: all that FindFirstFile reports,
// or only whether it is a folder, which the listing itself tells of every
// entry but a symbolic link or one of unknown kind.
enum class EntryDetail { Status, KindOnly };

// type is the listing's d_type (DT_UNKNOWN when there was no listing).
bool AddEntry(std::vector<FoundEntry>& entries, const std::string& folder, const std::string& nativeName,
              QString key, unsigned char type, EntryDetail detail)
{
    FoundEntry entry;
    entry.name = AnsiFromUtf8(nativeName);
    if (entry.name.size() >= MAX_PATH)
        return false;
    if (detail == EntryDetail::KindOnly && type != DT_LNK && type != DT_UNKNOWN) {
        entry.status.attributes = type == DT_DIR ? FILE_ATTRIBUTE_DIRECTORY : 0;
        entry.status.regular = type == DT_REG;
    } else {
        std::string path = folder == "/" ? "/" + nativeName : folder + "/" + nativeName;
        if (!ReadFileStatus(path, nativeName, entry.status))
            return false;
    }
    entry.key = std::move(key);
    entries.push_back(std::move(entry));
    return true;
}

void Fill(const FoundEntry& entry, WIN32_FIND_DATA* data)
{
    memset(data, 0, sizeof *data);
    data->dwFileAttributes = entry.status.attributes;
    data->ftCreationTime = entry.status.created;
    data->ftLastAccessTime = entry.status.accessed;
    data->ftLastWriteTime = entry.status.written;
    data->nFileSizeHigh = (DWORD)(entry.status.size >> 32);
    data->nFileSizeLow = (DWORD)(entry.status.size & 0xFFFFFFFF);
    memcpy(data->cFileName, entry.name.c_str(), entry.name.size() + 1);
}

} // namespace

namespace {

// The entries FindFirstFile finds for the pattern, in its order; false
// when the pattern's folder is missing.
bool Search(const char* pattern, EntryDetail detail, std::vector<FoundEntry>* entries)
{
    std::string native = NativePathFromWindows(pattern);
    if (native.empty())
        return false;
    size_t slash = native.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
    std::string namePattern = slash == std::string::npos ? native : native.substr(slash + 1);
    if (namePattern.empty())
        return false;
    folder = ResolveNativePath(folder);
    struct stat info;
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // In a folder that can be listed but not searched no entry's status
    // can be read, so FindFirstFile finds none of them.
    if (detail == EntryDetail::KindOnly && access(folder.c_str(), X_OK) != 0)
        detail = EntryDetail::Status;

    if (!HasWildcards(namePattern)) {
        std::string path = ResolveNativePath(folder == "/" ? "/" + namePattern : folder + "/" + namePattern);
        size_t last = path.find_last_of('/');
        std::string name = last == std::string::npos ? path : path.substr(last + 1);
        AddEntry(*entries, folder, name, FoldedKey(name), DT_UNKNOWN, detail);
        return true;
    }
    QString folded = FoldedKey(namePattern);
    if (DIR* dir = opendir(folder.c_str())) {
        bool root = folder == "/";
        while (dirent* item = readdir(dir)) {
            std::string name = item->d_name;
            if (root && (name == "." || name == ".."))
                continue; // a drive's root has neither
            QString key = FoldedKey(name);
            if (MatchesPattern(folded, key))
                AddEntry(*entries, folder, name, std::move(key), item->d_type, detail);
        }
        closedir(dir);
    }
    std::sort(entries->begin(), entries->end(), [](const FoundEntry& a, const FoundEntry& b) {
        bool aDots = a.name == "." || a.name == "..";
        bool bDots = b.name == "." || b.name == "..";
        if (aDots != bDots)
            return aDots;
        if (a.key != b.key)
            return a.key < b.key;
        return a.name < b.name;
    });
    return true;
}

} // namespace

HANDLE FindFirstFile(const char* pattern, WIN32_FIND_DATA* data)
{
    if (!data)
        return INVALID_HANDLE_VALUE;
    auto search = new FindSearch;
    if (!Search(pattern, EntryDetail::Status, &search->entries) || search->entries.empty()) {
        delete search;
        return INVALID_HANDLE_VALUE;
    }
    Fill(search->entries[0], data);
    search->next = 1;
    LiveSearches().insert(search);
    return static_cast<HANDLE>(search);
}

std::vector<FolderEntry> ListFolderEntries(const char* pattern)
{
    std::vector<FoundEntry> found;
    std::vector<FolderEntry> entries;
    if (!Search(pattern, EntryDetail::KindOnly, &found))
        return entries;
    entries.reserve(found.size());
    for (FoundEntry& entry : found)
        entries.push_back(
            {std::move(entry.name), (entry.status.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0, entry.status.regular});
    return entries;
}

BOOL FindNextFile(HANDLE handle, WIN32_FIND_DATA* data)
{
    auto search = static_cast<FindSearch*>(handle);
    if (!data || !LiveSearches().count(search) || search->next >= search->entries.size())
        return FALSE;
    Fill(search->entries[search->next++], data);
    return TRUE;
}

BOOL FindClose(HANDLE handle)
{
    auto search = static_cast<FindSearch*>(handle);
    if (!LiveSearches().erase(search))
        return FALSE;
    delete search;
    return TRUE;
}
