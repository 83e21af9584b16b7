/*
 * Lays pins out in a sector of rings by working in polar coordinates about the centre. The angular
 * step comes from the radii, the sector and the grid angle, and the snapping, scanning and lattice
 * conversions are built on it, so it has to be computed or loaded before they are used.
 * Neighbouring columns are shifted by half a ring, which is why one pin spacing along a ring is
 * two steps. Points pass through Polar, are changed as angle and radius, and return through
 * PointAt.
 */
#include "stitches/lace_grid_circular.h"

#include "foundation/geometry.h"
#include "foundation/streams.h"

#include <algorithm>
#include <cmath>

long long RoundUpColumnCount(double n, int multiple)
{
    if (!(n >= 0))
        return 0;
    // The limit comes before the cast, because converting an infinite or huge double to an integer
    // is undefined.
    long long count = (long long)std::min(std::trunc(n), 1125899906842624.0);
    long long m2 = 2LL * std::max(multiple, 1);
    // Twice the multiple keeps the count even, so a full circle closes with even and odd columns
    // still alternating. For n = 7.9 and multiple 3, 7 rounds up to 12.
    return (count + m2 - 1) / m2 * m2;
}

CCircularLaceGrid::CCircularLaceGrid(const CDoublePoint& origin, int gridAngleDegrees, int startDegrees,
                                     int endDegrees, double innerRadius, double outerRadius, const CDoublePoint& centre,
                                     int multiple)
    : m_innerRadius(innerRadius), m_outerRadius(outerRadius), m_centre(centre), m_multiple(std::max(multiple, 1))
{
    m_origin = origin;
    m_gridAngle = LaceDegreesToRadians(gridAngleDegrees);
    m_startAngle = LaceDegreesToRadians(startDegrees);
    m_endAngle = LaceDegreesToRadians(endDegrees);
    if (m_startAngle > m_endAngle)
        std::swap(m_startAngle, m_endAngle);
    ComputeStep();
}

void CCircularLaceGrid::ComputeStep()
{
    double a = RowDistance();
    // h is half the angle whose chord at the mean radius is one row distance. At 45 degrees with
    // radii 4 and 6, a is 0.5 and 2h about 0.10004; a full circle gives 62.8, so 62 columns with
    // multiple 1 and 64 with multiple 4.
    double h = std::asin(0.5 * a / ((m_innerRadius + m_outerRadius) / 2));
    long long n = RoundUpColumnCount((m_endAngle - m_startAngle) / (2 * h), m_multiple);
    // Rings too small for one chord of the row distance (no arcsine) get
    // the fewest columns that keep the repeat, so that the pins can still
    // be scanned.
    if (n < 1)
        n = 2LL * m_multiple;
    m_step = (m_endAngle - m_startAngle) / (double)n;
}

bool CCircularLaceGrid::HasStep() const { return std::isfinite(m_step) && m_step > 0; }

void CCircularLaceGrid::SetGridAngleDegrees(int degrees)
{
    CLaceGrid::SetGridAngleDegrees(degrees);
    ComputeStep();
}

void CCircularLaceGrid::Polar(const CDoublePoint& p, double* angle, double* distance) const
{
    *distance = PointDistance(p, m_centre);
    *angle = PointAngle(p, m_centre);
    if (*angle < 0)
        *angle += LACE_TWO_PI;
}

CDoublePoint CCircularLaceGrid::PointAt(double angle, double radius) const
{
    return CDoublePoint(m_centre.x + radius * std::cos(angle), m_centre.y + radius * std::sin(angle));
}

BOOL CCircularLaceGrid::IsWithinSector(double angle, double radius) const
{
    return (m_innerRadius - 0.00001 <= radius && radius <= m_outerRadius + 0.00001 && m_startAngle <= angle &&
            angle <= m_endAngle)
               ? TRUE
               : FALSE;
}

BOOL CCircularLaceGrid::ContainsPoint(const CDoublePoint& p) const
{
    double u, d;
    Polar(p, &u, &d);
    return (m_innerRadius - 0.2 <= d && d <= m_outerRadius + 0.2 && m_startAngle <= u && u <= m_endAngle) ? TRUE
                                                                                                          : FALSE;
}

BOOL CCircularLaceGrid::SnapToPin(CDoublePoint* point) const
{
    if (!HasStep())
        return TRUE;
    double angle, d;
    Polar(*point, &angle, &d);
    double e = std::fmod(d, 0.5);
    double h = std::trunc((angle - m_phase) / m_step);
    double A = m_phase + m_step * h, B = A + m_step;
    double i = h, rLow, rHigh;
    if (e >= 0) {
        rLow = d - e;
        rHigh = rLow + 0.5;
    } else {
        rHigh = d - e;
        rLow = rHigh - 0.5;
        i += 1;
    }
    bool odd = std::fmod(i, 2.0) != 0;
    bool sameWhole = std::trunc(rLow) == std::trunc(rHigh);
    // The two candidates are diagonal ends of the cell around the point. Even columns are taken to
    // hold the whole radii, odd ones the halves; equal whole parts mean that rLow is the whole
    // one. At d = 4.7 the radii are 4.5 and 5, so an odd column A keeps 4.5 and an even one is
    // swapped.
    if ((odd && sameWhole) || (!odd && !sameWhole))
        std::swap(A, B);
    CDoublePoint a = PointAt(A, rLow), b = PointAt(B, rHigh);
    *point = PointDistance(*point, b) < PointDistance(*point, a) ? b : a;
    return TRUE;
}

int CCircularLaceGrid::GetDiamondPins(CDoublePoint pins[4]) const
{
    double u, d;
    Polar(pins[0], &u, &d);
    const double angles[3] = {u + m_step, u + 2 * m_step, u + m_step};
    const double radii[3] = {d + 0.5, d, d - 0.5};
    int flags = 0;
    for (int i = 0; i < 3; i++) {
        pins[i + 1] = PointAt(angles[i], radii[i]);
        // An angle past the end is outside, even for a full circle.
        if (!IsWithinSector(angles[i], radii[i]))
            flags |= 1 << i;
    }
    return flags;
}

double CCircularLaceGrid::GetColumnPinSpacing() const { return 1 / std::tan(m_gridAngle); }

BOOL CCircularLaceGrid::CropTo(int left, int top, int right, int bottom)
{
    (void)top;
    (void)bottom;
    TakeAnchorAsOrigin();
    m_outerRadius = (right - left) / 2.0;
    m_centre = CDoublePoint(m_outerRadius, m_outerRadius);
    return TRUE;
}

void CCircularLaceGrid::Extend(int dx, int dy, int ringGrowth)
{
    // Checked before anything changes, so a refused extension leaves the section as it was. The
    // limit is the outer radius before dx is added.
    if (ringGrowth < 0 && m_innerRadius - ringGrowth > m_outerRadius)
        return;
    TakeAnchorAsOrigin();
    m_centre += CDoublePoint(dx, dy);
    m_innerRadius -= ringGrowth;
    // Centre and radius both grow by dx, so the leftmost point of the outer ring stays where it
    // was.
    m_outerRadius += dx;
}

void CCircularLaceGrid::GetBounds(double* left, double* top, double* right, double* bottom) const
{
    *left = *top = *right = *bottom = 0.0;
}

void CCircularLaceGrid::AlignToLattice(CDoublePoint* from, CDoublePoint* to) const
{
    double u1, r1, u2, r2;
    Polar(*from, &u1, &r1);
    Polar(*to, &u2, &r2);
    if (u1 - u2 > LACE_PI)
        u1 -= LACE_TWO_PI;
    else if (u2 - u1 > LACE_PI)
        u1 += LACE_TWO_PI;
    double L = std::fabs(r1 - r2);
    double S = 2 * m_step;
    if (!(S > 0))
        return;
    double o = (u1 - u2) / S;
    // The smaller part of the offset is folded into the larger, keeping their sum. With one ring
    // and three pin spacings between them, the end moves onto the start's ring, four spacings
    // away.
    if (L <= std::fabs(o)) {
        double turn = std::fabs((r1 - r2) * S);
        *to = PointAt(u1 < u2 ? u2 + turn : u2 - turn, r1);
    } else {
        *to = PointAt(u1, r1 < r2 ? r2 + std::fabs(o) : r2 - std::fabs(o));
    }
    *from = PointAt(u1, r1);
}

double CCircularLaceGrid::LatticeMidpoint(CDoublePoint* from, const CDoublePoint* to) const
{
    double u1, r1, u2, r2;
    Polar(*from, &u1, &r1);
    Polar(*to, &u2, &r2);
    double rm = (r1 + r2) / 2;
    double um = u1, result;
    if (u1 != u2) {
        // Angles 0.1 and 6.2 would average to the far side of the circle; with a turn added to the
        // smaller, the mean is about 6.29.
        if (std::fabs(u1 - u2) > LACE_PI) {
            if (u1 < u2)
                u1 += LACE_TWO_PI;
            else
                u2 += LACE_TWO_PI;
        }
        um = (u1 + u2) / 2;
        result = (HasStep() ? std::fabs((um - u2) / (2 * m_step)) : 0.0) + std::fabs(rm - r2);
    } else {
        result = std::fabs(rm - r2);
    }
    *from = PointAt(um, rm);
    return result;
}

BOOL CCircularLaceGrid::GetSpiderPoints(CDoublePoint points[5], double size, int step) const
{
    const double f = SpiderLegReach(size, step);
    double e = 2 * m_step * (size - f);
    // For size 2.5 and step 0 the legs reach 0.5 across the rings and two pin spacings along them.
    // An angular step of zero makes e zero and is refused here, before points[1..4] are written.
    if (f <= 0.1 || !(e >= 0.001))
        return FALSE;
    double u, d;
    Polar(points[0], &u, &d);
    points[1] = PointAt(u + e, d + f);
    points[2] = PointAt(u + e, d - f);
    points[3] = PointAt(u - e, d + f);
    points[4] = PointAt(u - e, d - f);
    return TRUE;
}

// RotateBy turns (1, 0) to (cos t, -sin t), so the minus sign makes the direction point outward
// along the radius.
double CCircularLaceGrid::GetRotationAt(const CDoublePoint& point) const { return -PointAngle(point, m_centre); }

BOOL CCircularLaceGrid::CountPinsAlongColumn(const CDoublePoint& from, const CDoublePoint& to, int* count) const
{
    double u1, d1, u2, d2;
    Polar(from, &u1, &d1);
    Polar(to, &u2, &d2);
    if (std::fabs(d1 - d2) < 0.1 && HasStep()) {
        if (u1 < LACE_HALF_PI && u2 > LACE_THREE_HALF_PI)
            u1 += LACE_TWO_PI;
        else if (u2 < LACE_HALF_PI && u1 > LACE_THREE_HALF_PI)
            u2 += LACE_TWO_PI;
        *count = TruncToInt(std::fabs(u1 - u2) / (2 * m_step) + 2);
    }
    return FALSE;
}

BOOL CCircularLaceGrid::CountPinsAlongRow(const CDoublePoint& from, const CDoublePoint& to, int* count) const
{
    if (std::fabs(PointAngle(from, m_centre) - PointAngle(to, m_centre)) < 0.01)
        *count = TruncToInt(PointDistance(from, to) + 2);
    return FALSE;
}

CDoublePoint CCircularLaceGrid::ToLattice(const CDoublePoint& point) const
{
    double u, d;
    Polar(point, &u, &d);
    return CDoublePoint(d, HasStep() ? u / (2 * m_step) : 0.0);
}

CDoublePoint CCircularLaceGrid::FromLattice(const CDoublePoint& lattice) const
{
    return PointAt(2 * m_step * lattice.y, lattice.x);
}

void CCircularLaceGrid::ToLatticePair(CDoublePoint* a, CDoublePoint* b) const
{
    *a = ToLattice(*a);
    *b = ToLattice(*b);
    if (!HasStep())
        return;
    // The short way round.
    double half = LACE_PI / (2 * m_step), whole = LACE_TWO_PI / (2 * m_step);
    // b may end up below zero or past a full turn, which FromLattice takes back to the same point.
    if (b->y - a->y > half)
        b->y -= whole;
    else if (a->y - b->y > half)
        b->y += whole;
}

void CCircularLaceGrid::ForEachPin(const LacePinVisitor& visit) const
{
    if (!HasStep())
        return;
    long long budget = ScanLimit();
    double i = std::trunc((m_startAngle - m_phase) / m_step);
    for (double t = m_phase + i * m_step; t <= m_endAngle && budget > 0; t += m_step, i += 1) {
        double r = m_innerRadius + (std::fmod(i, 2.0) != 0 ? 0.5 : 0.0);
        for (; r <= m_outerRadius && budget > 0; r += 1, budget--)
            visit(PointAt(t, r));
        // Columns cost budget as well, so a tiny step ends even when no radius fits.
        budget--;
    }
}

BOOL CCircularLaceGrid::Save(CStream* stream) const
{
    return SaveSectionChunks(stream, {LACE_CIRCLE_TAG_GEOMETRY, LACE_CIRCLE_TAG_BASE, LACE_CIRCLE_TAG_MULTIPLE},
                          {m_startAngle, m_endAngle, m_innerRadius, m_outerRadius, m_phase, m_centre.x, m_centre.y,
                           m_step},
                          m_multiple);
}

BOOL CCircularLaceGrid::Load(CStream* stream)
{
    // The chunks may come in any order, since the step is checked only after the whole list has
    // been read; ComputeStep needs the base chunk's grid angle and the multiple.
    LoadSectionChunks(stream, {LACE_CIRCLE_TAG_GEOMETRY, LACE_CIRCLE_TAG_BASE, LACE_CIRCLE_TAG_MULTIPLE},
                   {&m_startAngle, &m_endAngle, &m_innerRadius, &m_outerRadius, &m_phase, &m_centre.x, &m_centre.y,
                    &m_step},
                   &m_multiple);
    // The saved step is kept; one that is no positive number is worked out
    // again from the sector.
    if (!HasStep())
        ComputeStep();
    return TRUE;
}
