// Resampling, pasting, cropping, colour replacement and the measures of a
// chart's content.
#include "chart/chart.h"

#include "chart/cell_orientation.h"
#include "chart/layer_state.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "lines/line_list.h"
#include "lines/line_placing.h"
#include "lines/line_region.h"
#include "lines/line_segment.h"
#include "stitches/placed_stitch.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Memory index of a quarter in reading order TL, TR, BL, BR.
const int kQuarterAt[4] = {CCell::TOP_LEFT, CCell::TOP_RIGHT, CCell::BOTTOM_LEFT, CCell::BOTTOM_RIGHT};

// For each orientation, where TL, TR, BR and BL of a pasted cell go, as
// reading-order quarters (0 TL, 1 TR, 2 BL, 3 BR).
const int kQuarterMoves[8][4] = {
    {0, 1, 3, 2}, {2, 0, 1, 3}, {3, 2, 0, 1}, {1, 3, 2, 0},
    {1, 0, 2, 3}, {3, 1, 0, 2}, {2, 3, 1, 0}, {0, 2, 3, 1},
};

} // namespace

CCell OrientCell(const CCell& cell, int orientation)
{
    const int* to = kQuarterMoves[orientation & 7];
    BYTE out[4] = {0, 0, 0, 0};
    out[to[0]] = cell.GetTopLeft();
    out[to[1]] = cell.GetTopRight();
    out[to[2]] = cell.GetBottomRight();
    out[to[3]] = cell.GetBottomLeft();
    return CCell(out[0], out[1], out[2], out[3]);
}

namespace {

// A double truncated to int; values a file may hold beyond int (or not a
// number) are kept at the ends of a safe range instead.
int TruncateSafely(double v)
{
    if (!(v > -1e9))
        return -1000000000;
    if (!(v < 1e9))
        return 1000000000;
    return (int)v;
}

// The half cells [x0, x1) x [y0, y1) of a three-quarter cell's scaled
// square, each given to put with its colour: the square is cut along the
// diagonal its corners make.
template <typename PutHalf>
void PutThreeQuarterHalves(const CCell& cell, int x0, int y0, int x1, int y1, PutHalf put)
{
    BYTE tl = cell.GetTopLeft(), tr = cell.GetTopRight(), bl = cell.GetBottomLeft(), br = cell.GetBottomRight();
    for (int hy = y0; hy < y1; hy++) {
        for (int hx = x0; hx < x1; hx++) {
            long long f;
            int colour;
            if (tr == bl) {
                f = (long long)(2 * x1 - 2 * hx - 1) * (y1 - y0) - (long long)(2 * hy - 2 * y0 + 1) * (x1 - x0);
                colour = f >= 1 ? tl : (f < 0 ? br : bl);
            } else {
                f = (long long)(2 * hx - 2 * x0 + 1) * (y1 - y0) - (long long)(2 * hy - 2 * y0 + 1) * (x1 - x0);
                colour = f >= 1 ? tr : (f < 0 ? bl : br);
            }
            put(hx, hy, colour);
        }
    }
}

// The same for a cell split into its quarters at the square's middle.
template <typename PutHalf>
void PutQuarterHalves(const CCell& cell, int x0, int y0, int x1, int y1, PutHalf put)
{
    const int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    const int xs[3] = {x0, mx, x1}, ys[3] = {y0, my, y1};
    for (int q = 0; q < 4; q++) {
        int colour = cell.GetQuarter(kQuarterAt[q]);
        for (int hy = ys[q / 2]; hy < ys[q / 2 + 1]; hy++)
            for (int hx = xs[q % 2]; hx < xs[q % 2 + 1]; hx++)
                put(hx, hy, colour);
    }
}

// The across x down cells one cell of another than one colour becomes,
// enlarged by whole factors, as Scale writes them into an empty grid.
void EnlargePartCell(const CCell& cell, int across, int down, BOOL exact, CCell* block)
{
    std::fill_n(block, (size_t)across * (size_t)down, CCell());
    auto put = [&](int hx, int hy, int colour) {
        block[(size_t)(hy / 2) * (size_t)across + (size_t)(hx / 2)].SetQuarter(
            kQuarterAt[(hx & 1) + ((hy & 1) ? 2 : 0)], colour);
    };
    if (!exact && cell.IsThreeQuarter(TRUE))
        PutThreeQuarterHalves(cell, 0, 0, 2 * across, 2 * down, put);
    else
        PutQuarterHalves(cell, 0, 0, 2 * across, 2 * down, put);
}

} // namespace

bool EnlargeCellRow(const CCell* cells, int count, int across, int down, BOOL exact, CCell* out)
{
    const size_t width = (size_t)count * (size_t)across;
    // The first row, cells of one colour (or empty) as blocks of their own;
    // cells with parts are marked and written afterwards.
    std::vector<int> parts;
    if (across == 2) {
        // Written without a branch, the cells with parts found afterwards
        // only in a row that has some.
        std::uint32_t mixed = 0;
        for (int i = 0; i < count; i++) {
            const std::uint32_t bits = CellBits(cells[i]);
            mixed |= bits ^ (bits & 0xFFu) * 0x01010101u;
            const std::uint64_t two = (std::uint64_t)bits << 32 | bits;
            std::memcpy((void*)(out + 2 * (size_t)i), &two, sizeof two);
        }
        for (int i = 0; i < count && mixed; i++)
            if (!CellBitsUniform(CellBits(cells[i])))
                parts.push_back(i);
    } else {
        for (int i = 0; i < count; i++) {
            if (!CellBitsUniform(CellBits(cells[i])))
                parts.push_back(i);
            std::fill_n(out + (size_t)i * (size_t)across, across, cells[i]);
        }
    }
    if (parts.empty())
        return true;
    for (int r = 1; r < down; r++)
        std::memcpy((void*)(out + (size_t)r * width), out, width * sizeof(CCell));
    std::vector<CCell> block((size_t)across * (size_t)down);
    for (int i : parts) {
        EnlargePartCell(cells[i], across, down, exact, block.data());
        for (int r = 0; r < down; r++)
            std::copy_n(block.data() + (size_t)r * (size_t)across, across,
                        out + (size_t)r * width + (size_t)i * (size_t)across);
    }
    return false;
}

void CChart::SetHalfCell(int hx, int hy, int colour)
{
    if (hx < 0 || hy < 0 || hx >= 2 * m_width || hy >= 2 * m_height)
        return;
    CCell cell = *GetCellAt(hx / 2, hy / 2);
    cell.SetQuarter(kQuarterAt[(hx & 1) + ((hy & 1) ? 2 : 0)], colour);
    SetCellAt(hx / 2, hy / 2, cell);
}

void CChart::Scale(int newWidth, int newHeight, BOOL exact)
{
    if (!IsValidChartSize(newWidth, newHeight))
        return;
    CNestedWaitCursor wait;
    const int oldWidth = m_width, oldHeight = m_height;

    // Lines, in half cells; a line that becomes a point is dropped, while
    // knots and beads stay.
    ScaleLines(2 * oldWidth, 2 * oldHeight, 2 * newWidth, 2 * newHeight);

    // The old grid is read from a chart that takes it over.
    std::unique_ptr<CChart> source(new CChart);
    SwapGrid(*source);
    // Enlarged by whole factors into its own grid, each cell becomes a
    // block of its own and the new grid is written whole, row by row: it
    // is not cleared first unless records are written into it before.
    const bool ownGrid = WritesOwnGrid();
    const int across = newWidth / oldWidth, down = newHeight / oldHeight;
    const bool wholeFactors = ownGrid && across * oldWidth == newWidth && down * oldHeight == newHeight;
    if (!AllocateGridCells(newWidth, newHeight, !wholeFactors || source->m_stitchCells)) {
        SwapGrid(*source);
        return;
    }
    // Curves stretch with the grid: each point, in cells, keeps its place
    // relative to the design's corners.
    const double stretchX = (double)newWidth / oldWidth, stretchY = (double)newHeight / oldHeight;
    MapCurvePoints([stretchX, stretchY](const CDoublePoint& p) { return CDoublePoint(p.x * stretchX, p.y * stretchY); });
    // The active document's mask follows the new grid size.
    if (CTavelDoc* document = GetActiveDocument())
        document->FitToDesign(FALSE);

    // Stitch records, half cell by half cell of the new grid; a grid
    // without records has none to look for.
    for (int j = 0; j < 2 * newWidth && source->m_stitchCells; j++) {
        for (int i = 0; i < 2 * newHeight; i++) {
            int sx = (int)((long long)j * oldWidth / newWidth);
            int sy = (int)((long long)i * oldHeight / newHeight);
            const CStitchCell* from = source->GetStitchCellAt(sx / 2, sy / 2);
            if (!from)
                continue;
            const CCell quarter = *from->GetPart(CStitchCell::QuarterPartAt(sx, sy));
            const CCell across = *from->GetPart((sx & 1) ? CStitchCell::PART_RIGHT : CStitchCell::PART_LEFT);
            const CCell down = *from->GetPart((sy & 1) ? CStitchCell::PART_BOTTOM : CStitchCell::PART_TOP);
            const int targets[3] = {CStitchCell::QuarterPartAt(j, i),
                                    (j & 1) ? CStitchCell::PART_RIGHT : CStitchCell::PART_LEFT,
                                    (i & 1) ? CStitchCell::PART_BOTTOM : CStitchCell::PART_TOP};
            const CCell* parts[3] = {&quarter, &across, &down};
            for (int k = 0; k < 3; k++) {
                if (parts[k]->IsAll(0))
                    continue;
                CStitchCell record;
                if (const CStitchCell* old = GetStitchCellAt(j / 2, i / 2))
                    record = *old;
                record.SetPart(targets[k], *parts[k]);
                SetStitchCellAt(j / 2, i / 2, record);
            }
        }
    }

    if (wholeFactors) {
        WriteEnlargedRows(*source, across, down, exact);
        return;
    }

    // Cells, in source order: each square scaled like a line. Where
    // SetCellAt writes this chart's own grid, the cells are written there
    // directly and registered with the design together at the end.
    bool wrote = false;
    auto put = [&](int x, int y, const CCell& cell) {
        if (!ownGrid) {
            SetCellAt(x, y, cell);
            return;
        }
        wrote = true;
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        const size_t index = (size_t)y * (size_t)m_width + (size_t)x;
        // Without records a write is the store alone.
        if (m_stitchCells)
            WriteCell(index, cell);
        else
            m_cells[index] = cell;
    };
    auto putHalf = [&](int hx, int hy, int colour) {
        if (!ownGrid) {
            SetHalfCell(hx, hy, colour);
            return;
        }
        if (hx < 0 || hy < 0 || hx >= 2 * m_width || hy >= 2 * m_height)
            return;
        CCell cell = m_cells[(size_t)(hy / 2) * (size_t)m_width + (size_t)(hx / 2)];
        cell.SetQuarter(kQuarterAt[(hx & 1) + ((hy & 1) ? 2 : 0)], colour);
        put(hx / 2, hy / 2, cell);
    };
    // Where each old column and row boundary lands, as a square's corners
    // scale (a whole number of cells, rounded to nearest).
    std::vector<short> columnAt, rowAt;
    if (!exact) {
        CLineSegment corner;
        for (int cx = 0; cx <= oldWidth; cx++) {
            corner.SetStartCell(CShortPoint(cx, 0));
            corner.SetEndCell(CShortPoint(cx, 0));
            corner.Scale(oldWidth, oldHeight, newWidth, newHeight, FALSE);
            columnAt.push_back(corner.GetStartCell().x);
        }
        for (int cy = 0; cy <= oldHeight; cy++) {
            corner.SetStartCell(CShortPoint(0, cy));
            corner.SetEndCell(CShortPoint(0, cy));
            corner.Scale(oldWidth, oldHeight, newWidth, newHeight, FALSE);
            rowAt.push_back(corner.GetStartCell().y);
        }
    }
    for (int cy = 0; cy < oldHeight; cy++) {
        for (int cx = 0; cx < oldWidth; cx++) {
            const CCell cell = source->m_cells[(size_t)cy * (size_t)oldWidth + (size_t)cx];
            if (cell == CCell())
                continue;
            if (!exact && cell.GetTopLeft() == cell.GetTopRight() && cell.GetTopLeft() == cell.GetBottomLeft() &&
                cell.GetTopLeft() == cell.GetBottomRight()) {
                // A cell of one colour fills the block its corners make.
                const int x0 = columnAt[(size_t)cx], x1 = columnAt[(size_t)cx + 1];
                for (int y = std::max<int>(rowAt[(size_t)cy], 0); y < rowAt[(size_t)cy + 1] && y < newHeight; y++)
                    for (int x = std::max(x0, 0); x < x1 && x < newWidth; x++)
                        put(x, y, cell);
                continue;
            }
            CLineSegment square;
            square.SetStartCell(CShortPoint(cx, cy));
            square.SetEndCell(CShortPoint(cx + 1, cy + 1));
            square.Scale(oldWidth, oldHeight, newWidth, newHeight, exact);
            if (!exact && cell.IsThreeQuarter(TRUE)) {
                PutThreeQuarterHalves(cell, 2 * square.GetStartCell().x, 2 * square.GetStartCell().y,
                                      2 * square.GetEndCell().x, 2 * square.GetEndCell().y, putHalf);
            } else if (!exact && cell.IsUniform()) {
                CShortPoint s = square.GetStartCell(), e = square.GetEndCell();
                for (int y = std::max<int>(s.y, 0); y < e.y && y < newHeight; y++)
                    for (int x = std::max<int>(s.x, 0); x < e.x && x < newWidth; x++)
                        put(x, y, cell);
            } else {
                CShortPoint s = square.GetStartHalf(), e = square.GetEndHalf();
                PutQuarterHalves(cell, s.x, s.y, e.x, e.y, putHalf);
            }
        }
    }
    if (ownGrid) {
        RegisterGridRows(0, m_height);
        if (wrote)
            MarkCellsWritten();
    }
}

void CChart::WriteEnlargedRows(const CChart& source, int across, int down, BOOL exact)
{
    CDesign* design = GetDesign();
    const size_t width = (size_t)m_width;
    // No colour changes while the rows are registered; the colours of rows
    // of blocks alike are those of their row of the source, flagged at the
    // end.
    CCellPictureColours colours;
    BYTE used[256] = {};
    // With records the cells go through WriteCell, from rows made aside.
    std::vector<CCell> aside(m_stitchCells ? (size_t)down * width : 0);
    bool wrote = false;
    for (int cy = 0; cy < source.m_height; cy++) {
        const CCell* from = source.m_cells + (size_t)cy * (size_t)source.m_width;
        const int y = cy * down;
        CCell* to = m_cells + (size_t)y * width;
        wrote = wrote || FindCellChange(from, 0, source.m_width, CCell()) < source.m_width;
        const bool alike = EnlargeCellRow(from, source.m_width, across, down, exact, m_stitchCells ? aside.data() : to);
        for (int r = 0; r < down; r++) {
            CCell* row = to + (size_t)r * width;
            if (m_stitchCells) {
                // The grid is clear here: only cells with stitches are written.
                const CCell* made = aside.data() + (alike ? 0 : (size_t)r * width);
                for (size_t i = 0; i < width; i++)
                    if (made[i] != CCell())
                        WriteCell((size_t)(row - m_cells) + i, made[i]);
            } else if (alike && r > 0) {
                std::memcpy((void*)row, to, width * sizeof(CCell));
            }
        }
        if (!design)
            continue;
        if (alike) {
            for (int i = 0; i < source.m_width; i++)
                used[CellBits(from[i]) & 0xFF] = 1;
            design->RegisterCellRows(0, y, to, m_width, down, &colours, false);
        } else {
            for (int r = 0; r < down; r++)
                design->RegisterCellRow(0, y + r, to + (size_t)r * width, m_width, &colours);
        }
    }
    if (design)
        design->FlagCellColours(used);
    if (wrote)
        MarkCellsWritten();
}

void CChart::PasteChart(CChart* source, int x, int y, int orientation, int scale)
{
    // The source's parked lines are filed as parked here, which is right
    // when both share one layer state (items being fixed, the work area).
    // A motif file opened as a design brings the parked lines of the
    // layers hidden in the file into a document where every layer may be
    // shown: they stayed parked there, neither drawn, counted nor
    // editable. Once pasted, they are parked again by this document's own
    // layer state (a joined scope in force does that itself when it ends).
    struct ParkByTargetLayers {
        CChart* chart;
        bool any;
        ~ParkByTargetLayers()
        {
            CTavelDoc* document = chart->GetDocument();
            if (any && document && !CParkedLinesJoined::IsAnyInForce())
                chart->ParkHiddenLayerLines(&document->GetLayerState());
        }
    } parkAfterwards{this, source->GetParkedLineCount() > 0};
    int sw = source->GetWidth(), sh = source->GetHeight();
    m_annotations.Merge(source->m_annotations, x, y);
    if (orientation == 0 && scale == 1) {
        for (int cy = 0; cy < sh; cy++) {
            for (int cx = 0; cx < sw; cx++) {
                int tx = x + cx, ty = y + cy;
                if (tx < 0 || ty < 0 || tx >= m_width || ty >= m_height)
                    continue;
                const CCell cell = *source->GetCellAt(cx, cy);
                if (cell.IsNotAll(0))
                    SetCellAt(tx, ty, cell);
                if (const CStitchCell* record = source->GetStitchCellAt(cx, cy))
                    SetStitchCellAt(tx, ty, CStitchCell(*record));
            }
        }
        CLineSegment line;
        CTavelDoc* document = GetDocument();
        // The source's parked lines (its hidden and fixed layers) stay
        // parked here: fixing an object, making it a sheet or merging two
        // sheets went through the visible lines alone and lost them.
        if (document && document->HasWorkArea() && GetActiveDocument()) {
            // Only the part of the source that lands on the work area's
            // design; the pieces come relative to the clip's corner. The
            // parked lines are clipped alike: left whole, they reached past
            // the work area's design. The clip's far edge is the design's
            // width and height less the paste position: clipped to the
            // whole design width instead, a source placed at x > 0 would
            // still reach x cells past the design's right edge (and y past
            // its bottom).
            int left = std::max(0, -x), top = std::max(0, -y);
            int right = std::min(sw, document->GetWidth() - x);
            int bottom = std::min(sh, document->GetHeight() - y);
            for (const BOOL parked : {FALSE, TRUE}) {
                std::unique_ptr<CLineList> lines;
                if (right > left && bottom > top)
                    lines.reset(CopyChartLinesInRect(source, left, top, right, bottom, parked));
                for (int i = 0; lines && i < lines->GetCount(); i++) {
                    lines->GetAt(line, i);
                    line.Offset(x + left, y + top);
                    if (parked)
                        AddParkedLine(line);
                    else
                        AddLine(line);
                }
            }
        } else {
            for (int i = 0; i < source->GetLineCount(); i++) {
                source->GetLine(&line, i);
                line.Offset(x, y);
                AddLine(line);
            }
            for (int i = 0; i < source->GetParkedLineCount(); i++) {
                source->GetParkedLine(&line, i);
                line.Offset(x, y);
                AddParkedLine(line);
            }
        }
        for (int i = 0; i < source->GetSpecialtyStitchCount(); i++) {
            CPlacedStitch copy(*source->GetSpecialtyStitch(i));
            copy.Offset(x, y);
            AppendSpecialtyStitch(copy, FALSE);
        }
        CLineObject object;
        for (int i = 0; i < source->GetLineObjectCount(); i++) {
            source->GetLineObject(&object, i);
            object.Offset(x, y);
            AddLineObjectReplacing(object, FALSE);
        }
        return;
    }
    if (scale == 0)
        return;
    int n = scale < 0 ? -scale : 1;
    int spanX = scale >= 1 ? scale * sw : sw / n;
    int spanY = scale >= 1 ? scale * sh : sh / n;
    for (int py = 0; py < spanY; py++) {
        for (int px = 0; px < spanX; px++) {
            int tx = 0, ty = 0;
            OrientPoint(orientation, x, y, px, py, &tx, &ty);
            if (tx < 0 || ty < 0 || tx >= m_width || ty >= m_height)
                continue;
            int sx = scale >= 1 ? px / scale : px * n;
            int sy = scale >= 1 ? py / scale : py * n;
            const CCell cell = *source->GetCellAt(sx, sy);
            if (cell.IsNotAll(0))
                SetCellAt(tx, ty, OrientCell(cell, orientation));
        }
    }
    PlaceOrientedChartLines(source, orientation, scale, x, y);
    // The lines of the source's hidden and fixed layers, turned and scaled
    // with the rest; left out, a turned or scaled paste lost them.
    PlaceOrientedParkedLines(source, this, orientation, scale, x, y);
}

BOOL CChart::GetContentBox(int* left, int* top, int* right, int* bottom)
{
    int l = m_width, t = m_height, r = -1, b = -1;
    for (int y = 0; y < m_height; y++) {
        for (int x = 0; x < m_width; x++) {
            if (m_cells[x + y * m_width].IsAll(0))
                continue;
            l = std::min(l, x);
            r = std::max(r, x);
            t = std::min(t, y);
            b = std::max(b, y);
        }
    }
    // The lines' extent, from their ends in 1/256 of a cell. The lines of
    // hidden and fixed layers count too: the crop moves them with the
    // grid, and a box of the visible lines alone cut off the part of a
    // parked line that reached past them.
    if (m_lines->GetCount() > 0 || m_parkedLines->GetCount() > 0) {
        int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
        CLineSegment line;
        for (const CLineList* list : {m_lines, m_parkedLines}) {
            for (int i = 0; i < list->GetCount(); i++) {
                list->GetAt(line, i);
                for (CIntPoint p : {line.GetStartFixed(), line.GetEndFixed()}) {
                    minX = std::min(minX, p.x);
                    minY = std::min(minY, p.y);
                    maxX = std::max(maxX, p.x);
                    maxY = std::max(maxY, p.y);
                }
            }
        }
        auto last = [](int lo, int hi) { return lo == hi ? hi / 256 : (int)(((long long)hi - 1) / 256); };
        l = std::min(l, minX / 256);
        t = std::min(t, minY / 256);
        r = std::max(r, last(minX, maxX));
        b = std::max(b, last(minY, maxY));
    }
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, m_width - 1);
    b = std::min(b, m_height - 1);
    if (r < l || b < t) {
        *left = *top = *right = *bottom = 0;
        return FALSE;
    }
    *left = std::max(l, 0);
    *top = std::max(t, 0);
    *right = std::min(r, m_width - 1);
    *bottom = std::min(b, m_height - 1);
    return TRUE;
}

void CChart::CropToContent()
{
    int left, top, right, bottom;
    if (!GetContentBox(&left, &top, &right, &bottom))
        return;
    int width = right - left + 1, height = bottom - top + 1;
    CCell* cells = NewGridCells((size_t)width * height);
    CStitchCell** records = m_stitchCells ? NewRecordSlots((size_t)width * height) : nullptr;
    if (!cells || (m_stitchCells && !records)) {
        FreeGridCells(cells);
        std::free(records);
        return;
    }
    for (int y = 0; y < m_height; y++) {
        for (int x = 0; x < m_width; x++) {
            int from = x + y * m_width;
            const bool inside = x >= left && x <= right && y >= top && y <= bottom;
            if (inside)
                cells[(x - left) + (y - top) * width] = m_cells[from];
            if (!m_stitchCells)
                continue;
            if (inside)
                records[(x - left) + (y - top) * width] = m_stitchCells[from];
            else
                FreeRecord(m_stitchCells[from]);
            m_stitchCells[from] = nullptr;
        }
    }
    // The kept records moved to the new slots; those made in runs lie in
    // their runs' memory, which must outlive the old grid's freeing.
    std::vector<CRecordRun> keptRuns = std::move(m_recordRuns);
    m_recordRuns.clear();
    FreeGrid();
    m_recordRuns = std::move(keptRuns);
    m_cells = cells;
    RenumberGrid();
    m_stitchCells = records;
    m_width = width;
    m_height = height;
    CLineSegment line;
    for (int i = 0; i < GetLineCount(); i++) {
        GetLine(&line, i);
        line.Offset(-left, -top);
        SetLine(i, line);
    }
    // Parked lines move with the grid as well: left where they were, they
    // would come back off their stitches, outside the cropped grid.
    OffsetParkedLines(-left, -top);
}

void CChart::RemapColours(const int table[256])
{
    // A grid holding nothing (a new design's, before a file fills it) has
    // no cell to renumber while the empty colour stays empty; walking it
    // cell by cell cost every file opened over a new design.
    const bool gridChanges = (table[0] & 0xFF) != 0 || HasCellData();
    // While the empty colour stays empty, an empty cell without a record
    // stays as it is and is passed over: a large text is millions of
    // cells, most of them empty.
    const bool emptyStays = (table[0] & 0xFF) == 0;
    for (int y = 0; gridChanges && y < m_height; y++) {
        const size_t rowStart = (size_t)y * (size_t)m_width;
        for (int x = 0; x < m_width; x++) {
            const size_t index = rowStart + (size_t)x;
            const bool hasRecord = m_stitchCells && m_stitchCells[index];
            if (emptyStays && m_cells[index].IsAll(0) && !hasRecord)
                continue;
            // Only cells whose colours change are written: writing a cell
            // also repaints the design's picture of it.
            const CCell old = m_cells[index];
            CCell cell = old;
            cell.RemapColours(table);
            if (!(cell == old))
                CChart::SetCellAt(x, y, cell);
            if (!hasRecord)
                continue;
            if (const CStitchCell* oldRecord = CChart::GetStitchCellAt(x, y)) {
                CStitchCell record(*oldRecord);
                record.RemapColours(table);
                if (!(record == *oldRecord))
                    CChart::SetStitchCellAt(x, y, record);
            }
        }
    }
    CLineSegment line;
    for (int i = 0; i < CChart::GetLineCount(); i++) {
        CChart::GetLine(&line, i);
        line.SetColour(table[line.GetColour() & 0xFF]);
        CChart::SetLine(i, line);
    }
    for (size_t i = 0; i < m_specialtyStitches.size(); i++) {
        CPlacedStitch* stitch = m_specialtyStitches.Edit(i);
        stitch->SetColour(table[stitch->GetColour() & 0xFF]);
    }
    for (size_t i = 0; i < m_lineObjects.size(); i++) {
        CLineObject& object = m_lineObjects.Edit(i);
        object.SetColour(table[object.GetColour() & 0xFF]);
    }
}

void CChart::RemapParkedLineColours(const int table[256])
{
    CLineSegment line;
    for (int i = 0; i < m_parkedLines->GetCount(); i++) {
        m_parkedLines->GetAt(line, i);
        line.SetColour(table[line.GetColour() & 0xFF]);
        m_parkedLines->SetAt(i, line);
    }
}

void CChart::CountParkedLineColourUse(int used[256])
{
    CLineSegment line;
    for (int i = 0; i < m_parkedLines->GetCount(); i++) {
        m_parkedLines->GetAt(line, i);
        const int c = line.GetColour();
        if (c >= 0 && c < 256)
            used[c] = c;
    }
}

BOOL CChart::ReplaceColour(int oldColour, int newColour)
{
    BOOL changed = FALSE;
    for (int y = 0; y < m_height; y++) {
        for (int x = 0; x < m_width; x++) {
            CCell cell = m_cells[x + y * m_width];
            CCell before = cell;
            cell.ReplaceColour(oldColour, newColour);
            if (cell != before) {
                CChart::SetCellAt(x, y, cell);
                changed = TRUE;
            }
            if (const CStitchCell* old = CChart::GetStitchCellAt(x, y)) {
                CStitchCell record(*old);
                record.ReplaceColour(oldColour, newColour);
                if (record != *old) {
                    CChart::SetStitchCellAt(x, y, record);
                    changed = TRUE;
                }
            }
        }
    }
    return changed;
}

void CChart::CountColourUse(int used[256])
{
    int n = m_width * m_height;
    for (int i = 0; i < n; i++) {
        for (int q = 0; q < 4; q++) {
            int c = m_cells[i].GetQuarter(q);
            used[c] = c;
        }
        if (m_stitchCells && m_stitchCells[i]) {
            CCell shown = m_stitchCells[i]->ToCell(CCell());
            for (int q = 0; q < 4; q++) {
                int c = shown.GetQuarter(q);
                used[c] = c;
            }
        }
    }
    CLineSegment line;
    for (int i = 0; i < m_lines->GetCount(); i++) {
        m_lines->GetAt(line, i);
        int c = line.GetColour();
        if (c >= 0 && c < 256)
            used[c] = c;
    }
    for (const CPlacedStitch* stitch : m_specialtyStitches) {
        int c = stitch->GetColour();
        if (c >= 0 && c < 256)
            used[c] = c;
    }
    for (const CLineObject& object : m_lineObjects) {
        int c = object.GetColour();
        if (c >= 0 && c < 256)
            used[c] = c;
    }
}

void CChart::GetStitchedBounds(int* left, int* top, int* right, int* bottom)
{
    bool any = false;
    int l = 0, t = 0, r = 0, b = 0;
    auto add = [&](int x0, int y0, int x1, int y1) {
        if (!any) {
            l = x0, t = y0, r = x1, b = y1;
            any = true;
            return;
        }
        l = std::min(l, x0);
        t = std::min(t, y0);
        r = std::max(r, x1);
        b = std::max(b, y1);
    };
    for (int y = 0; y < m_height; y++)
        for (int x = 0; x < m_width; x++)
            if (m_cells[x + y * m_width].IsNotAll(0) || (m_stitchCells && m_stitchCells[x + y * m_width]))
                add(x, y, x, y);
    int ll, lt, lr, lb;
    if (GetLineBounds(&ll, &lt, &lr, &lb))
        add(ll, lt, lr, lb);
    for (const CPlacedStitch* stitch : m_specialtyStitches)
        add(stitch->GetX(), stitch->GetY(), stitch->GetX() + stitch->GetWidth() - 1,
            stitch->GetY() + stitch->GetHeight() - 1);
    for (const CLineObject& object : m_lineObjects) {
        CIntPoint second = object.GetSecondCell();
        add(object.GetX(), object.GetY(), object.GetX(), object.GetY());
        add(second.x, second.y, second.x, second.y);
    }
    for (const CRotatedRectItem& tally : m_tallies) {
        CDoubleBounds box = tally.GetBounds();
        add(TruncateSafely(box.left), TruncateSafely(box.top), TruncateSafely(box.right + 0.999),
            TruncateSafely(box.bottom + 0.999));
    }
    *left = l;
    *top = t;
    *right = r + 1;
    *bottom = b + 1;
}

