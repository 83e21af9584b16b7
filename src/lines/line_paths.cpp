/*
 * Recolours or deletes chains of lines that meet end to end, and drags a line end shared by
 * several lines. RecolourLinePath holds a stack of points; RecolourFirstLineAt changes one line at
 * the top point and pushes its far end. The functions that take a pixel or a line index open the
 * draw scope and repeat the work at the symmetry images. A line is erased from the view in its old
 * state before it is changed, then drawn again if it remains.
 */
#include "lines/line_paths.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/geometry.h"
#include "lines/line_hit_test.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "lines/line_stitch_drawing.h"
#include "lines/line_symmetry.h"
#include "tools/area_selection.h"
#include "tools/auto_repeat_settings.h"
#include "view/tavel_view.h"
#include "view/view_draw_scope.h"

#include <vector>

namespace {

// One step of the walk: the point reached and the colour and width of the
// path that reached it.
struct PathPoint {
    CShortPoint point;
    int matchColour;
    int matchWidth;
};

enum class Found { None, Stop, Recoloured };

// Recolours the first line met at the point and queues the path beyond it.
Found RecolourFirstLineAt(CTavelDoc* document, const PathPoint& at, int newColour, int newWidth,
                          std::vector<PathPoint>& pending)
{
    const CAreaSelection& selection = GetActiveAreaSelection();
    CLineSegment line;
    for (int n = 0; n < document->GetLineCount(); n++) {
        document->GetLine(&line, n);
        if (line.GetColour() == 0)
            continue;
        if (at.matchColour != -1 && !line.HasColourAndWidth(at.matchColour, at.matchWidth))
            continue;
        const bool atStart = line.GetStartHalf() == at.point;
        if (!atStart && line.GetEndHalf() != at.point)
            continue;
        // Recolouring a line that already has the new look would let the walk run back and forth
        // over it for ever. With matchColour -1 this also ends the second scan of the start point
        // at the line just recoloured.
        if (line.HasColourAndWidth(newColour, newWidth))
            return Found::Stop;
        if (selection.IsActive()) {
            CLineList inside;
            selection.ClipLine(line, &inside, 1);
            if (inside.GetCount() == 0)
                continue;
        }
        EraseLine(line);
        bool split = false;
        if (selection.IsActive()) {
            CLineList pieces;
            selection.ClipLine(line, &pieces, 2);
            if (pieces.GetCount() > 1) {
                // The path stops at the border; the part beyond keeps its
                // colour as a line of its own.
                split = true;
                // The pieces run from the line's start to its end, and the walk's point is inside
                // the selection, so the piece touching that point is the one to recolour. A line
                // from 0 to 10 cut at 6 and reached at its start gives piece 0..6 and rest 6..10.
                CLineSegment piece, rest = line;
                if (atStart) {
                    pieces.GetAt(piece, 0);
                    rest.SetStartFixed(piece.GetEndFixed());
                } else {
                    pieces.GetAt(piece, pieces.GetCount() - 1);
                    rest.SetEndFixed(piece.GetStartFixed());
                }
                piece.SetStyle(line.GetStyle());
                DrawLine(rest);
                // The SetLine or DeleteLine below still uses n, so adding must not shift the
                // existing indexes.
                document->AddLine(rest);
                line = piece;
            }
        }
        // Read before SetColour overwrites them, since the next line of the path is matched by the
        // old values.
        const int pathColour = line.GetColour(), pathWidth = line.GetWidth();
        if (newColour == 0) {
            document->DeleteLine(n);
        } else {
            line.SetColour(newColour);
            line.SetWidth(newWidth);
            document->SetLine(n, line);
            DrawLine(line);
        }
        SetActiveDocumentChanged(TRUE);
        if (!split)
            pending.push_back(PathPoint{atStart ? line.GetEndHalf() : line.GetStartHalf(), pathColour, pathWidth});
        return Found::Recoloured;
    }
    return Found::None;
}

} // namespace

void RecolourLinePath(int x, int y, int matchColour, int matchWidth, int newColour, int newWidth)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    if (document->IsLace())
        newWidth = GetThickLineWidth();
    const CAreaSelection& selection = GetActiveAreaSelection();
    // The walk from end to end keeps its points on a stack of its own: a
    // path of thousands of lines must not nest that deep in calls. Each
    // point is scanned again from the first line after the path beyond
    // one of its lines is done, as the walk's order asks.
    std::vector<PathPoint> walk{PathPoint{CShortPoint((short)x, (short)y), matchColour, matchWidth}};
    while (!walk.empty()) {
        // A copy, because the call below pushes onto walk and may move its storage.
        const PathPoint at = walk.back();
        if (selection.IsActive() && !selection.ContainsHalfCellPoint(at.point.x, at.point.y)) {
            walk.pop_back();
            continue;
        }
        if (RecolourFirstLineAt(document, at, newColour, newWidth, walk) != Found::Recoloured)
            walk.pop_back();
    }
}

void RecolourLinePathWithCopies(int x, int y, int matchColour, int matchWidth, int newColour, int newWidth)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    const CAutoRepeatSettings& settings = document->GetAutoRepeatSettings();
    const CIntPoint centre(settings.GetCentreX(), settings.GetCentreY());
    ForEachSymmetricImage(settings, centre, CIntPoint(x, y), [&](const CIntPoint& p) {
        RecolourLinePath(p.x, p.y, matchColour, matchWidth, newColour, newWidth);
    });
}

void RecolourLinePathAtPixel(int x, int y, int newColour, int newWidth)
{
    CTavelView* view = GetActiveView();
    if (!GetActiveDocument() || !view)
        return;
    CViewDrawScope scope;
    RecolourLinePathWithCopies(view->PixelToHalfCellX(x), view->PixelToHalfCellY(y), -1, 0, newColour, newWidth);
}

void RecolourHitLinePaths(int x, int y, int newColour, int newWidth)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CViewDrawScope scope;
    int index = HitTestLine(x, y, FALSE);
    if (index < 0)
        return;
    CLineSegment line;
    document->GetLine(&line, index);
    // Taken before the walks, which may change or delete the line at index.
    CShortPoint s = line.GetStartHalf(), e = line.GetEndHalf();
    RecolourLinePathWithCopies(s.x, s.y, -1, 0, newColour, newWidth);
    RecolourLinePathWithCopies(e.x, e.y, -1, 0, newColour, newWidth);
}

void RecolourLinePathsOfLine(int index, int newColour, int newWidth)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || index < 0 || index >= document->GetLineCount())
        return;
    CViewDrawScope scope;
    CLineSegment line;
    document->GetLine(&line, index);
    if (line.IsBead())
        return;
    CShortPoint s = line.GetStartHalf(), e = line.GetEndHalf();
    // Without a selection this walk already covers both directions; the second one matters when a
    // selection keeps the first from reaching the other end. The local copy of the line is not
    // touched by the walks, so both match the old colour and width.
    RecolourLinePathWithCopies(s.x, s.y, line.GetColour(), line.GetWidth(), newColour, newWidth);
    RecolourLinePathWithCopies(e.x, e.y, line.GetColour(), line.GetWidth(), newColour, newWidth);
}

void MoveLineEnd(const CDoublePoint& from, const CIntPoint& to)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    // In cells: an end exactly one cell away is not taken, and of two equally near the first found
    // wins.
    double best = 1.0;
    bool found = false;
    CIntPoint grabbed;
    CLineSegment line;
    for (int i = 0; i < document->GetLineCount(); i++) {
        document->GetLine(&line, i);
        for (int which = 0; which < 2; which++) {
            double d = PointDistance(from, which == 0 ? line.GetStart() : line.GetEnd());
            if (d < best) {
                best = d;
                found = true;
                grabbed = which == 0 ? line.GetStartFixed() : line.GetEndFixed();
            }
        }
    }
    if (!found)
        return;
    for (int i = 0; i < document->GetLineCount(); i++) {
        document->GetLine(&line, i);
        // Exact equality in 1/256 cell moves the ends lying on the grabbed point, not those merely
        // close to it. The two ends are tested separately, so a line with both ends there has both
        // moved.
        if (line.GetStartFixed() == grabbed) {
            EraseLine(line);
            line.SetStartFixed(to);
            document->SetLine(i, line);
            DrawLine(line);
            SetActiveDocumentChanged(TRUE);
        }
        if (line.GetEndFixed() == grabbed) {
            EraseLine(line);
            line.SetEndFixed(to);
            document->SetLine(i, line);
            DrawLine(line);
            SetActiveDocumentChanged(TRUE);
        }
    }
}

void MoveLineEndWithCopies(int fromX, int fromY, int toX, int toY)
{
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (!document || !view)
        return;
    CViewDrawScope scope;
    CLineSegment drag;
    CDoublePoint a, b;
    view->PixelToDesignPoint(&a, CShortPoint((short)fromX, (short)fromY));
    view->PixelToDesignPoint(&b, CShortPoint((short)toX, (short)toY));
    drag.SetStart(a);
    drag.SetEnd(b);
    // Snaps the release point to half cells; the grab point stays unsnapped, since MoveLineEnd
    // looks for the nearest end.
    drag.SetEndHalf(drag.GetEndHalf());
    const CIntPoint from = drag.GetStartFixed(), to = drag.GetEndFixed();
    const CAutoRepeatSettings& settings = document->GetAutoRepeatSettings();
    // The settings hold the centre in half cells and the pair is in 1/256 cells: 3 half cells
    // become 384, which is 1.5 cells.
    const CIntPoint centre = CIntPoint(settings.GetCentreX(), settings.GetCentreY()) * 128;
    ForEachSymmetricPair(settings, centre, from, to, [](const CIntPoint& f, const CIntPoint& t) {
        MoveLineEnd(CDoublePoint(f.x / 256.0, f.y / 256.0), t);
    });
}
