/*
 * Converts doubles to integers with a defined result for every input, and finds points on an
 * ellipse, where the integer forms round the double one.
 */
#include "foundation/points.h"

#include <climits>
#include <cmath>

int TruncToInt(double v)
{
    // The int range is [-2^31, 2^31); anything outside, and NaN, gives the
    // "indefinite integer" INT_MIN.
    if (!(v > -2147483649.0 && v < 2147483648.0))
        return INT_MIN;
    // The fraction is dropped toward zero, so RoundHalfUp turns 2.5 into 3 and -2.5 into -2.
    return (int)v;
}

CDoublePoint CEllipseArc::PointAt(double angle) const
{
    return CDoublePoint(centreX + radiusX * std::cos(angle), centreY + radiusY * std::sin(angle));
}

void CEllipseArc::PointAt(double angle, CShortPoint* out) const
{
    CDoublePoint p = PointAt(angle);
    *out = CShortPoint((short)RoundHalfUp(p.x), (short)RoundHalfUp(p.y));
}

void CEllipseArc::PointAt(double angle, CIntPoint* out) const
{
    CDoublePoint p = PointAt(angle);
    *out = CIntPoint(RoundHalfUp(p.x), RoundHalfUp(p.y));
}
