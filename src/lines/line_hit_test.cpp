/*
 * Turns a view pixel into the index of a line in the active document, or into the toolbar command
 * or line end that goes with it. The searches run over a temporary copy of the document's lines,
 * and the index found there is then used on the document itself, so it holds only while the list
 * stays unchanged. Without an active document nothing is found; pixel searches also need an active
 * view.
 */
#include "lines/line_hit_test.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/geometry.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "lines/line_stitch_drawing.h"
#include "shell/current_tool_button.h"
#include "view/tavel_view.h"

#include <memory>

namespace {

constexpr int kLongStitchDesign = 0x40000;

// Stitch toolbar commands of the line tools.
constexpr int kFrenchKnots = 4394;
constexpr int kBeads = 4230;
constexpr int kFullDouble = 4392;
constexpr int kHalfDouble = 4393;
constexpr int kFullSingle = 4390;
constexpr int kHalfSingle = 4391;

// Half the drawn width of a double line plus one pixel.
int NarrowTolerancePixels()
{
    return GetLinePixelWidth(-1, 512) / 2 + 1;
}

int NearestLine(CTavelDoc* document, CTavelView* view, int x, int y, int tolerancePixels)
{
    const int cellWidth = view->GetCellWidth();
    // The cell width is the divisor below, so zero has to leave here.
    if (document->GetLineCount() == 0 || cellWidth <= 0)
        return -1;
    CDoublePoint p;
    view->PixelToDesignPoint(&p, CShortPoint((short)x, (short)y));
    std::unique_ptr<CLineList> lines(document->CopyLines(FALSE));
    // The cast keeps the fraction: 5 pixels at 20 pixels a cell is 0.25 cell, where integer
    // division would give 0. The list search accepts only distances strictly below the tolerance,
    // and of equally near lines the first wins.
    return lines->FindNearestLine(p.x, p.y, (double)tolerancePixels / cellWidth);
}

// An odd half-cell coordinate; the remainder of a negative value is
// negative, so a negative odd one does not count.
bool UsesHalfPositions(const CLineSegment& line)
{
    CShortPoint s = line.GetStartHalf(), e = line.GetEndHalf();
    return s.x % 2 == 1 || s.y % 2 == 1 || e.x % 2 == 1 || e.y % 2 == 1;
}

// Any value without a case of its own, LINE_KIND_ALL included, accepts every line.
bool KindMatches(const CLineSegment& line, int kind)
{
    switch (kind) {
    case LINE_KIND_LINES:
        return !line.IsPointObject();
    case LINE_KIND_KNOTS:
        return line.IsFrenchKnot() != FALSE;
    case LINE_KIND_BEADS:
        return line.IsBead() != FALSE;
    default:
        return true;
    }
}

} // namespace

int HitTestLine(int x, int y, BOOL wide)
{
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (!document || !view)
        return -1;
    int tolerance = wide ? view->GetCellWidth() / 2 : NarrowTolerancePixels();
    return NearestLine(document, view, x, y, tolerance);
}

int GetLineColourAtPixel(int x, int y)
{
    int index = HitTestLine(x, y, FALSE);
    if (index < 0)
        return 0;
    CLineSegment line;
    // A found index implies that a document is active, so it needs no second check.
    GetActiveDocument()->GetLine(&line, index);
    return line.GetColour();
}

BOOL PickLineTool(int x, int y)
{
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (!document || !view)
        return FALSE;
    const int tolerance = NarrowTolerancePixels();
    int index = NearestLine(document, view, x, y, tolerance);
    if (index < 0)
        return FALSE;
    CLineSegment line;
    document->GetLine(&line, index);
    CShortPoint a, b;
    view->DesignPointToPixel(&a, line.GetStart());
    view->DesignPointToPixel(&b, line.GetEnd());
    // The search measured in cells scaled by the cell width; this repeats the test between the
    // drawn pixel ends and refuses a line exactly at the tolerance.
    if (PointSegmentDistance(CShortPoint((short)x, (short)y), a, b) >= tolerance)
        return FALSE;
    int command;
    // The design type is tested first: in a long stitch design the line's direction value itself
    // serves as the command, even for a knot or bead.
    if (document->GetDesignType() == kLongStitchDesign)
        command = line.GetDirection();
    else if (line.IsFrenchKnot())
        command = kFrenchKnots;
    else if (line.IsBead())
        command = kBeads;
    else if (line.IsThick())
        command = UsesHalfPositions(line) ? kHalfDouble : kFullDouble;
    else
        command = UsesHalfPositions(line) ? kHalfSingle : kFullSingle;
    SetCurrentToolButton(command, FALSE);
    return TRUE;
}

int FindLineEnd(int kind, int afterIndex, CShortPoint* point, CDoublePoint* start, CDoublePoint* end, int x, int y)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !point)
        return -1;
    std::unique_ptr<CLineList> lines(document->CopyLines(FALSE));
    CLineSegment line;
    // Reads the shared variable line, which must hold the reported line when this is called.
    auto report = [&](int index) {
        if (start)
            *start = line.GetStart();
        if (end)
            *end = line.GetEnd();
        return index;
    };
    if (afterIndex != LINE_END_FRESH_SEARCH) {
        // A negative index starts at 0, and 4 goes on at 5. The fresh-search value is the largest
        // int, so it must be sorted out before the addition.
        for (int i = afterIndex < 0 ? 0 : afterIndex + 1; i < lines->GetCount(); i++) {
            lines->GetAt(line, i);
            if (KindMatches(line, kind) && (line.GetStartHalf() == *point || line.GetEndHalf() == *point))
                return report(i);
        }
        return -1;
    }
    CTavelView* view = GetActiveView();
    if (!view)
        return -1;
    CDoublePoint p;
    view->PixelToDesignPoint(&p, CShortPoint((short)x, (short)y));
    int taken = -1;
    double best = 0.0;
    CLineSegment takenLine;
    for (int i = 0; i < lines->GetCount(); i++) {
        lines->GetAt(line, i);
        if (!KindMatches(line, kind))
            continue;
        for (int which = 0; which < 2; which++) {
            double d = PointDistance(p, which == 0 ? line.GetStart() : line.GetEnd());
            // No distance limit applies; on a tie the earlier line, and its start before its end,
            // is kept.
            if (taken < 0 || d < best) {
                taken = i;
                best = d;
                takenLine = line;
                *point = which == 0 ? line.GetStartHalf() : line.GetEndHalf();
            }
        }
    }
    if (taken < 0)
        return -1;
    // The loop left line at the last one examined, so the winner is put back before reporting.
    line = takenLine;
    return report(taken);
}
