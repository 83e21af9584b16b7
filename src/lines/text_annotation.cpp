#include "lines/text_annotation.h"

#include "foundation/streams.h"

namespace {
constexpr int kChunkTextRect = 1265;
constexpr int kChunkAlignment = 1266;
constexpr int kChunkOldSizing = 1267;
constexpr int kChunkSizing = 1268;
constexpr int kTextChunkBase = 1269;
constexpr int kChunkPointSize = 1270;
} // namespace

BOOL CTextAnnotation::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, kChunkTextRect);
        WriteString(stream, m_text);
        WriteRect(stream);
    }
    {
        CChunkWriter chunk(stream, kChunkAlignment);
        WriteInt(stream, m_alignment);
    }
    {
        CChunkWriter chunk(stream, kChunkSizing);
        WriteInt(stream, m_alignment);
        WriteInt(stream, m_autoSize);
        WriteDouble(stream, m_fitFactor);
    }
    {
        CChunkWriter chunk(stream, kTextChunkBase);
        SaveBase(stream);
    }
    {
        CChunkWriter chunk(stream, kChunkPointSize);
        WriteDouble(stream, m_pointSize);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CTextAnnotation::Load(CStream* stream)
{
    CStream* chunk = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream, &chunk, &tag)) {
        switch (tag) {
        case kChunkTextRect:
            if (ReadString(chunk, m_text))
                ReadRect(chunk);
            break;
        case kChunkAlignment:
            ReadIntField(chunk, m_alignment);
            break;
        case kChunkOldSizing:
            ReadIntField(chunk, m_alignment) && ReadIntField(chunk, m_autoSize);
            break;
        case kChunkSizing:
            ReadIntField(chunk, m_alignment) && ReadIntField(chunk, m_autoSize) && ReadDoubleField(chunk, m_fitFactor);
            break;
        case kTextChunkBase:
            LoadBase(chunk);
            break;
        case kChunkPointSize:
            ReadDoubleField(chunk, m_pointSize);
            break;
        default:
            break;
        }
        CloseStream(chunk);
    }
    return TRUE;
}
