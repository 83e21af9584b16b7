#include "embroidery/packed_moves.h"

#include "foundation/memory.h"

namespace {

constexpr size_t kBlockWords = (2u << 20) / sizeof(uint32_t);
constexpr int kStepLimit = 1 << 14;
// The kind bits of a word that is followed by the point itself.
constexpr uint32_t kAbsoluteMarker = 3;

} // namespace

CPackedMoves::~CPackedMoves()
{
    for (uint32_t* block : m_blocks)
        MemFreeLarge(block);
}

bool CPackedMoves::Put(uint32_t word)
{
    if (m_words == m_blocks.size() * kBlockWords) {
        auto* block = static_cast<uint32_t*>(MemAllocLarge(kBlockWords * sizeof(uint32_t), false));
        if (!block)
            return false;
        m_blocks.push_back(block);
    }
    m_blocks[m_words / kBlockWords][m_words % kBlockWords] = word;
    ++m_words;
    return true;
}

uint32_t CPackedMoves::WordAt(size_t index) const
{
    return m_blocks[index / kBlockWords][index % kBlockWords];
}

bool CPackedMoves::Append(int x, int y, int kind)
{
    const long long dx = (long long)x - m_lastX, dy = (long long)y - m_lastY;
    const size_t wordsBefore = m_words;
    bool kept;
    if (dx >= -kStepLimit && dx < kStepLimit && dy >= -kStepLimit && dy < kStepLimit) {
        kept = Put((uint32_t)kind | ((uint32_t)dx & 0x7FFF) << 2 | ((uint32_t)dy & 0x7FFF) << 17);
    } else {
        kept = Put(kAbsoluteMarker | (uint32_t)kind << 2) && Put((uint32_t)x) && Put((uint32_t)y);
    }
    if (!kept) {
        m_words = wordsBefore;
        return false;
    }
    m_lastX = x;
    m_lastY = y;
    ++m_count;
    return true;
}

uint32_t CPackedMoves::Reader::Word()
{
    return m_moves.WordAt(m_word++);
}

bool CPackedMoves::Reader::Next(int* x, int* y, int* kind)
{
    if (m_word >= m_moves.m_words)
        return false;
    const uint32_t word = Word();
    if ((word & 3) == kAbsoluteMarker) {
        *kind = (int)(word >> 2 & 3);
        m_x = (int)Word();
        m_y = (int)Word();
    } else {
        *kind = (int)(word & 3);
        // The steps are 15-bit two's complement numbers.
        m_x += (int)((word >> 2 & 0x7FFF) ^ 0x4000) - 0x4000;
        m_y += (int)((word >> 17 & 0x7FFF) ^ 0x4000) - 0x4000;
    }
    *x = m_x;
    *y = m_y;
    return true;
}
