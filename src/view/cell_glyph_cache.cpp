#include "view/cell_glyph_cache.h"

#include "chart/cell.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "image/backdrop_picture.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "platform/gdi/gdi.h"
#include "view/cell_painter.h"
#include "view/drawing_layer.h"
#include "view/fabric_types.h"
#include "view/screen_palette.h"
#include "view/tavel_view.h"

#include <cstring>

namespace {

// Copies gathered before a batch is made: enough to spread the batch's
// set-up, little enough to stay in the cache.
constexpr size_t kCopyBatch = 4096;

} // namespace

void CCellGlyphCache::Begin(HDC target, int cellWidth, int cellHeight, int gridWidth)
{
    End();
    m_gridWidth = gridWidth;
    m_imageWidth = cellWidth - gridWidth;
    m_imageHeight = cellHeight - gridWidth;
    m_slotWidth = m_imageWidth + 2;
    m_slotHeight = m_imageHeight + 2;
    m_target = target;
    // A cached glyph copies its cell's background too, which would cover a
    // backdrop picture shown under the cells.
    CTavelDoc* shownBy = GetActiveDocument();
    const bool backdropShown = shownBy && shownBy->GetBackdrop() && shownBy->GetBackdrop()->IsReady();
    m_usable = target && m_imageWidth > 0 && m_imageHeight > 0
                       && m_slotWidth * m_slotHeight <= GLYPH_CACHE_MAX_SLOT_AREA && !backdropShown
                   ? TRUE
                   : FALSE;
    if (!m_usable)
        return;
    std::memset(m_drawn, 0, sizeof m_drawn);
    // Asked once a paint, not once a cell.
    m_document = GetActiveDocument();
    m_threadColours = m_view->GetDisplayType() == 0;
    m_memory = CreateCompatibleDC(target);
    RealizeScreenPalette(m_memory);
    m_bitmap = CreateBitmap(16 * m_slotWidth, 32 * m_slotHeight, 1, 32, nullptr);
    if (!m_memory || !m_bitmap) {
        End();
        return;
    }
    m_oldBitmap = SelectObject(m_memory, m_bitmap);
    m_copies.clear();
    m_copies.reserve(kCopyBatch);
}

void CCellGlyphCache::FlushCopies()
{
    if (!m_copies.empty() && m_memory && m_target)
        BitBltBlocks(m_target, m_imageWidth, m_imageHeight, m_memory, m_copies.data(), (int)m_copies.size());
    m_copies.clear();
}

void CCellGlyphCache::End()
{
    FlushCopies();
    if (m_memory) {
        if (m_oldBitmap)
            SelectObject(m_memory, m_oldBitmap);
        DeleteDC(m_memory);
    }
    if (m_bitmap)
        DeleteObject(m_bitmap);
    m_memory = nullptr;
    m_bitmap = nullptr;
    m_oldBitmap = nullptr;
    m_usable = FALSE;
}

int CCellGlyphCache::GetDrawnSlotCount() const
{
    int count = 0;
    for (int drawn : m_drawn)
        count += drawn ? 1 : 0;
    return count;
}

void CCellGlyphCache::PaintSlot(int key, int colour, int x, int y)
{
    HDC previous = BeginDrawing(m_memory);
    if (m_imageWidth < 4 || m_view->GetFabricType() == GetNoFabricType())
        FillColourRect(x, y, x + m_imageWidth, y + m_imageHeight,
                       key < 256 ? m_view->GetOutsideColour() : COLOUR_FABRIC);
    else
        m_view->GetFabricBackground()->Draw(m_memory, FALSE, x, y, x + m_imageWidth, y + m_imageHeight, 1, 1);
    CChartCellArgs args;
    args.x1 = (short)x;
    args.y1 = (short)(y + m_imageHeight);
    args.x2 = (short)(x + m_imageWidth);
    args.y2 = (short)y;
    args.style = m_view->GetDisplayType();
    CCell uniform(colour);
    args.cell = &uniform;
    DrawChartCell(args);
    EndDrawing(previous, FALSE);
    m_drawn[key] = 1;
}

BOOL CCellGlyphCache::DrawCell(int column, int row, const CCell* cell)
{
    if (!m_usable || !cell->IsUniform())
        return FALSE;
    int colour = cell->GetTopLeft();
    if (m_threadColours) {
        CPaletteColour* entry = GetActivePaletteColour(colour);
        if (entry && entry->IsVariegated())
            return FALSE;
    }
    int key = colour + (!m_document || m_document->IsNormal(column, row) ? 256 : 0);
    int x = key % 16 * m_slotWidth, y = key / 16 * m_slotHeight;
    if (!m_drawn[key])
        PaintSlot(key, colour, x, y);
    int left = m_view->CellToPixelX(column) + m_gridWidth, top = m_view->CellToPixelY(row) + m_gridWidth;
    m_copies.push_back(BLOCK_COPY{left, top, x, y});
    if (m_copies.size() >= kCopyBatch)
        FlushCopies();
    return TRUE;
}
