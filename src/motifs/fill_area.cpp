/*
 * Keeps the half cells of a fill as packed bits, holding in memory only a window of the full
 * bitmap. The builders collect outline segments, ScanOutline turns them into half cells, and Fill
 * then hands the area to the current fill style. The setters enlarge the window before they touch
 * a bit and widen the bounds afterwards; copying, compacting and the cell bounds rely on those
 * bounds being right. Bits are stored in local half cells, while design positions differ from them
 * by twice the offset, which is in whole cells. Saving writes the full bitmap, and loading takes
 * it as the window and works the bounds out again.
 */
#include "motifs/fill_area.h"

#include "chart/chart.h"
#include "document/active_document.h"
#include "foundation/angle_constants.h"
#include "foundation/streams.h"
#include "motifs/fill_area_boundary.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr double kArcStep = 0.098174770421875; // pi / 32
// A bitmap read from a file is at most twice the largest chart on each
// side, with room for the growth of the boundary tools.
constexpr int kMostAreaSide = 2 * CHART_MAX_SIDE + 64;
// The sides are limited singly above; this limits their product, at four half cells to a chart
// cell plus a margin.
constexpr long long kMostAreaBits = 4LL * CHART_MAX_CELLS + 64LL * kMostAreaSide;
// Offsets read from a file stay where the half-cell arithmetic cannot
// overflow.
constexpr int kMostAreaOffset = 1 << 24;

int ActiveSide(int cells)
{
    // A side of zero cells gives 1, so that the bitmap always has at least one bit.
    return cells > 0 ? 2 * cells : 1;
}

size_t BitmapBytes(int width, int height)
{
    // Rows are packed without padding, so a row may begin in the middle of a byte. A bitmap of 3
    // by 3 has 9 bits and takes 2 bytes.
    return ((size_t)width * (size_t)height + 7) / 8;
}

} // namespace

CFillArea::CFillArea() : CFillArea(ActiveSide(GetActiveDesignWidth()), ActiveSide(GetActiveDesignHeight())) {}

CFillArea::CFillArea(int width, int height)
{
    Allocate(width, height);
}

CFillArea::CFillArea(const CFillArea& other)
    : m_outline(other.m_outline), m_bits(other.m_bits), m_winX(other.m_winX), m_winY(other.m_winY),
      m_winW(other.m_winW), m_winH(other.m_winH), m_changed(other.m_changed), m_width(other.m_width),
      m_height(other.m_height), m_count(other.m_count), m_reserved(other.m_reserved), m_id(other.m_id),
      m_offsetX(other.m_offsetX), m_offsetY(other.m_offsetY), m_inUse(other.m_inUse), m_minX(other.m_minX),
      m_minY(other.m_minY), m_maxX(other.m_maxX), m_maxY(other.m_maxY)
{
}

// The id, offset, outline and counts are left alone; a caller that wants them cleared does so
// itself.
void CFillArea::Allocate(int width, int height)
{
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    // The bits are kept for a window that grows as they are set, so that
    // an area of a few cells on a large design costs a few cells.
    m_bits.clear();
    m_winX = m_winY = m_winW = m_winH = 0;
    m_minX = m_minY = 0;
    // A maximum below the minimum marks an area without bits. ExtendBounds, Compact and
    // GetCellBounds test for it, and it makes the row loop of CopySetBits run zero times.
    m_maxX = m_maxY = -1;
}

// The half cell must lie inside the bitmap, which the setters check first. On a large bitmap a
// first bit at (100, 100) gives a window from 68 up to but not including 133 on both axes. The
// storage may be replaced, so a bit index worked out before the call is no longer valid.
void CFillArea::EnsureWindow(int hx, int hy)
{
    if (hx >= m_winX && hy >= m_winY && hx < m_winX + m_winW && hy < m_winY + m_winH)
        return;
    int left = hx, top = hy, right = hx + 1, bottom = hy + 1;
    if (m_winW > 0) {
        left = std::min(left, m_winX);
        top = std::min(top, m_winY);
        right = std::max(right, m_winX + m_winW);
        bottom = std::max(bottom, m_winY + m_winH);
    }
    // Doubled on the way, so that a growing area copies its bits a
    // bounded number of times.
    const int marginX = std::max(32, right - left), marginY = std::max(32, bottom - top);
    MakeWindow(std::max(0, left - marginX), std::max(0, top - marginY), std::min(m_width, right + marginX),
               std::min(m_height, bottom + marginY));
}

void CFillArea::MakeWindow(int left, int top, int right, int bottom)
{
    // The new box has to contain every set bit. CopySetBits reads the old bits through the old
    // window fields, so those fields change only after the copy and the swap.
    std::vector<BYTE> bits(BitmapBytes(right - left, bottom - top), 0);
    CopySetBits(bits, left, top, right - left);
    m_bits.swap(bits);
    m_winX = left, m_winY = top, m_winW = right - left, m_winH = bottom - top;
}

std::vector<BYTE> CFillArea::FullBitmap() const
{
    std::vector<BYTE> bits(BitmapBytes(m_width, m_height), 0);
    CopySetBits(bits, 0, 0, m_width);
    return bits;
}

void CFillArea::AddPoint(const CDoublePoint& point)
{
    CDoubleSegment segment;
    // The first point gives a segment of no length, which the scan never crosses because both its
    // ends have the same y. Later points continue from the last end, so a shape added to an
    // outline that is not empty is joined to it by a segment.
    if (m_outline.empty()) {
        segment.x1 = point.x;
        segment.y1 = point.y;
    } else {
        segment.x1 = m_outline.back().x2;
        segment.y1 = m_outline.back().y2;
    }
    segment.x2 = point.x;
    segment.y2 = point.y;
    m_outline.push_back(segment);
}

void CFillArea::AddSegment(const CShortPoint& a, const CShortPoint& b)
{
    m_outline.push_back({(double)a.x, (double)a.y, (double)b.x, (double)b.y});
}

void CFillArea::AddRectangle(const CShortPoint& a, const CShortPoint& b)
{
    // Widening by 0.01 puts both corner rows strictly inside the outline.
    const double d = b.y < a.y ? -0.01 : 0.01;
    // Rows 2 and 5 give edges at 1.99 and 5.01, in whichever order the corners come. With both
    // corners on row 3 the edges are 2.99 and 3.01, so a rectangle one row high still crosses its
    // row.
    AddPoint(CDoublePoint(a.x, a.y - d));
    AddPoint(CDoublePoint(b.x, a.y - d));
    AddPoint(CDoublePoint(b.x, b.y + d));
    AddPoint(CDoublePoint(a.x, b.y + d));
    AddPoint(CDoublePoint(a.x, a.y - d));
}

void CFillArea::AddDiamond(const CShortPoint& a, const CShortPoint& b)
{
    AddPoint(CDoublePoint(a.x, a.y));
    AddPoint(CDoublePoint(b.x, b.y));
    // The two missing corners are reflections through the centre (a.x, b.y): from a = (5, 2) and b
    // = (8, 5) come (5, 8) and (2, 5).
    AddPoint(CDoublePoint(a.x, 2.0 * b.y - a.y));
    AddPoint(CDoublePoint(2.0 * a.x - b.x, b.y));
    AddPoint(CDoublePoint(a.x, a.y));
}

void CFillArea::AddEllipse(const CShortPoint& a, const CShortPoint& b)
{
    const double cx = (a.x + b.x) / 2.0, cy = (a.y + b.y) / 2.0;
    const double rx = (b.x - a.x) / 2.0, ry = (b.y - a.y) / 2.0;
    AddPoint(CDoublePoint(cx + rx, cy));
    for (int i = 1; i < 64; i++) {
        const double t = i * kTwoPi / 64;
        AddPoint(CDoublePoint(cx + rx * std::cos(t), cy + ry * std::sin(t)));
    }
    // The first point is repeated exactly rather than computed for the full turn, so that rounding
    // leaves no gap in the outline.
    AddPoint(CDoublePoint(cx + rx, cy));
}

void CFillArea::AddEllipseArc(const CEllipseArc& arc)
{
    const double a0 = std::min(arc.startAngle, arc.endAngle);
    const double a1 = std::max(arc.startAngle, arc.endAngle);
    AddPoint(arc.PointAt(a0));
    // The small tolerance keeps rounding from adding a sliver of a step at the end.
    for (double t = a0; t < a1 - 0.0001; t += kArcStep) {
        // The last step is pulled back to end exactly on a1. An arc from 0 to 0.25 gets points at
        // 0, 0.098, 0.196 and 0.25, the last two closer together than a full step.
        if (t + kArcStep > a1)
            t = a1 - kArcStep;
        AddPoint(arc.PointAt(t + kArcStep));
    }
    AddPoint(arc.PointAt(a0));
}

// Each cell row is cut with the outline and filled between pairs of crossings, so a region
// enclosed twice is left empty. Bits already set stay set, and an empty outline changes nothing,
// which lets an area marked half cell by half cell go through Fill as well.
void CFillArea::ScanOutline()
{
    if (m_outline.empty())
        return;
    // The outline is moved 0.001 outward from its centroid, so that no end
    // point lies exactly on a scan row.
    double cx = 0, cy = 0;
    for (const CDoubleSegment& s : m_outline) {
        cx += s.x1 + s.x2;
        cy += s.y1 + s.y2;
    }
    // Each segment contributed two end points to the sums, hence twice the segment count.
    cx /= 2.0 * (double)m_outline.size();
    cy /= 2.0 * (double)m_outline.size();
    auto nudge = [](double v, double centre) { return v > centre ? v + 0.001 : v - 0.001; };
    // A copy is moved, so that m_outline is saved as it was built and a second scan does not shift
    // it further.
    std::vector<CDoubleSegment> outline = m_outline;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (CDoubleSegment& s : outline) {
        s.x1 = nudge(s.x1, cx);
        s.x2 = nudge(s.x2, cx);
        s.y1 = nudge(s.y1, cy);
        s.y2 = nudge(s.y2, cy);
        minX = std::min({minX, s.x1, s.x2});
        maxX = std::max({maxX, s.x1, s.x2});
        minY = std::min({minY, s.y1, s.y2});
        maxY = std::max({maxY, s.y1, s.y2});
    }
    // Only cells of the bitmap are written; an outline far outside costs
    // nothing.
    const int cellsAcross = m_width / 2, cellsDown = m_height / 2;
    // The clamp comes before the conversion, because turning a double outside the range of int
    // into an int is undefined.
    const int left = std::max(0, (int)std::clamp(minX, -1e9, 1e9));
    const int right = std::min(cellsAcross - 1, (int)std::clamp(maxX, -1e9, 1e9));
    const int top = std::max(0, (int)std::clamp(minY, -1e9, 1e9));
    const int bottom = std::min(cellsDown - 1, (int)std::clamp(maxY, -1e9, 1e9));
    std::vector<double> crossings;
    for (int r = top; r <= bottom; r++) {
        crossings.clear();
        for (const CDoubleSegment& s : outline) {
            // Both comparisons are strict, so a horizontal segment never gets here and the
            // division cannot be by zero. Adding 0.5 before cutting off the fraction rounds to the
            // nearest column: a segment from (2, 0) to (5, 6) meets row 3 at 3.5 and gives column
            // 4.
            if ((s.y1 < r && r < s.y2) || (s.y1 > r && r > s.y2))
                crossings.push_back(std::trunc(s.x1 + (r - s.y1) * (s.x2 - s.x1) / (s.y2 - s.y1) + 0.5));
        }
        std::sort(crossings.begin(), crossings.end());
        // Pairs are taken from the left; an odd last crossing is ignored.
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Both ends of a pair are filled. Crossings 2 and 5 set cells 2 to 5, which are half
            // cells 4 to 11 on two half rows.
            const int from = (int)std::max((double)left, crossings[k]);
            const int to = (int)std::min((double)right, crossings[k + 1]);
            for (int c = from; c <= to; c++) {
                SetHalfCell(2 * c, 2 * r);
                SetHalfCell(2 * c + 1, 2 * r);
                SetHalfCell(2 * c, 2 * r + 1);
                SetHalfCell(2 * c + 1, 2 * r + 1);
            }
        }
    }
}

void CFillArea::Fill(BOOL erase, BOOL joinLines)
{
    // The bits must be complete before the style writes them into the design. With Ctrl held in
    // the active view the boundary is traced as well, after the style has been applied.
    ScanOutline();
    GetCurrentFillStyle().Apply(this, erase, joinLines);
    if (CTavelView* view = GetActiveView(); view && view->IsCtrlDown())
        TraceFillAreaBoundary(*this);
}

void CFillArea::SetHalfCell(int hx, int hy)
{
    if (hx < 0 || hy < 0 || hx >= m_width || hy >= m_height)
        return;
    // This has to come before the index, since it may move the window's origin and change its
    // width.
    EnsureWindow(hx, hy);
    // In a window at (68, 100) that is 65 wide, half cell (70, 101) has index 2 + 65 = 67, which
    // is byte 8 with mask 0x10.
    const size_t i = (size_t)(hx - m_winX) + (size_t)(hy - m_winY) * (size_t)m_winW;
    BYTE& byte = m_bits[i / 8];
    const BYTE mask = (BYTE)(0x80 >> (i % 8));
    // Only a bit that was clear is counted, so setting a half cell twice does not raise m_count.
    if (!(byte & mask))
        m_count++;
    byte |= mask;
    m_changed = 1;
    ExtendBounds(hx, hx, hy);
}

void CFillArea::ExtendBounds(int from, int to, int hy)
{
    // The first bits replace the empty mark instead of being merged with it; merging would pull
    // the bounds to the corner at 0.
    if (m_maxX < m_minX) {
        m_minX = from, m_maxX = to;
        m_minY = m_maxY = hy;
    } else {
        m_minX = std::min(m_minX, from);
        m_maxX = std::max(m_maxX, to);
        m_minY = std::min(m_minY, hy);
        m_maxY = std::max(m_maxY, hy);
    }
}

void CFillArea::SetHalfCellRun(int from, int to, int hy)
{
    from = std::max(from, 0);
    to = std::min(to, m_width - 1);
    if (hy < 0 || hy >= m_height || from > to)
        return;
    // The window is a box, so once it holds both ends it holds the whole run between them. The
    // index is taken after both calls, because either may rebuild the window.
    EnsureWindow(from, hy);
    EnsureWindow(to, hy);
    size_t i = (size_t)(from - m_winX) + (size_t)(hy - m_winY) * (size_t)m_winW;
    const size_t end = i + (size_t)(to - from) + 1;
    // The part of a byte up to a byte boundary, then eight bytes at a
    // time, then the bytes left, each counting the bits it newly sets.
    auto setInByte = [this](size_t index, int n) {
        const int bit = (int)(index % 8);
        // Bits bit to bit + n - 1 counted from the top, where bit + n must not exceed 8. With bit
        // 3 and n 2, 0x1F and the low byte 0xF8 leave 0x18.
        const BYTE mask = (BYTE)((0xFF >> bit) & (0xFF << (8 - bit - n)));
        BYTE& byte = m_bits[index / 8];
        m_count += std::popcount((unsigned)(BYTE)(mask & ~byte));
        byte |= mask;
    };
    // Afterwards i is either on a byte boundary or at the end of the run. A run of 80 bits from
    // index 5 is set as 3, then 64, then 8 and 5.
    if (i % 8 != 0) {
        const int n = (int)std::min<size_t>(8 - i % 8, end - i);
        setInByte(i, n);
        i += (size_t)n;
    }
    for (; end - i >= 64; i += 64) {
        std::uint64_t word;
        // Copied rather than read through a cast pointer, as the address need not be aligned for a
        // 64-bit word. Byte order does not matter here, because the word is only counted.
        std::memcpy(&word, &m_bits[i / 8], sizeof word);
        // A fresh area's words are clear: no bits to count.
        m_count += word == 0 ? 64 : std::popcount(~word);
        std::memset(&m_bits[i / 8], 0xFF, sizeof word);
    }
    // The last step may carry i past end, which the comparison allows for.
    for (; i < end; i += 8)
        setInByte(i, (int)std::min<size_t>(8, end - i));
    m_changed = 1;
    ExtendBounds(from, to, hy);
}

// The box is inclusive and is cut to the bitmap. No bit is set, so the count and the bounds stay
// as they are.
void CFillArea::Reserve(int left, int top, int right, int bottom)
{
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, m_width - 1), bottom = std::min(bottom, m_height - 1);
    if (left > right || top > bottom)
        return;
    if (m_winW > 0) {
        if (left >= m_winX && top >= m_winY && right < m_winX + m_winW && bottom < m_winY + m_winH)
            return;
        // An existing window is merged into the box, so that bits already set are not lost.
        left = std::min(left, m_winX), top = std::min(top, m_winY);
        right = std::max(right, m_winX + m_winW - 1), bottom = std::max(bottom, m_winY + m_winH - 1);
    }
    // The box itself and no margin: the caller knows what it will set.
    MakeWindow(left, top, right + 1, bottom + 1);
}

std::uint64_t CFillArea::WindowBits(size_t index, int count) const
{
    // Big-endian, as the bits are numbered from each byte's top bit.
    std::uint64_t word = 0;
    // Eight bytes are read from the byte that holds index, and the shift below drops up to 7
    // leading bits. That is why callers reading at any index ask for no more than 56 bits at a
    // time.
    const size_t first = index / 8;
    if (first + 8 <= m_bits.size()) {
        std::memcpy(&word, &m_bits[first], sizeof word);
        if constexpr (std::endian::native == std::endian::little)
            word = __builtin_bswap64(word);
    } else {
        // Fewer than eight bytes are left: those past the end are read as zero instead of from
        // beyond the vector.
        for (size_t k = 0; k < 8; k++)
            word = word << 8 | (first + k < m_bits.size() ? m_bits[first + k] : 0);
    }
    word <<= index % 8;
    // A count of 3 keeps the top three bits. 64 is handled apart, because shifting a 64-bit value
    // by 64 is undefined.
    return count >= 64 ? word : word & ~(~std::uint64_t(0) >> count);
}

void CFillArea::CopySetBits(std::vector<BYTE>& bits, int left, int top, int width) const
{
    // Each row of the set bits' bounds moved 56 bits at a time.
    for (int y = std::max(m_minY, 0); y <= m_maxY; y++) {
        // The target must cover the bounds of the set bits: an offset below zero would wrap around
        // in size_t.
        const size_t from = (size_t)(m_minX - m_winX) + (size_t)(y - m_winY) * (size_t)m_winW;
        const size_t to = (size_t)(m_minX - left) + (size_t)(y - top) * (size_t)width;
        const size_t count = (size_t)(m_maxX - m_minX + 1);
        for (size_t done = 0; done < count; done += 56) {
            const int n = (int)std::min<size_t>(56, count - done);
            const std::uint64_t word = WindowBits(from + done, n);
            if (!word)
                continue;
            // The n bits land in the bytes from (to + done) / 8 on.
            const size_t at = to + done;
            const size_t last = (at + (size_t)n - 1) / 8;
            const int shift = (int)(at % 8);
            // The top bit of word goes to bit shift of the first byte. With shift 3 the first byte
            // takes word >> 59, five bits, and the next takes word >> 51. The bytes are ORed
            // because neighbouring rows may share one, and the bits of word past n are clear, so
            // they disturb nothing.
            for (size_t byte = at / 8, k = 0; byte <= last; byte++, k++) {
                const int top8 = 56 - 8 * (int)k + shift;
                bits[byte] |= (BYTE)(top8 >= 0 ? word >> top8 : word << -top8);
            }
        }
    }
}

void CFillArea::GetCellQuarters(int x, int y, int count, BYTE* quarters) const
{
    if (count <= 0)
        return;
    // quarters must have room for count bytes. Cells outside the window are skipped below and keep
    // this zero.
    std::memset(quarters, 0, (size_t)count);
    // Each pair of half-cell bits of a row, (left, right), gives two
    // quarters of a cell.
    static const BYTE kTopPair[4] = {0, 4, 1, 5};
    // The index is two bits, left then right: 2 means only the left half is set and 1 only the
    // right.
    static const BYTE kBottomPair[4] = {0, 8, 2, 10};
    // Design cells become local half cells, in 64 bits so that doubling large positions cannot
    // overflow.
    const long long start = 2LL * x - 2LL * m_offsetX;
    for (int half = 0; half < 2; half++) {
        const long long hy = 2LL * y - 2LL * m_offsetY + half;
        if (hy < m_winY || hy >= (long long)m_winY + m_winH)
            continue;
        const BYTE* pair = half ? kBottomPair : kTopPair;
        long long a = std::max(start, (long long)m_winX);
        const long long b = std::min(start + 2LL * count, (long long)m_winX + m_winW);
        // The subtraction may wrap below zero, but adding a brings it back: with m_winX 68 on row
        // 0, a = 70 gives index 2.
        const size_t rowStart = (size_t)(hy - m_winY) * (size_t)m_winW - (size_t)m_winX;
        if (a < b && (a - start) % 2 != 0) {
            // A right half whose left lies outside the window.
            if (WindowBits(rowStart + (size_t)a, 1))
                quarters[(a - start) / 2] |= pair[1];
            a++;
        }
        while (a < b) {
            // 56 is even, so each full step ends on a cell boundary, 28 cells on. Only the last
            // step can be odd, when the window ends after a left half; the missing right half then
            // reads as clear.
            const int n = (int)std::min<long long>(56, b - a);
            std::uint64_t bits = WindowBits(rowStart + (size_t)a, n);
            BYTE* cell = quarters + (a - start) / 2;
            if (n == 56 && bits == ~std::uint64_t(0) << 8) {
                // Inside an area most rows are whole.
                for (int k = 0; k < 28; k++)
                    cell[k] |= pair[3];
            } else if (bits) {
                for (int k = 0; k < n; k += 2, bits <<= 2)
                    cell[k / 2] |= pair[bits >> 62];
            }
            a += n;
        }
    }
}

BOOL CFillArea::Bit(int hx, int hy) const
{
    if (hx < m_winX || hy < m_winY || hx >= m_winX + m_winW || hy >= m_winY + m_winH)
        return FALSE;
    const size_t i = (size_t)(hx - m_winX) + (size_t)(hy - m_winY) * (size_t)m_winW;
    return (m_bits[i / 8] & (0x80 >> (i % 8))) ? TRUE : FALSE;
}

BOOL CFillArea::ContainsHalfCell(int hx, int hy) const
{
    // An offset of 3 cells puts design half cell 10 at local half cell 4.
    const long long x = (long long)hx - 2LL * m_offsetX, y = (long long)hy - 2LL * m_offsetY;
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return FALSE;
    return Bit((int)x, (int)y);
}

BOOL CFillArea::GetCellBounds(int& left, int& top, int& right, int& bottom) const
{
    // For an empty area the four results are left unset, so the return value has to be checked
    // first.
    if (m_maxX < m_minX)
        return FALSE;
    // Halving turns half cells into cells before the offset is added: a local maximum of 7 with
    // offset 10 gives cell 13.
    left = m_minX / 2 + m_offsetX;
    top = m_minY / 2 + m_offsetY;
    right = m_maxX / 2 + m_offsetX;
    bottom = m_maxY / 2 + m_offsetY;
    return TRUE;
}

// Needed when the bits arrive all at once, as from a file, and the setters have not kept the
// bounds.
void CFillArea::RecomputeBounds()
{
    m_minX = m_minY = 0;
    m_maxX = m_maxY = -1;
    for (int y = m_winY; y < m_winY + m_winH; y++) {
        for (int x = m_winX; x < m_winX + m_winW; x++) {
            if (!Bit(x, y))
                continue;
            if (m_maxX < m_minX) {
                m_minX = m_maxX = x;
                m_minY = m_maxY = y;
            }
            m_minX = std::min(m_minX, x);
            m_maxX = std::max(m_maxX, x);
            // Rows are visited downwards, so the latest row is the lowest, and m_minY needs no
            // change after the first bit.
            m_maxY = y;
        }
    }
}

void CFillArea::Grow(int n)
{
    // A bitmap already past the limit is left as it is, so repeated growth comes to a stop.
    if (n <= 0 || m_width > kMostAreaSide || m_height > kMostAreaSide)
        return;
    // The bits keep their window, which moves with them.
    m_width += 2 * n;
    m_height += 2 * n;
    // The offset is not touched, so in the design the bits now stand n half cells further right
    // and down.
    m_winX += n;
    m_winY += n;
    if (m_maxX >= m_minX) {
        m_minX += n, m_minY += n, m_maxX += n, m_maxY += n;
    }
}

void CFillArea::Reset()
{
    Allocate(ActiveSide(GetActiveDesignWidth()), ActiveSide(GetActiveDesignHeight()));
    // Allocate leaves these alone, so they are cleared here.
    m_changed = m_count = m_reserved = 0;
}

void CFillArea::Compact()
{
    if (m_maxX < m_minX) {
        // Without bits there is nothing to cut to; the smallest bitmap is kept and the offset
        // stays.
        Allocate(1, 1);
        return;
    }
    // Whole cells, so that the offset stays in cells.
    const int left = m_minX & ~1, top = m_minY & ~1;
    // Bounds 5 to 8 give left 4 and width 6, which is cells 2 to 4. The offset then grows by 2 and
    // the bounds become 1 to 4.
    const int width = (m_maxX | 1) + 1 - left, height = (m_maxY | 1) + 1 - top;
    std::vector<BYTE> bits(BitmapBytes(width, height), 0);
    // Copied while the window fields still describe the old bits; they are changed only after the
    // swap.
    CopySetBits(bits, left, top, width);
    m_bits.swap(bits);
    m_width = m_winW = width;
    m_height = m_winH = height;
    m_winX = m_winY = 0;
    m_offsetX += left / 2;
    m_offsetY += top / 2;
    m_minX -= left, m_maxX -= left, m_minY -= top, m_maxY -= top;
}

void CFillArea::MoveBy(int dx, int dy)
{
    m_offsetX += dx;
    m_offsetY += dy;
}

BOOL CFillArea::Save(CStream* stream) const
{
    {
        // The braces end each chunk's writer before the next chunk begins. The in-use mark is not
        // written, as the recount sets it again.
        CChunkWriter chunk(stream, FILL_AREA_TAG_STATE);
        WriteInt(stream, m_changed);
        WriteInt(stream, m_count);
        WriteInt(stream, m_reserved);
        WriteInt(stream, m_id);
    }
    {
        CChunkWriter chunk(stream, FILL_AREA_TAG_OUTLINE);
        WriteInt(stream, (int)m_outline.size());
        for (const CDoubleSegment& s : m_outline)
            for (double v : {s.x1, s.y1, s.x2, s.y2})
                WriteDouble(stream, v);
    }
    {
        CChunkWriter chunk(stream, FILL_AREA_TAG_BITMAP);
        WriteInt(stream, m_width);
        WriteInt(stream, m_height);
        // The whole bitmap is written rather than the window, so the saved bits do not depend on
        // how the window happened to grow.
        const std::vector<BYTE> bits = FullBitmap();
        WriteRlePacked(stream, bits.data(), (int)bits.size());
    }
    {
        CChunkWriter chunk(stream, FILL_AREA_TAG_OFFSET);
        WriteInt(stream, m_offsetX);
        WriteInt(stream, m_offsetY);
    }
    {
        CChunkWriter chunk(stream, FILL_AREA_TAG_STYLE);
        m_fillStyle.Save(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

// The bitmap of chunk 131, when its size is one a design can have and the
// run-length pairs left in the chunk can fill it.
static BOOL ReadFillAreaBitmap(CStream* body, std::vector<BYTE>& bits, int& width, int& height)
{
    if (!ReadInt(body, &width) || !ReadInt(body, &height))
        return FALSE;
    // The sides are checked before any memory is asked for, and their product is taken in 64 bits.
    if (width < 1 || height < 1 || width > kMostAreaSide || height > kMostAreaSide ||
        (long long)width * height > kMostAreaBits)
        return FALSE;
    const size_t bytes = BitmapBytes(width, height);
    const long long remaining = (long long)GetStreamLength(body) - TellStream(body);
    // Each two bytes left in the chunk are credited with at most 254 bytes of bitmap, so 10 bytes
    // left allow 1270. A larger claim is refused before the vector is allocated.
    if ((long long)bytes > remaining / 2 * 254)
        return FALSE;
    bits.assign(bytes, 0);
    return ReadRlePacked(body, bits.data(), (int)bytes);
}

BOOL CFillArea::Load(CStream* stream)
{
    m_outline.clear();
    // Stays FALSE when the bitmap chunk is absent or refused, and then decides the fallback after
    // the loop.
    BOOL bitmapRead = FALSE;
    ForEachChunk(stream, [&](int tag, CStream* body) {
        switch (tag) {
        case FILL_AREA_TAG_STATE:
            ReadInt(body, &m_changed);
            ReadInt(body, &m_count);
            ReadInt(body, &m_reserved);
            ReadInt(body, &m_id);
            break;
        case FILL_AREA_TAG_OUTLINE: {
            int n = 0;
            ReadInt(body, &n);
            // A segment is four doubles of 8 bytes, so the count is held to what the rest of the
            // chunk can contain, whatever number was read.
            const int most = (GetStreamLength(body) - TellStream(body)) / 32;
            n = std::clamp(n, 0, most);
            m_outline.resize((size_t)n);
            for (CDoubleSegment& s : m_outline)
                for (double* v : {&s.x1, &s.y1, &s.x2, &s.y2})
                    ReadDouble(body, v);
            break;
        }
        case FILL_AREA_TAG_BITMAP: {
            std::vector<BYTE> bits;
            int width = 0, height = 0;
            // Read into locals and swapped in only on success, so that the bits and the window
            // sizes change together.
            if (ReadFillAreaBitmap(body, bits, width, height)) {
                m_bits.swap(bits);
                m_width = m_winW = width;
                m_height = m_winH = height;
                m_winX = m_winY = 0;
                bitmapRead = TRUE;
            }
            break;
        }
        case FILL_AREA_TAG_OFFSET:
            ReadInt(body, &m_offsetX);
            ReadInt(body, &m_offsetY);
            m_offsetX = std::clamp(m_offsetX, -kMostAreaOffset, kMostAreaOffset);
            m_offsetY = std::clamp(m_offsetY, -kMostAreaOffset, kMostAreaOffset);
            break;
        case FILL_AREA_TAG_STYLE: m_fillStyle.Load(body); break;
        default: break;
        }
    });
    // The bounds are not in the file and must be found from the bits. Without a usable bitmap the
    // area becomes one clear half cell; the result is TRUE either way, so a caller sees this as an
    // empty area.
    if (bitmapRead)
        RecomputeBounds();
    else
        Allocate(1, 1);
    return TRUE;
}
