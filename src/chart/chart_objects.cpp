// The chart's line objects and curves.
#include "chart/chart.h"

#include "chart/design.h"
#include "chart/layer_state.h"
#include "document/tavel_doc.h"
#include "lines/curve.h"
#include "tools/area_selection.h"

#include <algorithm>

int CChart::GetLineObjectCount()
{
    return (int)m_lineObjects.size();
}

// An index out of range leaves *out as it was and still returns it, so a caller that reuses one
// object in a loop would see the values of the previous read.
CLineObject* CChart::GetLineObject(CLineObject* out, int index)
{
    if (index >= 0 && index < (int)m_lineObjects.size())
        *out = m_lineObjects[index];
    return out;
}

void CChart::DeleteLineObject(int index)
{
    if (index >= 0 && index < (int)m_lineObjects.size())
        m_lineObjects.EraseAt(index);
}

void CChart::DeleteAllLineObjects()
{
    m_lineObjects.clear();
}

void CChart::SetLineObject(int index, const CLineObject& object)
{
    if (index >= 0 && index < (int)m_lineObjects.size())
        m_lineObjects.Edit(index) = object;
}

// Appends without looking for an object already at the same place; AddLineObjectReplacing does
// that check first.
void CChart::AddLineObject(const CLineObject& object)
{
    m_lineObjects.push_back(object);
}

// Keeps at most one object for a given cell and orientation: every match is deleted before the new
// one goes to the end of the list. Objects on the same cell with another orientation stay.
void CChart::AddLineObjectReplacing(const CLineObject& object, BOOL draw)
{
    CLineObject other;
    // Walked from the last down, so a deletion does not shift the indices still to be looked at.
    for (int i = GetLineObjectCount() - 1; i >= 0; i--) {
        GetLineObject(&other, i);
        if (other.GetX() == object.GetX() && other.GetY() == object.GetY() &&
            other.GetOrientation() == object.GetOrientation())
            DeleteLineObject(i);
    }
    AddLineObject(object);
    if (draw)
        object.DrawOnView(FALSE);
    // Runs whether or not the object is drawn, so bulk copies that pass FALSE for draw mark the
    // document as well.
    MarkChanged();
}

// The result is the number of line objects this chart held at the start, not the number added:
// objects outside the selection count too, and with a null target nothing is added but the count
// is still returned.
int CChart::TransformLineObjectsTo(CChart* target, int orientation, int scale, int dx, int dy)
{
    const CAreaSelection& selection = GetActiveAreaSelection();
    int count = (int)m_lineObjects.size();
    for (int i = 0; i < count; i++) {
        CLineObject copy = m_lineObjects[i];
        copy.Transform(orientation, scale);
        // Offset after the transform, so dx and dy are in cells of the target and are not
        // themselves turned or scaled.
        copy.Offset(dx, dy);
        const CIntPoint second = copy.GetSecondCell();
        // Both cells of the placed copy must lie in the selection; an object that would straddle
        // its edge is left out.
        if (target && selection.ContainsCell(copy.GetX(), copy.GetY()) && selection.ContainsCell(second.x, second.y))
            target->AddLineObjectReplacing(copy, FALSE);
    }
    return count;
}

int CChart::TransformLineObjectsToDesign(int orientation, int scale, int dx, int dy)
{
    return TransformLineObjectsTo(GetActiveDesign(), orientation, scale, dx, dy);
}

// With remove set the objects are moved rather than copied. Either way they are shifted so that
// the rectangle's corner becomes cell (0, 0): with left 10 and top 5, an object at (12, 9) arrives
// at (2, 4).
void CChart::CopyLineObjectsInRect(CChart* source, int left, int top, int right, int bottom, BOOL remove)
{
    if (!remove) {
        CopyLineObjectsInRectFrom(source, left, top, right, bottom);
        return;
    }
    for (int i = 0; i < (int)source->m_lineObjects.size();) {
        CLineObject object = source->m_lineObjects[i];
        if (!object.IsInsideRect(left, top, right, bottom)) {
            i++;
            continue;
        }
        object.Offset(-left, -top);
        AddLineObjectReplacing(object, FALSE);
        // The next object drops into slot i, so i advances only past objects that stay.
        source->DeleteLineObject(i);
    }
}

void CChart::CopyLineObjectsInRectFrom(const CChart* source, int left, int top, int right, int bottom)
{
    // By index: appending here may move a list that is also the source.
    for (size_t i = 0; i < source->m_lineObjects.size(); i++) {
        CLineObject object = source->m_lineObjects[i];
        if (!object.IsInsideRect(left, top, right, bottom))
            continue;
        object.Offset(-left, -top);
        AddLineObjectReplacing(object, FALSE);
    }
}

void CChart::DeleteLineObjectsAt(int x, int y)
{
    for (int i = (int)m_lineObjects.size() - 1; i >= 0; i--) {
        const CLineObject& object = m_lineObjects[i];
        CIntPoint second = object.GetSecondCell();
        if ((object.GetX() == x && object.GetY() == y) || (second.x == x && second.y == y)) {
            // Drawn before the deletion, because object refers into the list and must not be used
            // once its entry is gone.
            object.DrawOnView(TRUE);
            DeleteLineObject(i);
            MarkChanged();
        }
    }
}

void CChart::DeleteLineObjectsInRect(int x, int y, int width, int height)
{
    for (int i = (int)m_lineObjects.size() - 1; i >= 0; i--) {
        // The size is turned into edges here: x 4 and width 3 give 4 and 7.
        if (m_lineObjects[i].TouchesRect(x, y, x + width, y + height)) {
            m_lineObjects[i].DrawOnView(TRUE);
            DeleteLineObject(i);
            MarkChanged();
        }
    }
}

void CChart::OffsetLineObjects(int dx, int dy)
{
    CLineObject object;
    for (int i = 0; i < GetLineObjectCount(); i++) {
        GetLineObject(&object, i);
        object.Offset(dx, dy);
        // GetLineObject filled a copy, so the shift takes effect only when written back.
        SetLineObject(i, object);
    }
}

// An object counts as outside only when both its cells are; right and bottom are exclusive. For
// the rectangle 0, 0, 10, 10, cells (9, 3) and (10, 3) do not count, while (10, 3) and (11, 3) do.
BOOL CChart::AnyLineObjectOutside(int left, int top, int right, int bottom)
{
    for (const CLineObject& object : m_lineObjects) {
        CIntPoint second = object.GetSecondCell();
        bool first = object.GetX() >= left && object.GetX() < right && object.GetY() >= top && object.GetY() < bottom;
        bool other = second.x >= left && second.x < right && second.y >= top && second.y < bottom;
        if (!first && !other)
            return TRUE;
    }
    return FALSE;
}

void CChart::DeleteAllCurves()
{
    m_curves->RemoveAll();
}

int CChart::GetCurveCount()
{
    return m_curves->GetCount();
}

void CChart::AddCurve(const CCurve& curve)
{
    m_curves->Add(curve);
}

// Replaces each curve by one with its points passed through map. keep, which may be empty, sees
// the curve before mapping, and a curve it refuses is removed; the downward walk keeps the
// remaining indices valid.
void CChart::MapCurvePoints(const std::function<CDoublePoint(const CDoublePoint&)>& map,
                            const std::function<bool(const CCurve&)>& keep)
{
    CCurve curve;
    CCurvePoint point;
    for (int i = m_curves->GetCount() - 1; i >= 0; i--) {
        m_curves->GetAt(curve, i);
        if (keep && !keep(curve)) {
            m_curves->RemoveAt(i);
            continue;
        }
        // Rebuilt from colour and points alone. Each point record is reused with just its position
        // changed, so its other data carries over.
        CCurve moved;
        moved.SetColour(curve.GetColour());
        for (int k = 0; k < curve.GetPointCount(); k++) {
            curve.GetPoint(point, k);
            point.point = map(point.point);
            moved.AddPoint(point);
        }
        m_curves->SetAt(i, moved);
    }
}

CCurve* CChart::GetCurve(CCurve* out, int index)
{
    if (index >= 0 && index < m_curves->GetCount())
        m_curves->GetAt(*out, index);
    return out;
}

void CChart::MarkChanged()
{
    // Moving lines between the shown and parked lists leaves the design the same, so changes
    // reported during such a move are ignored.
    if (CParkedLinesJoined::IsMovingLines())
        return;
    if (CTavelDoc* document = GetDocument())
        document->SetChanged(TRUE);
}
