/*
 * Saves and loads a symbol as one chunk holding its rectangle, index and kind, in that order on
 * both sides.
 */
#include "lines/symbol_annotation.h"

#include "foundation/streams.h"

namespace {
constexpr int kChunkSymbol = 4372;
constexpr int kSymbolChunkBase = 4373;
} // namespace

BOOL CSymbolAnnotation::Save(CStream* stream) const
{
    return SaveKind(stream, kSymbolChunkBase, [&] {
        CChunkWriter chunk(stream, kChunkSymbol);
        WriteRect(stream);
        WriteInt(stream, m_index);
        WriteInt(stream, m_kind);
    });
}

BOOL CSymbolAnnotation::Load(CStream* stream)
{
    return LoadKind(stream, kSymbolChunkBase, [&](int tag, CStream* chunk) {
        if (tag == kChunkSymbol) {
            ReadRect(chunk);
            // The && serves as a condition: kind is read only once index was read.
            ReadIntField(chunk, m_index) && ReadIntField(chunk, m_kind);
        }
    });
}
