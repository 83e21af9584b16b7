/*
 * Writes a text annotation as a series of tagged chunks and reads it back by tag. Save hands its
 * own chunks to the shared routine as two callbacks, and Load fills whichever fields the chunks it
 * meets carry. A field whose chunk is absent keeps the value it had.
 */
#include "lines/text_annotation.h"

#include "foundation/streams.h"

namespace {
constexpr int kChunkTextRect = 1265;
constexpr int kChunkAlignment = 1266;
// Read but not written: it holds the alignment and auto size without a fit factor.
constexpr int kChunkOldSizing = 1267;
constexpr int kChunkSizing = 1268;
constexpr int kTextChunkBase = 1269;
constexpr int kChunkPointSize = 1270;
} // namespace

BOOL CTextAnnotation::Save(CStream* stream) const
{
    auto writeOwn = [&] {
        {
            CChunkWriter chunk(stream, kChunkTextRect);
            WriteString(stream, m_text);
            WriteRect(stream);
        }
        {
            // The inner braces end each chunk before the next one starts.
            CChunkWriter chunk(stream, kChunkAlignment);
            WriteInt(stream, m_alignment);
        }
        CChunkWriter chunk(stream, kChunkSizing);
        // The alignment is stored in both chunks; on loading, the one read last wins.
        WriteInt(stream, m_alignment);
        WriteInt(stream, m_autoSize);
        WriteDouble(stream, m_fitFactor);
    };
    // The point size came later and follows the base chunk.
    return SaveKind(stream, kTextChunkBase, writeOwn, [&] {
        CChunkWriter chunk(stream, kChunkPointSize);
        WriteDouble(stream, m_pointSize);
    });
}

BOOL CTextAnnotation::Load(CStream* stream)
{
    return LoadKind(stream, kTextChunkBase, [&](int tag, CStream* chunk) {
        switch (tag) {
        case kChunkTextRect:
            if (ReadString(chunk, m_text))
                ReadRect(chunk);
            break;
        case kChunkAlignment:
            ReadIntField(chunk, m_alignment);
            break;
        case kChunkOldSizing:
            // The chain stops at the first failed read, so later fields keep their values.
            ReadIntField(chunk, m_alignment) && ReadIntField(chunk, m_autoSize);
            break;
        case kChunkSizing:
            ReadIntField(chunk, m_alignment) && ReadIntField(chunk, m_autoSize) && ReadDoubleField(chunk, m_fitFactor);
            break;
        case kChunkPointSize:
            ReadDoubleField(chunk, m_pointSize);
            break;
        default:
            break;
        }
    });
}
