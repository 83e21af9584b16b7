/*
 * Turns a map of colour labels into backstitch lines and, on request, full cells, written to a
 * given chart or, without one, to the active design. Run blanks the background label, then takes
 * the others one at a time through extraction, optional filling, thinning, tracing, cleaning and
 * output. The stages hand the colour on in m_work, with m_pixels listing its set pixels, so their
 * order is fixed: filling clears what became cells, thinning reduces the rest to lines, and
 * tracing consumes those lines into polylines. m_remaining follows the pixels still to be handled
 * and drives the progress box.
 */
#include "image/backstitch_conversion.h"

#include "chart/cell.h"
#include "chart/chart.h"
#include "document/active_design.h"
#include "foundation/memory.h"
#include "foundation/progress_windows.h"
#include "lines/line_editing.h"
#include "lines/line_segment.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The ring of neighbours, E SE S SW W NW N NE (y grows downwards).
constexpr int kRingDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kRingDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
enum { kE = 0, kSE, kS, kSW, kW, kNW, kN, kNE };
// The order in which a trace looks for its next pixel: E W S N SE NW SW NE.
constexpr int kTraceOrder[8] = {kE, kW, kS, kN, kSE, kNW, kSW, kNE};

constexpr int kLineWidth = 256;

bool RingHas(int ring, int position)
{
    return (ring >> position) & 1;
}

// Answers for all 256 neighbour rings, worked out once so that the passes over the pixels need one
// lookup per test. The index has bit i set when ring position i is set.
struct NeighbourhoodTables {
    std::array<BYTE, 256> branch{};
    std::array<BYTE, 256> removability{};
    std::array<BYTE, 256> prune{};
};

NeighbourhoodTables BuildNeighbourhoodTables()
{
    NeighbourhoodTables t;
    for (int ring = 0; ring < 256; ring++) {
        // h counts the set neighbours, g the runs they form around the ring, each run counted at
        // its last member. E, SE and W give h = 3 and g = 2; a full ring has no last member and
        // gives g = 0.
        int h = 0, g = 0;
        for (int i = 0; i < 8; i++) {
            h += RingHas(ring, i);
            if (RingHas(ring, i) && !RingHas(ring, (i + 1) % 8))
                g++;
        }
        const int e = RingHas(ring, kE) + RingHas(ring, kS) + RingHas(ring, kW) + RingHas(ring, kN);
        // A diagonal counts as a way out only when neither edge neighbour beside it is set, since
        // a trace tries those first. E with SE is one branch, E with SW is two.
        int branch = e;
        const int diagonals[4][3] = {{kSE, kS, kE}, {kSW, kS, kW}, {kNE, kN, kE}, {kNW, kN, kW}};
        for (const auto& d : diagonals)
            if (RingHas(ring, d[0]) && !RingHas(ring, d[1]) && !RingHas(ring, d[2]))
                branch++;
        t.branch[(size_t)ring] = (BYTE)branch;

        // 0 keeps the pixel, 2 lets Thin clear it, and 1 only gets it marked: it goes later if its
        // ring has changed to a 2 by then.
        int removable;
        if (h == 0) {
            removable = 2;
        } else if (h == 2 && e == 1 && RingHas(ring, kNW) && RingHas(ring, kN)) {
            removable = 2;
        } else if (e == 2 && (h == 2 || ((h == 3 || h == 4) && g == 2))) {
            // With two edge neighbours, a straight passage such as W and E must stay or the line
            // would break. At a corner such as E and S the two touch diagonally, so the pixel
            // between them can go.
            const bool opposite = (RingHas(ring, kW) && RingHas(ring, kE)) || (RingHas(ring, kN) && RingHas(ring, kS)) ||
                                  (RingHas(ring, kNW) && RingHas(ring, kSE)) ||
                                  (RingHas(ring, kNE) && RingHas(ring, kSW));
            removable = opposite ? 0 : 2;
        } else if (e == 3 || e == 4) {
            // Three or four edge neighbours touch one another diagonally, and a set diagonal
            // touches at least one of them, so the ring stays connected without the centre.
            removable = 2;
        } else if (g != 1) {
            // Several separate runs meet only through this pixel; clearing it would split the
            // line.
            removable = 0;
        } else if (h == 1) {
            // A single neighbour means a line end, kept so that lines don't shrink from their ends
            // round after round.
            removable = 0;
        } else if (h == 2) {
            removable = 1;
        } else {
            removable = 2;
        }
        t.removability[(size_t)ring] = (BYTE)removable;

        // Used in font mode only: 2 for a lone pixel or three neighbours in one run, 1 for one or
        // two neighbours in one run, 0 for all else.
        int prune = 0;
        if (h == 0)
            prune = 2;
        else if (g <= 1 && h <= 3)
            prune = h <= 2 ? 1 : 2;
        t.prune[(size_t)ring] = (BYTE)prune;
    }
    return t;
}

const NeighbourhoodTables& Tables()
{
    static const NeighbourhoodTables tables = BuildNeighbourhoodTables();
    return tables;
}

// The first picture sample of a cell; the cell ends one sample before the next cell's first. At
// scale 2.5, cell 2 starts at sample 5 and cell 3 at 7, so cells may differ in width.
int TruncScaled(int cell, double scale)
{
    return (int)(cell * scale);
}

} // namespace

void OutlineCellInBackstitch(int column, int row, int colour, int sides)
{
    const double x = column, y = row;
    // Top, right, bottom, left: each from its corner to the next clockwise.
    const CDoublePoint corners[4] = {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}};
    // Bit i picks the side that starts at corner i, so the order of the corners has to match the
    // CELL_SIDE values: bit 1, value 2, is the right side.
    for (int i = 0; i < 4; i++)
        if (sides & (1 << i))
            AddLineSymmetricDouble(corners[i], corners[(i + 1) % 4], colour, kLineWidth, FALSE, TRUE);
}

// ---- Construction ----

CBackstitchConverter::CBackstitchConverter(int width, int height, double scale)
    : m_scale(scale), m_mapWidth(std::max(width, 0) + 2), m_mapHeight(std::max(height, 0) + 2)
{
    const long long bytes = (long long)m_mapWidth * m_mapHeight;
    // The allocator takes an int: a larger map is as good as out of memory.
    if (bytes > 0x7fffffffLL) {
        m_mapWidth = m_mapHeight = 0;
        return;
    }
    m_labels = (BYTE*)MemAlloc((int)bytes);
    if (m_labels)
        m_region = (BYTE*)MemAlloc((int)bytes);
    if (m_region)
        m_work = (signed char*)MemAlloc((int)bytes);
    // The allocations are chained, so a failure at any point leaves m_work null. The maps then
    // exist all together or not at all, which is what IsReady reports.
    if (!m_work) {
        MemFree(m_labels);
        MemFree(m_region);
        m_labels = m_region = nullptr;
    }
}

CBackstitchConverter::~CBackstitchConverter()
{
    MemFree(m_labels);
    MemFree(m_region);
    MemFree(m_work);
}

void CBackstitchConverter::SetLabel(int x, int y, int label)
{
    // Picture samples sit one pixel in from the map's edge. Refusing anything else keeps labels
    // out of the border, which lets the ring lookups read all eight neighbours of a coloured pixel
    // without bounds checks.
    if (!IsReady() || x < 0 || y < 0 || x >= m_mapWidth - 2 || y >= m_mapHeight - 2)
        return;
    m_labels[Index(x + 1, y + 1)] = (BYTE)label;
}

int CBackstitchConverter::GetLabel(int x, int y) const
{
    if (!IsReady() || x < 0 || y < 0 || x >= m_mapWidth - 2 || y >= m_mapHeight - 2)
        return 0;
    return m_labels[Index(x + 1, y + 1)];
}

int CBackstitchConverter::BranchCountOf(int ring)
{
    return Tables().branch[(size_t)(ring & 255)];
}

int CBackstitchConverter::RemovabilityOf(int ring)
{
    return Tables().removability[(size_t)(ring & 255)];
}

int CBackstitchConverter::PruneTestOf(int ring)
{
    return Tables().prune[(size_t)(ring & 255)];
}

// Takes off the border pixel, then rounds to the nearest grid line. At scale 8, pixel 13 is sample
// 12, or 1.5 cells, and goes to corner 1; pixel 14 is 1.625 cells and goes to corner 2.
CIntPoint CBackstitchConverter::CornerOf(CIntPoint p, double scale)
{
    // 0.4999 rather than 0.5: a centre line exactly halfway between two
    // grid lines goes to the lower one.
    return CIntPoint((int)((p.x - 1) / scale + 0.4999), (int)((p.y - 1) / scale + 0.4999));
}

// Anything but zero counts as set, including the negative marks Thin leaves, so marking a pixel
// doesn't alter its neighbours' rings. The pixel must not lie on the map's border.
int CBackstitchConverter::Ring(int x, int y) const
{
    int ring = 0;
    for (int i = 0; i < 8; i++)
        if (m_work[Index(x + kRingDx[i], y + kRingDy[i])])
            ring |= 1 << i;
    return ring;
}

void CBackstitchConverter::Step()
{
    if (m_showProgress)
        StepProgress(m_total - m_remaining);
}

// Counts a pixel down only if it was still set, so callers may clear whole blocks or the same
// pixel twice without upsetting the progress.
void CBackstitchConverter::ClearWork(size_t index)
{
    if (m_work[index]) {
        m_work[index] = 0;
        m_remaining--;
    }
}

// ---- The conversion ----

void CBackstitchConverter::ConvertToBackstitch(BOOL fill, BOOL outline)
{
    if (!IsReady())
        return;
    m_showProgress = 1;
    Run(nullptr, fill, outline);
}

void CBackstitchConverter::ConvertInto(CChart* target, BOOL fill, BOOL outline)
{
    if (!IsReady() || !target)
        return;
    m_showProgress = 0;
    Run(target, fill, outline);
}

void CBackstitchConverter::Run(CChart* target, BOOL fill, BOOL outline)
{
    const size_t size = (size_t)m_mapWidth * (size_t)m_mapHeight;
    // The most common colour is the background and is never converted; on
    // equal counts the lowest label.
    std::int64_t counts[256] = {};
    for (size_t i = 0; i < size; i++)
        counts[m_labels[i]]++;
    // Zero stands for no background found yet, and unlabelled pixels don't compete. A map with a
    // single label therefore converts to nothing, as that label is the background.
    int background = 0;
    for (int label = 1; label < 256; label++)
        if (counts[label] > (background ? counts[background] : 0))
            background = label;
    if (background != 0) {
        for (size_t i = 0; i < size; i++)
            if (m_labels[i] == background)
                m_labels[i] = 0;
    }
    m_labelled = 0;
    for (int label = 1; label < 256; label++)
        if (label != background)
            m_labelled += counts[label];
    m_total = (int)std::min<std::int64_t>(m_labelled, 0x7fffffff);
    m_remaining = m_total;
    if (m_showProgress)
        BeginProgress("Converting to Backstitch", m_total);
    // Colours go in the order in which they first appear column by column;
    // labels are only ever taken away, so the search never needs to go
    // back.
    m_searchFrom = 0;
    const std::int64_t columnOrderSize = (std::int64_t)size;
    while (m_labelled > 0 && m_searchFrom < columnOrderSize) {
        // The search position runs down each column in turn: with a map height of 10, position 23
        // is x = 2, y = 3.
        const int x = (int)(m_searchFrom / m_mapHeight), y = (int)(m_searchFrom % m_mapHeight);
        const int label = m_labels[Index(x, y)];
        if (!label) {
            m_searchFrom++;
            continue;
        }
        // The position isn't advanced here. Extract has zeroed all pixels of this label, so the
        // next turn finds 0 at the same place and moves on.
        ConvertLabel(label, target, fill, outline);
        Emit(label, target);
    }
    m_polylines.Clear();
    if (m_showProgress)
        EndProgress();
}

void CBackstitchConverter::Extract(int label)
{
    const size_t size = (size_t)m_mapWidth * (size_t)m_mapHeight;
    std::memset(m_work, 0, size);
    m_pixels.clear();
    // The bounds start inside out, so the first pixel found sets all four; a label without pixels
    // leaves right below left, which FillInterior tests.
    m_left = m_mapWidth;
    m_top = m_mapHeight;
    m_right = m_bottom = -1;
    for (int y = 0; y < m_mapHeight; y++) {
        BYTE* labels = &m_labels[Index(0, y)];
        signed char* work = &m_work[Index(0, y)];
        for (int x = 0; x < m_mapWidth; x++) {
            if (labels[x] != label)
                continue;
            // Pixels move from the label map to the working map, so no colour is taken twice.
            // m_labelled drops with them and ends the search in Run when it reaches zero.
            labels[x] = 0;
            work[x] = 1;
            m_pixels.push_back(Index(x, y));
            m_labelled--;
            m_left = std::min(m_left, x);
            m_right = std::max(m_right, x);
            m_top = std::min(m_top, y);
            m_bottom = std::max(m_bottom, y);
        }
    }
}

void CBackstitchConverter::ExtractForTest(int label)
{
    m_labelled = 0;
    Extract(label);
}

void CBackstitchConverter::ConvertLabel(int label, CChart* target, BOOL fill, BOOL outline)
{
    // Brings the progress count back in line with the pixels really left. It has to come before
    // Extract, which takes this colour's pixels off m_labelled although they are still to be
    // worked on.
    m_remaining = (int)std::min<std::int64_t>(m_labelled, 0x7fffffff);
    Step();
    Extract(label);
    m_outlined.clear();
    if (fill)
        FillInterior(label, target, outline);
    // The region before thinning, for the extension of stroke ends.
    std::memcpy(m_region, m_work, (size_t)m_mapWidth * (size_t)m_mapHeight);
    Thin();
    m_polylines.Clear();
    Trace();
    CleanPolylines();
}

void CBackstitchConverter::FillInterior(int label, CChart* target, BOOL outline)
{
    if (m_right < m_left)
        return;
    // Half the side of the square that must be fully set before a fill starts. At scale 8 this
    // gives r = 12 and a square of 25 pixels, or r = 8 and 17 pixels in font mode.
    const int r = m_fontMode ? (int)m_scale : (int)(m_scale * 1.5);
    // A square can only be whole inside the colour's bounds. Which squares
    // were whole before any flooding comes from a table of sums; after that
    // only flooding clears pixels, and it clears whole cell blocks, so a
    // square stays whole while every block it touches is still set in one
    // of its pixels inside the square.
    const int bw = m_right - m_left + 1, bh = m_bottom - m_top + 1;
    if (2 * r + 1 > bw || 2 * r + 1 > bh)
        return;
    // One row and column larger than the bounds and zero there, so that squares touching the left
    // or top edge need no special case.
    std::vector<std::uint32_t> sums((size_t)(bw + 1) * (size_t)(bh + 1), 0);
    auto sumAt = [&](int x, int y) -> std::uint32_t& { return sums[(size_t)x + (size_t)y * (size_t)(bw + 1)]; };
    for (int y = 0; y < bh; y++) {
        std::uint32_t row = 0;
        for (int x = 0; x < bw; x++) {
            row += m_work[Index(m_left + x, m_top + y)] ? 1 : 0;
            sumAt(x + 1, y + 1) = sumAt(x + 1, y) + row;
        }
    }
    const std::uint32_t whole = (std::uint32_t)(2 * r + 1) * (std::uint32_t)(2 * r + 1);
    // The map pixel that ends the block holding a map pixel: blocks are
    // counted in picture samples, map pixel p being sample p - 1.
    auto blockEnd = [&](int pixel) {
        const int sample = pixel - 1;
        // Division alone can name the wrong cell, because cell starts are truncated. At scale 2.5,
        // sample 7 divides to cell 2, but cell 3 already starts at 7; the second loop corrects
        // this and the result is pixel 10.
        int cell = (int)(sample / m_scale);
        while (cell > 0 && TruncScaled(cell, m_scale) > sample)
            cell--;
        while (TruncScaled(cell + 1, m_scale) <= sample)
            cell++;
        return TruncScaled(cell + 1, m_scale);
    };
    auto squareIntact = [&](int x, int y) {
        for (int py = y - r; py <= y + r;) {
            const int rowEnd = std::min(blockEnd(py), y + r);
            for (int px = x - r; px <= x + r;) {
                const int columnEnd = std::min(blockEnd(px), x + r);
                if (!m_work[Index(px, py)])
                    return false;
                px = columnEnd + 1;
            }
            py = rowEnd + 1;
        }
        return true;
    };
    for (int x = m_left + r; x <= m_right - r; x++) {
        for (int y = m_top + r; y <= m_bottom - r; y++) {
            if (x < r || y < r || x >= m_mapWidth - r || y >= m_mapHeight - r)
                continue;
            const int x0 = x - r - m_left, y0 = y - r - m_top, x1 = x + r + 1 - m_left, y1 = y + r + 1 - m_top;
            // The pixels set in the square before any flooding, from four corners of the table. It
            // is a cheap first test; squareIntact then checks what earlier floods have cleared.
            const std::uint32_t set = sumAt(x1, y1) - sumAt(x0, y1) - sumAt(x1, y0) + sumAt(x0, y0);
            if (set != whole || !squareIntact(x, y))
                continue;
            // The cell of the pixel's picture sample, as for the lines.
            const int cx = (int)((x - 1) / m_scale), cy = (int)((y - 1) / m_scale);
            FloodCells(label, cx, cy, target, outline && !target);
        }
    }
}

void CBackstitchConverter::OutlineFilledCell(int label, int cx, int cy)
{
    // The column fills the upper 32 bits and the row the lower. Going through an unsigned row
    // keeps a negative one, as above row 0, from spilling into the column's half.
    auto key = [](int x, int y) { return ((std::int64_t)x << 32) ^ (std::uint32_t)y; };
    if (!m_outlined.insert(key(cx, cy)).second)
        return;
    // A neighbour already in the set has drawn the shared side. After cell (4, 2) got all four
    // sides, cell (5, 2) adds only top, right and bottom.
    int sides = 0;
    if (!m_outlined.count(key(cx, cy - 1)))
        sides |= CELL_SIDE_TOP;
    if (!m_outlined.count(key(cx + 1, cy)))
        sides |= CELL_SIDE_RIGHT;
    if (!m_outlined.count(key(cx, cy + 1)))
        sides |= CELL_SIDE_BOTTOM;
    if (!m_outlined.count(key(cx - 1, cy)))
        sides |= CELL_SIDE_LEFT;
    OutlineCellInBackstitch(cx, cy, label, sides);
}

void CBackstitchConverter::FloodCells(int label, int startX, int startY, CChart* target, BOOL outline)
{
    // An explicit stack, as a large area could nest too deeply for recursion. Cells may be pushed
    // more than once; by then their block is cleared, counts 0 and neither stitches nor spreads.
    std::vector<std::pair<int, int>> stack{{startX, startY}};
    const CCell stitch(label);
    while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        // The block of a cell is its picture samples, one map pixel on.
        const int x0 = std::max(0, TruncScaled(cx, m_scale) + 1), x1 = std::min(m_mapWidth - 1, TruncScaled(cx + 1, m_scale));
        const int y0 = std::max(0, TruncScaled(cy, m_scale) + 1), y1 = std::min(m_mapHeight - 1, TruncScaled(cy + 1, m_scale));
        if (x0 > x1 || y0 > y1)
            continue;
        long long set = 0;
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++)
                set += m_work[Index(x, y)] ? 1 : 0;
        const long long area = (long long)(x1 - x0 + 1) * (y1 - y0 + 1);
        const bool whole = set == area;
        // More than half the block must be set: 33 pixels of 64, or 5 of 9.
        if (whole || area / 2 < set) {
            if (target)
                target->SetCellAt(cx, cy, stitch);
            else
                SetActiveDesignCell(cx, cy, &stitch, FALSE, TRUE);
            // "Outlined full stitch": every cell the fill stitches is
            // outlined, not only the cell the fill started from.
            if (outline)
                OutlineFilledCell(label, cx, cy);
        }
        // Only whole blocks spread. Partly set ones form the rim of the fill, where it stops.
        if (whole) {
            stack.push_back({cx + 1, cy});
            stack.push_back({cx - 1, cy});
            stack.push_back({cx, cy + 1});
            stack.push_back({cx, cy - 1});
        }
        // The block is cleared even if too few pixels were set for a stitch. Otherwise the slivers
        // around a filled area would be thinned and traced as lines of their own.
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++)
                ClearWork(Index(x, y));
        Step();
    }
}

void CBackstitchConverter::KeepSetPixels()
{
    // The remaining pixels keep their row order, which matters because later passes clear pixels
    // as they go and so depend on the order of visits.
    m_pixels.erase(std::remove_if(m_pixels.begin(), m_pixels.end(), [&](size_t i) { return m_work[i] == 0; }),
                   m_pixels.end());
}

int CBackstitchConverter::RingAt(size_t index) const
{
    const std::ptrdiff_t w = m_mapWidth;
    // The steps in memory to the ring positions, in the same order as kRingDx and kRingDy; the
    // lookup tables rely on that order.
    const std::ptrdiff_t offsets[8] = {1, w + 1, w, w - 1, -1, -w - 1, -w, -w + 1};
    const signed char* at = m_work + index;
    int ring = 0;
    for (int i = 0; i < 8; i++)
        if (at[offsets[i]])
            ring |= 1 << i;
    return ring;
}

// Every pass walks the colour's own pixels in row order (the order the
// rules are stated in), so its cost follows the colour, not the picture.
void CBackstitchConverter::Thin()
{
    const auto& tables = Tables();
    std::vector<size_t> pruned;
    for (bool first = true;; first = false) {
        KeepSetPixels();
        if (m_pixels.empty())
            break;
        // Wipes the marks of the previous round, whose neighbour counts are out of date.
        for (size_t i : m_pixels)
            m_work[i] = 1;
        if (m_fontMode) {
            // Every test first, then the removals.
            pruned.clear();
            // The first round also takes pixels with one or two neighbours in a run, which trims
            // line ends and small bumps. Later rounds spare them, or strokes would be eaten up
            // from their ends.
            const int above = first ? 0 : 1;
            for (size_t i : m_pixels)
                if (m_work[i] && tables.prune[(size_t)RingAt(i)] > above)
                    pruned.push_back(i);
            for (size_t i : pruned)
                ClearWork(i);
        }
        for (size_t i : m_pixels) {
            if (!m_work[i])
                continue;
            const int ring = RingAt(i);
            // The mark is minus one more than the number of neighbours: three give -4, a full ring
            // -9. Pixels that can't go yet stay at 1.
            if (tables.removability[(size_t)ring] >= 1)
                m_work[i] = (signed char)-(1 + __builtin_popcount((unsigned)ring));
        }
        bool removed = false;
        // Clears in five passes, pixels with few neighbours first: -4 admits up to three, -8 up to
        // seven. Fully surrounded pixels at -9 wait for a later round, while unmarked ones at 1
        // are tried in each pass. The ring is looked up afresh every time, since a removal just
        // made may have turned a neighbour into a needed link.
        for (int t = -4; t >= -8; t--) {
            for (size_t i : m_pixels) {
                const signed char value = m_work[i];
                if (value && value >= t && tables.removability[(size_t)RingAt(i)] == 2) {
                    ClearWork(i);
                    removed = true;
                }
            }
            Step();
        }
        if (!removed)
            break;
    }
}

void CBackstitchConverter::Trace()
{
    if (!m_junctions.Allocate(m_mapWidth, m_mapHeight))
        return;
    KeepSetPixels();
    const auto& tables = Tables();
    auto traceFrom = [&](size_t i) {
        m_polylines.AppendNew();
        TraceFrom((int)(i % (size_t)m_mapWidth), (int)(i / (size_t)m_mapWidth));
    };
    // Line ends go first, so that an open line becomes one polyline instead of two halves begun in
    // its middle.
    for (size_t i : m_pixels)
        if (m_work[i] && tables.branch[(size_t)RingAt(i)] <= 1)
            traceFrom(i);
    // Next come starts away from known junctions, such as closed loops. A branching start may be
    // handed back set, hence the repetition until its branches are used up.
    for (size_t i : m_pixels)
        if (m_work[i] && !m_junctions.HasSetNeighbour((int)(i % (size_t)m_mapWidth), (int)(i / (size_t)m_mapWidth)))
            while (m_work[i])
                traceFrom(i);
    // Whatever is left lies beside junctions or is a junction itself; after this sweep no listed
    // pixel is still set.
    for (size_t i : m_pixels)
        while (m_work[i])
            traceFrom(i);
    m_pixels.clear();
}

void CBackstitchConverter::TraceFrom(int x, int y)
{
    const auto& tables = Tables();
    const size_t start = Index(x, y);
    const signed char startValue = m_work[start];
    // k counts down the steps until the start is restored: 3 from a branching start, -1 when there
    // is nothing to restore.
    int k = -1;
    if (tables.branch[(size_t)Ring(x, y)] > 1) {
        m_junctions.Set(x, y);
        k = 3;
    }
    // A trace from a branching hands its start back for the other branches
    // once it has gone three steps (or at its end, if shorter).
    auto restoreStart = [&] {
        if (!m_work[start]) {
            // Undoes the clearing of the start, including its count in m_remaining.
            m_work[start] = startValue;
            m_remaining++;
        }
    };
    ClearWork(start);
    m_polylines.AddPointToLast(x, y);
    for (;;) {
        int next = -1;
        for (int position : kTraceOrder)
            if (m_work[Index(x + kRingDx[position], y + kRingDy[position])]) {
                next = position;
                break;
            }
        if (next < 0)
            break;
        x += kRingDx[next];
        y += kRingDy[next];
        m_polylines.AddPointToLast(x, y);
        // After a branching start the first two steps skip this test, as pixels close to a
        // crossing can look like branchings too and would cut the line short. Stopping before
        // ClearWork leaves the junction set for its other lines.
        if (k < 2 && tables.branch[(size_t)Ring(x, y)] > 1) {
            m_junctions.Set(x, y);
            break;
        }
        if (m_junctions.Test(x, y))
            break;
        ClearWork(Index(x, y));
        k--;
        if (k == 0)
            restoreStart();
    }
    Step();
    // A trace that ended after one or two cleared pixels restores its start here. With k still 3
    // nothing was cleared beyond the start, so it stays cleared and the repeated tracing in Trace
    // can finish.
    if (k >= 0 && k < 3)
        restoreStart();
}

void CBackstitchConverter::CleanPolylines()
{
    m_polylines.SimplifyAll(ToleranceFor(m_scale));
    // The working map is empty once traced: it lends its bytes as the
    // counters of the polylines' ends.
    BYTE* scratch = (BYTE*)m_work;
    // Ends are extended before short pieces are dropped, so strokes are judged at their extended
    // length.
    if (m_fontMode)
        m_polylines.ExtendEnds(m_region, m_mapWidth, m_mapHeight, scratch);
    // The limit is one cell for characters and two for pictures: 8 or 16 map pixels at scale 8.
    m_polylines.RemoveShortPieces(m_fontMode ? m_scale : 2 * m_scale, scratch, m_mapWidth, m_mapHeight);
}

void CBackstitchConverter::Emit(int label, CChart* target)
{
    for (int i = 0; i < m_polylines.GetCount(); i++) {
        const CPolyline* polyline = m_polylines.GetAt(i);
        for (int j = 0; j + 1 < polyline->GetCount(); j++) {
            // Neighbouring pieces share a point and so round to the same corner, which keeps the
            // chain of stitches joined.
            const CIntPoint a = CornerOf(polyline->GetPoint(j), m_scale);
            const CIntPoint b = CornerOf(polyline->GetPoint(j + 1), m_scale);
            // Points less than a cell apart can round to one corner; such a piece would have no
            // length. At scale 8, pixels 3 and 4 both go to corner 0.
            if (a == b)
                continue;
            if (target) {
                CLineSegment line;
                line.SetStart(CDoublePoint(a));
                line.SetEnd(CDoublePoint(b));
                line.SetColour(label);
                line.SetWidth(kLineWidth);
                target->AddLine(line);
            } else {
                AddLineSymmetricDouble(CDoublePoint(a), CDoublePoint(b), label, kLineWidth, FALSE, TRUE);
            }
        }
    }
}
