// CPackedMoves: the points of a machine sequence, kept in order as moves
// from one point to the next packed into 16-bit units in blocks of 2 MB,
// so that a design of tens of millions of stitches costs little memory and
// no copying as it grows. A stitch or split step of up to 63 units each way
// (nearly every point of a design) takes one unit; a longer step three, and
// a step beyond 16 bits the marker and the absolute point, five. Fresh
// memory is dear (every page the kernel clears and maps for it), so the
// common point takes two bytes rather than four.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CPackedMoves {
public:
    CPackedMoves() = default;
    ~CPackedMoves();
    CPackedMoves(const CPackedMoves&) = delete;
    CPackedMoves& operator=(const CPackedMoves&) = delete;

    // kind is 0..2. FALSE when memory ran out; the point is then not kept.
    bool Append(int x, int y, int kind);
    size_t GetCount() const { return m_count; }

    // Reads the points from the first, in order.
    class Reader {
    public:
        explicit Reader(const CPackedMoves& moves) : m_moves(moves) {}
        // FALSE past the last point.
        bool Next(int* x, int* y, int* kind);

    private:
        uint16_t Unit();
        const CPackedMoves& m_moves;
        size_t m_unit = 0;
        const uint16_t* m_at = nullptr;
        const uint16_t* m_end = nullptr;
        int m_x = 0, m_y = 0;
    };

private:
    bool Put(const uint16_t* units, int count);

    std::vector<uint16_t*> m_blocks;
    // Units kept, the blocks they fill, and where the next goes in the last
    // of those (a block taken for a record memory ran out during stays
    // for the next).
    size_t m_units = 0;
    size_t m_usedBlocks = 0;
    uint16_t* m_at = nullptr;
    uint16_t* m_end = nullptr;
    size_t m_count = 0;
    int m_lastX = 0, m_lastY = 0;
};
