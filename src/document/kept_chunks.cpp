/*
 * Copies the unread rest of a chunk body into a byte vector filed under its tag, and later writes
 * those bytes out again inside a chunk of that tag.
 */
#include "document/kept_chunks.h"

#include "foundation/streams.h"

#include <cstddef>

void CKeptChunks::Keep(int tag, CStream* body)
{
    const int length = GetStreamLength(body) - TellStream(body);
    // Keeping a tag a second time replaces its earlier bytes.
    std::vector<BYTE>& kept = m_bodies[tag];
    kept.resize(length > 0 ? (size_t)length : 0);
    if (!kept.empty())
        ReadBytes(body, kept.data(), (int)kept.size());
}

BOOL CKeptChunks::Write(CStream* stream, int tag, BOOL emptyList) const
{
    auto kept = m_bodies.find(tag);
    if (kept == m_bodies.end() && !emptyList)
        return FALSE;
    CChunkWriter chunk(stream, tag);
    if (kept != m_bodies.end()) {
        if (!kept->second.empty())
            WriteBytes(stream, kept->second.data(), (int)kept->second.size());
    } else {
        WriteEndOfChunks(stream);
    }
    return TRUE;
}
