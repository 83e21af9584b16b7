/*
 * Keeps names in an array in the order of adding, with linear searches for lookup and removal.
 * Save and Load exchange them with a stream as one tagged chunk, a count followed by the strings.
 */
#include "threads/name_list.h"

#include "foundation/streams.h"
#include "threads/chunk_reading.h"

BOOL CNameList::Contains(const CString& name) const
{
    for (int i = 0; i < m_names.GetSize(); ++i)
        if (m_names[i] == name)
            return TRUE;
    return FALSE;
}

void CNameList::Add(const CString& name)
{
    if (!Contains(name))
        m_names.Add(name);
}

void CNameList::Remove(const CString& name)
{
    for (int i = 0; i < m_names.GetSize(); ++i)
        if (m_names[i] == name) {
            m_names.RemoveAt(i);
            return;
        }
}

void CNameList::Copy(const CNameList& other)
{
    m_names.Copy(other.m_names);
}

namespace {

constexpr int kNamesChunk = 239;

} // namespace

BOOL CNameList::Save(CStream* stream) const
{
    {
        // The inner block ends the chunk writer's life before the end mark is written, so the mark
        // falls outside the names' chunk.
        CChunkWriter chunk(stream, kNamesChunk);
        WriteInt(stream, m_names.GetSize());
        for (int i = 0; i < m_names.GetSize(); ++i)
            WriteString(stream, m_names[i]);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CNameList::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == kNamesChunk) {
            // Cleared here and not at the start, so other chunks leave the names alone. A string
            // that cannot be read ends the loop, with the names before it kept.
            m_names.RemoveAll();
            int count = ReadBoundedCount(body, 2);
            for (int i = 0; i < count; ++i) {
                CString name;
                if (!ReadString(body, name))
                    break;
                m_names.Add(name);
            }
        }
    });
    return TRUE;
}
