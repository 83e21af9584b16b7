// The straight lattice shared by rectangular and corner sections: rows a
// = 0.5 / tan(grid angle) apart, pins one cell apart within a row and
// alternate rows shifted by half a cell, all turned about the origin.
#include "stitches/lace_grid_straight.h"

#include "foundation/geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// fmod keeps the sign, so an odd negative row gives -1; comparing with 0 covers both signs.
bool IsOdd(double whole) { return std::fmod(whole, 2.0) != 0; }

} // namespace

// Turns the point back into the unrotated lattice, compares the two pins that bracket it and turns
// the nearer one forward again. Even rows hold pins at whole cells from the origin, odd rows at
// half cells. At 45 degrees, with no rotation and the origin at 0, a is 0.5: (2.2, 0.1) gives the
// candidates (2, 0) and (2.5, 0.5) and snaps to (2, 0).
void CLaceGrid::SnapToStraightPin(CDoublePoint* point, double left) const
{
    double a = RowDistance();
    CDoublePoint q = RotateAboutOrigin(*point, -1);
    double n = std::floor((q.y - m_origin.y) / a);
    double yLow = n * a + m_origin.y;
    double yHigh = yLow + a;
    double f = std::fmod(q.x - m_origin.x, 0.5);
    double d = q.x - f;
    CDoublePoint A, B;
    if (q.x - m_origin.x >= 0) {
        A.x = d;
        B.x = d + 0.5;
    } else {
        B.x = d;
        A.x = d - 0.5;
        // When sameWhole holds, A is the whole-cell column right of the origin but B is left of
        // it. Adding one flips the parity test to match; yLow and yHigh are already set and do not
        // move.
        n += 1;
    }
    A.y = yHigh;
    B.y = yLow;
    // Each candidate goes onto the row whose parity matches its column.
    bool sameWhole = std::trunc(A.x - m_origin.x) == std::trunc(B.x - m_origin.x);
    if ((IsOdd(n) && !sameWhole) || (!IsOdd(n) && sameWhole)) {
        A.y = yLow;
        B.y = yHigh;
    }
    CDoublePoint pick = PointDistance(q, A) <= PointDistance(q, B) ? A : B;
    pick = RotateAboutOrigin(pick, 1);
    if (pick.x < left)
        pick.x = left;
    *point = pick;
}

// pins[0] is the caller's. Without rotation the others lie at (0.5, a), (0, 2a) and (-0.5, a) from
// it. Bit i - 1 of the result marks pins[i] as outside the section, so 5 means that both side pins
// are out.
int CLaceGrid::GetStraightDiamondPins(CDoublePoint pins[4]) const
{
    double a = RowDistance();
    double g = m_gridAngle, r = m_rotation;
    double b = std::hypot(0.5, a);
    CDoublePoint p = pins[0];
    pins[1] = CDoublePoint(p.x + b * std::cos(g + r - LACE_HALF_PI), p.y - b * std::sin(g + r - LACE_HALF_PI));
    pins[2] = CDoublePoint(p.x + 2 * a * std::sin(r), p.y + 2 * a * std::cos(r));
    pins[3] = CDoublePoint(p.x + b * std::sin(r - g), p.y + b * std::cos(r - g));
    int flags = 0;
    for (int i = 1; i <= 3; i++)
        if (!ContainsPoint(pins[i]))
            flags |= 1 << (i - 1);
    return flags;
}

double CLaceGrid::SnapToStraightEdge(CDoublePoint* point, const CDoublePoint* corners, int count) const
{
    double m = 0;
    int best = -1;
    for (int i = 0; i < count; i++) {
        double d = PointSegmentDistance(*point, corners[i], corners[(i + 1) % count]);
        if (best < 0 || d < m) {
            m = d;
            best = i;
        }
    }
    // The negated test also turns away a NaN distance. The point is still untouched here.
    if (best < 0 || !(m <= 0.2))
        return 0.0;
    CDoublePoint s = corners[best], e = corners[(best + 1) % count];
    double length = PointDistance(s, e);
    double along = PointDistance(*point, s);
    // Pythagoras turns the distance from the edge's start into the distance along the edge;
    // rounding can take the difference just below zero, hence the guard on the square root.
    along = along * along - m * m;
    // A zero-length edge (an empty outline) leaves the point at its start.
    *point = length > 0 ? s + (e - s) * (std::sqrt(along > 0 ? along : 0) / length) : s;
    SnapToPin(point);
    return m;
}

int CLaceGrid::CountStraightColumnPins(const CDoublePoint& from, const CDoublePoint& to) const
{
    // Rounds to the nearest number of gaps and adds two: with a spacing of 1, a distance of 2.8
    // gives 5.
    return TruncToInt(PointDistance(from, to) / GetColumnPinSpacing() + 2.5);
}

int CLaceGrid::CountStraightRowPins(const CDoublePoint& from, const CDoublePoint& to)
{
    return TruncToInt(PointDistance(from, to) + 2);
}

BOOL CStraightLaceGrid::SnapToPin(CDoublePoint* point) const
{
    SnapToStraightPin(point, m_left);
    return TRUE;
}

// Pins of one column lie on every second row, so this is twice the row distance.
double CStraightLaceGrid::GetColumnPinSpacing() const { return 1 / std::tan(m_gridAngle); }

void CStraightLaceGrid::GetBounds(double* left, double* top, double* right, double* bottom) const
{
    *left = m_left;
    *top = m_top;
    *right = m_right;
    *bottom = m_bottom;
}

BOOL CStraightLaceGrid::CropBounds(int left, int top, int right, int bottom)
{
    // Bounds that only share an edge do not meet. The test comes first so that a FALSE return
    // changes nothing.
    if (left >= m_right || right <= m_left || top >= m_bottom || bottom <= m_top)
        return FALSE;
    TakeAnchorAsOrigin();
    // Bounds from 10 to 50 cut to 20 to 40 become 0 to 20.
    m_left = std::max(m_left, (double)left) - left;
    m_top = std::max(m_top, (double)top) - top;
    m_right = std::min(m_right, (double)right) - left;
    m_bottom = std::min(m_bottom, (double)bottom) - top;
    return TRUE;
}

void CStraightLaceGrid::MoveBounds(double dx, double dy)
{
    TakeAnchorAsOrigin();
    m_left += dx;
    m_right += dx;
    m_top += dy;
    m_bottom += dy;
}
