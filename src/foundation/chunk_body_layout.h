// A chunk body's layout judged by a check of its bytes (chunk_layout.h),
// for a reader about to read the body: the stream is left at its start.
#pragma once

#include "foundation/streams.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// Whether sound(bytes, length) holds for the whole body; a body that
// cannot be read whole is not sound.
template <class Sound>
bool ChunkBodyLaidOut(CStream* body, Sound sound)
{
    std::vector<BYTE> bytes((size_t)std::max(GetStreamLength(body), 0));
    const bool whole = bytes.empty() || ReadBytes(body, bytes.data(), (int)bytes.size()) == (int)bytes.size();
    SeekStream(body, 0);
    return whole && sound(bytes.data(), bytes.size());
}
