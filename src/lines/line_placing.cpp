#include "lines/line_placing.h"

#include "chart/chart.h"
#include "chart/layer_state.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_colour_lookup.h"
#include "lines/line_editing.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "lines/line_stitch_drawing.h"
#include "lines/region_design_services.h"
#include "stitches/lace_grid_lookup.h"
#include "tools/point_transform.h"
#include "tools/rotation_transform.h"
#include "view/tavel_view.h"
#include "view/view_draw_scope.h"

#include <functional>

namespace {

constexpr double kCollapseLength = 0.0001;

// Maps both ends of a line; FALSE refuses the line.
using LineMapper = std::function<BOOL(const CDoublePoint&, const CDoublePoint&, CDoublePoint*, CDoublePoint*)>;

CLineSegment MappedLine(const CLineSegment& source, const CDoublePoint& a, const CDoublePoint& b)
{
    CLineSegment line = source;
    line.SetStart(a);
    line.SetEnd(b);
    return line;
}

// A line of some length whose mapped ends meet on one 1/256-cell point.
BOOL Collapses(const CLineSegment& source, const CDoublePoint& a, const CDoublePoint& b)
{
    CDoublePoint s = source.GetStart(), e = source.GetEnd();
    double dx = e.x - s.x, dy = e.y - s.y;
    if (dx * dx + dy * dy <= kCollapseLength * kCollapseLength)
        return FALSE;
    return MappedLine(source, a, b).IsZeroLength();
}

// Maps each line read by get (count of them) and adds it, or only draws
// it on the view.
void MapLines(int count, const std::function<void(int, CLineSegment*)>& get, const LineMapper& map, BOOL collapse,
              BOOL previewOnly)
{
    CLineSegment line;
    for (int i = 0; i < count; i++) {
        get(i, &line);
        CDoublePoint a, b;
        if (!map(line.GetStart(), line.GetEnd(), &a, &b))
            continue;
        if (collapse && Collapses(line, a, b))
            continue;
        if (previewOnly)
            DrawLine(MappedLine(line, a, b));
        else
            AddLineWithCopiesDouble(a, b, line.GetColour(), line.HasBeadFlag(), line.GetWidth(), line.GetLayer(),
                                    TRUE, TRUE);
    }
}

// The lines of a copy's hidden and fixed layers go the way shown lines go
// (the area selection's clip, Auto Repeat's images, a knot taking the
// place of its layer's knot at its point, the blackwork split), with the
// design's lists joined so that a knot meets one of its layer parked
// there; the join's end parks them by the layer state. Parked straight
// away they skipped every one of those rules: lines reached past the
// selection, the mirror images were missing and a knot stamped twice at
// one point stood there twice. A target other than the active design (a
// chart off screen) has none of those rules and parks them as they are.
void PlaceParkedLines(CChart* target, int count, const std::function<void(int, CLineSegment*)>& get,
                      const LineMapper& map, BOOL collapse)
{
    CTavelDoc* document = GetActiveDocument();
    if (!target || count == 0)
        return;
    if (target != document) {
        CLineSegment line;
        for (int i = 0; i < count; i++) {
            get(i, &line);
            CDoublePoint a, b;
            if (map(line.GetStart(), line.GetEnd(), &a, &b) && !(collapse && Collapses(line, a, b)))
                target->AddParkedLine(MappedLine(line, a, b));
        }
        return;
    }
    {
        CViewDrawScope scope;
        CParkedLinesJoined joined(document);
        MapLines(count, get, map, collapse, FALSE);
    }
    // Placing drew them, a hidden layer's too.
    RequestViewRedraw();
}

void MapList(const CLineList* lines, const LineMapper& map, BOOL collapse, BOOL previewOnly)
{
    if (!lines)
        return;
    MapLines(lines->GetCount(), [&](int i, CLineSegment* out) { lines->GetAt(*out, i); }, map, collapse,
             previewOnly);
}

LineMapper OrientedMapper(int orientation, int scale, int column, int row)
{
    return [=](const CDoublePoint& a, const CDoublePoint& b, CDoublePoint* oa, CDoublePoint* ob) {
        return TransformOrientedLine(2 * column, 2 * row, orientation, scale, a, b, oa, ob);
    };
}

// The mapping of PlaceTransformedLinesOnGrid for the active design; FALSE
// when a lace design has no grid at the point. collapse is set for the
// grid forms.
BOOL GridMapper(CTavelDoc* document, int orientation, int scale, double x, double y, LineMapper* map,
                BOOL* collapse)
{
    const int type = document->GetDesignType();
    const CDoublePoint at(x, y);
    if (type == DESIGN_LACE) {
        CLaceGrid* grid = FindActiveLaceGridAt(at);
        if (!grid)
            return FALSE;
        CPointTransform turn(0, 0, 0, 0, orientation, scale);
        *map = [=](const CDoublePoint& a, const CDoublePoint& b, CDoublePoint* oa, CDoublePoint* ob) {
            CDoublePoint ta, tb;
            if (!turn.TransformLine(a, b, &ta, &tb))
                return FALSE;
            // The copy's ends are lattice offsets from the point it is
            // placed at.
            *oa = LaceGridStepInLattice(grid, at, ta);
            *ob = LaceGridStepInLattice(grid, at, tb);
            return TRUE;
        };
        *collapse = TRUE;
    } else if (type == DESIGN_BEAD) {
        CPointTransform turn(0, 0, 0, 0, orientation, scale);
        *map = [=](const CDoublePoint& a, const CDoublePoint& b, CDoublePoint* oa, CDoublePoint* ob) {
            CDoublePoint ta, tb;
            if (!turn.TransformLine(a, b, &ta, &tb))
                return FALSE;
            *oa = ActiveBeadGridToCell(ta, at);
            *ob = ActiveBeadGridToCell(tb, at);
            SnapToBeadGrid(oa);
            SnapToBeadGrid(ob);
            return TRUE;
        };
        *collapse = TRUE;
    } else {
        CPointTransform turn(0, 0, x, y, orientation, scale);
        *map = [=](const CDoublePoint& a, const CDoublePoint& b, CDoublePoint* oa, CDoublePoint* ob) {
            return turn.TransformLine(a, b, oa, ob);
        };
        *collapse = FALSE;
    }
    return TRUE;
}

} // namespace

void PlaceRotatedLines(const CLineList* lines, double angle, const CDoublePoint& centre)
{
    if (!GetActiveDocument())
        return;
    CViewDrawScope scope;
    CRotationTransform turn(angle, centre);
    MapList(
        lines,
        [&](const CDoublePoint& a, const CDoublePoint& b, CDoublePoint* oa, CDoublePoint* ob) {
            return turn.TransformLine(a, b, oa, ob);
        },
        FALSE, FALSE);
}

void PlaceTransformedLines(const CLineList* lines, int orientation, int scale, double originX, double originY,
                           double offsetX, double offsetY, CLaceGrid* laceGrid)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CViewDrawScope scope;
    if (document->GetDesignType() == DESIGN_LACE) {
        if (!laceGrid)
            return;
        const CDoublePoint step(originX, originY);
        CPointTransform turn(0, 0, offsetX, offsetY, orientation, scale);
        MapList(
            lines,
            [&](const CDoublePoint& a, const CDoublePoint& b, CDoublePoint* oa, CDoublePoint* ob) {
                return turn.TransformLine(LaceGridStepInLattice(laceGrid, step, a),
                                          LaceGridStepInLattice(laceGrid, step, b), oa, ob);
            },
            TRUE, FALSE);
        return;
    }
    CPointTransform turn(-originX, -originY, offsetX, offsetY, orientation, scale);
    MapList(
        lines,
        [&](const CDoublePoint& a, const CDoublePoint& b, CDoublePoint* oa, CDoublePoint* ob) {
            return turn.TransformLine(a, b, oa, ob);
        },
        FALSE, FALSE);
}

void PlaceTransformedLinesOnGrid(const CLineList* lines, int orientation, int scale, double x, double y)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CViewDrawScope scope;
    LineMapper map;
    BOOL collapse = FALSE;
    if (GridMapper(document, orientation, scale, x, y, &map, &collapse))
        MapList(lines, map, collapse, FALSE);
}

void PlaceParkedLinesOnGrid(const CLineList* lines, int orientation, int scale, double x, double y)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !lines)
        return;
    LineMapper map;
    BOOL collapse = FALSE;
    if (GridMapper(document, orientation, scale, x, y, &map, &collapse))
        PlaceParkedLines(document, lines->GetCount(), [&](int i, CLineSegment* out) { lines->GetAt(*out, i); }, map,
                         collapse);
}

void PlaceOrientedLines(const CLineList* lines, int orientation, int scale, int column, int row)
{
    if (!GetActiveDocument())
        return;
    CViewDrawScope scope;
    MapList(lines, OrientedMapper(orientation, scale, column, row), FALSE, FALSE);
}

int PlaceOrientedChartLines(CChart* chart, int orientation, int scale, int column, int row)
{
    if (!GetActiveDocument() || !chart)
        return 0;
    const int count = chart->GetLineCount();
    MapLines(count, [&](int i, CLineSegment* out) { chart->GetLine(out, i); },
             OrientedMapper(orientation, scale, column, row), FALSE, FALSE);
    return count;
}

void PlaceOrientedParkedLines(CChart* source, CChart* target, int orientation, int scale, int column, int row)
{
    if (!source)
        return;
    PlaceParkedLines(
        target, source->GetParkedLineCount(), [&](int i, CLineSegment* out) { source->GetParkedLine(out, i); },
        OrientedMapper(orientation, scale, column, row), FALSE);
}

void PreviewOrientedLines(const CLineList* lines, int orientation, int scale, int column, int row)
{
    if (!GetActiveDocument())
        return;
    MapList(lines, OrientedMapper(orientation, scale, column, row), FALSE, TRUE);
}

void PreviewTransformedLines(const CLineList* lines, int orientation, int scale, double x, double y)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    LineMapper map;
    BOOL collapse = FALSE;
    if (GridMapper(document, orientation, scale, x, y, &map, &collapse))
        MapList(lines, map, collapse, TRUE);
}
