/*
 * Symbols keep their pictures in fixed-size buffers inside the object, and these same buffers are
 * what goes to and from a stream. Saving writes one tagged chunk followed by an end mark; loading
 * goes through the chunks and takes the fields from the tags it knows. Since the fields carry no
 * names or lengths of their own, writing and reading must agree on their order and sizes.
 */
#include "palette/stitch_symbol.h"

#include "foundation/streams.h"

#include <bit>
#include <cstring>

namespace {

constexpr int kTagRaw = 201;
constexpr int kTagRawIntFlags = 202;
constexpr int kTagPacked = 203;
constexpr int kTagSymbol = 204;
constexpr int kTagLineSymbol = 101;

int CountSetBits(const BYTE* bytes, int count)
{
    int n = 0;
    for (int i = 0; i < count; ++i)
        n += std::popcount((unsigned)bytes[i]);
    return n;
}

// Copies a top-row-first picture of rowBytes a row into the bottom-first
// layout of 4 or 8 bytes a row.
void CopyReversed(BYTE* target, int targetRowBytes, const BYTE* source, int rowBytes, int size)
{
    // Only rowBytes of each target row are written, so the padding keeps the zeros set before. For
    // the 24-pixel picture the top row lands at 23 * 4 = 92 and byte 95 stays 0.
    for (int row = 0; row < size; ++row)
        std::memcpy(target + (size - 1 - row) * targetRowBytes, source + row * rowBytes, (size_t)rowBytes);
}

} // namespace

CStitchSymbol::CStitchSymbol()
{
    std::memset(m_bits64, 0, sizeof m_bits64);
    std::memset(m_bits32, 0, sizeof m_bits32);
    std::memset(m_bits24, 0, sizeof m_bits24);
    std::memset(m_bits16, 0, sizeof m_bits16);
}

CStitchSymbol::CStitchSymbol(const BYTE record[kFirstGenerationRecord]) : CStitchSymbol()
{
    // The pictures lie end to end after 22 bytes that are not read: 22 + 16 * 2 = 54, 54 + 24 * 3
    // = 126, 126 + 32 * 4 = 254, and 254 + 64 * 8 = 766, the record size. The id stays -1.
    CopyReversed(m_bits16, 4, record + 22, 2, 16);
    CopyReversed(m_bits24, 4, record + 54, 3, 24);
    CopyReversed(m_bits32, 4, record + 126, 4, 32);
    CopyReversed(m_bits64, 8, record + 254, 8, 64);
}

void CStitchSymbol::SetBits64(const BYTE* bits)
{
    std::memcpy(m_bits64, bits, sizeof m_bits64);
}

void CStitchSymbol::SetBits32(const BYTE* bits)
{
    std::memcpy(m_bits32, bits, sizeof m_bits32);
}

void CStitchSymbol::SetBits24(const BYTE* bits)
{
    std::memcpy(m_bits24, bits, sizeof m_bits24);
}

void CStitchSymbol::SetBits16(const BYTE* bits)
{
    std::memcpy(m_bits16, bits, sizeof m_bits16);
}

BYTE* CStitchSymbol::GetBits(int size)
{
    switch (size) {
    case 16: return m_bits16;
    case 24: return m_bits24;
    case 32: return m_bits32;
    default: return m_bits64;
    }
}

// Rows times padded row bytes, such as 24 * 4 = 96. Any other size counts as 64, just as in
// GetBits, so pointer and length always match.
int CStitchSymbol::GetBitsSize(int size)
{
    switch (size) {
    case 16: return 64;
    case 24: return 96;
    case 32: return 128;
    default: return 512;
    }
}

// An index outside 0 to 3 reads as FALSE, and the setter ignores it.
BOOL CStitchSymbol::IsEditedApart(int sizeIndex) const
{
    return sizeIndex >= 0 && sizeIndex < 4 && m_apart[sizeIndex] ? TRUE : FALSE;
}

void CStitchSymbol::SetEditedApart(int sizeIndex, BOOL apart)
{
    if (sizeIndex >= 0 && sizeIndex < 4)
        m_apart[sizeIndex] = apart ? 1 : 0;
}

double CStitchSymbol::GetCoverage() const
{
    return CountSetBits(m_bits64, sizeof m_bits64) / 4096.0;
}

BOOL CStitchSymbol::Save(CStream* stream) const
{
    {
        // The inner block destroys the chunk writer before the end mark is written, so the mark
        // falls outside the chunk.
        CChunkWriter chunk(stream, kTagSymbol);
        WriteInt(stream, m_id);
        WriteBytes(stream, m_bits16, sizeof m_bits16);
        WriteBytes(stream, m_bits24, sizeof m_bits24);
        WriteBytes(stream, m_bits32, sizeof m_bits32);
        WriteBytes(stream, m_bits64, sizeof m_bits64);
        WriteBytes(stream, m_apart, sizeof m_apart);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CStitchSymbol::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        // The four tags share one order: id, the pictures from 16 to 64 pixels, then the flags.
        // They differ in that 203 packs its pictures, 202 stores each flag as an integer and 201
        // has no flags.
        if (tag >= kTagRaw && tag <= kTagSymbol) {
            ReadInt(body, &m_id);
            if (tag == kTagPacked) {
                ReadPackBits(body, m_bits16, sizeof m_bits16);
                ReadPackBits(body, m_bits24, sizeof m_bits24);
                ReadPackBits(body, m_bits32, sizeof m_bits32);
                ReadPackBits(body, m_bits64, sizeof m_bits64);
            } else {
                ReadBytes(body, m_bits16, sizeof m_bits16);
                ReadBytes(body, m_bits24, sizeof m_bits24);
                ReadBytes(body, m_bits32, sizeof m_bits32);
                ReadBytes(body, m_bits64, sizeof m_bits64);
            }
            if (tag == kTagRawIntFlags) {
                for (BYTE& flag : m_apart) {
                    int value = 0;
                    ReadInt(body, &value);
                    flag = (BYTE)value;
                }
            } else if (tag != kTagRaw) {
                // Tag 201 skips this and leaves the flags as they were, which is 0 in a new
                // symbol.
                ReadBytes(body, m_apart, sizeof m_apart);
            }
        }
    });
    return TRUE;
}

CLineSymbol::CLineSymbol()
{
    std::memset(m_pattern, 0, sizeof m_pattern);
}

// The copy starts with run position 0, whereas assignment keeps the position the target already
// had.
CLineSymbol::CLineSymbol(const CLineSymbol& other) : m_id(other.m_id)
{
    std::memcpy(m_pattern, other.m_pattern, sizeof m_pattern);
}

CLineSymbol& CLineSymbol::operator=(const CLineSymbol& other)
{
    std::memcpy(m_pattern, other.m_pattern, sizeof m_pattern);
    m_id = other.m_id;
    return *this;
}

void CLineSymbol::SetPattern(const BYTE* pattern)
{
    std::memcpy(m_pattern, pattern, sizeof m_pattern);
}

double CLineSymbol::GetCoverage() const
{
    // 128 bytes of 8 bits make 1024, so 256 set bits give 0.25.
    return CountSetBits(m_pattern, sizeof m_pattern) / 1024.0;
}

BOOL CLineSymbol::Save(CStream* stream) const
{
    {
        // The run position is not saved; it belongs to drawing, and Load leaves it alone.
        CChunkWriter chunk(stream, kTagLineSymbol);
        WriteInt(stream, m_id);
        WriteBytes(stream, m_pattern, sizeof m_pattern);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CLineSymbol::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == kTagLineSymbol) {
            ReadInt(body, &m_id);
            ReadBytes(body, m_pattern, sizeof m_pattern);
        }
    });
    return TRUE;
}
