// CRotationTransform: turns points by an angle (radians) about a centre in
// cells; y grows downwards, so a positive angle turns anticlockwise on
// screen.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

class CRotationTransform {
public:
    CRotationTransform(double angle, const CDoublePoint& centre);

    CDoublePoint TransformPoint(const CDoublePoint& p) const;
    // Both ends turned; always TRUE.
    BOOL TransformLine(const CDoublePoint& a, const CDoublePoint& b, CDoublePoint* outA, CDoublePoint* outB) const;

private:
    double m_cos;
    double m_sin;
    CDoublePoint m_centre;
};
