#include "tools/floating_copy_drawing.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "lines/line_list.h"
#include "lines/line_placing.h"
#include "tools/floating_copy.h"
#include "tools/orientation_transform.h"
#include "view/tavel_view.h"
#include "view/view_draw_scope.h"

#include <memory>

void DrawFloatingDesign(int column, int row, int orientation, int scale)
{
    CDesign* copy = GetFloatingCopy();
    CTavelView* view = GetActiveView();
    if (!copy || !view || !GetActiveDesign() || scale == 0 || scale == -1)
        return;
    copy->AdoptActivePalette();
    const COrientationTransform transform(column, row, orientation, scale);
    int width = 0, height = 0;
    GetScaledCopySize(copy->GetWidth(), copy->GetHeight(), scale, &width, &height);
    const int n = scale < -1 ? -scale : 1;
    std::unique_ptr<CDesign> enlarged;
    CChart* cells = copy;
    if (scale > 1) {
        enlarged.reset(CloneEnlargedCopy(copy, width, height));
        if (!enlarged)
            return;
        cells = enlarged.get();
    }
    // Only what the window shows is drawn: the copy may be far larger.
    const int firstColumn = view->GetFirstColumn(), firstRow = view->GetFirstRow();
    const int lastColumn = firstColumn + view->GetVisibleColumns() + 1;
    const int lastRow = firstRow + view->GetVisibleRows() + 1;
    auto visible = [&](int x, int y) { return x >= firstColumn && x <= lastColumn && y >= firstRow && y <= lastRow; };

    CDrawingSectionGuard section;
    CViewDrawScope clip;
    for (int j = 0; j < height; j++) {
        for (int i = 0; i < width; i++) {
            int x, y;
            transform.TransformPosition(i, j, &x, &y);
            if (!visible(x, y))
                continue;
            const CCell* source = scale > 1 ? cells->GetCellAt(i, j) : copy->GetCellAt(i * n, j * n);
            if (source && source->IsNotAll(0)) {
                const CCell turned = transform.TransformCell(*source);
                view->DrawCell(x, y, &turned, FALSE, FALSE);
            }
            const CStitchCell* record =
                scale > 1 ? copy->GetStitchCellAt(i / scale, j / scale) : copy->GetStitchCellAt(i * n, j * n);
            if (record && !record->IsEmpty()) {
                const CStitchCell turned = transform.TransformStitchObject(*record);
                view->DrawCellObject(x, y, &turned, FALSE, FALSE);
            }
        }
    }
    if (copy->GetLineCount() > 0) {
        std::unique_ptr<CLineList> lines(copy->CopyLines(FALSE));
        if (lines)
            PreviewOrientedLines(lines.get(), orientation, scale, column, row);
    }
}
