/*
 * Turns points about a fixed centre, with sine and cosine worked out once so that one object
 * serves many points cheaply.
 */
#include "tools/rotation_transform.h"

#include <cmath>

CRotationTransform::CRotationTransform(double angle, const CDoublePoint& centre)
    : m_cos(std::cos(angle)), m_sin(std::sin(angle)), m_centre(centre)
{
}

CDoublePoint CRotationTransform::TransformPoint(const CDoublePoint& p) const
{
    const double dx = p.x - m_centre.x, dy = p.y - m_centre.y;
    // A quarter turn about (0, 0) takes (1, 0) to (0, -1), upwards on screen.
    return CDoublePoint(m_centre.x + m_cos * dx + m_sin * dy, m_centre.y + m_cos * dy - m_sin * dx);
}

BOOL CRotationTransform::TransformLine(const CDoublePoint& a, const CDoublePoint& b, CDoublePoint* outA,
                                       CDoublePoint* outB) const
{
    if (outA)
        *outA = TransformPoint(a);
    if (outB)
        *outB = TransformPoint(b);
    return TRUE;
}
