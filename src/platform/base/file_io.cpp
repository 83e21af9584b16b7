// Low-level descriptor I/O and temporary names.
#include "platform/base/files.h"
#include "platform/base/internal/file_status.h"

#include "platform/base/paths.h"
#include "platform/base/text_encoding.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <string_view>
#include <unordered_map>

int crt_open(const char* path, int flags, int permission)
{
    std::string native = ResolveWindowsPath(path);
    if (native.empty()) {
        errno = ENOENT;
        return -1;
    }
    int access = flags & (CRT_O_WRONLY | CRT_O_RDWR);
    int posix = O_CLOEXEC;
    posix |= access == CRT_O_WRONLY ? O_WRONLY : access == CRT_O_RDWR ? O_RDWR : O_RDONLY;
    if (flags & CRT_O_APPEND)
        posix |= O_APPEND;
    if (flags & CRT_O_CREAT)
        posix |= O_CREAT;
    if (flags & CRT_O_TRUNC)
        posix |= O_TRUNC;
    if (flags & CRT_O_EXCL)
        posix |= O_EXCL;
    mode_t mode = 0444;
    if (permission & CRT_S_IWRITE)
        mode |= 0222;
    // Not blocking, so that a pipe's open does not wait for its other end
    // and a terminal does not become the program's. A file opened only to
    // be read (every file a document names, every whole-file read) must be
    // a plain file, as the descriptor itself says (a name swapped for a
    // pipe or device after a check would pass a check of the name): a
    // device such as /dev/zero would read without end. A file opened to be
    // written may be a device the user chose to write to, never a pipe or
    // socket, whose reads and writes wait.
    int fd = ::open(native.c_str(), posix | O_NONBLOCK | O_NOCTTY, mode);
    if (fd < 0)
        return -1;
    struct stat info;
    const bool known = fstat(fd, &info) == 0;
    const bool device = known && (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode));
    // A kernel file (under /proc or /sys) is no plain file whatever it
    // says: its size tells nothing of what it reads.
    if (!known || !(S_ISREG(info.st_mode) || (device && access != CRT_O_RDONLY)) ||
        (S_ISREG(info.st_mode) && IsOnKernelFileSystem(fd))) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    const int status = fcntl(fd, F_GETFL);
    if (status != -1)
        fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

int crt_read(int fd, void* buffer, unsigned int count)
{
    if (!buffer && count) {
        errno = EINVAL;
        return -1;
    }
    if (count > INT_MAX)
        count = INT_MAX;
    ssize_t done;
    do {
        done = ::read(fd, buffer, count);
    } while (done < 0 && errno == EINTR);
    return (int)done;
}

int crt_write(int fd, const void* buffer, unsigned int count)
{
    if (!buffer && count) {
        errno = EINVAL;
        return -1;
    }
    if (count > INT_MAX)
        count = INT_MAX;
    // A write may be cut short by a signal or a pipe; the caller sees only a
    // full write or a failure, as from the run-time library on a disk file.
    const char* p = static_cast<const char*>(buffer);
    unsigned int total = 0;
    while (total < count) {
        ssize_t done = ::write(fd, p + total, count - total);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return total ? (int)total : -1;
        }
        if (done == 0)
            break;
        total += (unsigned int)done;
    }
    return (int)total;
}

long crt_lseek(int fd, long offset, int origin)
{
    int whence = origin == CRT_SEEK_CUR ? SEEK_CUR : origin == CRT_SEEK_END ? SEEK_END : SEEK_SET;
    if (origin != CRT_SEEK_SET && origin != CRT_SEEK_CUR && origin != CRT_SEEK_END) {
        errno = EINVAL;
        return -1;
    }
    off_t result = ::lseek(fd, (off_t)offset, whence);
    return (long)result;
}

int crt_close(int fd)
{
    return ::close(fd) == 0 ? 0 : -1;
}

int crt_chsize(int fd, long size)
{
    if (size < 0) {
        errno = EINVAL;
        return -1;
    }
    return ::ftruncate(fd, (off_t)size) == 0 ? 0 : -1;
}

int crt_access(const char* path, int mode)
{
    std::string native = ResolveWindowsPath(path);
    if (native.empty()) {
        errno = ENOENT;
        return -1;
    }
    int posix = F_OK;
    if (mode & 2)
        posix |= W_OK;
    if (mode & 4)
        posix |= R_OK;
    return ::access(native.c_str(), posix) == 0 ? 0 : -1;
}

namespace {

// The entries of a folder that certainly exist when named as listed: all
// but symbolic links (which exist only when their target does) and
// entries of unknown kind; sorted. Empty when the folder cannot be listed
// or searched, so that its paths are tested one by one.
std::vector<std::string> PlainEntries(const std::string& folder)
{
    std::vector<std::string> names;
    if (access(folder.c_str(), X_OK) != 0)
        return names;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return names;
    while (dirent* entry = readdir(dir))
        if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
            names.emplace_back(entry->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// The folder's listing, taken again only when the folder's status differs
// from the kept listing's. The status is read before the listing, so a
// change while it is listed shows at the next call.
const std::vector<std::string>& KeptEntries(const std::string& folder, KeptFolderListings* kept)
{
    struct stat info;
    KeptFolderListings::Listing& listing = kept->folders[folder];
    if (stat(folder.c_str(), &info) != 0) {
        listing = KeptFolderListings::Listing();
        listing.names = PlainEntries(folder);
        return listing.names;
    }
    const long long modified = (long long)info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
    const long long changed = (long long)info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec;
    const bool same = listing.device == (unsigned long long)info.st_dev &&
                      listing.inode == (unsigned long long)info.st_ino && listing.modified == modified &&
                      listing.changed == changed;
    if (!same) {
        listing.device = (unsigned long long)info.st_dev;
        listing.inode = (unsigned long long)info.st_ino;
        listing.modified = modified;
        listing.changed = changed;
        listing.names = PlainEntries(folder);
    }
    return listing.names;
}

} // namespace

std::vector<bool> FilesExist(const std::vector<const char*>& paths)
{
    return FilesExist(paths, nullptr);
}

std::vector<bool> FilesExist(const std::vector<const char*>& paths, KeptFolderListings* kept)
{
    // Each folder is listed, or its kept listing checked, once a call.
    std::unordered_map<std::string, const std::vector<std::string>*> folders;
    std::unordered_map<std::string, std::vector<std::string>> listings;
    std::vector<bool> exist(paths.size());
    // The paths of one folder mostly come one after another: the folder's
    // part is converted and looked up once for each run of them.
    std::string runFolder;
    const std::vector<std::string>* runNames = nullptr;
    for (size_t i = 0; i < paths.size(); ++i) {
        // An absolute path as written, its name a plain one: the listing
        // answers as the lookup would, since the exact path comes first
        // there. The path converts part by part: its folder with the
        // separator, then its name.
        const char* path = paths[i];
        bool listed = false;
        if (path && strnlen(path, MAX_PATH) < MAX_PATH) {
            const std::string_view whole(path);
            const size_t separator = whole.find_last_of("\\/");
            const std::string_view name = separator == std::string_view::npos ? whole : whole.substr(separator + 1);
            if (separator != std::string_view::npos && !name.empty() && name != "." && name != "..") {
                const std::string_view windowsFolder = whole.substr(0, separator + 1);
                if (!runNames || runFolder != windowsFolder) {
                    runFolder = windowsFolder;
                    runNames = nullptr;
                    const std::string native = NativePathFromWindows(runFolder.c_str());
                    if (!native.empty() && native[0] == '/') {
                        const std::string folder = native.size() == 1 ? native : native.substr(0, native.size() - 1);
                        auto found = folders.find(folder);
                        if (found == folders.end()) {
                            const std::vector<std::string>* names =
                                kept ? &KeptEntries(folder, kept) : &(listings[folder] = PlainEntries(folder));
                            found = folders.emplace(folder, names).first;
                        }
                        runNames = found->second;
                    }
                }
                if (runNames)
                    listed = std::binary_search(runNames->begin(), runNames->end(), Utf8FromAnsi(name));
            }
        }
        exist[i] = listed || crt_access(paths[i], 0) == 0;
    }
    return exist;
}

namespace {

bool IsFolder(const std::string& native)
{
    struct stat info;
    return !native.empty() && stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

char* crt_tempnam(const char* folder, const char* prefix)
{
    // The temporary folder comes first, as the run-time library prefers its
    // environment's temporary folder to the one the caller names.
    char temp[MAX_PATH];
    DWORD length = GetTempPath(MAX_PATH, temp);
    const std::string candidates[] = {
        length > 0 && length < MAX_PATH ? std::string(temp) : std::string(),
        folder && *folder ? std::string(folder) : std::string(),
        std::string("."),
    };

    std::string start = prefix ? prefix : "";
    if (start.size() > 32)
        start.resize(32);
    // Unpredictable names, so that another program cannot place a file
    // under the name before the caller creates it.
    static std::mt19937 random{std::random_device{}()};
    static const char digits[] = "0123456789abcdefghijklmnopqrstuv";
    for (const std::string& windowsFolder : candidates) {
        if (windowsFolder.empty() || !IsFolder(ResolveWindowsPath(windowsFolder.c_str())))
            continue;
        std::string base = windowsFolder;
        if (base.back() != '\\' && base.back() != '/')
            base += '\\';
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = base + start;
            for (int i = 0; i < 8; ++i)
                name += digits[random() % 32];
            if (name.size() >= MAX_PATH)
                break;
            if (crt_access(name.c_str(), 0) == 0)
                continue;
            char* result = static_cast<char*>(malloc(name.size() + 1));
            if (result)
                memcpy(result, name.c_str(), name.size() + 1);
            return result;
        }
    }
    return nullptr;
}

BOOL ReadRegularFile(const char* path, size_t limit, std::vector<BYTE>* bytes)
{
    bytes->clear();
    std::string native = ResolveWindowsPath(path);
    if (native.empty())
        return FALSE;
    struct stat info;
    int fd = OpenPlainFile(native.c_str(), O_RDONLY | O_CLOEXEC, 0, &info);
    if (fd < 0)
        return FALSE;
    bool ok = (unsigned long long)info.st_size <= limit;
    // No further than the size the opened file reported: what a file gains
    // while it is read (a log, a file another program writes) is left for
    // the next reading, and a file that reports less than it reads (a
    // kernel file) costs no more than it reported.
    const size_t size = ok ? (size_t)info.st_size : 0;
    if (ok)
        bytes->resize(size);
    size_t done = 0;
    while (ok && done < size) {
        ssize_t got = ::read(fd, bytes->data() + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        done += (size_t)got;
    }
    bytes->resize(ok ? done : 0);
    ::close(fd);
    return ok;
}

BOOL GetFolderIdentity(const char* path, FolderIdentity* identity)
{
    std::string native = ResolveWindowsPath(path);
    struct stat info;
    if (native.empty() || stat(native.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return FALSE;
    identity->device = (unsigned long long)info.st_dev;
    identity->inode = (unsigned long long)info.st_ino;
    return TRUE;
}
