// What the file calls report about one file or folder; shared by the
// attribute queries and the directory search.
#pragma once

#include "platform/base/windows_types.h"

#include <cstdint>
#include <string>

#include <sys/stat.h>

struct FileStatus {
    DWORD attributes = 0;
    FILETIME created{};
    FILETIME accessed{};
    FILETIME written{};
    std::uint64_t size = 0;
    // A plain file: not a folder, pipe, socket or device.
    bool regular = false;
};

// The status of the native path (symbolic links followed); name is the
// entry's own name, which decides the hidden attribute.
bool ReadFileStatus(const std::string& native, const std::string& name, FileStatus& out);

// Opens the native path without waiting (a pipe's open would wait for its
// other end, and a terminal would become the program's) and keeps it only
// when the opened file is a plain one, as the descriptor itself says: a
// name swapped for a pipe or device after a check of the name is caught.
// The descriptor, its status in info when given; -1 otherwise.
int OpenPlainFile(const char* native, int flags, mode_t mode = 0, struct stat* info = nullptr);

// Whether the open file lies on one of the kernel's own file systems
// (/proc, /sys and their kin): their "plain" files report a size of 0 or
// 4096 whatever they hold, and some read on for hundreds of gigabytes.
// The opened descriptor is asked, so a link to one is caught too.
bool IsOnKernelFileSystem(int descriptor);
