// The chart's life cycle, copy, and cell and stitch-record access.
#include "chart/chart.h"

#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "lines/curve.h"
#include "lines/line_list.h"
#include "stitches/placed_stitch.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <type_traits>
#include <utility>

namespace {

// Quarters a record shows, in memory order of CCell.
void ClearQuartersShownBy(const CStitchCell& record, CCell* cell)
{
    CCell shown = record.ToCell(CCell());
    for (int q = 0; q < 4; q++)
        if (shown.GetQuarter(q) != 0)
            cell->SetQuarter(q, 0);
}

// Grids are walked a block at a time: a block of untouched, zero-filled
// memory (most of a grid a file declared without cells) is passed over by
// one comparison instead of a test per square.
constexpr size_t kBlockBytes = 4096;

// Calls visit(first, count) for each block of the n items holding some
// non-zero byte, in order; stops when visit returns false.
template <typename Item, typename Visit>
void ForEachNonZeroBlock(const Item* items, size_t n, Visit visit)
{
    static const unsigned char kZero[kBlockBytes] = {};
    constexpr size_t kPerBlock = kBlockBytes / sizeof(Item);
    for (size_t i = 0; i < n; i += kPerBlock) {
        size_t count = std::min(kPerBlock, n - i);
        if (std::memcmp((const void*)(items + i), kZero, count * sizeof(Item)) != 0 && !visit(i, count))
            return;
    }
}

template <typename Item>
bool HasNonZeroItem(const Item* items, size_t n)
{
    bool found = false;
    ForEachNonZeroBlock(items, n, [&](size_t, size_t) {
        found = true;
        return false;
    });
    return found;
}

// Copies cells into a grid fresh from allocation, which is empty: blocks
// without a stitch are left alone, so copying an empty grid (such as one a
// file declared without cells) costs no memory in the copy.
void CopyCellsIntoEmptyGrid(CCell* to, const CCell* from, size_t n)
{
    ForEachNonZeroBlock(from, n, [&](size_t i, size_t count) {
        std::memcpy((void*)(to + i), (const void*)(from + i), count * sizeof(CCell));
        return true;
    });
}


// Records are looked at in blocks: most squares of a grid hold none, and
// a block without any is passed over at the speed of a memory compare.
constexpr size_t kRecordBlock = 512;

bool AllNull(CStitchCell* const* records, size_t n)
{
    static CStitchCell* const kNone[kRecordBlock] = {};
    return std::memcmp(records, kNone, n * sizeof(CStitchCell*)) == 0;
}

// Copies the blocks of cells that differ, leaving equal ones untouched.
void CopyDifferingCells(CCell* to, const CCell* from, size_t n)
{
    constexpr size_t kBlock = 1024;
    for (size_t i = 0; i < n; i += kBlock) {
        size_t count = std::min(kBlock, n - i);
        if (std::memcmp(to + i, from + i, count * sizeof(CCell)) != 0)
            std::memcpy((void*)(to + i), (const void*)(from + i), count * sizeof(CCell));
    }
}

} // namespace

BOOL IsValidChartSize(int width, int height)
{
    return width >= 1 && height >= 1 && width <= CHART_MAX_SIDE && height <= CHART_MAX_SIDE &&
                   (long long)width * height <= CHART_MAX_CELLS
               ? TRUE
               : FALSE;
}

CChart::CChart()
{
    m_lines = new CLineList;
    m_parkedLines = new CLineList;
    m_curves = new CCurveList;
    m_cells = NewGridCells(1);
    RenumberGrid();
}

CChart::~CChart()
{
    delete m_lines;
    delete m_parkedLines;
    FreeGrid();
    for (CPlacedStitch* stitch : m_specialtyStitches)
        delete stitch;
    delete m_curves;
}

void CChart::FreeGrid()
{
    DeleteAllRecords();
    FreeGridCells(m_cells);
    m_cells = nullptr;
}

CCell* CChart::NewGridCells(size_t n, bool zeroed)
{
    // An empty CCell is four zero bytes, so zero-filled memory holds empty
    // cells.
    static_assert(sizeof(CCell) == 4 && std::is_trivially_copyable_v<CCell>);
    return static_cast<CCell*>(MemAllocLarge(n * sizeof(CCell), zeroed));
}

void CChart::FreeGridCells(CCell* cells)
{
    MemFreeLarge(cells);
}

CStitchCell** CChart::NewRecordSlots(size_t n)
{
    return static_cast<CStitchCell**>(std::calloc(n, sizeof(CStitchCell*)));
}

CStitchCell** CChart::RecordSlots()
{
    if (!m_stitchCells)
        m_stitchCells = NewRecordSlots(GridSize());
    return m_stitchCells;
}

BOOL CChart::AllocateGrid(int width, int height)
{
    return AllocateGridCells(width, height, true);
}

BOOL CChart::AllocateGridCells(int width, int height, bool zeroed)
{
    if (!IsValidChartSize(width, height))
        return FALSE;
    CCell* cells = NewGridCells((size_t)width * (size_t)height, zeroed);
    if (!cells)
        return FALSE;
    AdoptGridCells(cells, width, height);
    return TRUE;
}

void CChart::RenumberGrid()
{
    static unsigned long long last = 0;
    m_gridSerial = ++last;
}

void CChart::AdoptGridCells(CCell* cells, int width, int height)
{
    FreeGrid();
    m_cells = cells;
    RenumberGrid();
    m_width = width;
    m_height = height;
}

void CChart::ClearContents()
{
    ForEachNonZeroBlock(m_cells, GridSize(), [&](size_t first, size_t count) {
        std::memset((void*)(m_cells + first), 0, count * sizeof(CCell));
        return true;
    });
    DeleteAllRecords();
    DeleteAllLines();
    DeleteAllSpecialtyStitches();
    DeleteAllLineObjects();
}

void CChart::CopyTo(CChart* target)
{
    CopyInto(target, FALSE);
}

void CChart::CopyWithEmptyGrid(CChart* target)
{
    CopyInto(target, TRUE);
}

void CChart::CopyWithCellsInPlace(CChart* target)
{
    CopyInto(target, FALSE, TRUE);
}

void CChart::CopyInto(CChart* target, BOOL emptyGrid, BOOL cellsInPlace)
{
    if (target == this)
        return;
    m_annotations.CopyTo(target->m_annotations);
    size_t n = GridSize();
    if (!emptyGrid && target->m_width == m_width && target->m_height == m_height) {
        // A grid of the same size is written over rather than allocated
        // again: fresh memory for a large grid costs more than the copy.
        // Only what differs is written, so pages nothing ever wrote stay
        // unmapped.
        if (!m_stitchCells)
            target->DeleteAllRecords();
        for (size_t start = 0; m_stitchCells && target->RecordSlots() && start < n; start += kRecordBlock) {
            size_t end = std::min(start + kRecordBlock, (size_t)n);
            if (AllNull(target->m_stitchCells + start, end - start) && AllNull(m_stitchCells + start, end - start))
                continue;
            for (size_t i = start; i < end; i++) {
                target->FreeRecord(target->m_stitchCells[i]);
                target->m_stitchCells[i] = m_stitchCells[i] ? new CStitchCell(*m_stitchCells[i]) : nullptr;
            }
        }
        if (!cellsInPlace)
            CopyDifferingCells(target->m_cells, m_cells, n);
    } else if (target->AllocateGrid(m_width, m_height) && !emptyGrid) {
        CopyCellsIntoEmptyGrid(target->m_cells, m_cells, GridSize());
        if (m_stitchCells && target->RecordSlots())
            ForEachNonZeroBlock(m_stitchCells, GridSize(), [&](size_t first, size_t count) {
                for (size_t i = first; i < first + count; i++)
                    if (m_stitchCells[i])
                        target->m_stitchCells[i] = new CStitchCell(*m_stitchCells[i]);
                return true;
            });
    }
    // Through the chart interface, so that the target applies its own rules.
    target->DeleteAllLines();
    CLineSegment line;
    for (int i = 0; i < GetLineCount(); i++)
        target->AddLine(*GetLine(&line, i));
    target->m_parkedLines->Append(*m_parkedLines);
    target->DeleteAllSpecialtyStitches();
    for (const CPlacedStitch* stitch : m_specialtyStitches)
        target->AppendSpecialtyStitch(*stitch, FALSE);
    target->m_lineObjects.clear();
    for (const CLineObject& object : m_lineObjects)
        target->AddLineObjectReplacing(object, FALSE);
    target->DeleteAllCurves();
    for (int i = 0; i < m_curves->GetCount(); i++) {
        CCurve curve;
        m_curves->GetAt(curve, i);
        target->m_curves->Add(curve);
    }
    target->m_tallies.clear();
    for (const CRotatedRectItem& tally : m_tallies)
        target->AddTally(tally, FALSE);
}

void CChart::SwapGrid(CChart& other)
{
    std::swap(m_cells, other.m_cells);
    std::swap(m_gridSerial, other.m_gridSerial);
    std::swap(m_stitchCells, other.m_stitchCells);
    std::swap(m_recordRuns, other.m_recordRuns);
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
}

BOOL CChart::HasCellData() const
{
    // An empty cell is four zero bytes (see NewGridCells).
    return HasNonZeroItem(m_cells, GridSize()) || (m_stitchCells && HasNonZeroItem(m_stitchCells, GridSize()))
               ? TRUE
               : FALSE;
}

void CChart::DeleteStitchCells()
{
    DeleteAllRecords();
}

void CChart::DeleteAllRecords()
{
    if (!m_stitchCells)
        return;
    // The records and their slots, leaving blocks of empty slots untouched.
    // Records made in runs go with their runs at the end: erasing each run
    // from the list as its last record went took time in the square of the
    // runs.
    ForEachNonZeroBlock(m_stitchCells, GridSize(), [&](size_t first, size_t count) {
        for (size_t i = first; i < first + count; i++) {
            if (m_stitchCells[i] && FindRecordRun(m_stitchCells[i]) == m_recordRuns.end())
                delete m_stitchCells[i];
            m_stitchCells[i] = nullptr;
        }
        return true;
    });
    m_recordRuns.clear();
    std::free(m_stitchCells);
    m_stitchCells = nullptr;
}

void CChart::WriteCell(size_t index, const CCell& cell)
{
    m_cells[index] = cell;
    // Without records there are no slots to look at.
    if (!m_stitchCells)
        return;
    CStitchCell* record = m_stitchCells[index];
    if (cell.IsNotAll(0) && record) {
        if (cell.IsUniform()) {
            FreeRecord(record);
            m_stitchCells[index] = nullptr;
        } else {
            // Reading order TL, TR, BL, BR, as the record's parts count.
            static const int quarterOf[4] = {CCell::TOP_LEFT, CCell::TOP_RIGHT, CCell::BOTTOM_LEFT, CCell::BOTTOM_RIGHT};
            for (int part = 0; part < 4; part++)
                if (cell.GetQuarter(quarterOf[part]) != 0)
                    record->SetPart(part, CCell());
        }
    }
}

void CChart::SetCell(int index, const CCell& cell)
{
    if (index < 0 || index >= m_width * m_height)
        return;
    WriteCell((size_t)index, cell);
    if (cell.IsNotAll(0))
        if (CDesign* design = GetDesign())
            design->RegisterCell(index % m_width, index / m_width, cell);
}

void CChart::SetCellsInRow(int x, int y, const CCell* cells, int count)
{
    SetCellsInRows(x, y, cells, count, 1, nullptr);
}

namespace {

// cells[0..count) written over row, an empty cell leaving the row's cell
// as it is. Eight cells without an empty one are copied without reading
// the row (a fresh grid's memory is not fetched only to be overwritten);
// the others are chosen cell by cell without a branch.
void OverlayCellRow(CCell* row, const CCell* cells, int count)
{
    auto blend = [&](int from, int to) {
        for (int i = from; i < to; i++) {
            std::uint32_t over, under;
            std::memcpy(&over, cells + i, sizeof over);
            std::memcpy(&under, row + i, sizeof under);
            under = over ? over : under;
            std::memcpy((void*)(row + i), &under, sizeof under);
        }
    };
    constexpr int kBlock = 8;
    int i = 0;
    for (; count - i >= kBlock; i += kBlock) {
        std::uint32_t block[kBlock];
        std::memcpy(block, cells + i, sizeof block);
        bool full = true;
        for (std::uint32_t cell : block)
            full &= cell != 0;
        if (full)
            std::memcpy((void*)(row + i), block, sizeof block);
        else
            blend(i, i + kBlock);
    }
    blend(i, count);
}

} // namespace

void CChart::SetCellsInRows(int x, int y, const CCell* cells, int count, int rows, CCellPictureColours* colours)
{
    SetCellBlock(x, y, cells, 0, count, rows, colours);
}

void CChart::SetCellBlock(int x, int y, const CCell* cells, size_t stride, int count, int rows,
                          CCellPictureColours* colours)
{
    if (y < 0) {
        if (rows > -y)
            cells += (size_t)-y * stride;
        rows += y;
        y = 0;
    }
    rows = std::min(rows, m_height - y);
    if (rows <= 0)
        return;
    if (x < 0) {
        cells -= x;
        count += x;
        x = 0;
    }
    count = std::min(count, m_width - x);
    if (count <= 0)
        return;
    for (int r = 0; r < rows; r++) {
        const size_t start = (size_t)(y + r) * (size_t)m_width + (size_t)x;
        const CCell* row = cells + (size_t)r * stride;
        OverlayCellRow(m_cells + start, row, count);
        // Only a cell with a record needs more: WriteCell writes it again
        // and trims the record.
        if (m_stitchCells) {
            CStitchCell* const* records = m_stitchCells + start;
            for (int i = 0; i < count; i++)
                if (records[i] && row[i].IsNotAll(0))
                    WriteCell(start + (size_t)i, row[i]);
        }
    }
    if (CDesign* design = GetDesign())
        design->RegisterCellBlock(x, y, cells, stride, count, rows, colours);
}

void CChart::WriteCellRows(int x, int y, const CCell* cells, size_t stride, int count, int rows)
{
    if (count <= 0 || rows <= 0)
        return;
    bool any = false;
    for (int r = 0; r < rows && !any; r++)
        any = FindCellChange(cells + (size_t)r * stride, 0, count, CCell()) < count;
    if (!any)
        return;
    if (!WritesOwnGrid()) {
        for (int r = 0; r < rows; r++)
            for (int i = 0; i < count; i++) {
                const CCell& cell = cells[(size_t)r * stride + (size_t)i];
                if (cell.IsNotAll(0))
                    SetCellAt(x + i, y + r, cell);
            }
        return;
    }
    SetCellBlock(x, y, cells, stride, count, rows, nullptr);
    // What SetCellAt marks for each cell, once (outside the grid too).
    MarkCellsWritten();
}

void CChart::RegisterGridRows(int top, int bottom)
{
    CDesign* design = GetDesign();
    if (!design)
        return;
    top = std::max(top, 0);
    bottom = std::min(bottom, m_height);
    if (top < bottom)
        design->RegisterCellBlock(0, top, m_cells + (size_t)top * (size_t)m_width, (size_t)m_width, m_width,
                                  bottom - top);
}

void CChart::SetCellAt(int x, int y, const CCell& cell)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    SetCell(x + y * m_width, cell);
}

CCell* CChart::GetCellPtr(int index)
{
    if (index < 0 || index >= m_width * m_height)
        return nullptr;
    return &m_cells[index];
}

CCell* CChart::GetCellAt(int x, int y)
{
    static CCell emptyCell;
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        emptyCell = CCell();
        return &emptyCell;
    }
    return &m_cells[x + y * m_width];
}

void CChart::CopyCell(int index, CCell* out)
{
    if (index >= 0 && index < m_width * m_height)
        *out = m_cells[index];
}

void CChart::CopyCellAt(int x, int y, CCell* out)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        *out = m_cells[x + y * m_width];
}

void CChart::SetStitchCell(int index, const CStitchCell& record)
{
    if (index < 0 || index >= m_width * m_height)
        return;
    if (m_stitchCells) {
        FreeRecord(m_stitchCells[index]);
        m_stitchCells[index] = nullptr;
    }
    if (!record.IsEmpty() && RecordSlots())
        PlaceRecord((size_t)index, new CStitchCell(record));
    if (CTavelDoc* document = GetDocument())
        document->SetChanged(TRUE);
}

void CChart::SetStitchCellAt(int x, int y, const CStitchCell& record)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    SetStitchCell(x + y * m_width, record);
}

void CChart::SetStitchCellRun(int x, int y, const CStitchCell* records, int count)
{
    if (y < 0 || y >= m_height)
        return;
    const int first = (int)std::clamp(-(long long)x, 0LL, (long long)std::max(count, 0));
    const int end = (int)std::clamp((long long)m_width - x, 0LL, (long long)std::max(count, 0));
    if (!WritesOwnGrid()) {
        for (int i = first; i < end; i++)
            if (!records[i].IsEmpty())
                SetStitchCellAt(x + i, y, records[i]);
        return;
    }
    size_t made = 0;
    for (int i = first; i < end; i++)
        made += records[i].IsEmpty() ? 0 : 1;
    if (made == 0 || !RecordSlots())
        return;
    CRecordRun run;
    run.records.reset(new CStitchCell[made]);
    run.count = run.held = made;
    size_t k = 0;
    for (int i = first; i < end; i++) {
        if (records[i].IsEmpty())
            continue;
        CStitchCell* record = &run.records[k++];
        *record = records[i];
        PlaceRecord((size_t)y * (size_t)m_width + (size_t)(x + i), record);
    }
    const auto at = std::upper_bound(m_recordRuns.begin(), m_recordRuns.end(), run.records.get(),
                                     [](const CStitchCell* record, const CRecordRun& other) {
                                         return std::less<const CStitchCell*>()(record, other.records.get());
                                     });
    m_recordRuns.insert(at, std::move(run));
    MarkCellsWritten();
    if (CTavelDoc* document = GetDocument())
        document->SetChanged(TRUE);
}

void CChart::PlaceRecord(size_t index, CStitchCell* record)
{
    FreeRecord(m_stitchCells[index]);
    m_stitchCells[index] = record;
    ClearQuartersShownBy(*record, &m_cells[index]);
    if (CDesign* design = GetDesign())
        design->RegisterStitchCell((int)(index % (size_t)m_width), (int)(index / (size_t)m_width), *record);
}

std::vector<CChart::CRecordRun>::iterator CChart::FindRecordRun(const CStitchCell* record)
{
    // The run holding it is the last that starts at or before it.
    const std::less<const CStitchCell*> before;
    auto after = std::upper_bound(m_recordRuns.begin(), m_recordRuns.end(), record,
                                  [&](const CStitchCell* r, const CRecordRun& run) { return before(r, run.records.get()); });
    if (after != m_recordRuns.begin()) {
        const auto run = std::prev(after);
        if (before(record, run->records.get() + run->count))
            return run;
    }
    return m_recordRuns.end();
}

void CChart::FreeRecord(CStitchCell* record)
{
    if (!record)
        return;
    const auto run = FindRecordRun(record);
    if (run == m_recordRuns.end())
        delete record;
    else if (--run->held == 0)
        m_recordRuns.erase(run);
}

CStitchCell* CChart::GetStitchCell(int index)
{
    if (index < 0 || index >= m_width * m_height || !m_stitchCells)
        return nullptr;
    return m_stitchCells[index];
}

CStitchCell* CChart::GetStitchCellAt(int x, int y)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || !m_stitchCells)
        return nullptr;
    return m_stitchCells[x + y * m_width];
}

const CCell* CChart::GetCellRun(int x, int y, int* count)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        *count = 0;
        return nullptr;
    }
    *count = m_width - x;
    return &m_cells[x + y * m_width];
}

void CChart::CopyVisibleRow(int y, CCell* out)
{
    if (y >= 0 && y < m_height && m_width > 0)
        std::memcpy(out, &m_cells[(size_t)y * (size_t)m_width], (size_t)m_width * sizeof(CCell));
}

int CChart::GetStitchCellFreeRun(int x, int y)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    if (!m_stitchCells)
        return m_width - x;
    CStitchCell* const* row = m_stitchCells + (size_t)y * (size_t)m_width;
    int end = x;
    while (end < m_width && !row[end])
        ++end;
    return end - x;
}
