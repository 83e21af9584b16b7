// The cell glyph cache of one full paint: an offscreen bitmap of 16 x 32
// slots that keeps one painted image per simple one-colour cell (its
// colour, plus 256 inside the cell mask), so that the thousands of equal
// cells of a chart are painted once and then copied.
//
// The copies are gathered as runs of equal cells along a row and made in
// batches. Where nothing lies between the cells' images (no grid), or the
// painter draws the grid over the cells afterwards, a run of plain cells
// of one colour is filled across (BitBltBlockRuns): a few row fills
// instead of a block transfer per cell. Otherwise each cell is copied on
// its own (BitBltBlocks). Cells the cache does not take are left to the
// caller, who draws them after End, when every copy has landed.
#pragma once

#include "chart/cell.h"
#include "platform/base/windows_types.h"
#include "platform/gdi/block_batches.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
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
    // The grid lines between the cells, and with a mask the left edge of
    // each cell outside it in the outside colour, are drawn after the
    // copies: a run may be filled across them. Set after Begin.
    void SetGridDrawnAfter(BOOL after) { m_gridDrawnAfter = after; }
    // FALSE: the cell is not one the cache takes; the caller draws it
    // itself after End (the cache's copies would cover it before). Asked of
    // every visible cell, so the common way is written here.
    BOOL DrawCell(int column, int row, const CCell* cell)
    {
        // The next cell of a run, without a mask to tell it apart: the
        // common case by far, so its test comes first.
        std::uint32_t bits;
        std::memcpy(&bits, cell, sizeof bits);
        if (bits == m_runCell && column == m_runEnd && row == m_runRow && m_allInside && !m_runs.empty()) {
            ++m_runs.back().count;
            ++m_runEnd;
            return TRUE;
        }
        const int colour = cell->GetTopLeft();
        if (!m_usable || cell->GetTopRight() != colour || cell->GetBottomLeft() != colour ||
            cell->GetBottomRight() != colour || (m_threadColours && IsVariegated(colour)))
            return FALSE;
        const int key = colour + (m_allInside || IsInside(column, row) ? 256 : 0);
        if (key == m_runKey && column == m_runEnd && row == m_runRow) {
            ++m_runs.back().count;
            ++m_runEnd;
            return TRUE;
        }
        const int x = key % 16 * m_slotWidth, y = key / 16 * m_slotHeight;
        if (!m_drawn[key])
            PaintSlot(key, colour, x, y);
        if (m_runs.size() >= kRunBatch)
            FlushCopies();
        m_runs.push_back(BLOCK_RUN{(column - m_firstColumn) * m_cellWidth + m_gridWidth,
                                   (row - m_firstRow) * m_cellHeight + m_gridWidth, x, y, 1});
        m_runKey = key;
        m_runCell = bits;
        m_runRow = row;
        m_runEnd = column + 1;
        return TRUE;
    }
    // count equal cells from column on along the row: DrawCell of each in
    // turn, whose answer is the same for all of them.
    BOOL DrawCellRun(int column, int row, const CCell* cell, int count)
    {
        if (count < 1 || !DrawCell(column, row, cell))
            return count < 1 ? TRUE : FALSE;
        if (m_allInside) {
            m_runs.back().count += count - 1;
            m_runEnd += count - 1;
            return TRUE;
        }
        // With a mask, the pieces of the run on either side of the mask's
        // edges, each a run of its own.
        const int offset = column - m_firstColumn;
        if (offset < 0 || offset + count > m_insideColumns) {
            for (int i = 1; i < count; ++i)
                DrawCell(column + i, row, cell);
            return TRUE;
        }
        const BYTE* inside = m_insideRow.data() + offset;  // read by the DrawCell above
        for (int i = 0, end; i < count; i = end) {
            for (end = i + 1; end < count && inside[end] == inside[i]; ++end) {
            }
            if (i > 0)
                DrawCell(column + i, row, cell);
            m_runs.back().count += end - i - 1;
            m_runEnd += end - i - 1;
        }
        return TRUE;
    }
    void End();
    // The copies gathered so far made now (a painter that draws over them
    // before End).
    void FlushCopies();
    BOOL IsUsable() const { return m_usable; }

private:
    // Runs gathered before a batch is made: enough to spread the batch's
    // set-up, little enough to stay in the processor's cache.
    static constexpr std::size_t kRunBatch = 4096;

    void PaintSlot(int key, int colour, int x, int y);
    // Asked once a run: the answer for each colour is kept for the paint.
    BOOL IsVariegated(int colour);
    // A slot's background is a plain colour, not the fabric's texture.
    bool PlainBackground() const;
    BOOL IsInside(int column, int row);

    CTavelView* m_view;
    CTavelDoc* m_document = nullptr;
    bool m_allInside = true;  // no cell mask, or one that changes no cell's look: every cell counts as inside
    // The visible columns of one row of the mask, from the first column on.
    std::vector<BYTE> m_insideRow;
    int m_insideColumns = 0;
    int m_insideRowIndex = 0;
    BOOL m_threadColours = FALSE;  // the style draws variegated colours, which the cache cannot take
    int m_drawn[GLYPH_CACHE_SLOTS] = {};
    signed char m_variegated[256] = {};  // -1 not asked yet this paint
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
    // so a copy may wait. The last run grows while the cells that follow
    // it on its row take the same slot.
    std::vector<BLOCK_RUN> m_runs;
    int m_runKey = -1;
    std::uint32_t m_runCell = 0;  // the last run's cell, as its four bytes; 0 (empty) with no run
    int m_runRow = 0;
    int m_runEnd = 0;  // the column after the last run's last cell
    BOOL m_gridDrawnAfter = FALSE;
    std::vector<BLOCK_COPY> m_blocks;  // the runs cell by cell, when they may not be filled across
};
