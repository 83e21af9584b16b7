#include "embroidery/packed_moves.h"

#include "foundation/memory.h"

namespace {

constexpr size_t kBlockUnits = (2u << 20) / sizeof(uint16_t);
// A unit with bit 0 clear is a short step: kind bit 15 (0 a stitch, 1 a
// split), 7-bit steps in bits 1..7 and 8..14. With bit 0 set, bits 1..2
// hold the kind and bit 3 the form: clear, two 16-bit steps follow; set,
// the absolute point follows as two 32-bit numbers, low units first.
constexpr int kShortLimit = 1 << 6;
constexpr int kStepLimit = 1 << 15;
constexpr uint16_t kLong = 1;
constexpr uint16_t kAbsolute = 1 << 3;

int SignedBits(unsigned value, int bits)
{
    const unsigned sign = 1u << (bits - 1);
    return (int)((value ^ sign) - sign);
}

} // namespace

CPackedMoves::~CPackedMoves()
{
    for (uint16_t* block : m_blocks)
        MemFreeLarge(block);
}

bool CPackedMoves::Put(const uint16_t* units, int count)
{
    // A record may run over into a new block; a block is taken only when a
    // unit is due in it, so that a failed record leaves what came before.
    uint16_t* at = m_at;
    uint16_t* end = m_end;
    size_t blocks = m_usedBlocks;
    for (int i = 0; i < count; ++i) {
        if (at == end) {
            if (blocks == m_blocks.size()) {
                auto* block = static_cast<uint16_t*>(MemAllocLarge(kBlockUnits * sizeof(uint16_t), false));
                if (!block)
                    return false;
                m_blocks.push_back(block);
            }
            at = m_blocks[blocks];
            end = at + kBlockUnits;
            ++blocks;
        }
        *at++ = units[i];
    }
    m_at = at;
    m_end = end;
    m_usedBlocks = blocks;
    m_units += (size_t)count;
    return true;
}

bool CPackedMoves::Append(int x, int y, int kind)
{
    const long long dx = (long long)x - m_lastX, dy = (long long)y - m_lastY;
    bool kept;
    if (kind != 1 && dx >= -kShortLimit && dx < kShortLimit && dy >= -kShortLimit && dy < kShortLimit) {
        const uint16_t unit =
            (uint16_t)(((uint32_t)dx & 0x7F) << 1 | ((uint32_t)dy & 0x7F) << 8 | (kind == 2 ? 0x8000u : 0u));
        if (m_at != m_end) {
            *m_at++ = unit;
            ++m_units;
            kept = true;
        } else {
            kept = Put(&unit, 1);
        }
    } else if (dx >= -kStepLimit && dx < kStepLimit && dy >= -kStepLimit && dy < kStepLimit) {
        const uint16_t units[3] = {(uint16_t)(kLong | kind << 1), (uint16_t)dx, (uint16_t)dy};
        kept = Put(units, 3);
    } else {
        const uint16_t units[5] = {(uint16_t)(kLong | kind << 1 | kAbsolute), (uint16_t)((uint32_t)x & 0xFFFF),
                                   (uint16_t)((uint32_t)x >> 16), (uint16_t)((uint32_t)y & 0xFFFF),
                                   (uint16_t)((uint32_t)y >> 16)};
        kept = Put(units, 5);
    }
    if (!kept)
        return false;
    m_lastX = x;
    m_lastY = y;
    ++m_count;
    return true;
}

uint16_t CPackedMoves::Reader::Unit()
{
    if (m_at == m_end) {
        m_at = m_moves.m_blocks[m_unit / kBlockUnits];
        m_end = m_at + kBlockUnits;
    }
    ++m_unit;
    return *m_at++;
}

bool CPackedMoves::Reader::Next(int* x, int* y, int* kind)
{
    if (m_unit >= m_moves.m_units)
        return false;
    const uint16_t unit = Unit();
    if ((unit & kLong) == 0) {
        *kind = unit & 0x8000 ? 2 : 0;
        m_x += SignedBits(unit >> 1 & 0x7F, 7);
        m_y += SignedBits(unit >> 8 & 0x7F, 7);
    } else if ((unit & kAbsolute) == 0) {
        *kind = unit >> 1 & 3;
        m_x += (int16_t)Unit();
        m_y += (int16_t)Unit();
    } else {
        *kind = unit >> 1 & 3;
        const uint32_t xLow = Unit(), xHigh = Unit(), yLow = Unit(), yHigh = Unit();
        m_x = (int)(xLow | xHigh << 16);
        m_y = (int)(yLow | yHigh << 16);
    }
    *x = m_x;
    *y = m_y;
    return true;
}
