/*
 * Maps points and line ends by scaling, turning or mirroring, and moving to an origin. Place does
 * one end after taking off the centre, and TransformLine applies it to both; OrientScaledPoint and
 * TransformOrientedLine take the same steps without a centre. For codes 0 to 7 these share the
 * cell-edge shift in Oriented. TransformPoint leaves that shift out, so it suits points rather
 * than cell borders.
 */
#include "tools/point_transform.h"

namespace {

CDoublePoint Scaled(double x, double y, int scale)
{
    // A scale of -2 halves, so 6 becomes 3; zero multiplies and collapses the point to (0, 0).
    if (scale < 0)
        return CDoublePoint(x / -scale, y / -scale);
    return CDoublePoint(x * scale, y * scale);
}

// The eight orientations of a scaled point moved to (ox, oy); a negated
// coordinate is a cell edge and moves to the other side of its cell.
CDoublePoint Oriented(const CDoublePoint& p, double ox, double oy, int orientation)
{
    const double x = p.x, y = p.y;
    // The + 1 keeps cells whole: with code 2 and ox = 5, the edges 0 and 1 of a cell become 6 and
    // 5, which bound cell 5. It is added after scaling, so it stays one cell at any scale.
    switch (orientation) {
    case 1: return CDoublePoint(y + ox, oy - x + 1);
    case 2: return CDoublePoint(ox - x + 1, oy - y + 1);
    case 3: return CDoublePoint(ox - y + 1, x + oy);
    case 4: return CDoublePoint(ox - x + 1, y + oy);
    case 5: return CDoublePoint(ox - y + 1, oy - x + 1);
    case 6: return CDoublePoint(x + ox, oy - y + 1);
    case 7: return CDoublePoint(y + ox, x + oy);
    default: return CDoublePoint(x + ox, y + oy);
    }
}

} // namespace

CDoublePoint OrientScaledPoint(const CDoublePoint& p, int orientation, int scale, double ox, double oy)
{
    return Oriented(Scaled(p.x, p.y, scale), ox, oy, orientation);
}

void CPointTransform::TransformPoint(double x, double y, double* outX, double* outY) const
{
    const double ox = m_originX, oy = m_originY;
    double rx, ry;
    switch (m_orientation) {
    case 1: rx = ox + y; ry = oy - x; break;
    case 2: rx = ox - x; ry = oy - y; break;
    case 3: rx = ox - y; ry = oy + x; break;
    case 4: rx = ox - x; ry = oy + y; break;
    case 5: rx = ox - y; ry = oy - x; break;
    case 6: rx = ox + x; ry = oy - y; break;
    case 7: rx = ox + y; ry = oy + x; break;
    default: rx = ox + x; ry = oy + y; break;
    }
    if (outX)
        *outX = rx;
    if (outY)
        *outY = ry;
}

CDoublePoint CPointTransform::Place(const CDoublePoint& p) const
{
    const double ox = m_originX, oy = m_originY;
    CDoublePoint s = Scaled(p.x - m_centreX, p.y - m_centreY, m_scale);
    switch (m_orientation) {
    case 11:
    case 18:
        // Across the falling diagonal through the origin.
        return CDoublePoint(s.y + ox - oy, s.x + oy - ox);
    // Here s is a position to mirror, not an offset to add: with origin (5, 2), the point (6, 2)
    // goes to (5, 1) and the origin stays put.
    case 12:
    case 14:
        // Across the rising diagonal through the origin.
        return CDoublePoint(ox + oy - s.y, ox + oy - s.x);
    default:
        if (m_orientation >= 0 && m_orientation <= 7)
            return Oriented(s, ox, oy, m_orientation);
        return CDoublePoint(s.x + ox, s.y + oy);
    }
}

BOOL CPointTransform::TransformLine(const CDoublePoint& a, const CDoublePoint& b, CDoublePoint* outA,
                                   CDoublePoint* outB) const
{
    // The first result is written before b is read, so outA must not point at b. A null output
    // skips that end.
    if (outA)
        *outA = Place(a);
    if (outB)
        *outB = Place(b);
    return TRUE;
}

BOOL TransformOrientedLine(int originX, int originY, int orientation, int scale, const CDoublePoint& a,
                           const CDoublePoint& b, CDoublePoint* outA, CDoublePoint* outB)
{
    // Dividing by 2.0 keeps an odd origin on a half cell: 7 gives 3.5.
    const double ox = originX / 2.0, oy = originY / 2.0;
    // Codes outside 0..7 behave as 0.
    const int code = orientation >= 0 && orientation <= 7 ? orientation : 0;
    if (outA)
        *outA = Oriented(Scaled(a.x, a.y, scale), ox, oy, code);
    if (outB)
        *outB = Oriented(Scaled(b.x, b.y, scale), ox, oy, code);
    return TRUE;
}
