// The segment-level drawing aids: pulled-in ends, the knot glyph on the
// view and on devices, and the nudge of a diagonal over a three-quarter
// stitch.
#include "chart/cell.h"
#include "chart/design.h"
#include "foundation/geometry.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "platform/gdi/cdc.h"
#include "printing/output_device.h"
#include "stitches/knot_bead_glyphs.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/view_draw_scope.h"

#include <algorithm>
#include <cmath>

namespace {

// Written only by pulls of more than 0.75 cell; a shorter line returns early and leaves the answer
// of the pull before it.
BOOL g_lastPullLimited = FALSE;

// PullPointToward with the distance d between the points given.
CDoublePoint PullPointTowardAt(CDoublePoint toward, CDoublePoint from, double width, double d)
{
    // This early return also keeps the division by d below away from zero.
    if (d <= 0.75)
        return from;
    double s = width / 2 + 0.1;
    g_lastPullLimited = FALSE;
    // With width 1 and d 1.2, s starts at 0.6 and the ends would meet; s becomes 0.55, so pulling
    // both ends leaves 0.1 cell between them.
    if (d - 2 * s < 0.1) {
        s = (d - 0.1) / 2;
        g_lastPullLimited = TRUE;
    }
    return from + (toward - from) * (s / d);
}

} // namespace

CDoublePoint PullPointToward(CDoublePoint toward, CDoublePoint from, double width)
{
    return PullPointTowardAt(toward, from, width, PointDistance(toward, from));
}

BOOL WasLastPullLimited()
{
    return g_lastPullLimited;
}

CDoublePoint CLineSegment::GetPulledStart(double width) const
{
    return PullPointToward(GetEnd(), GetStart(), width);
}

CDoublePoint CLineSegment::GetPulledEnd(double width) const
{
    return PullPointToward(GetStart(), GetEnd(), width);
}

void CLineSegment::GetPulledEnds(double width, CDoublePoint* start, CDoublePoint* end) const
{
    // The distance is the same either way round: worked out once.
    const CDoublePoint s = GetStart(), e = GetEnd();
    const double d = PointDistance(e, s);
    *start = PullPointTowardAt(e, s, width, d);
    *end = PullPointTowardAt(s, e, width, d);
}

CShortPoint MapDesignPointToDevice(const CDoublePoint& point, int originX, int originY, int cellWidth,
                                   int cellHeight)
{
    // Rounds before taking off the origin, so moving the origin shifts points by whole cells
    // without changing their rounding. With cell width 10, x 2.25 and origin 1, this gives 23 - 10
    // = 13.
    int x = (int)(cellWidth * point.x + 0.5) - originX * cellWidth;
    int y = (int)(cellHeight * point.y + 0.5) - originY * cellHeight;
    return CShortPoint((short)x, (short)y);
}

void CLineSegment::DrawKnotOnScreen(CShortPoint pixel, int size, int colour) const
{
    // Inside an open section the knot goes where the rest of the paint
    // goes; only outside one does it open a section on the view window.
    CDrawingSectionGuard section;
    // Without a device context nothing is drawn.
    if (HDC dc = GetDrawingDC()) {
        COutputDevice device(CDC::FromHandle(dc));
        DrawFrenchKnotGlyph(&device, pixel, size, ColourIndexToColorRef(colour),
                            HalveColour(ColourIndexToRgb(colour)));
    }
}

void CLineSegment::DrawKnotOnOutput(COutputDevice* device, int originX, int originY, int cellWidth, int cellHeight,
                                    COLORREF colour) const
{
    CShortPoint centre = MapDesignPointToDevice(GetStart(), originX, originY, cellWidth, cellHeight);
    DrawFrenchKnotGlyph(device, centre, cellWidth / 2, colour, HalveColour(colour));
}

// Shifts the line in place, and only when it is exactly one cell's diagonal, corner to corner,
// over a three-quarter cell inside the design. In other cases the line is left as it was.
void CLineList::NudgeDiagonalOverThreeQuarter(CLineSegment& line, double widthInCells)
{
    CDesign* design = GetActiveDesign();
    // Wider lines move less: a width of 0.1 gives about 0.133 cell, and from about 0.367 up there
    // is no shift.
    double o = (0.3666666666666667 - widthInCells) / 2;
    if (!design || !(o > 0))
        return;
    CIntPoint a = line.GetStartFixed(), b = line.GetEndFixed();
    if (a.x % 256 || a.y % 256 || b.x % 256 || b.y % 256)
        return;
    if (std::abs(b.x - a.x) != 256 || std::abs(b.y - a.y) != 256)
        return;
    // The smaller coordinates give the cell's top-left corner, whichever way the line runs.
    int column = std::min(a.x, b.x) / 256, row = std::min(a.y, b.y) / 256;
    if (column < 0 || row < 0 || column >= design->GetWidth() || row >= design->GetHeight())
        return;
    CCell* cell = design->GetCellAt(column, row);
    if (!cell || !cell->IsThreeQuarter(TRUE))
        return;
    int q0 = cell->GetTopLeft(), q2 = cell->GetTopRight(), q3 = cell->GetBottomRight();
    double dx = 0, dy = 0;
    // When three quarters match, the shift goes toward the corner of the fourth. If top-left and
    // top-right agree but bottom-right differs, both offsets are positive, down and to the right.
    if (q0 != q3) {
        dx = dy = q2 == q0 ? o : -o;
    } else if (q2 == q0) {
        // Here top-left, top-right and bottom-right agree, so the shift is toward the bottom-left.
        dx = -o;
        dy = o;
    } else {
        dx = o;
        dy = -o;
    }
    CDoublePoint shift(dx, dy);
    // Both ends take the same shift, rounded to 1/256 cell, so 0.133 moves each by 34 units and
    // the line stays parallel.
    line.SetStart(line.GetStart() + shift);
    line.SetEnd(line.GetEnd() + shift);
}
