/*
 * Turns the pixels where a click or drag ended into cells or design points and applies one edit
 * there to the active document. The grid functions write the document's cell mask, smoothing and
 * the work area pass it a cell rectangle, and the colour functions look up the colour under the
 * pixel and hand it to the palette or to the design-wide replacement. The active document and view
 * are fetched afresh on each call, and without a document every entry point returns with nothing
 * done.
 */
#include "tools/grid_colour_ops.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/active_picking.h"
#include "document/tavel_doc.h"
#include "foundation/geometry.h"
#include "foundation/memory.h"
#include "lines/line_segment.h"
#include "palette/palette_bar.h"
#include "tools/area_selection.h"
#include "tools/replace_design_colour.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPunchedCardType = 256;

// The mask may be set at a column equal to the width or a row equal to the height, where there is
// no cell to paint. In a design 50 wide, point 50 is set but not redrawn.
void RedrawGridCell(CTavelView* view, CTavelDoc* document, int x, int y)
{
    if (view && x < document->GetWidth() && y < document->GetHeight())
        view->RedrawCell(x, y, document->GetCellAt(x, y));
}

// The cells of two pixels, ordered; FALSE when the second lies outside
// the design.
bool CellRectInDesign(int px1, int py1, int px2, int py2, int* left, int* top, int* right, int* bottom)
{
    CTavelView* view = GetActiveView();
    // Only the second pixel is tested, so the first may still give cells outside the design. The
    // document is tested here too, which lets callers use their own document pointer once this
    // returns true.
    if (!view || !GetActiveDocument() || !view->IsPixelInDesign(px2, py2))
        return false;
    *left = view->PixelToCellX(px1);
    *top = view->PixelToCellY(py1);
    *right = view->PixelToCellX(px2);
    *bottom = view->PixelToCellY(py2);
    if (*left > *right)
        std::swap(*left, *right);
    if (*top > *bottom)
        std::swap(*top, *bottom);
    return true;
}

} // namespace

void SetGridPointAt(int px, int py, BOOL restore)
{
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (!document || !view)
        return;
    // The offset has to be added before the conversion to cells, because it moves the pixel itself
    // and so decides which grid point is taken.
    if (document->GetDesignType() == kPunchedCardType)
        view->AddCellCentreOffset(&px, &py, FALSE);
    const int x = view->PixelToCellX(px), y = view->PixelToCellY(py);
    // Naming the base class calls its own Set directly, whatever the document or a class between
    // them declares under that name.
    document->CCellMask::Set(x, y, restore);
    RedrawGridCell(view, document, x, y);
}

void SetGridPointsInRect(int px1, int py1, int px2, int py2, BOOL restore)
{
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (!document || !view)
        return;
    // Every design takes the corners as pixels and works on cells; knitting
    // and garment designs too, whose tools hand over pixels as well.
    int x1 = view->PixelToCellX(px1), y1 = view->PixelToCellY(py1);
    int x2 = view->PixelToCellX(px2), y2 = view->PixelToCellY(py2);
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // Cells 3 to 5 have grid points 3 to 6 on their edges, so the extra one takes in the far edge
    // as well.
    const int extra = document->GetDesignType() == kPunchedCardType ? 1 : 0;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    // The limit is the width itself, not the last cell, because the loops below include their end.
    x2 = std::min(x2 + extra, document->GetWidth());
    y2 = std::min(y2 + extra, document->GetHeight());
    for (int x = x1; x <= x2; x++)
        for (int y = y1; y <= y2; y++) {
            document->CCellMask::Set(x, y, restore);
            RedrawGridCell(view, document, x, y);
        }
}

void ClearCellRect(int x1, int y1, int x2, int y2)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    // The loops only count upwards, so corners given in reverse would clear nothing if they were
    // not ordered first.
    OrderAndClampCorners(&x1, &y1, &x2, &y2, document->GetWidth(), document->GetHeight());
    for (int x = x1; x <= x2; x++)
        for (int y = y1; y <= y2; y++)
            document->CCellMask::Set(x, y, FALSE);
}

void SmoothStitchesInRect(int px1, int py1, int px2, int py2)
{
    CTavelDoc* document = GetActiveDocument();
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!CellRectInDesign(px1, py1, px2, py2, &left, &top, &right, &bottom))
        return;
    // Every smoothed cell has its four neighbours.
    right = std::min(right, document->GetWidth() - 2);
    bottom = std::min(bottom, document->GetHeight() - 2);
    // In a design 50 wide the columns are held to 1 to 48, so that columns 0 and 49 are read as
    // neighbours only.
    left = std::max(left, 1);
    top = std::max(top, 1);
    document->SmoothEdges(left, top, right, bottom, TRUE);
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
}

void SetWorkAreaRect(int px1, int py1, int px2, int py2)
{
    CTavelDoc* document = GetActiveDocument();
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!CellRectInDesign(px1, py1, px2, py2, &left, &top, &right, &bottom))
        return;
    document->SetWorkArea(left, top, right, bottom);
    if (CTavelView* view = GetActiveView())
        view->ZoomToFit();
}

void ReplaceColourAtPixel(int px, int py, int newColour)
{
    if (!GetActiveDocument())
        return;
    CNestedWaitCursor wait;
    const int colour = GetActiveDesignColourAt(px, py);
    if (newColour < 0) {
        // Through the palette bar, which marks the colour's button and
        // tells the information bar.
        if (colour != 0)
            SelectPaletteColour(colour);
        return;
    }
    ReplaceDesignColour(colour, newColour, FALSE);
}

void ReplaceBeadColourAtPixel(int px, int py, int newColour)
{
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (!document || !view)
        return;
    CNestedWaitCursor wait;
    CDoublePoint point;
    view->PixelToDesignPoint(&point, CShortPoint((short)px, (short)py));
    SnapToBeadGrid(&point);
    // Beads of placed objects are the design's own once fixed into it:
    // the bead under the pointer may lie in one.
    document->FixAllObjects();
    CLineSegment line;
    for (int i = 0; i < document->GetLineCount(); i++) {
        document->GetLine(&line, i);
        const CDoublePoint start = line.GetStart();
        // A bead is found by its start point alone, with a tolerance because the coordinates are
        // floating point. The first line that matches decides the colour, and the search ends
        // there.
        if (std::fabs(start.x - point.x) > 0.01 || std::fabs(start.y - point.y) > 0.01)
            continue;
        if (newColour < 0)
            SelectPaletteColour(line.GetColour());
        else
            ReplaceDesignColour(line.GetColour(), newColour, FALSE);
        return;
    }
}
