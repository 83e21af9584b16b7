// CTextTransform: maps laid-out text onto its box on the page when the
// box is turned by a quarter, half or three-quarter turn (clockwise, y
// downward).
#pragma once

#include "platform/base/geometry_types.h"
#include "platform/base/windows_types.h"

class CTextTransform {
public:
    CTextTransform() = default;
    CTextTransform(int rotation, int width, int height) : m_rotation(rotation), m_width(width), m_height(height) {}
    CTextTransform(int rotation, int originX, int originY, int width, int height)
        : m_rotation(rotation), m_width(width), m_height(height), m_originX(originX), m_originY(originY)
    {
    }

    CPoint MapPoint(int x, int y) const;
    void MapPoint(CPoint* point) const { *point = MapPoint(point->x, point->y); }
    // A point packed as two 16-bit values, x low.
    DWORD MapPoint(DWORD packed) const;
    int GetAngle() const;
    int GetContentWidth() const { return m_rotation == 1 || m_rotation == 3 ? m_height : m_width; }
    int GetContentHeight() const { return m_rotation == 1 || m_rotation == 3 ? m_width : m_height; }
    int GetRotation() const { return m_rotation; }

private:
    int m_rotation = 0;
    int m_width = 1000;
    int m_height = 1000;
    int m_originX = 0;
    int m_originY = 0;
};
