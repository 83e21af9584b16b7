#include "embroidery/cross_stitch_sequencer.h"

#include "chart/chart.h"
#include "embroidery/machine_writer.h"
#include "foundation/progress_windows.h"
#include "platform/base/cstring.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

// Nested corners the walk descends at most, shared by all sequencers; the
// cells beyond are found by the start search.
int g_cornerDepth = 0;
constexpr int kMaxCornerDepth = 2000;

// The side of a tile of the nearest-cell search, and the cells the rings
// around the point look at before the tiles take over.
constexpr int kTile = 16;
constexpr long long kRingBudget = 2 * kTile * kTile;

// The quarter (memory index) at each corner code 1..4: top-left,
// top-right, bottom-left, bottom-right.
constexpr int kQuarterAtCorner[5] = {0, CCell::TOP_LEFT, CCell::TOP_RIGHT, CCell::BOTTOM_LEFT, CCell::BOTTOM_RIGHT};
// Corner offsets of the corner codes.
constexpr int kCornerDx[5] = {0, 0, 1, 0, 1};
constexpr int kCornerDy[5] = {0, 0, 0, 1, 1};
// The order in which the quarters of a part cell are stitched, by the
// corner it was entered at, as corner codes.
constexpr int kPartOrder[5][4] = {{0, 0, 0, 0}, {2, 4, 3, 1}, {4, 3, 1, 2}, {1, 2, 4, 3}, {3, 1, 2, 4}};

} // namespace

CCrossStitchSequencer::CCrossStitchSequencer(CChart* chart, CMachineWriter* writer, int cell, int passes,
                                             BOOL copyNow)
    : m_writer(writer), m_cell(cell), m_passes(passes)
{
    if (!chart)
        return;
    m_width = chart->GetWidth();
    m_height = chart->GetHeight();
    m_grid.resize((size_t)m_width * (size_t)m_height);
    if (copyNow)
        CopyRows(chart, (long long)m_grid.size());
}

BOOL CCrossStitchSequencer::CopyRows(CChart* chart, long long cells)
{
    if (!chart || chart->GetWidth() != m_width || chart->GetHeight() != m_height)
        return FALSE;
    // Row by row, as the chart holds its cells, at least one row a call.
    for (long long copied = 0; m_copyRow < m_height && (copied == 0 || copied < cells); copied += m_width) {
        const int y = m_copyRow++;
        CCell* row = &m_grid[At(0, y)];
        for (int x = 0; x < m_width; ++x) {
            if (const CCell* seen = chart->GetCellAt(x, y))
                row[x] = *seen;
            if (const CStitchCell* record = chart->GetStitchCellAt(x, y))
                AddRecord(x, y, *record);
        }
    }
    return m_copyRow < m_height;
}

CCrossStitchSequencer::CCrossStitchSequencer(CMachineWriter* writer, int cell, int passes, int across, int down,
                                             int width, int height)
    : m_width(width), m_height(height), m_writer(writer), m_cell(cell), m_passes(passes), m_across(across),
      m_down(down)
{
    m_grid.resize((size_t)m_width * (size_t)m_height);
}

CCrossStitchSequencer::~CCrossStitchSequencer() = default;

// Each part of the record goes to its place on the finer grid of its shape.
void CCrossStitchSequencer::AddRecord(int x, int y, const CStitchCell& record)
{
    struct Place {
        int grid, dx, dy;
    };
    // Quarters 0..3 (TL, TR, BL, BR), then the left, right, top and bottom
    // halves.
    static constexpr Place kPlaces[8] = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1},
                                         {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 0, 1}};
    static constexpr int kAcross[3] = {2, 2, 1};
    static constexpr int kDown[3] = {2, 1, 2};
    for (int part = 0; part < 8; ++part) {
        const CCell& stitch = *record.GetPart(part);
        if (stitch.IsAll(0))
            continue;
        const Place& place = kPlaces[part];
        std::unique_ptr<CCrossStitchSequencer>& finer = m_finer[place.grid];
        if (!finer)
            finer.reset(new CCrossStitchSequencer(m_writer, m_cell, m_passes, kAcross[place.grid], kDown[place.grid],
                                                  m_width * kAcross[place.grid], m_height * kDown[place.grid]));
        const int fx = x * finer->m_across + place.dx, fy = y * finer->m_down + place.dy;
        finer->m_grid[finer->At(fx, fy)] = stitch;
    }
}

int CCrossStitchSequencer::LineX(int column) const
{
    return (int)((long long)column * m_cell / m_across);
}

int CCrossStitchSequencer::LineY(int row) const
{
    return (int)((long long)row * m_cell / m_down);
}

BOOL CCrossStitchSequencer::Holds(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return FALSE;
    if (m_bitsColour == m_colour)
        return (m_colourBits[(size_t)y * m_bitsPerRow + (size_t)(x >> 6)] >> (x & 63)) & 1 ? TRUE : FALSE;
    return CellHolds(x, y);
}

BOOL CCrossStitchSequencer::CellHolds(int x, int y) const
{
    // Any quarter of the colour: a byte of the cell's four equal to it
    // leaves a zero byte after the exclusive or, which the borrow of the
    // subtraction finds (exactly, for every byte at once).
    std::uint32_t bits;
    std::memcpy(&bits, &m_grid[At(x, y)], sizeof bits);
    bits ^= 0x01010101u * (BYTE)m_colour;
    return ((bits - 0x01010101u) & ~bits & 0x80808080u) != 0;
}

// The searches read a bit a cell rather than the cells themselves: the
// bits of a big grid stay in the cache where its cells do not.
void CCrossStitchSequencer::MarkColourBits()
{
    m_bitsPerRow = ((size_t)m_width + 63) / 64;
    m_colourBits.assign(m_bitsPerRow * (size_t)m_height, 0);
    for (int index : m_cellsOfColour[(size_t)m_colour]) {
        const int cx = index % m_width, cy = index / m_width;
        if (CellHolds(cx, cy))
            m_colourBits[(size_t)cy * m_bitsPerRow + (size_t)(cx >> 6)] |= 1ULL << (cx & 63);
    }
    m_bitsColour = m_colour;
}

void CCrossStitchSequencer::Run(BOOL withProgress)
{
    if (m_grid.empty() || !m_writer)
        return;
    std::unique_ptr<CStatusWnd> status;
    if (withProgress) {
        status = std::make_unique<CStatusWnd>(CString("Processing items"),
                                              CString("Processing Jumps and Colour Changes"), nullptr);
        status->SetLine2(CString("Cross Stitch"));
    }
    BeginSteps();
    for (int colour = 1; colour <= 255; ++colour) {
        if (!HasColour(colour))
            continue;
        if (status) {
            CString line;
            line.Format("Colour %d", colour);
            status->SetLine3(line);
        }
        while (StepColour(colour)) {
        }
    }
    m_counting = FALSE;
}

BOOL CCrossStitchSequencer::HasColour(int colour) const
{
    if (!m_cellsOfColour[(size_t)colour].empty())
        return TRUE;
    for (const auto& finer : m_finer)
        if (finer && finer->HasColour(colour))
            return TRUE;
    return FALSE;
}

void CCrossStitchSequencer::BeginSteps()
{
    StartFiling();
    while (FileCells(1LL << 40)) {
    }
}

void CCrossStitchSequencer::StartFiling()
{
    for (auto& finer : m_finer)
        if (finer)
            finer->StartFiling();
    m_cellsOfColour.assign(256, {});
    m_colourDone.assign(256, false);
    m_tileColour = -1;
    std::fill(std::begin(m_remaining), std::end(m_remaining), 0);
    m_fileIndex = 0;
    m_counting = TRUE;
    m_inColour = FALSE;
    m_stepped = FALSE;
}

BOOL CCrossStitchSequencer::FileCells(long long cells)
{
    long long budget = std::max(cells, 1LL);
    BOOL more = FileOwnCells(&budget);
    for (auto& finer : m_finer)
        if (finer && (budget <= 0 || finer->FileOwnCells(&budget)))
            more = TRUE;
    return more;
}

// One scan of the grid files every cell under each colour it holds.
BOOL CCrossStitchSequencer::FileOwnCells(long long* budget)
{
    const size_t count = m_grid.size();
    const size_t end = m_fileIndex + (size_t)std::min<long long>(*budget, (long long)(count - m_fileIndex));
    *budget -= (long long)(end - m_fileIndex);
    for (size_t index = m_fileIndex; index < end; ++index) {
        const CCell& cell = m_grid[index];
        if (cell.IsAll(0))
            continue;
        for (int q = 0; q < 4; ++q) {
            const int colour = cell.GetQuarter(q);
            if (colour == 0)
                continue;
            std::vector<int>& cells = m_cellsOfColour[(size_t)colour];
            if (cells.empty() || cells.back() != (int)index) {
                cells.push_back((int)index);
                ++m_remaining[colour];
            }
        }
    }
    m_fileIndex = end;
    return m_fileIndex < count;
}

// The colour's cells first, then its stitches over one, grid by grid.
BOOL CCrossStitchSequencer::StepColour(int colour)
{
    if (StepGrid(colour))
        return TRUE;
    for (auto& finer : m_finer)
        if (finer && finer->StepGrid(colour))
            return TRUE;
    return FALSE;
}

BOOL CCrossStitchSequencer::StepGrid(int colour)
{
    if (!m_writer || colour < 1 || colour > 255 || m_colourDone.empty() || m_colourDone[(size_t)colour])
        return FALSE;
    m_stepped = TRUE;
    if (!m_inColour || colour != m_colour) {
        if (m_cellsOfColour[(size_t)colour].empty()) {
            m_colourDone[(size_t)colour] = true;
            return FALSE;
        }
        // Each colour's first area is the one nearest the origin.
        m_colour = colour;
        m_inColour = TRUE;
        m_writer->SetColour(colour);
        m_previousX = 0;
        m_previousY = 0;
        MarkColourBits();
    }
    int x = 0, y = 0;
    if (FindStart(m_previousX, m_previousY, &x, &y)) {
        Enter(x, y);
        m_previousX = x;
        m_previousY = y;
        return TRUE;
    }
    m_colourDone[(size_t)colour] = true;
    m_inColour = FALSE;
    m_bitsColour = -1;
    std::vector<int>().swap(m_cellsOfColour[(size_t)colour]);
    return FALSE;
}

void CCrossStitchSequencer::FinishSteps()
{
    if (m_colourDone.empty() || !m_stepped)
        return;
    for (int colour = 1; colour <= 255; ++colour)
        while (StepColour(colour)) {
        }
    m_counting = FALSE;
    for (auto& finer : m_finer)
        if (finer)
            finer->m_counting = FALSE;
}

BOOL CCrossStitchSequencer::FindStart(int fromX, int fromY, int* x, int* y)
{
    if (m_remaining[m_colour] <= 0)
        return FALSE;
    // The rings near the point find a neighbouring area cheaply; past
    // them the tiles skip the empty parts of the grid.
    if (SearchRings(fromX, fromY, std::min<long long>(m_remaining[m_colour], kRingBudget), x, y))
        return TRUE;
    if (m_tileColour != m_colour)
        CountTiles();
    return SearchTiles(fromX, fromY, x, y);
}

// Looks at the cells at distance 0, 1, 2 ... from (fromX, fromY) while the
// cells looked at stay within budget. At the first distance with a cell of
// the colour, the one latest in the column-by-column scan wins.
BOOL CCrossStitchSequencer::SearchRings(int fromX, int fromY, long long budget, int* x, int* y) const
{
    int maxDistance = m_width + m_height;
    if (m_tileColour == m_colour) {
        // The farthest ring within budget; when the tiles under its square
        // hold none of the colour, no ring can find a cell.
        long long reach = 0;
        for (long long looked = 1; reach < maxDistance && looked + 4 * (reach + 1) <= budget; ++reach)
            looked += 4 * (reach + 1);
        if (budget < 1)
            return FALSE;
        maxDistance = (int)reach;
        const int left = std::max(fromX - maxDistance, 0) / kTile, right = std::min(fromX + maxDistance, m_width - 1) / kTile;
        const int top = std::max(fromY - maxDistance, 0) / kTile, bottom = std::min(fromY + maxDistance, m_height - 1) / kTile;
        BOOL any = FALSE;
        for (int ty = top; ty <= bottom && !any; ++ty)
            for (int tx = left; tx <= right && !any; ++tx)
                any = m_tileCounts[(size_t)ty * (size_t)m_tilesAcross + (size_t)tx] > 0;
        if (!any)
            return FALSE;
    }
    long long looked = 0;
    for (int d = 0; d <= maxDistance; ++d) {
        looked += d == 0 ? 1 : 4LL * d;
        if (looked > budget)
            return FALSE;
        BOOL found = FALSE;
        for (int dx = -d; dx <= d; ++dx) {
            const int cx = fromX + dx;
            if (cx < 0 || cx >= m_width)
                continue;
            const int rest = d - std::abs(dx);
            for (int cy : {fromY - rest, fromY + rest}) {
                if (Holds(cx, cy) && (!found || cx > *x || (cx == *x && cy > *y))) {
                    *x = cx;
                    *y = cy;
                    found = TRUE;
                }
                if (rest == 0)
                    break;
            }
        }
        if (found)
            return TRUE;
    }
    return FALSE;
}

void CCrossStitchSequencer::CountTiles()
{
    m_tilesAcross = (m_width + kTile - 1) / kTile;
    m_tilesDown = (m_height + kTile - 1) / kTile;
    m_tileCounts.assign((size_t)m_tilesAcross * (size_t)m_tilesDown, 0);
    for (int index : m_cellsOfColour[(size_t)m_colour]) {
        const int cx = index % m_width, cy = index / m_width;
        if (Holds(cx, cy))
            ++m_tileCounts[(size_t)(cy / kTile) * (size_t)m_tilesAcross + (size_t)(cx / kTile)];
    }
    m_tileColour = m_colour;
}

// The nearest cell of the colour, tile by tile outwards from the point's
// tile: a tile in ring r (r tiles away across or down) lies at least
// (r - 1) x 16 + 1 cells away, so once a cell is found no farther ring can
// hold a nearer one. Ties go to the latest in the column-by-column scan,
// as in the rings.
BOOL CCrossStitchSequencer::SearchTiles(int fromX, int fromY, int* x, int* y) const
{
    const int homeX = std::clamp(fromX, 0, m_width - 1) / kTile, homeY = std::clamp(fromY, 0, m_height - 1) / kTile;
    const int rings = std::max({homeX, homeY, m_tilesAcross - 1 - homeX, m_tilesDown - 1 - homeY});
    long long best = -1;
    auto lookIn = [&](int tx, int ty) {
        if (tx < 0 || ty < 0 || tx >= m_tilesAcross || ty >= m_tilesDown ||
            m_tileCounts[(size_t)ty * (size_t)m_tilesAcross + (size_t)tx] == 0)
            return;
        const int left = tx * kTile, top = ty * kTile;
        const int right = std::min(left + kTile, m_width), bottom = std::min(top + kTile, m_height);
        const long long nearest = std::max({0, left - fromX, fromX - (right - 1)}) +
                                  (long long)std::max({0, top - fromY, fromY - (bottom - 1)});
        if (best >= 0 && nearest > best)
            return;
        // Row by row, as the grid lies in memory; the tie rule compares
        // places, so the order looked in does not matter.
        // Only the cells within the best distance so far can win.
        for (int cy = top; cy < bottom; ++cy) {
            const int dy = std::abs(cy - fromY);
            if (best >= 0 && dy > best)
                continue;
            const int reach = best >= 0 ? (int)best - dy : m_width;
            const int from = std::max(left, fromX - reach), to = std::min(right, fromX + reach + 1);
            for (int cx = from; cx < to; ++cx) {
                if (!Holds(cx, cy))
                    continue;
                const long long distance = std::llabs((long long)cx - fromX) + std::llabs((long long)cy - fromY);
                if (best < 0 || distance < best || (distance == best && (cx > *x || (cx == *x && cy > *y)))) {
                    best = distance;
                    *x = cx;
                    *y = cy;
                }
            }
        }
    };
    for (int r = 0; r <= rings; ++r) {
        if (best >= 0 && (long long)(r - 1) * kTile + 1 > best)
            break;
        if (r == 0) {
            lookIn(homeX, homeY);
            continue;
        }
        for (int tx = homeX - r; tx <= homeX + r; ++tx) {
            lookIn(tx, homeY - r);
            lookIn(tx, homeY + r);
        }
        for (int ty = homeY - r + 1; ty <= homeY + r - 1; ++ty) {
            lookIn(homeX - r, ty);
            lookIn(homeX + r, ty);
        }
    }
    return best >= 0;
}

void CCrossStitchSequencer::Enter(int x, int y)
{
    const CCell& cell = m_grid[At(x, y)];
    const int c = m_colour;
    if (cell.IsAll(c)) {
        m_writer->JumpTo(LineX(x), LineY(y));
        StitchWholeCell(x, y, 1);
        return;
    }
    for (int corner = 1; corner <= 4; ++corner) {
        if (cell.GetQuarter(kQuarterAtCorner[corner]) == c) {
            m_writer->JumpTo(LineX(x + kCornerDx[corner]), LineY(y + kCornerDy[corner]));
            StitchPartCell(x, y, corner);
            return;
        }
    }
}

void CCrossStitchSequencer::Forget(int x, int y)
{
    if (m_counting && !CellHolds(x, y)) {
        if (m_bitsColour == m_colour)
            m_colourBits[(size_t)y * m_bitsPerRow + (size_t)(x >> 6)] &= ~(1ULL << (x & 63));
        --m_remaining[m_colour];
        if (m_tileColour == m_colour)
            --m_tileCounts[(size_t)(y / kTile) * (size_t)m_tilesAcross + (size_t)(x / kTile)];
    }
}

void CCrossStitchSequencer::Centre(int x, int y)
{
    // The middle of a whole cell is cell / 2 past its corner, truncated;
    // of a finer place, the same share of the cell.
    m_writer->StitchTo((int)((2LL * x + 1) * m_cell / (2 * m_across)), (int)((2LL * y + 1) * m_cell / (2 * m_down)));
}

void CCrossStitchSequencer::Corner(int cx, int cy)
{
    m_writer->StitchTo(LineX(cx), LineY(cy));
    if (++g_cornerDepth < kMaxCornerDepth) {
        TryCell(cx - 1, cy - 1, 4);
        TryCell(cx, cy, 1);
        TryCell(cx, cy - 1, 3);
        TryCell(cx - 1, cy, 2);
    }
    --g_cornerDepth;
}

void CCrossStitchSequencer::TryCell(int x, int y, int corner)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    const CCell& cell = m_grid[At(x, y)];
    if (cell.IsAll(m_colour))
        StitchWholeCell(x, y, corner);
    else if (cell.GetQuarter(kQuarterAtCorner[corner]) == m_colour)
        StitchPartCell(x, y, corner);
}

void CCrossStitchSequencer::StitchWholeCell(int x, int y, int corner)
{
    m_grid[At(x, y)] = CCell();
    Forget(x, y);
    const int n = m_passes;
    auto tl = [&] { Corner(x, y); };
    auto tr = [&] { Corner(x + 1, y); };
    auto bl = [&] { Corner(x, y + 1); };
    auto br = [&] { Corner(x + 1, y + 1); };
    switch (corner) {
    case 1:
        Centre(x, y);
        for (int i = 0; i < n; ++i) { tr(); bl(); }
        Centre(x, y);
        for (int i = 0; i < n; ++i) { br(); tl(); }
        break;
    case 2:
        bl();
        for (int i = 0; i < n - 1; ++i) { tr(); bl(); }
        Centre(x, y);
        for (int i = 0; i < n; ++i) { br(); tl(); }
        Centre(x, y);
        tr();
        break;
    case 3:
        tr();
        for (int i = 0; i < n - 1; ++i) { bl(); tr(); }
        Centre(x, y);
        for (int i = 0; i < n; ++i) { br(); tl(); }
        Centre(x, y);
        bl();
        break;
    default:
        Centre(x, y);
        for (int i = 0; i < n; ++i) { tr(); bl(); }
        Centre(x, y);
        for (int i = 0; i < n; ++i) { tl(); br(); }
        break;
    }
}

void CCrossStitchSequencer::StitchPartCell(int x, int y, int corner)
{
    CCell& cell = m_grid[At(x, y)];
    BOOL noted[5] = {};
    for (int k = 1; k <= 4; ++k) {
        if (cell.GetQuarter(kQuarterAtCorner[k]) == m_colour) {
            noted[k] = TRUE;
            cell.SetQuarter(kQuarterAtCorner[k], 0);
        }
    }
    Forget(x, y);
    for (int k : kPartOrder[corner]) {
        if (!noted[k])
            continue;
        for (int i = 0; i < m_passes; ++i) {
            Centre(x, y);
            Corner(x + kCornerDx[k], y + kCornerDy[k]);
        }
    }
}
