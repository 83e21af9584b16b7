/*
 * Turns Windows paths into native ones and back, and finds entries whose names differ only in
 * case. ResolveWindowsPath first rewrites drive and separators with NativePathFromWindows, then
 * ResolveNativePath walks the parts and searches the folder for each one missing as spelled. While
 * a PathLookupCacheScope lives, listings of absolute folders are kept in t_lookups for its thread
 * and reused, with checks against the disk.
 */
#include "platform/base/paths.h"

#include "platform/base/text_encoding.h"
#include "platform/base/windows_types.h"

#include <QString>

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace {

bool PathExists(const std::string& native)
{
    struct stat info;
    // lstat does not follow links, so a link whose target is gone still counts as existing.
    return lstat(native.c_str(), &info) == 0;
}

std::string Join(const std::string& folder, const std::string& name)
{
    // An empty folder means a relative path's start; adding a slash would make it absolute.
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// Names compare as the Windows file system compares them: without regard
// to case, as FileNamesEqualIgnoringCase does.
std::string FoldedName(const std::string& name)
{
    return QString::fromUtf8(name.data(), (qsizetype)name.size()).toCaseFolded().toUtf8().toStdString();
}

// The names of one folder by their folded form: the first in byte order
// where several fold alike.
using FoldedNames = std::unordered_map<std::string, std::string>;

struct PathLookupCache {
    int scopes = 0;
    std::unordered_map<std::string, FoldedNames> folders;
};

// One per thread, so no lock is needed; a scope must end on the thread that began it.
thread_local PathLookupCache t_lookups;

bool ListFolder(const std::string& folder, FoldedNames& names)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return false;
    names.clear();
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        // emplace leaves an earlier entry in place, and the smaller name then wins: of "readme"
        // and "README", the latter is kept whatever the listing order.
        auto [at, added] = names.emplace(FoldedName(name), name);
        if (!added && name < at->second)
            at->second = std::move(name);
    }
    closedir(dir);
    return true;
}

// The lookup through the scope's kept names.
bool FindThroughKeptNames(const std::string& folder, const std::string& name, std::string& found)
{
    auto kept = t_lookups.folders.find(folder);
    bool fresh = false;
    if (kept == t_lookups.folders.end()) {
        FoldedNames names;
        if (!ListFolder(folder, names))
            return false;
        kept = t_lookups.folders.emplace(folder, std::move(names)).first;
        fresh = true;
    }
    const std::string folded = FoldedName(name);
    auto match = kept->second.find(folded);
    // Only a listing from an earlier lookup needs this check; a fresh one was read just now.
    if (match != kept->second.end() && !fresh && !PathExists(Join(folder, match->second))) {
        // Gone since the folder was listed: list it again.
        if (!ListFolder(folder, kept->second)) {
            t_lookups.folders.erase(kept);
            return false;
        }
        match = kept->second.find(folded);
    }
    if (match != kept->second.end()) {
        found = match->second;
        return true;
    }
    // Keeps the missed name as its own match. When it is asked for again and still does not exist
    // as spelled, the check above lists the folder anew, so an entry made since in another case is
    // found.
    kept->second.emplace(folded, name);
    return false;
}

// The entry of the folder whose name equals name but for case; the first in
// byte order when several do, so that the choice does not depend on the
// order the directory happens to list them in.
bool FindCaseInsensitive(const std::string& folder, const std::string& name, std::string& found)
{
    // Relative folders depend on the current folder: never kept.
    if (t_lookups.scopes > 0 && !folder.empty() && folder[0] == '/')
        return FindThroughKeptNames(folder, name, found);
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return false;
    bool any = false;
    while (dirent* entry = readdir(dir)) {
        std::string candidate = entry->d_name;
        if (!FileNamesEqualIgnoringCase(candidate, name))
            continue;
        // The caller's old content of found must not take part, so the first match is taken
        // without comparing.
        if (!any || candidate < found)
            found = candidate;
        any = true;
    }
    closedir(dir);
    return any;
}

} // namespace

std::string NativePathFromWindows(const char* path)
{
    if (!path || !*path)
        return {};
    // The length must stay below MAX_PATH, leaving room for the terminator; longer paths give an
    // empty result.
    if (strnlen(path, MAX_PATH) >= MAX_PATH)
        return {};
    std::string s(path);
    for (char& c : s) {
        if (c == '\\')
            c = '/';
    }
    if (s.size() >= 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'))) {
        // Only drive C: has a native counterpart, the root: "C:\Docs\a.txt" becomes "/Docs/a.txt".
        // Other drives give an empty path.
        if (s[0] != 'C' && s[0] != 'c')
            return {};
        // "C:" alone is the current folder of drive C:, and "C:name" is
        // relative to it.
        if (s.size() == 2)
            return ".";
        s.erase(0, 2);
    }
    return Utf8FromAnsi(s);
}

std::string ResolveNativePath(const std::string& native)
{
    // A path that exists as spelled wins over entries differing in case.
    if (native.empty() || PathExists(native))
        return native;

    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= native.size()) {
        size_t end = native.find('/', start);
        if (end == std::string::npos)
            end = native.size();
        // Empty parts are skipped, so doubled slashes collapse.
        if (end > start)
            parts.push_back(native.substr(start, end - start));
        start = end + 1;
    }

    std::string done = native[0] == '/' ? "/" : "";
    bool searching = true;
    for (const std::string& part : parts) {
        std::string candidate = Join(done, part);
        // With only /Data present, "/data/new/x.txt" gives "/Data/new/x.txt": the first part takes
        // its real case, and from the first part not found the rest stays as spelled. This also
        // serves names about to be created.
        if (searching && part != "." && part != ".." && !PathExists(candidate)) {
            std::string match;
            if (FindCaseInsensitive(done, part, match))
                candidate = Join(done, match);
            else
                searching = false; // nothing below a missing folder exists
        }
        done = candidate;
    }
    // Splitting lost the trailing slash, so it is put back.
    if (native.size() > 1 && native.back() == '/' && done.back() != '/')
        done += '/';
    return done;
}

PathLookupCacheScope::PathLookupCacheScope()
{
    ++t_lookups.scopes;
}

PathLookupCacheScope::~PathLookupCacheScope()
{
    // Scopes may nest; only the end of the outermost drops the listings.
    if (--t_lookups.scopes == 0)
        t_lookups.folders.clear();
}

// Leaves the scope count alone, so later lookups list the folders again and keep them.
void PathLookupCacheScope::Forget()
{
    t_lookups.folders.clear();
}

std::string ResolveWindowsPath(const char* path)
{
    return ResolveNativePath(NativePathFromWindows(path));
}

std::string WindowsPathFromNative(const std::string& native)
{
    std::string s = AnsiFromUtf8(native);
    for (char& c : s) {
        if (c == '/')
            c = '\\';
    }
    // Only absolute paths get the drive: "/Docs/a" becomes "C:\Docs\a", while "a/b" becomes "a\b".
    if (!s.empty() && s[0] == '\\')
        s = "C:" + s;
    return s;
}

std::string DisplayFormOfPaths(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char before = i == 0 ? ' ' : text[i - 1];
        // Keeps the C of a longer word from being taken for a drive, as in "ABC:/x". The start of
        // the text counts as following a space.
        const bool boundary = std::strchr(" \t\r\n\"'(<[", before) != nullptr;
        if (boundary && i + 2 < text.size() && (text[i] == 'C' || text[i] == 'c') && text[i + 1] == ':' &&
            (text[i + 2] == '\\' || text[i + 2] == '/')) {
            size_t end = i + 2;
            // Spaces do not end a path, since names may hold them, so the rest of the line up to a
            // quote or tab is converted too.
            while (end < text.size() && !std::strchr("\r\n\"\t", text[end]))
                ++end;
            // Starting after the colon drops the drive: "C:\My Docs" shows as "/My Docs".
            for (size_t k = i + 2; k < end; ++k)
                shown += text[k] == '\\' ? '/' : text[k];
            i = end;
            continue;
        }
        shown += text[i++];
    }
    return shown;
}

// The round trip evens out the spelling: "c:/docs/x" becomes "C:\docs\x". Text without a native
// form, such as "D:\x", comes back as typed, and null gives an empty string.
std::string WindowsFormOfTypedPath(const char* typed)
{
    const std::string native = NativePathFromWindows(typed);
    return native.empty() ? std::string(typed ? typed : "") : WindowsPathFromNative(native);
}

bool FileNamesEqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a == b)
        return true;
    QString qa = QString::fromUtf8(a.data(), (qsizetype)a.size());
    QString qb = QString::fromUtf8(b.data(), (qsizetype)b.size());
    return qa.compare(qb, Qt::CaseInsensitive) == 0;
}

// Success returns the length without the terminator, failure the size needed with it: "/tmp" gives
// 4 when the buffer holds 5 bytes, and 5 when it is smaller or null. Nothing is written on
// failure.
unsigned int CopyPathToBuffer(const std::string& path, char* buffer, unsigned int size)
{
    if (!buffer || path.size() + 1 > size)
        return (unsigned int)path.size() + 1;
    memcpy(buffer, path.c_str(), path.size() + 1);
    return (unsigned int)path.size();
}
