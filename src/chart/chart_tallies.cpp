// The chart's list of tally items.
#include "chart/chart.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "tools/area_selection.h"
#include "view/view_draw_scope.h"

#include <algorithm>
#include <cmath>
#include <functional>

CRotatedRectItem* CChart::GetTally(CRotatedRectItem* out, int index) const
{
    // Out of range, the result is null and *out is left untouched. Otherwise the caller gets a
    // copy, and changing it does not affect the chart.
    if (index < 0 || index >= (int)m_tallies.size())
        return nullptr;
    *out = m_tallies[index];
    return out;
}

void CChart::AddTally(const CRotatedRectItem& tally, BOOL draw)
{
    const CDoublePoint centre = tally.GetCentre();
    // Keeps one tally per centre: the new one replaces any with an equal centre and goes to the
    // end of the list.
    std::erase_if(m_tallies, [&](const CRotatedRectItem& t) { return t.GetCentre() == centre; });
    m_tallies.push_back(tally);
    if (draw) {
        CViewDrawScope scope;
        tally.Draw(FALSE, FALSE);
    }
    MarkChanged();
}

void CChart::DeleteTalliesHit(const CDoublePoint& p)
{
    // Each tally removed is drawn over in white.
    std::erase_if(m_tallies, [&](const CRotatedRectItem& t) {
        // The predicate draws and marks as well as tests. erase_if calls it once per tally, so
        // each hit is painted over once.
        if (!t.ContainsPoint(p))
            return false;
        t.Draw(TRUE, FALSE);
        MarkChanged();
        return true;
    });
}

void CChart::DeleteTalliesInRect(int x, int y, int width, int height)
{
    std::erase_if(m_tallies, [&](const CRotatedRectItem& t) {
        // IsInsideRect takes edges rather than a size: x = 3 with width 4 becomes 3 to 7.
        if (!t.IsInsideRect(x, y, x + width, y + height))
            return false;
        t.Draw(TRUE, FALSE);
        MarkChanged();
        return true;
    });
}

void CChart::OffsetTallies(int dx, int dy)
{
    for (CRotatedRectItem& t : m_tallies)
        t.Offset(dx, dy);
}

void CChart::OffsetTalliesBy(double dx, double dy)
{
    for (CRotatedRectItem& t : m_tallies)
        t.Offset(dx, dy);
}

BOOL CChart::AnyTallyInRect(int left, int top, int right, int bottom) const
{
    return std::any_of(m_tallies.begin(), m_tallies.end(),
                       [&](const CRotatedRectItem& t) { return t.IsInsideRect(left, top, right, bottom) != FALSE; })
               ? TRUE
               : FALSE;
}

void CChart::AddMappedTalliesToDesign(const std::function<void(CRotatedRectItem&)>& map) const
{
    // Shared path of the two transfers below, which differ only in the map applied to each copy.
    CDesign* design = GetActiveDocument() ? GetActiveDesign() : nullptr;
    if (!design)
        return;
    const CAreaSelection& selection = GetActiveAreaSelection();
    // A copy of the list: the design may be this chart.
    const std::vector<CRotatedRectItem> tallies = m_tallies;
    for (CRotatedRectItem copy : tallies) {
        map(copy);
        const CDoublePoint c = copy.GetCentre();
        // Written as a negated range test so that a centre that is not a number is rejected too. A
        // centre exactly on the right or bottom edge is outside.
        if (!(c.x >= 0 && c.y >= 0 && c.x < design->GetWidth() && c.y < design->GetHeight()))
            continue;
        // Only the cell under the centre has to be selected: a centre at (3.7, 2.2) tests cell (3,
        // 2).
        if (selection.ContainsCell((int)std::floor(c.x), (int)std::floor(c.y)))
            design->AddTally(copy, TRUE);
    }
}

void CChart::TransformTalliesToDesign(int orientation, int scale, const CDoublePoint& point)
{
    AddMappedTalliesToDesign([&](CRotatedRectItem& copy) {
        // Snapping comes last so that the turned and scaled tally ends up on the lattice given by
        // the point.
        copy.TransformByOrientation(orientation, scale);
        copy.SnapToLattice(point);
    });
}

void CChart::TransformTalliesFromOutline(int orientation, int scale, const CDoublePoint& corner,
                                         const CDoublePoint& point)
{
    AddMappedTalliesToDesign([&](CRotatedRectItem& copy) {
        copy.TransformForPaste(orientation, scale, corner.x, corner.y, point.x, point.y);
    });
}

void CChart::RedrawTallies(int orientation, int scale, const CDoublePoint& point)
{
    // One scope serves the whole loop. Only copies are changed and drawn, so the list stays as it
    // was.
    CViewDrawScope scope;
    for (CRotatedRectItem copy : m_tallies) {
        copy.TransformByOrientation(orientation, scale);
        copy.SnapToLattice(point);
        copy.Draw(FALSE, FALSE);
    }
}

void CChart::CopyTalliesFrom(CChart* source, const CDoublePoint& a, const CDoublePoint& b, BOOL remove, BOOL polygon)
{
    if (!source)
        return;
    // Sorted into two lists first, because the source may be this chart and appending during the
    // walk would invalidate the iteration.
    std::vector<CRotatedRectItem> taken;
    std::vector<CRotatedRectItem> kept;
    for (const CRotatedRectItem& t : source->m_tallies)
        (t.IsInside(a, b, polygon) ? taken : kept).push_back(t);
    // Must precede the appends: when source and target are the same chart, assigning afterwards
    // would discard the tallies just added.
    if (remove)
        source->m_tallies = kept;
    for (CRotatedRectItem& t : taken) {
        t.MakeGridRelative(a);
        m_tallies.push_back(t);
    }
}
