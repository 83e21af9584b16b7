#include "chart/stitch_store.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "chart/stitched_lines.h"
#include "lines/line_object.h"
#include "lines/line_segment.h"
#include "palette/design_overview_repaint.h"
#include "platform/base/crt_runtime.h"
#include "shell/info_bar_refresh.h"
#include "stitches/placed_stitch.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

BOOL g_earlyCommit = FALSE;
// The picture's colours the lines phase looked up in the current call of
// RunBackgroundSteps: no colour can change within a call.
CCellPictureColours g_passColours;

// The most lines a step of the lines phases takes at once, each of them
// counted as a step.
constexpr int kStitchStoreRunLines = 256;

// The sewn lines from index first on, up to most of them and the run's
// length, given to take in order (one there is none of left out); answers
// how many were passed over beyond the first.
template <class Take>
int ForEachStitchedLine(CChart& chart, long long first, int most, Take take)
{
    const int total = StitchedLineCount(chart);
    if (first < 0 || first >= total)
        return 0;
    const int visible = chart.GetLineCount();
    const int count = (int)std::min<long long>({(long long)kStitchStoreRunLines, (long long)std::max(most, 1),
                                                total - first});
    CLineSegment line;
    for (int i = 0; i < count; ++i) {
        const int index = (int)first + i;
        // StitchedLine would look the visible count up again.
        if (index < visible ? chart.GetLine(&line, index) != nullptr : StitchedLine(chart, &line, index) != nullptr)
            take(line);
    }
    return count - 1;
}

} // namespace

BOOL IsStitchStoreEarlyCommitDone()
{
    return g_earlyCommit;
}

CStitchStore::CStitchStore() : m_hoverPass(this), m_fullPass(this) {}

CChart* CStitchStore::GetChart()
{
    return GetDesign();
}

void CStitchStore::RegisterCell(int x, int y, const CCell& cell)
{
    if (!m_registering)
        return;
    if (cell == CCell())
        return;
    if (m_registrationMode == 0) {
        CHoverTracker::TestCell(x, y, &cell);
        return;
    }
    MarkCell(cell, USAGE_CROSS_STITCH);
    ExtendByCell(x, y);
    DrawCell(x, y, cell);
}

void CStitchStore::RegisterCellRow(int x, int y, const CCell* cells, int count, CCellPictureColours* colours)
{
    RegisterCellRows(x, y, cells, count, 1, colours);
}

void CStitchStore::RegisterCellRows(int x, int y, const CCell* cells, int count, int rows, CCellPictureColours* colours,
                                    bool flagColours)
{
    RegisterCellBlock(x, y, cells, 0, count, rows, colours, flagColours);
}

void CStitchStore::RegisterCellBlock(int x, int y, const CCell* cells, size_t stride, int count, int rows,
                                     CCellPictureColours* colours, bool flagColours)
{
    if (!m_registering || rows < 1)
        return;
    if (m_registrationMode == 0) {
        for (int r = 0; r < rows; r++)
            for (int i = 0; i < count; i++)
                RegisterCell(x + i, y + r, cells[(size_t)r * stride + (size_t)i]);
        return;
    }
    // The flags only gather colours: each cell marks its colour without a
    // branch (an empty one marks colour 0, which is never flagged), and
    // only a cell of several colours marks its other quarters; then each
    // colour of the rows is flagged once. Cell by cell, a row whose colour
    // changes from cell to cell costs no more than one of long runs.
    // The extents are a bounding box: the outermost cells of the first and
    // the last row that are not empty widen it as every cell between them
    // would. Rows alike (stride 0) are looked at once.
    BYTE used[256] = {};
    int top = -1, bottom = -1, left = count, right = -1;
    for (int r = 0; r < (stride ? rows : 1); r++) {
        const CCell* row = cells + (size_t)r * stride;
        const int first = FindCellChange(row, 0, count, CCell());
        if (first >= count)
            continue;
        int last = count - 1;
        while (CellBits(row[last]) == 0)
            last--;
        if (flagColours)
            for (int i = first; i <= last; i++) {
                const std::uint32_t cell = CellBits(row[i]);
                used[cell & 0xFF] = 1;
                if (!CellBitsUniform(cell)) {
                    used[(cell >> 8) & 0xFF] = 1;
                    used[(cell >> 16) & 0xFF] = 1;
                    used[cell >> 24] = 1;
                }
            }
        if (top < 0)
            top = r;
        bottom = stride ? r : rows - 1;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0)
        return;
    FlagCellColours(used);
    ExtendByCell(x + left, y + top);
    ExtendByCell(x + right, y + bottom);
    DrawCellBlock(x, y + top, cells + (size_t)top * stride, stride, count, bottom - top + 1, colours);
}

void CStitchStore::FlagCellColours(const BYTE used[256])
{
    if (!m_registering || m_registrationMode == 0)
        return;
    // The marks looked at eight at a time; SetFlag takes no colour 0.
    for (int colour = 0; colour < 256; colour += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, used + colour, sizeof eight);
        if (eight)
            for (int k = colour; k < colour + 8; k++)
                if (used[k])
                    SetFlag(k, TRUE, USAGE_CROSS_STITCH);
    }
}

void CStitchStore::RegisterStitchCell(int x, int y, const CStitchCell& record)
{
    if (!m_registering)
        return;
    if (record == CStitchCell())
        return;
    if (m_registrationMode == 0) {
        CHoverTracker::TestStitchCell(x, y, &record);
        return;
    }
    MarkStitchCell(record);
    ExtendByCell(x, y);
    DrawStitchCell(x, y, record);
}

void CStitchStore::RegisterLine(const CLineSegment& line)
{
    if (!m_registering)
        return;
    if (m_registrationMode == 0) {
        CHoverTracker::TestLine(line);
        return;
    }
    // The flags announce a colour that turns used to the palette bar and
    // the colour count.
    MarkLine(line);
    ExtendByLine(line);
    DrawLine(line);
}

void CStitchStore::RegisterLines(const CLineSegment* lines, int count)
{
    if (!m_registering)
        return;
    if (m_registrationMode == 0) {
        for (int i = 0; i < count; i++)
            CHoverTracker::TestLine(lines[i]);
        return;
    }
    // No colour changes while the lines are registered.
    CCellPictureColours colours;
    for (int i = 0; i < count; i++) {
        MarkLine(lines[i]);
        ExtendByLine(lines[i]);
        DrawLine(lines[i], &colours);
    }
}

void CStitchStore::RegisterLineObject(const CLineObject& object)
{
    if (!m_registering)
        return;
    if (m_registrationMode == 0) {
        CHoverTracker::TestLineObject(object);
        return;
    }
    MarkLineObject(object.GetColour());
    ExtendByLineObject(object);
    DrawLineObject(object);
}

void CStitchStore::RegisterSpecialtyStitch(const CPlacedStitch& stitch)
{
    if (!m_registering)
        return;
    if (m_registrationMode == 0) {
        CHoverTracker::TestPlacedStitch(&stitch);
        return;
    }
    MarkPlacedStitch(stitch);
    ExtendBySpecialtyStitch(stitch);
    DrawSpecialtyStitch(stitch);
}

void CStitchStore::Restart(BOOL full)
{
    CChart* chart = GetDesign();
    if (full) {
        if (m_fullPass.GetPhase() == PASS_RESTART)
            return;
        m_fullPass.SetChart(chart);
        ResetPending();
        BeginRecount();
        Rebuild();
        m_fullPass.RequestRestart();
        return;
    }
    m_hoverPass.SetChart(chart);
    CHoverTracker::Reset();
    m_hoverPass.RequestRestart();
}

BOOL CStitchStore::RunIdleStep()
{
    // Each pass has the time limit of its own call.
    m_registrationMode = 0;
    BOOL hover = RunBackgroundSteps(m_hoverPass);
    m_registrationMode = 1;
    BOOL full = RunBackgroundSteps(m_fullPass);
    return full ? full : hover;
}

void CStitchStore::CommitResults()
{
    CDesignExtents::Commit();
    CommitRecount();
    CDesignImage::Commit();
}

void CStitchStore::FinishPass()
{
    if (m_registrationMode == 1) {
        CommitResults();
        // The view draws the published jumps over the chart: the ones it
        // drew last may be gone or moved.
        if (GetDocument() && EndCollection())
            RequestJumpsRedraw(GetChangedJumps());
        RepaintPaletteBarDesignOverview();
        RefreshInfoBar();
    } else {
        CHoverTracker::EndPass();
    }
    g_earlyCommit = FALSE;
}

int CStitchStore::DoStep(CStitchIterator& pass, int most)
{
    CChart* chart = pass.GetChart();
    if (!chart)
        return 0;
    int passed = 0;
    int width = chart->GetWidth();
    int cells = width * chart->GetHeight();
    long long position = pass.GetPosition();
    switch (pass.GetPhase()) {
    case PASS_CELLS:
        if (position >= 0 && position < cells) {
            int x = (int)(position % width);
            int y = (int)(position / width);
            // A run of the row's cells as they are seen (through the placed
            // items, a drawing sheet over the whole design among them) is
            // registered at once, as the cells one by one would be; the
            // row is read whole once a call.
            if (m_registrationMode == 1) {
                if (m_rowY != y || m_row.size() != (size_t)width) {
                    m_row.resize((size_t)width);
                    chart->CopyVisibleRow(y, m_row.data());
                    m_rowY = y;
                }
                const int count = std::min({width - x, kStitchStoreRunCells, most});
                RegisterCellRow(x, y, m_row.data() + x, count);
                passed = count - 1;
            } else if (const CCell* cell = chart->GetCellAt(x, y)) {
                RegisterCell(x, y, *cell);
            }
        }
        break;
    case PASS_STITCH_CELLS:
        if (position >= 0 && position < cells) {
            int x = (int)(position % width);
            int y = (int)(position / width);
            // Cells without records along the row are passed at once.
            const int free = std::min(chart->GetStitchCellFreeRun(x, y), most);
            if (free > 0)
                passed = free - 1;
            else if (const CStitchCell* record = chart->GetStitchCellAt(x, y))
                RegisterStitchCell(x, y, *record);
        }
        break;
    case PASS_LINES:
        // A run of lines is registered at once, each of them a step, the
        // design's line counts looked up once for them all.
        passed = ForEachStitchedLine(*chart, position, most, [&](const CLineSegment& line) {
            if (m_registrationMode == 1 && m_registering) {
                // RegisterLine with the colours looked up once a call.
                MarkLine(line);
                ExtendByLine(line);
                DrawLine(line, &g_passColours);
            } else {
                RegisterLine(line);
            }
        });
        break;
    case PASS_LINE_OBJECTS: {
        CLineObject object;
        if (position >= 0 && position < chart->GetLineObjectCount()
            && chart->GetLineObject(&object, (int)position))
            RegisterLineObject(object);
        break;
    }
    case PASS_SPECIALTY:
        if (position >= 0 && position < chart->GetSpecialtyStitchCount()) {
            if (const CPlacedStitch* stitch = chart->GetSpecialtyStitch((int)position))
                RegisterSpecialtyStitch(*stitch);
        }
        break;
    case PASS_MACHINE_CELLS:
        if (m_registrationMode == 1 && !g_earlyCommit) {
            CommitResults();
            RepaintPaletteBarDesignOverview();
            RefreshInfoBar();
            g_earlyCommit = TRUE;
        }
        // One area of the colour per step; a colour done needs no more.
        if (GetDocument() && cells > 0 && position / cells >= 1 && !StepCrosses((int)(position / cells)))
            pass.EndMachineColour();
        break;
    case PASS_MACHINE_LINES:
        if (GetDocument())
            passed = ForEachStitchedLine(*chart, position, most, [&](const CLineSegment& line) { AddLine(line); });
        break;
    case PASS_MACHINE_STEPS:
        if (GetDocument())
            Step(position == 0);
        break;
    case PASS_RESTART:
        if (m_registrationMode == 1) {
            ResetPending();
            BeginRecount();
            Rebuild();
            if (GetDocument())
                BeginCollection();
        }
        break;
    default:
        break;
    }
    pass.PassOver(passed);
    return passed;
}

BOOL CStitchStore::RunBackgroundSteps(CStitchIterator& pass)
{
    if (pass.GetPhase() == PASS_DONE || !GetDesign())
        return FALSE;
    const long start = clock_ms();
    // The row read last is read again and the colours looked up again: the
    // chart and its colours may have changed between calls.
    m_rowY = -1;
    g_passColours = CCellPictureColours();
    // A run of cells done at once counts a step for each cell, so that a
    // call does no more cells than one cell a step would.
    for (int steps = 1, check = 0; steps <= kStitchStoreMaxSteps && pass.GetPhase() != PASS_DONE; ++steps) {
        int phase = pass.GetPhase();
        int period = phase >= PASS_MACHINE_CELLS && phase <= PASS_MACHINE_STEPS ? 1 : 100;
        steps += DoStep(pass, kStitchStoreMaxSteps - steps + 1);
        if (!pass.Advance(m_registrationMode))
            FinishPass();
        if (steps >= check + period) {
            check = steps - steps % period;
            if (clock_ms() - start > kStitchStoreTimeLimit)
                break;
        }
    }
    return pass.GetPhase() != PASS_DONE ? TRUE : FALSE;
}
