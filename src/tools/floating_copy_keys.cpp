#include "tools/floating_copy_keys.h"

#include "foundation/points.h"
#include "tools/current_tool.h"
#include "view/tavel_view.h"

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
    const int next = tool.orientation + 4;
    tool.orientation = next >= 8 ? next - 8 : next;
}

template <typename T>
void TurnValue(int orientation, T dx, T dy, T* outX, T* outY)
{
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
    const int s = GetCurrentToolState().scale;
    return s >= 1 ? d * s : s < -1 ? d / -s : d;
}

} // namespace

void HandleToolKey(int, int, int key)
{
    if (key != 'x' && key >= 'a' && key <= 'z')
        key = std::toupper(key);
    CurrentTool& tool = GetCurrentToolState();
    switch (key) {
    case 33:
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
