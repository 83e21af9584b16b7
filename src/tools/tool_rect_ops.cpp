#include "tools/tool_rect_ops.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_design.h"
#include "document/tavel_doc.h"
#include "lines/line_region.h"
#include "motifs/fill_area.h"
#include "tools/active_design_queries.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <vector>

namespace {

int g_dx = 0;
int g_dy = 0;

// The cell rectangle between two pixels, ordered; FALSE without a view.
bool OrderedCellRect(int x1, int y1, int x2, int y2, int* left, int* top, int* right, int* bottom)
{
    CTavelView* view = GetActiveView();
    if (!view || !GetActiveDocument())
        return false;
    const int c1 = view->PixelToCellX(x1), c2 = view->PixelToCellX(x2);
    const int r1 = view->PixelToCellY(y1), r2 = view->PixelToCellY(y2);
    *left = std::min(c1, c2);
    *right = std::max(c1, c2);
    *top = std::min(r1, r2);
    *bottom = std::max(r1, r2);
    return true;
}

} // namespace

void FillOrEraseRectangle(int x1, int y1, int x2, int y2, BOOL fill)
{
    int left, top, right, bottom;
    if (!OrderedCellRect(x1, y1, x2, y2, &left, &top, &right, &bottom))
        return;
    // The rectangle goes through the current fill style like every other
    // fill, so that a pattern style tiles it (and records the area) rather
    // than the current stitch being laid cell by cell. Only the part
    // inside the design is filled: a rectangle wholly outside it must not
    // leave an empty area behind in the fill area list.
    const int cellsLeft = std::max(left, 0), cellsTop = std::max(top, 0);
    const int cellsRight = std::min(right, GetActiveDesignWidth() - 1);
    const int cellsBottom = std::min(bottom, GetActiveDesignHeight() - 1);
    if (cellsLeft <= cellsRight && cellsTop <= cellsBottom) {
        CFillArea area;
        area.AddRectangle(CShortPoint((short)cellsLeft, (short)cellsTop),
                          CShortPoint((short)cellsRight, (short)cellsBottom));
        area.Fill(!fill, FALSE);
    }
    if (fill)
        return;
    // Lines, stitches and objects may lie beyond the grid: the whole
    // rectangle is cleared of them.
    CTavelDoc* document = GetActiveDocument();
    const int width = right - left + 1, height = bottom - top + 1;
    document->FixOrDeleteObjectsOutside(left, top, left + width, top + height, 0, 1);
    TrimLinesAtRect(left, top, width, height, TRUE, TRUE);
    document->DeleteSpecialtyStitchesInRect(left, top, width, height);
    document->DeleteLineObjectsInRect(left, top, width, height);
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
}

BOOL SetCopyOffset(int x1, int y1, int x2, int y2)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return FALSE;
    g_dx = view->PixelToCellX(x2) - view->PixelToCellX(x1);
    g_dy = view->PixelToCellY(y2) - view->PixelToCellY(y1);
    return HasCopyOffset();
}

BOOL HasCopyOffset()
{
    return g_dx != 0 || g_dy != 0 ? TRUE : FALSE;
}

void ResetCopyOffset()
{
    g_dx = g_dy = 0;
}

void CopyCellFromOffset(int column, int row)
{
    if (!HasCopyOffset())
        return;
    const long long sx = (long long)column - g_dx, sy = (long long)row - g_dy;
    if (!CellInDesign(column, row) || sx < 0 || sy < 0 || !CellInDesign((int)sx, (int)sy))
        return;
    CCell cell;
    GetActiveDesignCell(&cell, (int)sx, (int)sy);
    SetActiveDesignCell(column, row, &cell, TRUE, TRUE);
}

void CopyCellFromOffsetAtPixel(int x, int y)
{
    CTavelView* view = GetActiveView();
    if (view)
        CopyCellFromOffset(view->PixelToCellX(x), view->PixelToCellY(y));
}

void CopyRectFromOffset(int x1, int y1, int x2, int y2)
{
    int left, top, right, bottom;
    if (!HasCopyOffset() || !OrderedCellRect(x1, y1, x2, y2, &left, &top, &right, &bottom))
        return;
    // Only the part inside the design can be written.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, GetActiveDesignWidth() - 1);
    bottom = std::min(bottom, GetActiveDesignHeight() - 1);
    if (left > right || top > bottom)
        return;
    const int width = right - left + 1;
    std::vector<CCell> sources((std::size_t)width * (bottom - top + 1));
    for (int row = top; row <= bottom; row++)
        for (int column = left; column <= right; column++)
            GetActiveDesignCell(&sources[(std::size_t)(row - top) * width + (column - left)], column - g_dx, row - g_dy);
    for (int row = top; row <= bottom; row++) {
        for (int column = left; column <= right; column++) {
            const long long sx = (long long)column - g_dx, sy = (long long)row - g_dy;
            if (sx < 0 || sy < 0 || !CellInDesign((int)sx, (int)sy))
                continue;
            SetActiveDesignCell(column, row, &sources[(std::size_t)(row - top) * width + (column - left)], TRUE, TRUE);
        }
    }
}
