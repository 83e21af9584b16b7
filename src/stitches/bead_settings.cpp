/*
 * Keeps the numbers that define a bead lattice and converts between design units and bead units.
 * Setting a pattern also sets the row grouping and the angle; the conversions and cell sizes then
 * depend on the aspect and on whether the pattern is a brick one. Extend and CropTo move the
 * origin along with the area, so that beads stay on their centres. Save and Load carry this state
 * as one chunk, while the reference length and diameter stay outside it.
 */
#include "stitches/bead_settings.h"

#include "foundation/streams.h"

#include <cstring>

const char* const BeadPatternNames[7] = {
    "Peyote", "Brick", "Square", "Two drop peyote", "Two drop brick", "Three drop peyote", "Three drop brick",
};

namespace {

constexpr int kRowsPerGroup[7] = {1, 1, 0, 2, 2, 3, 3};
constexpr double kHalfPi = 1.57079632675;

} // namespace

void CBeadSettings::SetPattern(int pattern)
{
    if (pattern < 0 || pattern > 6)
        return;
    // Must come before the angle is chosen, since IsBrickPattern reads m_pattern.
    m_pattern = pattern;
    m_rowsPerGroup = kRowsPerGroup[pattern];
    m_angle = IsBrickPattern() ? 0.0 : kHalfPi;
}

void CBeadSettings::SetPatternByName(const char* name)
{
    for (int i = 0; i < 7; ++i)
        if (std::strcmp(name, BeadPatternNames[i]) == 0) {
            SetPattern(i);
            return;
        }
}

double CBeadSettings::GetBeadCellWidth() const
{
    return IsBrickPattern() ? 1.0 : 1.0 / m_aspect;
}

double CBeadSettings::GetBeadCellHeight() const
{
    return IsBrickPattern() ? 1.0 / m_aspect : 1.0;
}

CDoublePoint CBeadSettings::DesignToBeadUnits(const CDoublePoint& p) const
{
    CDoublePoint d = p - m_origin;
    if (IsBrickPattern())
        return CDoublePoint(d.x, d.y * m_aspect);
    return CDoublePoint(d.x * m_aspect, d.y);
}

CDoublePoint CBeadSettings::BeadUnitsToDesign(const CDoublePoint& u) const
{
    // A zero aspect comes only from a damaged file; it maps one to one.
    double aspect = m_aspect != 0.0 ? m_aspect : 1.0;
    if (IsBrickPattern())
        return CDoublePoint(u.x, u.y / aspect) + m_origin;
    return CDoublePoint(u.x / aspect, u.y) + m_origin;
}

// With a brick pattern, origin 0 and aspect 0.8, moving (3, 3.125) by (0, 2) goes through bead
// units (3, 2.5) and (3, 4.5) to (3, 5.625), two rows of 1.25 further down.
CDoublePoint CBeadSettings::OffsetInBeadUnits(const CDoublePoint& offset, const CDoublePoint& p) const
{
    return BeadUnitsToDesign(offset + DesignToBeadUnits(p));
}

void CBeadSettings::GetArea(double* left, double* top, double* right, double* bottom) const
{
    *left = m_left;
    *top = m_top;
    *right = m_right;
    *bottom = m_bottom;
}

void CBeadSettings::SetArea(double left, double top, double right, double bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
}

BOOL CBeadSettings::IsInside(const CDoublePoint& p) const
{
    // Rotating a point there and back leaves small rounding errors, which must not push a bead on
    // the edge outside.
    constexpr double slack = 0.0005;
    return p.x >= m_left - slack && p.x <= m_right + slack && p.y >= m_top - slack && p.y <= m_bottom + slack
               ? TRUE
               : FALSE;
}

// Adding 5 on the left and 3 on the right of a 40 wide area moves the origin by 5 and the right
// edge to 48; the left edge keeps its value.
void CBeadSettings::Extend(double left, double right, double top, double bottom)
{
    OffsetOrigin(left, top);
    m_right += left + right;
    m_bottom += top + bottom;
}

void CBeadSettings::CropTo(const CDoublePoint& topLeft, const CDoublePoint& bottomRight)
{
    OffsetOrigin(-topLeft.x, -topLeft.y);
    m_left = m_top = 0.0;
    m_right = bottomRight.x - topLeft.x;
    m_bottom = bottomRight.y - topLeft.y;
}

BOOL CBeadSettings::Save(CStream* stream)
{
    {
        // Load reads the fields in this same order, so the two must change together.
        CChunkWriter chunk(stream, BEAD_SETTINGS_TAG);
        WriteDoublePoint(stream, m_origin);
        WriteInt(stream, m_pattern);
        WriteInt(stream, m_rowsPerGroup);
        WriteDouble(stream, m_left);
        WriteDouble(stream, m_top);
        WriteDouble(stream, m_right);
        WriteDouble(stream, m_bottom);
        WriteDouble(stream, m_angle);
        WriteDouble(stream, m_aspect);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CBeadSettings::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == BEAD_SETTINGS_TAG) {
            ReadDoublePoint(body, &m_origin);
            ReadInt(body, &m_pattern);
            ReadInt(body, &m_rowsPerGroup);
            ReadDouble(body, &m_left);
            ReadDouble(body, &m_top);
            ReadDouble(body, &m_right);
            ReadDouble(body, &m_bottom);
            ReadDouble(body, &m_angle);
            ReadDouble(body, &m_aspect);
            // A damaged pattern or proportion would make the lattice
            // meaningless or endless: such values fall back to the first
            // pattern and round beads.
            if (m_pattern < 0 || m_pattern > 6 || m_rowsPerGroup < 0 || m_rowsPerGroup > 3)
                SetPattern(0);
            // The negated range test also catches NaN, which fails both comparisons.
            if (!(m_aspect >= 0.01 && m_aspect <= 100))
                m_aspect = 1.0;
        }
    });
    return TRUE;
}
