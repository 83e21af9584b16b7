// The paint chain: the paint entry, the design step (visible counts,
// origin limits, history), the layers of a chart in their fixed order, and
// the screen copies the tools keep for their feedback.
#include "view/tavel_view.h"

#include "chart/cell.h"
#include "chart/chart_item.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "lines/annotation_set.h"
#include "lines/curve.h"
#include "lines/line_list.h"
#include "lines/line_object.h"
#include "lines/line_segment.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/window_dc.h"
#include "printing/output_device.h"
#include "shell/info_bar.h"
#include "stitches/placed_stitch.h"
#include "tools/area_selection.h"
#include "tools/current_tool.h"
#include "tools/tool_feedback.h"
#include "view/cell_glyph_cache.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/fabric_types.h"
#include "view/frame_painter.h"
#include "view/line_overlay_cache.h"
#include "view/pen_brush_cache.h"
#include "view/screen_palette.h"
#include "view/view_document_rules.h"
#include "view/view_draw_scope.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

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

} // namespace

void CTavelView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    UpdateScrollSizes();
}

void CTavelView::OnActivateView(BOOL activate, CView* activated, CView* deactivated)
{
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
        // The page renderer of page layouts is not built yet.
        UpdateScrollBars();
        DrawRulerGuides(dc);
        return;
    }
    HDC previous = BeginDrawing(dc->GetSafeHdc());
    DrawBackgroundAndGrid(dc);
    DrawCells(dc);
    DrawOverlays(dc);
    EndDrawing(previous, FALSE);
    UpdateScrollBars();
}

void CTavelView::DrawBackgroundAndGrid(CDC* dc)
{
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    else
        dc->GetClipBox(&client);
    FillColourRectHBrush(client.left, client.bottom, client.right, client.top,
                         (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    int x0 = m_firstColumn < 0 ? -m_firstColumn * m_cellWidth : 0;
    int y0 = m_firstRow < 0 ? -m_firstRow * m_cellHeight : 0;
    FillColourRect(x0, y0, m_visibleColumns * m_cellWidth + 1, m_visibleRows * m_cellHeight + 1, COLOUR_FABRIC);
    int type = DocumentType();
    if (type & DESIGN_PUNCHED_CARD_BIT) {
        DrawPunchedCardGrid();
    } else if (!IsGridShown() && GetFabricType() == GetNoFabricType()) {
        // Only the border.
    } else if (type == DESIGN_BEAD) {
        if (CTavelDoc* document = GetActiveDocument())
            document->CBeadSettings::DrawGrid();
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

void CTavelView::DrawCells(CDC*)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    if (!document->IsTemplate()) {
        CCellGlyphCache cache(this);
        int grid = m_cellWidth > 1 && IsGridShown() && GetFabricType() == GetNoFabricType() ? 1 : 0;
        cache.Begin(GetDrawingDC(), m_cellWidth, m_cellHeight, grid);
        // Cells never paint outside their own block, so those the cache
        // does not take, and the stitch records, are drawn once its copies
        // are in place.
        std::vector<std::pair<int, int>> direct, records;
        // Stitch records are rare: a design whose charts hold none is not
        // asked for them cell by cell.
        bool mayHoldRecords = document->MayHoldStitchCells() != FALSE;
        for (int i = 0, n = document->GetObjectCount(); i < n && !mayHoldRecords; ++i)
            mayHoldRecords = document->GetObject(i)->MayHoldStitchCells() != FALSE;
        int lastRow = m_firstRow + m_visibleRows, lastColumn = m_firstColumn + m_visibleColumns;
        for (int row = std::max(m_firstRow, 0); row < lastRow; ++row)
            for (int column = std::max(m_firstColumn, 0); column < lastColumn; ++column) {
                if (const CCell* cell = document->GetCellAt(column, row);
                    cell && cell->IsNotAll(0) && !cache.DrawCell(column, row, cell))
                    direct.emplace_back(column, row);
                if (mayHoldRecords && document->GetStitchCellAt(column, row))
                    records.emplace_back(column, row);
            }
        cache.End();
        for (auto [column, row] : direct)
            DrawCell(column, row, document->GetCellAt(column, row), FALSE, FALSE);
        for (auto [column, row] : records)
            DrawCellObject(column, row, document->GetStitchCellAt(column, row), FALSE, FALSE);
        m_fabric->FreeTexture();
    }
    CViewDrawScope scope;
    CLineObject object;
    for (int i = 0, n = document->GetLineObjectCount(); i < n; ++i)
        if (document->GetLineObject(&object, i))
            object.DrawOnView(FALSE);
    CCurve curve;
    for (int i = 0, n = document->GetCurveCount(); i < n; ++i)
        if (document->GetCurve(&curve, i))
            DrawCurve(curve);
}

void CTavelView::DrawOverlays(CDC* dc)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    int left = std::max(m_firstColumn, 0) - 1, top = std::max(m_firstRow, 0) - 1;
    int right = left + m_visibleColumns + 2, bottom = top + m_visibleRows + 2;
    for (int i = 0, n = document->GetSpecialtyStitchCount(); i < n; ++i)
        if (const CPlacedStitch* stitch = document->GetSpecialtyStitchRef(i);
            stitch && stitch->OverlapsRect(left, top, right, bottom))
            stitch->Draw(FALSE);
    {
        // Only the lines that meet the visible cells are drawn, so that the
        // cost follows the window, not the design.
        CViewDrawScope scope;
        document->ParkFixedLayerLines(&document->GetLayerState(), TRUE);
        CLineOverlayCache& overlay = GetViewLineOverlay(this);
        overlay.Refresh(document);
        CLineList visible;
        overlay.Collect(left, top, right, bottom, visible);
        visible.Draw(FALSE);
        visible.Draw(TRUE);
        document->ParkFixedLayerLines(&document->GetLayerState(), FALSE);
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
