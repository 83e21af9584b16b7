// Small helpers for the chunk lists of files: for reading bodies of
// untrusted files, how much is left and counts checked against it before
// anything is allocated; for writing, a list as one counted chunk.
#pragma once

#include "foundation/streams.h"

#include <functional>
#include <iterator>

// Bytes between the stream's position and its end.
int RemainingStreamBytes(CStream* stream);

// Reads a 4-byte count of items of at least itemSize bytes each and limits
// it to what the rest of the stream can hold; 0 for a missing or negative
// count.
int ReadBoundedCount(CStream* stream, int itemSize);

// A list as one chunk of that tag: the number of items, then each item as
// its member write (Save, Write ...) puts it, so that the count always
// matches the items that follow. Items may be objects or pointers.
template <typename Items, typename WriteItem>
void WriteCountedChunk(CStream* stream, int tag, const Items& items, WriteItem write)
{
    CChunkWriter chunk(stream, tag);
    WriteInt(stream, (int)std::size(items));
    for (const auto& item : items)
        std::invoke(write, item, stream);
}
