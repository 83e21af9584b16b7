#include "view/cell_box_index.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// Cells a side of one tile: small enough that a zoomed-in paint reads few
// elements it does not draw, large enough that a design has few tiles.
// Elements spread far apart make the tiles larger rather than more.
constexpr int kBoxTileShift = 4;
constexpr long long kMostBoxTiles = 1 << 16;
// An element over more tiles than this is kept apart rather than in each.
constexpr int kBoxTilesSpanned = 4;

int ClampToFarthestCell(int cell)
{
    return std::clamp(cell, -CCellBoxIndex::kFarthestCell, CCellBoxIndex::kFarthestCell);
}

} // namespace

void CCellBoxIndex::Clear()
{
    m_boxes.clear();
    m_tileStart.clear();
    m_tileElements.clear();
    m_wideElements.clear();
    m_found.clear();
    m_tileColumns = m_tileRows = 0;
}

std::vector<CCellBoxIndex::Box>& CCellBoxIndex::StartBuild()
{
    Clear();
    return m_boxes;
}

void CCellBoxIndex::Build()
{
    m_tileStart.clear();
    m_tileElements.clear();
    m_wideElements.clear();
    m_tileColumns = m_tileRows = 0;
    if (m_boxes.empty()) {
        m_found.clear();
        return;
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        Box& box = m_boxes[i];
        box = {ClampToFarthestCell(std::min(box.left, box.right)), ClampToFarthestCell(std::min(box.top, box.bottom)),
               ClampToFarthestCell(std::max(box.left, box.right)), ClampToFarthestCell(std::max(box.top, box.bottom))};
        if (i == 0) {
            left = box.left, top = box.top, right = box.right, bottom = box.bottom;
        } else {
            left = std::min(left, box.left), top = std::min(top, box.top);
            right = std::max(right, box.right), bottom = std::max(bottom, box.bottom);
        }
    }
    m_originColumn = left;
    m_originRow = top;
    m_tileShift = kBoxTileShift;
    while ((long long)(((right - left) >> m_tileShift) + 1) * (((bottom - top) >> m_tileShift) + 1) > kMostBoxTiles)
        m_tileShift++;
    m_tileColumns = TileOf(right, left) + 1;
    m_tileRows = TileOf(bottom, top) + 1;
    m_tileStart.assign((size_t)m_tileColumns * m_tileRows + 1, 0);
    // Each box's tiles once; then counted, then filled, so that the tiles
    // share one array. A box over more tiles than a few is kept apart,
    // marked by a left tile of -1.
    m_tileRanges.resize(m_boxes.size());
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const Box& box = m_boxes[i];
        Box tiles{TileOf(box.left, left), TileOf(box.top, top), TileOf(box.right, left), TileOf(box.bottom, top)};
        if ((long long)(tiles.right - tiles.left + 1) * (tiles.bottom - tiles.top + 1) > kBoxTilesSpanned) {
            tiles.left = -1;
            m_wideElements.push_back((int)i);
        } else {
            for (int row = tiles.top; row <= tiles.bottom; ++row)
                for (int column = tiles.left; column <= tiles.right; ++column)
                    ++m_tileStart[(size_t)TileIndex(column, row) + 1];
        }
        m_tileRanges[i] = tiles;
    }
    for (size_t t = 1; t < m_tileStart.size(); ++t)
        m_tileStart[t] += m_tileStart[t - 1];
    m_tileElements.resize((size_t)m_tileStart.back());
    m_fill.assign(m_tileStart.begin(), m_tileStart.end() - 1);
    for (size_t i = 0; i < m_tileRanges.size(); ++i) {
        const Box& tiles = m_tileRanges[i];
        if (tiles.left < 0)
            continue;
        for (int row = tiles.top; row <= tiles.bottom; ++row)
            for (int column = tiles.left; column <= tiles.right; ++column)
                m_tileElements[(size_t)m_fill[(size_t)TileIndex(column, row)]++] = (int)i;
    }
    m_found.assign((m_boxes.size() + 63) / 64, 0);
}

void CCellBoxIndex::Collect(int left, int top, int right, int bottom, std::vector<int>& out) const
{
    if (m_boxes.empty() || right < left || bottom < top)
        return;
    left = ClampToFarthestCell(left), top = ClampToFarthestCell(top);
    right = ClampToFarthestCell(right), bottom = ClampToFarthestCell(bottom);
    // Elements in several tiles are met once in each: each found one is
    // marked, and the marks are read in the list's order.
    size_t firstWord = m_found.size(), lastWord = 0;
    auto take = [&](int i) {
        const Box& box = m_boxes[(size_t)i];
        if (box.right < left || box.left > right || box.bottom < top || box.top > bottom)
            return;
        size_t word = (size_t)i / 64;
        m_found[word] |= std::uint64_t(1) << (i % 64);
        firstWord = std::min(firstWord, word);
        lastWord = std::max(lastWord, word);
    };
    if (right >= m_originColumn && bottom >= m_originRow) {
        int firstColumn = TileOf(std::max(left, m_originColumn), m_originColumn);
        int lastColumn = std::min(m_tileColumns - 1, TileOf(right, m_originColumn));
        int firstRow = TileOf(std::max(top, m_originRow), m_originRow);
        int lastRow = std::min(m_tileRows - 1, TileOf(bottom, m_originRow));
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column) {
                int tile = TileIndex(column, row);
                for (int k = m_tileStart[(size_t)tile]; k < m_tileStart[(size_t)tile + 1]; ++k)
                    take(m_tileElements[(size_t)k]);
            }
    }
    for (int i : m_wideElements)
        take(i);
    for (size_t word = firstWord; word <= lastWord && word < m_found.size(); ++word)
        for (std::uint64_t bits = std::exchange(m_found[word], 0); bits; bits &= bits - 1)
            out.push_back((int)(word * 64 + (size_t)std::countr_zero(bits)));
}
