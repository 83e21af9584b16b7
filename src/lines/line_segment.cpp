/*
 * Holds one line stitch as two points in 1/256 cell and converts, classifies, transforms and
 * stores it. The setters for cells, half cells and whole cells all write the same two fixed
 * points, so only the coarser reads lose detail. What a flagged or zero-length segment counts as
 * can depend on the design type of the active document, which is asked at call time. The axis form
 * is a reversible pair: a caller converts, works on intervals, then converts back with the key it
 * was given. Saving leaves out a zero layer or style, and loading clears both first to match.
 */
#include "lines/line_segment.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Copied into a segment by its default constructor, so a change affects segments built afterwards
// and leaves existing ones alone.
int g_defaultLineStyle = 0;

// The active design is a lace or torchon lace design; -1 without one.
int ActiveLaceState()
{
    CTavelDoc* document = GetActiveDocument();
    // The separate -1 makes the tests for 0 and for 1 both fail when no design is active.
    if (!document)
        return -1;
    int type = document->GetDesignType();
    return (type == 8192 || type == 2048) ? 1 : 0;
}

// The extra step down for negative input keeps exact values exact: -1.0 gives -255.5, truncates to
// -255 and ends at -256. It also means that a tiny negative value becomes -1, not 0.
int FixedFromCells(double v)
{
    int r = TruncToInt(v * 256 + 0.5);
    if (v < 0)
        r = (int)((unsigned)r - 1u);
    return r;
}

// Doubles in 64 bits because v * 2 can leave the int range. The division drops the fraction toward
// zero: 300 gives 2 half cells, -100 gives 0.
short HalfFromFixed(int v) { return (short)(((std::int64_t)v * 2) / 256); }
short CellFromFixed(int v) { return (short)(v / 256); }

} // namespace

int GetNormalLineWidth() { return 256; }
// IsThick splits the two widths at 384, their midpoint, and 384 itself is not thick.
int GetThickLineWidth() { return 512; }
int GetDefaultLineStyle() { return g_defaultLineStyle; }
void SetDefaultLineStyle(int style) { g_defaultLineStyle = style; }
// Multiplies as unsigned so that an oversized count wraps instead of being undefined signed
// overflow.
int CellsToFixed(int cells) { return (int)((unsigned)cells * 256u); }
int FixedToCells(int fixed) { return fixed / 256; }
// Used together with ClearOldThickFlag on the same word: 0x4005 gives width 512 and colour 5.
int OldThickFlagToWidth(int colourWord) { return (colourWord & 0x4000) ? 512 : 256; }
int ClearOldThickFlag(int colourWord) { return colourWord & ~0x4000; }

// The width word starts at 0, which GetWidth reports as the normal width; the stored word, and so
// the saved one, stays 0.
CLineSegment::CLineSegment() : m_colour(0), m_width(0), m_layer(0), m_style(GetDefaultLineStyle()) {}

// Delegates first so that layer and style are set and the colour word is 0. SetColour therefore
// finds no flag to keep and stores the given colour as it is.
CLineSegment::CLineSegment(CShortPoint startHalf, CShortPoint endHalf, int colour, BOOL thick) : CLineSegment()
{
    SetStartHalf(startHalf);
    SetEndHalf(endHalf);
    SetColour(colour);
    SetThick(thick);
}

void CLineSegment::SetStart(const CDoublePoint& p) { m_start = CIntPoint(FixedFromCells(p.x), FixedFromCells(p.y)); }
void CLineSegment::SetEnd(const CDoublePoint& p) { m_end = CIntPoint(FixedFromCells(p.x), FixedFromCells(p.y)); }
CShortPoint CLineSegment::GetStartHalf() const { return CShortPoint(HalfFromFixed(m_start.x), HalfFromFixed(m_start.y)); }
CShortPoint CLineSegment::GetEndHalf() const { return CShortPoint(HalfFromFixed(m_end.x), HalfFromFixed(m_end.y)); }
// An odd half lands between cells: 3 becomes 384, or 1.5 cells. The 16-bit input times 128 always
// fits an int.
void CLineSegment::SetStartHalf(const CShortPoint& p) { m_start = CIntPoint(p.x * 128, p.y * 128); }
void CLineSegment::SetEndHalf(const CShortPoint& p) { m_end = CIntPoint(p.x * 128, p.y * 128); }
CShortPoint CLineSegment::GetStartCell() const { return CShortPoint(CellFromFixed(m_start.x), CellFromFixed(m_start.y)); }
CShortPoint CLineSegment::GetEndCell() const { return CShortPoint(CellFromFixed(m_end.x), CellFromFixed(m_end.y)); }
void CLineSegment::SetStartCell(const CShortPoint& p) { m_start = CIntPoint(p.x * 256, p.y * 256); }
void CLineSegment::SetEndCell(const CShortPoint& p) { m_end = CIntPoint(p.x * 256, p.y * 256); }

int CLineSegment::GetColour() const
{
    return m_colour >= LINE_BEAD_FLAG ? m_colour - LINE_BEAD_FLAG : m_colour;
}

void CLineSegment::SetColour(int index)
{
    // Tests the old word, not the new index: with 261 stored, setting 7 gives 263, still flagged.
    m_colour = (short)(m_colour >= LINE_BEAD_FLAG ? index + LINE_BEAD_FLAG : index);
}

void CLineSegment::SetBeadFlag(BOOL on)
{
    // Both branches check the present state, so repeating a call neither adds the flag twice nor
    // takes it off an unflagged colour.
    if (on && m_colour < LINE_BEAD_FLAG)
        m_colour = (short)(m_colour + LINE_BEAD_FLAG);
    else if (!on && m_colour >= LINE_BEAD_FLAG)
        m_colour = (short)(m_colour - LINE_BEAD_FLAG);
}

BOOL CLineSegment::IsBead() const
{
    // Length plays no part here: a flagged segment with distinct ends also answers TRUE.
    return (m_colour >= LINE_BEAD_FLAG && ActiveLaceState() != 1) ? TRUE : FALSE;
}

BOOL CLineSegment::IsLaceFlagged() const
{
    return (m_colour > 255 && ActiveLaceState() == 1) ? TRUE : FALSE;
}

int CLineSegment::CompareLength(long long fixedLength) const
{
    // Widened before subtracting, since the difference of two ints can exceed an int. A segment of
    // 768 by 1024 against 1280 compares 1638400 with 1638400 and returns 0.
    const long long dx = std::llabs((long long)m_end.x - m_start.x);
    const long long dy = std::llabs((long long)m_end.y - m_start.y);
    // Further along either axis is further in all, and keeps the squares
    // below within 64 bits.
    if (dx > fixedLength || dy > fixedLength)
        return 1;
    const long long squares = dx * dx + dy * dy, limit = fixedLength * fixedLength;
    return squares < limit ? -1 : squares > limit ? 1 : 0;
}

int CLineSegment::GetWidth() const
{
    return m_width <= 0 ? GetNormalLineWidth() : m_width;
}

BOOL CLineSegment::HasColourAndWidth(int colour, int width) const
{
    // The flag is stripped and an unset width counts as 256, so a flagged segment of colour 5
    // matches a plain one of colour 5.
    return (GetColour() == colour && GetWidth() == width) ? TRUE : FALSE;
}

BOOL CLineSegment::IsFrenchKnot() const
{
    return (IsZeroLength() && m_colour < LINE_BEAD_FLAG) ? TRUE : FALSE;
}

BOOL CLineSegment::IsPointObject() const
{
    // Must stay in step with ColourMarksPointObjects and IsPointObjectWhere, which split this same
    // test for use in loops.
    if (ActiveLaceState() == 0)
        return (IsZeroLength() || m_colour > 255) ? TRUE : FALSE;
    return IsZeroLength();
}

BOOL CLineSegment::ColourMarksPointObjects()
{
    return ActiveLaceState() == 0 ? TRUE : FALSE;
}

BOOL CLineSegment::IsLacePoint() const
{
    // The mirror of IsPointObject: here a colour above 255 counts only in a lace design.
    if (ActiveLaceState() == 1)
        return (IsZeroLength() || m_colour > 255) ? TRUE : FALSE;
    return IsZeroLength();
}

int CLineSegment::GetDirection() const
{
    std::int64_t dx = (std::int64_t)m_end.x - m_start.x, dy = (std::int64_t)m_end.y - m_start.y;
    // Tested first, so a zero-length segment is classed as vertical. The diagonal classes need
    // exactly equal steps; one unit off falls through to LINE_DIR_OTHER.
    if (dx == 0)
        return LINE_DIR_VERTICAL;
    if (dy == 0)
        return LINE_DIR_HORIZONTAL;
    if (dx == dy)
        return LINE_DIR_DIAG_EQUAL;
    if (dx == -dy)
        return LINE_DIR_DIAG_OPPOSITE;
    return LINE_DIR_OTHER;
}

void CLineSegment::Normalize()
{
    // With equal x only the y values can be out of order, so swapping them is a full reversal.
    if (m_start.x == m_end.x) {
        if (m_end.y < m_start.y) {
            int y = m_start.y;
            m_start.y = m_end.y;
            m_end.y = y;
        }
    } else if (m_end.x < m_start.x) {
        Reverse();
    }
}

void CLineSegment::Reverse()
{
    CIntPoint p = m_start;
    m_start = m_end;
    m_end = p;
}

void CLineSegment::Offset(int dx, int dy)
{
    CIntPoint d(CellsToFixed(dx), CellsToFixed(dy));
    m_start += d;
    m_end += d;
}

void CLineSegment::Offset(double dx, double dy)
{
    // Truncates where SetStart rounds: -0.3 cell moves by -76 units, while SetStart(-0.3) stores
    // -77. Both ends get the same whole step, so length and direction survive.
    CIntPoint d(TruncToInt(dx * 256), TruncToInt(dy * 256));
    m_start += d;
    m_end += d;
}

void CLineSegment::Scale(int oldWidth, int oldHeight, int newWidth, int newHeight, BOOL exact)
{
    // A zero old size has no scale; leaving the segment alone avoids a
    // division by zero.
    if (oldWidth == 0 || oldHeight == 0)
        return;
    // Adding half the old size rounds non-negative values to nearest: 3 cells scaled from 10 to 15
    // give (45 + 5) / 10 = 5. The product is 64-bit, but the result is cut to 16 bits.
    auto scaleX = [&](int v) { return (short)(((std::int64_t)newWidth * v + oldWidth / 2) / oldWidth); };
    auto scaleY = [&](int v) { return (short)(((std::int64_t)newHeight * v + oldHeight / 2) / oldHeight); };
    auto allMultiplesOf = [&](int unit) {
        return m_start.x % unit == 0 && m_start.y % unit == 0 && m_end.x % unit == 0 && m_end.y % unit == 0;
    };
    // Keeps a segment on the grid it was drawn on. Whole cells must be tested before halves,
    // because multiples of 256 are also multiples of 128 and would otherwise end up on half cells.
    if (!exact && allMultiplesOf(256)) {
        CShortPoint s = GetStartCell(), e = GetEndCell();
        SetStartCell(CShortPoint(scaleX(s.x), scaleY(s.y)));
        SetEndCell(CShortPoint(scaleX(e.x), scaleY(e.y)));
    } else if (!exact && allMultiplesOf(128)) {
        // The ratio is the same in any unit: 1.5 cells is 3 halves, and 10 to 15 makes that 5
        // halves, or 2.5 cells.
        CShortPoint s = GetStartHalf(), e = GetEndHalf();
        SetStartHalf(CShortPoint(scaleX(s.x), scaleY(s.y)));
        SetEndHalf(CShortPoint(scaleX(e.x), scaleY(e.y)));
    } else {
        // Taken for finer points or when exact is set; rounding is then only to 1/256 cell, so 3
        // cells from 10 to 15 become 4.5.
        CDoublePoint s = GetStart(), e = GetEnd();
        SetStart(CDoublePoint(s.x * newWidth / oldWidth, s.y * newHeight / oldHeight));
        SetEnd(CDoublePoint(e.x * newWidth / oldWidth, e.y * newHeight / oldHeight));
    }
}

// Call Normalize first if start.y must not exceed end.y in the result. Segments of one class lie
// on the same line when their keys match; for diagonals the x left in the segment is not the key.
// LINE_DIR_OTHER changes nothing, and its 0 identifies no line.
int CLineSegment::ToAxisForm(int direction)
{
    switch (direction) {
    case LINE_DIR_VERTICAL:
        return m_start.x;
    case LINE_DIR_HORIZONTAL:
        m_start = CIntPoint(m_start.y, m_start.x);
        m_end = CIntPoint(m_end.y, m_end.x);
        return m_start.x;
    case LINE_DIR_DIAG_OPPOSITE: {
        // x + y is constant along this diagonal. A segment from (0,256) to (256,0) has key 256 and
        // becomes (0,0) to (0,256); the y values are swapped because y falls as x grows.
        int key = (int)((unsigned)m_start.x + (unsigned)m_start.y);
        m_end.x = m_start.x;
        int y = m_start.y;
        m_start.y = m_end.y;
        m_end.y = y;
        return key;
    }
    case LINE_DIR_DIAG_EQUAL: {
        // x - y is constant along this diagonal: (256,0) to (512,256) has key 256 and keeps its y
        // interval 0 to 256.
        int key = (int)((unsigned)m_start.x - (unsigned)m_start.y);
        m_end.x = m_start.x;
        return key;
    }
    default:
        return 0;
    }
}

// Needs the direction and key from ToAxisForm. Only diagonals use the key, to rebuild x from y, so
// the interval may have been changed in between. Vertical segments need no change.
void CLineSegment::FromAxisForm(int direction, int key)
{
    switch (direction) {
    case LINE_DIR_HORIZONTAL:
        m_start = CIntPoint(m_start.y, m_start.x);
        m_end = CIntPoint(m_end.y, m_end.x);
        break;
    case LINE_DIR_DIAG_EQUAL:
        m_start.x = (int)((unsigned)m_start.y + (unsigned)key);
        m_end.x = (int)((unsigned)m_end.y + (unsigned)key);
        break;
    case LINE_DIR_DIAG_OPPOSITE: {
        // The y values go back before x is rebuilt, since each x is the key less its own y.
        int y = m_start.y;
        m_start.y = m_end.y;
        m_end.y = y;
        m_start.x = (int)((unsigned)key - (unsigned)m_start.y);
        m_end.x = (int)((unsigned)key - (unsigned)m_end.y);
        break;
    }
    default:
        break;
    }
}

void CLineSegment::NudgeXToward(double x)
{
    // Each end is judged separately and moves one unit; an end exactly at x moves left.
    m_start.x = m_start.x / 256.0 < x ? (int)((unsigned)m_start.x + 1u) : (int)((unsigned)m_start.x - 1u);
    m_end.x = m_end.x / 256.0 < x ? (int)((unsigned)m_end.x + 1u) : (int)((unsigned)m_end.x - 1u);
}

namespace {

// The 20 bytes shared by chunks 435 and 436 and the raw form.
void WriteBody(CStream* stream, int colour, int width, const CIntPoint& start, const CIntPoint& end)
{
    WriteShort(stream, (short)colour);
    WriteShort(stream, (short)width);
    WriteInt(stream, start.x);
    WriteInt(stream, start.y);
    WriteInt(stream, end.x);
    WriteInt(stream, end.y);
}

// Reads up to count ints into the given places, stopping at the first that
// does not arrive whole; returns how many arrived.
int ReadInts(CStream* stream, int* const* places, int count)
{
    for (int i = 0; i < count; i++) {
        int value;
        if (!ReadInt(stream, &value))
            return i;
        *places[i] = value;
    }
    return count;
}

} // namespace

BOOL CLineSegment::Save(CStream* stream) const
{
    // The layer follows the shared body only under its own tag, which is how Load knows to read
    // it.
    if (m_layer != 0) {
        CChunkWriter chunk(stream, LINE_CHUNK_SEGMENT_LAYER);
        WriteBody(stream, m_colour, m_width, m_start, m_end);
        WriteShort(stream, m_layer);
    } else {
        CChunkWriter chunk(stream, LINE_CHUNK_SEGMENT);
        WriteBody(stream, m_colour, m_width, m_start, m_end);
    }
    if (m_style != 0) {
        CChunkWriter chunk(stream, LINE_CHUNK_STYLE);
        WriteInt(stream, m_style);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CLineSegment::Load(CStream* stream)
{
    // Save omits zero values, so these must be cleared or a reused object, or the default style
    // from construction, would show through.
    m_layer = 0;
    m_style = 0;
    int* const points[4] = {&m_start.x, &m_start.y, &m_end.x, &m_end.y};
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        short word;
        switch (tag) {
        case LINE_CHUNK_HALF_CELLS:
        case LINE_CHUNK_OLD_FIXED:
            if (!ReadShort(chunk, &word))
                break;
            m_width = (short)OldThickFlagToWidth(word);
            m_colour = (short)ClearOldThickFlag(word);
            if (tag == LINE_CHUNK_OLD_FIXED) {
                ReadInts(chunk, points, 4);
            } else {
                // Points in half cells.
                short half;
                // Stops at the first missing value; coordinates already read stay, and the rest
                // keep their earlier contents.
                for (int i = 0; i < 4 && ReadShort(chunk, &half); i++)
                    *points[i] = half * 128;
            }
            break;
        case LINE_CHUNK_SEGMENT:
        case LINE_CHUNK_SEGMENT_LAYER:
            if (!ReadShort(chunk, &word))
                break;
            m_colour = word;
            if (!ReadShort(chunk, &word))
                break;
            m_width = word;
            // The order of the tests matters: the layer lies after the four coordinates, so it is
            // read only once all of them have arrived.
            if (ReadInts(chunk, points, 4) == 4 && tag == LINE_CHUNK_SEGMENT_LAYER && ReadShort(chunk, &word))
                m_layer = word;
            break;
        case LINE_CHUNK_STYLE: {
            int style;
            if (ReadInt(chunk, &style))
                m_style = style;
            break;
        }
        default:
            break;
        }
    });
    return TRUE;
}

// Layer and style are not written, so a raw round trip returns them as 0; the flag survives within
// the colour word.
BOOL CLineSegment::SaveRaw(CStream* stream) const
{
    WriteBody(stream, m_colour, m_width, m_start, m_end);
    return TRUE;
}

BOOL CLineSegment::LoadRaw(CStream* stream)
{
    m_layer = 0;
    m_style = 0;
    short word;
    // Short data still returns TRUE, and fields not reached keep their earlier values.
    if (!ReadShort(stream, &word))
        return TRUE;
    m_colour = word;
    if (!ReadShort(stream, &word))
        return TRUE;
    m_width = word;
    int* const points[4] = {&m_start.x, &m_start.y, &m_end.x, &m_end.y};
    ReadInts(stream, points, 4);
    return TRUE;
}
