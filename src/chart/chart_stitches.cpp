// The chart's placed specialty stitches, in drawing order: the first is
// drawn first and the last lies on top.
#include "chart/chart.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/progress_windows.h"
#include "palette/palette_colour.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"
#include "tools/area_selection.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Removes the stitches placed at (x, y) with the definition's grid size: a
// stitch placed there takes their place.
void RemoveStitchesOfSizeAt(CChangeCountedList<CPlacedStitch*>& stitches, const CStitchDefinition* definition, int x,
                            int y)
{
    // Walking from the last index down keeps the indexes still to be visited valid, since an erase
    // only shifts the entries above it.
    for (int i = (int)stitches.size() - 1; i >= 0; i--) {
        const CPlacedStitch* old = stitches[i];
        // Size must match as well as position: placing a 2 by 2 stitch at (5, 5) leaves a 1 by 1
        // stitch there alone. Colour and name are not compared.
        if (old->GetX() == x && old->GetY() == y && old->GetWidth() == definition->GetGridWidth() &&
            old->GetHeight() == definition->GetGridHeight()) {
            // The list holds bare pointers that the chart owns. EraseAt only drops the entry, so
            // the stitch has to be freed separately.
            delete old;
            stitches.EraseAt(i);
        }
    }
}

} // namespace

void CChart::DeleteAllSpecialtyStitches()
{
    // The entries dangle between this loop and the clear, so nothing may read the list in between.
    for (CPlacedStitch* stitch : m_specialtyStitches)
        delete stitch;
    m_specialtyStitches.clear();
}

int CChart::GetSpecialtyStitchCount()
{
    return (int)m_specialtyStitches.size();
}

CPlacedStitch* CChart::GetSpecialtyStitch(int index)
{
    // The chart still owns the stitch it hands out. The pointer goes stale once that stitch is
    // deleted or replaced through SetSpecialtyStitch.
    if (index < 0 || index >= (int)m_specialtyStitches.size())
        return nullptr;
    // Handed out for reading, or for a change of colour or properties.
    return m_specialtyStitches[index];
}

CPlacedStitch* CChart::GetSpecialtyStitchRef(int index)
{
    return CChart::GetSpecialtyStitch(index);
}

CPlacedStitch* CChart::FindSpecialtyStitch(const CString& name, int colour)
{
    // Searches from the bottom of the drawing order, so of several matches the lowest one is
    // returned. The name is read from the definition, and a stitch without one never matches.
    for (int i = 0; i < GetSpecialtyStitchCount(); i++) {
        CPlacedStitch* stitch = GetSpecialtyStitchRef(i);
        if (stitch && stitch->GetColour() == colour && stitch->GetDefinition() &&
            stitch->GetDefinition()->GetName() == name)
            return stitch;
    }
    return nullptr;
}

void CChart::SetSpecialtyStitch(int index, const CPlacedStitch& stitch)
{
    if (index < 0 || index >= (int)m_specialtyStitches.size())
        return;
    // The copy is made before the old stitch is deleted, because the argument may refer to the
    // very stitch at this index.
    CPlacedStitch* copy = new CPlacedStitch(stitch);
    delete std::exchange(m_specialtyStitches.Edit(index), copy);
}

void CChart::AppendSpecialtyStitch(const CPlacedStitch& stitch, BOOL draw)
{
    // The chart stores its own heap copy, so callers may pass a temporary. The new stitch goes to
    // the end of the list and so lies on top.
    m_specialtyStitches.push_back(new CPlacedStitch(stitch));
    if (draw)
        m_specialtyStitches.back()->Draw(FALSE);
    MarkChanged();
}

void CChart::AddSpecialtyStitchEx(const CStitchDefinition* definition, int x1, int y1, int x2, int y2, int colour,
                                  BOOL draw)
{
    // Unlike PlaceSpecialtyStitchAt, this adds the stitch without removing others at the same
    // place.
    AppendSpecialtyStitch(CPlacedStitch(x1, y1, x2, y2, colour, definition), draw);
}

void CChart::AddSpecialtyStitch(const CStitchDefinition* definition, const CDoublePoint& a, const CDoublePoint& b,
                                int colour, BOOL draw)
{
    AppendSpecialtyStitch(CPlacedStitch(a, b, colour, definition), draw);
}

void CChart::PlaceSpecialtyStitchAt(const CStitchDefinition* definition, int x, int y, int colour, BOOL draw)
{
    // Must run before the append, or the new stitch could match its own position and size and be
    // removed as well.
    RemoveStitchesOfSizeAt(m_specialtyStitches, definition, x, y);
    AppendSpecialtyStitch(CPlacedStitch(x, y, colour, definition), draw);
}

void CChart::PlaceTurnedSpecialtyStitchAt(const CStitchDefinition* definition, int x, int y, int colour,
                                          int orientation, int scale, BOOL draw)
{
    CTavelDoc* active = GetActiveDocument();
    // The removal compares against the definition's grid size as it stands, so it is limited to
    // stitches neither turned nor scaled. Design type 128 also skips it; with no active document
    // the type test is false and the removal goes ahead.
    if (orientation == 0 && scale == 1 && !(active && active->GetDesignType() == 128)) {
        RemoveStitchesOfSizeAt(m_specialtyStitches, definition, x, y);
    }
    // Built at the origin, reoriented, and only then moved, so that x and y are applied as given
    // and are not turned or scaled themselves.
    CPlacedStitch stitch(0, 0, colour, definition);
    stitch.Reorient(orientation, scale);
    stitch.Offset(x, y);
    AppendSpecialtyStitch(stitch, draw);
}

void CChart::DeleteSpecialtyStitchesInRect(int x, int y, int width, int height)
{
    // The index advances only when nothing was erased. If entries 1 and 2 both hit, erasing 1
    // brings the old 2 down to 1, where the next pass finds it. Touching the rectangle is enough
    // for a stitch to go.
    for (int i = 0; i < (int)m_specialtyStitches.size();) {
        if (m_specialtyStitches[i]->IntersectsRect(x, y, width, height)) {
            // Out of the list before the erase repaints the stitches around.
            std::unique_ptr<CPlacedStitch> stitch(m_specialtyStitches[i]);
            m_specialtyStitches.EraseAt(i);
            stitch->Draw(TRUE);
            MarkChanged();
            RequestViewRedraw();
        } else {
            i++;
        }
    }
    // In the active document the cells are emptied as the user's own edits
    // are, so that the area selection and the symmetric copies apply.
    CTavelDoc* document = GetDocument();
    bool active = document && document == GetActiveDocument();
    const CCell empty;
    // The rectangle may hang over the chart's edges, so both loops are clamped: x = -2 with width
    // 5 visits columns 0, 1 and 2.
    for (int cy = std::max(y, 0); cy < y + height && cy < m_height; cy++) {
        for (int cx = std::max(x, 0); cx < x + width && cx < m_width; cx++) {
            if (active)
                SetActiveDesignCell(cx, cy, &empty, GetCellAt(cx, cy)->IsNotAll(0), TRUE);
            else
                SetCellAt(cx, cy, empty);
        }
    }
}

void CChart::DeleteSpecialtyStitch(int index)
{
    // An index out of range is ignored. Otherwise the unique_ptr keeps the stitch alive for the
    // erasing draw after it has left the list, and frees it on return.
    if (index < 0 || index >= (int)m_specialtyStitches.size())
        return;
    // Out of the list before the erase repaints the stitches around.
    std::unique_ptr<CPlacedStitch> stitch(m_specialtyStitches[index]);
    m_specialtyStitches.EraseAt(index);
    stitch->Draw(TRUE);
    MarkChanged();
    RequestViewRedraw();
}

void CChart::AppendTransformedStitch(CChart* target, const CPlacedStitch& stitch, int orientation, int scale,
                                     int dx, int dy, const CAreaSelection& selection)
{
    CPlacedStitch copy(stitch);
    copy.Reorient(orientation, scale);
    copy.Offset(dx, dy);
    // The first and the last cell of the stitch must both be selected. A stitch at x = 4 with
    // width 2 ends in column 5, hence the - 1. A stitch that fails is dropped, not clipped.
    if (target && selection.ContainsCell(copy.GetX(), copy.GetY()) &&
        selection.ContainsCell(copy.GetX() + copy.GetWidth() - 1, copy.GetY() + copy.GetHeight() - 1))
        target->AppendSpecialtyStitch(copy, FALSE);
}

int CChart::TransformSpecialtyStitchesTo(CChart* target, int orientation, int scale, int dx, int dy)
{
    const CAreaSelection& selection = GetActiveAreaSelection();
    // Fixed before the loop because the target may be this same chart: the appended copies
    // lengthen the list and would otherwise be transformed again. The value returned is the number
    // of stitches looked at, not the number added.
    int count = (int)m_specialtyStitches.size();
    for (int i = 0; i < count; i++)
        AppendTransformedStitch(target, *m_specialtyStitches[i], orientation, scale, dx, dy, selection);
    return count;
}

int CChart::TransformSpecialtyStitchesToDesign(int orientation, int scale, int dx, int dy)
{
    // With no active design the target is null: nothing is added, but the count is still returned.
    return TransformSpecialtyStitchesTo(GetActiveDesign(), orientation, scale, dx, dy);
}

BOOL CChart::HasSpecialtyStitchNamed(const CString& name)
{
    for (int i = 0; i < GetSpecialtyStitchCount(); i++)
        if (GetSpecialtyStitch(i)->GetName() == name)
            return TRUE;
    return FALSE;
}

void CChart::CopySpecialtyStitchesInRect(CChart* source, int left, int top, int right, int bottom, BOOL remove)
{
    if (!remove) {
        CopySpecialtyStitchesInRectFrom(source, left, top, right, bottom);
        return;
    }
    // Moving variant. The index stays put after a move, because DeleteSpecialtyStitch closes the
    // gap; it also erases the stitch from the view and marks the source changed.
    for (int i = 0; i < (int)source->m_specialtyStitches.size();) {
        const CPlacedStitch* stitch = source->m_specialtyStitches[i];
        if (!stitch->IsInsideRect(left, top, right, bottom)) {
            i++;
            continue;
        }
        // Copied first, since the delete below frees the original. The offset makes positions
        // relative to the rectangle: with left = 10, a stitch at x = 12 lands at x = 2.
        CPlacedStitch copy(*stitch);
        copy.Offset(-left, -top);
        AppendSpecialtyStitch(copy, FALSE);
        source->DeleteSpecialtyStitch(i);
    }
}

void CChart::CopySpecialtyStitchesInRectFrom(const CChart* source, int left, int top, int right, int bottom)
{
    // By index: appending here may move a list that is also the source.
    for (size_t i = 0; i < source->m_specialtyStitches.size(); i++) {
        const CPlacedStitch* stitch = source->m_specialtyStitches[i];
        if (!stitch->IsInsideRect(left, top, right, bottom))
            continue;
        CPlacedStitch copy(*stitch);
        copy.Offset(-left, -top);
        AppendSpecialtyStitch(copy, FALSE);
    }
}

void CChart::CollectSpecialtyStitchNames(CStringArray* names, const CString& chart)
{
    // An empty chart name means no filtering, and so does having no active design.
    CDesign* design = chart.IsEmpty() ? nullptr : GetActiveDesign();
    for (int i = 0; i < GetSpecialtyStitchCount(); i++) {
        const CPlacedStitch* stitch = GetSpecialtyStitch(i);
        if (!stitch)
            continue;
        if (design) {
            CString number;
            // Looks the stitch's colour up in the design's own chart and asks for its number in
            // the requested one. An empty number leaves the stitch out.
            design->GetColour(design->GetChartName(), stitch->GetColour()).GetThreadNumber(&number, chart);
            if (number.IsEmpty())
                continue;
        }
        const CString name = stitch->GetName();
        // The array is not cleared first, so names the caller already put there count as known
        // too. New ones follow in drawing order.
        bool known = false;
        for (int k = 0; k < names->GetSize() && !known; k++)
            known = (*names)[k] == name;
        if (!known)
            names->Add(name);
    }
}

void CChart::OffsetSpecialtyStitches(int dx, int dy)
{
    for (size_t i = 0; i < m_specialtyStitches.size(); i++)
        m_specialtyStitches.Edit(i)->Offset(dx, dy);
}

BOOL CChart::AnySpecialtyStitchOutside(int left, int top, int right, int bottom)
{
    // The right and bottom limits are exclusive: x = 8 with width 2 still fits a right limit of
    // 10. An empty list gives FALSE.
    for (const CPlacedStitch* s : m_specialtyStitches)
        if (s->GetX() < left || s->GetY() < top || s->GetX() + s->GetWidth() > right ||
            s->GetY() + s->GetHeight() > bottom)
            return TRUE;
    return FALSE;
}

void CChart::MarkColoursOfStitchNamed(const CString& name, int used[256])
{
    // Entries are only ever set to 1, so the caller must clear the array beforehand and may gather
    // several names or charts in it. The range test keeps the index within the 256 entries.
    for (const CPlacedStitch* s : m_specialtyStitches)
        if (s->GetName() == name && s->GetColour() >= 0 && s->GetColour() < 256)
            used[s->GetColour()] = 1;
}

void CChart::GetSpecialtyStitchLengthsByColour(double normal[256], double thick[256])
{
    // Both arrays are reset here, so totals do not carry over between calls. Stitches with a
    // colour outside 0 to 255 are left out.
    std::fill(normal, normal + 256, 0.0);
    std::fill(thick, thick + 256, 0.0);
    for (int i = 0; i < GetSpecialtyStitchCount(); i++) {
        const CPlacedStitch* stitch = GetSpecialtyStitch(i);
        int c = stitch->GetColour();
        if (c < 0 || c >= 256)
            continue;
        double n, t;
        stitch->GetThreadLengths(&n, &t);
        normal[c] += n;
        thick[c] += t;
    }
}

int CChart::RemoveDuplicateSpecialtyStitches()
{
    // The starting size is the progress range and stays fixed while the list shrinks. Returning
    // early for fewer than two stitches happens before BeginProgress, so it needs no EndProgress.
    const int total = (int)m_specialtyStitches.size();
    if (total < 2)
        return 0;
    BeginProgress("Processing needlepoint stitches", total);
    int removed = 0;
    for (int i = 0; i < (int)m_specialtyStitches.size();) {
        // The place in the list as it was: the ones looked at and the ones
        // gone before them.
        StepProgress(i + removed);
        const CPlacedStitch* s = m_specialtyStitches[i];
        bool duplicate = false;
        // Only later entries are compared, so of two equal stitches the upper one stays. With A,
        // B, A the first A goes, leaving B, A. Colour is not compared: the same stitch in another
        // colour counts as a duplicate.
        for (int j = i + 1; j < (int)m_specialtyStitches.size(); j++) {
            const CPlacedStitch* t = m_specialtyStitches[j];
            if (t->GetX() != s->GetX() || t->GetY() != s->GetY() || t->GetWidth() != s->GetWidth() ||
                t->GetHeight() != s->GetHeight() || !(t->GetName() == s->GetName()))
                continue;
            // One-cell stitches can share name and size yet cover different parts of the cell, so
            // their definitions' extents are compared too.
            if (s->GetWidth() == 1 && s->GetHeight() == 1 && s->GetDefinition() && t->GetDefinition()) {
                const CStitchDefinition* a = s->GetDefinition();
                const CStitchDefinition* b = t->GetDefinition();
                if (a->GetMinX() != b->GetMinX() || a->GetMinY() != b->GetMinY() || a->GetMaxX() != b->GetMaxX() ||
                    a->GetMaxY() != b->GetMaxY())
                    break;
            }
            duplicate = true;
            break;
        }
        if (duplicate) {
            delete m_specialtyStitches[i];
            m_specialtyStitches.EraseAt(i);
            removed++;
        } else {
            i++;
        }
    }
    EndProgress();
    return removed;
}
