// The deferred grid update that grows a design to hold its items, and the
// frame drawn round an item.
#include "chart/composite_chart.h"

#include "chart/chart_item.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "tools/crop_extend.h"
#include "tools/current_tool.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"
#include "view/view_draw_scope.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kFontDesign = 4096;
constexpr int kPageLayoutDesign = 0x4000;
constexpr int kOrganiserDesign = 0x8000;
constexpr int kLaceDesign = 8192;
constexpr int kObjectSelectTool = 149;

// A growth of the active design to hold its items: the chart, its size and
// the margins it needed.
struct GrowthRequest {
    const CCompositeChart* chart = nullptr;
    int width = 0, height = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const GrowthRequest&) const = default;
};
// The last growth the user declined at the size question.
GrowthRequest g_declinedGrowth;

// A pixel of an item far outside the view, kept where drawing can clip it.
short ToPixel(int v)
{
    return (short)std::clamp(v, -32768, 32767);
}

} // namespace

void CCompositeChart::GrowGrid(int right, int bottom)
{
    const int oldWidth = m_width, oldHeight = m_height;
    const int width = oldWidth + right, height = oldHeight + bottom;
    if (!IsValidChartSize(width, height))
        return;
    // The old cells and records keep their places in the new grid.
    CCell* oldCells = m_cells;
    CStitchCell** oldRecords = m_stitchCells;
    CCell* cells = NewGridCells((size_t)width * (size_t)height);
    CStitchCell** records = oldRecords ? NewRecordSlots((size_t)width * (size_t)height) : nullptr;
    if (!cells || (oldRecords && !records)) {
        FreeGridCells(cells);
        std::free(records);
        return;
    }
    for (int y = 0; y < oldHeight; y++) {
        for (int x = 0; x < oldWidth; x++) {
            size_t from = (size_t)x + (size_t)y * oldWidth;
            size_t to = (size_t)x + (size_t)y * width;
            cells[to] = oldCells[from];
            if (oldRecords)
                records[to] = oldRecords[from];
        }
    }
    FreeGridCells(oldCells);
    std::free(oldRecords);
    m_cells = cells;
    RenumberGrid();
    m_stitchCells = records;
    m_width = width;
    m_height = height;
    ShiftObjects(0, 0, width, height);
    MarkChanged();
}

void CCompositeChart::FitGridToContent()
{
    CTavelDoc* document = GetDocument();
    if (document) {
        int type = document->GetDesignType();
        if (type == kFontDesign || type == kPageLayoutDesign || type == kOrganiserDesign)
            return;
        // Lace outlines that are not rectangular keep their grid.
        int outline = document->GetOutlineShape();
        if (type == kLaceDesign && (outline == 5 || outline == 6))
            return;
    }
    // A design edited in a work area keeps the grid of its rectangle: the
    // full design waiting outside would not follow a growth.
    if (document && document->HasWorkArea()) {
        LimitObjectCount();
        return;
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!m_items.empty())
        GetObjectsBounds(&left, &top, &right, &bottom, FALSE);
    if (document && !static_cast<const CDesignExtents&>(*document).IsEmpty()) {
        const CDesignExtents& extents = *document;
        left = std::min(left, extents.GetLeft());
        top = std::min(top, extents.GetTop());
        right = std::max(right, extents.GetRight());
        bottom = std::max(bottom, extents.GetBottom());
    }
    int growLeft = left < 0 ? -left : 0;
    int growTop = top < 0 ? -top : 0;
    int growRight = right > m_width ? right - m_width : 0;
    int growBottom = bottom > m_height ? bottom - m_height : 0;
    if (growLeft || growTop || growRight || growBottom) {
        if (document && document == GetActiveDocument()) {
            // The active design grows as Extend grows it: everything placed
            // on the grid moves with the stitches, and growing past 4 MB
            // asks first. A growth the user declined is not asked for
            // again until the design or the growth it needs changes.
            const GrowthRequest request{this, m_width, m_height, growLeft, growTop, growRight, growBottom};
            if (!(request == g_declinedGrowth)) {
                PreserveToolAnchors();
                const BOOL grown = ExtendDesign(growLeft, growRight, growTop, growBottom, 0, FALSE);
                RestorePreservedToolAnchors();
                g_declinedGrowth = grown ? GrowthRequest{} : request;
            }
        } else if (growRight || growBottom) {
            // Another chart grows to the right and bottom only, and keeps
            // what it holds.
            GrowGrid(growRight, growBottom);
        }
        NormaliseObjects();
    }
    LimitObjectCount();
}

void CCompositeChart::DrawObjectBorder(int i)
{
    if (i < 0 || i >= GetObjectCount() || IsSheet(i) || IsOutside(i))
        return;
    CTavelView* view = GetActiveView();
    if (!GetUseObjects() || !view || !IsActiveDesign())
        return;
    if (GetShowObjectBorderOnlyWhenEditing() && GetCurrentToolId() != kObjectSelectTool)
        return;
    const CPlacedObject& entry = m_items[(size_t)i];
    int left = view->CellToPixelX(entry.GetX()) - 1;
    int top = view->CellToPixelY(entry.GetY()) - 1;
    int right = view->CellToPixelX(entry.GetRight());
    int bottom = view->CellToPixelY(entry.GetBottom());
    if (IsGridShown()) {
        right++;
        bottom++;
    }
    CViewDrawScope scope;
    DrawColourRect(CShortPoint(ToPixel(left), ToPixel(top)), CShortPoint(ToPixel(right), ToPixel(bottom)),
                   RGB(0, 0, 255));
}
