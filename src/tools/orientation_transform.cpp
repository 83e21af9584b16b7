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

namespace {
// Positions may come from files: negation and sums wrap in 32 bits, as
// the stored values do, instead of overflowing.
unsigned Neg(int v) { return 0u - (unsigned)v; }
} // namespace

void COrientationTransform::TransformPosition(int x, int y, int* outX, int* outY) const
{
    unsigned tx = (unsigned)x, ty = (unsigned)y;
    switch (m_orientation) {
    case 1: tx = (unsigned)y; ty = Neg(x); break;
    case 2: tx = Neg(x); ty = Neg(y); break;
    case 3: tx = Neg(y); ty = (unsigned)x; break;
    case 4: tx = Neg(x); ty = (unsigned)y; break;
    case 5: tx = Neg(y); ty = Neg(x); break;
    case 6: tx = (unsigned)x; ty = Neg(y); break;
    case 7: tx = (unsigned)y; ty = (unsigned)x; break;
    default: break;
    }
    *outX = (int)((unsigned)m_originX + tx);
    *outY = (int)((unsigned)m_originY + ty);
}
