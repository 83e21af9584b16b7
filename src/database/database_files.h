// The stream modes and sizes the design database's files are read and
// written with.
#pragma once

#include "foundation/streams.h"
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

// The header of the next chunk of a list that ends at the offset end of the
// stream, read as ReadNextChunk reads it from a chunk of the list alone, so
// that a long list can be read where it lies. FALSE at the list's end
// marker or end, or where the chunk's body would pass it.
inline BOOL ReadChunkHeaderBefore(CStream* stream, int end, int* tag, int* length)
{
    const int left = end - TellStream(stream);
    if (left < 4 || !ReadInt(stream, tag) || *tag == -1)
        return FALSE;
    return left >= 8 && ReadInt(stream, length) && *length >= 0 && *length <= left - 8;
}

} // namespace database_files
