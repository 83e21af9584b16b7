#include "chart/point_object_index.h"

#include "chart/chart.h"

#include "lines/line_list.h"
#include "lines/line_segment.h"

namespace {

std::uint64_t PointKey(const CIntPoint& p)
{
    return ((std::uint64_t)(std::uint32_t)p.x << 32) | (std::uint32_t)p.y;
}

// Whether a line that is not a knot, but of a colour above 255, is a point
// object now.
bool ColourMarksPoints()
{
    CLineSegment probe;
    probe.SetStartFixed(CIntPoint(0, 0));
    probe.SetEndFixed(CIntPoint(1, 0));
    probe.SetColour(256);
    return probe.IsPointObject() != FALSE;
}

} // namespace

void CPointObjectIndexDeleter::operator()(CPointObjectIndex* index) const
{
    delete index;
}

bool CPointObjectIndex::InStep(const CLineList& list) const
{
    return m_valid && m_inStepWith == list.GetChangeCount() && m_colourMarksPoints == ColourMarksPoints();
}

int CPointObjectIndex::Find(const CLineList& list, const CIntPoint& start)
{
    if (!InStep(list)) {
        if (m_seen != list.GetChangeCount()) {
            // Edited from outside just before: one walk costs less than a
            // rebuild, which waits for a list that holds still.
            Drop();
            m_seen = list.GetChangeCount();
            CLineSegment line;
            for (int i = 0; i < list.GetCount(); i++) {
                list.GetAt(line, i);
                if (line.IsPointObject() && line.GetStartFixed() == start)
                    return i;
            }
            return -1;
        }
        Rebuild(list);
    }
    auto found = m_first.find(PointKey(start));
    return found == m_first.end() ? -1 : found->second;
}

bool CPointObjectIndex::Follows(const CLineList& list, std::uint64_t before)
{
    if (m_valid && m_inStepWith == before && m_colourMarksPoints == ColourMarksPoints())
        return true;
    Drop();
    // A list seen whole just before the caller's change is known again.
    if (m_seen == before)
        m_seen = list.GetChangeCount();
    return false;
}

void CPointObjectIndex::Appended(const CLineList& list, std::uint64_t before, const CLineSegment& line)
{
    if (!Follows(list, before))
        return;
    if (line.IsPointObject())
        m_first.emplace(PointKey(line.GetStartFixed()), list.GetCount() - 1);
    m_inStepWith = m_seen = list.GetChangeCount();
}

void CPointObjectIndex::Replaced(const CLineList& list, std::uint64_t before, int position, const CLineSegment& old,
                                 const CLineSegment& line)
{
    if (!Follows(list, before))
        return;
    m_inStepWith = m_seen = list.GetChangeCount();
    if (old.IsPointObject() && !(line.IsPointObject() && line.GetStartFixed() == old.GetStartFixed())) {
        auto found = m_first.find(PointKey(old.GetStartFixed()));
        if (found != m_first.end() && found->second == position) {
            // The next knot at that point, if any, is further on: the next
            // look-up builds the index again.
            Drop();
            return;
        }
    }
    if (line.IsPointObject()) {
        auto [found, added] = m_first.emplace(PointKey(line.GetStartFixed()), position);
        if (!added && found->second > position)
            found->second = position;
    }
}

void CPointObjectIndex::Rebuild(const CLineList& list)
{
    m_first.clear();
    m_colourMarksPoints = ColourMarksPoints();
    CLineSegment line;
    for (int i = 0; i < list.GetCount(); i++) {
        list.GetAt(line, i);
        if (line.IsPointObject())
            m_first.emplace(PointKey(line.GetStartFixed()), i);
    }
    m_valid = true;
    m_inStepWith = m_seen = list.GetChangeCount();
}

void CPointObjectIndex::Drop()
{
    m_valid = false;
    m_first.clear();
}
