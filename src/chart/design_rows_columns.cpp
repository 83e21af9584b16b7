// Resizing the grid and inserting or deleting rows and columns: the design
// keeps one or two bands of its rows or columns, moved to their new place
// in a grid of the new size.
#include "chart/design.h"
#include "chart/layer_state.h"

#include "chart/chart_item.h"
#include "lines/curve.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "tools/floating_copy.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct CPiece {
    CDesign* design;
    int x;
    int y;
};

// Rows or columns inserted at a place part the design into two bands that
// share an edge: a line lying along that edge (a knot on it too) is copied
// with each band and would come back twice, once on each side of the new
// rows or columns. The later band alone keeps it, as the later band's mask
// points are the ones kept where two bands meet. first is the first band's
// copy, its origin the band's top-left cell.
void LeaveSharedEdgeLinesToLaterBand(CDesign* first, const int firstBand[6], const int secondBand[6])
{
    if (!first)
        return;
    const bool rows = firstBand[0] == secondBand[0] && firstBand[2] == secondBand[2] &&
                      firstBand[1] + firstBand[3] == secondBand[1];
    const bool columns = firstBand[1] == secondBand[1] && firstBand[3] == secondBand[3] &&
                         firstBand[0] + firstBand[2] == secondBand[0];
    if (!rows && !columns)
        return;
    const int edge = CellsToFixed(rows ? firstBand[3] : firstBand[2]);
    first->GetOwnLines()->Rewrite(0, [&](const CLineSegment& line) {
        const CIntPoint start = line.GetStartFixed(), end = line.GetEndFixed();
        return rows ? !(start.y == edge && end.y == edge) : !(start.x == edge && end.x == edge);
    });
}

// Curves follow the rows or columns as the stitches do. Along the axis that
// changes (x for columns, y for rows), in cells: inserting count at `at`
// moves every point at or past `at` on by count; deleting moves the points
// past the deleted band back by count, and those inside it onto the cut,
// while a curve lying wholly inside the deleted band goes with its rows.
void MoveCurvesWithBands(CDesign* design, bool rows, int at, int count, bool insert)
{
    auto along = [rows](const CDoublePoint& p) { return rows ? p.y : p.x; };
    auto moved = [&](const CDoublePoint& p) {
        const double v = along(p);
        double to = v;
        if (insert)
            to = v >= at ? v + count : v;
        else if (v >= at + count)
            to = v - count;
        else if (v > at)
            to = at;
        return rows ? CDoublePoint(p.x, to) : CDoublePoint(to, p.y);
    };
    auto keep = [&](const CCurve& curve) {
        if (insert)
            return true;
        CCurvePoint point;
        for (int i = 0; i < curve.GetPointCount(); i++) {
            curve.GetPoint(point, i);
            const double v = along(point.point);
            if (v <= at || v >= at + count)
                return true;
        }
        return false;
    };
    design->MapCurvePoints(moved, keep);
}

} // namespace

void CDesign::Resize(int width, int height)
{
    if (width == GetWidth() && height == GetHeight())
        return;
    if (!IsValidChartSize(width, height))
        return;
    CParkedLinesJoined parked(this);
    CDesign* copy = CopyPieceToStamp(0, 0, std::min(width, GetWidth()), std::min(height, GetHeight()));
    if (!AllocateGrid(width, height)) {
        delete copy;
        return;
    }
    FitToDesign(FALSE);
    FixAllObjects();
    m_annotations.DeleteAll();
    ClearContents();
    // Everything is placed anew: the old extents would still reach where
    // nothing lies now, and the idle fit would grow the grid back to them.
    CDesignExtents::Clear();
    PasteChart(copy, 0, 0, 0, 1);
    delete copy;
}

// The pieces are pasted through the floating copy into the active design,
// so that this must be the active design.
static bool RebuildFromPieces(CDesign* design, CPiece first, CPiece second, int width, int height)
{
    if (design != GetActiveDesign() || !IsValidChartSize(width, height) || !design->AllocateGrid(width, height)) {
        delete first.design;
        delete second.design;
        return false;
    }
    design->FixAllObjects();
    design->FitToDesign(TRUE);
    design->GetAnnotations().DeleteAll();
    design->ClearContents();
    // The old extents go, as in Resize.
    design->CDesignExtents::Clear();
    CDesign* saved = ExchangeFloatingCopy(nullptr);
    for (const CPiece& piece : {first, second}) {
        if (!piece.design)
            continue;
        ExchangeFloatingCopy(piece.design);
        design->StampFloatingCopy(piece.x, piece.y, 0, 1);
        design->GetAnnotations().Merge(piece.design->GetAnnotations(), piece.x, piece.y);
        delete ExchangeFloatingCopy(nullptr);
    }
    ExchangeFloatingCopy(saved);
    return true;
}

// The rebuild from copies, done directly: the cells and the mask's points
// are moved from the old grid and mask into new ones once, and each band's
// other parts (lines, stitches, line objects, annotations) are copied and
// placed as a stamp of the copy would place them, in the same order, so
// that the design, its registered colours and extents come out the same.
// (The copies carry no curves: the callers move the design's own.)
BOOL CDesign::MoveBandsIntoNewGrid(const int bands[2][6], int width, int height)
{
    if (this != GetActiveDesign() || !IsValidChartSize(width, height))
        return FALSE;
    // A record clears the quarters it shows from the copied cell before
    // the cell is registered; designs with records take the copies' way.
    if (MayHoldStitchCells())
        return FALSE;
    for (int i = 0; i < GetObjectCount(); i++)
        if (GetObject(i)->MayHoldStitchCells())
            return FALSE;
    std::unique_ptr<CDesign> parts[2];
    for (int k = 0; k < 2; k++) {
        const int* band = bands[k];
        if (band[2] < 1 || band[3] < 1)
            continue;
        // The mask is moved below, from this design's own.
        parts[k].reset(CopyAreaToStampWithoutCells(band[0], band[1], band[2], band[3], false));
        // A copy in colours of its own would have its cells moved to this
        // design's colours first.
        if (!parts[k]->HasActivePaletteColours())
            return FALSE;
    }
    if (parts[1])
        LeaveSharedEdgeLinesToLaterBand(parts[0].get(), bands[0], bands[1]);
    // Every cell of the new grid is written below, so that it need not be
    // cleared first and can be mapped in large pages.
    CCell* cells = NewGridCells((size_t)width * (size_t)height, false);
    if (!cells)
        return FALSE;
    // Each band's cells as this design shows them: its own grid, and the
    // cells of the items covering a row looked up one by one.
    const CCell* from = GetGridCells();
    const size_t oldWidth = (size_t)GetWidth();
    for (int k = 0; k < 2; k++) {
        const int* band = bands[k];
        if (!parts[k])
            continue;
        const int x0 = band[0], x1 = band[0] + band[2] - 1;
        for (int y = band[1]; y < band[1] + band[3]; y++) {
            CCell* to = cells + (size_t)(band[5] + y - band[1]) * (size_t)width + (size_t)band[4];
            std::memcpy((void*)to, (const void*)(from + (size_t)y * oldWidth + (size_t)x0),
                        (size_t)band[2] * sizeof(CCell));
            for (int i = 0; i < GetObjectCount(); i++) {
                const CPlacedObject* entry = GetObjectEntry(i);
                if (y < entry->GetY() || y >= entry->GetBottom())
                    continue;
                for (int x = std::max(entry->GetX(), x0); x <= std::min(entry->GetRight() - 1, x1); x++)
                    to[x - x0] = *GetCellAt(x, y);
            }
        }
    }
    // The new rows and columns, and none else, are empty.
    for (int y = 0; y < height; y++) {
        int x = 0;
        for (int k = 0; k <= 2; k++) {
            // The band whose columns come next in this row, if any.
            int next = width, end = width;
            for (int b = 0; b < 2; b++) {
                const int* band = bands[b];
                if (parts[b] && y >= band[5] && y < band[5] + band[3] && band[4] >= x && band[4] < next) {
                    next = band[4];
                    end = band[4] + band[2];
                }
            }
            std::fill(cells + (size_t)y * (size_t)width + (size_t)x, cells + (size_t)y * (size_t)width + (size_t)next,
                      CCell());
            x = end;
        }
    }
    // The moved cells are the grid from here. The items are fixed into it
    // where they lay (their cells are among the bands' already, and their
    // other parts in the bands' copies), which writes no cell outside them:
    // the cells each covers are kept aside first and put back after,
    // rather than fixing the items into a cleared grid that is thrown away.
    AdoptGridCells(cells, width, height);
    struct CCovered {
        int x0, y0, x1, y1;
    };
    std::vector<CCovered> covered;
    std::vector<CCell> aside;
    for (int i = 0; i < GetObjectCount(); i++) {
        const CPlacedObject* entry = GetObjectEntry(i);
        const long long x = entry->GetX(), y = entry->GetY();
        const CCovered area{(int)std::clamp(x, 0LL, (long long)width), (int)std::clamp(y, 0LL, (long long)height),
                            (int)std::clamp(x + entry->GetItem()->GetWidth(), 0LL, (long long)width),
                            (int)std::clamp(y + entry->GetItem()->GetHeight(), 0LL, (long long)height)};
        if (area.x0 >= area.x1 || area.y0 >= area.y1)
            continue;
        covered.push_back(area);
        for (int row = area.y0; row < area.y1; row++) {
            const CCell* run = m_cells + (size_t)row * (size_t)width;
            aside.insert(aside.end(), run + area.x0, run + area.x1);
        }
    }
    FixAllObjects();
    const CCell* kept = aside.data();
    for (const CCovered& area : covered)
        for (int row = area.y0; row < area.y1; row++, kept += area.x1 - area.x0)
            std::memcpy((void*)(m_cells + (size_t)row * (size_t)width + (size_t)area.x0), kept,
                        (size_t)(area.x1 - area.x0) * sizeof(CCell));
    // Each band's points, where a stamp of its copy would put them.
    CCellMask::MoveBands(bands, 2);
    GetAnnotations().DeleteAll();
    DeleteAllRecords();
    DeleteAllLines();
    DeleteAllSpecialtyStitches();
    DeleteAllLineObjects();
    // The old extents go, as in Resize.
    CDesignExtents::Clear();
    for (int k = 0; k < 2; k++) {
        CDesign* part = parts[k].get();
        if (!part)
            continue;
        const int x = bands[k][4], y = bands[k][5];
        bool wrote = false;
        for (int row = y; row < y + bands[k][3] && !wrote; row++) {
            const CCell* run = m_cells + (size_t)row * (size_t)width + (size_t)x;
            wrote = std::any_of(run, run + bands[k][2], [](const CCell& cell) { return cell != CCell(); });
        }
        RegisterCellBlock(x, y, m_cells + (size_t)y * (size_t)width + (size_t)x, (size_t)width, bands[k][2],
                          bands[k][3]);
        if (wrote)
            MarkChanged();
        part->TransformLinesTo(this, 0, 1, x, y);
        part->TransformSpecialtyStitchesTo(this, 0, 1, x, y);
        part->TransformLineObjectsTo(this, 0, 1, x, y);
        GetAnnotations().Merge(part->GetAnnotations(), x, y);
    }
    return TRUE;
}

void CDesign::InsertRows(int at, int count)
{
    int width = GetWidth(), height = GetHeight();
    if (count < 1 || at < 0 || at > height || this != GetActiveDesign())
        return;
    CParkedLinesJoined parked(this);
    const int bands[2][6] = {{0, 0, width, at, 0, 0}, {0, at, width, height - at, 0, at + count}};
    if (!MoveBandsIntoNewGrid(bands, width, height + count)) {
        CPiece first{at >= 1 ? CopyPieceToStamp(0, 0, width, at) : nullptr, 0, 0};
        CPiece second{at < height ? CopyPieceToStamp(0, at, width, height - at) : nullptr, 0, at + count};
        if (second.design)
            LeaveSharedEdgeLinesToLaterBand(first.design, bands[0], bands[1]);
        if (!RebuildFromPieces(this, first, second, width, height + count))
            return;
    }
    MoveCurvesWithBands(this, true, at, count, true);
}

void CDesign::DeleteRows(int at, int count)
{
    int width = GetWidth(), height = GetHeight();
    if (count < 1 || at < 0 || at >= height || this != GetActiveDesign())
        return;
    CParkedLinesJoined parked(this);
    count = std::min(count, height - at);
    if (height - count < 1)
        return;
    const int bands[2][6] = {{0, 0, width, at, 0, 0}, {0, at + count, width, height - at - count, 0, at}};
    if (!MoveBandsIntoNewGrid(bands, width, height - count)) {
        CPiece first{at >= 1 ? CopyPieceToStamp(0, 0, width, at) : nullptr, 0, 0};
        CPiece second{at + count < height ? CopyPieceToStamp(0, at + count, width, height - at - count) : nullptr, 0, at};
        if (!RebuildFromPieces(this, first, second, width, height - count))
            return;
    }
    MoveCurvesWithBands(this, true, at, count, false);
}

void CDesign::InsertColumns(int at, int count)
{
    int width = GetWidth(), height = GetHeight();
    if (count < 1 || at < 0 || at > width || this != GetActiveDesign())
        return;
    CParkedLinesJoined parked(this);
    const int bands[2][6] = {{0, 0, at, height, 0, 0}, {at, 0, width - at, height, at + count, 0}};
    if (!MoveBandsIntoNewGrid(bands, width + count, height)) {
        CPiece first{at >= 1 ? CopyPieceToStamp(0, 0, at, height) : nullptr, 0, 0};
        CPiece second{at < width ? CopyPieceToStamp(at, 0, width - at, height) : nullptr, at + count, 0};
        if (second.design)
            LeaveSharedEdgeLinesToLaterBand(first.design, bands[0], bands[1]);
        if (!RebuildFromPieces(this, first, second, width + count, height))
            return;
    }
    MoveCurvesWithBands(this, false, at, count, true);
}

void CDesign::DeleteColumns(int at, int count)
{
    int width = GetWidth(), height = GetHeight();
    if (count < 1 || at < 0 || at >= width || this != GetActiveDesign())
        return;
    CParkedLinesJoined parked(this);
    count = std::min(count, width - at);
    if (width - count < 1)
        return;
    const int bands[2][6] = {{0, 0, at, height, 0, 0}, {at + count, 0, width - at - count, height, at, 0}};
    if (!MoveBandsIntoNewGrid(bands, width - count, height)) {
        CPiece first{at >= 1 ? CopyPieceToStamp(0, 0, at, height) : nullptr, 0, 0};
        CPiece second{at + count < width ? CopyPieceToStamp(at + count, 0, width - at - count, height) : nullptr, at, 0};
        if (!RebuildFromPieces(this, first, second, width - count, height))
            return;
    }
    MoveCurvesWithBands(this, false, at, count, false);
}
