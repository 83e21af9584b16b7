// How chunk lists lie in a chunk's bytes, walked as ReadNextChunk walks
// them, for judging a file's layout without building what it holds (the
// folder scan does so on its threads): these read only the bytes given.
#pragma once

#include "platform/base/windows_types.h"

#include <cstddef>
#include <cstring>

// One chunk list from data[*at]: to its end marker or to the end of the
// bytes. A tag cut short, a length cut short, negative or past the end is
// damage (false), as is what visit(tag, body, length) finds damaged inside
// a body. *at ends after the list; *marked, when given, tells whether the
// list ended at its end marker.
template <class Visit>
bool ChunkListSound(const BYTE* data, size_t size, size_t* at, Visit visit, bool* marked = nullptr)
{
    for (;;) {
        if (*at == size)
            return true;
        if (size - *at < 4)
            return false;
        int tag = 0;
        std::memcpy(&tag, data + *at, 4);
        *at += 4;
        if (tag == -1) {
            if (marked)
                *marked = true;
            return true;
        }
        if (size - *at < 4)
            return false;
        int length = 0;
        std::memcpy(&length, data + *at, 4);
        *at += 4;
        if (length < 0 || (size_t)length > size - *at || !visit(tag, data + *at, (size_t)length))
            return false;
        *at += (size_t)length;
    }
}

// The check of one kind of list, from data[*at].
using ChunkListCheck = bool (*)(const BYTE* data, size_t size, size_t* at, bool* marked);

// A list whose chunks its reader takes as fields only, none holding a list.
inline bool FlatChunkListSound(const BYTE* data, size_t size, size_t* at, bool* marked)
{
    return ChunkListSound(data, size, at, [](int, const BYTE*, size_t) { return true; }, marked);
}

// A list inside a chunk's body, from its start; it may end with the body.
inline bool InnerChunkListSound(const BYTE* body, size_t length, ChunkListCheck list)
{
    size_t at = 0;
    return list(body, length, &at, nullptr);
}

// A top-level chunk whose body is one list: the reader's walk must end at
// the list's end marker as the body ends (a walk that meets the end of the
// body instead reads past it, and bytes after the marker are not read).
inline bool WholeChunkListSound(const BYTE* body, size_t length, ChunkListCheck list)
{
    size_t at = 0;
    bool marked = false;
    return list(body, length, &at, &marked) && marked && at == length;
}

// A chunk whose body is one list its reader walks to the end marker or to
// the end of the body: bytes after the marker are left unread, which is
// damage as well.
inline bool BodyChunkListSound(const BYTE* body, size_t length, ChunkListCheck list)
{
    size_t at = 0;
    return list(body, length, &at, nullptr) && at == length;
}
