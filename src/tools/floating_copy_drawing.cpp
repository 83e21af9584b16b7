#include "tools/floating_copy_drawing.h"

#include "chart/chart.h"
#include "chart/chart_item_transform.h"
#include "chart/design.h"
#include "lines/line_segment.h"
#include "lines/line_stitch_drawing.h"
#include "palette/palette_colour.h"
#include "tools/floating_copy.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"
#include "view/view_draw_scope.h"

#include <memory>

namespace {

// Where the copy's untransformed top-left cell lands inside its turned
// footprint of width x height cells: a placing anchors that cell.
void AnchorInFootprint(int orientation, int width, int height, int* x, int* y)
{
    switch (orientation) {
    case 1: case 6: *x = 0; *y = height - 1; break;
    case 2: case 5: *x = width - 1; *y = height - 1; break;
    case 3: case 4: *x = width - 1; *y = 0; break;
    default: *x = 0; *y = 0; break;
    }
}

// The copy's colours as the active design's nearest ones, without adding
// any to the active palette: drawing changes no document.
void MapToActiveColours(CDesign* copy, CDesign* active, int table[256])
{
    int used[256] = {};
    copy->CountColourUse(used);
    for (int i = 0; i < 256; i++) {
        table[i] = i;
        if (i == 0 || !used[i] || copy == active)
            continue;
        const CPaletteColour colour = copy->GetColour(CString(), i);
        if (int found = copy->FindOrAddColour(colour, i, FALSE))
            table[i] = found;
    }
}

void FillQuarter(CTavelView* view, int column, int row, int quarterX, int quarterY, int halves, int code)
{
    const int w = view->GetCellWidth(), h = view->GetCellHeight();
    const int left = view->CellToPixelX(column) + quarterX * (w / 2);
    const int top = view->CellToPixelY(row) + quarterY * (h / 2);
    const int right = halves == 2 ? view->CellToPixelX(column) + w : (quarterX == 0 ? left + w / 2 : left + w - w / 2);
    const int bottom = halves == 2 ? view->CellToPixelY(row) + h : (quarterY == 0 ? top + h / 2 : top + h - h / 2);
    FillColourRect(left, bottom, right, top, code);
}

void DrawCell(CTavelView* view, CDesign* active, int column, int row, const CCell& cell)
{
    if (cell.IsUniform()) {
        FillQuarter(view, column, row, 0, 0, 2, active->GetFullStitchColourCode(cell.GetTopLeft()));
        return;
    }
    const int quarters[4][3] = {{0, 0, cell.GetTopLeft()},
                                {1, 0, cell.GetTopRight()},
                                {0, 1, cell.GetBottomLeft()},
                                {1, 1, cell.GetBottomRight()}};
    for (const auto& q : quarters)
        if (q[2] != 0)
            FillQuarter(view, column, row, q[0], q[1], 1, active->GetFullStitchColourCode(q[2]));
}

} // namespace

void DrawFloatingCopyAt(int column, int row, int orientation, int scale)
{
    CDesign* floating = GetFloatingCopy();
    CTavelView* view = GetActiveView();
    CDesign* active = GetActiveDesign();
    if (!floating || !view || !active || scale == 0)
        return;
    if (orientation < 0 || orientation > 7)
        orientation = 0;

    std::unique_ptr<CDesign> copy(floating->Clone());
    int table[256];
    MapToActiveColours(copy.get(), active, table);
    copy->RemapColours(table);
    CChart placed;
    TransformChartInto(copy.get(), &placed, orientation, scale);
    int anchorX = 0, anchorY = 0;
    AnchorInFootprint(orientation, placed.GetWidth(), placed.GetHeight(), &anchorX, &anchorY);
    const int left = column - anchorX, top = row - anchorY;

    CDrawingSectionGuard section;
    CViewDrawScope clip;
    for (int y = 0; y < placed.GetHeight(); y++) {
        for (int x = 0; x < placed.GetWidth(); x++) {
            const CCell* cell = placed.GetCellAt(x, y);
            if (cell && cell->IsNotAll(0))
                DrawCell(view, active, left + x, top + y, *cell);
        }
    }
    CLineSegment line;
    for (int i = 0; i < placed.GetLineCount(); i++) {
        placed.GetLine(&line, i);
        const CIntPoint start = line.GetStartFixed(), end = line.GetEndFixed();
        line.SetStartFixed(CIntPoint(start.x + left * 256, start.y + top * 256));
        line.SetEndFixed(CIntPoint(end.x + left * 256, end.y + top * 256));
        DrawLineSegment(line, line.GetColour(), -1);
    }
}
