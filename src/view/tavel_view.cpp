/*
 * Turns view pixels into design cells and back from a cell size and a first column and row, and
 * keeps the display styles, the program-wide display switches and the snapping of points. The
 * setters of size and origin save the tool's anchors before the change and restore them after it.
 * UpdateVisibleCells derives the visible counts from both, so IsPixelInDesign and
 * GetVisibleDesignRect are right only after it has run for the current size and origin. The redraw
 * requests act on a single global view, set by SetActiveView or by a constructor that finds none,
 * and do nothing without one.
 */
#include "view/tavel_view.h"

#include "database/browser/browser_wnd.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "foundation/view_settings.h"
#include "foundation/geometry.h"
#include "knitting/panels/garment_panel_windows.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "tools/current_tool.h"
#include "tools/tool_feedback.h"
#include "view/drawing_layer.h"
#include "view/fabric_types.h"
#include "view/line_overlay_cache.h"
#include "view/overlay_index.h"
#include "view/view_document_rules.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CTavelView, CScrollView)

namespace {

CTavelView* g_activeView = nullptr;
BOOL g_gridShown = TRUE;
BOOL g_jumpsShown = TRUE;
BOOL g_alternateGrid = FALSE;
BOOL g_annotationsShown = TRUE;
int g_perforationDisplay = 1;
int g_snapMode = 3;
BOOL g_fullRepaint = FALSE;

// floor(a / b) for b > 0.
int FloorDiv(int a, int b)
{
    // C++ division rounds towards zero, so -1 / 10 is 0 although pixel -1 lies in the cell before;
    // a negative value with a remainder is therefore moved down one. -1 gives -1, and so does -10,
    // which divides evenly.
    int q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int RoundHalfAway(double v)
{
    return (int)(v < 0 ? v - 0.5 : v + 0.5);
}

} // namespace

CTavelView::CTavelView() : m_fabric(new CFabricBackground)
{
    m_displayType = GetDisplayTypeSetting();
    m_backstitchDisplayType = GetBSDisplayType();
    // The window does not exist yet, so only the pointer is set; SetActiveView also hands the
    // window to the drawing layer.
    if (!g_activeView)
        g_activeView = this;
}

CTavelView::~CTavelView()
{
    // The panels and the browser go first, while the view's other members still stand; left to the
    // members' own destruction they would go after the fabric.
    m_garmentPanels.reset();
    m_browserWindow.reset();
    DetachRulers();
    ForgetViewLineOverlay(this);
    ForgetViewOverlayIndex(this);
    delete m_fabric;
    m_fabric = nullptr;
    if (g_activeView == this)
        g_activeView = nullptr;
}

CTavelDoc* CTavelView::GetDocument() const
{
    if (CDocument* own = CScrollView::GetDocument())
        if (own->IsKindOf(RUNTIME_CLASS(CTavelDoc)))
            return static_cast<CTavelDoc*>(own);
    return GetActiveDocument();
}

int CTavelView::DocumentType() const
{
    CTavelDoc* document = GetDocument();
    return document ? document->GetDesignType() : 0;
}

int CTavelView::DesignWidth() const
{
    CTavelDoc* document = GetDocument();
    return document ? std::max(document->GetWidth(), 1) : 1;
}

int CTavelView::DesignHeight() const
{
    CTavelDoc* document = GetDocument();
    return document ? std::max(document->GetHeight(), 1) : 1;
}

int CTavelView::TopSpace() const
{
    CTavelDoc* document = GetDocument();
    return document ? std::max(document->GetAnnotations().GetTopOutsideTextSpace(), 0) : 0;
}

int CTavelView::BottomSpace() const
{
    CTavelDoc* document = GetDocument();
    return document ? std::max(document->GetAnnotations().GetBottomOutsideTextSpace(), 0) : 0;
}

CSize CTavelView::ClientSize() const
{
    if (!m_hWnd)
        return CSize(0, 0);
    CRect client;
    GetClientRect(&client);
    return client.Size();
}

BOOL CTavelView::IsPageLayout() const
{
    return IsPageLayoutType(DocumentType());
}

void CTavelView::SetCellSide(int CTavelView::*side, int pixels)
{
    int type = DocumentType();
    SaveToolAnchors();
    // Never 0, because the visible counts and the pixel conversions divide by it.
    this->*side = (type == DESIGN_BROWSER || type == DESIGN_GARMENT) ? 1 : std::max(pixels, 1);
    RestoreToolAnchors();
    UpdateScrollSizes();
}

void CTavelView::SetCellWidth(int pixels)
{
    SetCellSide(&CTavelView::m_cellWidth, pixels);
}

void CTavelView::SetCellHeight(int pixels)
{
    SetCellSide(&CTavelView::m_cellHeight, pixels);
}

void CTavelView::SetFirstColumn(int column)
{
    SaveToolAnchors();
    m_firstColumn = column;
    RestoreToolAnchors();
}

void CTavelView::SetFirstRow(int row)
{
    SaveToolAnchors();
    m_firstRow = row;
    RestoreToolAnchors();
}

ViewPosition* CTavelView::GetViewPosition(ViewPosition* out) const
{
    out->cellWidth = (short)m_cellWidth;
    out->cellHeight = (short)m_cellHeight;
    out->firstColumn = (short)m_firstColumn;
    out->firstRow = (short)m_firstRow;
    return out;
}

void CTavelView::SetViewPosition(const ViewPosition& position)
{
    SetCellWidth(position.cellWidth);
    SetCellHeight(position.cellHeight);
    SetFirstColumn(position.firstColumn);
    SetFirstRow(position.firstRow);
    m_initialised = TRUE;
}

void CTavelView::FitCellHeightToAspect()
{
    CTavelDoc* document = GetDocument();
    // The cell stays square unless the document has a rectangular aspect: counts of 16 across and
    // 20 down make a cell 10 wide 10 * 16 / 20 = 8 high. A count down of 0 or less also keeps it
    // square.
    int height = m_cellWidth;
    if (DocumentIsRectangularAspect(document)) {
        double down = DocumentFabricCountDown(document);
        if (down > 0)
            height = (int)(m_cellWidth * DocumentFabricCountAcross(document) / down + 0.5);
    }
    SetCellHeight(height);
}

void CTavelView::UpdateCellAspect()
{
    int before = m_cellHeight;
    FitCellHeightToAspect();
    if (m_cellHeight != before) {
        ClampScrollPosition();
        if (m_hWnd)
            Invalidate(TRUE);
    }
}

void CTavelView::UpdateVisibleCells(int clientWidth, int clientHeight)
{
    // Only whole cells count: 305 pixels hold 30 cells of 10. The limit is what is left of the
    // design from the origin, so a design 40 wide seen from column -1 counts up to 41, the spare
    // column included.
    m_visibleColumns = std::min(clientWidth / m_cellWidth, DesignWidth() - m_firstColumn);
    m_visibleRows = std::min(clientHeight / m_cellHeight, DesignHeight() - m_firstRow);
}

int CTavelView::PixelToCellX(int x) const
{
    // Floor division puts pixels left of the window in the cells before the first column. Except
    // for page layouts, the result may lie outside the design.
    int column = FloorDiv(x, m_cellWidth) + m_firstColumn;
    if (IsPageLayout())
        column = std::clamp(column, 0, std::max(DesignWidth() - 1, 0));
    return column;
}

int CTavelView::PixelToCellY(int y) const
{
    int row = FloorDiv(y, m_cellHeight) + m_firstRow;
    if (IsPageLayout())
        row = std::clamp(row, 0, std::max(DesignHeight() - 1, 0));
    return row;
}

CShortPoint* CTavelView::PixelToCell(CShortPoint* out, const CShortPoint& pixel) const
{
    out->x = (short)PixelToCellX(pixel.x);
    out->y = (short)PixelToCellY(pixel.y);
    return out;
}

int CTavelView::PixelToHalfCellX(int x) const
{
    // Half cells are counted from 0, two to a column: with cells 10 wide and first column 3, pixel
    // 15 gives 3 + 6 = 9, the right half of column 4.
    int half = x * 2 / m_cellWidth + 2 * m_firstColumn;
    if (IsPageLayout())
        half = std::clamp(half, 0, std::max(2 * DesignWidth() - 1, 0));
    return half;
}

int CTavelView::PixelToHalfCellY(int y) const
{
    int half = y * 2 / m_cellHeight + 2 * m_firstRow;
    if (IsPageLayout())
        half = std::clamp(half, 0, std::max(2 * DesignHeight() - 1, 0));
    return half;
}

int CTavelView::PixelToUnitsX(int x, double units) const
{
    // The units argument is the number of units in one cell: with 4 to a cell 10 wide and first
    // column 1, pixel 25 gives 10 + 4 = 14, and UnitsToPixelX turns 14 back into 25.
    double v = x * units / m_cellWidth + m_firstColumn * units;
    if (IsPageLayout()) {
        if (v < 0)
            v = 0;
        if (v >= DesignWidth() * units)
            v = DesignWidth() * units - 1;
    }
    return RoundHalfAway(v);
}

int CTavelView::PixelToUnitsY(int y, double units) const
{
    double v = y * units / m_cellHeight + m_firstRow * units;
    if (IsPageLayout()) {
        if (v < 0)
            v = 0;
        if (v >= DesignHeight() * units)
            v = DesignHeight() * units - 1;
    }
    return RoundHalfAway(v);
}

CDoublePoint* CTavelView::PixelToDesignPoint(CDoublePoint* out, const CShortPoint& pixel) const
{
    // Keeps the fraction of a cell and is not clamped, not even for page layouts.
    out->x = (double)pixel.x / m_cellWidth + m_firstColumn;
    out->y = (double)pixel.y / m_cellHeight + m_firstRow;
    return out;
}

int CTavelView::HalfCellToPixelX(int half) const
{
    return (half - 2 * m_firstColumn) * m_cellWidth / 2;
}

int CTavelView::HalfCellToPixelY(int half) const
{
    return (half - 2 * m_firstRow) * m_cellHeight / 2;
}

int CTavelView::DesignXToPixel(double x) const
{
    // Cuts the fraction off, where DesignCoordsToPixel rounds: 1.25 cells of 10 pixels from the
    // origin give 12 here and 13 there, so the two are not interchangeable.
    return (int)((x - m_firstColumn) * m_cellWidth);
}

int CTavelView::DesignYToPixel(double y) const
{
    return (int)((y - m_firstRow) * m_cellHeight);
}

CShortPoint* CTavelView::DesignPointToPixel(CShortPoint* out, const CDoublePoint& point) const
{
    return DesignCoordsToPixel(out, point.x, point.y);
}

CShortPoint* CTavelView::DesignCoordsToPixel(CShortPoint* out, double x, double y) const
{
    out->x = (short)(int)((x - m_firstColumn) * m_cellWidth + 0.5);
    out->y = (short)(int)((y - m_firstRow) * m_cellHeight + 0.5);
    return out;
}

int CTavelView::UnitsToPixelX(int units, double perCell) const
{
    return RoundHalfAway((units - m_firstColumn * perCell) * m_cellWidth / perCell);
}

int CTavelView::UnitsToPixelY(int units, double perCell) const
{
    return RoundHalfAway((units - m_firstRow * perCell) * m_cellHeight / perCell);
}

void CTavelView::AddCellCentreOffset(int* x, int* y, BOOL quarter) const
{
    int divisor = quarter ? 4 : 2;
    *x += m_cellWidth / divisor;
    *y += m_cellHeight / divisor;
}

BOOL CTavelView::IsPixelInDesign(int x, int y) const
{
    if (IsPageLayout())
        return TRUE;
    // A negative origin shows spare cells before the design: from column -1 with cells 10 wide,
    // pixels 0 to 9 are outside. A last cell that is only partly in the window is outside too,
    // since the visible counts hold whole cells.
    return x >= 0 && y >= 0 && x >= -m_firstColumn * m_cellWidth && y >= -m_firstRow * m_cellHeight
                   && x < m_visibleColumns * m_cellWidth && y < m_visibleRows * m_cellHeight
               ? TRUE
               : FALSE;
}

void CTavelView::GetVisibleDesignRect(short* out) const
{
    int width = DesignWidth(), height = DesignHeight();
    int left = CellToPixelX(std::max(m_firstColumn, 0));
    int top = CellToPixelY(std::max(m_firstRow, 0));
    int right = CellToPixelX(std::min(m_firstColumn + m_visibleColumns, width));
    int bottom = CellToPixelY(std::min(m_firstRow + m_visibleRows, height));
    int extraX = 3, extraY = 3;
    // Half a cell comes on top of the 3 pixels: cells 12 wide widen the rectangle by 9.
    if (DocumentType() == DESIGN_LONG_STITCH) {
        extraX += m_cellWidth / 2;
        extraY += m_cellHeight / 2;
    }
    if (m_firstColumn < 1)
        left -= extraX;
    if (m_firstRow < 1)
        top -= extraY;
    if (m_firstColumn + m_visibleColumns >= width)
        right += extraX;
    if (m_firstRow + m_visibleRows >= height)
        bottom += extraY;
    out[0] = (short)left;
    out[1] = (short)top;
    out[2] = (short)right;
    out[3] = (short)bottom;
}


void CTavelView::SetDisplayType(int type)
{
    // The type is stored before it is checked. A type the design does not allow makes
    // NextAllowedDisplayType call this again with the following one, which overwrites both the
    // member and the setting.
    m_displayType = type;
    SetDisplayTypeSetting(type);
    if (type != 0)
        m_fabric->SetFabricType(GetNoFabricType(), TRUE);
    if (!IsDisplayTypeAllowed(GetDocument(), type, FALSE))
        NextAllowedDisplayType();
}

void CTavelView::SetBackstitchDisplayType(int type)
{
    m_backstitchDisplayType = type;
    SetBSDisplayType(type);
    if (type != 0)
        m_fabric->SetFabricType(GetNoFabricType(), TRUE);
    if (!IsDisplayTypeAllowed(GetDocument(), type, FALSE))
        NextAllowedDisplayType();
}

void CTavelView::NextAllowedDisplayType()
{
    CTavelDoc* document = GetDocument();
    // At type 0 without fabric the next step is the same type on the last fabric; the step after
    // that goes on to type 1. Type 0 must itself be allowed, or SetDisplayType(0) would stop here
    // with a type the design refuses.
    if (m_displayType == 0 && GetFabricType() == GetNoFabricType() && IsDisplayTypeAllowed(document, 0, FALSE)
        && DocumentAllowsStitchStyleChoice(document)) {
        SetFabricType(GetLastFabricTypeCode());
        return;
    }
    // Every type is tried at most once: type 1 is allowed for every design.
    SetDisplayType((m_displayType + 1) % 9);
    // Read after SetDisplayType returns, since that call may have moved on past types the design
    // refuses.
    SetBackstitchDisplayType(m_displayType);
}

int CTavelView::GetFabricType() const
{
    return m_fabric->GetFabricType();
}

void CTavelView::SetFabricType(int type)
{
    if (!DocumentAllowsStitchStyleChoice(GetDocument()))
        type = GetNoFabricType();
    m_fabric->SetFabricType(type, TRUE);
    m_fabric->FreeTexture();
}

void CTavelView::ForgetMousePosition()
{
    ToggleToolFeedback(FALSE);
    m_lastMouseX = -1;
    m_lastMouseY = -1;
}

CTavelView* GetActiveView()
{
    return g_activeView;
}

CTavelView* SetActiveView(CTavelView* view)
{
    // The former view is returned so that a caller can put it back. Null leaves the drawing window
    // as it was.
    CTavelView* previous = g_activeView;
    g_activeView = view;
    if (view)
        SetDrawingWindow(view->m_hWnd);
    return previous;
}

BOOL IsGridShown()
{
    return g_gridShown;
}

// A display switch that is stored only when it changes, then repainted.
static void ChangeSwitch(BOOL* flag, BOOL value, void (*store)(int))
{
    // Brought to TRUE or FALSE first, so that another non-zero value equals a stored TRUE and
    // causes no repaint.
    value = value ? TRUE : FALSE;
    if (value == *flag)
        return;
    *flag = value;
    if (store)
        store(value);
    RequestViewRedraw();
}

void SetGridShown(BOOL shown)
{
    ChangeSwitch(&g_gridShown, shown, &SetDisplayGrid);
}

BOOL AreJumpsShown()
{
    return g_jumpsShown;
}

void SetJumpsShown(BOOL shown)
{
    ChangeSwitch(&g_jumpsShown, shown, &SetDisplayJumps);
}

BOOL IsAlternateGrid()
{
    if (CTavelDoc* document = GetActiveDocument()) {
        if (document->GetDesignType() == DESIGN_LONG_STITCH)
            return TRUE;
        if (document->GetDesignType() == DESIGN_STITCH_FONT)
            return FALSE;
    }
    return g_alternateGrid;
}

void SetAlternateGrid(BOOL alternate)
{
    // Stored and repainted even when unchanged. IsAlternateGrid overrules the value for
    // long-stitch designs and stitch fonts.
    g_alternateGrid = alternate ? TRUE : FALSE;
    SetAlternateGridSetting(g_alternateGrid);
    RequestViewRedraw();
}

BOOL AreAnnotationsShown()
{
    return g_annotationsShown;
}

void SetAnnotationsShown(BOOL shown)
{
    // Without a store function the switch lasts only as long as the program runs.
    ChangeSwitch(&g_annotationsShown, shown, nullptr);
}

int GetPerforationDisplay()
{
    return g_perforationDisplay;
}

void SetPerforationDisplay(int mode)
{
    g_perforationDisplay = mode;
}

int GetSnapMode()
{
    return g_snapMode;
}

void SetSnapMode(int command)
{
    // Takes a command id, not a mode; an id not listed here turns on both kinds of snapping.
    switch (command) {
    case 4290: g_snapMode = 0; break;
    case 4296: g_snapMode = 1; break;
    case 4295: g_snapMode = 2; break;
    default: g_snapMode = 3; break;
    }
}

void SnapPoint(CDoublePoint* point)
{
    CTavelDoc* document = GetActiveDocument();
    if (!point || g_snapMode == 0 || !document || !document->IsLace())
        return;
    CDoublePoint pin = *point, grid = *point;
    // Without a pin there is no pin candidate: the grid alone snaps.
    bool hasPin = false;
    if (g_snapMode & 2) {
        const CLineList* lines = document->GetOwnLines();
        CLineSegment line;
        for (int i = 0; i < lines->GetCount() && !hasPin; i++) {
            lines->GetAt(line, i);
            hasPin = line.IsLacePoint();
        }
        if (hasPin)
            lines->GetNearestLacePoint(pin);
    }
    if (g_snapMode & 1) {
        if (document->GetDesignType() == DESIGN_TORCHON)
            CTorchonPinSet::SnapToPinGrid(&grid);
        else
            document->CBobbinLace::SnapToPin(&grid);
    }
    // Without a pin the grid candidate is taken, which in mode 2 is still the point itself. In
    // mode 3 the nearer candidate wins and a tie goes to the pin: with both 0.5 away, the point
    // moves to the pin.
    if (g_snapMode == 1 || !hasPin)
        *point = grid;
    else if (g_snapMode == 2 || PointDistance(grid, *point) >= PointDistance(pin, *point))
        *point = pin;
    else
        *point = grid;
}

void SnapToBeadGrid(CDoublePoint* point)
{
    CTavelDoc* document = GetActiveDocument();
    if (!point || !document || document->GetDesignType() != DESIGN_BEAD)
        return;
    document->SnapToBead(point);
}

void RequestViewRedraw()
{
    // A request made while redrawing is suspended leaves no mark here.
    if (!g_activeView || IsRedrawSuspended())
        return;
    g_fullRepaint = TRUE;
    if (g_activeView->m_hWnd)
        g_activeView->Invalidate(TRUE);
}

void RequestJumpsRedraw(const std::vector<CStitchSegment>* changed)
{
    if (!g_activeView || IsRedrawSuspended())
        return;
    // Only the jumps changed on screen: the view's pixels elsewhere are a
    // whole paint's, unless something was drawn outside a paint since the
    // last whole one (a stroke's cells, drawn straight onto the window,
    // lie over the jumps that a whole repaint draws over them again).
    if (changed && g_activeView->m_hWnd && !IsDrawnOutsidePaint(g_activeView->m_hWnd)
        && g_activeView->InvalidateJumps(*changed))
        return;
    // The whole view is painted before anything that is drawn from now on.
    if (g_activeView->m_hWnd)
        ForgetDrawnOutsidePaint(g_activeView->m_hWnd);
    // Also reached when InvalidateJumps declines; it has marked nothing then, so the whole view is
    // invalidated.
    RequestViewRedraw();
}

BOOL IsFullRepaintRequested()
{
    return g_fullRepaint;
}

void ClearFullRepaintRequest()
{
    g_fullRepaint = FALSE;
}
