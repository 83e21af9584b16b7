/*
 * Keeps a stitch definition placed on the chart at a whole-cell position with a colour. Each
 * object owns its own clone of the definition, or null, in which case its size is 0 and it counts
 * as empty. Drawn coordinates are the position plus the definition's own, and Normalise moves
 * whole cells from the second to the first without moving the stitch. Reorienting and loading end
 * in Normalise, so position and grid size agree with the segments again.
 */
#include "stitches/placed_stitch.h"

#include "foundation/geometry.h"
#include "foundation/streams.h"
#include "lines/line_segment.h"
#include "stitches/stitch_definition.h"
#include "tools/point_transform.h"

CPlacedStitch::CPlacedStitch(int x, int y, int colour, const CStitchDefinition* definition)
    : m_definition(definition ? definition->Clone() : nullptr), m_x(x), m_y(y), m_colour(colour)
{
    Normalise();
}

CPlacedStitch::CPlacedStitch(const CDoublePoint& a, const CDoublePoint& b, int colour,
                             const CStitchDefinition* definition)
    : m_definition(definition ? definition->Clone() : nullptr), m_colour(colour)
{
    if (m_definition)
        m_definition->StretchBetween(a, b);
    // The stretched definition may lie far from its own origin; this moves the whole cells of that
    // distance into the position.
    Normalise();
}

CPlacedStitch::CPlacedStitch(int left, int top, int right, int bottom, int colour, const CStitchDefinition* definition)
    : m_definition(definition ? definition->Clone() : nullptr), m_x(left), m_y(top), m_colour(colour)
{
    // An empty or reversed rectangle leaves the clone at its own size. Nothing is normalised here,
    // so the position stays exactly at left and top.
    if (m_definition && right - left > 0 && bottom - top > 0)
        m_definition->ScaleToGrid(right - left, bottom - top);
}

CPlacedStitch::CPlacedStitch(const CPlacedStitch& other)
    : m_definition(other.m_definition ? other.m_definition->Clone() : nullptr), m_x(other.m_x), m_y(other.m_y),
      m_colour(other.m_colour)
{
    // A source built from a rectangle may not be normalised yet, so the copy can hold a different
    // position for the same drawn place.
    Normalise();
}

CPlacedStitch& CPlacedStitch::operator=(const CPlacedStitch& other)
{
    // Without this test, self-assignment would delete the definition and then clone from it.
    if (this == &other)
        return *this;
    delete m_definition;
    m_definition = other.m_definition ? other.m_definition->Clone() : nullptr;
    m_x = other.m_x;
    m_y = other.m_y;
    m_colour = other.m_colour;
    Normalise();
    return *this;
}

CPlacedStitch::~CPlacedStitch()
{
    delete m_definition;
}

CPlacedStitch* CPlacedStitch::Clone() const
{
    // The constructor clones the definition again, so the two stitches share nothing; the caller
    // owns the result.
    return new CPlacedStitch(m_x, m_y, m_colour, m_definition);
}

int CPlacedStitch::GetWidth() const
{
    return m_definition ? m_definition->GetGridWidth() : 0;
}

int CPlacedStitch::GetHeight() const
{
    return m_definition ? m_definition->GetGridHeight() : 0;
}

CString CPlacedStitch::GetName() const
{
    return m_definition ? m_definition->GetName() : CString();
}

BOOL CPlacedStitch::IsEmpty() const
{
    return (!m_definition || m_definition->GetSegmentCount() == 0) ? TRUE : FALSE;
}

void CPlacedStitch::Offset(int dx, int dy)
{
    m_x += dx;
    m_y += dy;
}

// The cast drops the fraction, so a minimum x of 3.4 moves 3 cells into the position and leaves
// 0.4 in the definition. The size is measured after that shift. Adding 0.999 rounds up but
// forgives an excess below a thousandth: 2.3 gives 3 cells, 3.0 gives 3, and 2.0005 gives 2. A
// flat stitch still takes one cell.
void CPlacedStitch::Normalise()
{
    if (!m_definition)
        return;
    int cx = (int)m_definition->GetMinX();
    int cy = (int)m_definition->GetMinY();
    m_definition->Translate(-cx, -cy);
    m_x += cx;
    m_y += cy;
    int w = (int)(m_definition->GetMaxX() + 0.999);
    int h = (int)(m_definition->GetMaxY() + 0.999);
    m_definition->SetGridSize(w > 0 ? w : 1, h > 0 ? h : 1);
}

void CPlacedStitch::Reorient(int orientation, int scale)
{
    if ((orientation == 0 && scale == 1) || !m_definition)
        return;
    // The transform works about (0, 0) of the chart, so the position is first folded into the
    // segments and zeroed; Normalise takes it out again afterwards. Otherwise the position would
    // stay where it was while the segments turned.
    m_definition->Translate(m_x, m_y);
    m_x = m_y = 0;
    // Turned as the lines of a copy are: a negated coordinate is a cell
    // edge and moves to the other side of its cell, so that the stitch
    // stays on the cell the cell mapping puts its cell on.
    CLineSegment segment;
    for (int i = 0; i < m_definition->GetSegmentCount(); i++) {
        m_definition->GetSegment(&segment, i);
        CDoublePoint start, end;
        TransformOrientedLine(0, 0, orientation, scale, segment.GetStart(), segment.GetEnd(), &start, &end);
        segment.SetStart(start);
        segment.SetEnd(end);
        m_definition->SetSegment(i, segment);
    }
    Normalise();
}

// Takes a width and height, unlike the two tests below, which take right and bottom edges.
// Touching is not enough: a stitch over cells 3 and 4 ends at 5 and misses a rectangle starting at
// 5.
BOOL CPlacedStitch::IntersectsRect(int left, int top, int width, int height) const
{
    return (m_x < left + width && m_y < top + height && left < m_x + GetWidth() && top < m_y + GetHeight()) ? TRUE
                                                                                                        : FALSE;
}

BOOL CPlacedStitch::IsInsideRect(int left, int top, int right, int bottom) const
{
    // Shared edges count as inside, so a stitch that exactly fills the rectangle passes.
    return (m_x >= left && m_y >= top && m_x + GetWidth() <= right && m_y + GetHeight() <= bottom) ? TRUE : FALSE;
}

BOOL CPlacedStitch::OverlapsRect(int left, int top, int right, int bottom) const
{
    return (left < m_x + GetWidth() && top < m_y + GetHeight() && m_x < right && m_y < bottom) ? TRUE : FALSE;
}

void CPlacedStitch::GetThreadLengths(double* normal, double* thick) const
{
    *normal = *thick = 0.0;
    if (!m_definition)
        return;
    CLineSegment segment;
    // Lengths are in cells and come from the definition alone, so the position does not matter.
    for (int i = 0; i < m_definition->GetSegmentCount(); i++) {
        m_definition->GetSegment(&segment, i);
        double length = PointDistance(segment.GetStart(), segment.GetEnd());
        *(segment.IsThick() ? thick : normal) += length;
    }
}

BOOL CPlacedStitch::Save(CStream* stream) const
{
    {
        // The inner braces end this writer before the next chunk is begun.
        CChunkWriter chunk(stream, PLACED_STITCH_TAG_POSITION);
        WriteInt(stream, m_x);
        WriteInt(stream, m_y);
        WriteInt(stream, m_colour);
    }
    if (m_definition) {
        CChunkWriter chunk(stream, PLACED_STITCH_TAG_DEFINITION);
        m_definition->Save(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

// Replaces the definition, but a position or colour absent from the stream keeps its earlier
// value. Scaling waits until all chunks are read, so the old rectangle and the definition may come
// in either order.
BOOL CPlacedStitch::Load(CStream* stream)
{
    delete m_definition;
    m_definition = nullptr;
    int width = 0, height = 0;
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        switch (tag) {
        case PLACED_STITCH_TAG_POSITION:
        case PLACED_STITCH_TAG_OLD_POSITION:
            ReadInt(chunk, &m_x);
            ReadInt(chunk, &m_y);
            ReadInt(chunk, &m_colour);
            break;
        case PLACED_STITCH_TAG_DEFINITION:
            // If the definition chunk is repeated, the last one wins and the earlier one is freed.
            delete m_definition;
            m_definition = new CStitchDefinition;
            m_definition->Load(chunk);
            break;
        case PLACED_STITCH_TAG_OLD_RECT:
            ReadInt(chunk, &m_x);
            ReadInt(chunk, &m_y);
            ReadInt(chunk, &width);
            ReadInt(chunk, &height);
            ReadInt(chunk, &m_colour);
            break;
        default:
            break;
        }
    });
    // An old rectangle beyond what a chart can hold is not scaled to.
    if (m_definition && width > 0 && height > 0 && width <= 16383 && height <= 16383)
        m_definition->ScaleToGrid(width, height);
    // A damaged position is kept where cell arithmetic cannot overflow.
    constexpr int kLimit = 1 << 24;
    // The limit is 16777216 either way, so a stored 2000000000 becomes 16777216.
    int x = m_x < -kLimit ? -kLimit : (m_x > kLimit ? kLimit : m_x);
    int y = m_y < -kLimit ? -kLimit : (m_y > kLimit ? kLimit : m_y);
    // Normalise starts from zero, so it yields only the definition's shift, which is then added to
    // the limited position: a stored x of 40 with a minimum of 3.4 ends at 43.
    m_x = m_y = 0;
    Normalise();
    m_x += x;
    m_y += y;
    return TRUE;
}
