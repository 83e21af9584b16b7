// File facts the backup needs: last-write times, byte-for-byte comparison
// and whether a folder lies on a removable medium.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

// The file's last-write time (UTC); FALSE when it cannot be read.
BOOL GetFileWriteTime(const char* path, FILETIME* time);
// TRUE when both files can be read and hold the same bytes.
BOOL FilesAreEqual(const char* first, const char* second);
// TRUE when the folder lies on a mounted removable medium.
BOOL IsOnRemovableDrive(const char* folder);
// The folder in the form paths are compared in: backslashes, one at the
// end, lower case.
CString FolderKey(const CString& folder);
