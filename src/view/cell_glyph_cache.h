// The cell glyph cache of one full paint: an offscreen bitmap of 16 x 32
// slots that keeps one painted image per simple one-colour cell (its
// colour, plus 256 inside the cell mask), so that the thousands of equal
// cells of a chart are painted once and then copied.
//
// The copies are gathered and made in batches (BitBltBlocks), so that a
// cell costs a few row copies instead of a block transfer of its own.
// Cells the cache does not take are left to the caller, who draws them
// after End, when every copy has landed.
#pragma once

#include "chart/cell.h"
#include "platform/base/windows_types.h"
#include "platform/gdi/block_batches.h"

#include <cstddef>
#include <vector>

class CTavelDoc;
class CTavelView;

constexpr int GLYPH_CACHE_SLOTS = 512;
constexpr int GLYPH_CACHE_MAX_SLOT_AREA = 1023;

class CCellGlyphCache {
public:
    explicit CCellGlyphCache(CTavelView* view) : m_view(view) {}
    ~CCellGlyphCache() { End(); }
    CCellGlyphCache(const CCellGlyphCache&) = delete;
    CCellGlyphCache& operator=(const CCellGlyphCache&) = delete;

    // gridWidth 1 when the cells show grid lines, else 0. The cache is
    // used only when a slot holds at most 1023 pixels and no backdrop
    // picture is shown.
    void Begin(HDC target, int cellWidth, int cellHeight, int gridWidth);
    // FALSE: the cell is not one the cache takes; the caller draws it
    // itself after End (the cache's copies would cover it before). Asked of
    // every visible cell, so the common way is written here.
    BOOL DrawCell(int column, int row, const CCell* cell)
    {
        const int colour = cell->GetTopLeft();
        if (!m_usable || cell->GetTopRight() != colour || cell->GetBottomLeft() != colour ||
            cell->GetBottomRight() != colour || (m_threadColours && IsVariegated(colour)))
            return FALSE;
        const int key = colour + (m_allInside || IsInside(column, row) ? 256 : 0);
        const int x = key % 16 * m_slotWidth, y = key / 16 * m_slotHeight;
        if (!m_drawn[key])
            PaintSlot(key, colour, x, y);
        m_copies.push_back(BLOCK_COPY{(column - m_firstColumn) * m_cellWidth + m_gridWidth,
                                      (row - m_firstRow) * m_cellHeight + m_gridWidth, x, y});
        if (m_copies.size() >= kCopyBatch)
            FlushCopies();
        return TRUE;
    }
    void End();
    BOOL IsUsable() const { return m_usable; }
    int GetDrawnSlotCount() const;

private:
    // Copies gathered before a batch is made: enough to spread the batch's
    // set-up, little enough to stay in the processor's cache.
    static constexpr std::size_t kCopyBatch = 4096;

    void PaintSlot(int key, int colour, int x, int y);
    void FlushCopies();
    BOOL IsVariegated(int colour) const;
    BOOL IsInside(int column, int row) const;

    CTavelView* m_view;
    CTavelDoc* m_document = nullptr;
    bool m_allInside = true;  // no cell mask: every cell counts as inside
    BOOL m_threadColours = FALSE;  // the style draws variegated colours, which the cache cannot take
    int m_drawn[GLYPH_CACHE_SLOTS] = {};
    HDC m_target = nullptr;
    HDC m_memory = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    BOOL m_usable = FALSE;
    int m_slotWidth = 0;
    int m_slotHeight = 0;
    int m_gridWidth = 0;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    // The view's cell size and origin, for the copies' pixel positions.
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_firstColumn = 0;
    int m_firstRow = 0;
    // Copies not made yet; slots are never painted again within a paint,
    // so a copy may wait.
    std::vector<BLOCK_COPY> m_copies;
};
