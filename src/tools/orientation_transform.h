// COrientationTransform: places copied design content at a destination in
// one of the eight orientation codes (0 unchanged, 1 quarter turn
// anticlockwise, 2 half turn, 3 quarter turn clockwise, 4 mirror
// left-right, 5 reflection across the rising diagonal, 6 mirror
// top-bottom, 7 reflection across the falling diagonal) at an integer
// scale: cell positions, cell colours, part-stitch records and line ends.
// Any other code behaves as 0.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

class CCell;
class CStitchCell;

class COrientationTransform {
public:
    COrientationTransform() = default;
    COrientationTransform(int originX, int originY, int orientation, int scale)
        : m_originX(originX), m_originY(originY), m_orientation(orientation), m_scale(scale) {}
    ~COrientationTransform() {}

    // The source size is not needed by the position mapping; the scale is
    // kept for the callers that scale themselves.
    void Set(int width, int height, int originX, int originY, int orientation, int scale);
    // (x, y) relative to the source's top-left cell, turned or mirrored by
    // the orientation, plus the origin.
    void TransformPosition(int x, int y, int* outX, int* outY) const;
    // The quarters moved to where the orientation turns them; an empty
    // cell stays empty.
    CCell TransformCell(const CCell& cell) const;
    // The quarters of the record moved as TransformCell moves them; its
    // halves turned into the pair (top and bottom, or left and right) the
    // orientation makes of them.
    CStitchCell TransformStitchObject(const CStitchCell& record) const;
    // Line ends in cells, scaled and turned onto the destination cell,
    // which is the origin halved (callers pass twice the cell). Always
    // TRUE.
    BOOL TransformLine(const CDoublePoint& a, const CDoublePoint& b, CDoublePoint* outA, CDoublePoint* outB) const;

    int GetOrientation() const { return m_orientation; }
    int GetScale() const { return m_scale; }

private:
    int m_originX = 0;
    int m_originY = 0;
    int m_orientation = 0;
    int m_scale = 1;
};

// The origin at which a width x height block, placed in the orientation,
// has its top-left cell at (left, top).
void GetOrientedBlockOrigin(int orientation, int width, int height, int left, int top, int* originX, int* originY);
