#include "view/cell_glyph_cache.h"

#include "chart/cell.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "platform/gdi/gdi.h"
#include "view/cell_painter.h"
#include "view/drawing_layer.h"
#include "view/fabric_types.h"
#include "view/screen_palette.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstring>

namespace {

// A 32-bit top-down DIB section and its bits.
HBITMAP CreatePixelBitmap(int width, int height, void** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// Pictures above this many pixels are not taken into memory.
constexpr long long kMaxCanvasPixels = 16LL * 1024 * 1024;
// Taking the picture and putting it back costs about as much as this many
// block transfers of single cells; below it the cells go straight to the
// target.
constexpr long long kCanvasCellThreshold = 250000;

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
    // No backdrop picture is shown by the view yet, so only the slot size
    // decides.
    m_usable = target && m_imageWidth > 0 && m_imageHeight > 0
                       && m_slotWidth * m_slotHeight <= GLYPH_CACHE_MAX_SLOT_AREA
                   ? TRUE
                   : FALSE;
    if (!m_usable)
        return;
    std::memset(m_drawn, 0, sizeof m_drawn);
    m_memory = CreateCompatibleDC(target);
    RealizeScreenPalette(m_memory);
    void* bits = nullptr;
    m_bitmap = CreatePixelBitmap(16 * m_slotWidth, 32 * m_slotHeight, &bits);
    if (!m_memory || !m_bitmap || !bits) {
        End();
        return;
    }
    m_slotBits = static_cast<const DWORD*>(bits);
    m_oldBitmap = SelectObject(m_memory, m_bitmap);
    BeginCanvas(target);
}

void CCellGlyphCache::BeginCanvas(HDC target)
{
    if ((long long)m_view->GetVisibleColumns() * m_view->GetVisibleRows() < kCanvasCellThreshold)
        return;
    RECT box{0, 0, 0, 0};
    GetClipBox(target, &box);
    int width = box.right, height = box.bottom;
    if (width <= 0 || height <= 0 || (long long)width * height > kMaxCanvasPixels)
        return;
    void* bits = nullptr;
    m_canvas = CreatePixelBitmap(width, height, &bits);
    m_canvasDc = CreateCompatibleDC(target);
    if (!m_canvas || !bits || !m_canvasDc) {
        EndCanvas();
        return;
    }
    // Taken through the context, then out of it, so that the bits hold the
    // picture and the copies can go straight into them.
    HGDIOBJ old = SelectObject(m_canvasDc, m_canvas);
    BitBlt(m_canvasDc, 0, 0, width, height, target, 0, 0, SRCCOPY);
    SelectObject(m_canvasDc, old);
    m_canvasBits = static_cast<DWORD*>(bits);
    m_canvasWidth = width;
    m_canvasHeight = height;
}

void CCellGlyphCache::EndCanvas()
{
    if (m_canvas && m_canvasBits && m_target) {
        HGDIOBJ old = SelectObject(m_canvasDc, m_canvas);
        BitBlt(m_target, 0, 0, m_canvasWidth, m_canvasHeight, m_canvasDc, 0, 0, SRCCOPY);
        SelectObject(m_canvasDc, old);
    }
    if (m_canvasDc)
        DeleteDC(m_canvasDc);
    if (m_canvas)
        DeleteObject(m_canvas);
    m_canvasDc = nullptr;
    m_canvas = nullptr;
    m_canvasBits = nullptr;
    m_canvasWidth = m_canvasHeight = 0;
}

void CCellGlyphCache::End()
{
    EndCanvas();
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
    m_slotBits = nullptr;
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
    // The slot's bits catch up with its drawing.
    GdiFlush();
    m_drawn[key] = 1;
}

BOOL CCellGlyphCache::DrawCell(int column, int row, const CCell* cell)
{
    if (!m_usable || !cell->IsUniform())
        return FALSE;
    int colour = cell->GetTopLeft();
    if (m_view->GetDisplayType() == 0) {
        CPaletteColour* entry = GetActivePaletteColour(colour);
        if (entry && entry->IsVariegated())
            return FALSE;
    }
    CTavelDoc* document = GetActiveDocument();
    int key = colour + (!document || document->IsNormal(column, row) ? 256 : 0);
    int x = key % 16 * m_slotWidth, y = key / 16 * m_slotHeight;
    if (!m_drawn[key])
        PaintSlot(key, colour, x, y);
    int left = m_view->CellToPixelX(column) + m_gridWidth, top = m_view->CellToPixelY(row) + m_gridWidth;
    if (!m_canvasBits) {
        BitBlt(m_target, left, top, m_imageWidth, m_imageHeight, m_memory, x, y, SRCCOPY);
        return TRUE;
    }
    int x0 = std::max(left, 0), x1 = std::min(left + m_imageWidth, m_canvasWidth);
    if (x0 >= x1)
        return TRUE;
    const size_t slotStride = (size_t)16 * (size_t)m_slotWidth;
    for (int r = 0; r < m_imageHeight; ++r) {
        int ty = top + r;
        if (ty < 0 || ty >= m_canvasHeight)
            continue;
        std::memcpy(m_canvasBits + (size_t)ty * (size_t)m_canvasWidth + (size_t)x0,
                    m_slotBits + (size_t)(y + r) * slotStride + (size_t)(x + x0 - left), (size_t)(x1 - x0) * 4);
    }
    return TRUE;
}
