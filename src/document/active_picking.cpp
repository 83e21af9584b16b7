/*
 * Finds what lies under a view pixel, as a colour or as the stitch tool to make current. Specialty
 * stitches are tried first, then lines, then line objects, and the cell only when those miss; a
 * long stitch design picks line tools alone. SpotAt reduces the pixel to a cell and the halves of
 * it that hold the pixel, and the choice of quarter or part rests on that. A stitch record
 * replaces the cell when a colour is asked for, while for a tool the cell is still tried if the
 * record gives none.
 */
#include "document/active_picking.h"

#include "chart/cell.h"
#include "document/active_document.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "lines/line_hit_test.h"
#include "shell/current_tool_button.h"
#include "view/tavel_view.h"

namespace {

// Command ids passed to SetCurrentToolButton. None is 0, so 0 can mean that no tool matches.
enum Command {
    kFullStitch = 4389,
    kThreeQuarterTopLeft = 4395,
    kThreeQuarterTopRight = 4396,
    kThreeQuarterBottomRight = 4397,
    kThreeQuarterBottomLeft = 4398,
    kQuarterBottomRight = 4400,
    kQuarterTopLeft = 4401,
    kQuarterTopRight = 4402,
    kQuarterBottomLeft = 4406,
    kHalfForward = 4407,
    kHalfBackward = 4408,
    kFullStitchOver1 = 4411,
    kHalfStitchOver1 = 4412,
    kVerticalHalf = 4414,
    kHalfStitchOver1Set = 4416,
    kHorizontalHalf = 4417,
};

// Where in its cell a pixel lies.
struct CellSpot {
    int x = 0, y = 0;
    bool left = false, top = false;
};

bool SpotAt(CTavelDoc* document, int px, int py, CellSpot* spot)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return false;
    spot->x = view->PixelToCellX(px);
    spot->y = view->PixelToCellY(py);
    if (spot->x < 0 || spot->y < 0 || spot->x >= document->GetWidth() || spot->y >= document->GetHeight())
        return false;
    // The nearer edge decides, measured in pixels at the present zoom. With edges at 100 and 120,
    // pixel 109 is left (9 < 11), while 110 is a tie and counts as right.
    spot->left = px - view->CellToPixelX(spot->x) < view->CellToPixelX(spot->x + 1) - px;
    spot->top = py - view->CellToPixelY(spot->y) < view->CellToPixelY(spot->y + 1) - py;
    return true;
}

// The quarter's memory index (CCell::Quarter) of the spot.
int QuarterOf(const CellSpot& spot)
{
    if (spot.top)
        return spot.left ? CCell::TOP_LEFT : CCell::TOP_RIGHT;
    return spot.left ? CCell::BOTTOM_LEFT : CCell::BOTTOM_RIGHT;
}

// The stitch record part (0 TL, 1 TR, 2 BL, 3 BR) of the spot.
int PartOf(const CellSpot& spot)
{
    // Parts run row by row but quarters column by column, so the two indexes must not be mixed:
    // bottom left is part 2 but quarter 1.
    return (spot.top ? 0 : 2) + (spot.left ? 0 : 1);
}

int CommandForCell(const CCell& cell, const CellSpot& spot)
{
    if (cell.IsAll(0))
        return 0;
    if (cell.IsUniform())
        return kFullStitch;
    // The quarter under the pixel picks the colour whose shape is matched. If it is empty, another
    // colour of the cell stands in, so a click in the open corner of a stitch can still find it.
    int g = cell.GetQuarter(QuarterOf(spot));
    if (!g)
        g = cell.GetFirstColour();
    if (!g)
        return 0;
    bool tl = cell.GetTopLeft() == g, tr = cell.GetTopRight() == g;
    bool bl = cell.GetBottomLeft() == g, br = cell.GetBottomRight() == g;
    // One bit for each quarter holding that colour. Top left, top right and bottom left give 8 + 4
    // + 2 = 14, a three-quarter stitch; top right and bottom left give 6, the forward half.
    int set = (tl ? 8 : 0) | (tr ? 4 : 0) | (bl ? 2 : 0) | (br ? 1 : 0);
    switch (set) {
    case 15:
        return kFullStitch;
    case 14:
        return kThreeQuarterTopLeft;
    case 13:
        return kThreeQuarterTopRight;
    case 7:
        return kThreeQuarterBottomRight;
    case 11:
        return kThreeQuarterBottomLeft;
    case 9:
        return kHalfBackward;
    case 6:
        return kHalfForward;
    case 8:
        return kQuarterTopLeft;
    case 4:
        return kQuarterTopRight;
    case 2:
        return kQuarterBottomLeft;
    case 1:
        return kQuarterBottomRight;
    // Two quarters side by side, such as 12 for the top pair, match no tool.
    default:
        return 0;
    }
}

int CommandForRecord(const CStitchCell& record, const CellSpot& spot)
{
    // The first filled part wins: the left or right half (4, 5), then the quarter part, then the
    // top or bottom half (6, 7).
    if (record.GetPart(spot.left ? 4 : 5)->IsNotAll(0))
        return kVerticalHalf;
    const CCell* quarter = record.GetPart(PartOf(spot));
    if (quarter->IsNotAll(0)) {
        if (quarter->IsUniform())
            return kFullStitchOver1;
        // A quarter part is a small cell of its own, so when it isn't uniform its top-left quarter
        // tells the two half stitches apart.
        return quarter->GetTopLeft() ? kHalfStitchOver1Set : kHalfStitchOver1;
    }
    if (record.GetPart(spot.top ? 6 : 7)->IsNotAll(0))
        return kHorizontalHalf;
    return 0;
}

} // namespace

int GetActiveDesignColourAt(int px, int py)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return 0;
    if (int colour = document->HitTestSpecialtyStitches(px, py))
        return colour;
    if (int colour = GetLineColourAtPixel(px, py))
        return colour;
    if (int colour = document->HitTestLineObjects(px, py))
        return colour;
    CellSpot spot;
    if (!SpotAt(document, px, py, &spot))
        return 0;
    // SpotAt has confirmed that the position is in the grid, which this dereference relies on.
    CCell cell = *document->GetCellAt(spot.x, spot.y);
    if (const CStitchCell* record = document->GetStitchCellAt(spot.x, spot.y))
        cell = record->ToCell();
    if (cell.IsAll(0))
        return 0;
    if (cell.IsUniform())
        return cell.GetTopLeft();
    // An empty quarter gives 0 even when the others hold colours; there is no fallback as in
    // CommandForCell.
    return cell.GetQuarter(QuarterOf(spot));
}

void PickStitchToolAt(int px, int py)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    if (document->GetDesignType() == DESIGN_LONG_STITCH) {
        PickLineTool(px, py);
        return;
    }
    if (document->HitTestSpecialtyStitches(px, py)) {
        document->SelectSpecialtyStitchAt(px, py);
        return;
    }
    if (PickLineTool(px, py) || document->PickLineObjectTool(px, py))
        return;
    CellSpot spot;
    if (!SpotAt(document, px, py, &spot))
        return;
    int command = 0;
    if (const CStitchCell* record = document->GetStitchCellAt(spot.x, spot.y))
        command = CommandForRecord(*record, spot);
    // The record may have nothing at this spot, and then the cell's own stitch decides.
    if (!command)
        command = CommandForCell(*document->GetCellAt(spot.x, spot.y), spot);
    if (command)
        SetCurrentToolButton(command, FALSE);
}
