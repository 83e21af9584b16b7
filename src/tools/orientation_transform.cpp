#include "tools/orientation_transform.h"

void COrientationTransform::Set(int width, int height, int originX, int originY, int orientation, int scale)
{
    (void)width;
    (void)height;
    m_originX = originX;
    m_originY = originY;
    m_orientation = orientation;
    m_scale = scale;
}

void COrientationTransform::TransformPosition(int x, int y, int* outX, int* outY) const
{
    int tx = x, ty = y;
    switch (m_orientation) {
    case 1: tx = y; ty = -x; break;
    case 2: tx = -x; ty = -y; break;
    case 3: tx = -y; ty = x; break;
    case 4: tx = -x; ty = y; break;
    case 5: tx = -y; ty = -x; break;
    case 6: tx = x; ty = -y; break;
    case 7: tx = y; ty = x; break;
    default: break;
    }
    *outX = m_originX + tx;
    *outY = m_originY + ty;
}
