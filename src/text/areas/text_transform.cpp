/*
 * Turns points about the box origin, in plain or packed form; a rotation other than 1, 2 or 3
 * leaves them unchanged.
 */
#include "text/areas/text_transform.h"

CPoint CTextTransform::MapPoint(int x, int y) const
{
    const int dx = x - m_originX, dy = y - m_originY;
    CPoint p(dx, dy);
    switch (m_rotation) {
    // With a width of 100, offset (0, 0) goes to (99, 0), the last column inside.
    case 1: p = CPoint(m_width - 1 - dy, dx); break;
    case 2: p = CPoint(m_width - 1 - dx, m_height - 1 - dy); break;
    case 3: p = CPoint(dy, m_height - 1 - dx); break;
    default: break;
    }
    return CPoint(p.x + m_originX, p.y + m_originY);
}

DWORD CTextTransform::MapPoint(DWORD packed) const
{
    // The casts keep negative coordinates: 0xFFFF reads as -1.
    const CPoint p = MapPoint((short)LOWORD(packed), (short)HIWORD(packed));
    return MAKELONG((WORD)p.x, (WORD)p.y);
}

int CTextTransform::GetAngle() const
{
    switch (m_rotation) {
    case 1: return 90;
    case 2: return 180;
    case 3: return 270;
    default: return 0;
    }
}
