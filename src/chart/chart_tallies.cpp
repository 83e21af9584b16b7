// The chart's list of tally items.
#include "chart/chart.h"

#include "document/tavel_doc.h"

#include <algorithm>

CRotatedRectItem* CChart::GetTally(CRotatedRectItem* out, int index) const
{
    if (index < 0 || index >= (int)m_tallies.size())
        return nullptr;
    *out = m_tallies[index];
    return out;
}

void CChart::AddTally(const CRotatedRectItem& tally, BOOL)
{
    const CDoublePoint centre = tally.GetCentre();
    std::erase_if(m_tallies, [&](const CRotatedRectItem& t) { return t.GetCentre() == centre; });
    m_tallies.push_back(tally);
    if (CTavelDoc* document = GetDocument())
        document->SetChanged(TRUE);
}

void CChart::DeleteTalliesHit(const CDoublePoint& p)
{
    size_t before = m_tallies.size();
    std::erase_if(m_tallies, [&](const CRotatedRectItem& t) { return t.ContainsPoint(p) != FALSE; });
    if (m_tallies.size() != before)
        if (CTavelDoc* document = GetDocument())
            document->SetChanged(TRUE);
}

void CChart::DeleteTalliesInRect(int x, int y, int width, int height)
{
    size_t before = m_tallies.size();
    std::erase_if(m_tallies, [&](const CRotatedRectItem& t) {
        return t.IsInsideRect(x, y, x + width, y + height) != FALSE;
    });
    if (m_tallies.size() != before)
        if (CTavelDoc* document = GetDocument())
            document->SetChanged(TRUE);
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
