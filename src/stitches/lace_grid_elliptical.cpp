/*
 * Places lace pins on a band of ellipses around one centre and answers geometric questions about
 * them. Neighbouring rings grow by the same amount in both radii, so rx - ry is the same on each
 * ring, and that fixes which ring and angle a point belongs to. The column angles in m_angles are
 * built from the inner ellipse by the constructor, by Load and when the grid angle is set. Most
 * queries turn a point into radii and an angle, look its column up in that table, shift column or
 * radii, and return to design coordinates through PointAt.
 */
#include "stitches/lace_grid_elliptical.h"

#include "foundation/geometry.h"
#include "foundation/streams.h"
#include "stitches/lace_grid_circular.h"

#include <algorithm>
#include <cmath>

namespace {

// More columns than any design can show: a table this long comes only
// from a damaged section, which then gets none.
constexpr long long MAX_COLUMNS = 1LL << 22;
constexpr double SEARCH_FIRST_STEP = 0.17453292519444444; // 10 degrees
constexpr int SEARCH_LIMIT = 100000;

// Quarters are numbered for angles as atan2 gives them, from -pi to pi: 1 is between -pi/2 and 0,
// 2 is at or below -pi/2, 3 runs from 0 to pi/2 and 4 lies above that.
int Quarter(double t)
{
    if (t > -LACE_HALF_PI && t < 0)
        return 1;
    if (t <= -LACE_HALF_PI)
        return 2;
    if (t <= LACE_HALF_PI)
        return 3;
    return 4;
}

} // namespace

CEllipticalLaceGrid::CEllipticalLaceGrid(const CDoublePoint& centre, int gridAngleDegrees, double outerRadiusX,
                                         double outerRadiusY, int band, int multiple)
    : m_innerX(outerRadiusX - band), m_outerX(outerRadiusX), m_innerY(outerRadiusY - band), m_outerY(outerRadiusY),
      m_centre(centre), m_multiple(std::max(multiple, 1))
{
    // The table comes last, since it is built from the radii, the multiple and the row distance of
    // this grid angle.
    m_gridAngle = LaceDegreesToRadians(gridAngleDegrees);
    BuildPinAngleTable();
}

// Replaces the inner ellipse by 400 chords and walks along them in equal lengths, noting the angle
// at each stop. Column 0 stays at angle 0. The table stays empty if the inner x radius is 0 or the
// column count is out of range, so users of the table must allow for no columns.
void CEllipticalLaceGrid::BuildPinAngleTable()
{
    m_angles.clear();
    // An inner ellipse without width has no column angles to read.
    if (m_innerX == 0)
        return;
    CDoublePoint q[401];
    for (int i = 0; i < 400; i++)
        q[i] = CDoublePoint(std::cos(i * 0.0157079632675) * m_innerX, std::sin(i * 0.0157079632675) * m_innerY);
    q[400] = q[0];
    double perimeter = 0;
    for (int i = 1; i <= 400; i++)
        perimeter += PointDistance(q[i], q[i - 1]);
    long long count = RoundUpColumnCount(perimeter / RowDistance(), m_multiple);
    if (count <= 0 || count > MAX_COLUMNS)
        return;
    m_angles.assign((size_t)count, 0.0);
    // The spacing follows from the rounded column count, so the last gap closes at column 0 with
    // the same length as the others.
    double e = perimeter / count;
    CDoublePoint current = q[0];
    int j = 1;
    for (long long k = 1; k < count; k++) {
        double covered = 0;
        double f = PointDistance(current, q[j]);
        // Whole chords are used up until the next one reaches past the spacing; j stops at 400,
        // the closing point.
        while (covered + f < e && j < 400) {
            current = q[j];
            covered += f;
            j++;
            f = PointDistance(current, q[j]);
        }
        // The rest of the spacing is taken as a share of the chord: e = 0.3 with 0.2 covered and f
        // = 0.4 stops a quarter of the way along. A chord of no length is skipped to avoid
        // dividing by zero.
        if (f > 0)
            InterpolatePoint(&current, current, q[j], (e - covered) / f);
        // Rounding may push the quotient just past 1, where acos has no value, hence the clamp.
        // acos answers only 0 to pi, so a result below the previous column's angle is read as
        // lying on the second half: pi/2 after 3.0 becomes 3 pi/2.
        double t = std::acos(std::clamp(current.x / m_innerX, -1.0, 1.0));
        if (t < m_angles[k - 1])
            t = LACE_TWO_PI - t;
        m_angles[k] = t;
    }
}

// Looks for the angle a at which dx = rx * cos(a) and dy = ry * sin(a) with rx - ry equal to that
// of the inner ellipse. This is the ellipse's parameter, not the direction from the centre. With D
// = 5, the point (6, 4) has rx = 10, ry = 5 and cos(a) = 0.6.
void CEllipticalLaceGrid::ToEllipticalCoordinates(const CDoublePoint& p, double* rx, double* ry, double* t) const
{
    double dx = p.x - m_centre.x, dy = p.y - m_centre.y;
    // On an axis the sine or cosine is 0 and v below cannot be evaluated, so one radius is read
    // off directly and the other follows from the fixed difference. With inner radii 10 and 6, a
    // point 8 away vertically gets ry = 8 and rx = 12.
    if (std::fabs(dx) < 0.001) {
        *ry = std::fabs(dy);
        *rx = m_innerX + *ry - m_innerY;
        *t = p.y > m_centre.y ? LACE_HALF_PI : LACE_THREE_HALF_PI;
        return;
    }
    if (std::fabs(dy) < 0.001) {
        *rx = std::fabs(dx);
        *ry = m_innerY + *rx - m_innerX;
        *t = p.x > m_centre.x ? 0.0 : LACE_PI;
        return;
    }
    const double D = m_innerX - m_innerY;
    // The difference rx - ry that angle a would give. At the start angle both quotients equal the
    // distance from the centre, so v is about 0: a circular band is finished at once, and the sign
    // of D tells which way to search.
    auto v = [dx, dy](double a) { return dx / std::cos(a) - dy / std::sin(a); };
    double a = std::atan2(dy, dx);
    const int quarter = Quarter(a);
    // v grows towards the vertical axis and falls without bound towards
    // the horizontal one, within the quarter of the start angle.
    const double towards = (quarter == 1 || quarter == 4) ? -1.0 : 1.0;
    if (std::fabs(v(a) - D) < 0.001) {
        // The start angle already lies on its ring.
    } else if (D >= 0) {
        // Step towards the vertical axis until v passes D, step back and go
        // on with a third of the step.
        double axis = (quarter == 1 || quarter == 2) ? -LACE_HALF_PI : LACE_HALF_PI;
        // Near the axis the first step is shortened so that it cannot land on or beyond it, where
        // v breaks down.
        double distance = std::fabs(axis - a);
        double s = SEARCH_FIRST_STEP;
        if (distance < s)
            s = distance - 0.0001 > 0 ? distance - 0.0001 : distance / 2;
        // Counted over all refinements together, so the search ends even if v never comes within
        // 0.001 of D.
        int steps = 0;
        for (;;) {
            while (Quarter(a) == quarter && v(a) < D && steps++ < SEARCH_LIMIT)
                a += towards * s;
            a -= towards * s;
            s /= 3;
            if (std::fabs(v(a) - D) < 0.001 || steps >= SEARCH_LIMIT || s == 0)
                break;
        }
    } else {
        // A band taller than wide: the angle lies between the start angle
        // and the horizontal axis, where v is below D; halve that interval.
        double near = a;
        double far = quarter == 2 ? -LACE_PI : (quarter == 4 ? LACE_PI : 0.0);
        for (int i = 0; i < 200; i++) {
            // A value below D means mid is too close to the horizontal axis, so the far end moves
            // in; otherwise the near end does.
            double mid = (near + far) / 2;
            double value = v(mid);
            a = mid;
            if (std::fabs(value - D) < 0.001)
                break;
            if (value < D)
                far = mid;
            else
                near = mid;
        }
    }
    *rx = dx / std::cos(a);
    *ry = dy / std::sin(a);
    *t = a < 0 ? a + LACE_TWO_PI : a;
}

CDoublePoint CEllipticalLaceGrid::PointAt(double t, double rx, double ry) const
{
    return CDoublePoint(m_centre.x + rx * std::cos(t), m_centre.y + ry * std::sin(t));
}

int CEllipticalLaceGrid::FindColumn(double t) const
{
    for (size_t i = 0; i < m_angles.size(); i++)
        if (std::fabs(m_angles[i] - t) < 0.0001)
            return (int)i;
    return -1;
}

int CEllipticalLaceGrid::Wrap(double column) const
{
    double count = (double)m_angles.size();
    // The 0 for an empty table is no valid index: callers find a column or check the count before
    // they read m_angles.
    if (count == 0 || !std::isfinite(column))
        return 0;
    // The column is cut to a whole number first. With 40 columns, 41 gives 1, -1 gives 39 and 11.5
    // gives 11.
    double c = std::fmod(std::trunc(column), count);
    if (c < 0)
        c += count;
    return (int)c;
}

BOOL CEllipticalLaceGrid::ColumnsOf(double t1, double t2, int* i1, int* i2) const
{
    *i1 = FindColumn(t1);
    *i2 = FindColumn(t2);
    if (*i1 < 0 || *i2 < 0)
        return FALSE;
    int count = GetColumnCount();
    // When the points lie on either side of angle 0, the lower column is raised by one turn. With
    // 40 columns, 39 and 1 become 39 and 41, a difference of 2 instead of 38. The raised number
    // must pass through Wrap before it is used as an index.
    if (t1 > LACE_THREE_HALF_PI && t2 < LACE_HALF_PI)
        *i2 += count;
    else if (t2 > LACE_THREE_HALF_PI && t1 < LACE_HALF_PI)
        *i1 += count;
    return TRUE;
}

BOOL CEllipticalLaceGrid::IsWithinRings(double rx, double ry) const
{
    return (m_innerX - 0.00001 <= rx && rx <= m_outerX + 0.00001 && m_innerY - 0.00001 <= ry &&
            ry <= m_outerY + 0.00001)
               ? TRUE
               : FALSE;
}

BOOL CEllipticalLaceGrid::ContainsPoint(const CDoublePoint& p) const
{
    double rx, ry, t;
    ToEllipticalCoordinates(p, &rx, &ry, &t);
    return (m_innerX - 0.2 <= rx && rx <= m_outerX + 0.2 && m_innerY - 0.2 <= ry && ry <= m_outerY + 0.2) ? TRUE
                                                                                                        : FALSE;
}

// Takes the cell between two columns and two half rings that holds the point and moves to the
// nearer of its two pins, which lie on opposite corners. With no columns the point stays as it is.
BOOL CEllipticalLaceGrid::SnapToPin(CDoublePoint* point) const
{
    int count = GetColumnCount();
    if (count == 0)
        return TRUE;
    double rx, ry, t;
    ToEllipticalCoordinates(*point, &rx, &ry, &t);
    // The last column is the default: an angle of 0 has no column below it and lies between the
    // last column and column 0.
    int i = count - 1;
    for (int k = 0; k < count; k++)
        if (m_angles[k] < t)
            i = k;
    double A = m_angles[i], B = i + 1 < count ? m_angles[i + 1] : m_angles[0];
    double e = std::fmod(rx - m_innerX, 0.5);
    double xLow, xHigh, yLow, yHigh;
    long long column = i;
    if (e >= 0) {
        xLow = rx - e;
        xHigh = xLow + 0.5;
        yLow = ry - e;
        yHigh = yLow + 0.5;
    } else {
        xHigh = rx - e;
        xLow = xHigh - 0.5;
        yHigh = ry - e;
        yLow = yHigh - 0.5;
        // Inside the inner ellipse the offsets are negative and trunc rounds them upwards, which
        // reverses the whole-ring test; counting one column further makes up for it.
        column += 1;
    }
    bool sameWhole = std::trunc(xLow - m_innerX) == std::trunc(xHigh - m_innerX);
    bool odd = column % 2 != 0;
    // Even columns have pins on whole rings, odd ones on half rings. Between offsets 2.0 and 2.5
    // an even column A has its pin on the lower ring, but between 2.5 and 3.0 on the upper one, so
    // the angles change places.
    if ((!odd && !sameWhole) || (odd && sameWhole))
        std::swap(A, B);
    CDoublePoint a = PointAt(A, xLow, yLow), b = PointAt(B, xHigh, yHigh);
    *point = PointDistance(*point, b) < PointDistance(*point, a) ? b : a;
    return TRUE;
}

// Expects a pin in pins[0] and fills in the other three corners: next column half a ring out, two
// columns on along the same ring, next column half a ring in. Bit k of the answer marks pins[k +
// 1] as outside the band, so a pin on the innermost ring gets 4 from its last corner.
int CEllipticalLaceGrid::GetDiamondPins(CDoublePoint pins[4]) const
{
    double rx, ry, t;
    ToEllipticalCoordinates(pins[0], &rx, &ry, &t);
    int i = FindColumn(t);
    if (i < 0) {
        // A point on no column has no diamond: all three count as outside.
        pins[1] = pins[2] = pins[3] = pins[0];
        return 7;
    }
    const int columns[3] = {i + 1, i + 2, i + 1};
    const double grow[3] = {0.5, 0.0, -0.5};
    int flags = 0;
    for (int k = 0; k < 3; k++) {
        pins[k + 1] = PointAt(m_angles[Wrap(columns[k])], rx + grow[k], ry + grow[k]);
        if (!IsWithinRings(rx + grow[k], ry + grow[k]))
            flags |= 1 << k;
    }
    return flags;
}

double CEllipticalLaceGrid::GetColumnPinSpacing() const { return 1 / std::tan(m_gridAngle); }

BOOL CEllipticalLaceGrid::CropTo(int left, int top, int right, int bottom)
{
    TakeAnchorAsOrigin();
    // The outer ellipse fills the rectangle, and the centre is counted from the rectangle's
    // corner: 10 to 50 by 20 to 50 gives radii 20 and 15 and the centre (20, 15).
    m_outerX = (right - left) / 2.0;
    m_outerY = (bottom - top) / 2.0;
    m_centre = CDoublePoint(m_outerX, m_outerY);
    return TRUE;
}

void CEllipticalLaceGrid::Extend(int dx, int dy, int ringGrowth)
{
    // Negative growth moves the inner ellipse outwards. If it would pass the outer one, nothing is
    // changed: inner 10, outer 15 and growth -6 would give 16.
    if (ringGrowth < 0 && (m_innerX - ringGrowth > m_outerX || m_innerY - ringGrowth > m_outerY))
        return;
    TakeAnchorAsOrigin();
    m_centre += CDoublePoint(dx, dy);
    m_innerX -= ringGrowth;
    m_innerY -= ringGrowth;
    m_outerX += dx;
    m_outerY += dx;
}

void CEllipticalLaceGrid::GetBounds(double* left, double* top, double* right, double* bottom) const
{
    *left = *top = *right = *bottom = 0.0;
}

// Turns the shorter part of the move into more of the longer one, with a column counting as half a
// ring, so that the line follows a ring or a column. From column 10, radius 20, to column 14,
// radius 25 ends on column 10 at 27; to column 20, radius 22 ends on column 24 at 20. If either
// point is on no column, both stay unchanged.
void CEllipticalLaceGrid::AlignToLattice(CDoublePoint* from, CDoublePoint* to) const
{
    double rx1, ry1, t1, rx2, ry2, t2;
    ToEllipticalCoordinates(*from, &rx1, &ry1, &t1);
    ToEllipticalCoordinates(*to, &rx2, &ry2, &t2);
    int i1, i2;
    if (!ColumnsOf(t1, t2, &i1, &i2))
        return;
    double dn = (i2 - i1) / 2.0;
    if (std::fabs(dn) < std::fabs(rx1 - rx2)) {
        double grow = rx2 > rx1 ? std::fabs(dn) : -std::fabs(dn);
        *to = PointAt(t1, rx2 + grow, ry2 + grow);
    } else {
        double k = 2 * std::fabs(rx1 - rx2);
        // Column numbers are whole, and rounding can leave k just short of one: 3.9995 counts as
        // 4.
        k = k - std::floor(k) > 0.999 ? std::ceil(k) : std::trunc(k);
        // The start angle is moved by a turn where needed, so that the comparison with t2 gives
        // the direction of the short way round.
        double near1 = t1;
        if (near1 - t2 > LACE_PI)
            near1 -= LACE_TWO_PI;
        else if (t2 - near1 > LACE_PI)
            near1 += LACE_TWO_PI;
        double column = t2 > near1 ? i2 + k : i2 - k;
        *to = PointAt(m_angles[Wrap(column)], rx1, ry1);
    }
    *from = PointAt(t1, rx1, ry1);
}

// Moves from to the middle and answers the distance from there to the other end, in rings plus
// half the columns. Columns 10 and 14 on radii 20 and 22 meet at column 12, radius 21, and give 1
// + 1 = 2. For points on different angles, one without a column leaves from unchanged and gives 0.
double CEllipticalLaceGrid::LatticeMidpoint(CDoublePoint* from, const CDoublePoint* to) const
{
    double rx1, ry1, t1, rx2, ry2, t2;
    ToEllipticalCoordinates(*from, &rx1, &ry1, &t1);
    ToEllipticalCoordinates(*to, &rx2, &ry2, &t2);
    double rxm = (rx1 + rx2) / 2, rym = (ry1 + ry2) / 2;
    double tm = t1, result = std::fabs(rxm - rx2);
    if (t1 != t2) {
        int i1, i2;
        if (!ColumnsOf(t1, t2, &i1, &i2))
            return 0.0;
        double cm = (i1 + i2) / 2.0;
        tm = m_angles[Wrap(cm)];
        result += std::fabs((cm - i2) / 2);
    }
    *from = PointAt(tm, rxm, rym);
    return result;
}

BOOL CEllipticalLaceGrid::GetSpiderPoints(CDoublePoint points[5], double size, int step) const
{
    const double f = SpiderLegReach(size, step);
    // The second test is written as a negation so that a reach that is not a number is refused
    // too.
    if (f <= 0.1 || !(size - f >= 0.001))
        return FALSE;
    // What the reach leaves of the size goes into columns, two to a ring: size 3 with reach 1 puts
    // the legs 4 columns to either side.
    double k = 2 * (size - f);
    double rx, ry, t;
    ToEllipticalCoordinates(points[0], &rx, &ry, &t);
    int i0 = FindColumn(t);
    if (i0 < 0)
        return FALSE;
    double after = m_angles[Wrap(i0 + k)], before = m_angles[Wrap(i0 - k)];
    points[1] = PointAt(after, rx + f, ry + f);
    points[2] = PointAt(after, rx - f, ry - f);
    points[3] = PointAt(before, rx + f, ry + f);
    points[4] = PointAt(before, rx - f, ry - f);
    return TRUE;
}

double CEllipticalLaceGrid::GetRotationAt(const CDoublePoint& point) const
{
    double rx, ry, t;
    ToEllipticalCoordinates(point, &rx, &ry, &t);
    return -t;
}

BOOL CEllipticalLaceGrid::CountPinsAlongColumn(const CDoublePoint& from, const CDoublePoint& to, int* count) const
{
    double rx1, ry1, t1, rx2, ry2, t2;
    ToEllipticalCoordinates(from, &rx1, &ry1, &t1);
    ToEllipticalCoordinates(to, &rx2, &ry2, &t2);
    int i1, i2;
    if (std::fabs(rx1 - rx2) < 0.1 && std::fabs(ry1 - ry2) < 0.1 && ColumnsOf(t1, t2, &i1, &i2))
        *count = TruncToInt(std::abs(i1 - i2) / 2.0 + 2);
    return FALSE;
}

BOOL CEllipticalLaceGrid::CountPinsAlongRow(const CDoublePoint& from, const CDoublePoint& to, int* count) const
{
    double rx1, ry1, t1, rx2, ry2, t2;
    ToEllipticalCoordinates(from, &rx1, &ry1, &t1);
    ToEllipticalCoordinates(to, &rx2, &ry2, &t2);
    if (std::fabs(t1 - t2) < 0.01)
        *count = TruncToInt(PointDistance(from, to) + 2.5);
    return FALSE;
}

CDoublePoint CEllipticalLaceGrid::ToLattice(const CDoublePoint& point) const
{
    double rx, ry, t;
    ToEllipticalCoordinates(point, &rx, &ry, &t);
    int count = GetColumnCount();
    // Without columns the angle itself stands in for the column number.
    if (count == 0)
        return CDoublePoint(rx - m_innerX, t / 2);
    // Finds the first column at or beyond t; past the last one, the full turn closes the interval.
    // With 40 columns, halfway between column 39 and the full turn gives (39 + 0.5) / 2 = 19.75.
    int i = 0;
    while (i < count && m_angles[i] < t)
        i++;
    double c = i == count ? LACE_TWO_PI : m_angles[i];
    if (std::fabs(c - t) < 0.0001 || i == 0)
        return CDoublePoint(rx - m_innerX, i / 2.0);
    double e = m_angles[i - 1];
    if (std::fabs(e - t) < 0.0001)
        return CDoublePoint(rx - m_innerX, (i - 1) / 2.0);
    return CDoublePoint(rx - m_innerX, (i - 1 + (t - e) / (c - e)) / 2);
}

CDoublePoint CEllipticalLaceGrid::FromLattice(const CDoublePoint& lattice) const
{
    double u = lattice.x;
    int count = GetColumnCount();
    if (count == 0)
        return PointAt(2 * lattice.y, u + m_innerX, u + m_innerY);
    double w = 2 * lattice.y;
    double whole = std::trunc(w), fraction = w - whole;
    // Interpolation runs forward from the lower column, so -2.5 becomes column -3 plus 0.5.
    if (fraction < -0.001) {
        whole -= 1;
        fraction += 1;
    }
    int column = Wrap(whole);
    double angle = m_angles[column];
    if (std::fabs(fraction) >= 0.0001) {
        // After the last column comes the full turn, not column 0's angle of 0, which would make
        // the interpolation run backwards.
        double next = column + 1 < count ? m_angles[column + 1] : LACE_TWO_PI;
        angle += (next - angle) * fraction;
    }
    return PointAt(angle, u + m_innerX, u + m_innerY);
}

void CEllipticalLaceGrid::ToLatticePair(CDoublePoint* a, CDoublePoint* b) const
{
    *a = ToLattice(*a);
    *b = ToLattice(*b);
    int count = GetColumnCount();
    if (count == 0)
        return;
    // A full turn is count / 2 in y, so a gap above a quarter of the count is more than half a
    // turn. With 40 columns, y values 1 and 19 become 1 and -1; FromLattice accepts the negative
    // value.
    if (b->y - a->y > count / 4)
        b->y -= count / 2;
    else if (a->y - b->y > count / 4)
        b->y += count / 2;
}

void CEllipticalLaceGrid::SetGridAngleDegrees(int degrees)
{
    CLaceGrid::SetGridAngleDegrees(degrees);
    BuildPinAngleTable();
}

void CEllipticalLaceGrid::ForEachPin(const LacePinVisitor& visit) const
{
    long long budget = ScanLimit();
    // Each pin and each column uses up budget, so columns that hold no pins also bring the scan to
    // an end.
    for (size_t i = 0; i < m_angles.size() && budget > 0; i++) {
        double grow = i % 2 != 0 ? 0.5 : 0.0;
        double rx = m_innerX + grow, ry = m_innerY + grow;
        // Testing rx is enough, because ry grows with it. Inner 10 and outer 12 give 10, 11, 12 in
        // even columns and 10.5, 11.5 in odd ones.
        for (; rx <= m_outerX && budget > 0; rx += 1, ry += 1, budget--)
            visit(PointAt(m_angles[i], rx, ry));
        budget--;
    }
}

BOOL CEllipticalLaceGrid::Save(CStream* stream) const
{
    return SaveSectionChunks(stream, {LACE_ELLIPSE_TAG_GEOMETRY, LACE_ELLIPSE_TAG_BASE, LACE_ELLIPSE_TAG_MULTIPLE},
                          {m_innerX, m_outerX, m_innerY, m_outerY, m_centre.x, m_centre.y}, m_multiple);
}

BOOL CEllipticalLaceGrid::Load(CStream* stream)
{
    // The targets stand in the order in which Save lists the values; change both together.
    LoadSectionChunks(stream, {LACE_ELLIPSE_TAG_GEOMETRY, LACE_ELLIPSE_TAG_BASE, LACE_ELLIPSE_TAG_MULTIPLE},
                   {&m_innerX, &m_outerX, &m_innerY, &m_outerY, &m_centre.x, &m_centre.y}, &m_multiple);
    BuildPinAngleTable();
    return TRUE;
}
