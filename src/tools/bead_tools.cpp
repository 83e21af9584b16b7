/*
 * Lays beads for the single bead tool and the bead shape tools, and handles their mouse events.
 * The event functions keep the gesture's state and its anchor pixels in the shared tool state,
 * record an undo step and then call a drawing function, which records none itself. A drawing
 * function turns pixels into design points and breaks its shape into bead lines. In filled mode it
 * then floods from a point inside, so the closed outline has to be laid first: beads of the fill
 * colour are what stops the flood.
 */
#include "tools/bead_tools.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/angle_constants.h"
#include "foundation/geometry.h"
#include "lines/line_editing.h"
#include "lines/line_region.h"
#include "lines/line_segment.h"
#include "motifs/current_motif.h"
#include "motifs/shape_outline.h"
#include "palette/palette_bar.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "stitches/line_width_code.h"
#include "tools/active_design_queries.h"
#include "tools/bead_flood_fill.h"
#include "tools/current_tool.h"
#include "tools/shape_tools.h"
#include "tools/tool_coordinates.h"
#include "tools/tool_mouse_event.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

CDoublePoint SnappedDesignPoint(int px, int py)
{
    return SnapPixelToDesignPoint(px, py);
}

CDoublePoint Anchor()
{
    const CurrentTool& state = GetCurrentToolState();
    return SnappedDesignPoint(state.anchor1.x, state.anchor1.y);
}

void BeadLine(const CDoublePoint& a, const CDoublePoint& b)
{
    if (CDesign* design = GetActiveDesign())
        design->AddBeadLine(a, b);
}

// Mode 2 is what the filled rows of kBeadShapeCommands select.
bool Filled()
{
    return GetCurrentToolMode() == 2;
}

// The beads enclosed around the point, bounded by the fill colour.
void FillFrom(CDoublePoint point)
{
    // FloodFillBeads recognises a bead only within 0.01 of a position, so the start has to lie on
    // the bead lattice. A start that snaps onto the outline, as in a very thin shape, already has
    // the fill colour, and nothing is laid.
    if (CDesign* design = GetActiveDesign())
        design->SnapToBead(&point);
    FloodFillBeads(point, GetCurrentBeadColour(), TRUE);
}

// Four quarter lines mirrored about the centre, n steps each.
void MirroredBeadQuarters(const CDoublePoint& c, double rx, double ry, int n)
{
    // Every step draws its chord in all four quadrants, so n of 2 gives eight chords. Because both
    // signs are used, a negative radius from a drag to the left or up gives the same outline.
    for (int i = 0; i < n; i++) {
        const double t = i * kHalfPi / n, u = (i + 1) * kHalfPi / n;
        for (const int sx : {1, -1})
            for (const int sy : {1, -1})
                BeadLine(CDoublePoint(c.x + sx * rx * std::cos(t), c.y + sy * ry * std::sin(t)),
                         CDoublePoint(c.x + sx * rx * std::cos(u), c.y + sy * ry * std::sin(u)));
    }
}

int EvenSteps(double n)
{
    // An even count puts a chord end at 45 degrees in each quarter. 3.9 is cut to 3 and raised to
    // 4; 1.2 becomes 2.
    int steps = std::max(2, (int)n);
    return steps % 2 ? steps + 1 : steps;
}

// The current bead's length and diameter in pixels of the view.
void BeadPixels(int* length, int* diameter)
{
    CPaletteColour bead;
    GetPaletteColourEntry(&bead, GetCurrentBeadColour());
    CTavelView* view = GetActiveView();
    CTavelDoc* document = GetActiveDocument();
    // Cells per inch over 25.4, times pixels per cell, gives pixels per millimetre: 14 cells per
    // inch at 10 pixels each make about 5.5, so a 2 mm bead is 11 pixels. Without a view or
    // document both sizes come out as 0.
    const double perMm =
        view && document ? view->GetCellWidth() * document->GetPrintOptions().GetFabricCountAcross(TRUE) / 25.4 : 0;
    *length = (int)std::lround(bead.GetBeadLength() * perMm);
    *diameter = (int)std::lround(bead.GetBeadDiameter() * perMm);
}

} // namespace

void DrawBeadLineTo(int px, int py)
{
    CurrentTool& state = GetCurrentToolState();
    const CDoublePoint p = SnappedDesignPoint(px, py);
    CTavelView* view = GetActiveView();
    CShortPoint pixel((short)px, (short)py);
    if (view)
        view->DesignPointToPixel(&pixel, p);
    if (GetCurrentToolMode() == 1) {
        // Motif Lines: the copies the rubber band showed are stamped along
        // the segment instead of beads.
        const CPoint& a = state.anchor1;
        PlaceMotifsOnLine(CShortPoint((short)PixelToToolGridX(a.x), (short)PixelToToolGridY(a.y)),
                          CShortPoint((short)PixelToToolGridX(pixel.x), (short)PixelToToolGridY(pixel.y)));
    } else {
        BeadLine(Anchor(), p);
    }
    // The snapped end, not the raw pointer, becomes the next anchor, which keeps the segments
    // joined.
    if (view)
        state.anchor1 = CPoint(pixel.x, pixel.y);
}

// The sides run round from the anchor and back, each starting at the end of the last, so no corner
// is left open for the fill.
void DrawBeadRectangle(int px, int py)
{
    const CDoublePoint a = Anchor(), p = SnappedDesignPoint(px, py);
    BeadLine(a, CDoublePoint(a.x, p.y));
    BeadLine(CDoublePoint(a.x, p.y), p);
    BeadLine(p, CDoublePoint(p.x, a.y));
    BeadLine(CDoublePoint(p.x, a.y), a);
    if (Filled())
        FillFrom(CDoublePoint((a.x + p.x) / 2, (a.y + p.y) / 2));
}

void DrawBeadSquare(int px, int py)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    const CDoublePoint a = Anchor();
    CDoublePoint p = SnappedDesignPoint(px, py);
    ConstrainToSquare(a, p);
    CShortPoint pixel;
    view->DesignPointToPixel(&pixel, p);
    DrawBeadRectangle(pixel.x, pixel.y);
}

void DrawBeadDiamond(int px, int py)
{
    const CDoublePoint a = Anchor(), p = SnappedDesignPoint(px, py);
    // The anchor is one corner and the pointer the next; the other two are their mirror images
    // about the middle. Anchor (4, 2) and pointer (7, 5) give (4, 8) and (1, 5), with the middle
    // at (4, 5).
    const CDoublePoint corners[5] = {a, p, CDoublePoint(a.x, 2 * p.y - a.y), CDoublePoint(2 * a.x - p.x, p.y), a};
    for (int i = 0; i < 4; i++)
        BeadLine(corners[i], corners[i + 1]);
    // The anchor is a corner, on the outline just laid in the fill colour;
    // the fill starts from the middle of the diamond instead.
    if (Filled())
        FillFrom(CDoublePoint(a.x, p.y));
}

// The caller's points are snapped to beads in place, and filled comes from the caller instead of
// the tool mode. An empty polyline is ignored.
void DrawBeadCurve(std::vector<CDoublePoint>& polyline, BOOL filled)
{
    CTavelView* view = GetActiveView();
    CDesign* design = GetActiveDesign();
    if (!view || !design || polyline.empty())
        return;
    // The pixels of the chords' points, for finding a point inside.
    CShapeOutline outline;
    auto addPixel = [&](const CDoublePoint& point) {
        CShortPoint pixel;
        view->DesignPointToPixel(&pixel, point);
        outline.AddPoint(CDoublePoint(pixel.x, pixel.y));
    };
    design->SnapToBead(&polyline[0]);
    for (size_t i = 0; i + 1 < polyline.size(); i++) {
        design->SnapToBead(&polyline[i + 1]);
        BeadLine(polyline[i], polyline[i + 1]);
        addPixel(polyline[i]);
    }
    addPixel(polyline.back());
    if (!filled)
        return;
    // A curve left open would let the fill run out between its ends.
    BeadLine(polyline.back(), polyline.front());
    const CDoubleSegment first = outline.GetSegment(0);
    CDoublePoint inside(first.x1, first.y1);
    if (!outline.FindInteriorPoint(inside))
        return;
    CDoublePoint point;
    view->PixelToDesignPoint(&point, CShortPoint((short)(int)inside.x, (short)(int)inside.y));
    FillFrom(point);
}

void DrawBeadCircle(int px, int py)
{
    const CDoublePoint a = Anchor(), p = SnappedDesignPoint(px, py);
    const double r = PointDistance(a, p);
    // The step count grows with the square root of the radius: a radius of 9 gives 4 * 1.57 =
    // 6.28, so 6 steps a quarter and 24 chords in all.
    MirroredBeadQuarters(a, r, r, EvenSteps((std::sqrt(r) + 1) * kHalfPi));
    if (Filled())
        FillFrom(a);
}

void DrawBeadEllipse(int px, int py)
{
    const CDoublePoint a = Anchor(), p = SnappedDesignPoint(px, py);
    // Anchor and pointer are opposite corners of the box around the ellipse. The radii keep the
    // sign of the drag, so the step count takes absolute values: 5 and 3 give 3 * 0.785 = 2.36,
    // hence 2 steps a quarter.
    const double rx = (p.x - a.x) / 2, ry = (p.y - a.y) / 2;
    const CDoublePoint c((a.x + p.x) / 2, (a.y + p.y) / 2);
    MirroredBeadQuarters(c, rx, ry, EvenSteps(std::sqrt(std::fabs(rx) + std::fabs(ry) + 1) * kHalfPi / 2));
    if (Filled())
        FillFrom(c);
}

void DrawBeadArc(int px, int py)
{
    const CurrentTool& state = GetCurrentToolState();
    // Both anchors are ends of the arc and the pointer is a point it passes through.
    const CDoublePoint a = Anchor(), b = SnappedDesignPoint(state.anchor2.x, state.anchor2.y), p = SnappedDesignPoint(px, py);
    if (Filled())
        BeadLine(a, b);
    CEllipseArc arc;
    // When no arc is found for the three points, the straight chord stands in for it.
    if (!ArcThroughPoints(&arc, a, p, b, 1.0)) {
        BeadLine(a, b);
        return;
    }
    const double low = std::min(arc.startAngle, arc.endAngle), high = std::max(arc.startAngle, arc.endAngle);
    // Steps are counted for a full turn: radius 8 gives 3 * 6.28, cut to 18 and rounded up to a
    // multiple of 4 as 20, so each chord spans 18 degrees.
    int n = (int)(std::sqrt(arc.radiusX + 1) * kTwoPi);
    if (n > 8) {
        n += n % 2;
        if (n > 16)
            n = (n + 3) / 4 * 4;
    }
    n = std::max(n, 1);
    const double step = kTwoPi / n;
    CDoublePoint previous = arc.PointAt(low);
    if (CDesign* design = GetActiveDesign())
        design->SnapToBead(&previous);
    for (double theta = low; theta < high - 0.0001; theta += step) {
        // The last step is moved back to end exactly at high, which also ends the loop. With steps
        // of 18 degrees an arc from 0 to 50 gets chords ending at 18, 36 and 50.
        if (high < theta + step)
            theta = high - step;
        // Fault mended: adding half a cell before snapping to the nearest
        // bead pushed the arc half a bead right and down, past the end
        // clicked and off the bead it was drawn through (and a filled arc
        // then filled from a point on its own beads, flooding the design).
        CDoublePoint next(arc.centreX + arc.radiusX * std::cos(theta + step),
                          arc.centreY + arc.radiusY * std::sin(theta + step));
        if (CDesign* design = GetActiveDesign())
            design->SnapToBead(&next);
        BeadLine(previous, next);
        previous = next;
    }
    if (!Filled())
        return;
    // The centre lies inside only when the arc spans more than a half turn.
    CDoublePoint fill(arc.centreX, arc.centreY);
    // Fault mended: a half turn (the bead clicked on the circle over the
    // chord, common on the bead lattice) has its centre on the chord, whose
    // beads stop the fill at once; it fills from beside the pointer as a
    // shallower arc does.
    if (high - low <= 3.1415926535 + 1e-6) {
        // The foot is where the chord's line crosses the perpendicular
        // through the pointer, whichever side of the chord the pointer
        // lies: the crossing is given even when the short perpendicular
        // segment points away from the chord (an arc bulging up or right).
        CDoublePoint foot = p;
        // The chord's direction turned a quarter gives the perpendicular. For a (0, 0), b (8, 0)
        // and pointer (4, -3) it runs to (4, -11), the foot is (4, 0) and the fill starts at (4,
        // -1.5), between arc and chord.
        const CDoublePoint normal(p.x + (b.y - a.y), p.y + (a.x - b.x));
        IntersectSegments(a, b, p, normal, &foot);
        fill = CDoublePoint((p.x + foot.x) / 2, (p.y + foot.y) / 2);
    }
    FillFrom(fill);
}

void EraseBeadsInRect(int px, int py)
{
    CDoublePoint a = Anchor(), p = SnappedDesignPoint(px, py);
    if (a.x > p.x)
        std::swap(a.x, p.x);
    if (a.y > p.y)
        std::swap(a.y, p.y);
    TrimLinesAtRectDouble(a, p, TRUE, TRUE);
}

void DrawBeadPolygon(int px, int py)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    const CurrentTool& state = GetCurrentToolState();
    CDoublePoint a, p;
    view->PixelToDesignPoint(&a, CShortPoint((short)state.anchor1.x, (short)state.anchor1.y));
    view->PixelToDesignPoint(&p, CShortPoint((short)px, (short)py));
    const CShapeOutline fitted = GetPolygonToolOutline().FitToLine(a.x, a.y, p.x, p.y);
    for (int i = 0; i < fitted.GetCount(); i++) {
        const CDoubleSegment s = fitted.GetSegment(i);
        if (s.x1 != s.x2 || s.y1 != s.y2)
            BeadLine(CDoublePoint(s.x1, s.y1), CDoublePoint(s.x2, s.y2));
    }
    if (Filled()) {
        // No interior search is made here; the fill relies on the shape containing the middle of
        // its bounding box.
        CDoublePoint min, max;
        GetSegmentBounds(fitted, &min, &max);
        FillFrom(CDoublePoint((min.x + max.x) / 2, (min.y + max.y) / 2));
    }
}

void FillBeadPolyLine()
{
    CTavelView* view = GetActiveView();
    CShapeOutline& outline = GetPolygonToolOutline();
    if (!view || outline.GetCount() == 0)
        return;
    const CDoubleSegment first = outline.GetSegment(0);
    // The closing point stays in the shared outline, and with it the last segment returns to the
    // start.
    outline.AddPoint(CDoublePoint(first.x1, first.y1));
    auto beadPoint = [view](double x, double y) {
        CDoublePoint point;
        view->PixelToDesignPoint(&point, CShortPoint((short)(int)x, (short)(int)y));
        if (CDesign* design = GetActiveDesign())
            design->SnapToBead(&point);
        return point;
    };
    for (int i = 0; i < outline.GetCount(); i++) {
        const CDoubleSegment s = outline.GetSegment(i);
        BeadLine(beadPoint(s.x1, s.y1), beadPoint(s.x2, s.y2));
    }
    CDoublePoint inside(first.x1, first.y1);
    if (outline.FindInteriorPoint(inside))
        FillFrom(beadPoint(inside.x, inside.y));
}

void GetSegmentBounds(const CShapeOutline& list, CDoublePoint* min, CDoublePoint* max)
{
    list.GetBounds(*min, *max);
}

void PlaceBeadAt(int px, int py)
{
    CTavelView* view = GetActiveView();
    if (!view || !view->IsPixelInDesign(px, py))
        return;
    const CDoublePoint p = SnappedDesignPoint(px, py);
    // A single bead is a line whose two ends coincide.
    AddBeadSymmetric(p, p, GetCurrentBeadColour(), kNormalLineWidth, TRUE, TRUE);
}

void PlaceBeadAtHalfCell(int px, int py)
{
    CTavelView* view = GetActiveView();
    if (!view || !view->IsPixelInDesign(px, py))
        return;
    int x = px, y = py;
    view->AddCellCentreOffset(&x, &y, TRUE);
    const CShortPoint half((short)view->PixelToHalfCellX(x), (short)view->PixelToHalfCellY(y));
    AddBeadSymmetricHalf(half, GetCurrentBeadColour(), kNormalLineWidth, TRUE, TRUE);
    SetActiveDocumentChanged(TRUE);
}

void PlaceBeadBetween(int px1, int py1, int px2, int py2)
{
    CTavelView* view = GetActiveView();
    if (!view || !view->IsPixelInDesign(px2, py2))
        return;
    auto half = [view](int px, int py) {
        int x = px, y = py;
        view->AddCellCentreOffset(&x, &y, TRUE);
        return CDoublePoint(view->PixelToHalfCellX(x), view->PixelToHalfCellY(y));
    };
    const CDoublePoint h1 = half(px1, py1), h2 = half(px2, py2);
    // The ends are in half cells, so the sum over 4 is the midpoint in cells and h2 over 2 the
    // second point. From (4, 6) and (8, 6) the bead runs from (3, 3) to (4, 3).
    AddBeadSymmetric((h1 + h2) / 4, h2 / 2, GetCurrentBeadColour(), kNormalLineWidth, TRUE, TRUE);
    SetActiveDocumentChanged(TRUE);
}

// In a bead design each press lays one bead. Elsewhere a bead as long as it is thick also takes
// one press, while others take two, group 15 marking that the first has been made.
void BeadToolEvent(int x, int y, int phase)
{
    CurrentTool& state = GetCurrentToolState();
    if (phase == 5) {
        if (IsBeadDesign())
            RequestViewRedraw();
        return;
    }
    if (phase != 1)
        return;
    if (IsBeadDesign()) {
        RecordUndoStep("add beads", FALSE);
        PlaceBeadAt(x, y);
        return;
    }
    int length = 0, diameter = 0;
    BeadPixels(&length, &diameter);
    if (length == diameter) {
        RecordUndoStep("add beads", FALSE);
        PlaceBeadAtHalfCell(x, y);
    } else if (state.group != 15) {
        state.anchor1 = CPoint(x, y);
        state.group = 15;
        state.snapKind = 3;
    } else {
        // The step is recorded only now, so a first press without a second leaves none.
        RecordUndoStep("add beads", FALSE);
        PlaceBeadBetween(state.anchor1.x, state.anchor1.y, x, y);
        state.group = 0;
    }
}

namespace {

struct BeadShapeCommand {
    int command;
    int tool;
    int mode;
};

// Each row holds command, tool and mode. Tool 60, the line, has no filled row.
constexpr BeadShapeCommand kBeadShapeCommands[] = {
    {4023, 60, 0}, {4024, 61, 0}, {4025, 62, 0}, {4026, 63, 0}, {4027, 64, 0}, {4028, 65, 0}, {4029, 66, 0},
    {4102, 61, 2}, {4103, 62, 2}, {4104, 63, 2}, {4105, 64, 2}, {4106, 65, 2}, {4107, 66, 2},
};

const BeadShapeCommand* FindBeadShapeCommand(int commandId)
{
    // Outside bead designs the command numbers are not claimed, and both callers report FALSE.
    if (!IsBeadDesign())
        return nullptr;
    for (const BeadShapeCommand& row : kBeadShapeCommands)
        if (row.command == commandId)
            return &row;
    return nullptr;
}

} // namespace

BOOL IsBeadShapeCommand(int commandId)
{
    return FindBeadShapeCommand(commandId) ? TRUE : FALSE;
}

BOOL RunBeadShapeCommand(int commandId)
{
    const BeadShapeCommand* row = FindBeadShapeCommand(commandId);
    if (!row)
        return FALSE;
    SetCurrentTool(4, row->tool, row->mode);
    return TRUE;
}

bool IsBeadShapeTool(int tool)
{
    return IsBeadDesign() && ((tool >= 60 && tool <= 66) || tool == 94);
}

// Group 4 waits for a first press. In the line tool group 1 means that a line is being drawn, and
// phase 2 first ends it and only then cancels the tool. Call this just for tools that
// IsBeadShapeTool accepts, as kGroups is indexed by the tool number.
void BeadShapeToolEvent(int tool, int x, int y, int phase)
{
    CurrentTool& state = GetCurrentToolState();
    if (phase == 2) {
        if (tool == 60 && state.group == 1)
            state.group = 4;
        else
            CancelCurrentTool();
        return;
    }
    if (phase != 1)
        return;
    if (tool == 60) {
        // The first press only anchors and records no undo step; each later one records a step and
        // draws one segment, the group staying at 1.
        if (state.group == 4) {
            state.anchor1 = CPoint(x, y);
            state.group = 1;
            state.placement1 = SnappedDesignPoint(x, y);
            ChooseStrokeSnapKind();
        } else {
            RecordUndoStep("add beads", FALSE);
            DrawBeadLineTo(x, y);
        }
        return;
    }
    if (tool == 94) {
        // The polygon's first press fixes the start of its first side; the
        // next one draws it and waits for another.
        if (state.group == 27) {
            RecordUndoStep("add beads", TRUE);
            DrawBeadPolygon(x, y);
            state.group = 26;
        } else {
            StartGesture(x, y, 27, TRUE);
        }
        return;
    }
    if (tool == 66) {
        if (IsThirdPressOfArc(x, y)) {
            RecordUndoStep("add beads", TRUE);
            DrawBeadArc(x, y);
            state.group = 0;
        }
        return;
    }
    if (state.group == 4) {
        state.anchor1 = CPoint(x, y);
        static const int kGroups[] = {55, 17, 19, 20, 22}; // tools 61..65
        // Tools 60, 66 and 94 have returned by now, so the index runs from 0 to 4; the circle, 64,
        // gets 20.
        state.group = kGroups[tool - 61];
        ChooseStrokeSnapKind();
        state.releaseAsPress = TRUE;
        return;
    }
    RecordUndoStep("add beads", TRUE);
    if (tool == 61)
        DrawBeadSquare(x, y);
    else if (tool == 62)
        DrawBeadRectangle(x, y);
    else if (tool == 63)
        DrawBeadDiamond(x, y);
    else if (tool == 64)
        DrawBeadCircle(x, y);
    else
        DrawBeadEllipse(x, y);
    state.group = 4;
}
