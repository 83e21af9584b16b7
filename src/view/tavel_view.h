// CTavelView: the window that shows one design at a zoom (a cell size in
// pixels) from a first visible column and row, with the conversions
// between view pixels and design cells, half cells, units and fractional
// design points. One view at a time is the active view. The view module
// also keeps the program-wide display switches.
//
// The class is split by subject: tavel_view.cpp (life cycle, activation,
// display state, conversions), view_scrolling.cpp (scroll bars, wheel,
// moving the image), view_zoom.cpp, view_input.cpp (messages), 
// view_painting.cpp (the paint chain), grid_painters.cpp,
// cell_painting.cpp and overlay_painters.cpp.
#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "foundation/points.h"
#include "platform/base/windows_types.h"
#include "platform/framework/scroll_view.h"
#include "platform/gdi/gdi_objects.h"
#include "view/colour_codes.h"
#include "view/ruler_guides.h"
#include "view/view_history.h"

class CCell;
struct CStitchSegment;
class CCurve;
class CFabricBackground;
class CHorzRulerBar;
class CRulerBar;
class CVertRulerBar;
class CStitchCell;
class CTavelDoc;

class CGarmentInstructionsPiece;
class CGarmentPanelSet;
class CBrowserWnd;

class CTavelView : public CScrollView, public CViewHistory, public CRulerSettings {
    DECLARE_DYNCREATE(CTavelView)
public:
    // Becomes the active view when there is none yet.
    CTavelView();
    ~CTavelView() override;

    CTavelView* GetView() override { return this; }
    // The document the view shows: its own, else the active one.
    CTavelDoc* GetDocument() const;
    CTavelDoc* GetViewDocument() const { return GetDocument(); }

    // Framework overrides.
    BOOL OnScroll(UINT code, UINT position, BOOL doScroll = TRUE) override;
    void OnInitialUpdate() override;
    // A garment design's piece panels: made once the view knows its
    // document, laid out again when the view's size or the garment
    // changes.
    void LayoutChildPanels();
    // The written pattern a garment design prints; null for other designs.
    CGarmentInstructionsPiece* GarmentInstructions() const;
    CGarmentPanelSet* GetGarmentPanels() const { return m_garmentPanels.get(); }
    // The design browser that fills the view of a browser document.
    CBrowserWnd* GetBrowserWindow() const { return m_browserWindow.get(); }
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnDraw(CDC* dc) override;

    // Rulers. Each bar registers itself once the view exists; the bars are
    // shown while the ruler setting is on. Changing the unit or the centre
    // marks repaints them; showing or hiding rulers lays the frame out again.
    void SetHorzRulerBar(CHorzRulerBar* bar);
    void SetVertRulerBar(CVertRulerBar* bar);
    CHorzRulerBar* GetHorzRulerBar() const { return m_horzRuler; }
    CVertRulerBar* GetVertRulerBar() const { return m_vertRuler; }
    // A bar going away before the view, and the view going away first.
    void ForgetRulerBar(CRulerBar* bar);
    void DetachRulers();
    void InvalidateRulers();
    void TrackMouseOnRulers(const CPoint& pixel);
    void SetMeasurements(int measurements) override;
    void SetShowRuler(BOOL show) override;
    void SetShowCentre(BOOL show) override;

    // Cell size and origin. Sizes are kept at least 1 (1 always for
    // browser and garment documents). Each setter keeps the tool's anchors
    // on the same design points.
    int GetCellWidth() const { return m_cellWidth; }
    int GetCellHeight() const { return m_cellHeight; }
    void SetCellWidth(int pixels);
    void SetCellHeight(int pixels);
    int GetFirstColumn() const { return m_firstColumn; }
    int GetFirstRow() const { return m_firstRow; }
    int GetFirstVisibleColumn() const { return m_firstColumn; }
    int GetFirstVisibleRow() const { return m_firstRow; }
    // Unchecked: no limit, no repaint.
    void SetFirstColumn(int column);
    void SetFirstRow(int row);
    ViewPosition* GetViewPosition(ViewPosition* out) const;
    // Marks the view initialised, so that its next paint keeps the position.
    void SetViewPosition(const ViewPosition& position);
    BOOL IsInitialised() const { return m_initialised; }
    void FitCellHeightToAspect();
    void UpdateCellAspect();

    // The whole cells that fit in a client area, limited to the design;
    // each paint computes them.
    void UpdateVisibleCells(int clientWidth, int clientHeight);
    int GetVisibleColumns() const { return m_visibleColumns; }
    int GetVisibleRows() const { return m_visibleRows; }

    // Conversions. Page-layout documents clamp to the page.
    int PixelToCellX(int x) const;
    int PixelToCellY(int y) const;
    CShortPoint* PixelToCell(CShortPoint* out, const CShortPoint& pixel) const;
    int PixelToHalfCellX(int x) const;
    int PixelToHalfCellY(int y) const;
    int PixelToUnitsX(int x, double units) const;
    int PixelToUnitsY(int y, double units) const;
    CDoublePoint* PixelToDesignPoint(CDoublePoint* out, const CShortPoint& pixel) const;
    int CellToPixelX(int column) const { return (column - m_firstColumn) * m_cellWidth; }
    int CellToPixelY(int row) const { return (row - m_firstRow) * m_cellHeight; }
    int HalfCellToPixelX(int half) const;
    int HalfCellToPixelY(int half) const;
    int DesignXToPixel(double x) const;
    int DesignYToPixel(double y) const;
    CShortPoint* DesignPointToPixel(CShortPoint* out, const CDoublePoint& point) const;
    CShortPoint* DesignCoordsToPixel(CShortPoint* out, double x, double y) const;
    int UnitsToPixelX(int units, double perCell) const;
    int UnitsToPixelY(int units, double perCell) const;
    void AddCellCentreOffset(int* x, int* y, BOOL quarter) const;
    BOOL IsPixelInDesign(int x, int y) const;
    // left, top, right, bottom: the visible part of the design, widened
    // by 3 pixels at a design edge in view.
    void GetVisibleDesignRect(short* out) const;

    // Scrolling (view_scrolling.cpp). The scroll range holds the design
    // with one spare cell on each side and the outside-text rows.
    void UpdateScrollSizes();
    void UpdateScrollBars();
    void ClampScrollPosition();
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void ScrollContents(int dx, int dy);
    BOOL CentreOnPixel(int x, int y, BOOL onlyInside);

    // Zoom (view_zoom.cpp).
    void ZoomIn();
    void ZoomOut();
    void ZoomToFit();
    BOOL ZoomToRect(int x1, int y1, int x2, int y2);
    void ZoomToActualSize();

    // Display state.
    int GetDisplayType() const { return m_displayType; }
    void SetDisplayType(int type);
    int GetBackstitchDisplayType() const { return m_backstitchDisplayType; }
    void SetBackstitchDisplayType(int type);
    void NextAllowedDisplayType();
    // 0 (GetNoFabricType) when no fabric is shown.
    int GetFabricType() const;
    void SetFabricType(int type);
    CFabricBackground* GetFabricBackground() const { return m_fabric; }

    // Input state.
    BOOL IsCtrlDown() const { return m_controlDown; }
    int GetLastMouseX() const { return m_lastMouseX; }
    int GetLastMouseY() const { return m_lastMouseY; }
    void ForgetMousePosition();
    void SuspendPageView(BOOL suspend) { m_pageViewSuspended = suspend; }
    BOOL IsPageViewSuspended() const { return m_pageViewSuspended; }

    // Painting (view_painting.cpp).
    void DrawDesign(CDC* dc);
    void PaintDesign(CDC* dc);
    void DrawBackgroundAndGrid(CDC* dc);
    // The two halves of DrawBackgroundAndGrid: the fills under the grid
    // and the backdrop picture; the grid of the design type and the border.
    // Without fabric, the design's fabric rectangle is left to the caller
    // (FillFabricRows).
    void DrawBackground(CDC* dc, BOOL fabric = TRUE);
    void DrawGridAndBorder();
    void DrawCells(CDC* dc);
    void DrawOverlays(CDC* dc);
    void DrawObjectOutlines(CDC* dc);
    void DiscardSavedScreen();
    void SaveScreenArea(int x1, int y1, int x2, int y2);
    void RestoreScreenArea(int x1, int y1, int x2, int y2);
    void SaveClientArea(BOOL discardOld);
    void RestoreClientArea();
    // Copies the client pixels from (x, y) into the saved bitmap, grown
    // to hold width x height when smaller.
    void SaveScreenPixels(int x, int y, int width, int height);
    // Puts width x height saved pixels back at (x, y).
    void PutBackScreenPixels(int x, int y, int width, int height);
    BOOL HasSavedScreen() const { return m_savedScreenValid; }
    // Grows whenever the saved screen is discarded (by a paint, a stamp):
    // a picture kept for the copy echo is drawn anew after it.
    unsigned GetScreenDiscards() const { return m_screenDiscards; }
    // The picture of a copy echo is drawn offscreen through a window of
    // cells: cells from (firstColumn, firstRow) on map to pixels from
    // (0, 0), and columns x rows of them count as visible. Answers the
    // window it replaces; nothing else of the view changes, no anchors
    // move (echo_cell_window.cpp).
    struct CellWindow {
        int firstColumn, firstRow, columns, rows;
    };
    CellWindow ExchangeCellWindow(const CellWindow& window);
    // While a sink is set, DrawCell, DrawCellRun and DrawCellObject without
    // a background hand the cells they would draw in the window to it and
    // draw nothing: the copy echo gathers its cells so and stamps each kind
    // of cell once drawn. Answers the sink it replaces
    // (echo_cell_window.cpp).
    class CellSink {
    public:
        virtual void TakeCell(int column, int row, const CCell& cell) = 0;
        // count (at least 1) equal cells from column on, left to right.
        virtual void TakeCellRun(int column, int row, int count, const CCell& cell) = 0;
        virtual void TakeCellObject(int column, int row, const CStitchCell& record) = 0;

    protected:
        ~CellSink() = default;
    };
    CellSink* ExchangeCellSink(CellSink* sink);

    // Grids (grid_painters.cpp).
    void DrawMainGrid();
    void DrawCanvasGrid();
    void DrawPunchedCardGrid();
    void DrawTorchonGrid();
    void DrawDesignBorder();
    ColourIndex GetOutsideColour() const;

    // Cells (cell_painting.cpp).
    void DrawCell(int column, int row, const CCell* cell, BOOL background, BOOL full);
    // The cell at count columns of a row, from column on in steps of step
    // (1 or -1), in that order, without a background.
    void DrawCellRun(int column, int row, int count, int step, const CCell* cell);
    void RedrawCell(int column, int row, const CCell* cell);
    void DrawCellObject(int column, int row, const CStitchCell* record, BOOL background, BOOL full);
    void DrawCellBackground(int column, int row, const CShortPoint& i1, const CShortPoint& i2,
                            const CShortPoint& p1, const CShortPoint& p2, BOOL full);

    // Overlays and points (overlay_painters.cpp).
    void DrawJumpStitches(BOOL show);
    // Marks for repainting the pixels the jumps can reach; FALSE (nothing
    // marked) when they are too many to be worth marking one by one.
    BOOL InvalidateJumps(const std::vector<CStitchSegment>& jumps);
    // The cells from left, top to right, bottom (the last two left out)
    // narrowed to those within two cells and sparePixels of the area being
    // painted on the drawing context; nothing when it paints nothing.
    void NarrowToPaintedCells(int sparePixels, int* left, int* top, int* right, int* bottom) const;
    // A jump's end (in cells) in the view's pixels, as the jumps are drawn.
    POINT JumpPixel(double x, double y) const;
    void DrawAutoRepeatAxes();
    void DrawRulerGuides(CDC* dc);
    void DrawMount();
    // Each box's character over a stitch-font design (font_character_labels.cpp).
    void DrawFontCharacterLabels();
    void DrawCurve(const CCurve& curve);
    void DrawPinPoint(const CDoublePoint& point);
    void DrawBead(const CDoublePoint& centre, double width, double height, int colour);
    void DrawBeadOutline(const CDoublePoint& centre, double width, double height);

    // Printing and print preview (view_print_job.cpp).
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    // The framework's print preview under the bar of the template (4763
    // for garments); FALSE, after saying so, when it cannot start.
    BOOL RunPrintPreview(UINT previewBar);
    void OnFilePrintPreview();
    // The preview of a print destination: 1 printer (bar 4492), 2 bitmap
    // (4493), 3 EPS (4494), 4 PDF (4779), else the view's own (4456).
    BOOL PrintPreviewOfKind(int kind);

    // Message handlers (view_input.cpp).
    int OnCreate(LPCREATESTRUCT create);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    void OnSetFocus(CWnd* old);
    void OnKillFocus(CWnd* other);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT key, UINT repeat, UINT flags);

private:
    int DesignWidth() const;
    int DesignHeight() const;
    BOOL IsPageLayout() const;
    int DocumentType() const;
    int TopSpace() const;
    int BottomSpace() const;
    CSize ClientSize() const;
    // One tool event: the point becomes the last mouse position, and the
    // feedback is hidden outside the design.
    void SendToolEvent(int x, int y, int phase);
    // What every button event does first: the cached drawing wrappers
    // forgotten, the Control key noted and this view made the active one.
    void StartButtonEvent(UINT flags);
    void NoteMousePoint(int x, int y);
    // The row or column a clamp would give, leaving the origin as it was.
    int TryRow(int row);
    int TryColumn(int column);
    // TryRow and TryColumn: the origin field set to value, clamped and read
    // back, then put back as it was.
    int TryOrigin(int CTavelView::*origin, int value);
    // SetCellWidth and SetCellHeight: the side set (1 in browsers and
    // garments, else at least 1) between saving and restoring the tool
    // anchors, then the scroll sizes brought up to date.
    void SetCellSide(int CTavelView::*side, int pixels);
    // The cell and pixel corners of one visible cell; FALSE when the cell
    // is not in the visible range.
    BOOL CellCorners(int column, int row, BOOL gridRule, CShortPoint* i1, CShortPoint* i2, CShortPoint* p1,
                     CShortPoint* p2) const;
    void DrawCellGrid(int column, int row);
    // The grid drawn after the cells' copies gives the pixels of the grid
    // drawn before them (PaintDesign).
    BOOL GridMayFollowCells() const;
    // The fabric's texture may be drawn band by band with the cells, only
    // where they leave it to be seen (the cells' copies cover their blocks
    // whole), with the pixels of the texture drawn under them; readies the
    // texture when so (PaintDesign).
    BOOL TextureMayFollowCells(CDC* dc);
    // The area DrawMainGrid gives the fabric's texture, and its cells.
    void GetTextureArea(int* x1, int* y1, int* x2, int* y2, int* across, int* down) const;
    // FillFabricRows while the texture follows the cells: the texture's
    // part of the rows, and the fabric colour where the fill of the fabric
    // rectangle shows beside it.
    void DrawFabricRows(int top, int bottom, int left = INT_MIN);
    // The visible cells and stitch records of the chart (DrawCells).
    void DrawChartCells(CTavelDoc* document);
    // The stitch grid of DrawMainGrid (no fabric, not a stitch font). With
    // a cell mask the grid drawn over the cells' copies is split in two
    // parts: the cells outside the mask are filled before the copies
    // (which draw the outside cells over the fill), and the lines follow
    // them, with the left edge of each cell outside filled again in the
    // outside colour (the copies of a run of outside cells fill across
    // it). Without a mask each part draws the lines.
    // fromRow and toRow limit it to the window's rows of cells from
    // fromRow up to but not including toRow (0 the first visible row):
    // their pixel rows of the upright lines and outside areas, and their
    // level lines; the bands of rows together give the whole grid.
    enum { kGridWhole, kGridMaskOutsideOnly, kGridLinesOnly };
    void DrawStitchGrid(int part, int fromRow = INT_MIN, int toRow = INT_MAX);
    // The pixel rows top up to but not including bottom of the design's
    // fabric rectangle (DrawBackground's), from the column left on.
    void FillFabricRows(int top, int bottom, int left = INT_MIN);
    // DrawBackground's fabric rectangle, as FillColourRect takes it.
    void GetFabricRect(int* x0, int* y0, int* x1, int* y1) const;
    // The client area around the design's fabric rectangle (corners as
    // FillColourRect takes them) in the stock light grey.
    void FillOutsideDesign(CDC* dc, const CRect& client, int x0, int y0, int x1, int y1);

    CFabricBackground* m_fabric = nullptr;
    BOOL m_initialised = FALSE;
    int m_lastMouseX = -1;
    int m_lastMouseY = -1;
    int m_cellWidth = 1;
    int m_cellHeight = 1;
    int m_firstColumn = 1;
    int m_firstRow = 1;
    int m_visibleColumns = 1;
    int m_visibleRows = 1;
    // Set for the time of DrawCells within a paint: the grid is drawn
    // there, over the cells' copies.
    BOOL m_gridOverCells = FALSE;
    // Set with it (no mask, no backdrop picture) when the fabric under the
    // cells is filled there too: a band of rows at a time, the fabric, the
    // cells' copies and the grid lines of one band before the next, while
    // its pixels are still in the processor's cache.
    BOOL m_fabricWithCells = FALSE;
    // Set instead, with a fabric's texture, when the texture is drawn
    // there the same way (TextureMayFollowCells).
    BOOL m_textureWithCells = FALSE;
    // The screen under a copy echo. The bitmap is kept between echoes and
    // only grows, since the echo saves its area on every mouse move; the
    // flag says whether it holds pixels to put back.
    CBitmap m_savedScreen;
    CSize m_savedScreenCapacity{0, 0};
    BOOL m_savedScreenValid = FALSE;
    unsigned m_screenDiscards = 0;
    CellSink* m_cellSink = nullptr;
    int m_displayType = 1;
    int m_backstitchDisplayType = 1;
    BOOL m_controlDown = FALSE;
    // The pointer has left the view: the tool's figure (a crosshair, a
    // floating copy) is taken off and not put back by a repaint until the
    // pointer comes back.
    BOOL m_pointerGone = FALSE;
    BOOL m_pageViewSuspended = FALSE;
    CHorzRulerBar* m_horzRuler = nullptr;
    CVertRulerBar* m_vertRuler = nullptr;
    std::unique_ptr<CGarmentPanelSet> m_garmentPanels;
    std::unique_ptr<CBrowserWnd> m_browserWindow;

    DECLARE_MESSAGE_MAP()
};

// The active view; null when no design view exists.
CTavelView* GetActiveView();
// A non-null view's window becomes the drawing layer's drawing window.
CTavelView* SetActiveView(CTavelView* view);

// Program-wide display switches.
BOOL IsGridShown();
void SetGridShown(BOOL shown);
BOOL AreJumpsShown();
void SetJumpsShown(BOOL shown);
// TRUE for long-stitch documents, FALSE for stitch fonts, else the stored
// value.
BOOL IsAlternateGrid();
void SetAlternateGrid(BOOL alternate);
BOOL AreAnnotationsShown();
void SetAnnotationsShown(BOOL shown);
int GetPerforationDisplay();
void SetPerforationDisplay(int mode);

// Snapping of lace and bead points: 0 none, 1 grid, 2 pins, 3 both.
int GetSnapMode();
void SetSnapMode(int command);
void SnapPoint(CDoublePoint* point);
// Bead designs move the point to the nearest bead position; others leave
// it.
void SnapToBeadGrid(CDoublePoint* point);

// Marks a full repaint and invalidates the active view (nothing without
// one or while redrawing is suspended).
void RequestViewRedraw();
// After the design's published jumps changed: the active view repainted
// where the jumps in changed lie, or whole when changed is null or the view
// shows anything drawn outside a paint since its last whole paint.
void RequestJumpsRedraw(const std::vector<CStitchSegment>* changed);
// The full-repaint mark, cleared by the paint.
BOOL IsFullRepaintRequested();
void ClearFullRepaintRequest();
// Set by a smooth scroll, cleared by every paint.
BOOL IsMovedSincePaint();
void ClearMovedSincePaint();
// Set while CTavelView::UpdateScrollSizes runs.
BOOL IsScrollSizing();
