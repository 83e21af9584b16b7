/*
 * Copies a design's descriptive texts, flag and user fields from one record to another, and moves
 * them to and from a chunked stream. Save writes two tagged chunks and an end marker; Load walks
 * the chunks and picks a reader by tag, also accepting the older layout that Save no longer
 * writes. Strings are read purely by position, so the two methods must keep the same field order.
 */
#include "chart/design_info.h"

#include "foundation/streams.h"

void CDesignInfo::CopyFrom(const CDesignInfo& other)
{
    if (&other == this)
        return;
    m_notes = other.m_notes;
    m_designer = other.m_designer;
    m_copyright = other.m_copyright;
    m_title = other.m_title;
    m_description = other.m_description;
    m_active = other.m_active;
    for (int i = 0; i < 4; ++i)
        m_user[i] = other.m_user[i];
}

BOOL CDesignInfo::Save(CStream* stream)
{
    {
        // The braces end this writer's life before the next chunk's writer is made, so the chunks
        // follow each other and do not nest.
        CChunkWriter chunk(stream, DESIGN_INFO_TAG_TEXTS);
        WriteString(stream, m_copyright);
        WriteString(stream, m_designer);
        WriteString(stream, m_notes);
        WriteString(stream, m_title);
    }
    {
        CChunkWriter chunk(stream, DESIGN_INFO_TAG_MORE);
        WriteString(stream, m_description);
        WriteInt(stream, m_active);
        for (const CString& field : m_user)
            WriteString(stream, field);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

// Only the flag is reset first: texts whose chunk does not turn up keep the values they had before
// the call.
BOOL CDesignInfo::Load(CStream* stream)
{
    // Files from before the flag existed read as not active.
    m_active = 0;
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == DESIGN_INFO_TAG_OLD) {
            CString lines[3];
            ReadString(body, m_copyright);
            ReadString(body, m_designer);
            for (CString& line : lines)
                ReadString(body, line);
            ReadString(body, m_title);
            // Later lines are joined with a line break and empty ones skipped: "A", "" and "C"
            // give "A\r\nC".
            m_notes = lines[0];
            if (!lines[0].IsEmpty() && !lines[1].IsEmpty())
                m_notes += "\r\n" + lines[1];
            if (!lines[0].IsEmpty() && !lines[2].IsEmpty())
                m_notes += "\r\n" + lines[2];
        } else if (tag == DESIGN_INFO_TAG_TEXTS) {
            ReadString(body, m_copyright);
            ReadString(body, m_designer);
            ReadString(body, m_notes);
            ReadString(body, m_title);
        } else if (tag == DESIGN_INFO_TAG_MORE) {
            ReadString(body, m_description);
            ReadInt(body, &m_active);
            for (CString& field : m_user)
                ReadString(body, field);
        }
    });
    return TRUE;
}
