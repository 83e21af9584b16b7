/*
 * Changes the orientation and scale kept in the shared current tool, and turns offsets from an
 * anchor into view pixels by them. Key presses alter only those two fields; each conversion reads
 * them afresh, scales first, then turns, then asks the active view for the pixel. Without an
 * active view the conversions return unconverted coordinates. The lace corners depend on the two
 * placement points and the grid beneath them, not on orientation or scale.
 */
#include "tools/floating_copy_keys.h"

#include "chart/design.h"
#include "foundation/points.h"
#include "stitches/lace_grid.h"
#include "tools/current_tool.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cctype>

namespace {

void Rotate(CurrentTool& tool)
{
    // A quarter turn within its half: 4 becomes 0, 8 becomes 4.
    const int next = tool.orientation + 1;
    tool.orientation = next == 4 ? 0 : next == 8 ? 4 : next;
}

void Mirror(CurrentTool& tool)
{
    // Adding 4 modulo 8 swaps the halves and keeps the quarter turn: 1 becomes 5, and 5 becomes 1.
    const int next = tool.orientation + 4;
    tool.orientation = next >= 8 ? next - 8 : next;
}

template <typename T>
void TurnValue(int orientation, T dx, T dy, T* outX, T* outY)
{
    // Cases 4 to 7 are cases 0 to 3 with the resulting x negated, so the mirror acts after the
    // turn; Mirror's step of 4 relies on this pairing.
    switch (orientation) {
    case 1: *outX = dy; *outY = -dx; break;
    case 2: *outX = -dx; *outY = -dy; break;
    case 3: *outX = -dy; *outY = dx; break;
    case 4: *outX = -dx; *outY = dy; break;
    case 5: *outX = -dy; *outY = -dx; break;
    case 6: *outX = dx; *outY = -dy; break;
    case 7: *outX = dy; *outY = dx; break;
    default: *outX = dx; *outY = dy; break;
    }
}

// An offset scaled by the current tool's scale: multiplied, or divided by
// the magnitude of a negative scale.
template <typename T>
T ScaledOffset(T d)
{
    // Scales 0 and -1 leave the offset as it is. Whole cells truncate towards zero: 5 at scale -2
    // gives 2, where a double gives 2.5.
    const int s = GetCurrentToolState().scale;
    return s >= 1 ? d * s : s < -1 ? d / -s : d;
}

} // namespace

void HandleToolKey(int, int, int key)
{
    // "x" must stay lower case here, because a capital "X" matches no case below.
    if (key != 'x' && key >= 'a' && key <= 'z')
        key = std::toupper(key);
    CurrentTool& tool = GetCurrentToolState();
    switch (key) {
    case 33:
        // The scale runs -3, -2, 1, 2, so -2 steps straight to 1 and, in the next case, 1 steps
        // back to -2.
        tool.scale = tool.scale + 1 == -1 ? 1 : tool.scale + 1;
        break;
    case 34:
        tool.scale = tool.scale - 1 == 0 ? -2 : tool.scale - 1;
        break;
    case 'T':
        Rotate(tool);
        break;
    case 'R':
        Mirror(tool);
        break;
    // The net effect negates the resulting y: 0 passes through 1 and 2 to 6.
    case 'J':
        Rotate(tool);
        Rotate(tool);
        Mirror(tool);
        break;
    case 'x':
        Rotate(tool);
        Mirror(tool);
        break;
    default:
        break;
    }
}

void TurnOffset(int orientation, int dx, int dy, int* outX, int* outY)
{
    TurnValue(orientation, dx, dy, outX, outY);
}

CPoint OrientedCellToPixel(int column, int row, int dx, int dy)
{
    int tx, ty;
    // At scale 2 and orientation 1, the offset (3, 1) becomes (6, 2) and then (2, -6).
    TurnOffset(GetCurrentToolState().orientation, ScaledOffset(dx), ScaledOffset(dy), &tx, &ty);
    CTavelView* view = GetActiveView();
    if (!view)
        return CPoint(column + tx, row + ty);
    return CPoint(view->CellToPixelX(column + tx), view->CellToPixelY(row + ty));
}

CPoint OrientedDesignPointToPixel(double x, double y, double dx, double dy)
{
    double tx, ty;
    TurnValue(GetCurrentToolState().orientation, ScaledOffset(dx), ScaledOffset(dy), &tx, &ty);
    CTavelView* view = GetActiveView();
    if (!view)
        return CPoint((int)(x + tx), (int)(y + ty));
    CShortPoint pixel;
    view->DesignCoordsToPixel(&pixel, x + tx, y + ty);
    return CPoint(pixel.x, pixel.y);
}

void ComputeLaceCopyCorners()
{
    CurrentTool& tool = GetCurrentToolState();
    const CDoublePoint a = tool.placement1, b = tool.placement2;
    const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    CDoublePoint* corners = tool.laceCorners;
    corners[0] = CDoublePoint(left, top);
    corners[1] = CDoublePoint(right, top);
    corners[2] = CDoublePoint(right, bottom);
    corners[3] = CDoublePoint(left, bottom);
    CDesign* design = GetActiveDesign();
    // The centre alone picks the grid, so all four corners are converted by the same lattice even
    // where the rectangle extends past that section.
    const CLaceGrid* grid =
        design ? design->FindGridAt(CDoublePoint((left + right) / 2, (top + bottom) / 2)) : nullptr;
    if (!grid) {
        tool.laceOrigin = CDoublePoint(0, 0);
        return;
    }
    for (int i = 0; i < 4; i++)
        corners[i] = grid->ToLattice(corners[i]);
    // Taken after the loop, so that the origin is in lattice coordinates like the corners.
    tool.laceOrigin = corners[0];
}

void GetPlacedCopyRectLace(const CDoublePoint& at, double width, double height, CPoint* corner1, CPoint* corner2)
{
    const CurrentTool& tool = GetCurrentToolState();
    const double w = ScaledOffset(width), h = ScaledOffset(height);
    CDoublePoint a, b;
    GetOrientedBlockCorners(tool.orientation, at.x, at.y, w, h, &a.x, &a.y, &b.x, &b.y);
    CTavelView* view = GetActiveView();
    // These truncated design units are the result when there is no view.
    CShortPoint pa((short)a.x, (short)a.y), pb((short)b.x, (short)b.y);
    if (view) {
        view->DesignPointToPixel(&pa, a);
        view->DesignPointToPixel(&pb, b);
    }
    *corner1 = CPoint(pa.x, pa.y);
    *corner2 = CPoint(pb.x, pb.y);
}
