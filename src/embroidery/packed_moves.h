// CPackedMoves: the points of a machine sequence, kept in order as moves
// from one point to the next packed into 32-bit words (a kind of two bits
// and two 15-bit steps; a longer step is written as a marker word and the
// absolute point) in blocks of 2 MB, so that a design of tens of millions
// of stitches costs four bytes a point and no copying as it grows.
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
        uint32_t Word();
        const CPackedMoves& m_moves;
        size_t m_word = 0;
        int m_x = 0, m_y = 0;
    };

private:
    bool Put(uint32_t word);
    uint32_t WordAt(size_t index) const;

    std::vector<uint32_t*> m_blocks;
    size_t m_words = 0;
    size_t m_count = 0;
    int m_lastX = 0, m_lastY = 0;
};
