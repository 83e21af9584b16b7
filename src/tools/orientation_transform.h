// COrientationTransform: maps cell positions of a source block into a
// destination by one of the eight orientation codes (0 unchanged, 1..3
// quarter turns, 4..7 with a mirror) and adds the destination origin.
#pragma once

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

    int GetOrientation() const { return m_orientation; }
    int GetScale() const { return m_scale; }

private:
    int m_originX = 0;
    int m_originY = 0;
    int m_orientation = 0;
    int m_scale = 1;
};
