/*
 * Turns the pixels of drags and clicks into stitches, free lines, motif copies or filled areas. A
 * dragged shape runs from anchor1 of the current tool state, which must be set before the call, to
 * the pixel passed in. Three coordinate systems meet here: tool grid units for stitches, whole
 * cells for fills and fractional cells for free lines, so each branch converts for its own target.
 * The polygon outline and the curve outlive single calls: an outline is set before it is drawn,
 * and a curve is started, extended and then finished, which empties it.
 */
#include "tools/shape_tools.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/angle_constants.h"
#include "foundation/geometry.h"
#include "foundation/memory.h"
#include "lines/curve.h"
#include "lines/line_editing.h"
#include "motifs/current_motif.h"
#include "motifs/fill_area.h"
#include "motifs/shape_outline.h"
#include "palette/palette_bar_colours.h"
#include "stitches/line_width_code.h"
#include "stitches/stitch_code_kinds.h"
#include "stitches/stitch_codes.h"
#include "tools/active_design_queries.h"
#include "tools/bead_tools.h"
#include "tools/current_tool.h"
#include "tools/lace_tools.h"
#include "tools/satin_stitch.h"
#include "tools/stitch_line_engine.h"
#include "tools/tool_coordinates.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kLeafCode = 0xFFE7;

int g_polygonShape = 0;
// The curve being drawn, from its first click until it is finished.
CCurve g_curve;

int Mode()
{
    return GetCurrentToolMode();
}

bool IsAnywhereCode()
{
    const int code = GetCurrentStitchCode();
    return code == 0xFFF9 || code == 0xFFF8 || code == 0xFFDB;
}

// Free lines in fractional cells instead of tool units.
bool DrawsAnywhere()
{
    // Modes 1 and 2 take their motif and fill courses even when the stitch code is a free line.
    return IsAnywhereCode() && Mode() != 2 && Mode() != 1;
}

// The anywhere-line codes work in half cells and are halved into cells;
// satin's tool units are cells already.
double AnywhereScale()
{
    return CurrentStitchIsSatin() ? 1.0 : 0.5;
}

CShortPoint ToolPoint(int px, int py)
{
    return CShortPoint((short)PixelToToolGridX(px), (short)PixelToToolGridY(py));
}

CShortPoint AnchorToolPoint()
{
    const CurrentTool& state = GetCurrentToolState();
    return ToolPoint(state.anchor1.x, state.anchor1.y);
}

// Without a view the answer is (0, 0), which cannot be told from a real point there; the shape
// functions therefore check the view before they draw.
CDoublePoint DesignPoint(int px, int py)
{
    CDoublePoint point(0, 0);
    if (CTavelView* view = GetActiveView())
        view->PixelToDesignPoint(&point, CShortPoint((short)px, (short)py));
    return point;
}

CShortPoint CellPoint(int px, int py)
{
    CTavelView* view = GetActiveView();
    return view ? CShortPoint((short)view->PixelToCellX(px), (short)view->PixelToCellY(py)) : CShortPoint(0, 0);
}

void ChordStitchLine(int x1, int y1, int x2, int y2)
{
    // Motif mode places copies of the current motif along each side.
    if (Mode() == 1) {
        PlaceMotifsOnLine(CShortPoint((short)x1, (short)y1), CShortPoint((short)x2, (short)y2));
        return;
    }
    DrawStitchLine(CShortPoint((short)x1, (short)y1), CShortPoint((short)x2, (short)y2));
}

// A closed polygon of free lines through the points, in fractional cells.
void AnywherePolygon(const std::vector<CDoublePoint>& points)
{
    // The last point is not joined to the first, so the caller repeats the first point at the end.
    // Writing the test as i + 1 also keeps an empty list from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < points.size(); i++)
        AddAnywhereLine(points[i], points[i + 1]);
}

// n chords around the centre, in fractional cells.
void AnywhereEllipse(double cx, double cy, double rx, double ry, int n)
{
    for (int i = 0; i < n; i++) {
        // Neighbouring chords share an angle, and the last one ends at a full turn, which closes
        // the outline.
        const double t = kTwoPi * i / n, u = kTwoPi * (i + 1) / n;
        AddAnywhereLine(CDoublePoint(cx + rx * std::cos(t), cy + ry * std::sin(t)),
                        CDoublePoint(cx + rx * std::cos(u), cy + ry * std::sin(u)));
    }
}

// One quarter of an ellipse in n steps, mirrored into the other three;
// full-length lines work on cell corners, so their points are doubled.
void MirroredQuarters(int cx, int cy, double rx, double ry, int n)
{
    // For full-length lines the caller halves the radii first. A radius of 8 arrives as 4 and is
    // doubled after rounding, so each offset from the centre is even and the size is kept.
    const int factor = CurrentStitchIsFullLengthLine() ? 2 : 1;
    static const int signs[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (int i = 0; i < n; i++) {
        const double t = i * kHalfPi / n, u = (i + 1) * kHalfPi / n;
        // Rounding happens once, before the signs are applied, so all four quarters use the same
        // offsets and meet on the axes.
        const int e = factor * (int)(std::cos(t) * rx + 0.5), g = factor * (int)(std::sin(t) * ry + 0.5);
        const int e2 = factor * (int)(std::cos(u) * rx + 0.5), g2 = factor * (int)(std::sin(u) * ry + 0.5);
        for (const auto& s : signs)
            ChordStitchLine(cx + s[0] * e, cy + s[1] * g, cx + s[0] * e2, cy + s[1] * g2);
    }
}

// At least 2 and always even: 0.3 gives 2, 5.7 is cut to 5 and becomes 6.
int EvenStepCount(double n)
{
    int steps = std::max((int)n, 2);
    if (steps % 2)
        steps++;
    return steps;
}

// Fill mode's course for a shape dragged from the anchor to (px, py): add
// puts the shape's cells into a fill area, which is filled.
void FillDraggedShape(void (CFillArea::*add)(const CShortPoint&, const CShortPoint&), int px, int py)
{
    // The area works in cells, hence CellPoint for both ends rather than tool points.
    const CurrentTool& state = GetCurrentToolState();
    CFillArea area;
    (area.*add)(CellPoint(state.anchor1.x, state.anchor1.y), CellPoint(px, py));
    area.Fill(FALSE, FALSE);
}

// The outline of a four-cornered shape dragged from the anchor to (px, py):
// corners(a, p) gives its corners in order round, from design points for
// free lines and from tool points (as int points) for stitches.
template <class Corners>
void DrawFourCornerOutline(int px, int py, Corners corners)
{
    if (DrawsAnywhere()) {
        const CurrentTool& state = GetCurrentToolState();
        const auto c = corners(DesignPoint(state.anchor1.x, state.anchor1.y), DesignPoint(px, py));
        // The first corner is repeated because AnywherePolygon does not close the shape itself.
        AnywherePolygon({c[0], c[1], c[2], c[3], c[0]});
        return;
    }
    const auto c = corners(CIntPoint(AnchorToolPoint()), CIntPoint(ToolPoint(px, py)));
    // The remainder leads the fourth side back to the first corner.
    for (int i = 0; i < 4; i++)
        ChordStitchLine(c[i].x, c[i].y, c[(i + 1) % 4].x, c[(i + 1) % 4].y);
}

} // namespace

void DrawRectangleShape(int px, int py)
{
    // Mode 6 draws no rectangle, and no square either outside bead designs, since squares end here
    // too.
    if (Mode() == 6 || !GetActiveView())
        return;
    CNestedWaitCursor wait;
    if (Mode() == 2) {
        FillDraggedShape(&CFillArea::AddRectangle, px, py);
        return;
    }
    // The corners are generic because they are worked out once in fractional cells for free lines
    // and once in whole tool units for stitches.
    DrawFourCornerOutline(px, py, [](auto a, auto p) {
        using P = decltype(a);
        return std::array<P, 4>{a, P(a.x, p.y), p, P(p.x, a.y)};
    });
}

void DrawSquareShape(int px, int py)
{
    if (IsBeadDesign()) {
        DrawBeadSquare(px, py);
        return;
    }
    // The end is constrained in tool units and turned back into pixels, because DrawRectangleShape
    // does its own conversion and chooses between fill, free lines and stitches.
    const CShortPoint a = AnchorToolPoint();
    CShortPoint p = ToolPoint(px, py);
    ConstrainToSquareOnFabric(a, p);
    DrawRectangleShape(ToolGridToPixelX(p.x), ToolGridToPixelY(p.y));
}

void DrawDiamondShape(int px, int py)
{
    if (!GetActiveView())
        return;
    if (IsBeadDesign()) {
        DrawBeadDiamond(px, py);
        return;
    }
    CNestedWaitCursor wait;
    if (Mode() == 2) {
        FillDraggedShape(&CFillArea::AddDiamond, px, py);
        return;
    }
    DrawFourCornerOutline(px, py, [](auto a, auto p) {
        using P = decltype(a);
        // The anchor is one tip, the drag's end a neighbouring one, and the other two are
        // reflections. From (10, 0) to (14, 6) the corners are (10, 0), (14, 6), (10, 12) and (6,
        // 6).
        return std::array<P, 4>{a, p, P(a.x, 2 * p.y - a.y), P(2 * a.x - p.x, p.y)};
    });
}

// The anchor is the centre and the drag's end lies on the rim. The horizontal radius is the
// vertical one times the fabric's stitch aspect, so the circle is round on the fabric rather than
// in stitch counts.
void DrawCircleShape(int px, int py)
{
    if (!GetActiveView())
        return;
    CNestedWaitCursor wait;
    const CurrentTool& state = GetCurrentToolState();
    const double aspect = GetFabricStitchAspect();
    if (Mode() == 1 || Mode() == 2 || CurrentStitchIsLaceElement()) {
        const CShortPoint a = AnchorToolPoint(), p = ToolPoint(px, py);
        // The rim point opposite p: with centre (10, 10) and p (14, 10) it is (6, 10). The two
        // points lie across the full width and so fix the ellipse.
        const CShortPoint q((short)(2 * a.x - p.x), (short)(2 * a.y - p.y));
        CEllipseArc arc;
        if (!ArcThroughPoints(&arc, p, q, p, aspect))
            return;
        // The angles found for the arc are replaced by a span of one full turn, from a quarter
        // turn to five quarters.
        arc.startAngle = 1.57079632675;
        arc.endAngle = 7.85398163375;
        DrawEllipseArc(&arc);
        return;
    }
    if (DrawsAnywhere()) {
        const CDoublePoint a = DesignPoint(state.anchor1.x, state.anchor1.y), p = DesignPoint(px, py);
        // Dividing the horizontal distance by the aspect gives a radius in vertical units. With
        // aspect 2 and p 4 to the right, r is 2 and rx is 4, so the rim still passes through p.
        const double r = std::hypot((a.x - p.x) / aspect, a.y - p.y);
        const double rx = aspect * r;
        AnywhereEllipse(a.x, a.y, rx, r, std::max((int)((std::sqrt(rx) + 1) * kTwoPi * 4), 8));
        return;
    }
    const CShortPoint a = AnchorToolPoint(), p = ToolPoint(px, py);
    const double r = std::hypot((a.x - p.x) / aspect, (double)(a.y - p.y));
    double rx = aspect * r, ry = r;
    // Halved here because MirroredQuarters doubles the rounded offsets again for these lines.
    if (CurrentStitchIsFullLengthLine()) {
        rx /= 2;
        ry /= 2;
    }
    // The step count is for one quarter and grows with the square root of the radius: rx 16 gives
    // 7.85, cut to 7 and raised to 8, so 32 chords in all.
    MirroredQuarters(a.x, a.y, rx, ry, EvenStepCount((std::sqrt(rx) + 1) * kHalfPi));
}

// The drag spans the box around the ellipse, unlike the circle, whose drag starts at the centre.
void DrawEllipseShape(int px, int py)
{
    if (!GetActiveView())
        return;
    CNestedWaitCursor wait;
    const CurrentTool& state = GetCurrentToolState();
    if (Mode() == 2) {
        FillDraggedShape(&CFillArea::AddEllipse, px, py);
        return;
    }
    const CShortPoint a = AnchorToolPoint(), p = ToolPoint(px, py);
    if (Mode() == 1) {
        PlaceMotifsOnEllipse(a.x, a.y, p.x, p.y);
        return;
    }
    // The radii are negative when the drag goes left or up, so the step counts below take absolute
    // values before the root.
    double rx = (p.x - a.x) / 2.0, ry = (p.y - a.y) / 2.0;
    if (CurrentStitchIsLaceElement()) {
        int n = (int)(std::sqrt(std::fabs(rx) + std::fabs(ry) + 1) * kTwoPi);
        // Rounded up to a multiple of 4 so that the four extreme points are chord ends: radii of 4
        // and 4 give 18, which becomes 20.
        n = std::max((n + 3) / 4 * 4, 4);
        const double step = kTwoPi / n;
        // The point at angle 0, the middle of the side through p; the loop therefore begins one
        // step further on.
        CShortPoint previous((short)p.x, (short)(int)(a.y + ry));
        // The limit lies almost a step past the full turn, so rounding errors in the sum cannot
        // drop the closing chord, and the clamp makes that chord end at the full turn.
        for (double theta = step; theta < kTwoPi + step - 0.0001; theta += step) {
            const double t = std::min(theta, kTwoPi);
            const CShortPoint next((short)(int)(a.x + (std::cos(t) + 1) * rx + 0.5),
                                   (short)(int)(a.y + (std::sin(t) + 1) * ry + 0.5));
            DrawStitchLine(previous, next);
            previous = next;
        }
        return;
    }
    if (DrawsAnywhere()) {
        // The radii come from tool units and need scaling to cells; the centre below comes from
        // design points and does not.
        rx *= AnywhereScale();
        ry *= AnywhereScale();
        const CDoublePoint da = DesignPoint(state.anchor1.x, state.anchor1.y), dp = DesignPoint(px, py);
        const int n = std::max((int)(std::sqrt(std::fabs(rx) + std::fabs(ry) + 1) * kTwoPi * 4), 8);
        AnywhereEllipse((da.x + dp.x) / 2, (da.y + dp.y) / 2, rx, ry, n);
        return;
    }
    if (CurrentStitchIsFullLengthLine()) {
        rx /= 2;
        ry /= 2;
    }
    const int n = EvenStepCount(std::sqrt(std::fabs(rx) + std::fabs(ry) + 1) * kHalfPi / 2);
    MirroredQuarters((a.x + p.x) / 2, (a.y + p.y) / 2, rx, ry, n);
}

// The arc runs from anchor1 to anchor2 through the clicked point. When no arc fits the three
// points, a straight line between the two anchors is drawn instead.
void DrawArcShape(int px, int py)
{
    if (!GetActiveView())
        return;
    CNestedWaitCursor wait;
    // Lace fans (tool 129) come with the lace element tools.
    const CurrentTool& state = GetCurrentToolState();
    const CShortPoint a = AnchorToolPoint(), p = ToolPoint(px, py);
    const CShortPoint b = ToolPoint(state.anchor2.x, state.anchor2.y);
    CEllipseArc arc;
    if (ArcThroughPoints(&arc, a, p, b, GetFabricStitchAspect()))
        DrawEllipseArc(&arc);
    else
        DrawStitchLine(a, b);
}

// Expects the arc in tool units. The arc's two angles may come in either order; mode 1 and mode 2
// leave before the chords are made.
void DrawEllipseArc(CEllipseArc* arc)
{
    if (!arc)
        return;
    if (Mode() == 1) {
        PlaceMotifsOnArc(*arc);
        return;
    }
    if (Mode() == 2) {
        // A copy is scaled to cells, so the caller's arc stays in tool units.
        CEllipseArc cells = *arc;
        const double units = GetToolGridUnitsPerCell();
        cells.centreX /= units;
        cells.centreY /= units;
        cells.radiusX /= units;
        cells.radiusY /= units;
        CFillArea area;
        area.AddEllipseArc(cells);
        area.Fill(FALSE, FALSE);
        return;
    }
    const double start = std::min(arc->startAngle, arc->endAngle);
    const double end = std::max(arc->startAngle, arc->endAngle);
    const double rx = arc->radiusX;
    if (IsAnywhereCode() || GetCurrentStitchCode() == kLeafCode) {
        // The inner maximum keeps the root's argument from going negative. For rx 8 the count is
        // 75 chords per full turn, about four times as many as for grid stitches.
        const int n = std::max((int)(std::sqrt(std::max(rx + 1, 0.0)) * kTwoPi * 4), 8);
        const double step = kTwoPi / n;
        const double scale = IsAnywhereCode() ? AnywhereScale() : 1.0;
        // The leaf code passes colour 0 in place of the thread colour and keeps tool units
        // unscaled.
        const int colour = GetCurrentStitchCode() == kLeafCode ? 0 : GetCurrentThreadColour();
        auto point = [&](double t) {
            const CDoublePoint q = arc->PointAt(t);
            return CDoublePoint(q.x * scale, q.y * scale);
        };
        for (double theta = start; theta < end - 0.0001; theta += step) {
            // The last chord is pulled back to end at the arc's end, overlapping its neighbour
            // instead of being cut short. With step 1 from 0 to 2.5 the chords are 0 to 1, 1 to 2
            // and 1.5 to 2.5.
            if (end < theta + step)
                theta = end - step;
            // Satin chords are only collected here; StitchPendingSatinSegments stitches them
            // together later, when it can mitre their corners.
            if (CurrentStitchIsSatin())
                AddSatinSegment(point(theta), point(theta + step));
            else
                AddLineSymmetricDouble(point(theta), point(theta + step), colour, GetCurrentLineWidthCode(), TRUE,
                                       TRUE);
        }
        return;
    }
    // Chords per full turn: more than 8 are made even and more than 16 a multiple of 4, which
    // keeps larger rings symmetric. For rx 8 the count goes from 18 to 20; for rx 3 it stays 12.
    int n = (int)(std::sqrt(std::max(rx + 1, 0.0)) * kTwoPi);
    if (n > 8)
        n += n % 2;
    if (n > 16)
        n = (n + 3) / 4 * 4;
    n = std::max(n, 1);
    const double step = kTwoPi / n;
    for (double theta = start; theta < end - 0.0001; theta += step) {
        if (end < theta + step)
            theta = end - step;
        CShortPoint from, to;
        arc->PointAt(theta, &from);
        arc->PointAt(theta + step, &to);
        DrawStitchLine(from, to);
    }
}

// One outline shared by two uses: a shape from BuildShape for tool 94, and clicked corners in view
// pixels for the filled poly line. Whoever changes it changes it for both.
CShapeOutline& GetPolygonToolOutline()
{
    static CShapeOutline outline;
    return outline;
}

void SetPolygonToolShape(int shape)
{
    g_polygonShape = shape;
    GetPolygonToolOutline().BuildShape(shape);
}

void DrawPolygonShape(int px, int py)
{
    if (!GetActiveView())
        return;
    CNestedWaitCursor wait;
    const CurrentTool& state = GetCurrentToolState();
    if (Mode() == 2) {
        const CShortPoint a = CellPoint(state.anchor1.x, state.anchor1.y), p = CellPoint(px, py);
        // The fitted outline is a separate object, so the stored one is there for the next drag.
        // In fill mode the fit is made in cells, for outlines in tool units.
        const CShapeOutline fitted = GetPolygonToolOutline().FitToLine(a.x, a.y, p.x, p.y);
        CFillArea area;
        for (int i = 0; i < fitted.GetCount(); i++) {
            const CDoubleSegment s = fitted.GetSegment(i);
            area.AddSegment(CShortPoint((short)(int)(s.x1 + 0.5), (short)(int)(s.y1 + 0.5)),
                            CShortPoint((short)(int)(s.x2 + 0.5), (short)(int)(s.y2 + 0.5)));
        }
        area.Fill(FALSE, FALSE);
        return;
    }
    const CShortPoint a = AnchorToolPoint(), p = ToolPoint(px, py);
    const CShapeOutline fitted = GetPolygonToolOutline().FitToLine(a.x, a.y, p.x, p.y);
    for (int i = 0; i < fitted.GetCount(); i++) {
        const CDoubleSegment s = fitted.GetSegment(i);
        if (IsAnywhereCode()) {
            // The fit was made in tool units: at scale 0.5 a coordinate of 7 becomes 3.5 cells.
            const double k = AnywhereScale();
            const CDoublePoint from(s.x1 * k, s.y1 * k), to(s.x2 * k, s.y2 * k);
            if (from.x != to.x || from.y != to.y)
                AddAnywhereLine(from, to);
            continue;
        }
        const CShortPoint from((short)(int)(s.x1 + 0.5), (short)(int)(s.y1 + 0.5));
        const CShortPoint to((short)(int)(s.x2 + 0.5), (short)(int)(s.y2 + 0.5));
        // A short side can round to a single point; it is left out rather than stitched with no
        // length.
        if (from != to)
            ChordStitchLine(from.x, from.y, to.x, to.y);
    }
}

void FillPolyLineShape()
{
    CShapeOutline& outline = GetPolygonToolOutline();
    CTavelView* view = GetActiveView();
    // Nothing is filled, for beads or cells, before a corner has been added.
    if (outline.GetCount() == 0 || !view)
        return;
    // Bead designs lay and fill their outline on the bead lattice.
    CTavelDoc* document = GetActiveDocument();
    if (document && document->GetDesignType() == 0x200000) {
        FillBeadPolyLine();
        return;
    }
    CFillArea area;
    for (int i = 0; i < outline.GetCount(); i++) {
        const CDoubleSegment s = outline.GetSegment(i);
        // The corners are still view pixels and become cells only now, through the view as it
        // stands at the time of the fill.
        area.AddSegment(CShortPoint((short)view->PixelToCellX((int)s.x1), (short)view->PixelToCellY((int)s.y1)),
                        CShortPoint((short)view->PixelToCellX((int)s.x2), (short)view->PixelToCellY((int)s.y2)));
    }
    area.Fill(FALSE, FALSE);
}

// Points are kept in design coordinates, and CurvePointPixel works out their pixels anew from the
// view when they are needed.
void StartCurveAt(int px, int py)
{
    g_curve.Start(DesignPoint(px, py), GetCurrentDrawingColour());
}

void AddCurvePointAt(int px, int py, int kind)
{
    const CDoublePoint p = DesignPoint(px, py);
    g_curve.AddPoint(CCurvePoint(p.x, p.y, kind ? 1 : 0));
}

int GetCurvePointCount()
{
    return g_curve.GetPointCount();
}

BOOL IsCurvePointCorner(int index)
{
    CCurvePoint point;
    g_curve.GetPoint(point, index);
    return point.IsCorner() ? TRUE : FALSE;
}

CShortPoint CurvePointPixel(int index)
{
    CCurvePoint point;
    g_curve.GetPoint(point, index);
    CShortPoint pixel(0, 0);
    if (CTavelView* view = GetActiveView())
        view->DesignPointToPixel(&pixel, point.point);
    return pixel;
}

// The first and last points are never found, so a curve of fewer than three points always gives
// -1.
int FindInnerCurvePointAt(int px, int py)
{
    for (int i = 1; i + 1 < g_curve.GetPointCount(); i++) {
        const CShortPoint pixel = CurvePointPixel(i);
        // Its handle is the square 4 pixels about the snapped pixel.
        if (std::abs(px - SnapPixelX(pixel.x)) <= 4 && std::abs(py - SnapPixelY(pixel.y)) <= 4)
            return i;
    }
    return -1;
}

void ToggleCurvePointCorner(int index)
{
    // The range test also takes in the -1 that a caller gets from the point count of an empty
    // curve.
    if (index >= 0 && index < g_curve.GetPointCount())
        g_curve.ToggleCorner(index);
}

// With no points or no view it returns and leaves the curve untouched; after that the curve is
// used up, whatever is drawn.
void FinishCurve(BOOL filled)
{
    if (g_curve.GetPointCount() == 0 || !GetActiveView())
        return;
    CNestedWaitCursor wait;
    g_curve.SetLastPointCorner();
    std::vector<CCurvePoint> points((size_t)g_curve.GetPointCount());
    for (int i = 0; i < g_curve.GetPointCount(); i++)
        g_curve.GetPoint(points[(size_t)i], i);
    // The points have been copied out, so the shared curve can be emptied before the early returns
    // below.
    g_curve = CCurve();
    const bool cellStitch = !CurrentStitchIsOver1() && !CurrentStitchIsLineOrKnot() && !CurrentStitchIsBead();
    std::vector<CDoublePoint> polyline;
    FlattenCurve(points, polyline, cellStitch ? 2.0 : 1.0, TRUE);
    if (polyline.empty())
        return;
    if (IsBeadDesign()) {
        DrawBeadCurve(polyline, filled);
        return;
    }
    if (filled) {
        CFillArea area;
        for (size_t i = 0; i < polyline.size(); i++) {
            const CDoublePoint& a = polyline[i];
            // The remainder joins the last point to the first, since a filled area needs a closed
            // border.
            const CDoublePoint& b = polyline[(i + 1) % polyline.size()];
            area.AddSegment(CShortPoint((short)(int)a.x, (short)(int)a.y), CShortPoint((short)(int)b.x, (short)(int)b.y));
        }
        area.Fill(FALSE, FALSE);
        return;
    }
    // From cells to the units of the current stitch: 3.3 becomes 6 for over-1 stitches, 7 for
    // lines, knots and beads, and 3 for the others.
    auto convert = [&](double v) {
        if (CurrentStitchIsOver1())
            return (int)(2 * v);
        if (CurrentStitchIsLineOrKnot() || CurrentStitchIsBead())
            return (int)(2 * v + 0.5);
        return (int)v;
    };
    for (size_t i = 0; i + 1 < polyline.size(); i++) {
        const CDoublePoint& a = polyline[i];
        const CDoublePoint& b = polyline[i + 1];
        // Free lines take the points as they are, since the flattened curve is already in cells
        // and needs no scale.
        if (IsAnywhereCode()) {
            AddAnywhereLine(a, b);
            continue;
        }
        const CShortPoint from((short)convert(a.x), (short)convert(a.y));
        const CShortPoint to((short)convert(b.x), (short)convert(b.y));
        // Close points often fall on the same grid position once converted; such pieces are
        // skipped.
        if (from != to)
            DrawStitchLine(from, to);
    }
}
