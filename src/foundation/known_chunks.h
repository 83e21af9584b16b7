// The walk of a chunk list whose every chunk its reader knows: damage at
// any depth inside it, an unknown tag or a chunk not read as declared,
// reaches the reader of the chunk around the list.
#pragma once

#include "foundation/streams.h"

// Counts damage in the bytes this stream reads, as ReadNextChunk does for a
// damaged length: for a reader that met, inside a list, a chunk it does not
// know or could not take as declared.
void NoteChunkDamage(CStream* stream);

// visit(tag, chunk) returns whether it knows the tag. A chunk it does not
// know, or whose body it did not take as declared (ChunkReadAsDeclared),
// counts as damage in the list's bytes; the walk goes on.
template <class Visit>
void ForEachKnownChunk(CStream* stream, Visit visit)
{
    CStream* chunk = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream, &chunk, &tag)) {
        const int damageBefore = CountChunkListDamage(chunk);
        const bool known = visit(tag, chunk);
        const bool whole = known && ChunkReadAsDeclared(chunk, damageBefore);
        CloseStream(chunk);
        if (!whole)
            NoteChunkDamage(stream);
    }
}
