/*
 * Holds the geometry and the storage that the kinds of annotation share. A kind saves through
 * SaveKind, which nests the list written by SaveBase, and loads through LoadKind, which hands that
 * nested chunk to LoadBase and the others back to the kind. The tests read the rectangle through
 * virtual getters, so a kind can give another extent, while Offset and the storage work on the
 * stored corners.
 */
#include "lines/annotation.h"

#include "foundation/points.h"
#include "foundation/streams.h"

#include <algorithm>

int AnnotationPixel(double v, int origin, int cellSize)
{
    // Adding 0.5 before the cut rounds to the nearest pixel: v = 2.5, origin 1 and 7 pixels per
    // cell give 10.5 + 0.5 = 11.
    return TruncToInt((v - origin) * cellSize + 0.5);
}

namespace {

template <class T>
BOOL ReadWholeField(CStream* stream, T& field, BOOL (*read)(CStream*, T*))
{
    T value;
    if (!read(stream, &value))
        return FALSE;
    field = value;
    return TRUE;
}

} // namespace

BOOL ReadIntField(CStream* stream, int& field)
{
    return ReadWholeField(stream, field, ReadInt);
}

BOOL ReadDoubleField(CStream* stream, double& field)
{
    return ReadWholeField(stream, field, ReadDouble);
}

void CAnnotation::SetRect(double x1, double y1, double x2, double y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
}

void CAnnotation::Offset(double dx, double dy)
{
    m_x1 += dx;
    m_x2 += dx;
    m_y1 += dy;
    m_y2 += dy;
}

BOOL CAnnotation::HitTest(double x, double y) const
{
    double l = GetLeft(), r = GetRight(), t = GetTop(), b = GetBottom();
    // An arrow may run right to left or upwards, so the sides are put in order first.
    return (x >= std::min(l, r) && x <= std::max(l, r) && y >= std::min(t, b) && y <= std::max(t, b)) ? TRUE : FALSE;
}

BOOL CAnnotation::IsInside(double left, double top, double right, double bottom) const
{
    double l = GetLeft(), r = GetRight(), t = GetTop(), b = GetBottom();
    return (std::min(l, r) >= left && std::max(l, r) <= right && std::min(t, b) >= top && std::max(t, b) <= bottom) ? TRUE
                                                                                                                    : FALSE;
}

BOOL CAnnotation::Contains(const CAnnotation& other) const
{
    // The sides are compared as they stand, so both rectangles need left <= right and top <=
    // bottom.
    return (other.GetLeft() >= GetLeft() && other.GetTop() >= GetTop() && other.GetRight() <= GetRight() &&
            other.GetBottom() <= GetBottom())
               ? TRUE
               : FALSE;
}

BOOL CAnnotation::Overlaps(const CAnnotation& other) const
{
    // The comparisons are strict: a rectangle ending at x = 5 does not overlap one starting there.
    return (other.GetRight() > GetLeft() && other.GetBottom() > GetTop() && other.GetLeft() < GetRight() &&
            other.GetTop() < GetBottom())
               ? TRUE
               : FALSE;
}

void CAnnotation::WriteRect(CStream* stream) const
{
    WriteDouble(stream, m_x1);
    WriteDouble(stream, m_y1);
    WriteDouble(stream, m_x2);
    WriteDouble(stream, m_y2);
}

void CAnnotation::ReadRect(CStream* stream)
{
    // The order must match WriteRect, as the four values carry no tags of their own.
    ReadDoubleField(stream, m_x1) && ReadDoubleField(stream, m_y1) && ReadDoubleField(stream, m_x2) &&
        ReadDoubleField(stream, m_y2);
}

BOOL CAnnotation::SaveBase(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, ANNOTATION_CHUNK_RECT);
        WriteRect(stream);
    }
    {
        CChunkWriter chunk(stream, ANNOTATION_CHUNK_GROUP);
        WriteInt(stream, m_group);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CAnnotation::LoadBase(CStream* stream)
{
    // A list without a group chunk must not leave the old group in place.
    m_group = 0;
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == ANNOTATION_CHUNK_RECT)
            ReadRect(chunk);
        else if (tag == ANNOTATION_CHUNK_GROUP)
            ReadIntField(chunk, m_group);
    });
    return TRUE;
}

BOOL CAnnotation::SaveKind(CStream* stream, int baseTag, const std::function<void()>& writeOwn,
                           const std::function<void()>& writeAfterBase) const
{
    writeOwn();
    {
        CChunkWriter chunk(stream, baseTag);
        SaveBase(stream);
    }
    // Calling an empty std::function would throw, and a kind may leave this one out.
    if (writeAfterBase)
        writeAfterBase();
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CAnnotation::LoadKind(CStream* stream, int baseTag, const std::function<void(int tag, CStream* chunk)>& readOwn)
{
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == baseTag)
            LoadBase(chunk);
        else
            readOwn(tag, chunk);
    });
    return TRUE;
}
