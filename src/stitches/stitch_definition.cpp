/*
 * Holds the shape of a specialty stitch as line segments on a grid, and the definition that adds a
 * name, property bits, a symbol and two attachment points. Shapes come from another geometry, a
 * chart or a stream, and are then scaled, moved or stretched by rewriting the line list segment by
 * segment. Start and end points with all coordinates negative count as unset; construction and
 * loading finish by deriving them from the lines. Saving writes a header and a geometry chunk,
 * while loading also accepts the older chunk kinds.
 */
#include "stitches/stitch_definition.h"

#include "chart/chart.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/geometry.h"
#include "foundation/streams.h"
#include "lines/line_list.h"

#include <algorithm>
#include <cmath>

namespace {

// A chart inside a definition may hold stitches whose definitions hold
// charts again; a damaged file could nest them deep enough to exhaust the
// stack, so nesting stops at a depth no saved stitch reaches.
constexpr int kMaxChartNesting = 4;
// Shared by all definitions, because each nested level loads into a different object. Values 0 to
// 3 let a chart in, so at most four are open at once and a fifth is skipped.
int g_chartNesting = 0;

} // namespace

// The geometry owns its list from construction to destruction, so the other methods use m_lines
// without a null check.
CStitchGeometry::CStitchGeometry() : m_lines(new CLineList) {}

CStitchGeometry::~CStitchGeometry()
{
    delete m_lines;
}

// Assigns the list's contents, not the pointer, so both objects keep a list of their own to
// delete. Name, properties, symbol and end points are not part of this; Clone adds them.
void CStitchGeometry::CopyTo(CStitchGeometry& out) const
{
    *out.m_lines = *m_lines;
    out.m_gridWidth = m_gridWidth;
    out.m_gridHeight = m_gridHeight;
}

void CStitchGeometry::FromChart(CChart& chart)
{
    m_gridWidth = chart.GetWidth();
    m_gridHeight = chart.GetHeight();
    m_lines->RemoveAll();
    CLineSegment line;
    for (int i = 0; i < chart.GetLineCount(); i++)
        m_lines->Add(*chart.GetLine(&line, i));
}

void CStitchGeometry::SetGridSize(int width, int height)
{
    m_gridWidth = width;
    m_gridHeight = height;
}

int CStitchGeometry::GetSegmentCount() const
{
    return m_lines->GetCount();
}

// An index out of range leaves *out as it was, so the caller cannot tell a miss from the result
// alone.
void CStitchGeometry::GetSegment(CLineSegment* out, int index) const
{
    if (index >= 0 && index < m_lines->GetCount())
        m_lines->GetAt(*out, index);
}

void CStitchGeometry::SetSegment(int index, const CLineSegment& segment)
{
    if (index >= 0 && index < m_lines->GetCount())
        m_lines->SetAt(index, segment);
}

void CStitchGeometry::WriteBody(CStream* stream) const
{
    WriteInt(stream, m_gridWidth);
    WriteInt(stream, m_gridHeight);
    m_lines->SaveRaw(stream);
}

// Reads in the order WriteBody writes: width, height, lines. The old lines go first, and a stored
// size of 0 becomes 1, which keeps the divisors in ScaleToGrid above zero.
void CStitchGeometry::ReadBody(CStream* stream)
{
    m_lines->RemoveAll();
    ReadInt(stream, &m_gridWidth);
    ReadInt(stream, &m_gridHeight);
    // A damaged size is kept within what a chart can hold.
    m_gridWidth = std::clamp(m_gridWidth, 1, CHART_MAX_SIDE);
    m_gridHeight = std::clamp(m_gridHeight, 1, CHART_MAX_SIDE);
    m_lines->LoadRaw(stream);
}

CStitchDefinition::CStitchDefinition() = default;

CStitchDefinition::CStitchDefinition(const CString& name, const CStitchGeometry& source) : m_name(name)
{
    source.CopyTo(*this);
    // A single-cell shape starts as a block spray with a symbol per colour (0x002, 0x008, 0x020);
    // a larger one starts as a block that shows its stitches (0x002, 0x100). Both carry 0x200, not
    // stretched to fit.
    m_properties = (m_gridWidth == 1 && m_gridHeight == 1) ? 0x22A : 0x302;
    ComputeEndPoints();
}

// Copy construction is deleted in the base, so a field added to the class must be copied here by
// hand. The caller owns the result.
CStitchDefinition* CStitchDefinition::Clone() const
{
    CStitchDefinition* copy = new CStitchDefinition;
    CopyTo(*copy);
    copy->m_name = m_name;
    copy->m_properties = m_properties;
    copy->m_symbol = m_symbol;
    copy->m_start = m_start;
    copy->m_end = m_end;
    return copy;
}

void CStitchDefinition::CopyProperties(const CStitchDefinition& from)
{
    // Must run before m_properties is overwritten, or the two would always compare equal and the
    // symbol would never be reset.
    if (IsSymbolPerColour() != from.IsSymbolPerColour())
        m_symbol = -1;
    m_properties = from.m_properties;
    m_start = from.m_start;
    m_end = from.m_end;
}

BOOL CStitchDefinition::IsCrochetContinuous() const
{
    const CTavelDoc* document = GetActiveDocument();
    return document && document->GetDesignType() == 64 ? IsContinuous() : FALSE;
}

void CStitchDefinition::ScaleToGrid(int width, int height)
{
    int oldWidth = m_gridWidth, oldHeight = m_gridHeight;
    m_gridWidth = width;
    m_gridHeight = height;
    // A grid of no size has nothing to scale from.
    if (oldWidth == 0 || oldHeight == 0)
        return;
    CLineSegment line;
    for (int i = 0; i < m_lines->GetCount(); i++) {
        m_lines->GetAt(line, i);
        CDoublePoint s = line.GetStart(), e = line.GetEnd();
        // The product with a double comes first, so nothing is rounded to whole cells: going from
        // width 2 to 6, x 1.5 becomes 6 * 1.5 / 2 = 4.5.
        line.SetStart(CDoublePoint(width * s.x / oldWidth, height * s.y / oldHeight));
        line.SetEnd(CDoublePoint(width * e.x / oldWidth, height * e.y / oldHeight));
        m_lines->SetAt(i, line);
    }
}

// The smallest and largest x and y over both ends of every line; all 0
// without lines.
void CStitchGeometry::GetLineBounds(double& minX, double& minY, double& maxX, double& maxY) const
{
    minX = minY = maxX = maxY = 0.0;
    CLineSegment line;
    for (int i = 0; i < m_lines->GetCount(); i++) {
        m_lines->GetAt(line, i);
        CDoublePoint a = line.GetStart(), b = line.GetEnd();
        // Seeds from the first line instead of the zeros above; otherwise a shape spanning x 2 to
        // 5 would report a minimum of 0.
        if (i == 0) {
            minX = maxX = a.x;
            minY = maxY = a.y;
        }
        minX = std::min({minX, a.x, b.x});
        minY = std::min({minY, a.y, b.y});
        maxX = std::max({maxX, a.x, b.x});
        maxY = std::max({maxY, a.y, b.y});
    }
}

double CStitchGeometry::GetLineBound(int which) const
{
    double bounds[4];
    GetLineBounds(bounds[0], bounds[1], bounds[2], bounds[3]);
    // The index is not checked, so it must be 0 to 3.
    return bounds[which];
}

double CStitchDefinition::GetMinX() const
{
    return GetLineBound(0);
}

double CStitchDefinition::GetMinY() const
{
    return GetLineBound(1);
}

double CStitchDefinition::GetMaxX() const
{
    return GetLineBound(2);
}

double CStitchDefinition::GetMaxY() const
{
    return GetLineBound(3);
}

void CStitchDefinition::Translate(double dx, double dy)
{
    // Leaves the end points alone too, so unset ones stay negative and ComputeEndPoints can still
    // fill them in once there are lines.
    if (m_lines->GetCount() == 0)
        return;
    CLineSegment line;
    for (int i = 0; i < m_lines->GetCount(); i++) {
        m_lines->GetAt(line, i);
        line.Offset(dx, dy);
        m_lines->SetAt(i, line);
    }
    m_start += CDoublePoint(dx, dy);
    m_end += CDoublePoint(dx, dy);
}

void CStitchDefinition::ComputeEndPoints()
{
    // Any single coordinate of 0 or more counts as a chosen point and keeps all of them.
    if (!(m_start.x < 0 && m_start.y < 0 && m_end.x < 0 && m_end.y < 0) || m_lines->GetCount() == 0)
        return;
    CLineSegment line;
    m_lines->GetAt(line, 0);
    m_start = line.GetStart();
    // Starting below zero lets the first point win even at distance 0, so m_end is set even when
    // all points coincide. Later ties keep the earlier point. Lines (0,0)-(1,0) and (1,0)-(1,2)
    // give start (0,0) and end (1,2).
    double best = -1.0;
    for (int i = 0; i < m_lines->GetCount(); i++) {
        m_lines->GetAt(line, i);
        for (const CDoublePoint& p : {line.GetStart(), line.GetEnd()}) {
            double d = PointDistance(m_start, p);
            if (d > best) {
                best = d;
                m_end = p;
            }
        }
    }
}

void CStitchDefinition::StretchBetween(const CDoublePoint& a, const CDoublePoint& b)
{
    // Coinciding points give no direction and would make the scale below divide by zero.
    if (m_start == m_end)
        return;
    auto angle = [](const CDoublePoint& v) { return (v.x == 0 && v.y == 0) ? 0.0 : std::atan2(v.y, v.x); };
    // Scale, turn and shift come from the two point pairs. With start (0,0), end (2,0), a (1,1)
    // and b (1,5), the scale is 4 / 2 = 2 and the turn is a quarter, so the midpoint (1,0) lands
    // on (1,3). If a equals b, the scale is 0 and the whole shape collapses onto a.
    double scale = PointDistance(a, b) / PointDistance(m_start, m_end);
    double turn = angle(a - b) - angle(m_start - m_end);
    double c = std::cos(turn), s = std::sin(turn);
    auto map = [&](const CDoublePoint& p) {
        CDoublePoint d = (p - m_start) * scale;
        return CDoublePoint(a.x + c * d.x - s * d.y, a.y + s * d.x + c * d.y);
    };
    CLineSegment line;
    for (int i = 0; i < m_lines->GetCount(); i++) {
        m_lines->GetAt(line, i);
        CDoublePoint start = map(line.GetStart()), end = map(line.GetEnd());
        line.SetStart(start);
        line.SetEnd(end);
        m_lines->SetAt(i, line);
    }
    // Only after the loop, since map reads m_start by reference for each segment.
    m_start = a;
    m_end = b;
}

BOOL CStitchDefinition::Save(CStream* stream) const
{
    {
        // The braces end this writer's life before the next chunk starts. The fields must keep the
        // order in which Load reads the header case.
        CChunkWriter chunk(stream, STITCH_DEFINITION_TAG_HEADER);
        WriteString(stream, m_name);
        WriteDWord(stream, m_properties);
        WriteInt(stream, m_symbol);
        WriteDoublePoint(stream, m_start);
        WriteDoublePoint(stream, m_end);
    }
    {
        CChunkWriter chunk(stream, STITCH_DEFINITION_TAG_GEOMETRY);
        WriteBody(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CStitchDefinition::Load(CStream* stream)
{
    // Resets what an older stream may not carry, so nothing remains from earlier use of the
    // object. Points at -1 let ComputeEndPoints derive them when no chunk supplies any.
    m_properties = 0x032;
    m_symbol = -1;
    m_start = m_end = CDoublePoint(-1.0, -1.0);
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        switch (tag) {
        case STITCH_DEFINITION_TAG_NAMES: {
            CString dropped;
            ReadString(chunk, m_name);
            ReadString(chunk, dropped);
            break;
        }
        case STITCH_DEFINITION_TAG_CHART: {
            if (g_chartNesting >= kMaxChartNesting)
                break;
            g_chartNesting++;
            CChart chart;
            chart.Load(chunk);
            FromChart(chart);
            g_chartNesting--;
            break;
        }
        case STITCH_DEFINITION_TAG_NAME:
            ReadString(chunk, m_name);
            break;
        case STITCH_DEFINITION_TAG_OLD_PROPERTIES:
            ReadDWord(chunk, &m_properties);
            ReadInt(chunk, &m_symbol);
            // Only this older chunk gets the not-stretched bit forced on; the header chunk's bits
            // are taken as stored.
            m_properties |= 0x200;
            break;
        case STITCH_DEFINITION_TAG_POINTS:
            ReadDoublePoint(chunk, &m_start);
            ReadDoublePoint(chunk, &m_end);
            break;
        case STITCH_DEFINITION_TAG_HEADER:
            ReadString(chunk, m_name);
            ReadDWord(chunk, &m_properties);
            ReadInt(chunk, &m_symbol);
            ReadDoublePoint(chunk, &m_start);
            ReadDoublePoint(chunk, &m_end);
            break;
        case STITCH_DEFINITION_TAG_GEOMETRY:
        case STITCH_DEFINITION_TAG_OLD_GEOMETRY:
            // The grid size and the lines are what a temporary chart would
            // take from this body; reading them directly gives the same.
            ReadBody(chunk);
            break;
        default:
            break;
        }
    });
    // Must wait until all chunks are read, because it needs the lines and must not replace points
    // that were stored.
    ComputeEndPoints();
    return TRUE;
}
