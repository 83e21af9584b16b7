/*
 * Cuts drawn curves at a rectangle, for copying into a list and for pasting into the active
 * design. Both ways go through WalkCurves, which takes each curve segment by segment, transforms
 * it first when asked, and has ClipCurveSegment hand the pieces in order to a callback. The
 * callback's context joins consecutive inside pieces into one curve and stores it when an outside
 * piece or the curve's last segment arrives. Each callback casts the context to its own walk type,
 * so callback and context must be passed as a matching pair.
 */
#include "tools/curve_clipping.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "foundation/geometry.h"
#include "lines/curve.h"
#include "tools/area_selection.h"
#include "tools/orientation_transform.h"
#include "view/tavel_view.h"
#include "view/view_draw_scope.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kSamePoint = 0.001;

enum Outcode { BELOW = 1, ABOVE = 2, RIGHT_OF = 4, LEFT_OF = 8 };

// The comparisons are strict, so a point on an edge counts as inside, and a cut point set exactly
// onto an edge loses that edge's bit. With the rectangle 0, 0, 10, 10 the point (12, -1) gives
// RIGHT_OF | ABOVE = 4 + 2 = 6.
int ComputeOutcode(const CDoublePoint& p, const double r[4])
{
    int code = 0;
    if (p.x < r[0])
        code |= LEFT_OF;
    else if (p.x > r[2])
        code |= RIGHT_OF;
    if (p.y < r[1])
        code |= ABOVE;
    else if (p.y > r[3])
        code |= BELOW;
    return code;
}

// The curve being built from consecutive inside pieces.
struct CurveWalk {
    std::unique_ptr<CCurve> building;
    // Only the first piece contributes its start; later ones add just their end. The callbacks
    // must therefore close the curve at every gap, or the points on both sides of it would be
    // joined.
    void Append(const CCurvePoint& from, const CCurvePoint& to, int colour)
    {
        if (!building) {
            building = std::make_unique<CCurve>();
            building->SetColour(colour);
            building->AddPoint(from);
        }
        building->AddPoint(to);
    }
};

struct CopyWalk : CurveWalk {
    double left = 0, top = 0;
    CCurveList* list = nullptr;
};

void CollectInsidePiece(const CCurvePoint& from, const CCurvePoint& to, int colour, BOOL inside, BOOL last,
                        void* context)
{
    auto* walk = static_cast<CopyWalk*>(context);
    if (inside) {
        auto relative = [&](CCurvePoint p) {
            p.point.x -= walk->left;
            p.point.y -= walk->top;
            return p;
        };
        walk->Append(relative(from), relative(to), colour);
        // An inside piece of an earlier segment leaves the curve open for the next one; the last
        // segment falls through and stores it.
        if (!last)
            return;
    }
    if (walk->building)
        walk->list->Add(*walk->building);
    walk->building.reset();
}

struct PasteWalk : CurveWalk {
    BOOL keepInside = TRUE;
    CDesign* design = nullptr;
    CTavelView* view = nullptr;
    // Does nothing while no curve is being built, so several outside pieces in a row are harmless.
    void Finish()
    {
        if (!building)
            return;
        design->AddCurve(*building);
        if (view)
            view->DrawCurve(*building);
        building.reset();
    }
};

void PasteInsidePiece(const CCurvePoint& from, const CCurvePoint& to, int colour, BOOL inside, BOOL last,
                      void* context)
{
    auto* walk = static_cast<PasteWalk*>(context);
    // This compares the values themselves, so keepInside has to be exactly TRUE or FALSE, not just
    // any non-zero value.
    if (inside != walk->keepInside) {
        walk->Finish();
        return;
    }
    // Only inside pieces build curves: with an inverted selection the
    // pieces taken are the outside ones, and each of them only finishes
    // the curve being built, so no curve is pasted.
    if (inside) {
        walk->Append(from, to, colour);
        if (last)
            walk->Finish();
    } else {
        walk->Finish();
    }
    SetActiveDocumentChanged(TRUE);
}

void WalkCurves(const CCurveList& curves, const double rect[4], const COrientationTransform* transform,
                CurvePieceCallback callback, void* context)
{
    CCurve curve;
    for (int c = 0; c < curves.GetCount(); c++) {
        curves.GetAt(curve, c);
        const int n = curve.GetPointCount();
        CCurvePoint a, b;
        for (int i = 1; i < n; i++) {
            curve.GetPoint(a, i - 1);
            curve.GetPoint(b, i);
            // The transform comes before the cut, so with one the rectangle is in the coordinates
            // of the destination.
            if (transform) {
                CDoublePoint ta, tb;
                transform->TransformLine(a.point, b.point, &ta, &tb);
                a.point = ta;
                b.point = tb;
            }
            // The last flag is worked out per curve, so two curves never run together. A curve
            // with fewer than two points yields no segment at all.
            ClipCurveSegment(a, b, curve.GetColour(), rect, callback, i == n - 1, context);
        }
    }
}

} // namespace

void ClipCurveSegment(const CCurvePoint& start, const CCurvePoint& end, int colour, const double rect[4],
                      CurvePieceCallback callback, BOOL last, void* context)
{
    // A segment too short to cut is still reported, because its last flag may be the one that
    // makes the callback store the curve.
    if (PointDistance(start.point, end.point) < kSamePoint) {
        callback(start, end, colour, ComputeOutcode(start.point, rect) == 0, last, context);
        return;
    }
    CCurvePoint p = start, q = end, from = start;
    int cp = ComputeOutcode(p.point, rect), cq = ComputeOutcode(q.point, rect);
    bool exchanged = false;
    // Each pass moves one end onto an edge, so four passes end the cut.
    for (int pass = 0; pass < 8; pass++) {
        // Both ends lie beyond the same edge, so nothing can be inside. Unless an inside piece was
        // reported, from is still the start and the call after the loop reports the whole segment
        // as outside.
        if (cp & cq)
            break;
        if (cp == 0 && cq == 0) {
            // The pieces must be reported in drawing order. For (5, 5) to (15, 5) in 0, 0, 10, 10
            // the ends were exchanged to cut at (10, 5); exchanged back, they give the inside
            // piece 5 to 10, then the outside one 10 to 15.
            if (exchanged) {
                std::swap(p, q);
                exchanged = false;
            }
            if (PointDistance(start.point, p.point) > kSamePoint)
                callback(from, p, colour, FALSE, last, context);
            if (PointDistance(p.point, q.point) > kSamePoint)
                callback(p, q, colour, TRUE, last, context);
            if (PointDistance(end.point, q.point) > kSamePoint) {
                from = q;
                break;
            }
            return;
        }
        // The cut below moves p only, so the end still outside is put there.
        if (cp == 0) {
            std::swap(p, q);
            std::swap(cp, cq);
            exchanged = !exchanged;
        }
        const double dx = q.point.x - p.point.x, dy = q.point.y - p.point.y;
        if (dx == 0 && dy == 0)
            break;
        // The shift along the edge drops its fraction: from (12, 5) towards (2, 2) with the right
        // edge at 10 it is trunc(-0.6) = 0, so the cut point is (10, 5).
        if (cp & BELOW) {
            p.point.x += std::trunc((rect[3] - p.point.y) * dx / dy);
            p.point.y = rect[3];
        } else if (cp & ABOVE) {
            p.point.x += std::trunc((rect[1] - p.point.y) * dx / dy);
            p.point.y = rect[1];
        } else if (cp & RIGHT_OF) {
            p.point.y += std::trunc((rect[2] - p.point.x) * dy / dx);
            p.point.x = rect[2];
        } else {
            p.point.y += std::trunc((rect[0] - p.point.x) * dy / dx);
            p.point.x = rect[0];
        }
        cp = ComputeOutcode(p.point, rect);
    }
    callback(from, end, colour, FALSE, last, context);
}

CCurveList* CopyCurvesInRect(int left, int top, int right, int bottom, BOOL skipCurves)
{
    CDesign* design = GetActiveDesign();
    // This test comes before skipCurves, so without a design the caller gets an empty list even
    // when curves are to be skipped.
    if (!design)
        return new CCurveList;
    if (skipCurves || !design->GetCurveList())
        return nullptr;
    auto list = std::make_unique<CCurveList>();
    CopyWalk walk;
    walk.left = left;
    walk.top = top;
    walk.list = list.get();
    const double rect[4] = {(double)left, (double)top, (double)right, (double)bottom};
    WalkCurves(*design->GetCurveList(), rect, nullptr, CollectInsidePiece, &walk);
    if (list->GetCount() == 0)
        return nullptr;
    return list.release();
}

void PasteCurvesClipped(const CCurveList* curves, int orientation, int scale, int column, int row)
{
    CDesign* design = GetActiveDesign();
    if (!curves || !design || curves->GetCount() == 0)
        return;
    CViewDrawScope scope;
    RECT bounds;
    PasteWalk walk;
    walk.keepInside = GetActiveAreaSelection().GetBounds(&bounds);
    walk.design = design;
    walk.view = GetActiveView();
    // The bounds count the last cell as included, so its far side is one further: a right bound of
    // 9 puts the edge at x = 10.
    const double rect[4] = {(double)bounds.left, (double)bounds.top, (double)bounds.right + 1,
                            (double)bounds.bottom + 1};
    const COrientationTransform transform(2 * column, 2 * row, orientation, scale);
    WalkCurves(*curves, rect, &transform, PasteInsidePiece, &walk);
    walk.Finish();
}
