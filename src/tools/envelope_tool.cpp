/*
 * Bends the floating copy to fit a four-sided outline and previews or stamps the result. One
 * global state is shared by all of it: StartEnvelopeTool readies it, then clicks take its step
 * from -1 through 0, 2 and 4 to 12 as corners are fixed, or from 0 straight to 12 when a ready
 * shape is fitted to a box. Points are kept at 256 units to a cell and become pixels for drawing
 * and hit tests. ApplyEnvelope maps the copy's cells through the outline, for preview and stamp
 * alike.
 */
#include "tools/envelope_tool.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "foundation/geometry.h"
#include "foundation/memory.h"
#include "foundation/program_settings.h"
#include "platform/windows/cursors.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"
#include "view/view_draw_scope.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

struct EnvelopeState {
    // Points 0 to 7 run round the outline, corners at even indexes and side middles at odd ones.
    // Points 8 to 11 are the corners of the box around it, which UpdateBox works out.
    CIntPoint p[12];
    BOOL curved[4] = {TRUE, TRUE, TRUE, TRUE};
    // The bends that belong to relative. They take effect when FitShape copies them into curved.
    BOOL shapeFlags[4] = {TRUE, TRUE, TRUE, TRUE};
    // The eight outline points as fractions of the box's width and height.
    CDoublePoint relative[8];
    int shape = 0;
    BOOL freeShape = TRUE;
    // -1 before the first corner, 12 once the outline is complete; in between, the index of the
    // last corner fixed.
    int step = -1;
    // The index of the point that follows the pointer, or -1 when none does.
    int moving = -1;
    CPoint last{-1, -1};
    BOOL shown = FALSE;
    CPoint remembered{0, 0};
};
EnvelopeState g_env;

// The sides: their three points and the flag that bends them.
constexpr int kSides[4][3] = {{0, 1, 2}, {2, 3, 4}, {4, 5, 6}, {6, 7, 0}};

CIntPoint PointerPoint(int x, int y)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return CIntPoint(0, 0);
    // Snaps to half cells of 128 units: half cell 5 is 640, or 2.5 cells.
    return CIntPoint(view->PixelToHalfCellX(x) * 128, view->PixelToHalfCellY(y) * 128);
}

CPoint PixelOfFixed(const CIntPoint& p)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return CPoint(0, 0);
    CShortPoint pixel;
    view->DesignPointToPixel(&pixel, CDoublePoint(p.x / 256.0, p.y / 256.0));
    return CPoint(pixel.x, pixel.y);
}

CIntPoint Half(const CIntPoint& a, const CIntPoint& b)
{
    return CIntPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// Encloses points 0 to 7, so those must be up to date first.
void UpdateBox(EnvelopeState& s)
{
    CTavelView* view = GetActiveView();
    // 2816 is 11 * 256, so the margin is about 11 pixels at any zoom: with 16-pixel cells it is
    // 176 units. That keeps the box handles, which reach 5 pixels to each side, clear of the
    // outline's handles.
    const int marginX = view && view->GetCellWidth() > 0 ? 2816 / view->GetCellWidth() : 0;
    const int marginY = view && view->GetCellHeight() > 0 ? 2816 / view->GetCellHeight() : 0;
    int l = s.p[0].x, t = s.p[0].y, r = l, b = t;
    for (int i = 1; i < 8; i++) {
        l = std::min(l, s.p[i].x);
        t = std::min(t, s.p[i].y);
        r = std::max(r, s.p[i].x);
        b = std::max(b, s.p[i].y);
    }
    l -= marginX;
    r += marginX;
    t -= marginY;
    b += marginY;
    s.p[8] = CIntPoint(l, t);
    s.p[9] = CIntPoint(r, t);
    s.p[10] = CIntPoint(r, b);
    s.p[11] = CIntPoint(l, b);
}

// Lays the stored fractions over the box between points 0 and 4, which may be opposite corners in
// any order. The bounds are taken first because the loop overwrites both points. With x from 256
// to 1280, a fraction of 0.25 gives 512.
void FitShape(EnvelopeState& s)
{
    const int minX = std::min(s.p[0].x, s.p[4].x), maxX = std::max(s.p[0].x, s.p[4].x);
    const int minY = std::min(s.p[0].y, s.p[4].y), maxY = std::max(s.p[0].y, s.p[4].y);
    for (int i = 0; i < 8; i++)
        s.p[i] = CIntPoint((int)((maxX - minX) * s.relative[i].x + minX + 0.5),
                           (int)((maxY - minY) * s.relative[i].y + minY + 0.5));
    std::copy(std::begin(s.shapeFlags), std::end(s.shapeFlags), s.curved);
}

bool Near(const CPoint& pixel, int x, int y)
{
    // Covers the same 11 by 11 pixels as the handles drawn by DrawOutline.
    return std::abs(pixel.x - x) <= 5 && std::abs(pixel.y - y) <= 5;
}

double SpanLength(const CIntPoint& a, const CIntPoint& b)
{
    return std::hypot((double)b.x - a.x, (double)b.y - a.y);
}

// A side's length: along its arc when it is curved and an arc exists.
double SideLength(const EnvelopeState& s, int side)
{
    // Without an arc the length is the straight distance between the corners, with the middle
    // point left out.
    const CIntPoint &a = s.p[kSides[side][0]], &m = s.p[kSides[side][1]], &b = s.p[kSides[side][2]];
    CEllipseArc arc;
    if (s.curved[side] && ArcThroughPoints(&arc, a, m, b, 1.0))
        return arc.radiusX * std::fabs(arc.endAngle - arc.startAngle);
    return SpanLength(a, b);
}

CDoublePoint RoundedLerp(const CDoublePoint& a, const CDoublePoint& b, double t)
{
    // Results are whole units; t of 0 gives a and t of 1 gives b.
    return CDoublePoint((int)(a.x + t * (b.x - a.x) + 0.5), (int)(a.y + t * (b.y - a.y) + 0.5));
}

// One side made ready for SideOffset, so that arc and lengths are worked out once and not for each
// cell. t is the share of the side's length at which its middle point lies.
struct SideShape {
    CDoublePoint a, m, b;
    double t = 1;
    BOOL useArc = FALSE;
    CEllipseArc arc;
};

// The point indexes are passed apart from the side number so that a side can be walked against its
// order in kSides.
SideShape MakeSide(const EnvelopeState& s, int ia, int im, int ib, int side)
{
    SideShape shape;
    shape.a = CDoublePoint(s.p[ia].x, s.p[ia].y);
    shape.m = CDoublePoint(s.p[im].x, s.p[im].y);
    shape.b = CDoublePoint(s.p[ib].x, s.p[ib].y);
    const double am = std::hypot(shape.m.x - shape.a.x, shape.m.y - shape.a.y);
    const double mb = std::hypot(shape.b.x - shape.m.x, shape.b.y - shape.m.y);
    const bool same = shape.a.x == shape.b.x && shape.a.y == shape.b.y;
    // With 300 units before the middle point and 100 after it, t is 0.75. A side without length
    // gets 1, which avoids dividing by zero.
    shape.t = same || am + mb == 0 ? 1 : am / (am + mb);
    shape.useArc = s.curved[side] && ArcThroughPoints(&shape.arc, s.p[ia], s.p[im], s.p[ib], 1.0);
    return shape;
}

CDoublePoint SideOffset(const SideShape& side, double s, double w)
{
    // Gives how far the side strays from its straight chord at position s, faded by the distance w
    // from the side: in full at w = 0, nothing at w = 1. A stray of 512 units at w = 0.25 counts
    // as 384. A side that ends where it starts has no chord to stray from.
    if (side.a.x == side.b.x && side.a.y == side.b.y)
        return CDoublePoint(0, 0);
    const CDoublePoint chord = RoundedLerp(side.a, side.b, s);
    CDoublePoint curve;
    if (side.useArc) {
        curve = side.arc.PointAt(s * side.arc.endAngle + (1 - s) * side.arc.startAngle);
    } else if (s > side.t) {
        // The tests on t keep the divisions from zero when the middle point lies on one of the
        // ends.
        curve = side.t < 1 ? RoundedLerp(side.m, side.b, (s - side.t) / (1 - side.t)) : side.b;
    } else {
        curve = side.t > 0 ? RoundedLerp(side.a, side.m, s / side.t) : side.a;
    }
    return CDoublePoint(std::trunc((curve.x - chord.x) * (1 - w)), std::trunc((curve.y - chord.y) * (1 - w)));
}

// The outline drawn inverted, on a copy of the state.
void DrawOutline(EnvelopeState s, int x, int y)
{
    if (s.step < 0)
        return;
    // A box is being pulled open from point 0, for a ready shape or for an outline picked up by a
    // box corner.
    const bool boxDrag = !s.freeShape && s.step == 0 && s.moving == 4;
    // From here on s is changed as if the click had come at the pointer. Being a copy, it leaves
    // the real outline alone until EnvelopeClick fixes the point.
    if (s.moving >= 0)
        s.p[s.moving] = PointerPoint(x, y);
    if (boxDrag) {
        FitShape(s);
    } else if (s.step == 0 && s.moving == 2) {
        s.p[1] = Half(s.p[0], s.p[2]);
    } else if (s.step == 2) {
        s.p[3] = Half(s.p[2], s.p[4]);
    } else if (s.step == 4) {
        s.p[5] = Half(s.p[4], s.p[6]);
        s.p[7] = Half(s.p[6], s.p[0]);
    }
    UpdateBox(s);
    // n is the number of leading points that can be shown. With corner 0 fixed and point 2 moving
    // it is 3, enough for the first side.
    int n = std::min(std::max(s.step, s.moving + 1), 8);
    if (boxDrag)
        n = 8;
    const int width = GetActiveView() ? GetActiveView()->GetCellWidth() / 5 + 1 : 1;
    int drawn = 0;
    for (int side = 0; side < 4; side++) {
        const int ia = kSides[side][0], im = kSides[side][1], ib = kSides[side][2];
        // The last side ends at point 0, so an index test would let it through too early. It is
        // drawn once the other three have been.
        const bool inside = side < 3 ? ib < n : drawn == 3;
        if (!inside)
            continue;
        drawn++;
        CEllipseArc arc;
        const CPoint a = PixelOfFixed(s.p[ia]), m = PixelOfFixed(s.p[im]), b = PixelOfFixed(s.p[ib]);
        if (s.curved[side] && ArcThroughPoints(&arc, CIntPoint(a.x, a.y), CIntPoint(m.x, m.y), CIntPoint(b.x, b.y), 1.0)) {
            DrawColourArc(arc, COLOUR_INVERT, width);
        } else {
            DrawColourLineXY(a.x, a.y, m.x, m.y, COLOUR_INVERT, width);
            DrawColourLineXY(m.x, m.y, b.x, b.y, COLOUR_INVERT, width);
        }
    }
    for (int i = 0; i < n; i++) {
        // A ready shape is handled by its box alone, so its own points get no handles.
        if (!s.freeShape)
            break;
        const CPoint p = PixelOfFixed(s.p[i]);
        FillColourRect(p.x - 5, p.y - 5, p.x + 6, p.y + 6, COLOUR_INVERT);
    }
    if (n == 8) {
        for (int i = 8; i < 12; i++) {
            const CPoint a = PixelOfFixed(s.p[i]), b = PixelOfFixed(s.p[i == 11 ? 8 : i + 1]);
            DrawColourLineXY(a.x, a.y, b.x, b.y, COLOUR_INVERT, 1);
            FillColourRect(a.x - 5, a.y - 5, a.x + 6, a.y + 6, COLOUR_INVERT);
        }
    }
}

void UpdateEnvelopeCursor(int x, int y)
{
    if (g_env.step != 12)
        return;
    CPoint centre(0, 0);
    // The average of the box corners serves as the centre from which the handles' directions are
    // judged.
    for (int i = 8; i < 12; i++) {
        const CPoint p = PixelOfFixed(g_env.p[i]);
        centre.x += p.x / 4;
        centre.y += p.y / 4;
    }
    for (int i = g_env.freeShape ? 0 : 8; i < 12; i++) {
        if (!Near(PixelOfFixed(g_env.p[i]), x, y))
            continue;
        LPCSTR cursor;
        // A side middle gets the arrow of the axis on which the pointer lies further from the
        // centre.
        if (i < 8 && i % 2 == 1)
            cursor = std::abs(y - centre.y) < std::abs(x - centre.x) ? IDC_SIZEWE : IDC_SIZENS;
        else
            cursor = (x < centre.x) == (y < centre.y) ? IDC_SIZENWSE : IDC_SIZENESW;
        SetCursor(LoadCursor(nullptr, cursor));
        return;
    }
}

void FinishOutline()
{
    UpdateBox(g_env);
    ApplyEnvelope(FALSE);
}

} // namespace

void StartEnvelopeTool()
{
    SetCurrentTool(36, 80, 0);
    g_env.moving = 0;
    g_env.step = -1;
    // Negative on both axes means that no outline has been drawn yet, which RefreshEnvelopePreview
    // tests.
    g_env.last = CPoint(-1, -1);
    for (BOOL& flag : g_env.curved)
        flag = TRUE;
}

void LoadEnvelopeShape(int shape, const CDoublePoint relative[8], const BOOL curved[4])
{
    g_env.shape = shape;
    g_env.freeShape = shape == 0 ? TRUE : FALSE;
    // The fractions come in with y counted from the bottom and are stored counted from the top, so
    // 0.25 becomes 0.75. Without a table they are all 0.
    for (int i = 0; i < 8; i++)
        g_env.relative[i] = relative ? CDoublePoint(relative[i].x, 1 - relative[i].y) : CDoublePoint(0, 0);
    for (int i = 0; i < 4; i++)
        g_env.shapeFlags[i] = curved ? curved[i] : TRUE;
}

BOOL EnvelopeClick(int x, int y)
{
    // The clicked position is fixed first, so the steps below can already use it for their
    // midpoints.
    if (g_env.moving >= 0)
        g_env.p[g_env.moving] = PointerPoint(x, y);
    // True only while corners are still being placed; a complete outline has step 12, above any
    // point index.
    if (g_env.step < g_env.moving) {
        switch (g_env.step) {
        case -1:
            // Keeps a picture of the view from before any preview, which later previews restore
            // before they draw.
            if (CTavelView* view = GetActiveView())
                view->SaveClientArea(TRUE);
            g_env.step = 0;
            g_env.moving = g_env.freeShape ? 2 : 4;
            return TRUE;
        case 0:
            if (g_env.moving == 2) {
                g_env.step = 2;
                g_env.moving = 4;
                g_env.p[1] = Half(g_env.p[0], g_env.p[2]);
                return FALSE;
            }
            // Second click on a box: the ready shape is fitted between points 0 and 4 and the
            // outline is complete at once.
            FitShape(g_env);
            g_env.step = 12;
            g_env.moving = -1;
            FinishOutline();
            return FALSE;
        case 2:
            g_env.step = 4;
            g_env.moving = 6;
            g_env.p[3] = Half(g_env.p[2], g_env.p[4]);
            return TRUE;
        case 4:
            g_env.step = 12;
            g_env.moving = -1;
            g_env.p[5] = Half(g_env.p[4], g_env.p[6]);
            g_env.p[7] = Half(g_env.p[6], g_env.p[0]);
            FinishOutline();
            return FALSE;
        default:
            return FALSE;
        }
    }
    if (g_env.step < 12)
        return FALSE;
    if (g_env.moving < 0) {
        // The first click on a handle picks it up, the next one puts it down. The outline's own
        // points can be picked up only in a free shape.
        for (int i = g_env.freeShape ? 0 : 8; i < 12; i++) {
            if (!Near(PixelOfFixed(g_env.p[i]), x, y))
                continue;
            if (i < 8) {
                g_env.moving = i;
                return TRUE;
            }
            // A box corner was picked up: the outline is stored as fractions of the box and then
            // treated as a ready shape. In a box from 1000 to 3000, a point at 1500 is stored as
            // 0.25.
            const double w = (double)g_env.p[10].x - g_env.p[8].x, h = (double)g_env.p[10].y - g_env.p[8].y;
            for (int k = 0; k < 8; k++)
                g_env.relative[k] = CDoublePoint(w != 0 ? (g_env.p[k].x - g_env.p[8].x) / w : 0,
                                                 h != 0 ? (g_env.p[k].y - g_env.p[8].y) / h : 0);
            std::copy(std::begin(g_env.curved), std::end(g_env.curved), g_env.shapeFlags);
            static const int kOpposite[4] = {10, 11, 8, 9};
            // The opposite corner becomes the fixed end of the new box. This must follow the loop
            // above, which still needs the old point 0.
            g_env.p[0] = g_env.p[kOpposite[i - 8]];
            g_env.step = 0;
            g_env.moving = 4;
            g_env.freeShape = FALSE;
            return TRUE;
        }
        return FALSE;
    }
    // A moved point was put down: the box is fitted round the changed outline and the preview
    // drawn again.
    UpdateBox(g_env);
    ApplyEnvelope(FALSE);
    g_env.moving = -1;
    return FALSE;
}

int FinishEnvelope()
{
    // An outline left half placed is dropped without stamping.
    if (g_env.step >= 8)
        ApplyEnvelope(TRUE);
    g_env.step = -1;
    g_env.moving = -1;
    return 0;
}

void ResetEnvelope()
{
    g_env.moving = -1;
    g_env.step = -1;
    if (CTavelView* view = GetActiveView())
        view->RestoreClientArea();
}

void EnvelopeToggleEdge(int x, int y)
{
    for (int i = 1; i < 8; i += 2) {
        // Middles are worked out as corners are fixed, so those from step upward have no position
        // yet and are passed over.
        if (i >= g_env.step || !Near(PixelOfFixed(g_env.p[i]), x, y))
            continue;
        // Middles 1, 3, 5 and 7 belong to sides 0, 1, 2 and 3.
        g_env.curved[i / 2] = !g_env.curved[i / 2];
        ApplyEnvelope(FALSE);
        return;
    }
}

BOOL EnvelopeHover(int x, int y)
{
    if (g_env.moving >= 0 || !g_env.shown)
        return FALSE;
    UpdateEnvelopeCursor(x, y);
    return TRUE;
}

void DrawEnvelopeFeedback(int x, int y, BOOL show)
{
    g_env.shown = show;
    if (show)
        g_env.remembered = CPoint(x, y);
    // Hiding goes back to the position last shown: the outline is drawn by inverting, so a second
    // drawing at the same place removes it. The state must not change between showing and hiding.
    x = g_env.remembered.x;
    y = g_env.remembered.y;
    UpdateEnvelopeCursor(x, y);
    g_env.last = CPoint(x, y);
    DrawOutline(g_env, x, y);
}

void RefreshEnvelopePreview()
{
    if (g_env.last.x < 0 && g_env.last.y < 0)
        return;
    CDrawingSectionGuard section;
    CViewDrawScope scope;
    DrawOutline(g_env, g_env.last.x, g_env.last.y);
    if (CTavelView* view = GetActiveView())
        view->RestoreClientArea();
    ApplyEnvelope(FALSE);
}

void GetEnvelopePrompt(CString* out)
{
    if (g_env.step == -1)
        *out = g_env.freeShape ? "Enter first corner of the shape" : "Enter first corner of the box surrounding the shape";
    else if (g_env.step == 0)
        *out = g_env.freeShape ? "Enter second corner of the shape" : "Enter opposite corner of the box";
    else if (g_env.step == 2)
        *out = "Enter third corner of the shape";
    else if (g_env.step == 4)
        *out = "Enter fourth (last) corner of the shape";
    else
        *out = g_env.moving < 0 ? "Select a control point to move" : "Enter the new position for the point";
}

// With stamp the cells are written to the design; without it they are only drawn on the view, and
// only if the copy echo is switched on.
void ApplyEnvelope(BOOL stamp)
{
    CTavelView* view = GetActiveView();
    if (!stamp) {
        if (!GetShowCopyEcho())
            return;
        // Removes the previous preview, which would otherwise remain wherever the new shape does
        // not cover it.
        if (view)
            view->RestoreClientArea();
    }
    CDesign* copy = GetFloatingCopy();
    if (!copy)
        return;
    CNestedWaitCursor wait;
    // The longer of two opposite sides, in cells, is the room the copy has to fill.
    const long long neededWidth = (long long)std::max(SideLength(g_env, 0), SideLength(g_env, 2)) / 256;
    const long long neededHeight = (long long)std::max(SideLength(g_env, 1), SideLength(g_env, 3)) / 256;
    // Cells are carried from the copy to the design, so a copy with fewer cells than the shape
    // would leave gaps. At 40 cells needed, a copy 30 wide is scaled to 60. The floating copy
    // itself is changed, and it stays as it is when the new size would be beyond the chart limits.
    if (copy->GetWidth() < neededWidth || copy->GetHeight() < neededHeight) {
        const long long w = neededWidth * 3 / 2, h = neededHeight * 3 / 2;
        if (w > 0 && h > 0 && w <= CHART_MAX_CELLS && h <= CHART_MAX_CELLS && IsValidChartSize((int)w, (int)h))
            copy->CChart::Scale((int)w, (int)h, FALSE);
    }
    const int width = copy->GetWidth(), height = copy->GetHeight();
    if (width < 1 || height < 1)
        return;
    // Bottom and left are walked against their order in kSides, so that opposite sides run the
    // same way and share u or v.
    const SideShape top = MakeSide(g_env, 0, 1, 2, 0), bottom = MakeSide(g_env, 6, 5, 4, 2);
    const SideShape right = MakeSide(g_env, 2, 3, 4, 1), left = MakeSide(g_env, 0, 7, 6, 3);
    const CDoublePoint p0(g_env.p[0].x, g_env.p[0].y), p2(g_env.p[2].x, g_env.p[2].y);
    const CDoublePoint p4(g_env.p[4].x, g_env.p[4].y), p6(g_env.p[6].x, g_env.p[6].y);
    CDrawingSectionGuard section;
    CViewDrawScope scope;
    const int designWidth = GetActiveDesignWidth(), designHeight = GetActiveDesignHeight();
    for (int j = 0; j < height; j++) {
        for (int i = 0; i < width; i++) {
            const CCell* cell = copy->GetCellAt(i, j);
            // Empty cells are skipped and leave what lies under them as it is.
            if (!cell || cell->IsAll(0))
                continue;
            // The middle of the cell as fractions of the copy. v is turned over, so row 0 lands by
            // the side from point 6 to point 4: in 10 rows its v is 0.95.
            const double u = (i + 0.5) / width, v = 1 - (j + 0.5) / height;
            // Places the cell between the four corners as if all sides were straight; the loop
            // below then adds the bends.
            CDoublePoint q = RoundedLerp(RoundedLerp(p0, p2, u), RoundedLerp(p6, p4, u), v);
            // Each side gets its own distance as the last argument, so its bend is strongest
            // beside it and gone at the opposite side.
            for (const CDoublePoint& offset : {SideOffset(top, u, v), SideOffset(bottom, u, 1 - v),
                                               SideOffset(right, v, 1 - u), SideOffset(left, v, u)}) {
                q.x += offset.x;
                q.y += offset.y;
            }
            const int x = (int)(q.x / 256), y = (int)(q.y / 256);
            if (stamp)
                SetActiveDesignCell(x, y, cell, TRUE, TRUE);
            else if (view && x >= 0 && y >= 0 && x < designWidth && y < designHeight)
                view->DrawCell(x, y, cell, FALSE, FALSE);
        }
    }
}

EnvelopeOutline GetEnvelopeOutline()
{
    // The caller gets copies, so changing them does not touch the tool's state.
    EnvelopeOutline outline{};
    std::copy(std::begin(g_env.p), std::end(g_env.p), outline.points);
    std::copy(std::begin(g_env.curved), std::end(g_env.curved), outline.curved);
    outline.step = g_env.step;
    outline.moving = g_env.moving;
    return outline;
}
