/*
 * Draws the temporary figures that follow the pointer while a lace or bead tool is in use.
 * DrawLaceFeedbackGroup picks the figure by group number; the figure reads the anchors, placement
 * points, orientation and scale from the shared current tool state, snaps them and the pointer,
 * and sends its lines through the inverting helpers. Showing and hiding run the same code, so a
 * figure is erased only if pointer and tool state are the same in both calls. The spider, leaf and
 * tally repeat the arithmetic of the functions that place them, and a change to one side has to be
 * made on the other.
 */
#include "tools/lace_feedback.h"

#include "chart/design.h"
#include "chart/tally.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "tools/active_design_queries.h"
#include "tools/current_tool.h"
#include "tools/floating_copy_at_point.h"
#include "tools/floating_copy_keys.h"
#include "tools/lace_tools.h"
#include "tools/point_transform.h"
#include "tools/tool_coordinates.h"
#include "tools/tool_feedback.h"
#include "tools/tool_points.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>

namespace {

// Clamping comes before the cast because a figure can reach far off screen, and a coordinate
// beyond 16 bits would otherwise come out on the wrong side. An x of 40000 becomes 32767.
CShortPoint ShortPixelOf(double x, double y)
{
    return CShortPoint((short)std::clamp(x, -32768.0, 32767.0), (short)std::clamp(y, -32768.0, 32767.0));
}

CShortPoint PixelOfDesignPoint(const CDoublePoint& point)
{
    CShortPoint pixel;
    if (CTavelView* view = GetActiveView())
        view->DesignPointToPixel(&pixel, point);
    return pixel;
}

// Without a view the pixel's own numbers come back as the point.
CDoublePoint FeedbackDesignPointOf(const CPoint& pixel)
{
    CDoublePoint point(pixel.x, pixel.y);
    if (CTavelView* view = GetActiveView())
        view->PixelToDesignPoint(&point, CShortPoint((short)pixel.x, (short)pixel.y));
    return point;
}

// Inverting is its own reverse: the second drawing of the same line restores the pixels below it,
// with no copy of the screen needed.
void XorShortLine(const CShortPoint& a, const CShortPoint& b, int width)
{
    DrawColourLine(a, b, COLOUR_INVERT, width);
}

void XorDesignLine(const CDoublePoint& a, const CDoublePoint& b, int width)
{
    XorShortLine(PixelOfDesignPoint(a), PixelOfDesignPoint(b), width);
}

int HalfWidth()
{
    return GetFeedbackStitchWidth() / 2;
}

// The corners must be given in order round the figure; the remainder joins the last one back to
// the first.
void Quadrilateral(const CDoublePoint corners[4])
{
    for (int i = 0; i < 4; ++i)
        XorDesignLine(corners[i], corners[(i + 1) % 4], HalfWidth());
}

// Groups 40 and 42: the ground diamond under the pointer.
void DrawGroundDiamond(const CPoint& pointer)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    // Only the first corner is filled, with the pointer's position. The lookup uses it to find the
    // unit and fills in the rest, and when it finds none nothing is drawn.
    CDoublePoint corners[4] = {FeedbackDesignPointOf(pointer)};
    const BOOL found =
        DesignType() == DESIGN_TORCHON ? FindTorchonGroundUnit(corners) : document->GetDiamondPins(corners);
    if (found)
        Quadrilateral(corners);
}

// Group 41: the legs of the spider from the anchor to the pointer.
void DrawSpider(const CPoint& pointer)
{
    const CurrentTool& tool = GetCurrentToolState();
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CDoublePoint a = SnapPixelToDesignPoint(tool.anchor1.x, tool.anchor1.y);
    CDoublePoint b = SnapPixelToDesignPoint(pointer.x, pointer.y);
    // Kept before PrepareLine, which may change both points: the finished figure is turned about
    // the anchor as it was entered.
    const CDoublePoint anchor = a;
    double s = 1.0;
    BOOL changed = FALSE, rings = FALSE;
    if (DesignType() == DESIGN_LACE) {
        if (!document->PrepareLine(&a, &b, &changed, &rings))
            return;
        // The spacing of pins down a column against one step across. It is used as a divisor
        // below, so anything not above zero is replaced by 1.
        s = document->GetColumnPinSpacingAt(a);
        if (!(s > 0))
            s = 1.0;
    }
    if (tool.anchor1 == pointer)
        return;
    const int width = HalfWidth();
    // Here the document itself supplies the four leg ends of each step k, and steps for which it
    // has none are skipped.
    if (rings) {
        const double n = document->LatticeMidpoint(&a, &b);
        for (int k = 0; k <= 2 * n + 1; ++k) {
            CDoublePoint points[5] = {a};
            if (!document->GetSpiderPoints(points, n, k))
                continue;
            for (int leg = 1; leg <= 4; ++leg)
                XorDesignLine(a, points[leg], width);
        }
        return;
    }
    // Straightens the drag along its longer direction and adds the shorter part to it, with
    // heights measured in units of s. With s = 1, a drag from (0, 0) to (2, 4) becomes one from
    // (0, 0) to (0, 6).
    if (std::fabs(a.y - b.y) / s >= std::fabs(a.x - b.x)) {
        const double shift = std::fabs(a.x - b.x) * s;
        b.y += b.y > a.y ? shift : -shift;
        b.x = a.x;
    } else {
        const double shift = std::fabs(a.y - b.y) / s;
        b.x += b.x > a.x ? shift : -shift;
        b.y = a.y;
    }
    const CDoublePoint m = (a + b) * 0.5;
    // Half the length of the straightened drag, in steps across. One of the two terms is zero,
    // since the drag now runs along one axis. For the drag from (0, 0) to (0, 6), m is (0, 3) and
    // r is 3.
    const double r = std::fabs(b.x - m.x) + std::fabs(b.y - m.y) / s;
    // Leaves the fractional part of r, so that half steps counted from f also reach r. The limit
    // lies just under 1 so that a whole number spoilt by rounding still comes down to about 0.
    double f = r;
    while (f >= 0.999)
        f -= 1;
    auto turn = [&](const CDoublePoint& p) { return changed ? document->RotateAboutPoint(p, anchor, 1) : p; };
    const CDoublePoint centre = turn(m);
    for (int k = 0; k <= 2 * r + 1; ++k) {
        // The leg ends lie on a diamond round m: what t gains across, u loses down. With r = 3, s
        // = 1 and f = 0, t takes 0.5, 1, 1.5, 2 and 2.5 while u falls from 2.5 to 0.5, which gives
        // 20 legs.
        const double t = k / 2.0 + f, u = r * s - s * t;
        // Drops the points of the diamond, where two of the four ends would fall together, and the
        // steps that have run past r.
        if (!(t > 0.1 && u >= 0.1))
            continue;
        const CDoublePoint ends[4] = {{m.x + t, m.y + u}, {m.x - t, m.y + u}, {m.x + t, m.y - u}, {m.x - t, m.y - u}};
        for (const CDoublePoint& end : ends)
            XorDesignLine(centre, turn(end), width);
    }
}

// Group 44: the cross at the cell corner or centre a knot or pin takes.
void DrawKnotCross(const CPoint& pointer)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    CPoint p = pointer;
    if (DesignType() == DESIGN_BEAD) {
        p = SnapPixelToDesignPixel(pointer.x, pointer.y);
    } else {
        int hx = view->PixelToHalfCellX(pointer.x), hy = view->PixelToHalfCellY(pointer.y);
        // Both half-cell numbers even is a cell corner, both odd a cell centre; a mixed pair is
        // the middle of an edge and is not allowed. The odd number is lowered, so (7, 4) becomes
        // (6, 4), a corner.
        if ((hx & 1) != (hy & 1)) {
            if (hx & 1)
                hx--;
            else
                hy--;
        }
        p = CPoint(view->HalfCellToPixelX(hx), view->HalfCellToPixelY(hy));
    }
    DrawCrosshair(p.x, p.y, COLOUR_INVERT, FALSE);
}

// With snapping off the pixel is used as it is, so these boxes follow the pointer freely.
CPoint SnappedWhenSnapping(const CPoint& p)
{
    return GetSnapMode() != 0 ? SnapPixelToDesignPixel(p.x, p.y) : p;
}

// Group 45: the box of the corner tool, slanted by the grid angle.
void DrawSlantedBox(const CPoint& pointer)
{
    const CurrentTool& tool = GetCurrentToolState();
    CTavelDoc* document = GetActiveDocument();
    const CPoint p = SnappedWhenSnapping(pointer), q = SnappedWhenSnapping(tool.anchor1);
    const double g = document ? document->GetGridAngleAt(FeedbackDesignPointOf(q)) : 0.0;
    const double t = std::tan(g);
    // The height by which the slanted side climbs over the box's width. An angle of zero, also
    // used when there is no document, would divide by zero and gives a level side instead.
    const int l = t != 0 ? (int)(std::abs(p.x - q.x) / t) : 0;
    const CPoint r(q.x, p.y);
    // The fourth corner moves away from the pointer's side. With p = (140, 200), q = (100, 100)
    // and t = 1, l is 40 and s is (140, 60), so the side at q slopes while the one at p stays
    // level.
    const CPoint s(p.x, q.y < p.y ? q.y - l : q.y + l);
    const CPoint corners[5] = {p, r, q, s, p};
    for (int i = 0; i < 4; ++i)
        XorShortLine(ShortPixelOf(corners[i].x, corners[i].y), ShortPixelOf(corners[i + 1].x, corners[i + 1].y), 3);
}

// Group 46: the outline being entered, on to the pointer.
void DrawEnteredOutline(const CPoint& pointer)
{
    const std::vector<CDoublePoint>& points = GetToolDoublePoints();
    for (size_t i = 1; i < points.size(); ++i)
        XorDesignLine(points[i - 1], points[i], 3);
    const CPoint p = SnapPixelToDesignPixel(pointer.x, pointer.y);
    // The entered points are design points but the pointer is already a pixel, so only the last
    // entered point is converted.
    if (!points.empty())
        XorShortLine(PixelOfDesignPoint(points.back()), ShortPixelOf(p.x, p.y), 3);
    DrawCrosshair(p.x, p.y, COLOUR_INVERT, FALSE);
}

// Group 48: the lens of a leaf.
void DrawLeaf(const CPoint& pointer)
{
    const CurrentTool& tool = GetCurrentToolState();
    auto snap = [&](const CPoint& a) {
        return tool.snapKind == 5 ? SnapPixelToDesignPixel(a.x, a.y) : CPoint(SnapPixelX(a.x), SnapPixelY(a.y));
    };
    CPoint p = snap(pointer), q = snap(tool.anchor1);
    // Puts the lower point of the screen in p, so that the arcsine below is enough to give the
    // direction of the line without a test of quadrants.
    if (p.y < q.y)
        std::swap(p, q);
    const double d = std::hypot(p.x - q.x, p.y - q.y);
    // Two equal points give no direction and no figure.
    if (!(d > 0))
        return;
    // The clamp keeps a quotient that rounding has pushed just past 1 from making the arcsine
    // undefined.
    const double h = std::asin(std::clamp((q.x - p.x) / d, -1.0, 1.0));
    const CPoint m((p.x + q.x) / 2, (p.y + q.y) / 2);
    // Each arc bulges from the middle by a fifth of the leaf's length, at right angles to it. For
    // p = (0, 100) and q = (0, 0), h is 0 and the arcs pass through (20, 50) and (-20, 50).
    const double o = 0.2 * d;
    const int ox = (int)(std::cos(h) * o), oy = (int)(std::sin(h) * o);
    const int width = GetFeedbackStitchWidth();
    DrawColourArcThrough(ShortPixelOf(p.x, p.y), ShortPixelOf(m.x + ox, m.y + oy), ShortPixelOf(q.x, q.y), COLOUR_INVERT, width);
    DrawColourArcThrough(ShortPixelOf(p.x, p.y), ShortPixelOf(m.x - ox, m.y - oy), ShortPixelOf(q.x, q.y), COLOUR_INVERT, width);
}

// Group 49: the tally under the pointer.
void DrawTally(const CPoint& pointer)
{
    CTavelDoc* document = GetActiveDocument();
    // A tally on a hidden layer would not be seen after placing, so it gets no preview either.
    if (!document || !document->GetLayerState().IsLayerVisible(7))
        return;
    CRotatedRectItem tally(GetTallyWidth() / 100.0, GetTallyHeight() / 100.0,
                           SnapPixelToDesignPoint(pointer.x, pointer.y), 0.0);
    // The alignment can refuse the position. PlaceTally makes the same test, so a tally is
    // previewed only where it could be added.
    if (document->AlignItemRotation(&tally))
        tally.Draw(FALSE, TRUE);
}

// Group 51: the outline of the copied lines placed at the placement point
// with the copy's orientation and scale; it does not follow the pointer.
// The corner tool keeps its direction code (10 and more) as the
// orientation, which mirrors its outline across the corner's diagonal
// through the inside point: the preview shows where the corner's second
// edging will lie.
void DrawPlacedOutline()
{
    const CurrentTool& tool = GetCurrentToolState();
    const std::vector<CDoublePoint>& points = GetToolDoublePoints();
    const CPointTransform transform(0, 0, tool.placement1.x, tool.placement1.y, tool.orientation, tool.scale);
    for (size_t i = 1; i < points.size(); ++i) {
        CDoublePoint a, b;
        transform.TransformLine(points[i - 1], points[i], &a, &b);
        XorDesignLine(a, b, 3);
    }
}

bool LaceCopyEcho()
{
    return GetShowCopyEcho() != 0;
}

// The second outline lies one pixel outside the first only when a is the top left corner and b the
// bottom right one.
void XorDoubleOutline(const CPoint& a, const CPoint& b)
{
    DrawColourRectOutline(ShortPixelOf(a.x, a.y), ShortPixelOf(b.x, b.y), COLOUR_INVERT);
    DrawColourRectOutline(ShortPixelOf(a.x - 1, a.y - 1), ShortPixelOf(b.x + 1, b.y + 1), COLOUR_INVERT);
}

// Group 39: the floating copy at the pointer's design point, in its
// placed outline; with the copy echo its lines and tallies are drawn over
// the saved screen, which hiding puts back.
void DrawLaceFloatingCopy(const CPoint& pointer, BOOL show)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    const CurrentTool& tool = GetCurrentToolState();
    const CDoublePoint at = SnapPixelToDesignPoint(pointer.x, pointer.y);
    // The placement points are the two corners of the copied area in either order, hence the
    // absolute values.
    const double width = std::fabs(tool.placement2.x - tool.placement1.x);
    const double height = std::fabs(tool.placement2.y - tool.placement1.y);
    CPoint c1, c2;
    GetPlacedCopyRectLace(at, width, height, &c1, &c2);
    if (DesignType() == DESIGN_BEAD) {
        // The two corners are rounded in different directions, as for the bead selection box, so
        // that the outline takes in whole beads.
        c1 = PixelToBeadCorner(c1.x, c1.y, 1);
        c2 = PixelToBeadCorner(c2.x, c2.y, 4);
    }
    constexpr int kMargin = 25;
    // The placed corners may come in either order, so the area is ordered here. The margin leaves
    // room for the outline, which reaches a pixel beyond the corners.
    const CRect area(std::min(c1.x, c2.x) - kMargin, std::min(c1.y, c2.y) - kMargin,
                     std::max(c1.x, c2.x) + kMargin, std::max(c1.y, c2.y) + kMargin);
    if (!show) {
        if (LaceCopyEcho())
            view->RestoreScreenArea(area.left, area.top, area.right, area.bottom);
        else
            XorDoubleOutline(c1, c2);
        return;
    }
    // The save has to come before the outline and the lines are drawn, or restoring would bring
    // them back with the screen.
    if (LaceCopyEcho())
        view->SaveScreenArea(area.left, area.top, area.right, area.bottom);
    XorDoubleOutline(c1, c2);
    if (LaceCopyEcho())
        DrawFloatingLines(at.x, at.y, tool.orientation, tool.scale);
}

// Group 52: the floating copy on the lace section under the pointer; only
// the copy echo shows it, over the saved client area.
void DrawLaceGridFloatingCopy(const CPoint& pointer, BOOL show)
{
    CTavelView* view = GetActiveView();
    CTavelDoc* document = GetActiveDocument();
    if (!view || !document || !LaceCopyEcho())
        return;
    const CDoublePoint at = SnapPixelToDesignPoint(pointer.x, pointer.y);
    // The same test runs for showing and hiding, so off a lace section the client area is neither
    // saved nor restored.
    if (!document->FindGridAt(at))
        return;
    if (!show) {
        view->RestoreClientArea();
        return;
    }
    view->SaveClientArea(TRUE);
    const CurrentTool& tool = GetCurrentToolState();
    DrawFloatingLines(at.x, at.y, tool.orientation, tool.scale);
}

// Group 47: the outline of design points placed at the pointer with the
// copy's orientation and scale.
void DrawPlacedLaceOutline(const CPoint& pointer)
{
    const std::vector<CDoublePoint>& points = GetToolDoublePoints();
    const CDoublePoint q = SnapPixelToDesignPoint(pointer.x, pointer.y);
    CDoublePoint low, high;
    GetToolDoublePointBounds(&low, &high);
    auto placed = [&](const CDoublePoint& p) {
        // Points are taken relative to the low corner of their bounds, so that this corner lands
        // on the pointer whatever place the outline was copied from.
        const CPoint pixel = OrientedDesignPointToPixel(q.x, q.y, p.x - low.x, p.y - low.y);
        return ShortPixelOf(pixel.x, pixel.y);
    };
    for (size_t i = 1; i < points.size(); ++i)
        XorShortLine(placed(points[i - 1]), placed(points[i]), 3);
    const CShortPoint pixel = PixelOfDesignPoint(q);
    DrawCrosshair(pixel.x, pixel.y, COLOUR_INVERT, FALSE);
}

// Group 55: a square from the anchor to the pointer.
void DrawLaceSquare(const CPoint& pointer)
{
    const CurrentTool& tool = GetCurrentToolState();
    const CDoublePoint a = SnapPixelToDesignPoint(tool.anchor1.x, tool.anchor1.y);
    CDoublePoint c = SnapPixelToDesignPoint(pointer.x, pointer.y);
    // The square is made in design units and only its two opposite corners are converted, so on
    // screen it takes the proportions of the grid.
    ConstrainToSquare(a, c);
    const CShortPoint pa = PixelOfDesignPoint(a), pc = PixelOfDesignPoint(c);
    const CShortPoint corners[5] = {pa, CShortPoint(pc.x, pa.y), pc, CShortPoint(pa.x, pc.y), pa};
    for (int i = 0; i < 4; ++i)
        XorShortLine(corners[i], corners[i + 1], GetFeedbackStitchWidth());
}

} // namespace

// The corners are sorted so that the second outline falls outside the first whichever way the drag
// runs.
void DrawLaceSelectionRectangle(const CPoint& pointer)
{
    const CurrentTool& tool = GetCurrentToolState();
    const CPoint p = SnappedWhenSnapping(pointer), q = SnappedWhenSnapping(tool.anchor1);
    XorDoubleOutline(CPoint(std::min(p.x, q.x), std::min(p.y, q.y)), CPoint(std::max(p.x, q.x), std::max(p.y, q.y)));
}

void DrawBeadSelectionRectangle(const CPoint& pointer)
{
    const CPoint anchor = GetCurrentToolState().anchor1;
    const CPoint a = PixelToBeadCorner(std::min(pointer.x, anchor.x), std::min(pointer.y, anchor.y), 1);
    const CPoint b = PixelToBeadCorner(std::max(pointer.x, anchor.x), std::max(pointer.y, anchor.y), 4);
    XorDoubleOutline(a, b);
}

// Only groups 39 and 52 use show, because they may restore a saved screen. The others invert the
// same lines for both calls, so calls to show and hide must alternate.
BOOL DrawLaceFeedbackGroup(int group, const CPoint& pointer, BOOL show)
{
    switch (group) {
    case 39: DrawLaceFloatingCopy(pointer, show); break;
    case 47: DrawPlacedLaceOutline(pointer); break;
    case 52: DrawLaceGridFloatingCopy(pointer, show); break;
    case 40: case 42: DrawGroundDiamond(pointer); break;
    case 41: DrawSpider(pointer); break;
    case 44: DrawKnotCross(pointer); break;
    case 45: DrawSlantedBox(pointer); break;
    case 46: DrawEnteredOutline(pointer); break;
    case 48: DrawLeaf(pointer); break;
    case 49: DrawTally(pointer); break;
    case 51: DrawPlacedOutline(); break;
    case 55: DrawLaceSquare(pointer); break;
    default: return FALSE;
    }
    return TRUE;
}

BOOL IsLaceOrTorchonDesign()
{
    return DesignType() == DESIGN_TORCHON || DesignType() == DESIGN_LACE ? TRUE : FALSE;
}
