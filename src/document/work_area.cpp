// The document's work area: editing only a rectangle of the design while
// the full design waits in a snapshot, and merging the edited rectangle
// back into it.
#include "document/tavel_doc.h"

#include "chart/design_snapshot.h"
#include "chart/layer_state.h"
#include "foundation/memory.h"
#include "lines/curve.h"
#include "lines/line_list.h"
#include "lines/line_rect_clipping.h"
#include "lines/line_segment.h"
#include "tools/edit_settings_scope.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Empties the cells left..right by top..bottom of the design and takes
// out what the work area was given of them (the line pieces inside, the
// specialty stitches, line objects and annotations lying inside), so that
// the edited rectangle replaces it instead of being laid over it: what was
// erased in the work area stays erased, and unchanged lines are not
// doubled.
void ClearRectangle(CDesign* design, int left, int top, int right, int bottom)
{
    const CCell empty;
    for (int y = top; y <= bottom; y++) {
        for (int x = left; x <= right; x++) {
            design->SetCellAt(x, y, empty);
            design->SetStitchCellAt(x, y, CStitchCell());
        }
    }
    CNoHalfCellSnap noSnap;
    const CRect rect(left, top, right, bottom);
    CLineSegment line;
    for (int i = design->GetLineCount() - 1; i >= 0; i--) {
        design->GetLine(&line, i);
        CLineList inside;
        ClipLineIntoList(line, &inside, rect, KEEP_INSIDE);
        if (inside.GetCount() == 0)
            continue;
        KeepLinePartsOutside(design, i, line, rect);
    }
    CDesign taken;
    taken.CopySpecialtyStitchesInRect(design, left, top, right + 1, bottom + 1, TRUE);
    taken.CopyLineObjectsInRect(design, left, top, right + 1, bottom + 1, TRUE);
    taken.GetAnnotations().ExtractInRect(design->GetAnnotations(), left, top, right + 1, bottom + 1, TRUE);
}

// The curves and tallies drawn in the work area: the work area starts
// without any, and a paste does not carry them.
struct CWorkAreaExtras {
    std::vector<CCurve> curves;
    std::vector<CRotatedRectItem> tallies;
};

CWorkAreaExtras TakeExtras(CDesign* design, int dx, int dy)
{
    CWorkAreaExtras extras;
    CCurveList* curves = design->GetCurveList();
    for (int i = 0; curves && i < curves->GetCount(); i++) {
        CCurve curve;
        curves->GetAt(curve, i);
        CCurve moved;
        moved.SetColour(curve.GetColour());
        CCurvePoint p;
        for (int k = 0; k < curve.GetPointCount(); k++) {
            curve.GetPoint(p, k);
            p.point.x += dx;
            p.point.y += dy;
            moved.AddPoint(p);
        }
        extras.curves.push_back(std::move(moved));
    }
    for (int i = 0; i < design->GetTallyCount(); i++) {
        CRotatedRectItem tally = design->GetTally(i);
        tally.Offset(dx, dy);
        extras.tallies.push_back(tally);
    }
    return extras;
}

} // namespace

void CTavelDoc::SetWorkArea(int left, int top, int right, int bottom)
{
    ResetWorkArea();
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    // The rectangle is kept inside the design, so that merging it back
    // covers cells the design has.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, GetWidth() - 1);
    bottom = std::min(bottom, GetHeight() - 1);
    if (right < left || bottom < top)
        return;

    CNestedWaitCursor wait;
    CEditSettingsScope settings;
    // The lines of hidden and fixed layers go into the work area and the
    // snapshot with the others.
    CParkedLinesJoined parked(this);
    FixAllObjects();
    CDesign area;
    area.CopyRectangleFrom(this, left, top, right, bottom);
    if (area.GetWidth() != right - left + 1 || area.GetHeight() != bottom - top + 1)
        return;
    auto snapshot = std::make_unique<CDesignSnapshot>();
    snapshot->Capture(this, left, top);
    area.CopyTo(static_cast<CDesign*>(this));
    m_workArea = std::move(snapshot);
    // Redrawn at its zoom; the Set Work Area tool zooms to fit afterwards.
    RequestViewRedraw();
}

void CTavelDoc::ResetWorkArea()
{
    if (!m_workArea)
        return;
    CNestedWaitCursor wait;
    CEditSettingsScope settings;
    // Every line, parked or not, is copied out of the work area and
    // cleared from the rectangle of the full design: the copy took the
    // visible lines alone, so the lines of a layer hidden or fixed in the
    // work area were lost.
    CParkedLinesJoined parked(this);
    FixAllObjects();
    std::unique_ptr<CDesign> full(m_workArea->Recreate());
    const int left = m_workArea->GetLeft(), top = m_workArea->GetTop();
    const int width = GetWidth(), height = GetHeight();
    CDesign edited;
    edited.CopyRectangleFrom(this, 0, 0, width - 1, height - 1);
    CWorkAreaExtras extras = TakeExtras(this, left, top);

    ClearRectangle(full.get(), left, top, std::min(left + width, full->GetWidth()) - 1,
                   std::min(top + height, full->GetHeight()) - 1);
    full->CopyTo(static_cast<CDesign*>(this));
    // The palette as it was edited: the work area's cells use its colours.
    CopyColoursFrom(edited);
    // The edited copy is clipped to the rectangle already; the document
    // stops being a work area before the paste, so that the paste takes
    // every line of it.
    m_workArea.reset();
    PasteChart(&edited, left, top, 0, 1);
    if (!edited.CCellMask::IsEmpty()) {
        if (CCellMask::IsEmpty())
            Allocate();
        for (int y = 0; y <= height; y++)
            for (int x = 0; x <= width; x++)
                if (left + x <= GetWidth() && top + y <= GetHeight())
                    CCellMask::Set(left + x, top + y, edited.IsNormal(x, y));
    }
    for (const CCurve& curve : extras.curves)
        AddCurve(curve);
    for (const CRotatedRectItem& tally : extras.tallies)
        AddTally(tally, FALSE);
    RequestViewRedraw();
}
