/*
 * Stores a paragraph style as one tagged chunk of untagged fields, and reads it back by position.
 */
#include "text/areas/paragraph_style.h"

#include "foundation/single_chunk.h"
#include "foundation/streams.h"

// The order is the format: six integers of 4 bytes and five doubles of 8 make the 64 bytes, and
// Load must read them in this same order.
BOOL CParagraphStyle::Save(CStream* stream) const
{
    return WriteSingleChunk(stream, PARAGRAPH_STYLE_TAG, [&] {
        WriteInt(stream, spaceBefore);
        WriteInt(stream, spaceAfter);
        WriteInt(stream, lineRule);
        WriteDouble(stream, lineFactor);
        WriteInt(stream, linePoints);
        WriteDouble(stream, leftIndent);
        WriteDouble(stream, rightIndent);
        WriteInt(stream, specialIndent);
        WriteDouble(stream, specialBy);
        WriteInt(stream, alignment);
        WriteDouble(stream, tabInterval);
    });
}

// Chunks with other tags are passed over. Without a style chunk the fields keep their values and
// the result is still TRUE.
BOOL CParagraphStyle::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == PARAGRAPH_STYLE_TAG) {
            ReadInt(body, &spaceBefore);
            ReadInt(body, &spaceAfter);
            ReadInt(body, &lineRule);
            ReadDouble(body, &lineFactor);
            ReadInt(body, &linePoints);
            ReadDouble(body, &leftIndent);
            ReadDouble(body, &rightIndent);
            ReadInt(body, &specialIndent);
            ReadDouble(body, &specialBy);
            ReadInt(body, &alignment);
            ReadDouble(body, &tabInterval);
        }
    });
    return TRUE;
}
