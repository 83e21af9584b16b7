// Attributes, folders, copying, moving and deleting, the current folder,
// temporary files, the program's own name and the drives.
#include "platform/base/files.h"

#include "platform/base/internal/file_status.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

FILETIME FileTimeFromTimespec(std::int64_t seconds, std::uint32_t nanoseconds)
{
    // 100-nanosecond steps since 1601; times before then are taken as 1601.
    constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600LL;
    std::int64_t s = seconds + kSecondsFrom1601To1970;
    std::uint64_t ticks = s < 0 ? 0 : (std::uint64_t)s * 10000000ULL + nanoseconds / 100;
    return FILETIME{(DWORD)(ticks & 0xFFFFFFFF), (DWORD)(ticks >> 32)};
}

std::string ParentOf(const std::string& native)
{
    size_t slash = native.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : native.substr(0, slash);
}

std::string LastComponent(const std::string& native)
{
    size_t slash = native.find_last_of('/');
    return slash == std::string::npos ? native : native.substr(slash + 1);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Copies the bytes of one open file to another, no further than the size
// the source had when it was opened (a file that grows meanwhile is copied
// as it was); FALSE on a read or write failure.
bool CopyContent(int from, int to, off_t size)
{
    char buffer[65536];
    for (off_t left = size; left > 0;) {
        ssize_t got = read(from, buffer, (size_t)std::min<off_t>(left, (off_t)sizeof buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        left -= got;
        ssize_t put = 0;
        while (put < got) {
            ssize_t done = write(to, buffer + put, (size_t)(got - put));
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0)
                return false;
            put += done;
        }
    }
    return true;
}

bool CopyRegularFile(const std::string& source, const std::string& destination, bool failIfExists)
{
    struct stat from;
    if (stat(source.c_str(), &from) != 0 || !S_ISREG(from.st_mode))
        return false;
    struct stat to;
    bool existed = stat(destination.c_str(), &to) == 0;
    if (existed) {
        // Copying a file onto itself would empty it.
        if (failIfExists || !S_ISREG(to.st_mode) || SameFile(from, to) || access(destination.c_str(), W_OK) != 0)
            return false;
    }
    // The names are checked again on the opened files: a name swapped for
    // a pipe or device meanwhile is not read or written.
    struct stat opened;
    int in = OpenPlainFile(source.c_str(), O_RDONLY | O_CLOEXEC, 0, &opened);
    if (in < 0)
        return false;
    // A destination that must be new is made new in the same step, so that
    // no link appearing under its name meanwhile is followed.
    int out = OpenPlainFile(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0),
                            from.st_mode & 0777);
    if (out < 0) {
        close(in);
        return false;
    }
    bool ok = CopyContent(in, out, opened.st_size);
    if (ok) {
        struct timespec times[2] = {from.st_atim, from.st_mtim};
        futimens(out, times);
    }
    close(in);
    if (close(out) != 0)
        ok = false;
    if (!ok && !existed)
        unlink(destination.c_str());
    return ok;
}

// Flushes a file's content to the disk.
bool FlushFile(const std::string& native)
{
    const int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = fsync(fd) == 0;
    return close(fd) == 0 && flushed;
}

} // namespace

int OpenPlainFile(const char* native, int flags, mode_t mode, struct stat* info)
{
    int fd = open(native, flags | O_NONBLOCK | O_NOCTTY, mode);
    if (fd < 0)
        return -1;
    struct stat opened;
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || IsOnKernelFileSystem(fd)) {
        close(fd);
        return -1;
    }
    if (info)
        *info = opened;
    return fd;
}

bool IsOnKernelFileSystem(int descriptor)
{
    constexpr unsigned long kConfigFileSystem = 0x62656570; // configfs, which the header lacks
    struct statfs system;
    if (fstatfs(descriptor, &system) != 0)
        return true; // nothing known of it: not taken for a plain file
    switch ((unsigned long)system.f_type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case kConfigFileSystem:
    case BPF_FS_MAGIC:
    case EFIVARFS_MAGIC:
    case PSTOREFS_MAGIC:
        return true;
    default:
        return false;
    }
}

namespace {

// All of the status statx tells but whether a file may be written.
void StatusFromStatx(const struct statx& info, const std::string& name, FileStatus& out)
{
    out = FileStatus();
    if (S_ISDIR(info.stx_mode)) {
        out.attributes = FILE_ATTRIBUTE_DIRECTORY;
    } else if (S_ISREG(info.stx_mode)) {
        out.attributes = FILE_ATTRIBUTE_ARCHIVE;
        out.size = info.stx_size;
        out.regular = true;
    } else {
        out.attributes = FILE_ATTRIBUTE_SYSTEM;
    }
    if (!name.empty() && name[0] == '.' && name != "." && name != "..")
        out.attributes |= FILE_ATTRIBUTE_HIDDEN;
    out.written = FileTimeFromTimespec(info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec);
    out.accessed = FileTimeFromTimespec(info.stx_atime.tv_sec, info.stx_atime.tv_nsec);
    out.created = (info.stx_mask & STATX_BTIME) ? FileTimeFromTimespec(info.stx_btime.tv_sec, info.stx_btime.tv_nsec)
                                                 : out.written;
}

void FillAttributeData(const FileStatus& status, WIN32_FILE_ATTRIBUTE_DATA* data)
{
    data->dwFileAttributes = status.attributes;
    data->ftCreationTime = status.created;
    data->ftLastAccessTime = status.accessed;
    data->ftLastWriteTime = status.written;
    data->nFileSizeHigh = (DWORD)(status.size >> 32);
    data->nFileSizeLow = (DWORD)(status.size & 0xFFFFFFFF);
}

} // namespace

bool ReadFileStatus(const std::string& native, const std::string& name, FileStatus& out)
{
    struct statx info;
    if (statx(AT_FDCWD, native.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return false;
    StatusFromStatx(info, name, out);
    if (S_ISREG(info.stx_mode) && access(native.c_str(), W_OK) != 0)
        out.attributes |= FILE_ATTRIBUTE_READONLY;
    return true;
}

DWORD GetFileAttributes(const char* path)
{
    std::string native = ResolveWindowsPath(path);
    FileStatus status;
    if (native.empty() || !ReadFileStatus(native, LastComponent(native), status))
        return INVALID_FILE_ATTRIBUTES;
    return status.attributes;
}

BOOL SetFileAttributes(const char* path, DWORD attributes)
{
    std::string native = ResolveWindowsPath(path);
    struct stat info;
    if (native.empty() || stat(native.c_str(), &info) != 0)
        return FALSE;
    if (!S_ISREG(info.st_mode))
        return TRUE;
    mode_t mode = info.st_mode & 07777;
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~0222) : (mode | 0200);
    return chmod(native.c_str(), mode) == 0;
}

BOOL GetFileAttributesEx(const char* path, GET_FILEEX_INFO_LEVELS level, void* info)
{
    if (level != GetFileExInfoStandard || !info)
        return FALSE;
    std::string native = ResolveWindowsPath(path);
    FileStatus status;
    if (native.empty() || !ReadFileStatus(native, LastComponent(native), status))
        return FALSE;
    FillAttributeData(status, static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(info));
    return TRUE;
}

BOOL GetOpenedFileTimes(const char* path, WIN32_FILE_ATTRIBUTE_DATA* data)
{
    const int file = crt_open(path, CRT_O_RDONLY | CRT_O_BINARY);
    if (file < 0)
        return FALSE;
    const BOOL known = GetOpenFileTimes(file, data);
    crt_close(file);
    return known;
}

BOOL GetOpenFileTimes(int descriptor, WIN32_FILE_ATTRIBUTE_DATA* data)
{
    struct statx info;
    if (statx(descriptor, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return FALSE;
    FileStatus status;
    StatusFromStatx(info, std::string(), status);
    FillAttributeData(status, data);
    data->dwFileAttributes = 0;
    return TRUE;
}

BOOL CreateDirectory(const char* path, void*)
{
    std::string native = ResolveWindowsPath(path);
    if (native.empty()) {
        errno = ENOENT; // a drive or folder on the way that does not exist
        return FALSE;
    }
    return mkdir(native.c_str(), 0777) == 0;
}

BOOL RemoveDirectory(const char* path)
{
    std::string native = ResolveWindowsPath(path);
    return !native.empty() && rmdir(native.c_str()) == 0;
}

BOOL CopyFile(const char* source, const char* destination, BOOL failIfExists)
{
    std::string from = ResolveWindowsPath(source);
    std::string to = ResolveWindowsPath(destination);
    if (from.empty() || to.empty())
        return FALSE;
    return CopyRegularFile(from, to, failIfExists != FALSE);
}

BOOL ReplaceFileWithCopy(const char* source, const char* destination)
{
    const std::string from = ResolveWindowsPath(source);
    const std::string to = ResolveWindowsPath(destination);
    if (from.empty() || to.empty())
        return FALSE;
    struct stat standing;
    if (lstat(to.c_str(), &standing) == 0) {
        // A link is replaced whatever it leads to; a file only when it may
        // be written, as CopyFile would.
        const bool link = S_ISLNK(standing.st_mode);
        if (!link && (!S_ISREG(standing.st_mode) || access(to.c_str(), W_OK) != 0))
            return FALSE;
    }
    static std::mt19937 random{std::random_device{}()};
    const std::string folder = ParentOf(to);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        snprintf(name, sizeof name, "/.tavel-copy-%08X", (unsigned)random());
        const std::string temporary = folder + name;
        // The new name must not exist yet: a link planted under it would
        // lead the copy elsewhere.
        errno = 0;
        if (!CopyRegularFile(from, temporary, true)) {
            struct stat taken;
            if (errno == EEXIST || lstat(temporary.c_str(), &taken) == 0)
                continue;
            return FALSE;
        }
        // The copy is on the disk before it takes the old file's place (a
        // full disk may show only then). A link standing at the destination
        // is replaced, not written through as CReplacingFile writes: a
        // restore must not write where a link planted there leads.
        if (FlushFile(temporary) && rename(temporary.c_str(), to.c_str()) == 0)
            return TRUE;
        unlink(temporary.c_str());
        return FALSE;
    }
    return FALSE;
}

BOOL MoveFile(const char* source, const char* destination)
{
    return MoveFileEx(source, destination, 0);
}

BOOL MoveFileEx(const char* source, const char* destination, DWORD flags)
{
    std::string from = ResolveWindowsPath(source);
    std::string given = NativePathFromWindows(destination);
    std::string to = ResolveNativePath(given);
    struct stat fromInfo;
    if (from.empty() || to.empty() || lstat(from.c_str(), &fromInfo) != 0)
        return FALSE;
    struct stat toInfo;
    if (lstat(to.c_str(), &toInfo) == 0) {
        bool replace = (flags & MOVEFILE_REPLACE_EXISTING) && S_ISREG(toInfo.st_mode) && S_ISREG(fromInfo.st_mode);
        if (!SameFile(fromInfo, toInfo)) {
            if (!replace)
                return FALSE;
            // rename() puts the source in the destination's place at once.
        } else {
            // The destination names the source itself in another case: a
            // change of case only, which Windows allows.
            to = ParentOf(to) + "/" + LastComponent(given);
            if (to == from)
                return TRUE;
        }
    }
    if (rename(from.c_str(), to.c_str()) == 0)
        return TRUE;
    if (errno != EXDEV || !S_ISREG(fromInfo.st_mode))
        return FALSE;
    // Another file system: copy, then delete the source.
    bool replacing = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
    bool existed = access(to.c_str(), F_OK) == 0;
    if (!CopyRegularFile(from, to, !replacing))
        return FALSE;
    if (unlink(from.c_str()) != 0) {
        if (!existed)
            unlink(to.c_str());
        return FALSE;
    }
    return TRUE;
}

BOOL DeleteFile(const char* path)
{
    std::string native = ResolveWindowsPath(path);
    struct stat info;
    if (native.empty() || lstat(native.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return FALSE;
    // Windows refuses to delete a read-only file.
    if (S_ISREG(info.st_mode) && access(native.c_str(), W_OK) != 0)
        return FALSE;
    return unlink(native.c_str()) == 0;
}

DWORD GetCurrentDirectory(DWORD size, char* buffer)
{
    std::error_code error;
    std::string current = std::filesystem::current_path(error).string();
    if (error)
        return 0;
    return CopyPathToBuffer(WindowsPathFromNative(current), buffer, size);
}

BOOL SetCurrentDirectory(const char* path)
{
    std::string native = ResolveWindowsPath(path);
    return !native.empty() && chdir(native.c_str()) == 0;
}

DWORD GetTempPath(DWORD size, char* buffer)
{
    std::string folder = WindowsPathFromNative(GetTempFolder());
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return CopyPathToBuffer(folder, buffer, size);
}

UINT GetTempFileName(const char* folder, const char* prefix, UINT unique, char* name)
{
    if (!name || !folder)
        return 0;
    std::string nativeFolder = ResolveWindowsPath(folder);
    struct stat info;
    if (nativeFolder.empty() || stat(nativeFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return 0;
    std::string base = folder;
    if (!base.empty() && base.back() != '\\' && base.back() != '/')
        base += '\\';
    std::string start = prefix ? std::string(prefix).substr(0, 3) : std::string();
    auto nameFor = [&](UINT number) {
        char digits[16];
        snprintf(digits, sizeof digits, "%X", number & 0xFFFF);
        return base + start + digits + ".TMP";
    };
    if (unique != 0) {
        std::string path = nameFor(unique);
        if (path.size() >= MAX_PATH)
            return 0;
        memcpy(name, path.c_str(), path.size() + 1);
        return unique & 0xFFFF;
    }
    static std::mt19937 random{std::random_device{}()};
    UINT first = 1 + random() % 0xFFFF;
    for (UINT step = 0; step < 0xFFFF; ++step) {
        UINT number = 1 + (first - 1 + step) % 0xFFFF;
        std::string path = nameFor(number);
        if (path.size() >= MAX_PATH)
            return 0;
        std::string native = ResolveWindowsPath(path.c_str());
        if (native.empty())
            return 0;
        int fd = open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            close(fd);
            memcpy(name, path.c_str(), path.size() + 1);
            return number;
        }
        if (errno != EEXIST)
            return 0;
    }
    return 0;
}

DWORD GetModuleFileName(HMODULE, char* buffer, DWORD size)
{
    if (!buffer || size == 0)
        return 0;
    // The running program's file stays what it is while it runs: its name
    // is read once, not at every settings file the program opens.
    static const std::string executable = [] {
        std::error_code error;
        std::string name = std::filesystem::read_symlink("/proc/self/exe", error).filename().string();
        return error || name.empty() ? std::string("tavel") : name;
    }();
    std::string path = WindowsPathFromNative(GetProgramFolder() + "/" + executable);
    size_t copied = path.size() < size ? path.size() : size - 1;
    memcpy(buffer, path.c_str(), copied);
    buffer[copied] = '\0';
    return path.size() < size ? (DWORD)path.size() : size;
}

DWORD GetLogicalDrives()
{
    return 1u << 2;
}

UINT GetDriveType(const char* root)
{
    if (!root)
        return DRIVE_FIXED;
    std::string r = root;
    if (r == "\\" || r == "/")
        return DRIVE_FIXED;
    if ((r.size() == 2 || (r.size() == 3 && (r[2] == '\\' || r[2] == '/'))) && (r[0] == 'C' || r[0] == 'c') && r[1] == ':')
        return DRIVE_FIXED;
    return DRIVE_NO_ROOT_DIR;
}
