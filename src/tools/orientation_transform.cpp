/*
 * Turns, mirrors and moves cell positions, cells, part-stitch records and line ends by one stored
 * orientation code. The quarter table must agree with the swaps and negations used for positions,
 * or cells would land correctly with their contents facing the wrong way. Stitch records reuse the
 * cell mapping for their halves, while line ends go to TransformOrientedLine.
 * GetOrientedBlockOrigin gives the origin to use when a block is placed by its top-left cell.
 */
#include "tools/orientation_transform.h"

#include "chart/cell.h"
#include "tools/point_transform.h"

namespace {

// Positions may come from files: negation and sums wrap in 32 bits, as
// the stored values do, instead of overflowing.
unsigned Neg(int v) { return 0u - (unsigned)v; }

// Keeps a code usable as a row of the eight-row table: 8 or -1 becomes 0.
int ValidOrientation(int orientation)
{
    return orientation >= 0 && orientation <= 7 ? orientation : 0;
}

// Per orientation, the destination of the quarters numbered clockwise
// from the top-left (0 TL, 1 TR, 2 BR, 3 BL).
constexpr int kQuarterDestination[8][4] = {
    {0, 1, 2, 3}, {3, 0, 1, 2}, {2, 3, 0, 1}, {1, 2, 3, 0},
    {1, 0, 3, 2}, {2, 1, 0, 3}, {3, 2, 1, 0}, {0, 3, 2, 1},
};
// The clockwise quarter numbers as the cell's byte indices and as the
// record's parts.
constexpr int kQuarterByte[4] = {CCell::TOP_LEFT, CCell::TOP_RIGHT, CCell::BOTTOM_RIGHT, CCell::BOTTOM_LEFT};
constexpr int kQuarterPart[4] = {CStitchCell::PART_TL, CStitchCell::PART_TR, CStitchCell::PART_BR,
                                 CStitchCell::PART_BL};

} // namespace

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
    unsigned tx = (unsigned)x, ty = (unsigned)y;
    // Unknown codes reach the default, so the raw code serves here. With origin (10, 20) and code
    // 1, cell (2, 0) goes to (10, 18).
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

CCell COrientationTransform::TransformCell(const CCell& cell) const
{
    if (cell.IsAll(0))
        return cell;
    const int o = ValidOrientation(m_orientation);
    CCell result;
    // Under code 1 the top-left quarter, number 0, has destination 3, so its colour moves to the
    // bottom left.
    for (int q = 0; q < 4; q++)
        result.SetQuarter(kQuarterByte[kQuarterDestination[o][q]], cell.GetQuarter(kQuarterByte[q]));
    return result;
}

CStitchCell COrientationTransform::TransformStitchObject(const CStitchCell& record) const
{
    CStitchCell result;
    if (record.IsEmpty())
        return result;
    const int o = ValidOrientation(m_orientation);

    // The halves as one four-quarter cell, turned like a cell.
    const int top = record.GetPart(CStitchCell::PART_TOP)->GetQuarter(0);
    const int bottom = record.GetPart(CStitchCell::PART_BOTTOM)->GetQuarter(0);
    const int left = record.GetPart(CStitchCell::PART_LEFT)->GetQuarter(0);
    const int right = record.GetPart(CStitchCell::PART_RIGHT)->GetQuarter(0);
    const bool horizontalSource = top != 0 || bottom != 0;
    const bool hasHalves = horizontalSource || left != 0 || right != 0;
    if (hasHalves) {
        CCell halves;
        if (top) {
            halves.SetQuarter(CCell::TOP_LEFT, top);
            halves.SetQuarter(CCell::TOP_RIGHT, top);
        }
        if (bottom) {
            halves.SetQuarter(CCell::BOTTOM_LEFT, bottom);
            halves.SetQuarter(CCell::BOTTOM_RIGHT, bottom);
        }
        if (left) {
            halves.SetQuarter(CCell::TOP_LEFT, left);
            halves.SetQuarter(CCell::BOTTOM_LEFT, left);
        }
        if (right) {
            halves.SetQuarter(CCell::TOP_RIGHT, right);
            halves.SetQuarter(CCell::BOTTOM_RIGHT, right);
        }
        const CCell turned = TransformCell(halves);
        // Odd codes swap x and y, so a top and bottom pair becomes left and right; even codes keep
        // its direction.
        const bool exchangesAxes = (o & 1) != 0;
        const bool horizontalResult = horizontalSource != exchangesAxes;
        // The top-left quarter belongs to both the top and left halves, the bottom-right to both
        // the bottom and right, so these corners give the pair whichever way it runs. A lone top
        // half of colour 5 under code 1 gives first 5 and second 0.
        const CCell first(turned.GetTopLeft()), second(turned.GetBottomRight());
        // Both halves of the pair are set, so setting them cannot clear
        // each other; the quarters come afterwards.
        *result.GetPart(horizontalResult ? CStitchCell::PART_TOP : CStitchCell::PART_LEFT) = first;
        *result.GetPart(horizontalResult ? CStitchCell::PART_BOTTOM : CStitchCell::PART_RIGHT) = second;
    }
    // Empty quarter parts are skipped, so they write nothing over the halves placed above.
    for (int q = 0; q < 4; q++) {
        const CCell& part = *record.GetPart(kQuarterPart[q]);
        if (part.IsNotAll(0))
            *result.GetPart(kQuarterPart[kQuarterDestination[o][q]]) = part;
    }
    return result;
}

BOOL COrientationTransform::TransformLine(const CDoublePoint& a, const CDoublePoint& b, CDoublePoint* outA,
                                          CDoublePoint* outB) const
{
    return TransformOrientedLine(m_originX, m_originY, ValidOrientation(m_orientation), m_scale, a, b, outA, outB);
}

// Finds where source cell (0, 0) must land. Where the mapping negates a source axis, the origin
// moves by that extent less one. For a 3 x 2 block at (10, 20) under code 1 the origin is (10,
// 22), and source cell (2, 0) reaches (10, 20).
void GetOrientedBlockOrigin(int orientation, int width, int height, int left, int top, int* originX, int* originY)
{
    int x = left, y = top;
    switch (orientation) {
    case 1: y = top + width - 1; break;
    case 2: x = left + width - 1; y = top + height - 1; break;
    case 3: x = left + height - 1; break;
    case 4: x = left + width - 1; break;
    case 5: x = left + height - 1; y = top + width - 1; break;
    case 6: y = top + height - 1; break;
    default: break;
    }
    *originX = x;
    *originY = y;
}
