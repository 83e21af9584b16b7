#include "tools/floating_copy_at_point.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "lines/line_list.h"
#include "lines/line_placing.h"
#include "tools/floating_copy.h"
#include "tools/tool_points.h"
#include "view/tavel_view.h"

#include <memory>

namespace {

bool UsableScale(int scale)
{
    return scale != 0 && scale != -1;
}

// A clone of the floating copy in the active palette's colour numbers;
// null without a copy, a design or a usable scale.
std::unique_ptr<CDesign> AdoptedCopy(int scale)
{
    CDesign* copy = GetFloatingCopy();
    if (!copy || !GetActiveDocument() || !GetActiveDesign() || !UsableScale(scale))
        return nullptr;
    std::unique_ptr<CDesign> clone(copy->Clone());
    if (clone)
        clone->AdoptActivePalette();
    return clone;
}

} // namespace

void PasteFloatingDesignAtPoint(double x, double y, int orientation, int scale)
{
    std::unique_ptr<CDesign> copy = AdoptedCopy(scale);
    if (!copy)
        return;
    const std::unique_ptr<CLineList> lines(copy->CopyLines(FALSE));
    PlaceTransformedLinesOnGrid(lines.get(), orientation, scale, x, y);
    // The copy's lines of hidden and fixed layers come too, placed as the
    // others: left behind, they were lost. Whatever the copy held, the
    // design's layer state then parks the stamped lines: a copy made while
    // the lists were joined (a corner's) holds hidden and fixed kinds as
    // shown lines, and stamped as they were, an invisible kind showed.
    PlaceParkedLinesOnGrid(copy->GetParkedLines(), orientation, scale, x, y);
    ParkStampedLinesByLayers(GetActiveDocument());
    if (GetActiveDocument()->GetDesignType() == DESIGN_LACE)
        copy->TransformTalliesToDesign(orientation, scale, CDoublePoint(x, y));
    SetActiveDocumentChanged(TRUE);
}

void PasteFloatingDesignFromOutline(double x, double y, int orientation, int scale, CLaceGrid* grid)
{
    std::unique_ptr<CDesign> copy = AdoptedCopy(scale);
    if (!copy)
        return;
    CDoublePoint low, high;
    GetToolDoublePointBounds(&low, &high);
    const std::unique_ptr<CLineList> lines(copy->CopyLines(FALSE));
    PlaceTransformedLines(lines.get(), orientation, scale, low.x, low.y, x, y, grid);
    if (GetActiveDocument()->GetDesignType() == DESIGN_LACE)
        copy->TransformTalliesFromOutline(orientation, scale, low, CDoublePoint(x, y));
    SetActiveDocumentChanged(TRUE);
}

void DrawFloatingLines(double x, double y, int orientation, int scale)
{
    CDesign* copy = GetFloatingCopy();
    if (!copy || !GetActiveView() || !GetActiveDocument() || !UsableScale(scale))
        return;
    if (copy->GetLineCount() > 0) {
        const std::unique_ptr<CLineList> lines(copy->CopyLines(FALSE));
        PreviewTransformedLines(lines.get(), orientation, scale, x, y);
    }
    if (copy->GetTallyCount() > 0)
        copy->RedrawTallies(orientation, scale, CDoublePoint(x, y));
}
