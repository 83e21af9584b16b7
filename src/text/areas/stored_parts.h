// How formatted text keeps lists of its parts (a document's fonts, a text
// area's cells, a cell's paragraphs, a paragraph's characters): a chunk
// with the count and then each part as it saves itself.
#pragma once

#include "foundation/streams.h"

#include <algorithm>

// The chunk `tag` with the count of parts and each part saved by save.
template <class Parts, class Save>
void WritePartsChunk(CStream* stream, int tag, const Parts& parts, Save save)
{
    CChunkWriter chunk(stream, tag);
    WriteInt(stream, (int)parts.size());
    for (const auto& part : parts)
        save(part);
}

// The count at the start of a parts chunk's body, cut to what the rest of
// the body can hold at leastBytes a part (a larger count comes from a
// damaged file), then readPart called for each part while the body has
// bytes left.
template <class ReadPart>
void ReadPartsChunk(CStream* body, int leastBytes, ReadPart readPart)
{
    int count = 0;
    ReadInt(body, &count);
    count = std::min(count, (GetStreamLength(body) - TellStream(body)) / leastBytes);
    for (int i = 0; i < count && TellStream(body) < GetStreamLength(body); i++)
        readPart();
}
