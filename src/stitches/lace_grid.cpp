/*
 * Converts points between the design and a section's straight lattice, and reads and writes the
 * values that conversion rests on: origin, grid angle and rotation. The conversion turns a point
 * about the origin and then scales its second coordinate, so that neighbouring pin rows lie about
 * 0.5 apart whatever the grid angle. Saving wraps the base values in the section kind's own chunk
 * list. Loading walks the same nesting, skips tags it does not know and keeps the old value where
 * a stored number is unusable.
 */
#include "stitches/lace_grid.h"

#include "foundation/streams.h"
#include "stitches/lace_grid_lookup.h"

#include <algorithm>
#include <cmath>

BOOL ReadFiniteDouble(CStream* stream, double* value)
{
    double v = 0;
    if (!ReadDouble(stream, &v))
        return FALSE;
    // A NaN or infinity leaves *value as it was but still counts as read, so a caller goes on to
    // the next field with the stream in step.
    if (std::isfinite(v))
        *value = v;
    return TRUE;
}

void CLaceGrid::Offset(double dx, double dy)
{
    (void)dx;
    (void)dy;
}

CDoublePoint CLaceGrid::GetCentre() const { return CDoublePoint(); }

double CLaceGrid::GetAngularStep() const { return 0.0; }

// The offset from the centre becomes (dx cos t + dy sin t, dy cos t - dx sin t): with t at 90
// degrees, (1, 0) goes to (0, -1). Sign -1 undoes sign 1 for the same angle.
CDoublePoint CLaceGrid::RotateBy(const CDoublePoint& p, const CDoublePoint& centre, double angle, int sign)
{
    double t = sign * angle;
    double dx = p.x - centre.x, dy = p.y - centre.y;
    double c = std::cos(t), s = std::sin(t);
    return CDoublePoint(centre.x + dx * c + dy * s, centre.y + dy * c - dx * s);
}

CDoublePoint CLaceGrid::RotateAboutOrigin(const CDoublePoint& p, int sign) const
{
    return RotateBy(p, m_origin, m_rotation, sign);
}

CDoublePoint CLaceGrid::RotateAbout(const CDoublePoint& p, const CDoublePoint& centre, int sign) const
{
    return RotateBy(p, centre, m_rotation, sign);
}

CDoublePoint CLaceGrid::ToLattice(const CDoublePoint& p) const
{
    const double q = std::tan(LACE_QUARTER_PI);
    double dx = p.x - m_origin.x, dy = p.y - m_origin.y;
    double c = std::cos(-m_rotation), s = std::sin(-m_rotation);
    double u = c * dx + s * dy;
    double w = c * dy - s * dx;
    // One row distance is 0.5 / tan(grid angle), so the scaling takes it to 0.5 / q, which is 0.5
    // but for rounding. FromLattice applies the inverse factor; change both together.
    return CDoublePoint(u, std::tan(m_gridAngle) * w / q);
}

CDoublePoint CLaceGrid::FromLattice(const CDoublePoint& lattice) const
{
    const double q = std::tan(LACE_QUARTER_PI);
    double u = lattice.x;
    double w = q * lattice.y / std::tan(m_gridAngle);
    double c = std::cos(m_rotation), s = std::sin(m_rotation);
    return CDoublePoint(c * u + s * w + m_origin.x, c * w - s * u + m_origin.y);
}

void CLaceGrid::ToLatticePair(CDoublePoint* a, CDoublePoint* b) const
{
    *a = ToLattice(*a);
    *b = ToLattice(*b);
}

void CLaceGrid::FromLatticePair(CDoublePoint* a, CDoublePoint* b) const
{
    *a = FromLattice(*a);
    *b = FromLattice(*b);
}

CDoublePoint CLaceGrid::StepInLattice(const CDoublePoint& p, const CDoublePoint& offset) const
{
    return FromLattice(ToLattice(p) + offset);
}

void CLaceGrid::SetGridAngleDegrees(int degrees) { m_gridAngle = LaceDegreesToRadians(degrees); }

double CLaceGrid::RowDistance() const { return 0.5 / std::tan(m_gridAngle); }

long long CLaceGrid::ScanLimit() { return 1LL << 22; }

void CLaceGrid::TakeAnchorAsOrigin()
{
    CDoublePoint anchor;
    if (GetActiveLaceAnchor(&anchor))
        m_origin = anchor;
}

double CLaceGrid::SpiderLegReach(double size, int step)
{
    // Size 2.5 loses floor(1.501) + 1 = 2 and leaves 0.5; with step 1 the reach is then 1.0. An
    // infinite size becomes NaN here, which the comparisons in GetSpiderPoints turn down.
    double f = size;
    if (f >= 0.999)
        f -= std::floor(f - 0.999) + 1;
    return f + step / 2.0;
}

BOOL CLaceGrid::SaveSectionChunks(CStream* stream, const SectionTags& tags, std::initializer_list<double> geometry,
                                  int multiple) const
{
    {
        CChunkWriter chunk(stream, tags.geometry);
        for (double v : geometry)
            WriteDouble(stream, v);
    }
    {
        CChunkWriter chunk(stream, tags.base);
        // The qualified name keeps the call off the virtual Save, which in a section kind leads
        // back here and would recurse.
        CLaceGrid::Save(stream);
    }
    if (tags.multiple != 0) {
        CChunkWriter chunk(stream, tags.multiple);
        WriteInt(stream, multiple);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

void CLaceGrid::LoadSectionChunks(CStream* stream, const SectionTags& tags, std::initializer_list<double*> geometry,
                                  int* multiple)
{
    // Set first, so that a section saved without this chunk still gets a usable multiple.
    if (multiple)
        *multiple = 1;
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == tags.geometry) {
            for (double* v : geometry)
                if (!ReadFiniteDouble(chunk, v))
                    break;
        } else if (tag == tags.base) {
            CLaceGrid::Load(chunk);
        } else if (multiple && tags.multiple != 0 && tag == tags.multiple) {
            int value = 1;
            // A multiple below 1 cannot round a column count.
            if (ReadInt(chunk, &value))
                *multiple = std::max(value, 1);
        }
    });
}

BOOL CLaceGrid::Save(CStream* stream) const
{
    CChunkWriter chunk(stream, LACE_GRID_BASE_TAG);
    WriteDouble(stream, m_origin.x);
    WriteDouble(stream, m_origin.y);
    WriteDouble(stream, m_gridAngle);
    WriteDouble(stream, m_rotation);
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CLaceGrid::Load(CStream* stream)
{
    ForEachChunk(stream, [this](int tag, CStream* chunk) {
        if (tag != LACE_GRID_BASE_TAG)
            return;
        if (!ReadFiniteDouble(chunk, &m_origin.x) || !ReadFiniteDouble(chunk, &m_origin.y))
            return;
        // Only an angle with a positive tangent gives pin rows; a damaged
        // one keeps the angle the section had.
        double angle = m_gridAngle;
        if (!ReadFiniteDouble(chunk, &angle))
            return;
        double t = std::tan(angle);
        if (std::isfinite(t) && t > 0)
            m_gridAngle = angle;
        ReadFiniteDouble(chunk, &m_rotation);
    });
    return TRUE;
}
