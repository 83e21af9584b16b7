/*
 * Turns pixels of the active view into cell, half-cell or design points and uses them to add or
 * erase lines, knots and two-cell line stitches. Nothing is kept between calls: view, document,
 * colour and width are looked up afresh. The adding functions first check that there is something
 * to draw on, then snap the pixels as the tool number asks, and only then change the design. A
 * return of 0 means the request was refused before any change.
 */
#include "tools/line_tools.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/config_file.h"
#include "foundation/view_settings.h"
#include "lines/line_deleting.h"
#include "lines/line_editing.h"
#include "lines/line_object.h"
#include "palette/palette_bar_colours.h"
#include "stitches/line_width_code.h"
#include "stitches/stitch_code_kinds.h"
#include "tools/area_selection.h"
#include "tools/tool_coordinates.h"
#include "view/tavel_view.h"

namespace {

constexpr int kClothStitchTool = 125;

CDoublePoint ViewDesignPointOf(const CTavelView& view, int px, int py)
{
    CDoublePoint point;
    view.PixelToDesignPoint(&point, CShortPoint((short)px, (short)py));
    return point;
}

// A true result also proves that view and document exist, so callers use both afterwards without
// testing them again.
bool PixelInDesign(int px, int py)
{
    CTavelView* view = GetActiveView();
    return view && GetActiveDocument() && view->IsPixelInDesign(px, py);
}

} // namespace

// Cell numbers are doubled so that grid points share the half-cell unit of PixelToNearestHalfCell:
// cell 3 becomes 6. Without a view the result is a default point.
CShortPoint PixelToGridPoint(int px, int py)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return CShortPoint();
    view->AddCellCentreOffset(&px, &py, FALSE);
    return CShortPoint((short)(view->PixelToCellX(px) * 2), (short)(view->PixelToCellY(py) * 2));
}

CShortPoint PixelToNearestHalfCell(int px, int py)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return CShortPoint();
    view->AddCellCentreOffset(&px, &py, TRUE);
    return CShortPoint((short)view->PixelToHalfCellX(px), (short)view->PixelToHalfCellY(py));
}

// Tools that snap to grid or half-cell points fill s and e and leave the switch for the common
// ending; the free and cloth stitch tools add their line inside it and return there.
int AddToolLine(int px1, int py1, int px2, int py2, int toolId)
{
    CTavelView* view = GetActiveView();
    CTavelDoc* document = GetActiveDocument();
    if (!view || !document)
        return 0;
    // A long stitch may end outside the design; other lines may not.
    if (!CurrentStitchIsLongStitch() && !view->IsPixelInDesign(px2, py2))
        return 0;
    const int colour = GetCurrentThreadColour();
    const int width = GetCurrentLineWidthCode();
    CShortPoint s, e;
    switch (toolId) {
    case 13: case 15: case 22:
        s = PixelToGridPoint(px1, py1);
        e = PixelToGridPoint(px2, py2);
        break;
    // Vertical: only the row of the second pixel counts, the column stays that of the start.
    case 19:
        s = PixelToGridPoint(px1, py1);
        e = CShortPoint(s.x, PixelToGridPoint(px2, py2).y);
        break;
    case 20:
        s = PixelToGridPoint(px1, py1);
        e = CShortPoint(PixelToGridPoint(px2, py2).x, s.y);
        break;
    // Keeps x + y constant, a diagonal. From (4, 6) with the pointer at x 10, e.y is 6 + 4 - 10 =
    // 0.
    case 21:
        s = PixelToGridPoint(px1, py1);
        e.x = PixelToGridPoint(px2, py2).x;
        e.y = (short)(s.y + s.x - e.x);
        break;
    // The other diagonal, with y - x constant: from (4, 6) to x 10, e.y is 10 + 6 - 4 = 12.
    case 23:
        s = PixelToGridPoint(px1, py1);
        e.x = PixelToGridPoint(px2, py2).x;
        e.y = (short)(e.x + s.y - s.x);
        break;
    case 14: case 16:
        s = PixelToNearestHalfCell(px1, py1);
        e = PixelToNearestHalfCell(px2, py2);
        break;
    // No conversion here: the four numbers go on as half-cell coordinates just as they come.
    case 25:
        s = CShortPoint((short)px1, (short)py1);
        e = CShortPoint((short)px2, (short)py2);
        break;
    case kClothStitchTool:
        // The line joins the snapped points, where the lace tool places
        // its pins.
        if (px1 == px2 && py1 == py2)
            return 0;
        // Colour 0 and width 256 are fixed here; the current thread colour and width play no part.
        AddLineSymmetricDouble(SnapPixelToDesignPoint(px1, py1), SnapPixelToDesignPoint(px2, py2), 0, 256, TRUE, TRUE);
        return 1;
    default:
        if (px1 == px2 && py1 == py2)
            return 0;
        // In torchon and bobbin-lace designs a free line is a gimp, which
        // the thread lengths count.
        if (document->IsLace())
            AddGimpLineSymmetric(ViewDesignPointOf(*view, px1, py1), ViewDesignPointOf(*view, px2, py2), colour, width,
                                 TRUE, TRUE);
        else
            AddLineSymmetricDouble(ViewDesignPointOf(*view, px1, py1), ViewDesignPointOf(*view, px2, py2), colour, width,
                                   TRUE, TRUE);
        return 1;
    }
    // Snapping can bring two different pixels to one point, and tool 20 dragged straight down ends
    // where it began, so the test comes after the geometry.
    if (s == e)
        return 0;
    AddLineSymmetricHalf(s, e, colour, width, TRUE, TRUE);
    return 1;
}

int PlaceFrenchKnot(int px, int py, BOOL snap)
{
    if (!PixelInDesign(px, py))
        return 0;
    const int colour = GetCurrentThreadColour();
    // The whole-cell knot tool keeps to fractional points unless knots are
    // set to go on half cells; the half-spacing tool always snaps.
    if (snap || GetKnotsOnHalfCells())
        AddFrenchKnotSymmetricHalf(PixelToNearestHalfCell(px, py), colour, 256, TRUE, TRUE);
    else
        AddFrenchKnotSymmetric(ViewDesignPointOf(*GetActiveView(), px, py), colour, 256, TRUE, TRUE);
    return 1;
}

// Either deletes by the pixel itself or, in the other verify modes, by the snapped point the tool
// would have drawn to. The result 1 says that the pixel was in the design, not that a line was
// found.
int EraseLinesAt(int px, int py, int toolId)
{
    if (!PixelInDesign(px, py))
        return 0;
    CTavelView* view = GetActiveView();
    // Tools 19 to 23 pass on their own number and take the pixel route whatever the verify
    // setting; 0 stands for the remaining tools.
    const int longId = toolId >= 19 && toolId <= 23 ? toolId : 0;
    const BOOL knotTool = toolId == 26 || toolId == 27 || toolId == 29 || toolId == 124 ? TRUE : FALSE;
    // A setting of 0 is handled as 2, so both lead to DeleteLineAtPixel.
    int verify = GetVerifyBsEdits();
    if (verify == 0)
        verify = 2;
    if (verify == 2 || longId != 0) {
        DeleteLineAtPixel(px, py, !knotTool, knotTool, longId);
        return 1;
    }
    switch (toolId) {
    case 13: case 15: {
        // The grid point is in half cells and even, so halving it gives back the exact cell number
        // that CellToPixelX expects.
        const CShortPoint grid = PixelToGridPoint(px, py);
        DeleteLinesWithEndAt(CPoint(view->CellToPixelX(grid.x / 2), view->CellToPixelY(grid.y / 2)), TRUE, FALSE);
        break;
    }
    case 14: case 16: case 27: case 29: {
        const CShortPoint half = PixelToNearestHalfCell(px, py);
        DeleteLinesWithEndAt(CPoint(view->HalfCellToPixelX(half.x), view->HalfCellToPixelY(half.y)),
                             toolId == 14 || toolId == 16, toolId == 27 || toolId == 29);
        break;
    }
    default:
        // Tool 26 sets only the last flag, tool 124 sets both, and other tools reaching this case
        // set only the first.
        DeleteLinesNearPoint(ViewDesignPointOf(*view, px, py), 0.5, toolId != 26, toolId == 26 || toolId == 124);
        break;
    }
    return 1;
}

int PlaceLineObjectAt(int px, int py, int orientation)
{
    CTavelDoc* document = GetActiveDocument();
    if (!PixelInDesign(px, py))
        return 0;
    // Translates the floating-copy orientation into the number CLineObject stores. The double
    // remainder keeps the index in 0 to 7 for negative input: -1 becomes 7, which selects 6.
    static const int kStored[8] = {0, 7, 3, 4, 1, 5, 2, 6};
    CTavelView* view = GetActiveView();
    const int x = view->PixelToCellX(px), y = view->PixelToCellY(py);
    const CLineObject object(x, y, GetCurrentThreadColour(), kStored[((orientation % 8) + 8) % 8]);
    const CIntPoint second = object.GetSecondCell();
    const CAreaSelection& selection = GetActiveAreaSelection();
    // Both cells must pass before anything is added, so a stitch is never placed half outside the
    // grid or the selection.
    auto admitted = [&](int cx, int cy) {
        return cx >= 0 && cy >= 0 && cx < document->GetWidth() && cy < document->GetHeight() &&
               selection.ContainsCell(cx, cy);
    };
    if (!admitted(x, y) || !admitted(second.x, second.y))
        return 0;
    document->AddLineObjectReplacing(object, TRUE);
    SetActiveDocumentChanged(TRUE);
    return 1;
}
