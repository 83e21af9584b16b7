#include "lines/arrow_annotation.h"

#include "foundation/streams.h"

namespace {
constexpr int kChunkArrow = 1273;
constexpr int kChunkBase = 1274;
} // namespace

BOOL CArrowAnnotation::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, kChunkArrow);
        WriteRect(stream);
        WriteInt(stream, m_heads);
    }
    {
        CChunkWriter chunk(stream, kChunkBase);
        SaveBase(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CArrowAnnotation::Load(CStream* stream)
{
    CStream* chunk = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream, &chunk, &tag)) {
        if (tag == kChunkArrow) {
            ReadRect(chunk);
            ReadIntField(chunk, m_heads);
        } else if (tag == kChunkBase) {
            LoadBase(chunk);
        }
        CloseStream(chunk);
    }
    return TRUE;
}
