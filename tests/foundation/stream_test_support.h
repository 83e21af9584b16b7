// Helpers of the stream, compression and memory tests.
#pragma once

#include "foundation/memory.h"
#include "foundation/streams.h"

#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;

// A new memory stream holding the bytes, rewound.
inline CStream* MemoryStreamOf(const Bytes& bytes)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    if (!bytes.empty())
        WriteBytes(stream, bytes.data(), (int)bytes.size());
    RewindStream(stream);
    return stream;
}

// The whole content of a memory or chunk stream; the position is kept.
inline Bytes ContentOf(CStream* stream)
{
    int position = TellStream(stream);
    Bytes bytes(GetStreamLength(stream));
    RewindStream(stream);
    if (!bytes.empty())
        ReadBytes(stream, bytes.data(), (int)bytes.size());
    SeekStream(stream, position);
    return bytes;
}

// The texts of the message boxes shown since the last call, oldest first.
// The first call starts recording; every box is answered with OK.
std::vector<std::string> TakeShownErrors();

// The level at which streams compress on close.
void SetCompressionLevelForTest(int level);
