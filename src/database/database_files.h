// The stream modes and sizes the design database's files are read and
// written with.
#pragma once

#include "platform/base/cstring.h"

namespace database_files {

// An existing file, binary, for reading and writing; never created.
constexpr int kModeOpenExisting = 0x21;
// The whole file read into memory (expanded when compressed).
constexpr int kModeWholeFileRead = 0x23;
// Created or emptied, binary, reading and writing.
constexpr int kModeCreateBinary = 0x11;
// A growing memory stream.
constexpr int kModeMemory = 0x41;
// What every record of a chunk list takes at least: its end marker.
constexpr int kEndMarkerBytes = 4;

// The folder with one backslash at its end.
inline CString WithBackslash(const CString& folder)
{
    CString path = folder;
    if (path.IsEmpty() || path[path.GetLength() - 1] != '\\')
        path += "\\";
    return path;
}

} // namespace database_files
