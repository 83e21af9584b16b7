// The operating system's file services as the program calls them: the C
// run-time's low-level descriptor I/O, directory search, attributes,
// folders, copying, moving and deleting, times and sizes, the current
// folder, temporary names, the program's own file name and the drives.
//
// Every path is a Windows path in Windows-1252 (platform/paths.h says how it
// maps onto Linux). A call on a null or empty path, a path of MAX_PATH
// characters or more, or a path whose folder is missing fails the way the
// Windows call fails: FALSE, -1, INVALID_HANDLE_VALUE or
// INVALID_FILE_ATTRIBUTES.
#pragma once

#include "platform/base/windows_types.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// ---------------------------------------------------------------------------
// Low-level descriptor I/O. The run-time library's own names are taken by
// the C library on Linux, so these carry the prefix crt_.

// Open flags; one of the three access flags, combined with the others.
constexpr int CRT_O_RDONLY = 0x0000;
constexpr int CRT_O_WRONLY = 0x0001;
constexpr int CRT_O_RDWR = 0x0002;
constexpr int CRT_O_APPEND = 0x0008;
constexpr int CRT_O_CREAT = 0x0100;
constexpr int CRT_O_TRUNC = 0x0200;
constexpr int CRT_O_EXCL = 0x0400;
// Text mode is accepted, and reads and writes the bytes as stored: the
// program keeps its files in binary mode and parses line ends itself.
constexpr int CRT_O_TEXT = 0x4000;
constexpr int CRT_O_BINARY = 0x8000;

// Permission of a file created by crt_open: without CRT_S_IWRITE the new
// file is read-only.
constexpr int CRT_S_IREAD = 0x0100;
constexpr int CRT_S_IWRITE = 0x0080;

// Origins of crt_lseek.
constexpr int CRT_SEEK_SET = 0;
constexpr int CRT_SEEK_CUR = 1;
constexpr int CRT_SEEK_END = 2;

// Opens a file; returns its descriptor, or -1 (a folder cannot be opened,
// nor a kernel file under /proc or /sys).
int crt_open(const char* path, int flags, int permission = CRT_S_IREAD | CRT_S_IWRITE);
// Bytes read (0 at the end of the file), or -1.
int crt_read(int fd, void* buffer, unsigned int count);
// Bytes written, or -1.
int crt_write(int fd, const void* buffer, unsigned int count);
// The new position from the start of the file, or -1 (a negative position is
// refused and the position is kept).
long crt_lseek(int fd, long offset, int origin);
// 0, or -1 for a descriptor that is not open.
int crt_close(int fd);
// Cuts or extends (with zero bytes) the file to size bytes; 0 or -1.
int crt_chsize(int fd, long size);
// 0 when the file or folder exists and allows the access (mode 0 exists,
// 2 write, 4 read, 6 read and write), else -1.
int crt_access(const char* path, int mode);
// For each path, whether crt_access(path, 0) is 0, at the cost of one
// listing per folder instead of a test per path: a name found in its
// folder's listing as written (and not a symbolic link) exists; any other
// path is tested on its own.
std::vector<bool> FilesExist(const std::vector<const char*>& paths);

// Folder listings kept from one FilesExist to the next: a folder is listed
// again only when its identity or its modification or change time (to the
// nanosecond) differs from when it was listed, which an entry added,
// removed or renamed in it, or a change of its permissions, brings. A
// change within the file system's time step of the listing may go unseen
// until a call without kept listings.
class KeptFolderListings {
public:
    struct Listing {
        unsigned long long device = 0, inode = 0;
        long long modified = 0, changed = 0; // nanoseconds
        std::vector<std::string> names;
    };
    std::unordered_map<std::string, Listing> folders;
};
std::vector<bool> FilesExist(const std::vector<const char*>& paths, KeptFolderListings* kept);
// A new name for a temporary file that does not exist yet: in the temporary
// folder (GetTempPath), else in folder, else in the current folder, starting
// with prefix. The caller frees it with free(). Null when no name can be
// made.
char* crt_tempnam(const char* folder, const char* prefix);
// The whole of a regular file of at most limit bytes, as large as it was
// when it was opened (bytes it gains while it is read are left out). FALSE,
// without waiting, for anything else: a folder, a device, a pipe or
// socket, a kernel file (under /proc or /sys), or a larger file.
BOOL ReadRegularFile(const char* path, size_t limit, std::vector<BYTE>* bytes);

// ---------------------------------------------------------------------------
// Attributes.

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// Folders carry FILE_ATTRIBUTE_DIRECTORY, regular files
// FILE_ATTRIBUTE_ARCHIVE, and FILE_ATTRIBUTE_READONLY when this process may
// not write them; names beginning with a dot are hidden; anything that is
// neither file nor folder (a device, a socket) is a system entry.
DWORD GetFileAttributes(const char* path);
// Only FILE_ATTRIBUTE_READONLY has an effect: it takes away or gives back
// the write permission of a file.
BOOL SetFileAttributes(const char* path, DWORD attributes);

enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard };

struct WIN32_FILE_ATTRIBUTE_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
};

// Attributes, times and size of a file or folder without opening it.
BOOL GetFileAttributesEx(const char* path, GET_FILEEX_INFO_LEVELS level, void* info);
// Opens the file for reading as crt_open does and gives the times and size
// GetFileAttributesEx gives, read from the open file (the attributes are
// left 0); FALSE when it does not open. One lookup of the path serves
// both, and the times are those of the very file that opened.
BOOL GetOpenedFileTimes(const char* path, WIN32_FILE_ATTRIBUTE_DATA* data);
// The same for a file already open (a crt_open descriptor), so that a
// reader learns the times of the very file it read without a second
// opening. FALSE when the descriptor is not open.
BOOL GetOpenFileTimes(int descriptor, WIN32_FILE_ATTRIBUTE_DATA* data);

// ---------------------------------------------------------------------------
// Directory search: a folder and a name pattern in which '*' stands for any
// run of characters and '?' for one; "*.*" matches every name. Names are
// compared without regard to case and come in the order of their names,
// case ignored. "." and ".." are found as on Windows.

#ifndef INVALID_HANDLE_VALUE
#define INVALID_HANDLE_VALUE ((HANDLE)(INT_PTR)-1)
#endif

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    char cFileName[MAX_PATH];
    char cAlternateFileName[14];
};
typedef WIN32_FIND_DATA* LPWIN32_FIND_DATA;

// The first match and a search handle, or INVALID_HANDLE_VALUE when nothing
// matches or the folder is missing.
HANDLE FindFirstFile(const char* pattern, WIN32_FIND_DATA* data);
// The next match; FALSE when there is none left.
BOOL FindNextFile(HANDLE search, WIN32_FIND_DATA* data);
BOOL FindClose(HANDLE search);

// One entry of a folder listing: its name, as FindFirstFile reports it, and
// whether it is a folder.
struct FolderEntry {
    std::string name;
    bool folder = false;
    // A plain file, which may be opened without waiting: not a pipe,
    // socket or device (a link is what it leads to).
    bool regular = false;
};
// What FindFirstFile and FindNextFile find for the pattern, in their order,
// and no more than whether each entry is a folder: an entry is looked up on
// its own only when the listing does not tell its kind (a symbolic link, or
// a file system that does not say), so a folder of many files costs one
// listing. Empty when nothing matches or the folder is missing.
std::vector<FolderEntry> ListFolderEntries(const char* pattern);

// Where a folder really lies: its device and inode, the same for every
// path that leads to it through links. A walk that records them visits
// each real folder once however the links loop.
struct FolderIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FolderIdentity&) const = default;
};
struct FolderIdentityHash {
    size_t operator()(const FolderIdentity& id) const { return (size_t)(id.device * 1000003ULL ^ id.inode); }
};
// FALSE when the path (links followed) is no folder.
BOOL GetFolderIdentity(const char* path, FolderIdentity* identity);

// ---------------------------------------------------------------------------
// Folders and files.

// Creates one folder; FALSE when it exists or its parent is missing. The
// security argument is ignored.
BOOL CreateDirectory(const char* path, void* security = nullptr);
// Removes an empty folder.
BOOL RemoveDirectory(const char* path);
// Copies a file with its last write time; with failIfExists TRUE an existing
// destination is kept and the call fails.
BOOL CopyFile(const char* source, const char* destination, BOOL failIfExists);
// Puts a copy of the source, with its last write time, in the destination's
// place: the copy is written as a new file beside the destination and
// renamed over it, so that a symbolic or hard link standing there is
// replaced and what it leads to is never written, and the file there is
// never left half written. A read-only file or anything but a file or link
// there is kept and the call fails.
BOOL ReplaceFileWithCopy(const char* source, const char* destination);
// Renames or moves a file or folder; fails when the destination exists.
BOOL MoveFile(const char* source, const char* destination);
// MoveFile; with MOVEFILE_REPLACE_EXISTING a file in the destination's
// place is replaced in one step, so that it is never missing or half
// written.
#define MOVEFILE_REPLACE_EXISTING 0x00000001
BOOL MoveFileEx(const char* source, const char* destination, DWORD flags);
// Deletes a file; fails for a folder and for a read-only file.
BOOL DeleteFile(const char* path);

// The current folder in Windows form: its length, or, when the buffer is
// too small, the size the buffer needs (terminator included).
DWORD GetCurrentDirectory(DWORD size, char* buffer);
BOOL SetCurrentDirectory(const char* path);

// The temporary folder in Windows form, ending in a backslash; the result
// counts as GetCurrentDirectory's.
DWORD GetTempPath(DWORD size, char* buffer);
// Creates an empty file folder\<prefix up to 3 characters><hex>.TMP with a
// new unique number (or names it with the given number without creating
// it) and copies its path to name (MAX_PATH characters). Returns the number,
// 0 on failure.
UINT GetTempFileName(const char* folder, const char* prefix, UINT unique, char* name);

// The program's own file name in Windows form, inside the program folder
// (platform/folders.h). The module is ignored. Copies at most size - 1
// characters; returns the length copied, or size when it was cut.
DWORD GetModuleFileName(HMODULE module, char* buffer, DWORD size);

// ---------------------------------------------------------------------------
// Drives: Linux has one root, shown as the fixed drive C:.

constexpr UINT DRIVE_UNKNOWN = 0;
constexpr UINT DRIVE_NO_ROOT_DIR = 1;
constexpr UINT DRIVE_REMOVABLE = 2;
constexpr UINT DRIVE_FIXED = 3;
constexpr UINT DRIVE_REMOTE = 4;
constexpr UINT DRIVE_CDROM = 5;
constexpr UINT DRIVE_RAMDISK = 6;

// Bit 0 is drive A:; only drive C: is set.
DWORD GetLogicalDrives();
// DRIVE_FIXED for "C:\" (also "C:", "c:\" and null, the current drive),
// DRIVE_NO_ROOT_DIR for every other root.
UINT GetDriveType(const char* root);
