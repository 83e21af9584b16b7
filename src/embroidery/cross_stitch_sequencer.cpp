#include "embroidery/cross_stitch_sequencer.h"

#include "chart/chart.h"
#include "embroidery/machine_writer.h"
#include "foundation/progress_windows.h"
#include "platform/base/cstring.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace {

// Nested corners the walk descends at most, shared by all sequencers; the
// cells beyond are found by the start search.
int g_cornerDepth = 0;
constexpr int kMaxCornerDepth = 2000;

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

CCrossStitchSequencer::CCrossStitchSequencer(CChart* chart, CMachineWriter* writer, int cell, int passes)
    : m_writer(writer), m_cell(cell), m_passes(passes)
{
    if (!chart)
        return;
    m_width = chart->GetWidth();
    m_height = chart->GetHeight();
    m_grid.resize((size_t)m_width * (size_t)m_height);
    // Read row by row, as the chart holds its cells.
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (const CCell* seen = chart->GetCellAt(x, y))
                m_grid[(size_t)x * m_height + y] = *seen;
        }
    }
}

BOOL CCrossStitchSequencer::Holds(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return FALSE;
    const CCell& cell = m_grid[(size_t)x * m_height + y];
    const BYTE c = (BYTE)m_colour;
    return cell.GetQuarter(0) == c || cell.GetQuarter(1) == c || cell.GetQuarter(2) == c || cell.GetQuarter(3) == c;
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
        if (m_cellsOfColour[(size_t)colour].empty())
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

void CCrossStitchSequencer::BeginSteps()
{
    // One scan of the grid files every cell under each colour it holds.
    m_cellsOfColour.assign(256, {});
    m_colourDone.assign(256, false);
    std::fill(std::begin(m_remaining), std::end(m_remaining), 0);
    for (int index = 0; index < (int)m_grid.size(); ++index) {
        const CCell& cell = m_grid[(size_t)index];
        for (int q = 0; q < 4; ++q) {
            const int colour = cell.GetQuarter(q);
            if (colour == 0)
                continue;
            std::vector<int>& cells = m_cellsOfColour[(size_t)colour];
            if (cells.empty() || cells.back() != index) {
                cells.push_back(index);
                ++m_remaining[colour];
            }
        }
    }
    m_counting = TRUE;
    m_inColour = FALSE;
    m_stepped = FALSE;
}

BOOL CCrossStitchSequencer::StepColour(int colour)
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
}

BOOL CCrossStitchSequencer::FindStart(int fromX, int fromY, int* x, int* y)
{
    if (m_remaining[m_colour] <= 0)
        return FALSE;
    if (SearchRings(fromX, fromY, m_remaining[m_colour], x, y))
        return TRUE;
    return SearchList(fromX, fromY, x, y);
}

// Looks at the cells at distance 0, 1, 2 ... from (fromX, fromY) while the
// cells looked at stay within budget. At the first distance with a cell of
// the colour, the one latest in the column-by-column scan wins.
BOOL CCrossStitchSequencer::SearchRings(int fromX, int fromY, long long budget, int* x, int* y) const
{
    const int maxDistance = m_width + m_height;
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

BOOL CCrossStitchSequencer::SearchList(int fromX, int fromY, int* x, int* y)
{
    std::vector<int>& cells = m_cellsOfColour[(size_t)m_colour];
    size_t kept = 0;
    long long best = -1;
    for (int index : cells) {
        const int cx = index / m_height;
        const int cy = index % m_height;
        if (!Holds(cx, cy))
            continue;
        cells[kept++] = index;
        const long long distance = std::llabs((long long)cx - fromX) + std::llabs((long long)cy - fromY);
        if (best < 0 || distance <= best) {
            best = distance;
            *x = cx;
            *y = cy;
        }
    }
    cells.resize(kept);
    return best >= 0;
}

void CCrossStitchSequencer::Enter(int x, int y)
{
    const CCell& cell = m_grid[(size_t)x * m_height + y];
    const int c = m_colour;
    const int cell_ = m_cell;
    if (cell.IsAll(c)) {
        m_writer->JumpTo(x * cell_, y * cell_);
        StitchWholeCell(x, y, 1);
        return;
    }
    for (int corner = 1; corner <= 4; ++corner) {
        if (cell.GetQuarter(kQuarterAtCorner[corner]) == c) {
            m_writer->JumpTo((x + kCornerDx[corner]) * cell_, (y + kCornerDy[corner]) * cell_);
            StitchPartCell(x, y, corner);
            return;
        }
    }
}

void CCrossStitchSequencer::Forget(int x, int y)
{
    if (m_counting && !Holds(x, y))
        --m_remaining[m_colour];
}

void CCrossStitchSequencer::Centre(int x, int y)
{
    m_writer->StitchTo(x * m_cell + m_cell / 2, y * m_cell + m_cell / 2);
}

void CCrossStitchSequencer::Corner(int cx, int cy)
{
    m_writer->StitchTo(cx * m_cell, cy * m_cell);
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
    const CCell& cell = m_grid[(size_t)x * m_height + y];
    if (cell.IsAll(m_colour))
        StitchWholeCell(x, y, corner);
    else if (cell.GetQuarter(kQuarterAtCorner[corner]) == m_colour)
        StitchPartCell(x, y, corner);
}

void CCrossStitchSequencer::StitchWholeCell(int x, int y, int corner)
{
    m_grid[(size_t)x * m_height + y] = CCell();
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
    CCell& cell = m_grid[(size_t)x * m_height + y];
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
