/*
 * Converts between view pixels and the positions the current tool draws at: snapped pixels, design
 * points and the tool grid. Each conversion goes through the active view, so its result holds only
 * while that view's scale and scroll position stay the same. The snap functions also read the
 * shared tool state, and the grid functions the current tool mode and stitch; a change to either
 * between two calls changes what the same number means. The two square constraints and the curve
 * handle build on this for dragged shapes.
 */
#include "tools/tool_coordinates.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "stitches/stitch_code_kinds.h"
#include "tools/active_design_queries.h"
#include "tools/current_tool.h"
#include "tools/lace_tools.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"

#include <cmath>

namespace {

constexpr ColourIndex kXorColour = -17;

// The snap of one axis; cellToPixel and friends are the view's
// conversions for that axis.
template <class ToHalf, class FromHalf, class ToCell, class FromCell, class ToUnits, class FromUnits>
int Snap(int p, ToHalf toHalf, FromHalf fromHalf, ToCell toCell, FromCell fromCell, ToUnits toUnits,
         FromUnits fromUnits)
{
    switch (GetCurrentToolState().snapKind) {
    case 0: {
        int half = toHalf(p);
        if (half % 2 == 0)
            half++;
        return fromHalf(half);
    }
    case 1:
        return fromCell(toCell(p));
    case 2: {
        int quarter = toUnits(p);
        // Works as for half cells, with four units to a cell: in cell 3, units 12 and 13 give 13,
        // while 14 and 15 give 15, the centres of its two halves on this axis.
        if (quarter % 2 == 0)
            quarter++;
        return fromUnits(quarter);
    }
    case 3:
        return fromHalf(toHalf(p));
    default:
        return p;
    }
}

} // namespace

int SnapPixelX(int x)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return x;
    return Snap(
        x, [&](int p) { return view->PixelToHalfCellX(p); }, [&](int h) { return view->HalfCellToPixelX(h); },
        [&](int p) { return view->PixelToCellX(p); }, [&](int c) { return view->CellToPixelX(c); },
        [&](int p) { return view->PixelToUnitsX(p, 4); }, [&](int u) { return view->UnitsToPixelX(u, 4); });
}

int SnapPixelY(int y)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return y;
    return Snap(
        y, [&](int p) { return view->PixelToHalfCellY(p); }, [&](int h) { return view->HalfCellToPixelY(h); },
        [&](int p) { return view->PixelToCellY(p); }, [&](int c) { return view->CellToPixelY(c); },
        [&](int p) { return view->PixelToUnitsY(p, 4); }, [&](int u) { return view->UnitsToPixelY(u, 4); });
}

CDoublePoint SnapPixelToDesignPoint(int x, int y)
{
    CDoublePoint point(x, y);
    CTavelView* view = GetActiveView();
    if (!view)
        return point;
    view->PixelToDesignPoint(&point, CShortPoint((short)x, (short)y));
    if (IsBeadDesign())
        SnapToBeadGrid(&point);
    else
        SnapPoint(&point);
    return point;
}

CPoint SnapPixelToDesignPixel(int x, int y)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return CPoint(x, y);
    CShortPoint pixel;
    view->DesignPointToPixel(&pixel, SnapPixelToDesignPoint(x, y));
    return CPoint(pixel.x, pixel.y);
}

CPoint PixelToBeadCorner(int x, int y, int corner)
{
    CTavelView* view = GetActiveView();
    CTavelDoc* document = GetActiveDocument();
    if (!view || !document)
        return CPoint(x, y);
    CDoublePoint point;
    view->PixelToDesignPoint(&point, CShortPoint((short)x, (short)y));
    SnapToBeadGrid(&point);
    // Both axes take the same sign, so only two opposite corners can result. The sign is a double,
    // which keeps the halves below in floating point: a cell width of 5 moves the point by 2.5.
    const double sign = corner == 1 ? -1.0 : 1.0;
    point.x += sign * document->GetBeadCellWidth() / 2;
    point.y += sign * document->GetBeadCellHeight() / 2;
    CShortPoint pixel;
    view->DesignPointToPixel(&pixel, point);
    return CPoint(pixel.x, pixel.y);
}

int GetToolGridUnitsPerCell()
{
    // Mode 1 is tested first, so it works in whole cells even when a line or knot stitch is
    // current.
    if (GetCurrentToolMode() == 1 || (!CurrentStitchIsLineOrKnot() && !CurrentStitchIsOver1()))
        return 1;
    return 2;
}

namespace {

using ViewAxis = int (CTavelView::*)(int) const;

// A pixel to the tool grid on one axis, through the view's conversions of
// that axis to cells and to half cells.
int PixelToToolGrid(int pixel, ViewAxis toCell, ViewAxis toHalfCell)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return 0;
    if (GetToolGridUnitsPerCell() == 1)
        return (view->*toCell)(pixel);
    // A full-length line gets only even values: a pixel in cell 3 gives 6, where the half-cell
    // conversion gives 6 or 7. Both share one scale of two units per cell.
    return CurrentStitchIsFullLengthLine() ? (view->*toCell)(pixel) * 2 : (view->*toHalfCell)(pixel);
}

// The way back, through the conversions from cells and from half cells.
int ToolGridToPixel(int g, ViewAxis fromCell, ViewAxis fromHalfCell)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return g;
    if (GetToolGridUnitsPerCell() == 1)
        return (view->*fromCell)(g);
    // Halving undoes the doubling in PixelToToolGrid, so both functions must branch on the same
    // conditions.
    return CurrentStitchIsFullLengthLine() ? (view->*fromCell)(g / 2) : (view->*fromHalfCell)(g);
}

} // namespace

int PixelToToolGridX(int x)
{
    return PixelToToolGrid(x, &CTavelView::PixelToCellX, &CTavelView::PixelToHalfCellX);
}

int PixelToToolGridY(int y)
{
    return PixelToToolGrid(y, &CTavelView::PixelToCellY, &CTavelView::PixelToHalfCellY);
}

int ToolGridToPixelX(int g)
{
    return ToolGridToPixel(g, &CTavelView::CellToPixelX, &CTavelView::HalfCellToPixelX);
}

int ToolGridToPixelY(int g)
{
    return ToolGridToPixel(g, &CTavelView::CellToPixelY, &CTavelView::HalfCellToPixelY);
}

void ConstrainToSquare(const CDoublePoint& anchor, CDoublePoint& point)
{
    const double dx = std::fabs(point.x - anchor.x), dy = std::fabs(point.y - anchor.y);
    // With anchor (10, 10) and point (16, 7) the distances are 6 and 3, so y moves to 4 and stays
    // above the anchor. A point level with the anchor on the moved axis goes to the larger side.
    if (dx > dy)
        point.y = point.y < anchor.y ? anchor.y - dx : anchor.y + dx;
    else
        point.x = point.x < anchor.x ? anchor.x - dy : anchor.x + dy;
}

void ConstrainToSquareOnFabric(const CShortPoint& anchor, CShortPoint& point)
{
    const double aspect = GetFabricStitchAspect();
    const auto halfUp = [](double v) { return std::floor(v + 0.5); };
    // With aspect 2, anchor (0, 0) and point (40, 10), x shrinks to 20, squaring raises y to 20,
    // and scaling back gives (40, 20). The aspect must not be zero. Rounding here keeps the
    // distances whole, so the cast of y below drops nothing.
    CDoublePoint squared(anchor.x + halfUp((point.x - anchor.x) / aspect), point.y);
    ConstrainToSquare(CDoublePoint(anchor.x, anchor.y), squared);
    point.x = (short)(anchor.x + halfUp((squared.x - anchor.x) * aspect));
    point.y = (short)squared.y;
}

void DrawCurvePointHandle(int x, int y, BOOL filled)
{
    // The centre is snapped anew on each call, so the call that removes a handle needs the same
    // snap kind, view position and filled flag as the one that drew it.
    const int cx = SnapPixelX(x), cy = SnapPixelY(y);
    if (filled)
        FillColourRect(cx - 4, cy - 4, cx + 4, cy + 4, kXorColour);
    else
        DrawColourRectOutline(CShortPoint((short)(cx - 4), (short)(cy - 4)),
                              CShortPoint((short)(cx + 4), (short)(cy + 4)), kXorColour);
}
