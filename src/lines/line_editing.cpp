/*
 * Adds stitch lines, knots and beads to the active design, mirrors or repeats them as the
 * auto-repeat settings ask, and deletes them again by position. The adding functions take the
 * current layer from the document, work out the copies, and pass each one to a single routine that
 * sets its attributes, replaces or splits it where needed, stores it and marks the document
 * changed. Deletion runs the same symmetry over the given ends and compares every stored line with
 * each resulting pair. Positions come in half cells, in whole cells as doubles, or in 1/256 cell,
 * so the symmetry centre has to be converted to match. With no active document, nothing happens.
 */
#include "lines/line_editing.h"

#include "chart/layer_state.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "lines/line_colour_lookup.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "lines/line_stitch_drawing.h"
#include "lines/line_symmetry.h"
#include "tools/area_selection.h"
#include "tools/auto_repeat_settings.h"
#include "view/view_draw_scope.h"

#include <cstdlib>

namespace {

int CurrentLayer(CTavelDoc* document)
{
    return document->GetLayerState().GetCurrentLayer();
}

// Copies are made only for lines drawn at once: with drawNow FALSE a single line is placed even
// while a symmetry is active.
BOOL CopiesWanted(const CAutoRepeatSettings& settings, BOOL drawNow, BOOL allowSymmetry)
{
    return drawNow && allowSymmetry && settings.IsAnyActive();
}

// A point object replaces the first point object that starts exactly where
// it does, drawn whatever drawNow says. While the lines of hidden and fixed
// layers are joined in, only one of its own layer: whole-design work adds
// their knots back among the shown ones, and replacing across layers lost
// one of two knots at a point.
bool ReplacePointObject(CTavelDoc* document, const CLineSegment& line)
{
    // A layer of -1 leaves the search open to point objects of any layer.
    const int layer = CParkedLinesJoined::IsAnyInForce() ? line.GetLayer() : -1;
    const int i = document->FindPointObjectAt(line.GetStartFixed(), layer);
    if (i < 0)
        return false;
    // The new object takes over the index of the old one, so the list neither grows nor changes
    // order.
    document->SetLine(i, line);
    DrawLine(line);
    document->RegisterLine(line);
    SetActiveDocumentChanged(TRUE);
    return true;
}

// Common end of every add path. The caller sets the two ends first; the attributes are filled in
// here.
void Place(CLineSegment& line, int colour, int beadFlag, int width, int layer, BOOL drawNow, BOOL splitAlways)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CViewDrawScope scope;
    line.SetColour(colour);
    line.SetBeadFlag(beadFlag);
    line.SetWidth(width);
    // The layer must be set before the point object test, because the replacement search may read
    // it from the line.
    line.SetLayer(layer);
    if (line.IsPointObject() && ReplacePointObject(document, line))
        return;
    const CAreaSelection& selection = GetActiveAreaSelection();
    // Only blackwork designs split lines. There splitAlways forces it, and otherwise the user's
    // setting decides.
    if (document->GetDesignType() == DESIGN_BLACKWORK && (splitAlways || GetAutoSplitBackstitch())) {
        CLineList parts;
        parts.AddSplit(line);
        CLineSegment part;
        for (int i = 0; i < parts.GetCount(); i++) {
            parts.GetAt(part, i);
            selection.AddLine(part, drawNow);
            // Each part is registered by itself, so the unsplit line is never registered.
            document->RegisterLine(part);
        }
    } else {
        selection.AddLine(line, drawNow);
        document->RegisterLine(line);
    }
    SetActiveDocumentChanged(TRUE);
}

} // namespace

// Ends are in half cells, so (7, 4) means 3.5 cells across and 2 down. In blackwork, splitting is
// left to the user's setting.
void PlaceLineHalf(const CShortPoint& start, const CShortPoint& end, int colour, int beadFlag, int width, int layer,
                   BOOL drawNow)
{
    CLineSegment line;
    line.SetStartHalf(start);
    line.SetEndHalf(end);
    Place(line, colour, beadFlag, width, layer, drawNow, FALSE);
}

// Ends are in cells and may be fractional. In blackwork such a line is split whatever the setting
// says.
void PlaceLineDouble(const CDoublePoint& start, const CDoublePoint& end, int colour, int beadFlag, int width,
                     int layer, BOOL drawNow)
{
    CLineSegment line;
    line.SetStart(start);
    line.SetEnd(end);
    Place(line, colour, beadFlag, width, layer, drawNow, TRUE);
}

void AddLineWithCopiesHalf(const CShortPoint& start, const CShortPoint& end, int colour, int beadFlag, int width,
                           int layer, BOOL drawNow, BOOL allowSymmetry)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    const CAutoRepeatSettings& settings = document->GetAutoRepeatSettings();
    if (!CopiesWanted(settings, drawNow, allowSymmetry)) {
        PlaceLineHalf(start, end, colour, beadFlag, width, layer, drawNow);
        return;
    }
    // The centre is already stored in half cells, the unit of the ends, so it is used unscaled.
    const CIntPoint centre(settings.GetCentreX(), settings.GetCentreY());
    ForEachSymmetricPair(settings, centre, CIntPoint(start), CIntPoint(end), [&](const CIntPoint& a, const CIntPoint& b) {
        PlaceLineHalf(CShortPoint((short)a.x, (short)a.y), CShortPoint((short)b.x, (short)b.y), colour, beadFlag,
                      width, layer, drawNow);
    });
}

void AddLineWithCopiesDouble(const CDoublePoint& start, const CDoublePoint& end, int colour, int beadFlag,
                             int width, int layer, BOOL drawNow, BOOL allowSymmetry)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    const CAutoRepeatSettings& settings = document->GetAutoRepeatSettings();
    if (!CopiesWanted(settings, drawNow, allowSymmetry)) {
        PlaceLineDouble(start, end, colour, beadFlag, width, layer, drawNow);
        return;
    }
    // The ends are in cells, so outside bead designs the half-cell centre is halved: 7 becomes
    // 3.5. Bead designs keep a separate fractional centre that is used as it stands.
    const CDoublePoint centre = document->GetDesignType() == DESIGN_BEAD
                                    ? CDoublePoint(settings.GetCentreXDouble(), settings.GetCentreYDouble())
                                    : CDoublePoint(settings.GetCentreX() / 2.0, settings.GetCentreY() / 2.0);
    ForEachSymmetricPair(settings, centre, start, end, [&](const CDoublePoint& a, const CDoublePoint& b) {
        PlaceLineDouble(a, b, colour, beadFlag, width, layer, drawNow);
    });
}

void AddLineSymmetricHalf(const CShortPoint& start, const CShortPoint& end, int colour, int width, BOOL drawNow,
                          BOOL allowSymmetry)
{
    if (CTavelDoc* document = GetActiveDocument())
        AddLineWithCopiesHalf(start, end, colour, FALSE, width, CurrentLayer(document), drawNow, allowSymmetry);
}

// A knot is a line whose two ends are the same point, with the bead flag off.
void AddFrenchKnotSymmetricHalf(const CShortPoint& point, int colour, int width, BOOL drawNow, BOOL allowSymmetry)
{
    if (CTavelDoc* document = GetActiveDocument())
        AddLineWithCopiesHalf(point, point, colour, FALSE, width, CurrentLayer(document), drawNow, allowSymmetry);
}

void AddBeadSymmetricHalf(const CShortPoint& point, int colour, int width, BOOL drawNow, BOOL allowSymmetry)
{
    if (CTavelDoc* document = GetActiveDocument())
        AddLineWithCopiesHalf(point, point, colour, TRUE, width, CurrentLayer(document), drawNow, allowSymmetry);
}

void AddLineSymmetricDouble(const CDoublePoint& start, const CDoublePoint& end, int colour, int width, BOOL drawNow,
                            BOOL allowSymmetry)
{
    if (CTavelDoc* document = GetActiveDocument())
        AddLineWithCopiesDouble(start, end, colour, FALSE, width, CurrentLayer(document), drawNow, allowSymmetry);
}

void AddFrenchKnotSymmetric(const CDoublePoint& point, int colour, int width, BOOL drawNow, BOOL allowSymmetry)
{
    if (CTavelDoc* document = GetActiveDocument())
        AddLineWithCopiesDouble(point, point, colour, FALSE, width, CurrentLayer(document), drawNow, allowSymmetry);
}

// Unlike the half-cell version, this takes two ends, so a bead may have length.
void AddBeadSymmetric(const CDoublePoint& start, const CDoublePoint& end, int colour, int width, BOOL drawNow,
                      BOOL allowSymmetry)
{
    if (CTavelDoc* document = GetActiveDocument())
        AddLineWithCopiesDouble(start, end, colour, TRUE, width, CurrentLayer(document), drawNow, allowSymmetry);
}

namespace {

// The tolerance applies to each axis separately and includes its limit: with 4, offsets of (4, 4)
// match but (5, 0) does not.
bool Near(const CIntPoint& a, const CIntPoint& b, int tolerance)
{
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

// Removes every visible line whose ends lie within the tolerance (1/256
// cell) of start and end or of one of their symmetric copies, either way
// round.
void DeleteLinesNear(const CIntPoint& start, const CIntPoint& end, int tolerance)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    const CAutoRepeatSettings& settings = document->GetAutoRepeatSettings();
    // Half cells to 1/256 cell: a centre of 7 becomes 896, which is 3.5 times 256.
    const CIntPoint centre = CIntPoint(settings.GetCentreX(), settings.GetCentreY()) * 128;
    CLineSegment line;
    // The settings in force now decide which copies are sought, so copies placed around a
    // different centre are not looked for there. Colour, width and layer are not compared, and the
    // scan goes on after a match, so duplicates go too.
    ForEachSymmetricPair(settings, centre, start, end, [&](const CIntPoint& a, const CIntPoint& b) {
        // Read in place; after a removal the next line has the same index.
        for (int i = 0; i < document->GetLineCount();) {
            document->GetLine(&line, i);
            const CIntPoint s = line.GetStartFixed(), e = line.GetEndFixed();
            if ((Near(s, a, tolerance) && Near(e, b, tolerance)) || (Near(s, b, tolerance) && Near(e, a, tolerance))) {
                EraseLine(line);
                document->DeleteLine(i);
                SetActiveDocumentChanged(TRUE);
            } else {
                i++;
            }
        }
    });
}

// Converts through a line segment so that the point is rounded exactly as the ends of a stored
// line are.
CIntPoint ToFixed(const CDoublePoint& p)
{
    CLineSegment line;
    line.SetStart(p);
    return line.GetStartFixed();
}

} // namespace

// Ends are in 1/256 cell and must match exactly, though in either direction.
void DeleteLineWithCopies(const CIntPoint& start, const CIntPoint& end)
{
    DeleteLinesNear(start, end, 0);
}

void AddGimpLineSymmetric(const CDoublePoint& start, const CDoublePoint& end, int colour, int width, BOOL drawNow,
                          BOOL allowSymmetry)
{
    // The gimp flag is the bead flag of a line in a lace design.
    if (CTavelDoc* document = GetActiveDocument())
        AddLineWithCopiesDouble(start, end, colour, TRUE, width, CurrentLayer(document), drawNow, allowSymmetry);
}

// Allows 4/256, or 1/64 cell, on each axis, so ends that differ slightly after conversion still
// match.
void DeleteMatchingLine(const CDoublePoint& start, const CDoublePoint& end)
{
    DeleteLinesNear(ToFixed(start), ToFixed(end), 4);
}

// Both ends of a line must lie near the point, so a longer line that merely starts there is kept.
void DeleteMatchingKnot(const CDoublePoint& at)
{
    DeleteMatchingLine(at, at);
}

void ClearActiveDesignLines()
{
    if (CTavelDoc* document = GetActiveDocument())
        document->DeleteAllLines();
}
