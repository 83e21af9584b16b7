// What the file calls report about one file or folder; shared by the
// attribute queries and the directory search.
#pragma once

#include "platform/base/windows_types.h"

#include <cstdint>
#include <string>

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
