/*
 * Deletes lines, knots and beads of the active document, picked by their ends, by a pixel or by
 * index. The searches and filters differ, but they all end in DeleteFound, which removes one line
 * by index, or by its ends together with its copies while symmetry is active. As the symmetric way
 * can shift any index, loops start again from the first line after it. Where an undo step is
 * recorded, that happens before the line is taken out.
 */
#include "lines/line_deleting.h"

#include "chart/line_stitch_names.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/geometry.h"
#include "lines/line_editing.h"
#include "lines/line_hit_test.h"
#include "lines/line_segment.h"
#include "lines/line_stitch_drawing.h"
#include "lines/line_symmetry.h"
#include "view/tavel_view.h"
#include "view/view_draw_scope.h"

#include <cmath>
#include <cstdlib>

namespace {

bool KindAllowed(const CLineSegment& line, BOOL lines, BOOL pointObjects)
{
    return line.IsPointObject() ? pointObjects != 0 : lines != 0;
}

void RecordStepFor(const CLineSegment& line, BOOL laceRule)
{
    RecordUndoStep(GetDeleteLineStepName(line, laceRule), FALSE);
}

// Deletes line n (a copy of which is line); TRUE when the deletion was
// symmetric, after which callers scan again from the first line.
bool DeleteFound(CTavelDoc* document, const CLineSegment& line, int n)
{
    if (IsSymmetryActive()) {
        // Copies may sit anywhere in the list and are found by their ends, so n and other indexes
        // held by the caller no longer count afterwards.
        DeleteLineWithCopies(line.GetStartFixed(), line.GetEndFixed());
        return true;
    }
    // Erased from the view while the line is still in the document. The caller's copy is used, not
    // a reference into the list.
    EraseLine(line);
    document->DeleteLine(n);
    SetActiveDocumentChanged(TRUE);
    return false;
}

long long Manhattan(const CIntPoint& a, const CIntPoint& b)
{
    // Widened to 64 bits before subtracting, so far-apart coordinates cannot overflow.
    return std::llabs((long long)a.x - b.x) + std::llabs((long long)a.y - b.y);
}

// Deletes, with its undo step, every allowed line the test picks through
// its start or else its end.
template <class EndTest>
void DeleteLinesWithEnd(CTavelDoc* document, BOOL lines, BOOL pointObjects, EndTest hits)
{
    CLineSegment line;
    // After a plain deletion i stays, because the next line has moved into its place.
    for (int i = 0; i < document->GetLineCount();) {
        document->GetLine(&line, i);
        // The end test first: it rejects nearly every line without asking
        // the design type.
        if ((hits(line, true) || hits(line, false)) && KindAllowed(line, lines, pointObjects)) {
            // One step per line found, so erasing three lines at once records three steps.
            RecordStepFor(line, TRUE);
            if (DeleteFound(document, line, i))
                i = 0;
        } else {
            i++;
        }
    }
}

} // namespace

CString GetDeleteLineStepName(const CLineSegment& line, BOOL laceRule)
{
    CTavelDoc* document = GetActiveDocument();
    // Tested first, so in a lace design a knot is named plainly "delete"; beads still reach their
    // own name below.
    if (laceRule && document && document->IsLace() && !line.IsBead())
        return CString("delete");
    if (line.IsFrenchKnot())
        return CString("delete french knots");
    if (line.IsBead())
        return CString("delete beads");
    return CString("delete ") + GetLineStitchTerm(FALSE);
}

void DeleteLineNear(const CDoublePoint& start, const CDoublePoint& end)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CLineSegment probe;
    probe.SetStart(start);
    probe.SetEnd(end);
    CLineSegment line;
    for (int i = 0; i < document->GetLineCount();) {
        document->GetLine(&line, i);
        if (Manhattan(line.GetStartFixed(), probe.GetStartFixed()) < 5 &&
            Manhattan(line.GetEndFixed(), probe.GetEndFixed()) < 5) {
            // Without symmetry the first match ends the search, so one of two identical lines
            // remains. With symmetry the scan repeats until no line matches.
            if (!DeleteFound(document, line, i))
                return;
            i = 0;
        } else {
            i++;
        }
    }
}

void DeleteLinesWithEndAt(const CPoint& pixel, BOOL lines, BOOL pointObjects)
{
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (!document || !view)
        return;
    CViewDrawScope scope;
    DeleteLinesWithEnd(document, lines, pointObjects, [&](const CLineSegment& line, bool start) {
        // Ends are compared after conversion to pixels, so at a small zoom neighbouring half cells
        // that fall on one pixel are hit together.
        CShortPoint p = start ? line.GetStartHalf() : line.GetEndHalf();
        return view->HalfCellToPixelX(p.x) == pixel.x && view->HalfCellToPixelY(p.y) == pixel.y;
    });
}

void DeleteLinesNearPoint(const CDoublePoint& point, double radius, BOOL lines, BOOL pointObjects)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CViewDrawScope scope;
    // An end a radius away along either axis is no nearer; the test runs
    // in 1/256 cell, where scaling by 256 is exact, because the eraser
    // passes over thousands of lines per step.
    const double x256 = point.x * 256, y256 = point.y * 256, r256 = radius * 256;
    DeleteLinesWithEnd(document, lines, pointObjects, [&](const CLineSegment& line, bool start) {
        const CIntPoint end = start ? line.GetStartFixed() : line.GetEndFixed();
        // A cheap square test before the distance: with radius 0.5 the limit is 128, and an end
        // 128 or more away on either axis is out. Corners of the square still need the round test
        // below.
        if (std::fabs(end.x - x256) >= r256 || std::fabs(end.y - y256) >= r256)
            return false;
        return PointDistance(point, start ? line.GetStart() : line.GetEnd()) < radius;
    });
}

int DeleteLineAtPixel(int x, int y, BOOL lines, BOOL pointObjects, int direction)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return -1;
    // The index found is also returned when the filters refuse the line, so a result of 0 or more
    // does not tell that something was deleted.
    int index = HitTestLine(x, y, TRUE);
    if (index < 0)
        return index;
    CLineSegment line;
    document->GetLine(&line, index);
    // A direction filter replaces the lines and pointObjects flags, which are then not looked at,
    // and it leaves point objects alone.
    if (direction != LINE_FILTER_NONE) {
        if (line.IsPointObject())
            return index;
        // Fixed-point differences are whole numbers, so the comparisons are exact: dx 256 with dy
        // -256 is the opposite diagonal, 256 with 256 the equal one.
        const long long dx = (long long)line.GetEndFixed().x - line.GetStartFixed().x;
        const long long dy = (long long)line.GetEndFixed().y - line.GetStartFixed().y;
        bool allowed = direction == LINE_FILTER_ANY_LINE || (direction == LINE_FILTER_VERTICAL && dx == 0) ||
                       (direction == LINE_FILTER_HORIZONTAL && dy == 0) ||
                       (direction == LINE_FILTER_DIAG_OPPOSITE && dx == -dy) ||
                       (direction == LINE_FILTER_DIAG_EQUAL && dx == dy);
        if (!allowed)
            return index;
    } else if (!KindAllowed(line, lines, pointObjects)) {
        return index;
    }
    CViewDrawScope scope;
    RecordStepFor(line, TRUE);
    DeleteFound(document, line, index);
    return index;
}

void DeleteLineAt(int index)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || index < 0 || index >= document->GetLineCount())
        return;
    CViewDrawScope scope;
    CLineSegment line;
    document->GetLine(&line, index);
    // Without the lace rule the step is named after the kind of stitch in lace designs as well.
    RecordStepFor(line, FALSE);
    DeleteFound(document, line, index);
}
