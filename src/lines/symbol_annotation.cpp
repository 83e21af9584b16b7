#include "lines/symbol_annotation.h"

#include "foundation/streams.h"

namespace {
constexpr int kChunkSymbol = 4372;
constexpr int kSymbolChunkBase = 4373;
} // namespace

BOOL CSymbolAnnotation::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, kChunkSymbol);
        WriteRect(stream);
        WriteInt(stream, m_index);
        WriteInt(stream, m_kind);
    }
    {
        CChunkWriter chunk(stream, kSymbolChunkBase);
        SaveBase(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CSymbolAnnotation::Load(CStream* stream)
{
    CStream* chunk = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream, &chunk, &tag)) {
        if (tag == kChunkSymbol) {
            ReadRect(chunk);
            ReadIntField(chunk, m_index) && ReadIntField(chunk, m_kind);
        } else if (tag == kSymbolChunkBase) {
            LoadBase(chunk);
        }
        CloseStream(chunk);
    }
    return TRUE;
}
