// CPointTransform: places points and lines given in cells (doubles) in one
// of the eight orientations at an integer scale about a centre, then moves
// them to an origin. Also the line mapping of an orientation transform in
// whole cells, which lands lines on the cells the cell mapping puts the
// cells on.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

class CPointTransform {
public:
    CPointTransform(double centreX, double centreY, double originX, double originY, int orientation, int scale)
        : m_centreX(centreX), m_centreY(centreY), m_originX(originX), m_originY(originY),
          m_orientation(orientation), m_scale(scale) {}
    ~CPointTransform() {}

    // Turned or mirrored by the orientation and added to the origin; no
    // centre and no scale.
    void TransformPoint(double x, double y, double* outX, double* outY) const;
    // Both ends relative to the centre, scaled, turned and moved to the
    // origin; a negated coordinate moves one cell over, so lines stay on
    // the edges of the cells they bordered. Always TRUE.
    BOOL TransformLine(const CDoublePoint& a, const CDoublePoint& b, CDoublePoint* outA, CDoublePoint* outB) const;
    // One point as TransformLine maps an end. Codes 11 and 18 mirror across
    // the falling diagonal through the origin, 12 and 14 across the rising
    // one; other codes outside 0..7 only move.
    CDoublePoint Place(const CDoublePoint& p) const;

private:
    double m_centreX;
    double m_centreY;
    double m_originX;
    double m_originY;
    int m_orientation;
    int m_scale;
};

// A line end in cells scaled (a negative scale divides) and turned by the
// orientation onto the destination cell (ox, oy): a negated coordinate is
// a cell edge and moves to the other side of its cell, so ends land on the
// cells the cell mapping puts the cells on.
CDoublePoint OrientScaledPoint(const CDoublePoint& p, int orientation, int scale, double ox, double oy);

// The line mapping of COrientationTransform: origin in half cells (twice
// the destination cell), ends in cells, scaled then turned. Always TRUE.
BOOL TransformOrientedLine(int originX, int originY, int orientation, int scale, const CDoublePoint& a,
                           const CDoublePoint& b, CDoublePoint* outA, CDoublePoint* outB);
