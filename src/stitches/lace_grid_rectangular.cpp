/*
 * Describes a straight lace section whose limits are an upright rectangle in design coordinates,
 * while its pins follow a lattice that may be turned. The point, edge and counting queries work on
 * design coordinates. ForEachPin turns two corners back into the lattice's own frame, scans rows
 * there and turns each pin forward again before handing it on.
 */
#include "stitches/lace_grid_rectangular.h"

#include <algorithm>
#include <cmath>

CRectangularLaceGrid::CRectangularLaceGrid(const CDoublePoint& origin, int gridAngleDegrees, int rotationDegrees,
                                           double x, double y, double width, double height)
{
    m_origin = origin;
    m_gridAngle = LaceDegreesToRadians(gridAngleDegrees);
    m_rotation = LaceDegreesToRadians(rotationDegrees);
    // Keeps left <= right and top <= bottom, on which ContainsPoint relies: x = 10 with width -4
    // gives 6 to 10.
    m_left = width >= 0 ? x : x + width;
    m_right = width >= 0 ? x + width : x;
    m_top = height >= 0 ? y : y + height;
    m_bottom = height >= 0 ? y + height : y;
}

BOOL CRectangularLaceGrid::ContainsPoint(const CDoublePoint& p) const
{
    return (m_left - 0.0005 <= p.x && p.x <= m_right + 0.0005 && m_top - 0.0005 <= p.y && p.y <= m_bottom + 0.0005)
               ? TRUE
               : FALSE;
}

double CRectangularLaceGrid::SnapToEdge(CDoublePoint* point) const
{
    // Listed in order round the outline, so that neighbouring entries share an edge.
    const CDoublePoint corners[4] = {CDoublePoint(m_left, m_top), CDoublePoint(m_left, m_bottom),
                                     CDoublePoint(m_right, m_bottom), CDoublePoint(m_right, m_top)};
    return SnapToStraightEdge(point, corners, 4);
}

BOOL CRectangularLaceGrid::CropTo(int left, int top, int right, int bottom)
{
    return CropBounds(left, top, right, bottom);
}

void CRectangularLaceGrid::Extend(int dx, int dy, int ringGrowth)
{
    (void)ringGrowth;
    // Offset reverses the signs again, so Extend(3, 2) ends in MoveBounds(3, 2).
    Offset(-dx, -dy);
}

void CRectangularLaceGrid::Offset(double dx, double dy) { MoveBounds(-dx, -dy); }

BOOL CRectangularLaceGrid::CountPinsAlongColumn(const CDoublePoint& from, const CDoublePoint& to, int* count) const
{
    // Design coordinates, even when the section is turned.
    if (std::fabs(from.x - to.x) >= 0.1)
        return FALSE;
    *count = CountStraightColumnPins(from, to);
    return TRUE;
}

BOOL CRectangularLaceGrid::CountPinsAlongRow(const CDoublePoint& from, const CDoublePoint& to, int* count) const
{
    // Points that differ by 0.1 or more in y are not on one row; count is then left untouched.
    if (std::fabs(from.y - to.y) >= 0.1)
        return FALSE;
    *count = CountStraightRowPins(from, to);
    return TRUE;
}

void CRectangularLaceGrid::ForEachPin(const LacePinVisitor& visit) const
{
    double a = RowDistance();
    CDoublePoint p1(m_left, m_top), p2(m_right, m_bottom);
    if (m_rotation != 0) {
        p1 = RotateAboutOrigin(p1, -1);
        p2 = RotateAboutOrigin(p2, -1);
    }
    // Turning can swap the corners, as half a turn does, so the limits are sorted again.
    double x1 = std::min(p1.x, p2.x), x2 = std::max(p1.x, p2.x);
    double y1 = std::min(p1.y, p2.y), y2 = std::max(p1.y, p2.y);
    double n = std::trunc((y1 - m_origin.y) / a);
    double xEven = std::ceil(x1 - m_origin.x) + m_origin.x;
    // Odd rows are shifted by half a cell, to whichever side keeps the first pin at or after x1.
    // With the origin at 0, x1 = 2.3 gives 3 and 2.5, while x1 = 2.8 gives 3 and 3.5.
    double xOdd = xEven - x1 >= 0.5 ? xEven - 0.5 : xEven + 0.5;
    long long budget = ScanLimit();
    // Rows are reached by repeated addition, as the pins have always been
    // placed.
    for (double y = n * a + m_origin.y; y <= y2 && budget > 0; y += a, n += 1) {
        // Comparing with 0 also works for rows before the origin, where fmod(-3, 2) is -1.
        for (double x = std::fmod(n, 2.0) != 0 ? xOdd : xEven; x <= x2 && budget > 0; x += 1, budget--) {
            CDoublePoint pin(x, y);
            visit(m_rotation != 0 ? RotateAboutOrigin(pin, 1) : pin);
        }
        // Rows are charged as well, so a range without pins still ends the scan.
        budget--;
    }
}

BOOL CRectangularLaceGrid::Save(CStream* stream) const
{
    return SaveSectionChunks(stream, {LACE_RECT_TAG_BOUNDS, LACE_RECT_TAG_BASE}, {m_left, m_top, m_right, m_bottom});
}

BOOL CRectangularLaceGrid::Load(CStream* stream)
{
    // The bounds must be listed in the same order as in Save.
    LoadSectionChunks(stream, {LACE_RECT_TAG_BOUNDS, LACE_RECT_TAG_BASE}, {&m_left, &m_top, &m_right, &m_bottom});
    return TRUE;
}
