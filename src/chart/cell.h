// The two value types of a chart square: CCell, four one-byte palette
// colours, one per quarter (0 = empty); and CStitchCell, the optional
// record of eight parts (four quarters, four halves) that holds the finer
// part stitches of one square.
#pragma once

#include "platform/base/windows_types.h"

#include <cstdint>
#include <cstring>

struct CStream;

// Chunk tags of the saved forms.
constexpr int CELL_CHUNK_TAG = 3831;
constexpr int STITCH_CELL_CHUNK_TAG = 2831;

class CCell {
public:
    // Memory order of the quarters: column by column. Every operation that
    // takes or yields the quarters as a sequence uses reading order (TL,
    // TR, BL, BR) instead.
    enum Quarter { TOP_LEFT = 0, BOTTOM_LEFT = 1, TOP_RIGHT = 2, BOTTOM_RIGHT = 3 };

    CCell() : m_quarter{0, 0, 0, 0} {}
    explicit CCell(int colour) : m_quarter{(BYTE)colour, (BYTE)colour, (BYTE)colour, (BYTE)colour} {}
    CCell(int topLeft, int topRight, int bottomLeft, int bottomRight)
        : m_quarter{(BYTE)topLeft, (BYTE)bottomLeft, (BYTE)topRight, (BYTE)bottomRight} {}

    // The four bytes compared at once.
    bool operator==(const CCell& c) const { return std::memcmp(m_quarter, c.m_quarter, sizeof m_quarter) == 0; }
    bool operator!=(const CCell& c) const { return !(*this == c); }

    // A quarter by its memory index (Quarter).
    BYTE GetQuarter(int index) const { return m_quarter[index & 3]; }
    void SetQuarter(int index, int colour) { m_quarter[index & 3] = (BYTE)colour; }
    BYTE GetTopLeft() const { return m_quarter[TOP_LEFT]; }
    BYTE GetTopRight() const { return m_quarter[TOP_RIGHT]; }
    BYTE GetBottomLeft() const { return m_quarter[BOTTOM_LEFT]; }
    BYTE GetBottomRight() const { return m_quarter[BOTTOM_RIGHT]; }

    // Inline: the sequencers ask it of every cell they walk.
    BOOL IsAll(int colour) const
    {
        const BYTE c = (BYTE)colour;
        return (m_quarter[0] == c && m_quarter[1] == c && m_quarter[2] == c && m_quarter[3] == c) ? TRUE : FALSE;
    }
    BOOL IsNotAll(int colour) const { return !IsAll(colour); }
    BOOL IsUniform() const;
    BOOL IsThreeQuarter(BOOL allowEmpty) const;
    BOOL IsCheckered(BOOL allowEmpty) const;
    void ReplaceColour(int oldColour, int newColour);
    // table holds 256 entries; each quarter becomes the low byte of its
    // entry (empty quarters take entry 0).
    void RemapColours(const int* table);
    // The first set quarter in reading order; 0 for an empty cell.
    int GetFirstColour() const;
    void FillFromTopLeft();
    void SetTopLeft(int colour) { m_quarter[TOP_LEFT] = (BYTE)colour; }
    // Knitting cells carry their colour in the top-left byte; the mark (1
    // knit, 2 purl) goes into the top-right byte.
    void SetKnitMark(int mark);
    int GetKnitMark() const;

    // The triangle form: the square cut along both diagonals, bytes (top,
    // left, right, bottom), as older files store cells.
    static CCell FromTriangles(const BYTE triangles[4]);
    void ToTriangles(BYTE triangles[4]) const;

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    BYTE m_quarter[4];
};

static_assert(sizeof(CCell) == 4, "a cell is four bytes");

// A cell's four bytes as one word: two cells are equal exactly when their
// words are, and a cell is of one colour throughout exactly when its word
// is its first byte repeated.
inline std::uint32_t CellBits(const CCell& cell)
{
    std::uint32_t bits;
    std::memcpy(&bits, &cell, sizeof bits);
    return bits;
}

inline bool CellBitsUniform(std::uint32_t bits)
{
    return bits == (bits & 0xFFu) * 0x01010101u;
}

// The first of cells[from..to) that differs from cell, to when none: a run
// of one cell is passed four cells at a time.
inline int FindCellChange(const CCell* cells, int from, int to, const CCell& cell)
{
    const std::uint32_t one = CellBits(cell);
    const std::uint64_t two = (std::uint64_t)one << 32 | one;
    int i = from;
    for (; to - i >= 4; i += 4) {
        std::uint64_t a, b;
        std::memcpy(&a, cells + i, sizeof a);
        std::memcpy(&b, cells + i + 2, sizeof b);
        if (a != two || b != two)
            break;
    }
    while (i < to && CellBits(cells[i]) == one)
        i++;
    return i;
}

class CStitchCell {
public:
    // Parts: 0..3 the quarters TL, TR, BL, BR; 4 left, 5 right, 6 top and 7
    // bottom half. Each is a cell describing the stitch over that part.
    enum Part { PART_TL = 0, PART_TR, PART_BL, PART_BR, PART_LEFT, PART_RIGHT, PART_TOP, PART_BOTTOM };

    CStitchCell() = default;

    bool operator==(const CStitchCell& s) const;
    bool operator!=(const CStitchCell& s) const { return !(*this == s); }

    CCell* GetPart(int part) { return &m_part[part & 7]; }
    const CCell* GetPart(int part) const { return &m_part[part & 7]; }
    // Stores the part and empties the parts that overlap it.
    void SetPart(int part, const CCell& cell);

    CCell* GetPart0() { return GetPart(0); }
    CCell* GetPart1() { return GetPart(1); }
    CCell* GetPart2() { return GetPart(2); }
    CCell* GetPart3() { return GetPart(3); }
    CCell* GetPart4() { return GetPart(4); }
    CCell* GetPart5() { return GetPart(5); }
    CCell* GetPart6() { return GetPart(6); }
    CCell* GetPart7() { return GetPart(7); }
    const CCell* GetPart0() const { return GetPart(0); }
    const CCell* GetPart1() const { return GetPart(1); }
    const CCell* GetPart2() const { return GetPart(2); }
    const CCell* GetPart3() const { return GetPart(3); }
    const CCell* GetPart4() const { return GetPart(4); }
    const CCell* GetPart5() const { return GetPart(5); }
    const CCell* GetPart6() const { return GetPart(6); }
    const CCell* GetPart7() const { return GetPart(7); }
    void SetPart0(const CCell& c) { SetPart(0, c); }
    void SetPart1(const CCell& c) { SetPart(1, c); }
    void SetPart3(const CCell& c) { SetPart(3, c); }
    void SetPart4(const CCell& c) { SetPart(4, c); }
    void SetPart5(const CCell& c) { SetPart(5, c); }
    void SetPart6(const CCell& c) { SetPart(6, c); }
    void SetPart7(const CCell& c) { SetPart(7, c); }

    // TRUE when all eight parts are empty.
    BOOL IsEmpty() const;
    // base with the quarter colours the record shows written over it.
    CCell ToCell(CCell base = CCell()) const;
    void Transform(int rotation, BOOL mirrorAcross, BOOL mirrorDown);
    void ReplaceColour(int oldColour, int newColour);
    void RemapColours(const int* table);

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

    // The quarter part addressed by half-cell coordinates.
    static int QuarterPartAt(int hx, int hy) { return (hx & 1) + ((hy & 1) ? 2 : 0); }

private:
    CCell m_part[8];
};

static_assert(sizeof(CStitchCell) == 32, "a stitch cell is eight cells");
