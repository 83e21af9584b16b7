/*
 * Answers questions about files and folders on disk: when a file was written, whether two hold the
 * same bytes, and whether a folder is on a removable drive. Folders are compared through
 * FolderKey, which gives different spellings of one path the same text.
 */
#include "database/backup_files.h"

#include "database/database_files.h"
#include "platform/base/files.h"
#include "platform/base/volumes.h"

#include <algorithm>
#include <memory>

BOOL GetFileWriteTime(const char* path, FILETIME* time)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // A directory is refused like a missing path, and *time is then left untouched.
    if (!GetFileAttributesEx(path, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return FALSE;
    *time = data.ftLastWriteTime;
    return TRUE;
}

BOOL FilesAreEqual(const char* first, const char* second)
{
    const int a = crt_open(first, CRT_O_RDONLY | CRT_O_BINARY);
    const int b = crt_open(second, CRT_O_RDONLY | CRT_O_BINARY);
    BOOL equal = a >= 0 && b >= 0;
    // Left uninitialised: every byte compared has been read first.
    constexpr unsigned kBufferBytes = 1 << 16;
    std::unique_ptr<char[]> bufferA(new char[kBufferBytes]), bufferB(new char[kBufferBytes]);
    while (equal) {
        const int readA = crt_read(a, bufferA.get(), kBufferBytes);
        int readB = 0;
        // Fill the second buffer to the first's length, so that short reads
        // of either file do not look like a difference.
        while (readA > 0 && readB < readA) {
            const int more = crt_read(b, bufferB.get() + readB, (unsigned)(readA - readB));
            if (more <= 0)
                break;
            readB += more;
        }
        if (readA < 0 || readA != readB) {
            equal = FALSE;
        } else if (readA == 0) {
            // The first file has ended, so one more byte from the second means it is longer: 10
            // bytes against 12 match in the first pass and differ here.
            char extra = 0;
            equal = crt_read(b, &extra, 1) == 0;
            break;
        } else {
            equal = std::equal(bufferA.get(), bufferA.get() + readA, bufferB.get());
        }
    }
    if (a >= 0)
        crt_close(a);
    if (b >= 0)
        crt_close(b);
    return equal;
}

CString FolderKey(const CString& folder)
{
    CString key = folder;
    key.Replace('/', '\\');
    key = database_files::WithBackslash(key);
    key.MakeLower();
    return key;
}

BOOL IsOnRemovableDrive(const char* folder)
{
    const CString key = FolderKey(folder);
    for (const MountedVolume& volume : GetMountedVolumes()) {
        const CString mount = FolderKey(volume.path.c_str());
        // Both keys end in a backslash, so the prefix matches whole folder names only: "e:\zip2\"
        // is not below "e:\zip\".
        if (volume.driveType == DRIVE_REMOVABLE && key.Left(mount.GetLength()) == mount)
            return TRUE;
    }
    return FALSE;
}
