#include "embroidery/cross_stitch_sequencer.h"

#include "chart/chart.h"
#include "embroidery/machine_writer.h"
#include "foundation/progress_windows.h"
#include "platform/base/cstring.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

// Nested corners the walk descends at most; the cells beyond are found by
// the start search.
constexpr int kMaxCornerDepth = 2000;
// The moves of a step: a millisecond or two of an idle step's work, where
// one big area whole takes a hundred.
constexpr long long kMovesPerStep = 1 << 14;
// The cells' worth of copying a look-up of the chart counts as.
constexpr long long kCellsPerLookUp = 8;
// A move of the walk: the middle of the cell (0) or one of its corner
// codes, with kLook when the cells round that corner are tried after it.
constexpr BYTE kCentreMove = 0;
constexpr BYTE kLook = 8;
// The cells tried round a corner, in order, as offsets from the corner and
// the corner of theirs it is.
constexpr int kTryDx[4] = {-1, 0, 0, -1};
constexpr int kTryDy[4] = {-1, 0, -1, 0};
constexpr int kTryCorner[4] = {4, 1, 3, 2};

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
                                             BOOL copyNow, CLargeArray<CCell>* spare)
    : m_writer(writer), m_cell(cell), m_passes(passes), m_movesPerStep(kMovesPerStep)
{
    std::fill(std::begin(m_filed), std::end(m_filed), true);
    if (!chart)
        return;
    m_width = chart->GetWidth();
    m_height = chart->GetHeight();
    const size_t cells = (size_t)m_width * (size_t)m_height;
    if (spare && spare->size() == cells && cells > 0)
        m_grid = std::move(*spare);
    else
        m_grid = CLargeArray<CCell>(cells, false);
    if (copyNow)
        CopyRows(chart, LLONG_MAX);
}

BOOL CCrossStitchSequencer::CopyRows(CChart* chart, long long cells)
{
    if (!chart || chart->GetWidth() != m_width || chart->GetHeight() != m_height) {
        ClearRowsLeft();
        return FALSE;
    }
    // Row by row, at least one row a call. A row counts its cells and, for
    // each look-up of the chart, a number of cells more: a row of stitch
    // records is looked up record by record.
    for (long long copied = 0; m_copyRow < m_height && (copied == 0 || copied < cells);) {
        const int y = m_copyRow++;
        CCell* row = &m_grid[At(0, y)];
        long long lookUps = 1;
        // The cells as seen, the row whole.
        chart->CopyVisibleRow(y, row);
        if (m_countWhileCopying)
            CountColours(row, m_width);
        for (int x = 0; x < m_width; ++x, ++lookUps) {
            if (const int free = chart->GetStitchCellFreeRun(x, y)) {
                x += free - 1;
                continue;
            }
            if (const CStitchCell* record = chart->GetStitchCellAt(x, y))
                AddRecord(x, y, *record);
        }
        copied += m_width + kCellsPerLookUp * lookUps;
    }
    return m_copyRow < m_height;
}

// The cells each colour will file, as FileOwnCells files them (a cell once
// under each colour it holds), so that each colour's list is made once at
// its size rather than grown through fresh memory.
void CCrossStitchSequencer::CountColours(const CCell* cells, int count)
{
    for (int i = 0; i < count; ++i)
        CountCellColours(cells[i], m_copiedOfColour);
}

void CCrossStitchSequencer::CountCellColours(const CCell& cell, size_t counts[256], int sign)
{
    const int first = cell.GetQuarter(0);
    if (cell.IsAll(first)) {
        counts[first] += (size_t)(long long)sign;
        return;
    }
    for (int q = 0; q < 4; ++q) {
        const int colour = cell.GetQuarter(q);
        bool earlier = false;
        for (int e = 0; e < q; ++e)
            earlier = earlier || cell.GetQuarter(e) == colour;
        if (!earlier)
            counts[colour] += (size_t)(long long)sign;
    }
}

void CCrossStitchSequencer::SetColourCounts(const size_t counts[256])
{
    std::copy(counts, counts + 256, m_copiedOfColour);
    // The colours to be filed that StartFiling found no count for. A
    // colour never has more cells than the grid: a count beyond it is not
    // reserved.
    if (m_cellsOfColour.empty())
        return;
    for (int colour = 1; colour < 256; ++colour)
        if (m_filed[colour] && m_copiedOfColour[colour] <= m_grid.size() &&
            m_cellsOfColour[(size_t)colour].capacity() < m_copiedOfColour[colour])
            m_cellsOfColour[(size_t)colour].reserve(m_copiedOfColour[colour]);
}

void CCrossStitchSequencer::ClearRowsLeft()
{
    if (m_copyRow < m_height && !m_grid.empty())
        std::fill(&m_grid[At(0, m_copyRow)], m_grid.data() + m_grid.size(), CCell());
    m_copyRow = m_height;
}

CCrossStitchSequencer::CCrossStitchSequencer(CMachineWriter* writer, int cell, int passes, int across, int down,
                                             int width, int height)
    : m_width(width), m_height(height), m_writer(writer), m_cell(cell), m_passes(passes), m_across(across),
      m_down(down), m_movesPerStep(kMovesPerStep)
{
    std::fill(std::begin(m_filed), std::end(m_filed), true);
    m_grid = CLargeArray<CCell>((size_t)m_width * (size_t)m_height, true);
    m_copyRow = m_height;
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
        if (!finer) {
            finer.reset(new CCrossStitchSequencer(m_writer, m_cell, m_passes, kAcross[place.grid], kDown[place.grid],
                                                  m_width * kAcross[place.grid], m_height * kDown[place.grid]));
            finer->m_movesPerStep = m_movesPerStep;
        }
        const int fx = x * finer->m_across + place.dx, fy = y * finer->m_down + place.dy;
        finer->m_grid[finer->At(fx, fy)] = stitch;
    }
}

// Whole cells, most of the work, need no division.
int CCrossStitchSequencer::LineX(int column) const
{
    const long long units = (long long)column * m_cell;
    return (int)(m_across == 1 ? units : units / m_across);
}

int CCrossStitchSequencer::LineY(int row) const
{
    const long long units = (long long)row * m_cell;
    return (int)(m_down == 1 ? units : units / m_down);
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

// The searches and the walk read a bit a cell rather than the cells
// themselves: the bits of a big grid stay in the cache where its cells do
// not. The cells of the colour are filed in index order, so their rows are
// followed without a division.
void CCrossStitchSequencer::StartMarking()
{
    m_bitsPerRow = ((size_t)m_width + 63) / 64;
    m_colourBits.assign(m_bitsPerRow * (size_t)m_height, 0);
    m_rowCounts.assign((size_t)m_height, 0);
    m_firstRow = m_height;
    m_lastRow = -1;
    m_bitsColour = -1;
    // Only the colour's own steps take it from cells: the cells filed
    // under a colour begun for the first time all still hold it, and need
    // not be read.
    m_markBegun = m_colourBegun[(size_t)m_colour];
    m_colourBegun[(size_t)m_colour] = true;
    m_markNext = 0;
    m_markRow = 0;
    m_markRowStart = 0;
}

BOOL CCrossStitchSequencer::MarkColourBits(long long* budget)
{
    const std::vector<int>& cells = m_cellsOfColour[(size_t)m_colour];
    const size_t end = m_markNext + (size_t)std::min<long long>(std::max(*budget, 0LL), (long long)(cells.size() - m_markNext));
    *budget -= (long long)(end - m_markNext);
    int cy = m_markRow;
    size_t rowStart = m_markRowStart;
    for (size_t i = m_markNext; i < end; ++i) {
        const int index = cells[i];
        while ((size_t)index >= rowStart + (size_t)m_width) {
            rowStart += (size_t)m_width;
            ++cy;
        }
        const int cx = (int)((size_t)index - rowStart);
        if (m_markBegun && !CellHolds(cx, cy))
            continue;
        m_colourBits[(size_t)cy * m_bitsPerRow + (size_t)(cx >> 6)] |= 1ULL << (cx & 63);
        ++m_rowCounts[(size_t)cy];
        m_firstRow = std::min(m_firstRow, cy);
        m_lastRow = cy;
    }
    m_markNext = end;
    m_markRow = cy;
    m_markRowStart = rowStart;
    if (m_markNext < cells.size())
        return TRUE;
    m_bitsColour = m_colour;
    return FALSE;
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
    // Rows never copied read as empty cells.
    ClearRowsLeft();
    for (auto& finer : m_finer)
        if (finer)
            finer->StartFiling();
    m_cellsOfColour.assign(256, {});
    for (int colour = 1; colour < 256; ++colour)
        m_cellsOfColour[(size_t)colour].reserve(m_copiedOfColour[colour]);
    m_colourDone.assign(256, false);
    m_colourBegun.assign(256, false);
    std::fill(std::begin(m_remaining), std::end(m_remaining), 0);
    m_fileIndex = 0;
    m_counting = TRUE;
    m_inColour = FALSE;
    m_stepped = FALSE;
    m_walk.clear();
    m_walkMoves.clear();
    m_walkCorners = 0;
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
    auto fileCell = [this](size_t index) {
        const CCell& cell = m_grid[index];
        // A cell of one colour (most are) is filed, or not, at once.
        const int first = cell.GetQuarter(0);
        if (cell.IsAll(first)) {
            if (first != 0 && m_filed[first]) {
                m_cellsOfColour[(size_t)first].push_back((int)index);
                ++m_remaining[first];
            }
            return;
        }
        for (int q = 0; q < 4; ++q) {
            const int colour = cell.GetQuarter(q);
            if (colour == 0 || !m_filed[colour])
                continue;
            std::vector<int>& cells = m_cellsOfColour[(size_t)colour];
            if (cells.empty() || cells.back() != (int)index) {
                cells.push_back((int)index);
                ++m_remaining[colour];
            }
        }
    };
    // With a few colours filed (a collection that gives most colours
    // again), a block of cells none of whose bytes is one of them is
    // passed over at once: a byte equal to a filed colour leaves a zero
    // byte after the exclusive or, which the borrow of the subtraction
    // finds (exactly, for every byte at once).
    constexpr int kFewFiled = 4;
    constexpr size_t kBlockCells = 8;
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
    std::uint64_t patterns[kFewFiled] = {};
    int few = 0;
    for (int colour = 1; colour < 256 && few <= kFewFiled; ++colour)
        if (m_filed[colour]) {
            if (few < kFewFiled)
                patterns[few] = kOnes * (std::uint64_t)colour;
            ++few;
        }
    auto blockHolds = [&](size_t index) {
        std::uint64_t words[kBlockCells * sizeof(CCell) / 8];
        std::memcpy(words, &m_grid[index], sizeof words);
        std::uint64_t found = 0;
        for (int k = 0; k < few; ++k)
            for (std::uint64_t word : words) {
                const std::uint64_t bits = word ^ patterns[k];
                found |= (bits - kOnes) & ~bits & kHighs;
            }
        return found != 0;
    };
    for (size_t index = m_fileIndex; index < end;) {
        if (few <= kFewFiled && end - index >= kBlockCells && !blockHolds(index)) {
            index += kBlockCells;
            continue;
        }
        for (const size_t last = std::min(end, index + kBlockCells); index < last; ++index)
            fileCell(index);
    }
    m_fileIndex = end;
    return m_fileIndex < count;
}

// The colour's cells first, then its stitches over one, grid by grid.
BOOL CCrossStitchSequencer::StepColour(int colour)
{
    for (CCrossStitchSequencer* grid : {this, m_finer[0].get(), m_finer[1].get(), m_finer[2].get()})
        if (grid && grid->m_inColour && grid->m_colour != colour) {
            // Its run is no longer a whole one: neither logged nor given
            // again from here on.
            grid->m_logBroken = true;
            grid->m_again = Again::Over;
            grid->EndAreaUnderWay();
        }
    if (StepGrid(colour))
        return TRUE;
    for (auto& finer : m_finer)
        if (finer && finer->StepGrid(colour))
            return TRUE;
    return FALSE;
}

// A step of another colour that left its area part done, or its cells
// part marked and so its area not begun, is ended as a whole step would
// have ended it: the area it was to stitch is stitched now.
void CCrossStitchSequencer::EndAreaUnderWay()
{
    long long unbounded = LLONG_MAX;
    if (m_bitsColour != m_colour) {
        MarkColourBits(&unbounded);
        BeginNextArea();
    }
    Walk(&unbounded);
}

BOOL CCrossStitchSequencer::BeginNextArea()
{
    if (m_again == Again::Before)
        GiveAgainBefore();
    if (m_again == Again::Looking && GiveAgainAfter())
        return FALSE;
    int x = 0, y = 0;
    long long reach = 0;
    if (!FindStart(m_previousX, m_previousY, &x, &y, &reach))
        return FALSE;
    if (m_log && m_logColour == m_colour) {
        CColourAreaLog::Area area;
        area.start = (int)At(x, y);
        area.reach = (int)reach;
        area.left = area.right = x;
        area.top = area.bottom = y;
        area.cellsBegin = (std::uint32_t)m_log->cells.size();
        m_log->Begin(area, m_writer->GetPlace(), SinceColourBegan());
        m_log->areas.push_back(area);
    }
    Enter(x, y);
    m_previousX = x;
    m_previousY = y;
    return TRUE;
}

void CCrossStitchSequencer::SetMovesPerStep(long long moves)
{
    m_movesPerStep = std::max(moves, 1LL);
    for (auto& finer : m_finer)
        if (finer)
            finer->SetMovesPerStep(moves);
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
        m_log.reset();
        m_logColour = -1;
        if (m_receiver && m_across == 1 && m_down == 1) {
            m_base = m_receiver->Now();
            m_log = std::make_shared<CColourAreaLog>();
            m_log->width = m_width;
            m_log->cells.reserve(m_cellsOfColour[(size_t)colour].size());
            m_logColour = colour;
            m_logBroken = false;
            m_logDone = false;
        }
        m_again = m_log && m_earlier && m_earlierColour == colour ? Again::Before : Again::Over;
        m_writer->SetColour(colour);
        if (m_log)
            m_log->common = m_writer->GetPlace();
        m_previousX = 0;
        m_previousY = 0;
        StartMarking();
    }
    long long budget = m_movesPerStep;
    if (m_bitsColour != m_colour && MarkColourBits(&budget))
        return TRUE;
    // An area part done goes on; a step ends with the area it ends, so
    // that each begins a step as in a whole run of steps.
    if (!m_walk.empty()) {
        Walk(&budget);
        return TRUE;
    }
    if (BeginNextArea()) {
        Walk(&budget);
        return TRUE;
    }
    m_colourDone[(size_t)colour] = true;
    m_inColour = FALSE;
    m_bitsColour = -1;
    std::vector<int>().swap(m_cellsOfColour[(size_t)colour]);
    if (m_log && m_logColour == colour) {
        m_log->exit = m_writer->GetPlace();
        m_log->end = SinceColourBegan();
        m_logDone = true;
    }
    if (m_earlierColour == colour) {
        m_earlier.reset();
        m_earlierColour = -1;
    }
    m_again = Again::Over;
    return FALSE;
}

void CCrossStitchSequencer::FileOnly(const bool colours[256])
{
    std::copy(colours, colours + 256, m_filed);
    m_filed[0] = false;
}

void CCrossStitchSequencer::FileColour(int colour)
{
    if (colour < 1 || colour > 255 || m_filed[colour] || m_cellsOfColour.empty())
        return;
    m_filed[colour] = true;
    // The colours stepped before took only their own quarters out of the
    // grid: this colour's cells are as they were copied.
    std::vector<int>& cells = m_cellsOfColour[(size_t)colour];
    cells.reserve(m_copiedOfColour[colour]);
    for (size_t index = 0; index < m_grid.size(); ++index) {
        const CCell& cell = m_grid[index];
        if (cell.GetQuarter(0) == colour || cell.GetQuarter(1) == colour || cell.GetQuarter(2) == colour ||
            cell.GetQuarter(3) == colour) {
            cells.push_back((int)index);
            ++m_remaining[colour];
        }
    }
}

void CCrossStitchSequencer::PassOverColour(int colour)
{
    if (colour < 1 || colour > 255 || m_colourDone.empty())
        return;
    m_colourDone[(size_t)colour] = true;
    std::vector<int>().swap(m_cellsOfColour[(size_t)colour]);
    m_remaining[colour] = 0;
    for (auto& finer : m_finer)
        if (finer)
            finer->PassOverColour(colour);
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

// Rows are looked at outwards from the point's row, nearer rows first;
// in each, only the cells of the colour nearest the point's column on
// either side can win, and the row's bits find them a word at a time.
// Rows without the colour are passed over by their counts, and the search
// ends once a row can only lie farther than the best cell found. Ties go
// to the latest in the column-by-column scan: the larger column, then the
// larger row.
BOOL CCrossStitchSequencer::FindStart(int fromX, int fromY, int* x, int* y, long long* reach)
{
    if (m_remaining[m_colour] <= 0 || m_bitsColour != m_colour)
        return FALSE;
    while (m_firstRow <= m_lastRow && m_rowCounts[(size_t)m_firstRow] == 0)
        ++m_firstRow;
    while (m_lastRow >= m_firstRow && m_rowCounts[(size_t)m_lastRow] == 0)
        --m_lastRow;
    fromX = std::clamp(fromX, 0, m_width - 1);
    long long best = -1;
    for (long long d = 0; best < 0 || d <= best; ++d) {
        const long long up = fromY - d, down = fromY + d;
        if (up < m_firstRow && down > m_lastRow)
            break;
        for (long long cy : {up, down}) {
            if (cy >= m_firstRow && cy <= m_lastRow && m_rowCounts[(size_t)cy] > 0) {
                int sides[2];
                NearestInRow((int)cy, fromX, best < 0 ? m_width : best - d, sides);
                for (int cx : sides) {
                    if (cx < 0)
                        continue;
                    const long long distance = d + std::abs(cx - fromX);
                    if (best < 0 || distance < best || (distance == best && (cx > *x || (cx == *x && cy > *y)))) {
                        best = distance;
                        *x = cx;
                        *y = (int)cy;
                    }
                }
            }
            if (d == 0)
                break;
        }
    }
    if (reach)
        *reach = best;
    return best >= 0;
}

// The colour's nearest place in row cy at or left of fromX and at or right
// of it, each at most reach columns away; -1 where there is none.
void CCrossStitchSequencer::NearestInRow(int cy, int fromX, long long reach, int sides[2]) const
{
    const std::uint64_t* row = &m_colourBits[(size_t)cy * m_bitsPerRow];
    const size_t home = (size_t)fromX >> 6;
    const int shift = fromX & 63;
    const long long leftmost = std::max<long long>(fromX - reach, 0);
    size_t word = home;
    std::uint64_t bits = row[word] & ((2ULL << shift) - 1);
    while (!bits && word > (size_t)leftmost >> 6)
        bits = row[--word];
    const long long left = bits ? (long long)(word * 64 + 63 - (size_t)std::countl_zero(bits)) : -1;
    sides[0] = left >= leftmost ? (int)left : -1;
    const long long rightmost = std::min<long long>(fromX + reach, m_width - 1);
    word = home;
    bits = row[word] & (~0ULL << shift);
    while (!bits && word < (size_t)rightmost >> 6)
        bits = row[++word];
    const long long right = bits ? (long long)(word * 64 + (size_t)std::countr_zero(bits)) : rightmost + 1;
    sides[1] = right <= rightmost ? (int)right : -1;
}

void CCrossStitchSequencer::Enter(int x, int y)
{
    const CCell& cell = m_grid[At(x, y)];
    const int c = m_colour;
    if (cell.IsAll(c)) {
        m_writer->JumpTo(LineX(x), LineY(y));
        BeginWholeCell(x, y, 1);
        return;
    }
    for (int corner = 1; corner <= 4; ++corner) {
        if (cell.GetQuarter(kQuarterAtCorner[corner]) == c) {
            m_writer->JumpTo(LineX(x + kCornerDx[corner]), LineY(y + kCornerDy[corner]));
            BeginPartCell(x, y, corner);
            return;
        }
    }
}

void CCrossStitchSequencer::Forget(int x, int y)
{
    if (m_counting && !CellHolds(x, y)) {
        if (m_bitsColour == m_colour) {
            m_colourBits[(size_t)y * m_bitsPerRow + (size_t)(x >> 6)] &= ~(1ULL << (x & 63));
            --m_rowCounts[(size_t)y];
        }
        --m_remaining[m_colour];
    }
}

void CCrossStitchSequencer::Centre(int x, int y)
{
    // The middle of a whole cell is cell / 2 past its corner, truncated;
    // of a finer place, the same share of the cell.
    const long long ux = (2LL * x + 1) * m_cell, uy = (2LL * y + 1) * m_cell;
    m_writer->StitchTo((int)(m_across == 1 ? ux / 2 : ux / (2 * m_across)),
                       (int)(m_down == 1 ? uy / 2 : uy / (2 * m_down)));
}

// The walk is the nesting a call per corner and per cell would make: a
// cell's moves in order, and after each first move to a corner, every cell
// round that corner the colour goes on to, walked whole before the cell's
// next move.
BOOL CCrossStitchSequencer::Walk(long long* budget)
{
    while (!m_walk.empty()) {
        WalkFrame& frame = m_walk.back();
        if (frame.corner) {
            if (frame.next == 4) {
                m_walk.pop_back();
                --m_walkCorners;
                continue;
            }
            // Each touching cell is asked just before it is tried, as the
            // cells tried before it may have been stitched meanwhile.
            const int k = (int)frame.next++;
            const int x = frame.x + kTryDx[k], y = frame.y + kTryDy[k];
            if (MayHold(x, y))
                TryCell(x, y, kTryCorner[k]); // may add to the walk
            continue;
        }
        if (frame.next == frame.end) {
            m_walkMoves.resize(frame.first);
            m_walk.pop_back();
            continue;
        }
        if (*budget <= 0)
            return TRUE;
        --*budget;
        const BYTE move = m_walkMoves[frame.next++];
        if (move == kCentreMove) {
            Centre(frame.x, frame.y);
            continue;
        }
        const int code = move & 7;
        const int cx = frame.x + kCornerDx[code], cy = frame.y + kCornerDy[code];
        m_writer->StitchTo(LineX(cx), LineY(cy));
        if (!(move & kLook) || m_walkCorners + 1 >= kMaxCornerDepth)
            continue;
        // Most cells round a corner no longer hold the colour, which their
        // bits tell without the cells; a corner none of whose cells may
        // is passed at once (cells only lose colours).
        bool any = false;
        for (int t = 0; t < 4 && !any; ++t)
            any = MayHold(cx + kTryDx[t], cy + kTryDy[t]);
        if (any) {
            m_walk.push_back({cx, cy, 0, 0, 4, true});
            ++m_walkCorners;
        }
    }
    return FALSE;
}

void CCrossStitchSequencer::TryCell(int x, int y, int corner)
{
    const CCell& cell = m_grid[At(x, y)];
    if (cell.IsAll(m_colour))
        BeginWholeCell(x, y, corner);
    else if (cell.GetQuarter(kQuarterAtCorner[corner]) == m_colour)
        BeginPartCell(x, y, corner);
}

void CCrossStitchSequencer::BeginWholeCell(int x, int y, int corner)
{
    m_grid[At(x, y)] = CCell();
    Forget(x, y);
    LogCell(x, y);
    const size_t first = m_walkMoves.size();
    const int n = m_passes;
    // Once a corner has been looked round, every cell there has been
    // stitched or cannot be from it (cells only lose colours), so the
    // passes that come back to it only stitch.
    bool looked[4] = {};
    auto at = [&](int k) {
        m_walkMoves.push_back((BYTE)((k + 1) | (looked[k] ? 0 : kLook)));
        looked[k] = true;
    };
    auto centre = [&] { m_walkMoves.push_back(kCentreMove); };
    auto tl = [&] { at(0); };
    auto tr = [&] { at(1); };
    auto bl = [&] { at(2); };
    auto br = [&] { at(3); };
    switch (corner) {
    case 1:
        centre();
        for (int i = 0; i < n; ++i) { tr(); bl(); }
        centre();
        for (int i = 0; i < n; ++i) { br(); tl(); }
        break;
    case 2:
        bl();
        for (int i = 0; i < n - 1; ++i) { tr(); bl(); }
        centre();
        for (int i = 0; i < n; ++i) { br(); tl(); }
        centre();
        tr();
        break;
    case 3:
        tr();
        for (int i = 0; i < n - 1; ++i) { bl(); tr(); }
        centre();
        for (int i = 0; i < n; ++i) { br(); tl(); }
        centre();
        bl();
        break;
    default:
        centre();
        for (int i = 0; i < n; ++i) { tr(); bl(); }
        centre();
        for (int i = 0; i < n; ++i) { tl(); br(); }
        break;
    }
    m_walk.push_back({x, y, first, first, m_walkMoves.size(), false});
}

void CCrossStitchSequencer::BeginPartCell(int x, int y, int corner)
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
    LogCell(x, y);
    const size_t first = m_walkMoves.size();
    for (int k : kPartOrder[corner]) {
        if (!noted[k])
            continue;
        for (int i = 0; i < m_passes; ++i) {
            m_walkMoves.push_back(kCentreMove);
            m_walkMoves.push_back((BYTE)(k | (i == 0 ? kLook : 0)));
        }
    }
    m_walk.push_back({x, y, first, first, m_walkMoves.size(), false});
}

void CColourAreaLog::Begin(Area& area, const CMachineWriterPlace& entry, const CCrossStitchReplay::Mark& mark)
{
    regular = regular && entry.originX == common.originX && entry.originY == common.originY &&
              entry.startX == common.startX && entry.startY == common.startY && entry.colour == common.colour;
    area.previousX = entry.previousX;
    area.previousY = entry.previousY;
    area.currentX = entry.currentX;
    area.currentY = entry.currentY;
    area.needleUp = entry.needleUp != FALSE;
    area.started = entry.started != FALSE;
    SetMark(area, mark);
}

void CColourAreaLog::SetMark(Area& area, const CCrossStitchReplay::Mark& mark)
{
    // A colour's output beyond what the marks hold is not given again.
    constexpr size_t kMost = UINT32_MAX;
    regular = regular && mark.stitches >= 0 && mark.jumps <= kMost && mark.changes <= kMost;
    area.stitches = (std::uint32_t)mark.stitches;
    area.jumps = (std::uint32_t)mark.jumps;
    area.changes = (std::uint32_t)mark.changes;
}

void CCrossStitchSequencer::LogCell(int x, int y)
{
    ++m_walkedCells;
    if (!m_log || m_logColour != m_colour || m_log->areas.empty())
        return;
    m_log->cells.push_back((int)At(x, y));
    CColourAreaLog::Area& area = m_log->areas.back();
    area.left = std::min(area.left, x);
    area.right = std::max(area.right, x);
    area.top = std::min(area.top, y);
    area.bottom = std::max(area.bottom, y);
}

CCrossStitchReplay::Mark CCrossStitchSequencer::SinceColourBegan() const
{
    const CCrossStitchReplay::Mark now = m_receiver->Now();
    return {now.stitches - m_base.stitches, now.jumps - m_base.jumps, now.changes - m_base.changes};
}

std::shared_ptr<const CColourAreaLog> CCrossStitchSequencer::TakeAreaLog(int colour)
{
    if (m_logColour != colour || m_logBroken || !m_logDone)
        return nullptr;
    m_logColour = -1;
    return std::move(m_log);
}

void CCrossStitchSequencer::GiveAgainFrom(int colour, std::shared_ptr<const CColourAreaLog> earlier,
                                          std::vector<int> changedCells)
{
    m_earlier = std::move(earlier);
    m_earlierColour = m_earlier ? colour : -1;
    m_changedCells = std::move(changedCells);
}

namespace {

// A mark moved from one run's count to another's: the output between
// from and mark follows to.
CCrossStitchReplay::Mark MovedMark(const CCrossStitchReplay::Mark& mark, const CCrossStitchReplay::Mark& from,
                                   const CCrossStitchReplay::Mark& to)
{
    return {mark.stitches - from.stitches + to.stitches, mark.jumps - from.jumps + to.jumps,
            mark.changes - from.changes + to.changes};
}

} // namespace

// An area of the earlier run comes out the same in this one when nothing
// it read differs: its start search, which reached every cell within its
// reach of the start before (no changed cell there can win or have won),
// and its walk, which read only the cells round those it took (none
// changed within one of its box). So do all the areas before the first
// a changed cell can reach, begun where the writer stood then: their
// cells are taken as they were, and their output given again.
void CCrossStitchSequencer::GiveAgainBefore()
{
    m_again = Again::Over;
    const CColourAreaLog& earlier = *m_earlier;
    // Beyond this many changed cells the areas before the first reached
    // are few: the colour is walked whole.
    constexpr size_t kMostChanged = 64;
    const size_t count = m_grid.size(), n = earlier.areas.size();
    if (!m_log || m_changedCells.size() > kMostChanged || earlier.width != m_width || !earlier.regular ||
        !(earlier.common.originX == m_log->common.originX && earlier.common.originY == m_log->common.originY &&
          earlier.common.startX == m_log->common.startX && earlier.common.startY == m_log->common.startY &&
          earlier.common.colour == m_log->common.colour) ||
        m_bitsColour != m_colour)
        return;
    for (const int cell : m_changedCells)
        if (cell < 0 || (size_t)cell >= count)
            return;
    for (const int cell : earlier.cells)
        if (cell < 0 || (size_t)cell >= count)
            return;
    size_t first = 0;
    if (n > 0 && earlier.EntryOf(earlier.areas[0]) == m_writer->GetPlace()) {
        for (; first < n; ++first) {
            const CColourAreaLog::Area& area = earlier.areas[first];
            const int fromX = first ? earlier.areas[first - 1].start % m_width : 0;
            const int fromY = first ? earlier.areas[first - 1].start / m_width : 0;
            bool reached = false;
            for (const int cell : m_changedCells) {
                const int cx = cell % m_width, cy = cell / m_width;
                reached = reached || std::abs(cx - fromX) + std::abs(cy - fromY) <= area.reach ||
                          (cx >= area.left - 1 && cx <= area.right + 1 && cy >= area.top - 1 && cy <= area.bottom + 1);
            }
            if (reached)
                break;
        }
    }
    if (first > 0) {
        const size_t taken = first < n ? earlier.areas[first].cellsBegin : earlier.cells.size();
        // The cells those areas took hold the colour now as then; should
        // one not, nothing is given again.
        for (size_t i = 0; i < taken; ++i)
            if (!Remains(earlier.cells[i]))
                return;
        const CCrossStitchReplay::Mark now = SinceColourBegan(), from = CColourAreaLog::MarkOf(earlier.areas[0]);
        m_receiver->GiveAgain(m_colour, from, first < n ? CColourAreaLog::MarkOf(earlier.areas[first]) : earlier.end);
        m_writer->SetPlace(first < n ? earlier.EntryOf(earlier.areas[first]) : earlier.exit);
        for (size_t j = 0; j < first; ++j) {
            m_log->areas.push_back(earlier.areas[j]);
            m_log->SetMark(m_log->areas.back(), MovedMark(CColourAreaLog::MarkOf(earlier.areas[j]), from, now));
        }
        for (size_t i = 0; i < taken; ++i) {
            const int index = earlier.cells[i];
            CCell& cell = m_grid[(size_t)index];
            for (int q = 0; q < 4; ++q)
                if (cell.GetQuarter(q) == m_colour)
                    cell.SetQuarter(q, 0);
            const int x = index % m_width, y = index / m_width;
            m_colourBits[(size_t)y * m_bitsPerRow + (size_t)(x >> 6)] &= ~(1ULL << (x & 63));
            --m_rowCounts[(size_t)y];
            --m_remaining[m_colour];
        }
        m_log->cells.insert(m_log->cells.end(), earlier.cells.begin(),
                            earlier.cells.begin() + (std::ptrdiff_t)taken);
        m_previousX = earlier.areas[first - 1].start % m_width;
        m_previousY = earlier.areas[first - 1].start / m_width;
    }
    m_divergedArea = first;
    m_takenSince = first < n ? earlier.areas[first].cellsBegin : earlier.cells.size();
    m_earlierStarts.clear();
    m_earlierStarts.reserve(n);
    for (size_t j = 0; j < n; ++j)
        m_earlierStarts.emplace_back(earlier.areas[j].start, j);
    std::sort(m_earlierStarts.begin(), m_earlierStarts.end());
    m_again = Again::Looking;
}

// The rest of a run follows from the cells left, where the last area
// began and the writer: when they are those of the earlier run before its
// area m, the rest is the earlier run's from m. The cells left are the
// same when as many are left and none of those left is one the earlier
// run took since the areas given again or a changed cell: each cell left
// is then left in the earlier run too, and as many are, so the same are;
// none of them changed, so each holds the colour as it did.
bool CCrossStitchSequencer::GiveAgainAfter()
{
    const CColourAreaLog& earlier = *m_earlier;
    const size_t n = earlier.areas.size();
    size_t m = 0;
    if (!m_log->areas.empty()) {
        const int previous = (int)At(m_previousX, m_previousY);
        const auto found = std::lower_bound(m_earlierStarts.begin(), m_earlierStarts.end(),
                                            std::make_pair(previous, (size_t)0));
        if (found == m_earlierStarts.end() || found->first != previous)
            return false;
        m = found->second + 1;
    }
    if (m < m_divergedArea)
        return false;
    if (!((m < n ? earlier.EntryOf(earlier.areas[m]) : earlier.exit) == m_writer->GetPlace()))
        return false;
    const size_t taken = m < n ? earlier.areas[m].cellsBegin : earlier.cells.size();
    if (m_remaining[m_colour] < 0 || (size_t)m_remaining[m_colour] != earlier.cells.size() - taken)
        return false;
    // A cell taken stays taken: those found taken are not looked at again,
    // so that the looks of a whole colour add up to its cells once.
    for (; m_takenSince < taken; ++m_takenSince)
        if (Remains(earlier.cells[m_takenSince]))
            return false;
    for (const int cell : m_changedCells)
        if (Remains(cell))
            return false;
    const CCrossStitchReplay::Mark now = SinceColourBegan();
    const CCrossStitchReplay::Mark from = m < n ? CColourAreaLog::MarkOf(earlier.areas[m]) : earlier.end;
    m_receiver->GiveAgain(m_colour, from, earlier.end);
    m_writer->SetPlace(earlier.exit);
    const size_t cellsNow = m_log->cells.size();
    for (size_t j = m; j < n; ++j) {
        m_log->areas.push_back(earlier.areas[j]);
        m_log->SetMark(m_log->areas.back(), MovedMark(CColourAreaLog::MarkOf(earlier.areas[j]), from, now));
        m_log->areas.back().cellsBegin = (std::uint32_t)(earlier.areas[j].cellsBegin - taken + cellsNow);
    }
    m_log->cells.insert(m_log->cells.end(), earlier.cells.begin() + (std::ptrdiff_t)taken, earlier.cells.end());
    // The cells left are the earlier run's, which it took: none is left.
    m_remaining[m_colour] = 0;
    m_again = Again::Over;
    return true;
}
