/*
 * Builds the pins, lines and arcs of the lace tools from the pixels of their clicks and drags.
 * Each tool turns its pixels into design points, works out its figure there and adds the parts
 * through AddPin and the line functions, which apply the design's symmetry; PlaceTally works out
 * the symmetric positions itself. A pin line entered in several pieces is continued through one
 * shared state that remembers where the last piece stopped. Nothing is recorded for undo here, so
 * the caller has to do that before it calls.
 */
#include "tools/lace_tools.h"

#include "chart/design.h"
#include "chart/tally.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/geometry.h"
#include "foundation/import_settings.h"
#include "foundation/memory.h"
#include "foundation/program_settings.h"
#include "lines/line_editing.h"
#include "palette/palette_bar_colours.h"
#include "platform/windows/message_box.h"
#include "platform/windows/wnd.h"
#include "stitches/lace_settings_dialogs.h"
#include "stitches/line_width_code.h"
#include "tools/active_design_queries.h"
#include "tools/current_tool.h"
#include "tools/tool_coordinates.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>

namespace {

// The shortest step a pin line takes, whatever the settings say: a step of
// nothing would never reach the line's end.
constexpr double kSmallestPinStep = 0.01;

// What DrawPinLine keeps between two pieces of one pin line: the pixel where the last piece was
// aimed, the design point its spacing had reached, and the side the next staggered pin takes. The
// pixel (-1, -1) stands for no piece yet.
struct PinLineState {
    CPoint endPixel{-1, -1};
    CDoublePoint endPoint;
    BOOL side = FALSE;
};
PinLineState g_pinLine;

bool IsPixelInDesign(int x, int y)
{
    CTavelView* view = GetActiveView();
    return view && view->IsPixelInDesign(x, y);
}

// The point is not snapped, unlike the one from SnapPixelToDesignPoint.
CDoublePoint DesignPointOf(int x, int y)
{
    CDoublePoint point(x, y);
    if (CTavelView* view = GetActiveView())
        view->PixelToDesignPoint(&point, CShortPoint((short)x, (short)y));
    return point;
}

double VectorLength(const CDoublePoint& p)
{
    return std::hypot(p.x, p.y);
}

// A pin is stored as a knot of colour 0, which is why erasing a ground goes through
// DeleteMatchingKnot.
void AddPin(const CDoublePoint& at)
{
    AddFrenchKnotSymmetric(at, 0, kNormalLineWidth, TRUE, TRUE);
}

void AddElementLine(const CDoublePoint& from, const CDoublePoint& to, int width = kNormalLineWidth)
{
    AddLineSymmetricDouble(from, to, 0, width, TRUE, TRUE);
}

// The arc of a leaf, in chords of colour 0 (the lace leaf code's way of
// drawing an arc).
void DrawLeafArc(const CEllipseArc& arc)
{
    double from = std::min(arc.startAngle, arc.endAngle), to = std::max(arc.startAngle, arc.endAngle);
    // The number of chords for a full turn, growing with the root of the radius so that large arcs
    // stay smooth without too many lines. A radius of 3 gives 50 chords, each about 0.126 radians.
    const int n = std::max(8, (int)(std::sqrt(arc.radiusX + 1) * 6.283185307 * 4));
    const double step = 6.283185307 / n;
    const int width = GetCurrentLineWidthCode();
    for (double t = from; t < to - 0.0001; t += step) {
        // The last chord is pulled back to end exactly at the arc's end and overlaps the one
        // before. For an arc from 0 to 0.3 with a step of 0.126, the third chord runs from 0.174
        // to 0.3.
        if (to < t + step)
            t = to - step;
        AddLineSymmetricDouble(arc.PointAt(t), arc.PointAt(t + step), 0, width, TRUE, TRUE);
    }
}

BOOL GroundCorners(int px, int py, CDoublePoint corners[4])
{
    // The pixel is tested first because a press off the design would otherwise be given the ground
    // unit nearest to it.
    if (!IsPixelInDesign(px, py))
        return FALSE;
    CTavelDoc* document = GetActiveDocument();
    corners[0] = DesignPointOf(px, py);
    if (DesignType() == DESIGN_TORCHON)
        return FindTorchonGroundUnit(corners);
    if (DesignType() == DESIGN_LACE && document)
        return document->GetDiamondPins(corners);
    return FALSE;
}

} // namespace

double GetFabricStitchAspect()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return 1.0;
    const double across = document->GetPrintOptions().GetFabricCountAcrossAt(0);
    const double down = document->GetPrintOptions().GetFabricCountDownAt(0);
    // A fabric with 14 threads across and 28 down gives 0.5. A count of zero or less would make
    // the quotient useless, so 1 is returned for square stitches.
    return across > 0 && down > 0 ? across / down : 1.0;
}

void PlacePin(int px, int py)
{
    if (!IsPixelInDesign(px, py))
        return;
    AddPin(SnapPixelToDesignPoint(px, py));
}

// Needed when a new pin line begins: one that happens to start on the old end pixel would
// otherwise be taken as a continuation and get no pin at its start.
void ResetPinLineState()
{
    g_pinLine = PinLineState();
}

void DrawPinLine(int px1, int py1, int px2, int py2, int kind, BOOL even)
{
    CDoublePoint q = DesignPointOf(px1, py1);
    const CDoublePoint e = DesignPointOf(px2, py2);
    bool first = true;
    // A piece that starts where the last one was aimed goes on from the last pin instead of from
    // the clicked corner, which keeps the spacing even round the bend. Its first pin then comes
    // one step further on.
    if (CPoint(px1, py1) == g_pinLine.endPixel) {
        q = g_pinLine.endPoint;
        first = false;
    }
    g_pinLine.endPixel = CPoint(px2, py2);
    const bool staggered = kind != 126 && GetDoubleStyle() == 0;
    // Twice the smallest step, because staggered pins halve it in the next statement and must
    // still move forward.
    double step = std::max(GetPinSpacing(), 2 * kSmallestPinStep);
    if (staggered)
        step /= 2;
    const double h = GetDoublePinSpacing() / 2;
    // Stretches or shrinks the step so that a whole number of them fills the line. For a length of
    // 10 and a spacing of 3, m is 3 and the step about 3.33, giving pins at 0, 3.33, 6.67 and 10.
    if (even) {
        const int m = std::max(1, (int)(VectorLength(q - e) / step + 0.5));
        // The tiny reduction leaves the last remainder just longer than a step, so that the strict
        // test of the loop still places the pin at the end.
        step = std::max(VectorLength(q - e) / m - 0.0000001, kSmallestPinStep);
    }
    const int gimpColour = GetCurrentThreadColour();
    // The rest of the line is measured again on each pass. Without even spacing a length of 10 and
    // a step of 3 gives pins at 0, 3, 6 and 9, and the rest of 1 is left to the next piece.
    while (VectorLength(q - e) > step) {
        const double L = VectorLength(q - e);
        // A vector at right angles to the line and h long. L cannot be zero here, as the loop runs
        // only while it exceeds the step.
        const CDoublePoint o = CDoublePoint(e.y - q.y, q.x - e.x) * (h / L);
        CDoublePoint a = q;
        if (first)
            first = false;
        else
            a = q + (e - q) * (step / L);
        // Kind 126 sets single pins on the line itself; the other kinds set them beside it, either
        // in pairs or on alternate sides at half the spacing.
        if (kind == 126) {
            g_pinLine.side = FALSE;
            AddPin(a);
        } else {
            // The gimp runs from pin to pin; the first pin has none before
            // it.
            if (kind == 128 && !(a == q))
                AddGimpLineSymmetric(q, a, gimpColour, kThickLineWidth, TRUE, TRUE);
            if (staggered) {
                AddPin(g_pinLine.side ? a + o : a - o);
                g_pinLine.side = !g_pinLine.side;
            } else {
                AddPin(a + o);
                AddPin(a - o);
            }
        }
        q = a;
    }
    // The last point reached, not the end of the line, so that the unused rest counts towards the
    // next step.
    g_pinLine.endPoint = q;
}

void PlaceLaceFan(int px, int py)
{
    CNestedWaitCursor wait;
    const CurrentTool& tool = GetCurrentToolState();
    const CDoublePoint a = SnapPixelToDesignPoint(tool.anchor1.x, tool.anchor1.y);
    const CDoublePoint b = SnapPixelToDesignPoint(tool.anchor2.x, tool.anchor2.y);
    const CDoublePoint p = SnapPixelToDesignPoint(px, py);
    CEllipseArc arc;
    // No arc passes through three points in one line or through equal points, and then no fan is
    // made.
    if (!ArcThroughPoints(&arc, a, p, b, GetFabricStitchAspect()))
        return;
    CTavelDoc* document = GetActiveDocument();
    if (DesignType() == DESIGN_LACE && document) {
        int count = 0;
        const BOOL column = document->CountPinsAlongColumnAt(a, b, &count);
        BOOL row = FALSE;
        // The row is tried only when the column search found no pins at all. When neither finds
        // any, the number comes from the distance: ends 6 apart suggest 8 pins.
        if (!column && count == 0)
            row = document->CountPinsAlongRowAt(a, b, &count);
        if (!column && !row && count == 0)
            count = (int)(VectorLength(a - b) + 2);
        PlaceFanPins(count, &arc, column, row);
        return;
    }
    // Other designs have no pins to count. Ends less than 0.1 apart in one direction are taken as
    // level, which allows equal spacing in the other.
    PlaceFanPins((int)(VectorLength(a - b) + 2), &arc, std::fabs(a.x - b.x) < 0.1, std::fabs(a.y - b.y) < 0.1);
}

void PlaceFanPins(int suggestedCount, CEllipseArc* arc, BOOL byHeight, BOOL byWidth)
{
    CNestedWaitCursor wait;
    // An arc under half a turn, with its ends in line, has one point at each height or width
    // between them. A larger arc can have two, so it is spaced by angle only.
    const bool small = std::fabs(arc->endAngle - arc->startAngle) < 3.1415926535;
    CPinsInFanDlg dialog(std::max(suggestedCount, 3), small && (byHeight || byWidth), AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return;
    // The number of gaps between pins. A single pin would give zero and a division by zero in the
    // steps below.
    const int k = dialog.GetPinCount() - 1;
    if (k <= 0)
        return;
    if (!small || dialog.GetSpacingMode() != 0)
        byHeight = byWidth = FALSE;
    const CDoublePoint start = arc->PointAt(arc->startAngle), end = arc->PointAt(arc->endAngle);
    const double cx = arc->centreX, cy = arc->centreY, rx = arc->radiusX;
    // Each spacing walks k equal steps from the smaller to the larger end.
    if (byHeight) {
        // With the ends one above the other, the centre lies level with their middle. For ends (0,
        // 0) and (0, 8), a centre at x = 3 and a radius of 5, two steps give pins at (0, 0), (-2,
        // 4) and (0, 8).
        const double lo = std::min(start.y, end.y), hi = std::max(start.y, end.y), mid = (lo + hi) / 2;
        const double step = (hi - lo) / k;
        for (int i = 0; i <= k; ++i) {
            const double y = lo + i * step;
            // The small allowance keeps the last pin when rounding puts it just above the upper
            // end.
            if (!(y < hi + 0.00001))
                break;
            // At the ends the difference under the root can fall slightly below zero through
            // rounding, hence the floor of zero.
            const double w = std::sqrt(std::max(0.0, rx * rx - (y - mid) * (y - mid)));
            // An arc under half a turn bulges away from its centre, so with the centre to the
            // right of the ends the pins lie to its left.
            AddPin(CDoublePoint(cx >= start.x ? cx - w : cx + w, y));
        }
    } else if (byWidth) {
        const double lo = std::min(start.x, end.x), hi = std::max(start.x, end.x), mid = (lo + hi) / 2;
        const double step = (hi - lo) / k;
        for (int i = 0; i <= k; ++i) {
            const double x = lo + i * step;
            if (!(x < hi + 0.00001))
                break;
            const double w = std::sqrt(std::max(0.0, rx * rx - (x - mid) * (x - mid)));
            // The same rule as for heights with the axes exchanged: the pins lie on the side of
            // the ends, away from the centre.
            AddPin(CDoublePoint(x, cy >= start.y ? cy - w : cy + w));
        }
    } else {
        const double lo = std::min(arc->startAngle, arc->endAngle), hi = std::max(arc->startAngle, arc->endAngle);
        const double step = (hi - lo) / k;
        for (int i = 0; i <= k; ++i) {
            const double t = lo + i * step;
            if (!(t < hi + 0.0001))
                break;
            // Equal steps of angle, used for every arc that cannot or should not be spaced by
            // height or width.
            AddPin(arc->PointAt(t));
        }
    }
}

// Gives the point 0.3 from one point on the way to the other, where a spider's leg starts so that
// it stays clear of the centre pin. From (0, 0) to (3, 4) that is (0.18, 0.24); equal points give
// the start itself, as there is no direction.
void PointTowards(const CDoublePoint& from, const CDoublePoint& to, CDoublePoint* out)
{
    const double length = VectorLength(to - from);
    *out = length > 0 ? from + (to - from) * (0.3 / length) : from;
}

// The arithmetic is that of the preview in DrawSpider: straighten the drag, find its middle, then
// set legs to the points of a diamond round it. Each leg also gets a pin at its end, and the
// centre gets one pin.
void PlaceLaceSpider(int px1, int py1, int px2, int py2)
{
    CDoublePoint o = SnapPixelToDesignPoint(px1, py1), d = SnapPixelToDesignPoint(px2, py2);
    // The point as entered, before PrepareLine may change it; the finished spider is turned about
    // it.
    const CDoublePoint s = o;
    double b = 1.0;
    BOOL turned = FALSE, lattice = FALSE;
    CTavelDoc* document = GetActiveDocument();
    const bool bobbin = DesignType() == DESIGN_LACE && document;
    if (bobbin) {
        if (!document->PrepareLine(&o, &d, &turned, &lattice))
            return;
        b = document->GetColumnPinSpacingAt(o);
        if (!(b > 0))
            b = 1.0;
    }
    if (px1 == px2 && py1 == py2)
        return;
    if (bobbin && lattice) {
        const double size = document->LatticeMidpoint(&o, &d);
        AddPin(o);
        for (int k = 0; k <= 2 * size + 1; ++k) {
            CDoublePoint points[5] = {o};
            if (!document->GetSpiderPoints(points, size, k))
                continue;
            for (int leg = 1; leg <= 4; ++leg) {
                CDoublePoint foot;
                PointTowards(o, points[leg], &foot);
                AddElementLine(foot, points[leg]);
                AddPin(points[leg]);
            }
        }
        return;
    }
    // The height is brought to steps across by dividing by b, so that the two directions can be
    // compared and added.
    const double dy = (o.y - d.y) / b;
    if (std::fabs(o.x - d.x) <= std::fabs(dy)) {
        const double shift = std::fabs(o.x - d.x) * b;
        d.x = o.x;
        d.y += d.y >= o.y ? shift : -shift;
    } else {
        d.x += d.x >= o.x ? std::fabs(dy) : -std::fabs(dy);
        d.y = o.y;
    }
    const CDoublePoint m = (o + d) * 0.5;
    auto turn = [&](const CDoublePoint& p) { return turned ? document->RotateAboutPoint(p, s, 1) : p; };
    const CDoublePoint c = turn(m);
    AddPin(c);
    const double size = std::fabs(d.x - m.x) + std::fabs((d.y - m.y) / b);
    // Keeps the fraction of the size, so that half steps from it also meet the size itself. A size
    // of 2.5 leaves 0.5.
    double f = size;
    while (f >= 0.999)
        f -= 1;
    for (int k = 0; k <= 2 * size + 1; ++k) {
        // With a size of 2 and b = 1, f is 0 and u takes 0.5, 1 and 1.5 while v takes 1.5, 1 and
        // 0.5: three steps with four legs each.
        const double u = k / 2.0 + f, v = size * b - u * b;
        if (!(u > 0.1 && v >= 0.1))
            continue;
        const CDoublePoint ends[4] = {{m.x + u, m.y + v}, {m.x - u, m.y + v}, {m.x + u, m.y - v}, {m.x - u, m.y - v}};
        for (const CDoublePoint& raw : ends) {
            const CDoublePoint end = turn(raw);
            CDoublePoint foot;
            PointTowards(c, end, &foot);
            AddPin(end);
            AddElementLine(foot, end);
        }
    }
}

void PlaceLaceLeaf(int px1, int py1, int px2, int py2)
{
    CDoublePoint o = SnapPixelToDesignPoint(px1, py1), d = SnapPixelToDesignPoint(px2, py2);
    // The point with the larger y goes first, so that the arcsine below gives the leaf's direction
    // without further cases.
    if (o.y < d.y)
        std::swap(o, d);
    const double g = VectorLength(o - d);
    if (!(g > 0))
        return;
    const double alpha = std::asin(std::clamp((d.x - o.x) / g, -1.0, 1.0));
    const CDoublePoint m = (o + d) * 0.5;
    // At right angles to the leaf and a fifth of its length. For a leaf from (0, 10) to (0, 0) the
    // two arcs pass through (2, 5) and (-2, 5).
    const CDoublePoint offset = CDoublePoint(std::cos(alpha), std::sin(alpha)) * (0.2 * g);
    CEllipseArc arc;
    if (!ArcThroughPoints(&arc, o, m + offset, d, GetFabricStitchAspect()))
        return;
    DrawLeafArc(arc);
    if (ArcThroughPoints(&arc, o, m - offset, d, GetFabricStitchAspect()))
        DrawLeafArc(arc);
}

// The caller puts the wanted point in the first corner. The pins are numbered row by row, with
// rows of n and n - 1 pins taking turns, so that the same place two rows on is 2n - 1 higher.
BOOL FindTorchonGroundUnit(CDoublePoint corners[4])
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return FALSE;
    const int n = document->GetPinsInFirstRow();
    const int count = document->GetPinCount();
    if (n < 2 || count <= 0)
        return FALSE;
    const int a = document->FindNearestPin(&corners[0]);
    const int r = a % (2 * n - 1);
    // The first and last pin of a long row have no pin on one side in the next row, and pins too
    // near the end have no second row below, so none of them can head a diamond.
    if (a < 0 || r == 0 || r == n - 1 || a > count - 2 * n)
        return FALSE;
    // The corners go round the diamond. With n = 4 the rows are 0 to 3, 4 to 6 and 7 to 10, and
    // pin 1 gives 1, 4, 8 and 5.
    corners[1] = document->GetPin(a + n - 1);
    corners[2] = document->GetPin(a + 2 * n - 1);
    corners[3] = document->GetPin(a + n);
    return TRUE;
}

void AddLaceGroundDiamond(int px, int py)
{
    CDoublePoint corners[4];
    if (!GroundCorners(px, py, corners))
        return;
    const int width = GetCurrentLineWidthCode();
    for (int i = 0; i < 4; ++i) {
        AddPin(corners[i]);
        AddElementLine(corners[i], corners[(i + 1) % 4], width);
    }
}

void RemoveLaceGroundDiamond(int px, int py)
{
    CDoublePoint corners[4];
    if (!GroundCorners(px, py, corners))
        return;
    // Walks the same corners and sides as AddLaceGroundDiamond, so it finds the pins and lines
    // that one added.
    for (int i = 0; i < 4; ++i) {
        DeleteMatchingKnot(corners[i]);
        DeleteMatchingLine(corners[i], corners[(i + 1) % 4]);
    }
}

void PlaceTally(int px, int py, BOOL add)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !IsPixelInDesign(px, py))
        return;
    const CDoublePoint p0 = SnapPixelToDesignPoint(px, py);
    const double w = GetTallyWidth() / 100.0, h = GetTallyHeight() / 100.0;
    const CAutoRepeatSettings& symmetry = document->GetAutoRepeatSettings();
    // The symmetry centre is stored in half units, so that it can also lie in the middle of a
    // cell.
    const double cx = symmetry.GetCentreX() / 2.0, cy = symmetry.GetCentreY() / 2.0;
    const bool rotate = symmetry.GetRotate() != 0, across = symmetry.GetReflectAcross() != 0;
    // A half turn followed by a mirror across equals a mirror down. With both rotation and the
    // across mirror on, the down mirror would only repeat positions and add tallies twice.
    const bool down = symmetry.GetReflectDown() != 0 && !(rotate && across);
    for (int i = 0; i <= (rotate ? 3 : 0); ++i)
        for (int j = 0; j <= (across ? 1 : 0); ++j)
            for (int k = 0; k <= (down ? 1 : 0); ++k) {
                // Each i is a quarter turn of the original point, not of the last result. Round
                // (10, 10) the point (12, 13) goes to (13, 8), (8, 7) and (7, 12); the mirrors are
                // then applied to the turned point.
                CDoublePoint p = p0;
                if (i == 1)
                    p = CDoublePoint(cx + (p0.y - cy), cy + (cx - p0.x));
                else if (i == 2)
                    p = CDoublePoint(2 * cx - p0.x, 2 * cy - p0.y);
                else if (i == 3)
                    p = CDoublePoint(cx + (cy - p0.y), cy + (p0.x - cx));
                if (j)
                    p.x = 2 * cx - p.x;
                if (k)
                    p.y = 2 * cy - p.y;
                if (add) {
                    CRotatedRectItem tally(w, h, p, 0.0);
                    // A position that cannot be aligned is left out by itself, and the other
                    // symmetric ones are still added.
                    if (document->AlignItemRotation(&tally)) {
                        document->AddTally(tally, TRUE);
                        SetActiveDocumentChanged(TRUE);
                    }
                } else {
                    document->DeleteTalliesHit(p);
                }
            }
}
