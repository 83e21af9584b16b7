/*
 * Covers a triangle with the straight lattice. The corners stay in design coordinates and only the
 * lattice is turned: the scan walks rows and columns in the lattice's unturned frame, turns the
 * candidates into place and keeps those the triangle contains. The bounding box is stored beside
 * the corners and has to move with them, since an unturned scan takes its range from the box but
 * its test from the corners.
 */
#include "stitches/lace_grid_corner.h"

#include "foundation/geometry.h"

#include <algorithm>
#include <cmath>

CCornerLaceGrid::CCornerLaceGrid(const CDoublePoint& origin, int gridAngleDegrees, int rotationDegrees,
                                 const CDoublePoint corners[3])
{
    m_origin = origin;
    m_gridAngle = LaceDegreesToRadians(gridAngleDegrees);
    m_rotation = LaceDegreesToRadians(rotationDegrees);
    for (int i = 0; i < 3; i++)
        m_corners[i] = corners[i];
    m_left = m_right = corners[0].x;
    m_top = m_bottom = corners[0].y;
    for (int i = 1; i < 3; i++) {
        m_left = std::min(m_left, corners[i].x);
        m_right = std::max(m_right, corners[i].x);
        m_top = std::min(m_top, corners[i].y);
        m_bottom = std::max(m_bottom, corners[i].y);
    }
}

BOOL CCornerLaceGrid::ContainsPoint(const CDoublePoint& p) const
{
    // Edges are tested first because the angle sum is unreliable for a point on one.
    for (int i = 0; i < 3; i++)
        if (IsPointOnSegment(p, m_corners[i], m_corners[(i + 1) % 3]))
            return TRUE;
    double s = 0;
    for (int i = 0; i < 3; i++)
        s += TurnAngle(m_corners[i], p, m_corners[(i + 1) % 3]);
    // Seen from inside, the corners make one full turn, 2 pi with a sign that depends on their
    // order; from outside the turns cancel to 0. The allowance is 0.0002 either way.
    s = std::fabs(s);
    return (6.282985307 < s && s < 6.283385307) ? TRUE : FALSE;
}

double CCornerLaceGrid::SnapToEdge(CDoublePoint* point) const { return SnapToStraightEdge(point, m_corners, 3); }

BOOL CCornerLaceGrid::CropTo(int left, int top, int right, int bottom)
{
    if (!CropBounds(left, top, right, bottom))
        return FALSE;
    // The triangle is shifted, not cut, so that the crop's top left becomes (0, 0).
    for (CDoublePoint& c : m_corners)
        c -= CDoublePoint(left, top);
    return TRUE;
}

void CCornerLaceGrid::Move(double dx, double dy)
{
    MoveBounds(dx, dy);
    for (CDoublePoint& c : m_corners)
        c += CDoublePoint(dx, dy);
}

void CCornerLaceGrid::Extend(int dx, int dy, int ringGrowth)
{
    (void)ringGrowth;
    Move(dx, dy);
}

void CCornerLaceGrid::Offset(double dx, double dy) { Move(-dx, -dy); }

void CCornerLaceGrid::GetLocalBounds(double* left, double* top, double* right, double* bottom) const
{
    CDoublePoint c = RotateAboutOrigin(m_corners[0], -1);
    *left = *right = c.x;
    *top = *bottom = c.y;
    for (int i = 1; i < 3; i++) {
        c = RotateAboutOrigin(m_corners[i], -1);
        *left = std::min(*left, c.x);
        *right = std::max(*right, c.x);
        *top = std::min(*top, c.y);
        *bottom = std::max(*bottom, c.y);
    }
}

BOOL CCornerLaceGrid::CountPinsAlongColumn(const CDoublePoint& from, const CDoublePoint& to, int* count) const
{
    // Turning both points about one origin keeps their distance, so the count can use them as
    // given; only this test needs the lattice's frame.
    if (std::fabs(RotateAboutOrigin(from, -1).x - RotateAboutOrigin(to, -1).x) >= 0.1)
        return FALSE;
    *count = CountStraightColumnPins(from, to);
    return m_rotation == 0 ? TRUE : FALSE;
}

BOOL CCornerLaceGrid::CountPinsAlongRow(const CDoublePoint& from, const CDoublePoint& to, int* count) const
{
    if (std::fabs(RotateAboutOrigin(from, -1).y - RotateAboutOrigin(to, -1).y) >= 0.1)
        return FALSE;
    *count = CountStraightRowPins(from, to);
    return m_rotation == 0 ? TRUE : FALSE;
}

void CCornerLaceGrid::ForEachPin(const LacePinVisitor& visit) const
{
    double a = RowDistance();
    double left = m_left, top = m_top, right = m_right, bottom = m_bottom;
    if (m_rotation != 0)
        GetLocalBounds(&left, &top, &right, &bottom);
    // For a positive quotient this gives the row at or before the top, for a negative one the row
    // at or after it, so no row inside the box is missed.
    double n = std::trunc((top - m_origin.y) / a);
    long long budget = ScanLimit();
    for (double y = n * a + m_origin.y; y <= bottom && budget > 0; y += a, n += 1) {
        // Lattice positions o.x + m (even rows) or o.x + m + 0.5 (odd rows)
        // from the box's left to its right; a position a hair left of the
        // box still counts, as the snap to the left edge below expects.
        double shift = std::fmod(n, 2.0) != 0 ? 0.5 : 0.0;
        // With left 2.3, origin 0 and an odd row, ceil(1.7999) is 2 and the first position is 2.5.
        double first = std::ceil(left - m_origin.x - shift - 0.0001) + m_origin.x + shift;
        for (double x = first; x <= right + 0.0001 && budget > 0; x += 1, budget--) {
            CDoublePoint pin(x, y);
            if (m_rotation != 0)
                pin = RotateAboutOrigin(pin, 1);
            if (pin.x < m_left && m_left - pin.x < 0.0001)
                pin.x = m_left;
            if (ContainsPoint(pin))
                visit(pin);
        }
        budget--;
    }
}

BOOL CCornerLaceGrid::Save(CStream* stream) const
{
    return SaveSectionChunks(stream, {LACE_CORNER_TAG_POINTS, LACE_CORNER_TAG_BASE},
                             {m_left, m_top, m_right, m_bottom, m_corners[0].x, m_corners[0].y, m_corners[1].x,
                              m_corners[1].y, m_corners[2].x, m_corners[2].y});
}

BOOL CCornerLaceGrid::Load(CStream* stream)
{
    // The order must match Save's, because the values are told apart only by their position.
    LoadSectionChunks(stream, {LACE_CORNER_TAG_POINTS, LACE_CORNER_TAG_BASE},
                      {&m_left, &m_top, &m_right, &m_bottom, &m_corners[0].x, &m_corners[0].y, &m_corners[1].x,
                       &m_corners[1].y, &m_corners[2].x, &m_corners[2].y});
    return TRUE;
}
