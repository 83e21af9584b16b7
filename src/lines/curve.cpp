/*
 * Edits, copies and stores curves and the list that holds them. A curve keeps copies of its first
 * and last points beside the point array, so a method that changes an end must update both places.
 * The list draws a new change count from the shared sequence at every edit, which lets a reader
 * notice that what it kept is outdated. Saved curves are nested in one list chunk, each closed by
 * its own end marker.
 */
#include "lines/curve.h"

#include "foundation/streams.h"
#include "lines/change_counted_list.h"

CCurve::CCurve(const CCurve& other)
{
    *this = other;
}

CCurve& CCurve::operator=(const CCurve& other)
{
    if (this != &other) {
        m_points.Copy(other.m_points);
        m_first = other.m_first;
        m_last = other.m_last;
        m_colour = other.m_colour;
    }
    return *this;
}

void CCurve::GetPoint(CCurvePoint& out, int index) const
{
    if (index < 0 || index >= GetPointCount())
        out = CCurvePoint();
    else
        out = m_points.GetAt(index);
}

void CCurve::AddPoint(const CCurvePoint& point)
{
    // The first point added is both ends at once.
    if (GetPointCount() == 0)
        m_first = point;
    m_points.Add(point);
    m_last = point;
}

void CCurve::Start(CDoublePoint point, int colour)
{
    // The array must be empty before AddPoint, which sets the cached first point only at a count
    // of 0.
    m_points.RemoveAll();
    AddPoint(CCurvePoint(point.x, point.y, 1));
    SetColour(colour);
}

void CCurve::SetFirstPoint(const CCurvePoint& point)
{
    if (GetPointCount() == 0)
        return;
    m_points.SetAt(0, point);
    m_first = point;
    if (GetPointCount() == 1)
        m_last = point;
}

void CCurve::SetLastPoint(const CCurvePoint& point)
{
    if (GetPointCount() == 0)
        return;
    m_points.SetAt(GetPointCount() - 1, point);
    m_last = point;
    if (GetPointCount() == 1)
        m_first = point;
}

int CCurve::SetLastPointCorner()
{
    int count = GetPointCount();
    if (count >= 3) {
        // ElementAt changes the array in place, so the cached copy is read again.
        m_points.ElementAt(count - 1).corner = 1;
        m_last = m_points.GetAt(count - 1);
    }
    return count;
}

void CCurve::ToggleCorner(int index)
{
    if (index < 0 || index >= GetPointCount())
        return;
    CCurvePoint& point = m_points.ElementAt(index);
    point.corner = point.corner ? 0 : 1;
    // The cached ends follow their points.
    if (index == 0)
        m_first = point;
    if (index == GetPointCount() - 1)
        m_last = point;
}

BOOL CCurve::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, CURVE_HEADER_CHUNK);
        WriteShort(stream, m_colour);
        WriteInt(stream, GetPointCount());
    }
    for (int i = 0; i < GetPointCount(); i++) {
        const CCurvePoint& point = m_points.GetAt(i);
        CChunkWriter chunk(stream, CURVE_POINT_CHUNK);
        WriteInt(stream, point.corner);
        WriteDouble(stream, point.point.x);
        WriteDouble(stream, point.point.y);
    }
    // Marks where this curve ends, as the next one follows directly in the same list chunk.
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CCurve::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == CURVE_HEADER_CHUNK) {
            // The count is only informative: the points are the 391 chunks
            // that follow, so nothing is sized from it.
            short colour;
            int count;
            if (ReadShort(chunk, &colour))
                m_colour = colour;
            ReadInt(chunk, &count);
            // A header replaces the points the curve had; the point chunks that follow then
            // append.
            m_points.RemoveAll();
        } else if (tag == CURVE_POINT_CHUNK) {
            CCurvePoint point;
            int corner;
            // A point cut short is left out as a whole rather than added with partial coordinates.
            if (ReadInt(chunk, &corner) && ReadDouble(chunk, &point.point.x) && ReadDouble(chunk, &point.point.y)) {
                point.corner = corner;
                m_points.Add(point);
            }
        }
    });
    // The cached ends are not stored as such, so they are rebuilt from the array; a curve without
    // points gets default ones.
    int count = GetPointCount();
    m_first = count > 0 ? m_points.GetAt(0) : CCurvePoint();
    m_last = count > 0 ? m_points.GetAt(count - 1) : CCurvePoint();
    return TRUE;
}

CCurveList::CCurveList()
{
    Touch();
}

CCurveList::CCurveList(const CCurveList& other) : CObject()
{
    // The copy takes a fresh count, not the other list's, since equal counts would make the two
    // look like the same state.
    Touch();
    m_curves.Copy(other.m_curves);
}

CCurveList& CCurveList::operator=(const CCurveList& other)
{
    Touch();
    m_curves.Copy(other.m_curves);
    return *this;
}

void CCurveList::Touch()
{
    m_changeCount = TakeListChangeCount();
}

BOOL CCurveList::GetAtChecked(int index, CCurve& out) const
{
    // An index out of range leaves out untouched, unlike CCurve::GetPoint, which resets it.
    if (index < 0 || index >= GetCount())
        return FALSE;
    out = m_curves.GetAt(index);
    return TRUE;
}

BOOL CCurveList::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, CURVE_LIST_CHUNK);
        WriteInt(stream, GetCount());
        for (int i = 0; i < GetCount(); i++)
            m_curves.GetAt(i).Save(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CCurveList::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == CURVE_LIST_CHUNK) {
            int count = 0;
            ReadInt(chunk, &count);
            // Each saved curve takes at least its end marker; a count
            // beyond the data ends with the data.
            for (int i = 0; i < count && GetStreamLength(chunk) - TellStream(chunk) > 0; i++) {
                // A new curve per turn: Load keeps the old colour and points if no header chunk
                // comes, so a reused object could carry them over.
                CCurve curve;
                curve.Load(chunk);
                Add(curve);
            }
        }
    });
    return TRUE;
}
