/*
 * Keeps thread lengths stated by the user and moves them to and from a stream. The list's chunk
 * and the chunk inside an element share tag 536 and are told apart by nesting alone: the list
 * chunk holds a count and then whole elements, which close with their own end markers.
 */
#include "threadusage/manual_thread_lengths.h"

#include "foundation/streams.h"
#include "threads/chunk_reading.h"

#include <utility>

namespace {

// The least an element record can take: its own end marker.
constexpr int kSmallestElement = 4;

} // namespace

void CManualThreadLength::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, MANUAL_LENGTH_TAG);
        WriteString(stream, m_chart);
        WriteString(stream, m_number);
        WriteDouble(stream, m_length);
    }
    WriteEndOfChunks(stream);
}

void CManualThreadLength::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == MANUAL_LENGTH_TAG) {
            // The fields carry no tags, so they must be read in the order Save writes them.
            ReadString(body, m_chart);
            ReadString(body, m_number);
            ReadDouble(body, &m_length);
        }
    });
}

CManualThreadLength& CManualThreadLengthList::GetAt(int index)
{
    // An index out of range gives an empty element. Changes made through the reference stay in
    // m_current until SetAt stores them.
    m_current = index >= 0 && index < GetCount() ? m_items[(size_t)index] : CManualThreadLength();
    return m_current;
}

void CManualThreadLengthList::SetAt(int index, CManualThreadLength item)
{
    if (index >= 0 && index < GetCount())
        m_items[(size_t)index] = std::move(item);
}

void CManualThreadLengthList::RemoveAt(int index)
{
    if (index >= 0 && index < GetCount())
        m_items.erase(m_items.begin() + index);
}

void CManualThreadLengthList::Save(CStream* stream) const
{
    WriteCountedChunk(stream, MANUAL_LENGTH_TAG, m_items, &CManualThreadLength::Save);
    WriteEndOfChunks(stream);
}

void CManualThreadLengthList::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == MANUAL_LENGTH_TAG) {
            // A count beyond what the chunk's bytes can hold is damage: no
            // more elements are made than could stand in it.
            const int count = ReadBoundedCount(body, kSmallestElement);
            for (int i = 0; i < count; ++i) {
                CManualThreadLength item;
                // Load reads through the element's end marker, which leaves body at the next
                // element.
                item.Load(body);
                m_items.push_back(item);
            }
        }
    });
}
