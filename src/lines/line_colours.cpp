/*
 * Recolours, removes and re-thickens lines, stitches and line objects of the active document, and
 * measures and draws its lines. With an active selection the line operations take lines out of the
 * document, split them at the selection border, and hand the pieces to a callback or loop that
 * puts back what is to stay; a piece that is not added again is thereby deleted. The callbacks are
 * plain functions, so their parameters travel in the file's global variables, which must be set
 * before the visit starts. Without a selection, recolouring and thickness changes work on the
 * document's list in place.
 */
#include "lines/line_colours.h"

#include "chart/layer_state.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "lines/line_colour_lookup.h"
#include "lines/line_editing.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "lines/line_stitch_drawing.h"
#include "lines/region_design_services.h"
#include "lines/shown_lines.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"
#include "tools/area_selection.h"
#include "view/tavel_view.h"
#include "view/view_draw_scope.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kPunchedCardDesign = 256;

// State of the colour piece callback.
int g_oldColour = 0;
int g_newColour = 0;
// TRUE suits a single visit, where a piece of another colour has no later chance to return. A
// caller that visits the same pieces once per colour needs FALSE, or each visit would add the
// other colours again.
BOOL g_putBackOthers = FALSE;

// State of one Change Stitches run.
int g_singleTo = CHANGE_TO_SINGLE;
int g_doubleTo = CHANGE_TO_DOUBLE;
int g_removeKnots = 0;
BOOL g_askedThicker = FALSE;
// The answer to the question about thicker lines, kept with g_askedThicker so that one run asks at
// most once.
BOOL g_processThicker = TRUE;

// Guards the 256-entry remapping tables: a colour outside 0 to 255 must not be used as an index.
BOOL IsColourIndex(int colour)
{
    return colour >= 0 && colour < 256 ? TRUE : FALSE;
}

CLineSegment BuildLine(const CDoublePoint& s, const CDoublePoint& e, int colour, int beadFlag, int width, int layer)
{
    CLineSegment line;
    line.SetStart(s);
    line.SetEnd(e);
    line.SetColour(colour);
    line.SetBeadFlag(beadFlag);
    line.SetWidth(width);
    line.SetLayer(layer);
    return line;
}

// Inside when the midpoint of the line's ends (half cells, truncated) is.
BOOL MidpointInside(const CAreaSelection& selection, const CLineSegment& line)
{
    CDoublePoint s = line.GetStart(), e = line.GetEnd();
    // The sum of the two ends is twice the midpoint, which is the midpoint counted in half cells:
    // ends at x 1 and 2 give 3, that is 1.5 cells.
    return selection.ContainsHalfCellPoint((int)(s.x + e.x), (int)(s.y + e.y));
}

// Passes each line on by its parts, with the inside flag worked out from its midpoint. The lines
// come from a separate list, so the callback is free to add to the document while the visit runs.
// A null list visits nothing.
void VisitBySelection(const CAreaSelection& selection, const CLineList* lines, const LinePieceCallback& callback)
{
    CLineSegment line;
    for (int i = 0; lines && i < lines->GetCount(); i++) {
        lines->GetAt(line, i);
        callback(line.GetStart(), line.GetEnd(), line.GetColour(), line.HasBeadFlag(), line.GetWidth(),
                 line.GetLayer(), MidpointInside(selection, line));
    }
}

// Takes the visible lines (selected only or all) out of the design and
// returns them split at the selection border, all pieces.
std::unique_ptr<CLineList> TakePiecesAtSelection(CTavelDoc* document, const CAreaSelection& selection,
                                                 BOOL selectedOnly)
{
    // The copy has to be made before the deletion, since afterwards it is the one place where
    // these lines still exist. The caller must add back whatever is to survive.
    std::unique_ptr<CLineList> taken(document->CopyLines(selectedOnly));
    document->DeleteLines(selectedOnly);
    auto pieces = std::make_unique<CLineList>();
    selection.ClipLines(taken.get(), pieces.get(), KEEP_ALL);
    return pieces;
}

// A piece of the old colour inside gets the new colour, or goes with the
// new colour 0; other pieces of the old colour are drawn and put back, and
// pieces of other colours are put back when the others flag is set.
void ColourPiece(const CDoublePoint& s, const CDoublePoint& e, int colour, int beadFlag, int width, int layer,
                 BOOL inside)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CLineSegment piece = BuildLine(s, e, colour, beadFlag, width, layer);
    // Pieces of another colour are not drawn, as nothing about them changes.
    if (colour != g_oldColour) {
        if (g_putBackOthers) {
            document->AddLine(piece);
            SetActiveDocumentChanged(TRUE);
        }
        return;
    }
    if (inside) {
        piece.SetColour(g_newColour);
        // Colour 0 means removal: the piece is drawn with colour 0 and returns before AddLine, so
        // it stays out of the document.
        if (g_newColour == 0) {
            DrawLine(piece);
            SetActiveDocumentChanged(TRUE);
            return;
        }
    }
    DrawLine(piece);
    document->AddLine(piece);
    SetActiveDocumentChanged(TRUE);
}

// The removal pass of Change Stitches for one piece.
void RemovalPiece(const CDoublePoint& s, const CDoublePoint& e, int colour, int beadFlag, int width, int layer,
                  BOOL inside)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CLineSegment piece = BuildLine(s, e, colour, beadFlag, width, layer);
    if (!inside) {
        // Straight back into the chart: the adding path would keep only
        // what the area selection allows, and this part lies outside it.
        document->AddLine(piece);
        SetActiveDocumentChanged(TRUE);
        return;
    }
    // Beads skip the removal choices altogether and go on to be added again.
    if (!piece.IsBead()) {
        if (piece.IsZeroLength()) {
            // Knots follow their own choice, whatever their size word.
            if (g_removeKnots)
                return;
        } else if ((width < 512 && g_singleTo == CHANGE_REMOVE) || (width >= 512 && g_doubleTo == CHANGE_REMOVE)) {
            // Returning without adding the piece is what removes it. Widths from 512 up follow the
            // choice for double lines and smaller ones the choice for single: 256 goes with
            // g_singleTo, 512 and 768 with g_doubleTo.
            return;
        }
    }
    AddLineWithCopiesDouble(s, e, colour, beadFlag, width, layer, FALSE, FALSE);
}

} // namespace

void ReplaceLineColour(int oldColour, int newColour)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CAreaSelection& selection = GetActiveAreaSelection();
    if (!selection.IsActive()) {
        CLineSegment line;
        // The index moves on only when the line at i stays. After a deletion the next line has
        // slid into place i and would be skipped by an increment.
        for (int i = 0; i < document->GetLineCount();) {
            document->GetLine(&line, i);
            if (line.GetColour() != oldColour) {
                i++;
                continue;
            }
            if (newColour != 0) {
                line.SetColour(newColour);
                document->SetLine(i, line);
                i++;
            } else {
                document->DeleteLine(i);
            }
            SetActiveDocumentChanged(TRUE);
            RequestViewRedraw();
        }
        return;
    }
    g_oldColour = oldColour;
    g_newColour = newColour;
    g_putBackOthers = TRUE;
    // The globals above must be set by now, because ColourPiece reads them during the visit. The
    // pieces come from CopyLines with TRUE, while the remapping below takes them with FALSE.
    std::unique_ptr<CLineList> pieces = TakePiecesAtSelection(document, selection, TRUE);
    VisitBySelection(selection, pieces.get(), ColourPiece);
}

void ReplaceSpecialtyStitchColour(int oldColour, int newColour)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    const CAreaSelection& selection = GetActiveAreaSelection();
    for (int i = 0; i < document->GetSpecialtyStitchCount();) {
        CPlacedStitch* stitch = document->GetSpecialtyStitch(i);
        if (!stitch || stitch->GetColour() != oldColour ||
            (selection.IsActive() && !selection.ContainsCell(stitch->GetX(), stitch->GetY()))) {
            // Stitches that are missing, of another colour or outside an active selection are
            // stepped over. Here the stitch's own cell decides, not the centre of its geometry as
            // in RemapSpecialtyStitchColours.
            i++;
            continue;
        }
        if (newColour != 0) {
            CPlacedStitch changed(*stitch);
            changed.SetColour(newColour);
            document->SetSpecialtyStitch(i, changed);
            i++;
        } else {
            document->DeleteSpecialtyStitch(i);
        }
        SetActiveDocumentChanged(TRUE);
        RequestViewRedraw();
    }
}

void ReplaceLineObjectColour(int oldColour, int newColour)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    const CAreaSelection& selection = GetActiveAreaSelection();
    CLineObject object;
    for (int i = 0; i < document->GetLineObjectCount();) {
        if (!document->GetLineObject(&object, i) || object.GetColour() != oldColour ||
            (selection.IsActive() && !selection.ContainsCell(object.GetX(), object.GetY()))) {
            i++;
            continue;
        }
        // The object is a local copy, so a new colour takes effect only once SetLineObject writes
        // it back.
        if (newColour != 0) {
            object.SetColour(newColour);
            document->SetLineObject(i, object);
            i++;
        } else {
            document->DeleteLineObject(i);
        }
        SetActiveDocumentChanged(TRUE);
        RequestViewRedraw();
    }
}

// Without a selection each line is recoloured where it stands, and a table entry of 0 is stored as
// the line's colour. With one, the lines are cut at the border and an entry of 0 drops the parts
// inside.
void RemapLineColours(const int table[256], const CAreaSelection* selection)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !table)
        return;
    if (!selection || !selection->IsActive()) {
        CLineSegment line;
        for (int i = 0; i < document->GetLineCount(); i++) {
            document->GetLine(&line, i);
            if (!IsColourIndex(line.GetColour()))
                continue;
            line.SetColour(table[line.GetColour()]);
            document->SetLine(i, line);
            SetActiveDocumentChanged(TRUE);
        }
        return;
    }
    std::unique_ptr<CLineList> pieces = TakePiecesAtSelection(document, *selection, FALSE);
    g_putBackOthers = FALSE;
    const int last = document->GetLastColourIndex();
    // One pass per colour over the untouched pieces. Recoloured pieces go to the document and not
    // back into the list, so a table that swaps 1 and 2 works: a piece turned from 1 to 2 is not
    // met again in the pass for 2.
    for (int colour = 1; colour <= last && colour < 256; colour++) {
        g_oldColour = colour;
        g_newColour = table[colour];
        VisitBySelection(*selection, pieces.get(), ColourPiece);
    }
    // Lines of colours beyond the palette's last one have no pass of their
    // own; they go back unchanged rather than being lost.
    CLineSegment piece;
    for (int i = 0; i < pieces->GetCount(); i++) {
        pieces->GetAt(piece, i);
        if (piece.GetColour() > last) {
            document->AddLine(piece);
            SetActiveDocumentChanged(TRUE);
        }
    }
}

void RemapSpecialtyStitchColours(const int table[256], const CAreaSelection* selection)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !table)
        return;
    const BOOL limited = selection && selection->IsActive();
    for (int i = 0; i < document->GetSpecialtyStitchCount(); i++) {
        CPlacedStitch* stitch = document->GetSpecialtyStitch(i);
        if (!stitch || !IsColourIndex(stitch->GetColour()))
            continue;
        if (!limited) {
            stitch->SetColour(table[stitch->GetColour()]);
            continue;
        }
        // The stitch is inside when the centre of its placed geometry is.
        CPlacedStitch copy(*stitch);
        if (const CStitchDefinition* definition = stitch->GetDefinition()) {
            // The geometry is worked out on a clone, so that scaling and moving do not alter the
            // definition the stitch refers to. The clone is freed at the end of this block.
            std::unique_ptr<CStitchDefinition> geometry(definition->Clone());
            if (stitch->GetWidth() > 0 && stitch->GetHeight() > 0)
                geometry->ScaleToGrid(stitch->GetWidth(), stitch->GetHeight());
            // Moving comes after scaling, so that the scale applies to the geometry before its
            // position on the chart is added.
            geometry->Translate(stitch->GetX(), stitch->GetY());
            // Truncated to a cell: an extent from 10 to 15 has its centre at 12.5 and is tested as
            // cell 12.
            int cx = (int)((geometry->GetMinX() + geometry->GetMaxX()) / 2);
            int cy = (int)((geometry->GetMinY() + geometry->GetMaxY()) / 2);
            if (selection->ContainsCell(cx, cy))
                copy.SetColour(table[stitch->GetColour()]);
        }
        // Stored for stitches outside the selection too; their copy simply still has the old
        // colour.
        document->SetSpecialtyStitch(i, copy);
    }
}

void RemapLineObjectColours(const int table[256], const CAreaSelection* selection)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !table)
        return;
    const BOOL limited = selection && selection->IsActive();
    CLineObject object;
    for (int i = 0; i < document->GetLineObjectCount(); i++) {
        if (!document->GetLineObject(&object, i) || !IsColourIndex(object.GetColour()))
            continue;
        if (limited && !selection->ContainsCell(object.GetX(), object.GetY()))
            continue;
        object.SetColour(table[object.GetColour()]);
        document->SetLineObject(i, object);
    }
}

void ChangeLineThickness(CLineSegment* line)
{
    if (!line)
        return;
    // A width of exactly 512 is plain double and needs no question; 513 and above does. Answering
    // no leaves such lines as they are.
    if (g_doubleTo == CHANGE_TO_SINGLE && line->GetWidth() > 512) {
        if (!g_askedThicker) {
            g_processThicker = AskYesNo("Process Backstitch", "Some of the backstitch is thicker than double,\n"
                                                              "do you wish it to be processed as double thickness?");
            g_askedThicker = TRUE;
        }
        if (!g_processThicker)
            return;
    }
    // A line takes one branch or the other, so with both choices crossed singles and doubles
    // change places and none is turned back in the same run.
    if (line->IsThick()) {
        if (g_doubleTo == CHANGE_TO_SINGLE) {
            line->SetWidth(256);
            DrawLine(*line);
        }
    } else if (g_singleTo == CHANGE_TO_DOUBLE) {
        line->SetWidth(512);
        DrawLine(*line);
    }
    SetActiveDocumentChanged(TRUE);
}

void ChangeLineStitches(int singleTo, int doubleTo, int removeKnots)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    g_singleTo = singleTo;
    g_doubleTo = doubleTo;
    g_removeKnots = removeKnots;
    g_askedThicker = FALSE;
    g_processThicker = TRUE;
    const CAreaSelection& selection = GetActiveAreaSelection();

    // One removal choice is enough to take the lines out and rebuild the list through
    // RemovalPiece. This pass runs first, so that the thickness pass below sees only the lines
    // that remain.
    if (removeKnots || singleTo == CHANGE_REMOVE || doubleTo == CHANGE_REMOVE) {
        if (selection.IsActive()) {
            std::unique_ptr<CLineList> pieces = TakePiecesAtSelection(document, selection, FALSE);
            VisitBySelection(selection, pieces.get(), RemovalPiece);
        } else {
            std::unique_ptr<CLineList> taken(document->CopyLines(FALSE));
            document->DeleteLines(FALSE);
            // Without a selection the rectangle of the whole chart plays its part: parts inside it
            // follow the removal rules, and parts beyond it go straight back.
            SplitLinesAtRect(taken.get(), RemovalPiece,
                             CRect(0, 0, document->GetWidth(), document->GetHeight()));
        }
    }

    if (selection.IsActive()) {
        // The lines are taken a second time, because the removal pass has put the survivors back
        // into the document.
        std::unique_ptr<CLineList> pieces = TakePiecesAtSelection(document, selection, FALSE);
        CLineSegment piece;
        for (int i = 0; i < pieces->GetCount(); i++) {
            pieces->GetAt(piece, i);
            if (MidpointInside(selection, piece))
                ChangeLineThickness(&piece);
            // Added whether changed or not, since the pieces have left the document and those
            // outside the selection would otherwise be lost.
            document->AddLine(piece);
        }
    } else {
        CLineSegment line;
        for (int i = 0; i < document->GetLineCount(); i++) {
            document->GetLine(&line, i);
            ChangeLineThickness(&line);
            document->SetLine(i, line);
        }
    }
    RequestViewRedraw();
}

// The right and bottom results are one less than the largest end: a line from cell 2 to cell 5
// covers 2, 3 and 4, so right is 4. Parked lines count for two design types only. The outputs are
// not written when FALSE is returned.
BOOL GetLinesExtent(int* left, int* top, int* right, int* bottom)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !left || !top || !right || !bottom)
        return FALSE;
    const int type = document->GetDesignType();
    const BOOL withParked = type == kPunchedCardDesign || type == DESIGN_BLACKWORK;
    CLineSegment line;
    if (document->GetLineCount() > 0)
        document->GetLine(&line, 0);
    else if (withParked && document->GetParkedLineCount() > 0)
        document->GetParkedLine(&line, 0);
    else
        return FALSE;
    // The extremes start from a real line and not from 0, so a drawing far from the origin is not
    // stretched back to it.
    int minX = line.GetStartCell().x, maxX = minX;
    int minY = line.GetStartCell().y, maxY = minY;
    auto take = [&](const CLineSegment& l) {
        for (CShortPoint p : {l.GetStartCell(), l.GetEndCell()}) {
            minX = std::min(minX, (int)p.x);
            maxX = std::max(maxX, (int)p.x);
            minY = std::min(minY, (int)p.y);
            maxY = std::max(maxY, (int)p.y);
        }
    };
    for (int i = 0; i < document->GetLineCount(); i++)
        take(*document->GetLine(&line, i));
    for (int i = 0; withParked && i < document->GetParkedLineCount(); i++)
        take(*document->GetParkedLine(&line, i));
    *left = minX;
    *top = minY;
    *right = maxX - 1;
    *bottom = maxY - 1;
    return TRUE;
}

void DrawAllLines(BOOL beadsPass)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CViewDrawScope scope;
    // The lines of fixed layers are read where they are parked: bringing
    // them back and parking them again would count as edits of the lists,
    // and the view would take its line overlay again after each call.
    std::vector<CLineSegment> shown;
    CollectShownLines(*document, document->GetLayerState(), shown);
    // The shown lines are copied into a list of their own because drawing is a method of
    // CLineList; the document's lists stay as they are.
    CLineList lines;
    for (const CLineSegment& line : shown)
        lines.Add(line);
    lines.Draw(beadsPass);
}
