/*
 * Keeps a tally as a centre, a size and an angle, and works out its corners only when they are
 * needed. Moves, turns and lattice steps change just the centre and the angle; the hit and
 * selection tests derive the four corners, or the upright box around them, afresh from those
 * fields. The tests also consult the active document's layer state, so their answers depend on
 * more than the tally. Saving and loading pass the five numbers through one tagged chunk in a
 * fixed order.
 */
#include "chart/tally.h"

#include "chart/layer_state.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/geometry.h"
#include "foundation/streams.h"
#include "stitches/lace_grid.h"
#include "stitches/lace_grid_lookup.h"
#include "tools/freehand_outline.h"
#include "tools/point_transform.h"

#include <algorithm>
#include <cmath>

namespace {

// With y growing downwards a positive angle turns counterclockwise on the screen: a quarter turn
// about (0, 0) takes (1, 0) to (0, -1), as orientation code 1 does in OrientPoint.
CDoublePoint TurnAbout(const CDoublePoint& p, const CDoublePoint& centre, double a)
{
    double dx = p.x - centre.x, dy = p.y - centre.y;
    double c = std::cos(a), s = std::sin(a);
    return CDoublePoint(centre.x + c * dx + s * dy, centre.y + c * dy - s * dx);
}

} // namespace

BOOL IsTallyLayerVisible()
{
    CTavelDoc* document = GetActiveDocument();
    return !document || document->GetLayerState().IsLayerVisible(TALLY_LAYER) ? TRUE : FALSE;
}

BOOL IsTallyLayerFaint()
{
    CTavelDoc* document = GetActiveDocument();
    return document && document->GetLayerState().IsLayerFaint(TALLY_LAYER) ? TRUE : FALSE;
}

// Codes 0 to 3 are quarter turns, and 4 to 7 are the same four with x mirrored afterwards. About
// (0, 0), code 1 takes (2, 1) to (1, -2) and code 5 takes it to (-1, -2). Only the low three bits
// of the code count, so the default case is code 7.
void OrientPoint(int orientation, int originX, int originY, int px, int py, int* x, int* y)
{
    switch (orientation & 7) {
    case 0: *x = originX + px; *y = originY + py; break;
    case 1: *x = originX + py; *y = originY - px; break;
    case 2: *x = originX - px; *y = originY - py; break;
    case 3: *x = originX - py; *y = originY + px; break;
    case 4: *x = originX - px; *y = originY + py; break;
    case 5: *x = originX - py; *y = originY - px; break;
    case 6: *x = originX + px; *y = originY - py; break;
    default: *x = originX + py; *y = originY + px; break;
    }
}

void CRotatedRectItem::Set(double width, double height, const CDoublePoint& centre, double angle)
{
    m_width = width;
    m_height = height;
    m_centre = centre;
    m_angle = angle;
}

void CRotatedRectItem::GetCorners(CDoublePoint corners[4]) const
{
    double hw = m_width / 2, hh = m_height / 2;
    const CDoublePoint unturned[4] = {
        CDoublePoint(m_centre.x - hw, m_centre.y - hh), CDoublePoint(m_centre.x - hw, m_centre.y + hh),
        CDoublePoint(m_centre.x + hw, m_centre.y + hh), CDoublePoint(m_centre.x + hw, m_centre.y - hh)};
    for (int i = 0; i < 4; i++)
        corners[i] = TurnAbout(unturned[i], m_centre, m_angle);
}

// The upright box around the turned corners: a tally 2 wide and 1 high at a quarter turn spans 1
// in x and 2 in y.
CDoubleBounds CRotatedRectItem::GetBounds() const
{
    CDoublePoint c[4];
    GetCorners(c);
    CDoubleBounds b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (int i = 1; i < 4; i++) {
        b.left = std::min(b.left, c[i].x);
        b.right = std::max(b.right, c[i].x);
        b.top = std::min(b.top, c[i].y);
        b.bottom = std::max(b.bottom, c[i].y);
    }
    return b;
}

void CRotatedRectItem::Offset(double dx, double dy)
{
    m_centre.x += dx;
    m_centre.y += dy;
}

void CRotatedRectItem::Offset(int dx, int dy)
{
    Offset((double)dx, (double)dy);
}

void CRotatedRectItem::Rotate(double a)
{
    m_angle += a;
    // The centre turns by the same amount as the angle, so the corners move as one rigid shape.
    m_centre = TurnAbout(m_centre, CDoublePoint(), a);
}

void CRotatedRectItem::TransformByOrientation(int orientation, int scale)
{
    // The centre as a point of the placement transform with origin (0, 0):
    // turned or mirrored, then enlarged or reduced by the scale code.
    m_centre = OrientAndScale(m_centre, orientation, scale);
    // A mirror reverses the sense of the angle, hence the subtractions. Codes 4 and 6 can share a
    // formula, as can 5 and 7, because their results differ by a half turn, which leaves a
    // rectangle unchanged.
    switch (orientation & 7) {
    case 1: m_angle += 1.57079632675; break;
    case 2: m_angle += 3.1415926535; break;
    case 3: m_angle += 4.71238898025; break;
    case 4:
    case 6: m_angle = 3.1415926535 - m_angle; break;
    case 5:
    case 7: m_angle = 1.57079632675 - m_angle; break;
    default: break;
    }
}

BOOL CRotatedRectItem::IsInsideRect(int left, int top, int right, int bottom) const
{
    if (!IsTallyLayerVisible())
        return FALSE;
    CDoubleBounds b = GetBounds();
    // The right and bottom limits are exclusive: with left 0 and right 10, a tally edge at 0 is
    // inside and one at 10 is not.
    return (left <= b.left && b.left < right && top <= b.top && b.top < bottom && left <= b.right &&
            b.right < right && top <= b.bottom && b.bottom < bottom)
               ? TRUE
               : FALSE;
}

BOOL CRotatedRectItem::IsInside(const CDoublePoint& a, const CDoublePoint& b, BOOL polygon) const
{
    if (!IsTallyLayerVisible())
        return FALSE;
    if (polygon) {
        CDoublePoint corners[4];
        GetCorners(corners);
        for (const CDoublePoint& corner : corners)
            if (!IsPointInFreehandOutline(corner))
                return FALSE;
        return TRUE;
    }
    const CDoubleBounds r = GetBounds();
    // a has to hold the smaller coordinates and b the larger; they are not sorted here, and a
    // reversed pair contains nothing.
    auto within = [](double v, double low, double high) { return low <= v && v < high; };
    return within(r.left, a.x, b.x) && within(r.right, a.x, b.x) && within(r.top, a.y, b.y) &&
                   within(r.bottom, a.y, b.y)
               ? TRUE
               : FALSE;
}

BOOL CRotatedRectItem::ContainsPoint(const CDoublePoint& p) const
{
    if (!IsTallyLayerVisible())
        return FALSE;
    CDoublePoint c[4];
    GetCorners(c);
    // A point less than a quarter of a cell from an edge is a hit even outside the rectangle,
    // which keeps thin tallies easy to pick. The mask joins the last corner back to the first.
    for (int i = 0; i < 4; i++)
        if (PointSegmentDistance(p, c[i], c[(i + 1) & 3]) < 0.25)
            return TRUE;
    double sum = 0;
    for (int i = 0; i < 4; i++)
        sum += TurnAngle(c[i], p, c[(i + 1) & 3]);
    // The angles the edges subtend at p add up to a full turn inside and to none outside, give or
    // take whole double turns. Those are taken off first: three turns become one and two become
    // zero, and half a turn then separates the cases.
    sum = std::fabs(sum);
    while (sum > 9.4247779605)
        sum -= 12.566370614;
    sum = std::fabs(sum);
    return sum > 3.1415926535 ? TRUE : FALSE;
}

void CRotatedRectItem::SnapToLattice(const CDoublePoint& point)
{
    CLaceGrid* grid = FindActiveLaceGridAt(point);
    if (!grid)
        return;
    // A copied centre is a lattice offset from the point it is placed at.
    m_centre = grid->StepInLattice(point, m_centre);
    // Read after the centre has moved, since the grid's angle is asked for at the new place.
    m_angle = grid->GetAngleAt(m_centre);
}

void CRotatedRectItem::MakeGridRelative(const CDoublePoint& origin)
{
    CLaceGrid* grid = FindActiveLaceGridAt(m_centre);
    if (!grid)
        return;
    // Both points go through the grid found at the old centre, so that their difference is an
    // offset within one lattice.
    m_centre = grid->ToLattice(m_centre) - grid->ToLattice(origin);
    m_angle = 0;
}

void CRotatedRectItem::TransformForPaste(int kind, int scale, double dx, double dy, double ox, double oy)
{
    // The lattice step and the angle lookup come before the placement below, so they work on the
    // centre as it was before being placed.
    if (CLaceGrid* grid = FindActiveLaceGridAt(CDoublePoint(dx, dy))) {
        m_centre = grid->StepInLattice(m_centre, CDoublePoint());
        m_angle = grid->GetAngleAt(m_centre);
    }
    // Placed as the paste places line ends.
    m_centre = CPointTransform(-dx, -dy, ox, oy, kind, scale).Place(m_centre);
    if (kind == 11 || kind == 12 || kind == 14 || kind == 18)
        m_angle += 1.57079632675;
}

BOOL CRotatedRectItem::Save(CStream* stream) const
{
    {
        // The inner block ends the chunk before the end mark is written after it. Load reads the
        // five values back by position, so their order must match there.
        CChunkWriter chunk(stream, TALLY_CHUNK_TAG);
        WriteDouble(stream, m_width);
        WriteDouble(stream, m_height);
        WriteDouble(stream, m_centre.x);
        WriteDouble(stream, m_centre.y);
        WriteDouble(stream, m_angle);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CRotatedRectItem::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == TALLY_CHUNK_TAG) {
            double v[5];
            BOOL ok = TRUE;
            for (double& d : v)
                ok = ok && ReadDouble(chunk, &d);
            if (ok)
                Set(v[0], v[1], CDoublePoint(v[2], v[3]), v[4]);
        }
    });
    return TRUE;
}
