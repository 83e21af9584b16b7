// CTavelView: the window that shows one design at a zoom (a cell size in
// pixels) from a first visible column and row, with the conversions
// between view pixels and design cells, half cells, units and fractional
// design points. One view at a time is the active view. The view module
// also keeps the program-wide display switches.
#pragma once

#include "foundation/points.h"
#include "platform/framework/scroll_view.h"
#include "platform/base/windows_types.h"

class CCurve;
class CTavelDoc;

// Cell width, cell height, first column, first row.
struct ViewPosition {
    short cellWidth = 1;
    short cellHeight = 1;
    short firstColumn = 1;
    short firstRow = 1;
    bool operator==(const ViewPosition&) const = default;
};

class CTavelView : public CScrollView {
    DECLARE_DYNCREATE(CTavelView)
public:
    // Becomes the active view when there is none yet.
    CTavelView();
    ~CTavelView() override;

    void OnDraw(CDC* dc) override;

    // Cell size and origin. Sizes are kept at least 1 (1 always for
    // browser and garment documents).
    int GetCellWidth() const { return m_cellWidth; }
    int GetCellHeight() const { return m_cellHeight; }
    void SetCellWidth(int pixels);
    void SetCellHeight(int pixels);
    int GetFirstColumn() const { return m_firstColumn; }
    int GetFirstRow() const { return m_firstRow; }
    int GetFirstVisibleColumn() const { return m_firstColumn; }
    int GetFirstVisibleRow() const { return m_firstRow; }
    // Unchecked: no limit, no repaint.
    void SetFirstColumn(int column) { m_firstColumn = column; }
    void SetFirstRow(int row) { m_firstRow = row; }
    ViewPosition* GetViewPosition(ViewPosition* out) const;
    void SetViewPosition(const ViewPosition& position);
    BOOL IsInitialised() const { return m_initialised; }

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
    CShortPoint* HalfCellToPixel(CShortPoint* out, const CShortPoint& halfCells) const;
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

    void UpdateScrollSizes();

    // One curve and its control point markers, drawn on this view.
    void DrawCurve(const CCurve& curve);

    // Display state.
    int GetDisplayType() const { return m_displayType; }
    void SetDisplayType(int type);
    int GetBackstitchDisplayType() const { return m_backstitchDisplayType; }
    void SetBackstitchDisplayType(int type);
    // 0 (GetNoFabricType) when no fabric is shown.
    int GetFabricType() const { return m_fabricType; }
    void SetFabricType(int type) { m_fabricType = type; }

    // The document the view shows: its own, else the active one.
    CTavelDoc* GetViewDocument() const;
    void SetViewDocument(CTavelDoc* document) { m_document = document; }

private:
    int DesignWidth() const;
    int DesignHeight() const;
    BOOL IsPageLayout() const;
    int DocumentType() const;

    CTavelDoc* m_document = nullptr;
    BOOL m_initialised = FALSE;
    int m_cellWidth = 1;
    int m_cellHeight = 1;
    int m_firstColumn = 1;
    int m_firstRow = 1;
    int m_visibleColumns = 1;
    int m_visibleRows = 1;
    int m_displayType = 1;
    int m_backstitchDisplayType = 1;
    int m_fabricType = 0;
};

// The active view; null when no design view exists.
CTavelView* GetActiveView();
// A non-null view's window becomes the drawing layer's drawing window.
CTavelView* SetActiveView(CTavelView* view);

// Program-wide display switches.
BOOL IsGridShown();
void SetGridShown(BOOL shown);
BOOL AreAnnotationsShown();
void SetAnnotationsShown(BOOL shown);

// Marks a full repaint and invalidates the active view (nothing without
// one). The suspension of redrawing is not built yet.
void RequestViewRedraw();
// The full-repaint mark, cleared by the paint.
BOOL IsFullRepaintRequested();
void ClearFullRepaintRequest();

// Bead designs move the point to the nearest bead position; others leave
// it.
void SnapToBeadGrid(CDoublePoint* point);
