/*
 * Keeps a two-cell stitch as its first cell plus an orientation and derives the rest on demand:
 * the second cell, the rectangle tests and the figure's corners. Moving therefore changes only the
 * first cell, while turning or mirroring also maps the orientation through two tables. Save and
 * Load must keep the same order of values.
 */
#include "lines/line_object.h"

#include "foundation/streams.h"
#include "lines/wrapping_add.h"
#include "tools/orientation_transform.h"

namespace {

bool InRect(const CIntPoint& p, int left, int top, int right, int bottom)
{
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
}

// One quarter turn, indexed by orientation: 0 (second cell below) becomes 7 (right), then 3
// (above), 4 (left) and 0 again, so it must agree with GetSecondCell.
constexpr int kTurn[8] = {7, 6, 5, 4, 0, 1, 2, 3};
// Swaps left and right: 4/5 trade with 6/7, while 0/1 and 2/3 keep their second cell.
constexpr int kMirror[8] = {1, 0, 3, 2, 6, 7, 4, 5};

} // namespace

void CLineObject::Set(int x, int y, int colour, int orientation)
{
    m_x = x;
    m_y = y;
    m_colour = colour;
    m_orientation = orientation;
}

CIntPoint CLineObject::GetSecondCell() const
{
    switch (m_orientation) {
    case 2:
    case 3: return CIntPoint(m_x, WrappingAdd(m_y, -1));
    case 4:
    case 5: return CIntPoint(WrappingAdd(m_x, -1), m_y);
    case 6:
    case 7: return CIntPoint(WrappingAdd(m_x, 1), m_y);
    default: return CIntPoint(m_x, WrappingAdd(m_y, 1));
    }
}

BOOL CLineObject::CoversCell(int x, int y) const
{
    CIntPoint p(x, y);
    return (p == GetCell() || p == GetSecondCell()) ? TRUE : FALSE;
}

BOOL CLineObject::IsInsideRect(int left, int top, int right, int bottom) const
{
    return (InRect(GetCell(), left, top, right, bottom) && InRect(GetSecondCell(), left, top, right, bottom)) ? TRUE : FALSE;
}

BOOL CLineObject::TouchesRect(int left, int top, int right, int bottom) const
{
    return (InRect(GetCell(), left, top, right, bottom) || InRect(GetSecondCell(), left, top, right, bottom)) ? TRUE : FALSE;
}

void CLineObject::Offset(int dx, int dy)
{
    m_x = WrappingAdd(m_x, dx);
    m_y = WrappingAdd(m_y, dy);
}

void CLineObject::Transform(int code, int scale)
{
    COrientationTransform transform;
    transform.Set(0, 0, 0, 0, code, scale);
    transform.TransformPosition(m_x, m_y, &m_x, &m_y);
    // Each pass is one quarter turn and brings code down to a multiple of 4, which decides the
    // mirroring. Code 6 turns orientation 0 to 7 and 3, ends at 4 and mirrors to 2.
    while (code % 4 != 0) {
        // Set and Load take any orientation, so this check keeps it from indexing outside the
        // table.
        if (m_orientation >= 0 && m_orientation < 8)
            m_orientation = kTurn[m_orientation];
        code--;
    }
    if (code % 8 == 4 && m_orientation >= 0 && m_orientation < 8)
        m_orientation = kMirror[m_orientation];
}

void CLineObject::GetFigurePoints(int left, int top, int right, int bottom, CShortPoint& p0, CShortPoint& p1,
                                  CShortPoint& p2, CShortPoint& m, CShortPoint& e) const
{
    const short l = (short)left, t = (short)top, r = (short)right, b = (short)bottom;
    const short w = (short)(right - left);
    switch (m_orientation) {
    // With a first cell of 0..10 both ways, p0 is (0,0), p1 (10,0) and p2 (0,20), at the far edge
    // of the second cell; m is then (0,10) and e (5,5).
    case 0: p0 = {l, t}; p1 = {r, t}; p2 = {l, (short)(2 * b - t)}; break;
    case 1: p0 = {r, t}; p1 = {l, t}; p2 = {r, (short)(2 * b - t)}; break;
    case 2: p0 = {l, b}; p1 = {r, b}; p2 = {l, (short)(2 * t - b)}; break;
    case 3: p0 = {r, b}; p1 = {l, b}; p2 = {r, (short)(2 * t - b)}; break;
    case 4: p0 = {r, t}; p1 = {r, b}; p2 = {(short)(l - w), t}; break;
    case 5: p0 = {r, b}; p1 = {r, t}; p2 = {(short)(l - w), b}; break;
    case 6: p0 = {l, t}; p1 = {l, b}; p2 = {(short)(r + w), t}; break;
    case 7: p0 = {l, b}; p1 = {l, t}; p2 = {(short)(r + w), b}; break;
    default: p0 = p1 = p2 = CShortPoint(); break;
    }
    m = (p0 + p2) / 2;
    e = (p1 + m) / 2;
}

BOOL CLineObject::Save(CStream* stream) const
{
    {
        // The inner scope destroys the chunk writer before the end mark is written.
        CChunkWriter chunk(stream, LINE_OBJECT_CHUNK);
        WriteInt(stream, m_x);
        WriteInt(stream, m_y);
        WriteInt(stream, m_orientation);
        WriteInt(stream, m_colour);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CLineObject::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == LINE_OBJECT_CHUNK) {
            int value;
            // A value that cannot be read leaves its member as it was.
            if (ReadInt(chunk, &value))
                m_x = value;
            if (ReadInt(chunk, &value))
                m_y = value;
            if (ReadInt(chunk, &value))
                m_orientation = value;
            if (ReadInt(chunk, &value))
                m_colour = value;
        }
    });
    return TRUE;
}
