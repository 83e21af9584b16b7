/*
 * Draws the floating copy on the active view, turned, mirrored and scaled, in layers: cells with
 * their part-stitch records first, then lines, then specialty stitches, line objects and
 * annotations. One transform maps source cells to view cells, and the loops run over source
 * indices, keeping those that land in the window. DrawFloatingDesign checks its input and opens
 * the drawing section and clip; the other two functions rely on their caller for both.
 */
#include "tools/floating_copy_drawing.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "lines/annotation_set.h"
#include "lines/line_list.h"
#include "lines/line_object.h"
#include "lines/line_placing.h"
#include "platform/gdi/cdc.h"
#include "printing/output_device.h"
#include "stitches/placed_stitch.h"
#include "tools/floating_copy.h"
#include "tools/orientation_transform.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"
#include "view/view_draw_scope.h"

#include <cstddef>
#include <memory>
#include <vector>

void DrawFloatingDesign(int column, int row, int orientation, int scale)
{
    CDesign* copy = GetFloatingCopy();
    CTavelView* view = GetActiveView();
    // A scale of 1 keeps the size, 2 and up enlarge and -2 and down reduce; 0 and -1 draw nothing.
    // DrawFloatingDesignCells does not repeat this test.
    if (!copy || !view || !GetActiveDesign() || scale == 0 || scale == -1)
        return;
    copy->AdoptActivePalette();
    // Destroyed in reverse order, so the clip goes before the section closes.
    CDrawingSectionGuard section;
    CViewDrawScope clip;
    DrawFloatingDesignCells(*view, *copy, column, row, orientation, scale);
}

void DrawFloatingDesignCells(CTavelView& viewRef, CDesign& copyRef, int column, int row, int orientation, int scale,
                             bool withLines)
{
    CTavelView* view = &viewRef;
    CDesign* copy = &copyRef;
    const COrientationTransform transform(column, row, orientation, scale);
    int width = 0, height = 0;
    GetScaledCopySize(copy->GetWidth(), copy->GetHeight(), scale, &width, &height);
    // The reduction step: at scale -3, cell (i, j) of the result is read from (3i, 3j) of the copy
    // and the cells between are dropped.
    const int n = scale < -1 ? -scale : 1;
    std::unique_ptr<CChart> enlarged;
    CChart* cells = copy;
    if (scale > 1) {
        enlarged.reset(EnlargeCopyCells(copy, width, height));
        // Without the enlargement nothing at all is drawn, lines and overlays included.
        if (!enlarged)
            return;
        cells = enlarged.get();
    }
    // Only what the window shows is drawn: the copy may be far larger. A
    // turn or mirror sends each source column to one destination column
    // or row, so the visible sources are found per axis.
    const int firstColumn = view->GetFirstColumn(), firstRow = view->GetFirstRow();
    // Both ends are inclusive: with 20 columns visible from column 10, columns 10 to 31 pass.
    const int lastColumn = firstColumn + view->GetVisibleColumns() + 1;
    const int lastRow = firstRow + view->GetVisibleRows() + 1;
    int x0, y0, x1, y1;
    transform.TransformPosition(0, 0, &x0, &y0);
    transform.TransformPosition(1, 0, &x1, &y1);
    // One step along a source row changes x unless the copy has a quarter turn; then source
    // columns are tested against the window's rows, and source rows against its columns.
    const bool columnsAcross = x1 != x0;
    auto shown = [&](int along, bool across) {
        return across ? along >= firstColumn && along <= lastColumn : along >= firstRow && along <= lastRow;
    };
    std::vector<int> columns, rows;
    for (int i = 0; i < width; i++) {
        int x, y;
        transform.TransformPosition(i, 0, &x, &y);
        if (shown(columnsAcross ? x : y, columnsAcross))
            columns.push_back(i);
    }
    for (int j = 0; j < height; j++) {
        int x, y;
        transform.TransformPosition(0, j, &x, &y);
        if (shown(columnsAcross ? y : x, !columnsAcross))
            rows.push_back(j);
    }
    const bool records = copy->MayHoldStitchCells() != FALSE;
    // The cells of a copy without items (or of its enlargement) are read in
    // place a row at a time when its rows run across the window, and a run
    // of one cell goes to the view as one.
    const CCell* grid = nullptr;
    // Reading in place needs unbroken source columns and a grid exactly width cells wide, since
    // rows are found at j * width. Reductions skip cells, so they take the slower path.
    if (!records && columnsAcross && !columns.empty() && copy->GetObjectCount() == 0 &&
        columns.back() - columns.front() + 1 == (int)columns.size() && (scale > 1 || n == 1) &&
        cells->GetWidth() == width && cells->GetHeight() == height)
        grid = cells->GetGridCells();
    // 1, or -1 when mirrored; it is 0 after a quarter turn, where grid stays null and the step
    // goes unused.
    const int step = x1 - x0;
    // Neighbouring cells of a copy are mostly alike: the last turn is kept.
    CCell lastSource, lastTurned = transform.TransformCell(lastSource);
    for (int j : rows) {
        if (grid) {
            const CCell* line = grid + (std::size_t)j * (std::size_t)width;
            const int end = columns.back() + 1;
            for (int i = columns.front(), next; i < end; i = next) {
                next = FindCellChange(line, i + 1, end, line[i]);
                // All cells of the run are equal, so one test skips the whole blank run.
                if (!line[i].IsNotAll(0))
                    continue;
                if (!(line[i] == lastSource)) {
                    lastSource = line[i];
                    lastTurned = transform.TransformCell(lastSource);
                }
                int x, y;
                transform.TransformPosition(i, j, &x, &y);
                view->DrawCellRun(x, y, next - i, step, &lastTurned);
            }
            continue;
        }
        for (int i : columns) {
            int x, y;
            transform.TransformPosition(i, j, &x, &y);
            const CCell* source = scale > 1 ? cells->GetCellAt(i, j) : copy->GetCellAt(i * n, j * n);
            if (source && source->IsNotAll(0)) {
                if (!(*source == lastSource)) {
                    lastSource = *source;
                    lastTurned = transform.TransformCell(lastSource);
                }
                view->DrawCell(x, y, &lastTurned, FALSE, FALSE);
            }
            if (!records)
                continue;
            // Records come from the copy itself, not the enlargement: at scale 3, columns 6 to 8
            // all read record column 2. They are drawn after the cell, even where that cell is
            // blank.
            const CStitchCell* record =
                scale > 1 ? copy->GetStitchCellAt(i / scale, j / scale) : copy->GetStitchCellAt(i * n, j * n);
            if (record && !record->IsEmpty()) {
                const CStitchCell turned = transform.TransformStitchObject(*record);
                view->DrawCellObject(x, y, &turned, FALSE, FALSE);
            }
        }
    }
    if (withLines && copy->GetLineCount() > 0) {
        std::unique_ptr<CLineList> lines(copy->CopyLines(FALSE));
        if (lines)
            PreviewOrientedLines(lines.get(), orientation, scale, column, row);
    }
    if (withLines)
        DrawFloatingDesignOverlays(*view, *copy, column, row, orientation, scale);
}

void DrawFloatingDesignOverlays(CTavelView& view, CDesign& copy, int column, int row, int orientation, int scale)
{
    // What the paste adds besides cells and lines, placed as it places
    // them: specialty stitches and line objects turned and scaled with the
    // copy, annotations only moved.
    for (int i = 0, n = copy.CChart::GetSpecialtyStitchCount(); i < n; i++) {
        const CPlacedStitch* stitch = copy.CChart::GetSpecialtyStitchRef(i);
        if (!stitch)
            continue;
        CPlacedStitch placed(*stitch);
        placed.Reorient(orientation, scale);
        // The offset is in destination cells, so it follows the turn and scaling.
        placed.Offset(column, row);
        placed.Draw(FALSE);
    }
    CLineObject object;
    for (int i = 0, n = copy.CChart::GetLineObjectCount(); i < n; i++) {
        // Refilled on each pass, so one object's transform does not carry into the next.
        copy.CChart::GetLineObject(&object, i);
        object.Transform(orientation, scale);
        object.Offset(column, row);
        object.DrawOnView(FALSE);
    }
    CAnnotationSet& annotations = copy.GetAnnotations();
    if (!annotations.HasAny())
        return;
    CDC* dc = CDC::FromHandle(GetDrawingDC());
    if (!dc)
        return;
    COutputDevice device(dc);
    // The origin is shifted instead of the annotations: with the view starting at column 20 and
    // the copy placed at 30 it is -10, so an annotation at column 5 appears 15 columns in, at
    // column 35.
    annotations.DrawAnnotations(&device, view.GetCellWidth(), view.GetCellHeight(), view.GetFirstColumn() - column,
                                view.GetFirstRow() - row);
}
