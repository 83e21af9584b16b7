/*
 * Draws the sample of a fill style and the small diagrams on the repeat style buttons. For a
 * sample, the tile origins come from the style's grid; the block of nine tiles is measured in
 * cells, a whole number of pixels per cell is chosen to fit, and the block is centred over
 * optional grid lines. Measuring and drawing must use the same origin function, or the tiles would
 * miss the measured block. Diagrams are plain squares placed by fixed fractions of the button
 * width.
 */
#include "motifs/fill_style_sample.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "foundation/sunken_edge.h"
#include "motifs/fill_style.h"
#include "palette/palette_colour.h"
#include "platform/gdi/cdc.h"
#include "view/drawing_layer.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A square with its outline and two diagonals, as the diagrams draw it.
void DrawDiagramSquare(HDC dc, int x, int y, int s)
{
    MoveToEx(dc, x, y, nullptr);
    LineTo(dc, x + s, y);
    LineTo(dc, x + s, y + s);
    LineTo(dc, x, y + s);
    LineTo(dc, x, y);
    // LineTo leaves out its end point: with s = 20 this diagonal covers 2 to 18, clear of the
    // outline at 0 and 20.
    MoveToEx(dc, x + 2, y + 2, nullptr);
    LineTo(dc, x + s - 1, y + s - 1);
    MoveToEx(dc, x + s - 2, y + 2, nullptr);
    LineTo(dc, x + 1, y + s - 1);
}

} // namespace

CTileBlock MeasureTileBlock(const TileOriginOf& originOf)
{
    CTileBlock block;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            int x = 0, y = 0;
            originOf(i, j, x, y);
            // These are the extremes of the tiles' top-left cells, not of their far edges, so
            // DrawSample adds one tile size.
            block.minX = std::min(block.minX, x), block.minY = std::min(block.minY, y);
            block.maxX = std::max(block.maxX, x), block.maxY = std::max(block.maxY, y);
        }
    return block;
}

void DrawTileBlock(CDC* dc, CDesign* tile, const TileOriginOf& originOf, const CTileBlock& block, int s,
                   int offsetX, int offsetY, const COLORREF colours[256])
{
    tile->SetPreviewNoClip(TRUE);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            int x = 0, y = 0;
            originOf(i, j, x, y);
            const int left = (x - block.minX) * s + offsetX, top = (y - block.minY) * s + offsetY;
            tile->DrawPreview(dc, left, top, left + tile->GetWidth() * s, top + tile->GetHeight() * s, colours, FALSE,
                              TRUE, FALSE);
        }
}

void CFillStyle::DrawSample(const CFillStyleSample& sample)
{
    CDesign* active = GetActiveDesign();
    // ComputeGrid stands last because it changes the style's lattice and tile range, which
    // TileOrigin needs below.
    if (!m_pattern || !active || !sample.dc || !ComputeGrid(active))
        return;
    CDC* dc = sample.dc;
    RECT rect{sample.left, sample.top, sample.right, sample.bottom};
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&rect);
    FillRectWithColour(dc, &rect, sample.background);
    const TileOriginOf originOf = [this](int i, int j, int& x, int& y) { TileOrigin(i, j, x, y); };
    const CTileBlock block = MeasureTileBlock(originOf);
    // Prepare works in place, so it gets a copy and the pattern stays untouched.
    std::unique_ptr<CDesign> tile(m_pattern->Clone());
    Prepare(tile.get());
    // Origins from 0 to 20 with a tile 10 wide span 20 + 10 - 0 = 30 cells.
    const int spanX = block.maxX + tile->GetWidth() - block.minX, spanY = block.maxY + tile->GetHeight() - block.minY;
    int s = 4;
    // Finds the first size that no longer fits, then steps back. A span of 30 in 200 pixels passes
    // at 6 (180), stops at 7 (210) and gives 6. The result is at least 3, so a large block may be
    // cut by the clip.
    while (rect.right - rect.left > spanX * s && rect.bottom - rect.top > spanY * s)
        s++;
    s--;
    // Enlarging lets the block overflow: 6 becomes 8, and 240 pixels are clipped to 200.
    if (sample.enlarge)
        s = s >= 3 ? s * 4 / 3 : s + 1;
    const bool white = (sample.background & 0xFFFFFF) == 0xFFFFFF;
    // A sunken frame: black above and left, white below and right (all
    // black on white).
    HDC hdc = dc->GetSafeHdc();
    DrawSunkenEdge(hdc, rect, white ? BLACK_PEN : WHITE_PEN);
    if (!white)
        InflateRect(&rect, -1, -1);
    // The pattern's own colours, even where the style recolours the tile.
    COLORREF colours[256];
    for (int i = 0; i < 256; i++)
        colours[i] = m_pattern->GetColour(CString(), i).GetChartRgb(CString());
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // Negative for a block wider than the rectangle, which cuts it equally on both sides.
    const int offsetX = (width - spanX * s) / 2 + rect.left;
    const int offsetY = (height - spanY * s) / 2 + rect.top;
    if (sample.grid && s > 0) {
        HBRUSH brush = (HBRUSH)GetStockObject(white ? BLACK_BRUSH : GRAY_BRUSH);
        // Starts a whole number of cells before the block, so the lines fall on cell edges across
        // the full rectangle. A zero s would divide by zero here.
        for (int x = offsetX - (width / s) * s; x < rect.right; x += s) {
            RECT line{x, rect.top, x + 1, rect.bottom};
            FillRect(hdc, &line, brush);
        }
        for (int y = offsetY - (height / s) * s; y < rect.bottom; y += s) {
            RECT line{rect.left, y, rect.right, y + 1};
            FillRect(hdc, &line, brush);
        }
    }
    // Drawn after the grid lines so that the stitches lie over them.
    DrawTileBlock(dc, tile.get(), originOf, block, s, offsetX, offsetY, colours);
    dc->RestoreDC(saved);
}

void CRepeatStyleButton::DrawDiagram(HDC dc, int style, int width)
{
    // The widest diagram is three squares across. Width 61 gives s = 20 and a last line at 60,
    // still inside the button.
    const int s = (width - 1) / 3;
    struct Square {
        int x, y;
    };
    std::vector<Square> squares;
    switch (style) {
    case 1: squares = {{0, 0}, {0, s}, {s, 0}, {s, s}}; break;
    case 2: squares = {{s / 2, 0}, {0, s}, {3 * s / 2, 0}, {s, s}}; break;
    // With s = 20 the second column starts at 10 and 30, half a square lower than the first.
    case 3: squares = {{0, 0}, {0, s}, {s, s / 2}, {s, 3 * s / 2}}; break;
    case 4: squares = {{0, 0}, {0, s}, {s, s / 3}, {s, 4 * s / 3}, {2 * s, 0}, {2 * s, s}}; break;
    case 5: squares = {{0, 0}, {s / 3, s}, {0, 2 * s}, {s, 0}, {4 * s / 3, s}, {s, 2 * s}}; break;
    case 6: squares = {{s / 3, s / 3}, {4 * s / 3, 2 * s}, {0, 5 * s / 3}}; break;
    default: return;
    }
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    for (const Square& square : squares)
        DrawDiagramSquare(dc, square.x, square.y, s);
    // A pen must not be deleted while it is selected, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(pen);
}

void CRepeatStyleButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (item)
        DrawDiagram(item->hDC, m_style, item->rcItem.right - item->rcItem.left);
}
