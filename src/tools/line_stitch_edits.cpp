/*
 * Edits lines of the active document in place, under the pointer, inside an area or belonging to a
 * fill, and repaints what changed. Each operation reads a line into a local copy, alters it and
 * hands it back by its list index, so indices must be kept right whenever lines are inserted or
 * deleted. The layer moves share one decision: the line takes the current layer, then either stays
 * in the visible list or goes to the parked one. The document is marked changed by the entry
 * points, not by the helpers.
 */
#include "tools/line_stitch_edits.h"

#include "chart/layer_state.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/angle_constants.h"
#include "lines/line_hit_test.h"
#include "lines/line_list.h"
#include "lines/line_rect_clipping.h"
#include "lines/line_region.h"
#include "lines/line_stitch_drawing.h"
#include "motifs/fill_area_list.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The line's layer becomes the current one: it stays among the visible
// lines when that layer is visible and not fixed, else it is parked.
// FALSE when it must leave the visible list.
bool TakeCurrentLayer(CLineSegment& line)
{
    // The layer is written before the test, so the caller's line carries it whatever the answer,
    // and Park can then go by the line's own layer.
    CLayerState& layers = GetActiveDocument()->GetLayerState();
    const int layer = layers.GetCurrentLayer();
    line.SetLayer(layer);
    return layers.IsLayerVisible(layer) && !layers.IsLayerFixed(layer);
}

// Being parked does not mean being hidden: a line on a fixed but visible layer leaves the editable
// list yet is still drawn.
void Park(CTavelDoc* document, const CLineSegment& line)
{
    document->AddParkedLine(line);
    if (document->GetLayerState().IsLayerVisible(line.GetLayer()))
        DrawLine(line);
    else
        EraseLine(line);
}

// A visible line moved to the current layer in place.
void MoveVisibleLine(CTavelDoc* document, int& index)
{
    CLineSegment line;
    if (!document->GetLine(&line, index))
        return;
    if (TakeCurrentLayer(line)) {
        document->SetLine(index, line);
        DrawLine(line);
        return;
    }
    document->DeleteLine(index);
    // The next line has slid into this slot, so stepping back lets the caller's i++ land on it
    // instead of skipping it.
    index--;
    Park(document, line);
}

// In radians from start to end, so the same line drawn the other way round differs by half a turn.
double LineDirection(const CLineSegment& line)
{
    const CDoublePoint a = line.GetStart(), b = line.GetEnd();
    return std::atan2(b.y - a.y, b.x - a.x);
}

// Cuts the line at index at point (cells): the first part keeps the
// line's place, the second is inserted before it.
bool CutLineAt(CTavelDoc* document, int index, const CLineSegment& line, const CDoublePoint& point)
{
    CLineSegment first = line, second = line;
    first.SetEnd(point);
    second.SetStart(point);
    // Tested before anything is stored: a cut falling on an end leaves the document as it was.
    if (first.IsZeroLength() || second.IsZeroLength())
        return false;
    // The shortened part must be stored first; the insertion then pushes it to index + 1. In the
    // other order SetLine would overwrite the new second part.
    document->SetLine(index, first);
    document->InsertLine(index, second);
    DrawLine(first);
    DrawLine(second);
    return true;
}

} // namespace

BOOL AnglesEqual(double a, double b)
{
    // Brings a within half a turn of b before comparing. With a = 3.14158 and b = -3.14158, a
    // becomes about -3.14161 and the two count as equal.
    while (a > b + kPi)
        a -= kTwoPi;
    while (a < b - kPi)
        a += kTwoPi;
    return std::fabs(a - b) < 0.0001 ? TRUE : FALSE;
}

int RecolourLineAt(int px, int py, int colour)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return -1;
    const int index = HitTestLine(px, py, FALSE);
    CLineSegment line;
    if (index < 0 || !document->GetLine(&line, index))
        return -1;
    line.SetColour(colour);
    document->SetLine(index, line);
    DrawLine(line);
    SetActiveDocumentChanged(TRUE);
    return index;
}

BOOL SplitLineAt(int px, int py)
{
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (!document || !view)
        return FALSE;
    // Rounds half cells to the nearest grid line: half cell 4 gives 2, half cell 5 gives 3.
    const int gx = (view->PixelToHalfCellX(px) + 1) / 2, gy = (view->PixelToHalfCellY(py) + 1) / 2;
    const CDoublePoint p(gx, gy);
    // The hit test is made at the grid point, not at the pointer, so the line found is one near
    // the place of the cut.
    const int index = HitTestLine(view->CellToPixelX(gx), view->CellToPixelY(gy), FALSE);
    CLineSegment line;
    if (index < 0 || !document->GetLine(&line, index))
        return FALSE;
    CDoublePoint start = line.GetStart(), end = line.GetEnd();
    bool split = false;
    if (line.GetStartHalf().y == line.GetEndHalf().y) {
        if (start.x > end.x)
            std::swap(start, end);
        // The cut must lie more than half a cell inside both ends: a line from 2 to 6 can be cut
        // at 3, 4 or 5. Only the local ends were swapped, so both parts keep the line's drawn
        // direction.
        if (start.x + 0.5 < p.x && end.x - 0.5 > p.x)
            split = CutLineAt(document, index, line, CDoublePoint(p.x, line.GetStart().y));
    } else if (line.GetStartHalf().x == line.GetEndHalf().x) {
        if (start.y > end.y)
            std::swap(start, end);
        if (start.y + 0.5 < p.y && end.y - 0.5 > p.y)
            split = CutLineAt(document, index, line, CDoublePoint(line.GetStart().x, p.y));
    } else if ((p.x != start.x || p.y != start.y) && (p.x != end.x || p.y != end.y)) {
        // For a slanted line the distance from the start, as a fraction of the length, is laid off
        // along the line and rounded to whole cells. For (0,0)-(4,2) and the grid point (1,1), t
        // is about 0.316 and the cut falls at (1,1). The length cannot be zero here, since equal
        // ends already took the first branch.
        const double t = std::hypot(start.x - p.x, start.y - p.y) / std::hypot(start.x - end.x, start.y - end.y);
        const CDoublePoint q((int)(start.x + t * (end.x - start.x) + 0.5), (int)(start.y + t * (end.y - start.y) + 0.5));
        split = CutLineAt(document, index, line, q);
    }
    if (split)
        SetActiveDocumentChanged(TRUE);
    return split ? TRUE : FALSE;
}

BOOL JoinLinesAt(int px, int py)
{
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (!document || !view)
        return FALSE;
    CDoublePoint p;
    view->PixelToDesignPoint(&p, CShortPoint((short)px, (short)py));
    // The line end nearest the pointer, within one cell; the first wins.
    CIntPoint n;
    double best = 1.0;
    bool found = false;
    CLineSegment line;
    const int count = document->GetLineCount();
    for (int i = 0; i < count; i++) {
        if (!document->GetLine(&line, i))
            continue;
        // Nearness is measured in cells, but the fixed-point end is what is kept, so that the
        // lines meeting there can be matched exactly.
        const CIntPoint ends[2] = {line.GetStartFixed(), line.GetEndFixed()};
        const CDoublePoint points[2] = {line.GetStart(), line.GetEnd()};
        for (int e = 0; e < 2; e++) {
            const double d = std::hypot(points[e].x - p.x, points[e].y - p.y);
            if (d < best) {
                best = d;
                n = ends[e];
                found = true;
            }
        }
    }
    if (!found)
        return FALSE;
    // Only lines with an end at the point can take part.
    std::vector<int> candidates;
    for (int i = 0; i < count; i++)
        if (document->GetLine(&line, i) && (line.GetStartFixed() == n || line.GetEndFixed() == n))
            candidates.push_back(i);
    BOOL joined = FALSE;
    for (size_t ri = 0; ri < candidates.size(); ri++) {
        for (size_t qi = 0; qi < candidates.size(); qi++) {
            if (qi == ri)
                continue;
            CLineSegment r, q;
            if (!document->GetLine(&r, candidates[ri]) || !document->GetLine(&q, candidates[qi]))
                continue;
            // Two lines with the same ends in half cells are repeats, not continuations, and are
            // passed over.
            if (r.GetColour() != q.GetColour() ||
                (r.GetStartHalf() == q.GetStartHalf() && r.GetEndHalf() == q.GetEndHalf()))
                continue;
            // Everything but the moved end comes from r. One line must run into the other: two
            // lines that both start at n, or both end there, are not joined.
            CLineSegment joinedLine = r;
            if (r.GetStartFixed() == n && q.GetEndFixed() == n && AnglesEqual(LineDirection(r), LineDirection(q)))
                joinedLine.SetStartFixed(q.GetStartFixed());
            else if (r.GetEndFixed() == n && q.GetStartFixed() == n && AnglesEqual(LineDirection(r), LineDirection(q)))
                joinedLine.SetEndFixed(q.GetEndFixed());
            else
                continue;
            EraseLine(r);
            EraseLine(q);
            document->SetLine(candidates[ri], joinedLine);
            DrawLine(joinedLine);
            const int gone = candidates[qi];
            document->DeleteLine(gone);
            candidates.erase(candidates.begin() + (std::ptrdiff_t)qi);
            for (int& c : candidates)
                if (c > gone)
                    c--;
            if (qi < ri)
                ri--;
            // The loop's increment wraps this to 0, so the longer line, read afresh, is tried
            // against all remaining candidates.
            qi = (size_t)-1;
            joined = TRUE;
        }
    }
    if (joined)
        SetActiveDocumentChanged(TRUE);
    return joined;
}

void MoveLinesInRectToCurrentLayer(int px1, int py1, int px2, int py2)
{
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (!document || !view)
        return;
    const int c1 = view->PixelToCellX(px1), c2 = view->PixelToCellX(px2);
    const int r1 = view->PixelToCellY(py1), r2 = view->PixelToCellY(py2);
    const int left = std::min(c1, c2), right = std::max(c1, c2);
    const int top = std::min(r1, r2), bottom = std::max(r1, r2);
    // Bounds are inclusive, and both end cells must be inside; a line merely crossing the
    // rectangle stays on its layer.
    auto inside = [&](const CShortPoint& c) { return c.x >= left && c.x <= right && c.y >= top && c.y <= bottom; };
    CLineSegment line;
    // The count is asked for on each pass because parking a line shortens the list.
    for (int i = 0; i < document->GetLineCount(); i++)
        if (document->GetLine(&line, i) && inside(line.GetStartCell()) && inside(line.GetEndCell()))
            MoveVisibleLine(document, i);
    SetActiveDocumentChanged(TRUE);
}

void MoveRegionLinesToCurrentLayer()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    // The lines keep their exact ends: only their layer changes.
    CNoHalfCellSnap noSnap;
    // The returned list is owned here. Its lines enter the document again below, with the snap
    // guard still in scope.
    std::unique_ptr<CLineList> cut(
        CopyLinesInRegion(0, 0, document->GetWidth(), document->GetHeight(), TRUE, TRUE));
    if (!cut)
        return;
    CLineSegment line;
    for (int i = 0; i < cut->GetCount(); i++) {
        cut->GetAt(line, i);
        if (TakeCurrentLayer(line)) {
            document->AddLine(line);
            DrawLine(line);
        } else {
            Park(document, line);
        }
    }
    SetActiveDocumentChanged(TRUE);
}

void MoveFillLinesToCurrentLayer(int px, int py)
{
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (!document || !view)
        return;
    const int id = document->GetFillAreas().FindTopmostId(view->PixelToCellX(px), view->PixelToCellY(py));
    // A line's style holds the id of its fill. Going on with 0 would move every line whose style
    // is 0.
    if (id <= 0)
        return;
    CLineSegment line;
    for (int i = 0; i < document->GetLineCount(); i++)
        if (document->GetLine(&line, i) && line.GetStyle() == id)
            MoveVisibleLine(document, i);
    SetActiveDocumentChanged(TRUE);
}
