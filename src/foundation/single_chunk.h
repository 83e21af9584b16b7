// A record that is one tagged chunk and the end of its chunk list: the
// writing side of the records ForEachChunk reads.
#pragma once

#include "foundation/streams.h"

// Writes a chunk of tag holding what write puts into the stream, then the
// end of the chunk list. TRUE, as the records' Save functions answer.
template <typename Write>
BOOL WriteSingleChunk(CStream* stream, int tag, Write write)
{
    {
        CChunkWriter chunk(stream, tag);
        write();
    }
    WriteEndOfChunks(stream);
    return TRUE;
}
