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

#include <algorithm>
#include <climits>
#include <cstring>

void CCellGlyphCache::Begin(HDC target, int cellWidth, int cellHeight, int gridWidth)
{
    End();
    m_gridDrawnAfter = FALSE;
    m_gridWidth = gridWidth;
    m_imageWidth = cellWidth - gridWidth;
    m_imageHeight = cellHeight - gridWidth;
    m_slotWidth = m_imageWidth + 2;
    m_slotHeight = m_imageHeight + 2;
    m_target = target;
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
    m_firstColumn = m_view->GetFirstColumn();
    m_firstRow = m_view->GetFirstRow();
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
    std::memset(m_variegated, -1, sizeof m_variegated);
    // Asked once a paint, not once a cell.
    m_document = GetActiveDocument();
    // A cell outside the mask is painted over the outside colour, one
    // inside over the fabric's: where that is the same plain colour a cell
    // looks the same on either side of the mask's edges, so every cell is
    // taken as inside and runs go across the edges (the grid drawn after
    // the copies covers their lines either way).
    m_allInside = !m_document || m_document->CCellMask::IsEmpty()
                  || (PlainBackground() && m_view->GetOutsideColour() == COLOUR_FABRIC);
    m_insideColumns = m_allInside ? 0 : std::max(m_view->GetVisibleColumns(), 0);
    m_insideRow.assign((size_t)m_insideColumns, 0);
    m_insideRowIndex = INT_MIN;
    m_threadColours = m_view->GetDisplayType() == 0;
    m_memory = CreateCompatibleDC(target);
    RealizeScreenPalette(m_memory);
    m_bitmap = CreateBitmap(16 * m_slotWidth, 32 * m_slotHeight, 1, 32, nullptr);
    if (!m_memory || !m_bitmap) {
        End();
        return;
    }
    m_oldBitmap = SelectObject(m_memory, m_bitmap);
    m_runs.clear();
    m_runs.reserve(kRunBatch);
    m_runKey = -1;
    m_runCell = 0;
}

void CCellGlyphCache::FlushCopies()
{
    if (!m_runs.empty() && m_memory && m_target) {
        if (m_gridWidth == 0 || m_gridDrawnAfter) {
            BitBltBlockRuns(m_target, m_imageWidth, m_imageHeight, m_cellWidth, m_memory, m_runs.data(),
                            (int)m_runs.size());
        } else {
            m_blocks.clear();
            for (const BLOCK_RUN& run : m_runs)
                for (int i = 0; i < run.count; ++i)
                    m_blocks.push_back(BLOCK_COPY{run.x + i * m_cellWidth, run.y, run.xSrc, run.ySrc});
            BitBltBlocks(m_target, m_imageWidth, m_imageHeight, m_memory, m_blocks.data(), (int)m_blocks.size());
        }
    }
    m_runs.clear();
    m_runKey = -1;
    m_runCell = 0;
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

void CCellGlyphCache::PaintSlot(int key, int colour, int x, int y)
{
    HDC previous = BeginDrawing(m_memory);
    // The rectangle lower-left corner first, as the layer's fills take it:
    // rows y .. y + height - 1, the rows a copy reads. A cell's painter
    // leaves uncovered what its stitch does not reach (the fabric between
    // a cross's legs), its top row included. A cell outside the mask lies
    // on the outside colour, over a fabric's texture too.
    if (PlainBackground() || key < 256)
        FillColourRect(x, y + m_imageHeight, x + m_imageWidth, y,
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

bool CCellGlyphCache::PlainBackground() const
{
    return m_imageWidth < 4 || m_view->GetFabricType() == GetNoFabricType();
}

BOOL CCellGlyphCache::IsVariegated(int colour)
{
    signed char& known = m_variegated[colour & 0xFF];
    if (known < 0) {
        CPaletteColour* entry = GetActivePaletteColour(colour);
        known = entry && entry->IsVariegated() ? 1 : 0;
    }
    return known;
}

BOOL CCellGlyphCache::IsInside(int column, int row)
{
    // The cells are asked row by row: the visible part of a row is read
    // from the mask at once.
    const int offset = column - m_firstColumn;
    if (offset < 0 || offset >= m_insideColumns)
        return m_document->IsNormal(column, row);
    if (row != m_insideRowIndex) {
        m_document->GetInsideRow(row, m_firstColumn, m_insideColumns, m_insideRow.data());
        m_insideRowIndex = row;
    }
    return m_insideRow[(size_t)offset];
}
