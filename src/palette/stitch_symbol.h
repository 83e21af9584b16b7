// One cross-stitch or french-knot symbol: four one-bit pictures of 64, 32,
// 24 and 16 pixels (rows padded to 4 bytes, the most significant bit
// leftmost), an id and, for each size, whether the symbol editor keeps that
// size apart from the larger ones. Cross-stitch pictures hold their bottom
// row first, french-knot pictures their top row first.
#pragma once

#include "platform/base/windows_types.h"

struct CStream;

class CStitchSymbol {
public:
    static constexpr int kFirstGenerationRecord = 766;

    CStitchSymbol();
    // From a record of an older symbol file: pictures top row first, 2, 3,
    // 4 and 8 bytes a row.
    explicit CStitchSymbol(const BYTE record[kFirstGenerationRecord]);
    CStitchSymbol(const CStitchSymbol&) = default;
    CStitchSymbol& operator=(const CStitchSymbol&) = default;

    const BYTE* GetBits64() const { return m_bits64; }
    const BYTE* GetBits32() const { return m_bits32; }
    const BYTE* GetBits24() const { return m_bits24; }
    const BYTE* GetBits16() const { return m_bits16; }
    BYTE* GetBits64() { return m_bits64; }
    BYTE* GetBits32() { return m_bits32; }
    BYTE* GetBits24() { return m_bits24; }
    BYTE* GetBits16() { return m_bits16; }
    void SetBits64(const BYTE* bits);
    void SetBits32(const BYTE* bits);
    void SetBits24(const BYTE* bits);
    void SetBits16(const BYTE* bits);
    // The picture for a size of 16, 24, 32 or 64, and its byte count.
    BYTE* GetBits(int size);
    static int GetBitsSize(int size);

    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    // Sizes in the order 16, 24, 32, 64 (index 0..3).
    BOOL IsEditedApart(int sizeIndex) const;
    void SetEditedApart(int sizeIndex, BOOL apart);

    // Set bits of the 64-pixel picture out of 4096.
    double GetCoverage() const;

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    BYTE m_bits64[512];
    BYTE m_bits32[128];
    BYTE m_bits24[96];
    BYTE m_bits16[64];
    int m_id = -1;
    BYTE m_apart[4] = {0, 0, 0, 0};
};

// One backstitch symbol: a dash pattern of 128 positions along the line,
// each byte eight rows across it (bit j = row j), and the position reached
// by the last line drawn, so that a chain of segments continues its dashes.
class CLineSymbol {
public:
    CLineSymbol();
    CLineSymbol(const CLineSymbol& other);
    // Copies the pattern and id; the running position stays.
    CLineSymbol& operator=(const CLineSymbol& other);

    const BYTE* GetPattern() const { return m_pattern; }
    void SetPattern(const BYTE* pattern);
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    int GetRunPosition() const { return m_runPosition; }
    void SetRunPosition(int position) { m_runPosition = position; }
    // Set bits out of 1024.
    double GetCoverage() const;

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    BYTE m_pattern[128];
    int m_id = -1;
    int m_runPosition = 0;
};
