/*
 * Rewrites the stitches in a rectangle of cells as the current stitch code. ChangeStitchTypeInRect
 * turns two pixels into a clamped cell rectangle and chooses the way. For the four long stitch
 * codes, lines already there are first turned back into coloured cells, then runs of one colour
 * are gathered into new lines while the cells are emptied. Any other code rewrites the cells one
 * by one and then takes in the one-cell specialty stitches. Colour 0 means an empty cell
 * throughout, and a cell's colour has to be read before the cell is emptied.
 */
#include "tools/stitch_type_change.h"

#include "chart/cell.h"
#include "document/active_design.h"
#include "document/active_design_stitch_cell.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_hit_test.h"
#include "lines/line_region.h"
#include "lines/line_stitch_drawing.h"
#include "stitches/current_stitch_cells.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_code_kinds.h"
#include "stitches/stitch_codes.h"
#include "tools/active_design_queries.h"
#include "tools/colour_region.h"
#include "view/tavel_view.h"

#include <algorithm>

namespace {

constexpr int kLongStitchWidth = 512;
constexpr int kHorizontalLong = 0xFFDE;
constexpr int kVerticalLong = 0xFFDF;
constexpr int kRisingLong = 0xFFDD;
constexpr int kFallingLong = 0xFFDC;

// The first stitched quarter in the order top-left, top-right,
// bottom-left, bottom-right; a part-stitch record is read flattened.
int CellColour(int x, int y)
{
    // A cell of several colours comes down to one: quarters 0, 5, 7, 7 give 5. The conversions
    // carry just this colour on.
    const CCell cell = GetFillCell(x, y);
    for (int colour : {(int)cell.GetTopLeft(), (int)cell.GetTopRight(), (int)cell.GetBottomLeft(),
                       (int)cell.GetBottomRight()})
        if (colour)
            return colour;
    return 0;
}

// The cell and its part-stitch record emptied.
void EmptyCell(int x, int y)
{
    if (!CellInDesign(x, y))
        return;
    // Both stores have to be cleared, because CellColour also sees the part-stitch record and
    // would still report a colour from one left behind.
    const CStitchCell none;
    SetActiveDesignStitchCell(x, y, &none, TRUE, TRUE);
    const CCell empty;
    SetActiveDesignCell(x, y, &empty, TRUE, TRUE);
}

// An over-1 record of the current code holding colour where the template
// of four stitched quarters says.
CStitchCell Over1Record(const CCell& stitched, int colour)
{
    const int code = GetCurrentStitchCode();
    CCell part(1);
    if (code == 0xFFEB) {
        part.SetQuarter(CCell::TOP_LEFT, 0);
        part.SetQuarter(CCell::BOTTOM_RIGHT, 0);
    } else if (code == 0xFFEA) {
        part.SetQuarter(CCell::BOTTOM_LEFT, 0);
        part.SetQuarter(CCell::TOP_RIGHT, 0);
    }
    CStitchCell record;
    // A half part covers two quarters, so one stitched quarter is enough to set it: a cell with
    // only its bottom-left stitched gets the whole left part.
    if (code == 0xFFE9) {
        if (stitched.GetTopLeft() || stitched.GetBottomLeft())
            record.SetPart(CStitchCell::PART_LEFT, part);
        if (stitched.GetTopRight() || stitched.GetBottomRight())
            record.SetPart(CStitchCell::PART_RIGHT, part);
    } else if (code == 0xFFE8) {
        if (stitched.GetTopLeft() || stitched.GetTopRight())
            record.SetPart(CStitchCell::PART_TOP, part);
        if (stitched.GetBottomLeft() || stitched.GetBottomRight())
            record.SetPart(CStitchCell::PART_BOTTOM, part);
    } else {
        // The remaining codes have a part for each quarter, so the record covers exactly the
        // quarters that were stitched.
        if (stitched.GetTopLeft())
            record.SetPart(CStitchCell::PART_TL, part);
        if (stitched.GetTopRight())
            record.SetPart(CStitchCell::PART_TR, part);
        if (stitched.GetBottomLeft())
            record.SetPart(CStitchCell::PART_BL, part);
        if (stitched.GetBottomRight())
            record.SetPart(CStitchCell::PART_BR, part);
    }
    record.ReplaceColour(1, colour);
    return record;
}

// The cell rewritten in the current stitch kind with colour; stitched
// says which quarters an over-1 record covers.
void WriteCellOfCurrentKind(int x, int y, const CCell& stitched, int colour)
{
    if (CurrentStitchIsOver1()) {
        const CStitchCell record = Over1Record(stitched, colour);
        SetActiveDesignStitchCell(x, y, &record, TRUE, TRUE);
        return;
    }
    // The old part-stitch record is emptied before the cell is written, so that no parts of the
    // former stitch stay with the new one. The stitched quarters play no role here: the new cell
    // is made from the colour alone.
    const CStitchCell none;
    SetActiveDesignStitchCell(x, y, &none, TRUE, TRUE);
    const CCell cell = MakeCellForCurrentStitch(colour);
    SetActiveDesignCell(x, y, &cell, TRUE, TRUE);
}

} // namespace

void AddLongStitchLine(const CShortPoint& from, const CShortPoint& to, int colour)
{
    CTavelDoc* document = GetActiveDocument();
    // Colour 0 is a run of empty cells. The diagonal conversions pass such runs without testing
    // and rely on this return.
    if (colour == 0 || !document)
        return;
    // The ends arrive as grid points in whole cells, while lines are kept in half cells: grid
    // point (3, 5) becomes (6, 10).
    CLineSegment line(CShortPoint((short)(2 * from.x), (short)(2 * from.y)),
                      CShortPoint((short)(2 * to.x), (short)(2 * to.y)), colour, TRUE);
    line.SetWidth(kLongStitchWidth);
    DrawLine(line);
    document->AddLine(line);
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
}

// Gives the colour of each line found in the rectangle to the cells it is found at, so that the
// conversions can read old long stitches and ordinary cells alike through CellColour. It must run
// before them.
void ReleaseLongStitchesInRect(int x1, int y1, int x2, int y2, int code)
{
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (!document || !view)
        return;
    for (int x = x1; x <= x2; x++) {
        for (int y = y1; y <= y2; y++) {
            // The cells are coloured before any line is cut, since the hit test can find only
            // lines that are still there.
            const int index = HitTestLine(view->CellToPixelX(x), view->CellToPixelY(y), FALSE);
            CLineSegment line;
            if (index < 0 || !document->GetLine(&line, index))
                continue;
            EraseLine(line);
            const CCell cell = MakeCellForCurrentStitch(line.GetColour());
            SetActiveDesignCell(x, y, &cell, FALSE, TRUE);
        }
    }
    // The trimmed area is one cell shorter at both ends along the stitch direction, and the
    // diagonals use the vertical form. For columns 2 to 6 and rows 3 to 5, the horizontal code
    // trims from (3, 3), 3 wide and 3 high, the vertical one from (2, 4), 5 wide and 1 high.
    if (code == kVerticalLong)
        TrimLinesAtRect(x1, y1 + 1, x2 - x1 + 1, y2 - y1 - 1, TRUE, FALSE);
    else if (code == kHorizontalLong)
        TrimLinesAtRect(x1 + 1, y1, x2 - x1 - 1, y2 - y1 + 1, TRUE, FALSE);
    else
        TrimLinesAtRect(x1, y1 + 1, x2 - x1 + 1, y2 - y1 - 1, TRUE, FALSE);
}

namespace {

// Long stitches along the grid lines of one direction: each grid line
// (from line1 to line2 + 1) carries the runs of the cells after it, or
// before it where those are empty, and the rectangle's cells are emptied.
// at(position, line) is the grid point at a position along a line (from
// along1 to along2 + 1), which is also the cell after it.
template <typename At>
void LongStitchesAlongGridLines(int along1, int along2, int line1, int line2, At at)
{
    for (int line = line1; line <= line2 + 1; line++) {
        int k = 0, s = 0;
        for (int i = along1; i <= along2 + 1; i++) {
            // On the first grid line the cell before lies outside the rectangle, so it is neither
            // read nor emptied; the tests on line1 below see to that.
            const CShortPoint cell = at(i, line), before = at(i, line - 1);
            // One step past the last cell the colour is forced to 0, which closes a run that
            // reaches the edge.
            int v = i <= along2 && line <= line2 ? CellColour(cell.x, cell.y) : 0;
            if (v == 0 && i <= along2 && line > line1)
                v = CellColour(before.x, before.y);
            // A cell is emptied only as the one before a line, when both grid lines beside it have
            // read it. Emptying it as the cell after would hide it from the next line.
            if (line > line1 && i <= along2)
                EmptyCell(before.x, before.y);
            // A line is added when the colour changes. Colours 5, 5, 0, 7 at positions 0 to 3 give
            // a line from 0 to 2 in 5 and one from 3 to 4 in 7.
            if (v != k) {
                if (k != 0)
                    AddLongStitchLine(at(s, line), cell, k);
                s = i;
                k = v;
            }
        }
    }
}

} // namespace

void ConvertRectToHorizontalLongStitches(int x1, int y1, int x2, int y2)
{
    ReleaseLongStitchesInRect(x1, y1, x2, y2, kHorizontalLong);
    // Along the grid rows, each carrying the cells below it or above it.
    LongStitchesAlongGridLines(x1, x2, y1, y2, [](int x, int row) { return CShortPoint((short)x, (short)row); });
}

void ConvertRectToVerticalLongStitches(int x1, int y1, int x2, int y2)
{
    // The release comes first here too, or the colours of old long stitches would be missing from
    // the cells read below.
    ReleaseLongStitchesInRect(x1, y1, x2, y2, kVerticalLong);
    // Along the grid columns, each carrying the cells right or left of it.
    LongStitchesAlongGridLines(y1, y2, x1, x2, [](int y, int column) { return CShortPoint((short)column, (short)y); });
}

void ConvertRectToForwardDiagonalLongStitches(int x1, int y1, int x2, int y2)
{
    ReleaseLongStitchesInRect(x1, y1, x2, y2, kRisingLong);
    // Rising diagonals from the left column upwards, then from the bottom
    // row rightwards; runs go from a cell's bottom-left grid point to the
    // last cell's top-right one.
    auto walk = [&](int i, int j) {
        int k = 0;
        CShortPoint start, end;
        bool first = true;
        for (; j >= y1 && i <= x2; i++, j--) {
            const int v = CellColour(i, j);
            // Emptying each cell as it is read makes a second walk harmless. The diagonal from the
            // bottom-left corner is started by both loops below, and the second time it finds only
            // colour 0.
            EmptyCell(i, j);
            // The same colour only moves the end on. With cells (0, 5) and (1, 4) in one colour,
            // the run starts at (0, 6) and its end moves from (1, 5) to (2, 4).
            if (!first && v == k) {
                end = CShortPoint((short)(i + 1), (short)j);
                continue;
            }
            if (!first)
                AddLongStitchLine(start, end, k);
            start = CShortPoint((short)i, (short)(j + 1));
            end = CShortPoint((short)(i + 1), (short)j);
            k = v;
            first = false;
        }
        if (!first)
            AddLongStitchLine(start, end, k);
    };
    for (int j = y2; j >= y1; j--)
        walk(x1, j);
    for (int i = x1; i <= x2; i++) {
        walk(i, y2);
        RequestViewRedraw();
    }
}

// Falling diagonals start along the top row and then down the left column. The one from the
// top-left corner is walked twice, but its cells are empty by then.
void ConvertRectToBackwardDiagonalLongStitches(int x1, int y1, int x2, int y2)
{
    ReleaseLongStitchesInRect(x1, y1, x2, y2, kFallingLong);
    auto walk = [&](int i, int j) {
        int k = 0;
        CShortPoint start;
        bool first = true;
        for (; i <= x2 && j <= y2; i++, j++) {
            const int v = CellColour(i, j);
            EmptyCell(i, j);
            if (!first && v == k)
                continue;
            // The top-left grid point of the cell that breaks the run is also the bottom-right one
            // of the run's last cell, so no end is stored. Cells (0, 0) and (1, 1) in one colour
            // give a line from (0, 0) to (2, 2).
            if (!first)
                AddLongStitchLine(start, CShortPoint((short)i, (short)j), k);
            start = CShortPoint((short)i, (short)j);
            k = v;
            first = false;
        }
        // The loop has already stepped past the last cell, so i and j are that cell's bottom-right
        // grid point.
        if (!first)
            AddLongStitchLine(start, CShortPoint((short)i, (short)j), k);
    };
    for (int i = x1; i <= x2; i++)
        walk(i, y1);
    for (int j = y1; j <= y2; j++) {
        walk(x1, j);
        RequestViewRedraw();
    }
}

void ChangeStitchTypeInRect(int px1, int py1, int px2, int py2)
{
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    // Only the second pixel has to lie in the design; the first may be outside and is clamped
    // below.
    if (!document || !view || !view->IsPixelInDesign(px2, py2))
        return;
    const int c1 = view->PixelToCellX(px1), c2 = view->PixelToCellX(px2);
    const int r1 = view->PixelToCellY(py1), r2 = view->PixelToCellY(py2);
    // The corners may come in any order: columns 7 and -2 give 0 to 7.
    const int x1 = std::max(std::min(c1, c2), 0), x2 = std::min(std::max(c1, c2), document->GetWidth() - 1);
    const int y1 = std::max(std::min(r1, r2), 0), y2 = std::min(std::max(r1, r2), document->GetHeight() - 1);
    if (x1 > x2 || y1 > y2)
        return;
    document->FixOrDeleteObjectsOutside(x1, y1, x2, y2, FALSE, FALSE);
    // The long codes return from here, so for them the document is marked changed by
    // AddLongStitchLine, as each line is added.
    switch (GetCurrentStitchCode()) {
    case kHorizontalLong: ConvertRectToHorizontalLongStitches(x1, y1, x2, y2); return;
    case kVerticalLong: ConvertRectToVerticalLongStitches(x1, y1, x2, y2); return;
    case kRisingLong: ConvertRectToForwardDiagonalLongStitches(x1, y1, x2, y2); return;
    case kFallingLong: ConvertRectToBackwardDiagonalLongStitches(x1, y1, x2, y2); return;
    default: break;
    }
    for (int x = x1; x <= x2; x++) {
        for (int y = y1; y <= y2; y++) {
            const int colour = CellColour(x, y);
            // Empty cells stay empty. The old quarters go along, so an over-1 code keeps the
            // cell's shape.
            if (colour)
                WriteCellOfCurrentKind(x, y, GetFillCell(x, y), colour);
        }
    }
    // One-cell specialty stitches become cell stitches of their colour.
    for (int i = document->GetSpecialtyStitchCount() - 1; i >= 0; i--) {
        // Counting down keeps the indexes still to come valid after a deletion.
        const CPlacedStitch* stitch = document->GetSpecialtyStitch(i);
        if (!stitch || stitch->GetWidth() != 1 || stitch->GetHeight() != 1)
            continue;
        const int x = stitch->GetX(), y = stitch->GetY();
        if (x < x1 || x > x2 || y < y1 || y > y2)
            continue;
        // Position and colour are copied out first, because the stitch must not be read once it is
        // deleted.
        const int colour = stitch->GetColour();
        document->DeleteSpecialtyStitch(i);
        // CCell(1) marks all four quarters as stitched, so an over-1 code covers the whole cell;
        // the 1 itself is not the colour used.
        WriteCellOfCurrentKind(x, y, CCell(1), colour);
    }
    SetActiveDocumentChanged(TRUE);
}
