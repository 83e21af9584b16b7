// The paint chain: the paint entry, the design step (visible counts,
// origin limits, history), the layers of a chart in their fixed order, and
// the screen copies the tools keep for their feedback.
#include "view/tavel_view.h"

#include "printing/layout/page_layout_commands.h"

#include "chart/cell.h"
#include "chart/chart_item.h"
#include "chart/composite_chart.h"
#include "chart/tally.h"
#include "document/active_backdrop.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "image/backdrop_picture.h"
#include "lines/annotation_set.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "platform/base/vector_state.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/window_dc.h"
#include "printing/layout/page_area_tool.h"
#include "printing/output_device.h"
#include "shell/info_bar.h"
#include "tools/area_selection.h"
#include "tools/current_tool.h"
#include "tools/tool_feedback.h"
#include "view/cell_glyph_cache.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/fabric_types.h"
#include "view/frame_painter.h"
#include "view/line_overlay_cache.h"
#include "view/overlay_index.h"
#include "view/pen_brush_cache.h"
#include "view/screen_palette.h"
#include "view/view_document_rules.h"
#include "view/view_draw_scope.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// How far past the area being painted a line is still drawn: its pen's
// width and the joins of a run of lines reach a few pixels past its cells.
constexpr int kPaintedLineSparePixels = 16;

// The view's document is the active one for the time of a paint.
class CPaintDocumentScope {
public:
    explicit CPaintDocumentScope(CTavelDoc* document) : m_previous(GetActiveDocument())
    {
        m_switched = document && document != m_previous;
        if (m_switched)
            SetActiveDocument(document, TRUE);
    }
    ~CPaintDocumentScope()
    {
        if (m_switched)
            SetActiveDocument(m_previous, TRUE);
    }
    CPaintDocumentScope(const CPaintDocumentScope&) = delete;
    CPaintDocumentScope& operator=(const CPaintDocumentScope&) = delete;

private:
    CTavelDoc* m_previous;
    bool m_switched = false;
};

// Two cells of the same four quarters, compared as one word.
bool SameCell(const CCell& a, const CCell& b)
{
    std::uint32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// Any quarter set (CCell::IsNotAll with 0), asked of every visible cell.
bool CellHoldsStitch(const CCell& cell)
{
    std::uint32_t quarters;
    std::memcpy(&quarters, &cell, sizeof quarters);
    return quarters != 0;
}

} // namespace

void CTavelView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    UpdateScrollSizes();
    LayoutChildPanels();
}

void CTavelView::OnActivateView(BOOL activate, CView* activated, CView* deactivated)
{
    // A page area half moved or resized in the window left behind is
    // dropped, not applied to the window now active.
    CPageAreaTool::Reset();
    CScrollView::OnActivateView(activate, activated, deactivated);
    if (!activate || !activated || !activated->IsKindOf(RUNTIME_CLASS(CTavelView)))
        return;
    auto* view = static_cast<CTavelView*>(activated);
    SetDrawingWindow(view->m_hWnd);
    CTavelView* active = GetActiveView();
    if (active && active != view)
        OnToolViewActivated();
    if (active)
        SaveToolAnchors();
    if (CTavelDoc* document = view->GetDocument())
        if (document != GetActiveDocument())
            SetActiveDocument(document, active == view);
    SetActiveView(view);
    RestoreToolAnchors();
}

void CTavelView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    UpdateScrollSizes();
    CScrollView::OnUpdate(sender, hint, hintObject);
}

void CTavelView::OnDraw(CDC* dc)
{
    if (!dc)
        return;
    SetDisplayType(m_displayType);
    SetBackstitchDisplayType(m_backstitchDisplayType);
    ForgetPenWrappers();
    ForgetBrushWrappers();
    ClearMovedSincePaint();
    CRect client(0, 0, 0, 0);
    if (m_hWnd) {
        GetClientRect(&client);
        dc->DPtoLP(&client);
    }
    if ((m_hWnd && !dc->RectVisible(&client)) || IsRedrawSuspended())
        return;
    CTavelDoc* document = GetDocument();
    BOOL previousMode = SetPaletteIndexMode(document == GetActiveDocument());
    CPaintDocumentScope documentScope(document);
    CTavelView* previousView = SetActiveView(this);
    if (m_initialised) {
        // The rubber band is drawn over the picture, so it is taken off
        // before the picture is drawn and put back on the new one.
        ToggleToolFeedback(FALSE);
        RealizeScreenPalette(dc->GetSafeHdc());
        DrawDesign(dc);
        if (!m_pointerGone)
            ToggleToolFeedback(TRUE);
        UpdateToolPrompt(1, -1, -1);
        RefreshCurrentColourPanes(TRUE);
    } else {
        if (document) {
            if (document->GetDesignType() == DESIGN_HARDANGER) {
                m_displayType = 0;
                m_backstitchDisplayType = 0;
            }
            if (!DocumentAllowsStitchStyleChoice(document))
                m_fabric->SetFabricType(GetNoFabricType(), FALSE);
            if (document->GetDesignType() == DESIGN_CROCHET) {
                if (m_displayType == 0)
                    m_displayType = 1;
                if (m_backstitchDisplayType == 0)
                    m_backstitchDisplayType = 1;
            }
        }
        ZoomToFit();
        m_initialised = TRUE;
    }
    SetActiveView(previousView);
    SetPaletteIndexMode(previousMode);
}

void CTavelView::DrawDesign(CDC* dc)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || document->GetDesignType() == DESIGN_BROWSER)
        return;
    CNestedWaitCursor wait;
    int width = DesignWidth(), height = DesignHeight();
    if (m_firstColumn >= width)
        m_firstColumn = width - 1;
    if (m_firstRow >= height)
        m_firstRow = height - 1;
    CSize client = ClientSize();
    if (!m_hWnd) {
        // A context without a window (a benchmark or a capture): its clip
        // box stands for the client area.
        CRect box;
        dc->GetClipBox(&box);
        client = CSize(box.right, box.bottom);
    }
    UpdateVisibleCells(client.cx, client.cy);
    Record();
    PaintDesign(dc);
}

void CTavelView::PaintDesign(CDC* dc)
{
    DiscardSavedScreen();
    ClearFullRepaintRequest();
    CTavelDoc* document = GetActiveDocument();
    if (!document || document->GetDesignType() == DESIGN_GARMENT)
        return;
    CRect box;
    if (dc->GetClipBox(&box) != NULLREGION)
        dc->SetViewportOrg(0, 0);
    if (IsPageLayoutType(document->GetDesignType())) {
        PaintLayoutPage(this, dc);
        UpdateScrollBars();
        DrawRulerGuides(dc);
        return;
    }
    // Whatever ran before (the toolkit putting the last paint on screen)
    // may have left the wide vector registers in use, which slows all of
    // the paint's arithmetic.
    ClearUpperVectorState();
    HDC previous = BeginDrawing(dc->GetSafeHdc());
    // Where it gives the same pixels, the stitch grid is drawn over the
    // cells' copies (DrawCells draws it), so that a run of plain cells can
    // be filled across the grid lines between them.
    m_gridOverCells = GridMayFollowCells();
    // Without a mask, the fabric under the cells is filled band by band
    // with the cells (DrawChartCells) unless a picture is shown over it.
    int x0, y0, x1, y1;
    GetFabricRect(&x0, &y0, &x1, &y1);
    m_fabricWithCells = m_gridOverCells && !document->IsTemplate() && document->CCellMask::IsEmpty()
                        && dc->GetMapMode() == MM_TEXT && x0 <= x1 && y0 <= y1
                        && !(document->GetBackdrop() && document->GetBackdrop()->IsReady());
    m_textureWithCells = !m_gridOverCells && TextureMayFollowCells(dc);
    if (m_gridOverCells) {
        DrawBackground(dc, !m_fabricWithCells);
        // With a mask, the cells outside it are filled in the outside
        // colour first: their copies land over the fill.
        if (!document->CCellMask::IsEmpty())
            DrawStitchGrid(kGridMaskOutsideOnly);
    } else if (m_textureWithCells) {
        // The border lies outside the fabric, beside nothing the cells
        // draw.
        DrawBackground(dc, FALSE);
        DrawDesignBorder();
    } else {
        DrawBackgroundAndGrid(dc);
    }
    DrawCells(dc);
    m_gridOverCells = FALSE;
    m_fabricWithCells = FALSE;
    m_textureWithCells = FALSE;
    DrawOverlays(dc);
    EndDrawing(previous, FALSE);
    UpdateScrollBars();
}

BOOL CTavelView::GridMayFollowCells() const
{
    // The grid lines lie only between the cells' images, and a line runs
    // along every cell edge, when the plain stitch grid of base interval 1
    // is shown without a stitch offset. With a mask, the outside cells'
    // blocks (which the grid covers whole) are filled before the cells and
    // only the lines follow them. A fabric (which covers the cells'
    // blocks), the canvas and the other designs' grids keep the layers'
    // own order.
    CTavelDoc* document = GetActiveDocument();
    const int type = DocumentType();
    return document && !document->IsTemplate() && IsGridShown() && m_cellWidth > 1
                   && GetFabricType() == GetNoFabricType()
                   && !(type & DESIGN_PUNCHED_CARD_BIT) && type != DESIGN_BEAD && type != DESIGN_LACE
                   && type != DESIGN_TORCHON && type != DESIGN_STITCH_FONT && !IsAlternateGrid()
                   && !DocumentUsesStitchOffset(document, m_displayType)
               ? TRUE
               : FALSE;
}

BOOL CTavelView::TextureMayFollowCells(CDC* dc)
{
    // The fabric's texture over the whole fabric rectangle, as DrawMainGrid
    // draws it for these designs: no mask (which draws it cell by cell), no
    // backdrop picture, no other kind of grid.
    CTavelDoc* document = GetActiveDocument();
    const int type = DocumentType();
    if (!document || document->IsTemplate() || GetFabricType() == GetNoFabricType()
        || !document->CCellMask::IsEmpty() || dc->GetMapMode() != MM_TEXT
        || (document->GetBackdrop() && document->GetBackdrop()->IsReady()) || (type & DESIGN_PUNCHED_CARD_BIT)
        || type == DESIGN_BEAD || type == DESIGN_LACE || type == DESIGN_TORCHON || type == DESIGN_STITCH_FONT
        || IsAlternateGrid())
        return FALSE;
    int x1, y1, x2, y2, across, down;
    GetTextureArea(&x1, &y1, &x2, &y2, &across, &down);
    return m_fabric->PrepareParts(GetDrawingDC(), x1, y1, x2, y2, across, down);
}

void CTavelView::DrawFabricRows(int top, int bottom, int left)
{
    if (!m_textureWithCells) {
        FillFabricRows(top, bottom, left);
        return;
    }
    // The fill of the fabric rectangle shows right of the texture (its
    // last column) and below it (its last two rows); the texture covers
    // the rest, its first row too.
    int x1, y1, x2, y2, across, down;
    GetTextureArea(&x1, &y1, &x2, &y2, &across, &down);
    FillFabricRows(top, bottom, std::max(left, x2));
    FillFabricRows(std::max(top, y2), bottom, left);
    const RECT rows{std::max(x1, left), std::max(top, y1), x2, std::min(bottom, y2)};
    if (rows.left < rows.right && rows.top < rows.bottom)
        m_fabric->DrawParts(GetDrawingDC(), &rows, 1);
}

void CTavelView::DrawBackgroundAndGrid(CDC* dc)
{
    DrawBackground(dc);
    DrawGridAndBorder();
}

void CTavelView::DrawBackground(CDC* dc, BOOL fabric)
{
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    else
        dc->GetClipBox(&client);
    int x0, y0, x1, y1;
    GetFabricRect(&x0, &y0, &x1, &y1);
    FillOutsideDesign(dc, client, x0, y0, x1, y1);
    if (fabric)
        FillColourRect(x0, y0, x1, y1, COLOUR_FABRIC);
    CViewDrawScope scope;
    DrawActiveBackdrop(dc);
}

void CTavelView::GetFabricRect(int* x0, int* y0, int* x1, int* y1) const
{
    *x0 = m_firstColumn < 0 ? -m_firstColumn * m_cellWidth : 0;
    *y0 = m_firstRow < 0 ? -m_firstRow * m_cellHeight : 0;
    *x1 = m_visibleColumns * m_cellWidth + 1;
    *y1 = m_visibleRows * m_cellHeight + 1;
}

void CTavelView::FillFabricRows(int top, int bottom, int left)
{
    // The rectangle FillColourRect(x0, y0, x1, y1) fills: the columns x0
    // .. x1 - 1 and the rows y0 + 1 .. y1, of which those of the band.
    int x0, y0, x1, y1;
    GetFabricRect(&x0, &y0, &x1, &y1);
    x0 = std::max(x0, left);
    top = std::max(top, y0 + 1);
    bottom = std::min(bottom, y1 + 1);
    if (top < bottom && x0 < x1)
        FillColourRect(x0, bottom, x1, top, COLOUR_FABRIC);
}

void CTavelView::DrawGridAndBorder()
{
    int type = DocumentType();
    if (type & DESIGN_PUNCHED_CARD_BIT) {
        DrawPunchedCardGrid();
    } else if (!IsGridShown() && GetFabricType() == GetNoFabricType()) {
        // Only the border.
    } else if (type == DESIGN_BEAD) {
        // At one pixel a cell the lattice would cover the whole design.
        if (m_cellWidth > 1) {
            CViewDrawScope scope;
            if (CTavelDoc* document = GetActiveDocument())
                document->CBeadSettings::DrawGrid();
        }
    } else if (type == DESIGN_LACE) {
        if (m_cellWidth > 1) {
            CViewDrawScope scope;
            if (CTavelDoc* document = GetActiveDocument())
                document->DrawGrids();
        }
    } else if (type == DESIGN_TORCHON) {
        if (m_cellWidth > 1)
            DrawTorchonGrid();
    } else if (IsAlternateGrid()) {
        DrawCanvasGrid();
    } else {
        DrawMainGrid();
    }
    DrawDesignBorder();
}

void CTavelView::FillOutsideDesign(CDC* dc, const CRect& client, int x0, int y0, int x1, int y1)
{
    HBRUSH grey = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    // The fabric rectangle is given lower-left corner first, so it covers
    // the columns x0 .. x1 - 1 and the rows y0 + 1 .. y1. Only the client
    // area around it is filled in grey, so that no pixel is filled twice;
    // a rectangle the other way round, or other units, fill it all.
    if (dc->GetMapMode() != MM_TEXT || x0 > x1 || y0 > y1) {
        FillColourRectHBrush(client.left, client.bottom, client.right, client.top, grey);
        return;
    }
    const int top = y0 < y1 ? y0 + 1 : client.bottom, bottom = y0 < y1 ? y1 + 1 : client.bottom;
    const RECT around[4] = {
        {client.left, client.top, client.right, std::min(top, (int)client.bottom)},
        {client.left, std::max(bottom, (int)client.top), client.right, client.bottom},
        {client.left, std::max(top, (int)client.top), std::min(x0, (int)client.right),
         std::min(bottom, (int)client.bottom)},
        {std::max(x1, (int)client.left), std::max(top, (int)client.top), client.right,
         std::min(bottom, (int)client.bottom)},
    };
    for (const RECT& rect : around)
        if (rect.left < rect.right && rect.top < rect.bottom)
            FillColourRectHBrush(rect.left, rect.bottom, rect.right, rect.top, grey);
}

void CTavelView::DrawCells(CDC*)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    if (!document->IsTemplate())
        DrawChartCells(document);
    // Only the line objects and curves that may reach the visible cells
    // are drawn, so that the cost follows the window, not the design.
    CViewDrawScope scope;
    DrawIndexedLineObjectsAndCurves(*this, document);
    // Tallies are few, and each draws itself on the active view.
    for (int i = 0, n = document->GetTallyCount(); i < n; ++i)
        document->GetTally(i).Draw(FALSE, FALSE);
}

void CTavelView::NarrowToPaintedCells(int sparePixels, int* left, int* top, int* right, int* bottom) const
{
    HDC dc = GetDrawingDC();
    if (!dc || ::GetMapMode(dc) != MM_TEXT || m_cellWidth <= 0 || m_cellHeight <= 0)
        return;
    RECT clip{};
    const int kind = ::GetClipBox(dc, &clip);
    if (kind == ERROR)
        return;
    if (kind == NULLREGION) {
        *right = *left;
        *bottom = *top;
        return;
    }
    auto cellOf = [](int pixel, int size) { return pixel >= 0 ? pixel / size : -((-pixel + size - 1) / size); };
    *left = std::max(*left, m_firstColumn + cellOf(clip.left - sparePixels, m_cellWidth) - 2);
    *top = std::max(*top, m_firstRow + cellOf(clip.top - sparePixels, m_cellHeight) - 2);
    *right = std::max(*left, std::min(*right, m_firstColumn + cellOf(clip.right + sparePixels, m_cellWidth) + 3));
    *bottom = std::max(*top, std::min(*bottom, m_firstRow + cellOf(clip.bottom + sparePixels, m_cellHeight) + 3));
}

void CTavelView::DrawChartCells(CTavelDoc* document)
{
    CCellGlyphCache cache(this);
    int grid = m_cellWidth > 1 && IsGridShown() && GetFabricType() == GetNoFabricType() ? 1 : 0;
    cache.Begin(GetDrawingDC(), m_cellWidth, m_cellHeight, grid);
    cache.SetGridDrawnAfter(m_gridOverCells);
    int firstRow = std::max(m_firstRow, 0), lastRow = m_firstRow + m_visibleRows;
    int firstColumn = std::max(m_firstColumn, 0), lastColumn = m_firstColumn + m_visibleColumns;
    // Only the cells whose blocks can reach the area being painted: a
    // repaint of a few cells' pixels (a click's, or where the jumps
    // changed) would otherwise go through every cell the window shows.
    // Cells never paint outside their own block; two cells to spare each
    // side cover the grid lines between them.
    NarrowToPaintedCells(0, &firstColumn, &firstRow, &lastColumn, &lastRow);
    // The composite chart finds a cell by searching its items, top first:
    // cells that no item covers are read from the design's own grid, a row
    // at a time.
    std::vector<CRect> items;
    bool itemsMayHoldRecords = false;
    for (int i = 0, n = document->GetObjectCount(); i < n; ++i) {
        const CPlacedObject* entry = document->GetObjectEntry(i);
        CRect area(entry->GetX(), entry->GetY(), entry->GetRight(), entry->GetBottom());
        if (area.left < lastColumn && area.right > firstColumn && area.top < lastRow && area.bottom > firstRow) {
            items.push_back(area);
            itemsMayHoldRecords = itemsMayHoldRecords || document->GetObject(i)->MayHoldStitchCells();
        }
    }
    // Stitch records are rare: a design whose charts hold none is not
    // asked for them cell by cell.
    const bool ownRecords = document->MayHoldStitchCells() != FALSE;
    const CCell* gridCells = document->GetGridCells();
    const int gridWidth = document->GetWidth(), gridHeight = document->GetHeight();
    // Cells never paint outside their own block, so those the cache does
    // not take, and the stitch records, are drawn once its copies are in
    // place.
    struct PendingCell {
        int column, row;
        CCell cell;
    };
    struct PendingRecord {
        int column, row;
        const CStitchCell* record;
    };
    std::vector<PendingCell> direct;
    std::vector<PendingRecord> records;
    // With the fabric filled here, the window's rows of cells go in bands
    // of about kBandPixelRows pixel rows: the fabric under a band, its
    // cells' copies, then its grid lines, so that the band's pixels are
    // written while they are in the processor's cache instead of once for
    // each layer over the window.
    constexpr int kBandPixelRows = 128;
    const int bandRows = std::max(1, kBandPixelRows / std::max(m_cellHeight, 1));
    int bandStart = 0, bandEnd = 0;  // the window's rows of cells of the band begun
    // The copies fill the images of the cells the cache takes and the grid
    // lines every pixel between the images (there is no mask): the fabric
    // is filled only into the other cells' images (empty cells, and those
    // drawn on their own afterwards), below the last row of cells and right
    // of the last column, where the grid's clip leaves out the last line.
    // A fabric's texture goes the same way, into whole cells' blocks (the
    // copies, without grid lines, cover theirs whole).
    const bool banded = m_fabricWithCells || m_textureWithCells;
    const bool fabricInGaps = banded && cache.IsUsable();
    std::vector<RECT> gaps;
    std::vector<POINT> textureGaps;
    auto fabricGap = [&](int from, int to, int row) {
        if (!fabricInGaps || from >= to)
            return;
        if (m_textureWithCells) {
            const int y = (row - m_firstRow) * m_cellHeight;
            for (int column = from; column < to; ++column)
                textureGaps.push_back(POINT{(column - m_firstColumn) * m_cellWidth, y});
            return;
        }
        const int top = (row - m_firstRow) * m_cellHeight + 1;
        gaps.push_back(RECT{(from - m_firstColumn) * m_cellWidth + 1, top, (to - m_firstColumn) * m_cellWidth,
                            top + m_cellHeight - 1});
    };
    auto beginBand = [&](int from) {
        bandStart = from;
        bandEnd = from + bandRows;
        if (!fabricInGaps) {
            DrawFabricRows(bandStart * m_cellHeight, bandEnd * m_cellHeight);
            return;
        }
        DrawFabricRows(bandStart * m_cellHeight, bandEnd * m_cellHeight, m_visibleColumns * m_cellWidth);
        DrawFabricRows(std::max(bandStart, m_visibleRows) * m_cellHeight, bandEnd * m_cellHeight);
    };
    auto endBand = [&] {
        if (m_textureWithCells) {
            m_fabric->DrawCells(GetDrawingDC(), textureGaps.data(), (int)textureGaps.size(), m_cellWidth,
                                m_cellHeight);
            textureGaps.clear();
            cache.FlushCopies();
            return;
        }
        FillColourRects(gaps.data(), (int)gaps.size(), COLOUR_FABRIC);
        gaps.clear();
        cache.FlushCopies();
        DrawStitchGrid(kGridLinesOnly, bandStart, bandEnd);
    };
    if (banded)
        beginBand(0);
    // The columns of one row that items cover, as [start, end) pieces.
    std::vector<std::pair<int, int>> coveredPieces;
    std::vector<CCell> seenRow;
    for (int row = firstRow; row < lastRow; ++row) {
        if (banded)
            while (row - m_firstRow >= bandEnd) {
                endBand();
                beginBand(bandEnd);
            }
        coveredPieces.clear();
        for (const CRect& area : items)
            if (row >= area.top && row < area.bottom)
                coveredPieces.emplace_back(std::max((int)area.left, firstColumn),
                                           std::min((int)area.right, lastColumn));
        // The row's own cells, where it has any.
        const CCell* rowCells =
            gridCells && row < gridHeight ? gridCells + (size_t)row * (size_t)gridWidth : nullptr;
        const int rowEnd = rowCells ? std::min(lastColumn, gridWidth) : firstColumn;
        if (coveredPieces.empty() && !ownRecords) {
            // The common row: the design's own cells and nothing else, taken
            // a run of equal cells at a time.
            for (int column = firstColumn, end; column < rowEnd; column = end) {
                const CCell* cell = rowCells + column;
                for (end = column + 1; end < rowEnd && SameCell(rowCells[end], *cell); ++end) {
                }
                if (!CellHoldsStitch(*cell)) {
                    fabricGap(column, end, row);
                } else if (!cache.DrawCellRun(column, row, cell, end - column)) {
                    fabricGap(column, end, row);
                    for (int c = column; c < end; ++c)
                        direct.push_back({c, row, rowCells[c]});
                }
            }
            fabricGap(std::max(rowEnd, firstColumn), lastColumn, row);
            continue;
        }
        // A row items cover is read whole through them at once (a drawing
        // sheet covers the whole design): as GetCellAt finds each cell.
        if (!coveredPieces.empty() && row < gridHeight) {
            seenRow.resize((size_t)gridWidth);
            document->CopyVisibleRow(row, seenRow.data());
        }
        for (int column = firstColumn; column < lastColumn; ++column) {
            bool covered = false;
            for (const auto& piece : coveredPieces)
                covered = covered || (column >= piece.first && column < piece.second);
            const CCell* cell = covered ? (row < gridHeight && column < gridWidth ? &seenRow[(size_t)column]
                                                                                  : document->GetCellAt(column, row))
                                        : column < rowEnd ? rowCells + column : nullptr;
            if (!cell || !CellHoldsStitch(*cell)) {
                fabricGap(column, column + 1, row);
            } else if (!cache.DrawCell(column, row, cell)) {
                fabricGap(column, column + 1, row);
                direct.push_back({column, row, *cell});
            }
            if (covered ? ownRecords || itemsMayHoldRecords : ownRecords)
                if (const CStitchCell* record = covered ? document->GetStitchCellAt(column, row)
                                                        : document->CChart::GetStitchCellAt(column, row))
                    records.push_back({column, row, record});
        }
    }
    if (banded) {
        // The bands below the last row of cells: the last level line and
        // the fabric's last row.
        for (;;) {
            endBand();
            if ((long long)bandEnd * m_cellHeight > (long long)m_visibleRows * m_cellHeight + 1)
                break;
            beginBand(bandEnd);
        }
    }
    cache.End();
    if (m_gridOverCells) {
        if (!m_fabricWithCells)
            DrawStitchGrid(kGridLinesOnly);
        DrawDesignBorder();
    }
    for (const PendingCell& pending : direct)
        DrawCell(pending.column, pending.row, &pending.cell, FALSE, FALSE);
    for (const PendingRecord& pending : records)
        DrawCellObject(pending.column, pending.row, pending.record, FALSE, FALSE);
    // The fabric's texture is kept for the next paint, which colours it
    // again from the fabric and grid colours of the time (the grid's
    // fabric draw resets its shades) instead of working out its weave
    // afresh.
}

void CTavelView::DrawOverlays(CDC* dc)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    int left = std::max(m_firstColumn, 0) - 1, top = std::max(m_firstRow, 0) - 1;
    int right = left + m_visibleColumns + 2, bottom = top + m_visibleRows + 2;
    DrawIndexedSpecialtyStitches(*this, document, left, top, right, bottom);
    {
        // Only the lines that meet the visible cells are drawn, so that the
        // cost follows the window, not the design.
        CViewDrawScope scope;
        CLineOverlayCache& overlay = GetViewLineOverlay(this);
        overlay.Refresh(document);
        CLineList visible;
        // Of those, only the ones that can reach the area being painted,
        // wide pens and the joins of runs with a few pixels to spare.
        int lineLeft = left, lineTop = top, lineRight = right, lineBottom = bottom;
        NarrowToPaintedCells(kPaintedLineSparePixels, &lineLeft, &lineTop, &lineRight, &lineBottom);
        overlay.Collect(lineLeft, lineTop, lineRight, lineBottom, visible);
        visible.Draw(FALSE);
        visible.Draw(TRUE);
    }
    DrawJumpStitches(TRUE);
    if (AreAnnotationsShown()) {
        CViewDrawScope scope;
        CDC* layerDc = CDC::FromHandle(GetDrawingDC());
        COutputDevice device(layerDc ? layerDc : dc);
        document->GetAnnotations().DrawAnnotations(&device, m_cellWidth, m_cellHeight, m_firstColumn, m_firstRow);
        COutputDevice paintDevice(dc);
        document->GetAnnotations().DrawOutsideTexts(&paintDevice, m_cellWidth, m_cellHeight, m_firstColumn,
                                                    m_firstRow);
    }
    if (document->IsStitchFont() && IsGridShown())
        DrawFontCharacterLabels();
    if (document->GetAutoRepeatSettings().IsAnyActive())
        DrawAutoRepeatAxes();
    DrawObjectOutlines(dc);
    DrawRulerGuides(dc);
    if (const CDesignTemplate* designTemplate = document->GetDesignTemplate())
        designTemplate->DrawInView();
    // The selection shades what lies outside it in inverted colours, over
    // everything drawn so far.
    GetActiveAreaSelection().ShadeUnselected(dc);
    if (document->GetFramingSettings().GetShowMount())
        DrawMount();
    if (document->GetFramingSettings().GetShowFrame())
        DrawViewFrame(this);
    // Beads larger than their cells would hide the lattice: it is drawn
    // again over them.
    if (document->GetDesignType() == DESIGN_BEAD && m_cellWidth >= 2) {
        CViewDrawScope scope;
        document->CBeadSettings::DrawGrid();
    }
}

void CTavelView::DrawObjectOutlines(CDC*)
{
    // Each item decides itself whether its frame shows (objects in use,
    // and while editing them when the settings say so).
    if (CTavelDoc* document = GetActiveDocument())
        for (int i = 0, n = document->GetObjectCount(); i < n; ++i)
            document->DrawObjectBorder(i);
}

void CTavelView::DiscardSavedScreen()
{
    m_savedScreenValid = FALSE;
    ++m_screenDiscards;
}

void CTavelView::SaveScreenPixels(int x, int y, int width, int height)
{
    CClientDC client(this);
    client.SelectClipRgn(nullptr);
    if (!m_savedScreen.GetSafeHandle() || width > m_savedScreenCapacity.cx || height > m_savedScreenCapacity.cy) {
        const CSize capacity(std::max(width, (int)m_savedScreenCapacity.cx),
                             std::max(height, (int)m_savedScreenCapacity.cy));
        if (m_savedScreen.GetSafeHandle())
            m_savedScreen.DeleteObject();
        m_savedScreenCapacity = CSize(0, 0);
        if (!m_savedScreen.CreateCompatibleBitmap(&client, capacity.cx, capacity.cy))
            return;
        m_savedScreenCapacity = capacity;
    }
    CDC memory;
    memory.CreateCompatibleDC(&client);
    CBitmap* old = memory.SelectObject(&m_savedScreen);
    memory.BitBlt(0, 0, width, height, &client, x, y, SRCCOPY);
    memory.SelectObject(old);
    m_savedScreenValid = TRUE;
}

void CTavelView::PutBackScreenPixels(int x, int y, int width, int height)
{
    CClientDC client(this);
    CDC memory;
    memory.CreateCompatibleDC(&client);
    CBitmap* old = memory.SelectObject(&m_savedScreen);
    client.BitBlt(x, y, width, height, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

void CTavelView::SaveScreenArea(int x1, int y1, int x2, int y2)
{
    // Saving and putting back are the echo's own steps: they leave its
    // kept picture valid.
    m_savedScreenValid = FALSE;
    if (!m_hWnd || x2 <= x1 || y2 <= y1)
        return;
    SaveScreenPixels(x1, y1, x2 - x1, y2 - y1);
}

void CTavelView::RestoreScreenArea(int x1, int y1, int x2, int y2)
{
    if (m_savedScreenValid && m_hWnd && x2 > x1 && y2 > y1)
        PutBackScreenPixels(x1, y1, std::min(x2 - x1, (int)m_savedScreenCapacity.cx),
                            std::min(y2 - y1, (int)m_savedScreenCapacity.cy));
    m_savedScreenValid = FALSE;
}

void CTavelView::SaveClientArea(BOOL discardOld)
{
    if (discardOld)
        DiscardSavedScreen();
    if (m_savedScreenValid || !m_hWnd)
        return;
    CSize size = ClientSize();
    if (size.cx <= 0 || size.cy <= 0)
        return;
    SaveScreenPixels(0, 0, size.cx, size.cy);
}

void CTavelView::RestoreClientArea()
{
    if (!m_savedScreenValid || !m_hWnd)
        return;
    CSize size = ClientSize();
    PutBackScreenPixels(0, 0, std::min((int)size.cx, (int)m_savedScreenCapacity.cx),
                        std::min((int)size.cy, (int)m_savedScreenCapacity.cy));
}
