/*
 * Runs a chart through the machine's rules and gathers the resulting bytes for the file. A
 * generation fixes origin and start point from the bounds and the grid, then sends leading
 * markers, crosses, lines and trailing markers through the same few moves and ends back at the
 * start point. Those moves share the current and previous point, in machine units, and the needle
 * state, which decides when tie stitches are due. Bytes pass through one buffer that can be moved
 * back over earlier data, and Close settles whether the file is kept.
 */
#include "embroidery/machine_writer.h"

#include "chart/chart.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "embroidery/cross_stitch_sequencer.h"
#include "embroidery/line_stitch_sequencer.h"
#include "embroidery/machine_output_settings.h"
#include "foundation/streams.h"
#include "foundation/replacing_stream.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// In machine units, measured along the longer axis.
constexpr int kTieLength = 4;

} // namespace

// An inch is 2540 design units, so 14 cells per inch give 181.4, rounded to 181. Zero, a negative
// count and NaN, which fails the comparison too, all become 14; a count between 0 and 1 becomes 1.
int MachineCellSize(double fabricCount)
{
    // Counts outside 1..1000 cells per inch are not fabrics; bounding them
    // keeps every coordinate of the largest chart within 32 bits.
    if (!(fabricCount >= 1.0))
        fabricCount = fabricCount > 0.0 ? 1.0 : 14.0;
    if (fabricCount > 1000.0)
        fabricCount = 1000.0;
    return (int)(2540.0 / fabricCount + 0.5);
}

int MachineBackstitchLength(int backstitchSize)
{
    return (int)(2540.0 / std::max(1, backstitchSize) + 0.5);
}

CMachineWriter::CMachineWriter(const char* fileName)
{
    if (fileName)
        m_stream = OpenReplacingStream(fileName);
}

CMachineWriter::~CMachineWriter()
{
    // A writer destroyed without Close still commits its file here. Close calls no virtual method,
    // so it can run after the derived part is gone.
    Close();
}

BOOL CMachineWriter::Write(const void* data, int count)
{
    // After Close, writes are ignored and answer TRUE as well.
    if (!m_stream || m_closed || count <= 0)
        return TRUE;
    // Positions are ints, as the streams' are: a file that would grow past
    // them is not written whole.
    if (m_writeFailed || m_position < 0 || count > INT_MAX - std::max(m_position, m_length)) {
        // The mark is never cleared: later writes answer FALSE, and Close gives the new file up.
        m_writeFailed = TRUE;
        return FALSE;
    }
    if (m_position > m_length) {
        const int end = m_position;
        BYTE spaces[256];
        std::memset(spaces, 0x20, sizeof spaces);
        m_position = m_length;
        while (m_position < end)
            Write(spaces, std::min((int)sizeof spaces, end - m_position));
    }
    if (!m_buffer)
        m_buffer = std::make_unique<BYTE[]>(kBufferBytes);
    // The buffer takes bytes that continue or overwrite what it holds;
    // others (a header written again) start it afresh where they go.
    if (m_position < m_bufferStart || m_position > m_bufferStart + m_bufferFill) {
        FlushBuffer();
        m_bufferStart = m_position;
    }
    const BYTE* bytes = (const BYTE*)data;
    while (count > 0) {
        if (m_position - m_bufferStart == kBufferBytes) {
            FlushBuffer();
            m_bufferStart = m_position;
        }
        const int offset = m_position - m_bufferStart;
        const int take = std::min(count, kBufferBytes - offset);
        std::memcpy(m_buffer.get() + offset, bytes, (size_t)take);
        // Overwriting bytes in the middle of the buffer must not drop those after them, so the
        // fill only grows here.
        m_bufferFill = std::max(m_bufferFill, offset + take);
        m_position += take;
        bytes += take;
        count -= take;
    }
    m_length = std::max(m_length, m_position);
    // A failure to write the bytes still in the buffer shows only in the answer of Close.
    return !m_writeFailed;
}

void CMachineWriter::FlushBuffer()
{
    if (m_bufferFill > 0 && !m_writeFailed &&
        WriteBytesAt(m_stream, m_bufferStart, m_buffer.get(), m_bufferFill) != m_bufferFill)
        m_writeFailed = TRUE;
    // The start moves on even after a failure; the bytes are dropped, since the file will not be
    // kept.
    m_bufferStart += m_bufferFill;
    m_bufferFill = 0;
}

BOOL CMachineWriter::Close()
{
    if (m_closed)
        return m_closeResult;
    m_closed = TRUE;
    if (!m_stream)
        return m_closeResult = FALSE;
    // The file written takes the place of the one of that name only when
    // whole: a refused design or a write that failed (a full disk) leaves
    // that one as it was.
    BOOL written = FALSE;
    // A refused design is not flushed, and written stays FALSE, so the stream is abandoned.
    if (m_failure.IsEmpty()) {
        FlushBuffer();
        written = !m_writeFailed;
    }
    if (written)
        written = CloseStream(m_stream) == 0;
    else
        AbandonStream(m_stream);
    m_stream = nullptr;
    m_buffer.reset();
    return m_closeResult = written;
}

// Flips the y axis as well as moving it: with the origin at (100, 200), the point (150, 50)
// becomes (50, 150).
void CMachineWriter::ToMachineOrigin(int& x, int& y)
{
    x = x - m_originX;
    y = m_originY - y;
}

void CMachineWriter::ScaleToMachineUnits(int& x, int& y)
{
    // Truncation toward zero after adding a half: a negative value is not
    // rounded to nearest.
    const double divisor = GetUnitDivisor();
    // With a divisor of 10, 24 becomes 2 but -24 becomes -1 (-2.4 + 0.5 = -1.9, truncated).
    x = (int)(x / divisor + 0.5);
    y = (int)(y / divisor + 0.5);
}

void CMachineWriter::SetOrigin(int x, int y)
{
    m_originX = x;
    m_originY = y;
}

void CMachineWriter::SetStartPoint(int x, int y)
{
    m_startX = x;
    m_startY = y;
}

CMachineWriterPlace CMachineWriter::GetPlace() const
{
    // The values are matched by position, so this order must follow the fields of
    // CMachineWriterPlace; two ints exchanged would still compile.
    return {m_previousX, m_previousY, m_currentX, m_currentY, m_originX,     m_originY,
            m_startX,    m_startY,    m_currentColour, m_needleUp, m_started};
}

void CMachineWriter::SetPlace(const CMachineWriterPlace& place)
{
    m_previousX = place.previousX;
    m_previousY = place.previousY;
    m_currentX = place.currentX;
    m_currentY = place.currentY;
    m_originX = place.originX;
    m_originY = place.originY;
    m_startX = place.startX;
    m_startY = place.startY;
    m_currentColour = place.colour;
    m_needleUp = place.needleUp;
    m_started = place.started;
}

// The four values start at 0 and only widen until Reset, so the box includes the point (0, 0) even
// when nothing is sewn there.
void CMachineWriter::GetExtents(int* left, int* top, int* right, int* bottom) const
{
    *left = m_minX;
    *top = m_minY;
    *right = m_maxX;
    *bottom = m_maxY;
}

void CMachineWriter::Convert(int& x, int& y)
{
    // The origin is in design units, so it has to be taken off before the scaling.
    ToMachineOrigin(x, y);
    ScaleToMachineUnits(x, y);
}

void CMachineWriter::Start()
{
    if (m_started)
        return;
    m_needleUp = TRUE;
    // Set before the moves below, which call Start themselves and would otherwise recurse without
    // end.
    m_started = TRUE;
    JumpTo(m_startX, m_startY);
    // With the needle marked down, StitchTo writes one stitch of length 0 and no tie stitches.
    m_needleUp = FALSE;
    StitchTo(m_startX, m_startY);
}

void CMachineWriter::JumpTo(int x, int y)
{
    Start();
    // Ties off the run just ended by going back toward its previous point.
    if (!m_needleUp)
        WriteTieStitches(m_currentX, m_currentY, m_previousX, m_previousY);
    m_needleUp = TRUE;
    Convert(x, y);
    UpdateExtents(x, y);
    if (std::abs(x - m_currentX) > GetMaxJumpLength() || std::abs(y - m_currentY) > GetMaxJumpLength())
        SplitLongMove(x, y);
    // The position moves before the primitive is called, so a derived class finds the length of
    // the move as current minus previous.
    UpdatePosition(x, y);
    WriteJump(x, y);
}

void CMachineWriter::ConvertedStitchTo(int x, int y)
{
    Start();
    if (m_needleUp) {
        // Converted on copies, because x and y are converted below and must not be converted
        // twice.
        int tx = x, ty = y;
        Convert(tx, ty);
        // A stitch of length 0 where the jump ended puts the needle down.
        UpdatePosition(m_currentX, m_currentY);
        WriteStitch(m_currentX, m_currentY);
        WriteTieStitches(m_currentX, m_currentY, tx, ty);
    }
    m_needleUp = FALSE;
    Convert(x, y);
    UpdateExtents(x, y);
    // A stitch that is too long becomes jumps up to within reach, then one stitch to the end
    // point.
    if (std::abs(x - m_currentX) > GetMaxStitchLength() || std::abs(y - m_currentY) > GetMaxStitchLength())
        SplitLongMove(x, y);
    UpdatePosition(x, y);
    WriteStitch(x, y);
}

void CMachineWriter::SetColour(int colour)
{
    if (colour == m_currentColour)
        return;
    // The old thread is tied off before the change is written; the raised needle makes the next
    // stitch tie in the new one.
    if (!m_needleUp) {
        WriteTieStitches(m_currentX, m_currentY, m_previousX, m_previousY);
        m_needleUp = TRUE;
    }
    m_currentColour = colour;
    WriteColourChange(colour);
}

// Sews from (x1, y1) a short way toward (x2, y2) and back, ending where it began. From (0, 0)
// toward (10, 5), d is 10 and t is 4, so the stitches go to (4, 2) and (0, 0). With equal points
// both stitches have length 0.
void CMachineWriter::WriteTieStitches(int x1, int y1, int x2, int y2)
{
    int d = std::max(std::abs(x1 - x2), std::abs(y1 - y2));
    if (d == 0)
        d = 1;
    const int t = std::min(kTieLength, d);
    const int px = x1 + (int)((long long)(x2 - x1) * t / d);
    const int py = y1 + (int)((long long)(y2 - y1) * t / d);
    UpdatePosition(px, py);
    WriteStitch(px, py);
    UpdatePosition(x1, y1);
    WriteStitch(x1, y1);
}

// Steps are as long as a jump may be, but go on until the rest fits a stitch, since the caller may
// finish with either. With limits of 100 and 120, a move of 250 makes jumps to 120 and 240 and
// leaves 10 to the caller. The longest jump must be above 0, or the loop gets no nearer.
void CMachineWriter::SplitLongMove(int x, int y)
{
    const int maxStitch = GetMaxStitchLength();
    const int maxJump = GetMaxJumpLength();
    while (std::abs(x - m_currentX) > maxStitch || std::abs(y - m_currentY) > maxStitch) {
        const CMachinePoint next = StepToward(m_currentX, m_currentY, x, y, maxJump);
        UpdatePosition(next.x, next.y);
        WriteJump(next.x, next.y);
    }
}

// From (0, 0) toward (300, -100) with a longest step of 120, the result is (120, -40). A step that
// covers the whole longer axis lands exactly on the target, so truncation does not add up over a
// split move.
CMachinePoint StepToward(int x, int y, int toX, int toY, int longest)
{
    const int ax = std::abs(toX - x);
    const int ay = std::abs(toY - y);
    const int step = std::min(std::max(ax, ay), longest);
    if (ax > ay)
        return {x + (toX > x ? step : -step), y + (int)((long long)step * (toY - y) / ax)};
    // Reached only when ax is not above ay, so both distances are 0 here, and the division below
    // is avoided.
    if (ay == 0)
        return {x, y};
    return {x + (int)((long long)step * (toX - x) / ay), y + (toY > y ? step : -step)};
}

void CMachineWriter::AddLeadingMarker(int x1, int y1, int x2, int y2)
{
    // The pair is not kept together: each point gets a star of its own.
    m_leadingMarkers.push_back({x1, y1});
    m_leadingMarkers.push_back({x2, y2});
}

void CMachineWriter::AddTrailingMarker(int x1, int y1, int x2, int y2)
{
    m_trailingMarkers.push_back({x1, y1});
    m_trailingMarkers.push_back({x2, y2});
}

void CMachineWriter::WriteMarkers(const std::vector<CMachinePoint>& markers, int cellSize)
{
    // Each marker is a star of four diagonal spokes of half a cell, stitched
    // out and back from its centre.
    static const int kSpokes[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    const int h = cellSize / 2;
    for (const CMachinePoint& marker : markers) {
        // Cells to design units, without a half-cell offset: the star's centre lies on a multiple
        // of the cell size.
        const int x = marker.x * cellSize;
        const int y = marker.y * cellSize;
        JumpTo(x, y);
        StitchTo(x, y);
        for (const auto& spoke : kSpokes) {
            StitchTo(x + spoke[0] * h, y + spoke[1] * h);
            StitchTo(x, y);
        }
    }
}

void CMachineWriter::Reset()
{
    m_originX = m_originY = 0;
    m_previousX = m_previousY = 0;
    m_currentX = m_currentY = 0;
    m_minX = m_minY = m_maxX = m_maxY = 0;
    // Keeps the next generation's first jump from tying off a run that belongs to the last one.
    m_needleUp = TRUE;
    // The start point is sewn once in a writer's life: later generations
    // of a writer without a file begin where the last one began.
    m_currentColour = -1;
    // Markers therefore have to be added after a Reset, not before it.
    m_leadingMarkers.clear();
    m_trailingMarkers.clear();
}

void CMachineWriter::GenerateFromDesign(CChart& chart)
{
    CTavelDoc* document = GetActiveDocument();
    CMachineOutputSettings defaults;
    const CMachineOutputSettings& settings = document ? document->GetMachineOutputSettings() : defaults;
    const double count = document ? document->GetPrintOptions().GetFabricCountAcross(TRUE) : 14.0;
    // The start point comes from the whole document's grid even when chart is a section of it, so
    // the sections share one start point.
    CChart& grid = document ? *static_cast<CChart*>(document) : chart;
    GenerateFromChart(chart, MachineCellSize(count), MachineBackstitchLength(settings.GetBackstitchSize()),
                      settings.GetCrossTimes(), settings.GetSingleBackstitchTimes(),
                      settings.GetDoubleBackstitchTimes(), settings.GetFrenchKnotSize(), grid.GetWidth(),
                      grid.GetHeight());
}

void CMachineWriter::GenerateFromChart(CChart& chart, int cell, int backstitchLength, int crossTimes,
                                       int singleTimes, int doubleTimes, int knotSize, int gridWidth,
                                       int gridHeight)
{
    // Stored times are taken as passes modulo 3, whatever a file held.
    const int crossRepeats = PositiveMod3(crossTimes);
    const int singleRepeats = PositiveMod3(singleTimes);
    const int doubleRepeats = PositiveMod3(doubleTimes);
    // Runs before the origin and start point below are set, so BeginFile still sees the earlier
    // ones.
    BeginFile();

    int left = 0, top = 0, right = 0, bottom = 0;
    chart.GetStitchedBounds(&left, &top, &right, &bottom);
    // Markers are in cells like the bounds, and widen them so that the origin takes them into
    // account.
    for (const auto* markers : {&m_leadingMarkers, &m_trailingMarkers}) {
        for (const CMachinePoint& p : *markers) {
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
    }
    // Either the middle of the bounds or a point two cells outside their lower left corner. In the
    // second case, with cells of 181, the corner (left, bottom) converts to (362, 362) before
    // scaling, and points within the bounds stay positive.
    if (IsOriginAtCentre())
        SetOrigin((left + right) * cell / 2, (top + bottom) * cell / 2);
    else
        SetOrigin((left - 2) * cell, (bottom + 2) * cell);
    // Must be set before the first move, which sews the start point in a writer not yet started. A
    // grid 101 cells wide with cells of 181 gives 9140.5, rounded to 9141.
    SetStartPoint((int)(gridWidth * cell / 2.0 + 0.5), (int)(gridHeight * cell / 2.0 + 0.5));

    WriteMarkers(m_leadingMarkers, cell);
    {
        // Crosses come first, so that the backstitches and knots lie on top of them. They get one
        // more than the reduced value, so 1 to 3, while the line values below go in as reduced.
        CCrossStitchSequencer crosses(&chart, this, cell, crossRepeats + 1);
        crosses.Run(FALSE);
    }
    {
        CLineStitchSequencer lines(&chart, this, cell, backstitchLength, singleRepeats, doubleRepeats, knotSize);
        lines.Run(FALSE);
    }
    if (!m_needleUp) {
        WriteTieStitches(m_currentX, m_currentY, m_previousX, m_previousY);
        // Without this the next JumpTo would tie off the same run a second time.
        m_needleUp = TRUE;
    }
    WriteMarkers(m_trailingMarkers, cell);
    JumpTo(m_startX, m_startY);
    // As in Start, this gives a single stitch of length 0 at the end instead of a needle-down
    // stitch with ties.
    m_needleUp = FALSE;
    StitchTo(m_startX, m_startY);
    // By now all moves are made, so the extents and the last position are final for whatever
    // EndFile writes.
    EndFile();
}
