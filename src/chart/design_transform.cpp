// Stamping the floating copy into a design with an orientation and scale,
// and turning, mirroring or rescaling a whole design.
#include "chart/design.h"
#include "chart/chart_item_transform.h"
#include "chart/layer_state.h"

#include "chart/cell_orientation.h"
#include "document/active_document.h"
#include "document/design_template.h"
#include "document/tavel_doc.h"
#include "lines/curve.h"
#include "lines/line_segment.h"
#include "tools/floating_copy.h"
#include "tools/orientation_transform.h"
#include "tools/point_transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

void CDesign::StampFloatingCopy(int x, int y, int orientation, int scale)
{
    CDesign* floating = GetFloatingCopy();
    if (!floating || scale == 0)
        return;
    if (orientation < 0 || orientation > 7)
        orientation = 0;
    // The copy is only read, so it is cloned only when its colours must
    // first be moved to the design's (or when it is the design itself).
    std::unique_ptr<CDesign> owned;
    CDesign* clone = floating;
    if (floating == this || !floating->HasActivePaletteColours()) {
        owned.reset(floating->Clone());
        owned->AdoptActivePalette();
        clone = owned.get();
    }
    COrientationTransform transform(x, y, orientation, scale);
    if (!clone->CCellMask::IsEmpty() || m_stampMaskUnwritten)
        clone->ApplyTo(this, transform, scale, nullptr, m_stampMaskUnwritten);

    int n = scale < 0 ? -scale : 1;
    int width = clone->GetWidth(), height = clone->GetHeight();
    int targetWidth = scale >= 1 ? width * scale : width / n;
    int targetHeight = scale >= 1 ? height * scale : height / n;

    // An enlargement of a copy without items, unturned or mirrored, into a
    // design without items is made a row of the copy at a time as the
    // design's rows reach it: each cell is enlarged into a block of its
    // own, so the rows of one row of the copy are the same rows of the
    // whole enlargement, without a grid of the whole enlarged size.
    const bool banded = scale > 1 && clone->GetObjectCount() == 0 && GetObjectCount() == 0 && (orientation & 1) == 0;
    std::vector<CCell> enlarged;
    int enlargedFrom = -1;
    bool enlargedAlike = false;
    // The enlarged row, and whether the rows of its row of the copy are
    // all alike.
    auto enlargedRow = [&](long long row, bool* alike) -> const CCell* {
        const int sourceRow = (int)(row / scale);
        const size_t rowWidth = (size_t)width * (size_t)scale;
        if (sourceRow != enlargedFrom) {
            enlarged.resize(rowWidth * (size_t)scale);
            enlargedAlike = EnlargeCellRow(clone->GetGridCells() + (size_t)sourceRow * (size_t)width, width, scale,
                                           scale, FALSE, enlarged.data());
            enlargedFrom = sourceRow;
        }
        *alike = enlargedAlike;
        return enlarged.data() + (enlargedAlike ? 0 : (size_t)(row % scale) * rowWidth);
    };

    // Into a fresh grid left uncleared, an unturned enlargement of the whole
    // grid's size writes every row whole; any other stamp clears the grid
    // first.
    const bool writeWhole = m_stampGridUncleared && banded && orientation == 0 && x == 0 && y == 0 &&
                            targetWidth == GetWidth() && targetHeight == GetHeight() && !m_stitchCells;
    if (m_stampGridUncleared && !writeWhole)
        std::memset((void*)m_cells, 0, GridSize() * sizeof(CCell));

    // Cells: a reduction samples every n-th cell, an enlargement reads the
    // clone's cells resampled.
    std::unique_ptr<CChart> scaled;
    CChart* cells = clone;
    if (scale > 1 && !banded) {
        scaled.reset(EnlargeCopyCells(clone, targetWidth, targetHeight));
        if (!scaled)
            return;
        cells = scaled.get();
    }
    // A reduction samples every n-th cell of the copy; otherwise the cells
    // are read one to one. Grids without items are read directly.
    CChart* read = scale < 0 ? clone : cells;
    const int step = scale < 0 ? n : 1;
    // Without items the enlarged cells are a plain chart too.
    const bool direct = clone->GetObjectCount() == 0;
    // Banded, the enlarged grid is only read through enlargedRow.
    const CCell* grid = banded ? nullptr : read->GetGridCells();
    const int readWidth = banded ? targetWidth : read->GetWidth();
    const int readHeight = banded ? targetHeight : read->GetHeight();
    auto cellAt = [&](int i, int j) {
        const int sx = i * step, sy = j * step;
        if (!direct)
            return *read->GetCellAt(sx, sy);
        return sx >= 0 && sy >= 0 && sx < readWidth && sy < readHeight
                   ? grid[(size_t)sy * (size_t)readWidth + (size_t)sx]
                   : CCell();
    };
    bool wrote = false;
    if (targetWidth < 1 || targetHeight < 1) {
        // A reduction of a copy narrower than its step has no cells.
    } else if (writeWhole) {
        // The whole grid is the copy enlarged by whole factors, as Scale
        // writes it: each row of blocks made in place in the grid.
        WriteEnlargedRows(*clone, scale, scale, FALSE);
    } else if (GetObjectCount() == 0) {
        // Without items every cell goes to the design's own grid, a row
        // of the design at a time: a turn or mirror makes each row of the
        // design one row or one column of the copy.
        int ox, oy, ax, ay, bx, by;
        transform.TransformPosition(0, 0, &ox, &oy);
        transform.TransformPosition(1, 0, &ax, &ay);
        transform.TransformPosition(0, 1, &bx, &by);
        const int stepIx = (int)((unsigned)ax - (unsigned)ox), stepIy = (int)((unsigned)ay - (unsigned)oy);
        const int stepJx = (int)((unsigned)bx - (unsigned)ox), stepJy = (int)((unsigned)by - (unsigned)oy);
        const long long lastI = targetWidth - 1, lastJ = targetHeight - 1;
        const long long top = oy + std::min(0LL, lastI * stepIy) + std::min(0LL, lastJ * stepJy);
        const long long bottom = oy + std::max(0LL, lastI * stepIy) + std::max(0LL, lastJ * stepJy);
        // Along a row of the design, i or j runs with the column.
        const bool alongI = stepIx != 0;
        const int along = alongI ? stepIx : stepJx;
        const long long count = alongI ? targetWidth : targetHeight;
        std::vector<CCell> row;
        // A turn or mirror leaves a cell of one colour (or an empty one) as
        // it is.
        auto turned = [orientation](const CCell& cell) {
            return CellBitsUniform(CellBits(cell)) ? cell : OrientCell(cell, orientation);
        };
        // No colour changes while the rows are written.
        CCellPictureColours colours;
        // A quarter turn reads each row of the design down a column of the
        // copy. The rows are gathered a block at a time instead, reading
        // along the copy's rows, so that each line of the copy's memory is
        // fetched once for the block rather than once for every row.
        constexpr int kTileRows = 16;
        constexpr size_t kFetchAhead = 8;
        std::vector<CCell> tile;
        const long long lastRow = std::min(bottom, (long long)GetHeight() - 1);
        for (long long ty = std::max(top, 0LL); ty <= lastRow; ty++) {
            // The index fixed for this row of the design.
            const long long fixed = alongI ? (ty - oy) / stepJy : (ty - oy) / stepIy;
            // Its columns, clipped to the grid.
            const long long first = std::max(0LL, std::min((long long)ox, ox + along * (count - 1)));
            const long long last = std::min((long long)GetWidth() - 1, std::max((long long)ox, ox + along * (count - 1)));
            if (first > last)
                break;
            // Banded, the one enlarged row this row of the design reads.
            const CCell* bandRow = nullptr;
            bool alike = false;
            if (banded && (fixed < 0 || fixed >= readHeight || !(bandRow = enlargedRow(fixed, &alike))))
                continue;
            if (direct && orientation == 0 && step == 1) {
                // Unturned, the design's row is a run of one row of the
                // copy's cells, written as it stands; so are the rows below
                // it that are alike.
                const CCell* run = (banded ? bandRow : grid + (size_t)fixed * (size_t)readWidth) + (size_t)(first - ox);
                const size_t n = (size_t)(last - first + 1);
                const long long rows =
                    alike && stepJy == 1 ? std::min((long long)scale - fixed % scale, std::min(lastRow, (long long)readHeight - 1 + oy) - ty + 1) : 1;
                wrote = wrote || std::any_of(run, run + n, [](const CCell& cell) { return cell != CCell(); });
                SetCellsInRows((int)first, (int)ty, run, (int)n, (int)rows, &colours);
                ty += rows - 1;
                continue;
            }
            // Read directly, the row's source cells lie a fixed distance
            // apart in the grid; when they all lie on it they are walked
            // without a look-up each.
            const long long kFirst = (first - ox) * along, kLast = (last - ox) * along;
            const long long alongLimit = alongI ? readWidth : readHeight, fixedLimit = alongI ? readHeight : readWidth;
            const bool walk = direct && fixed * step >= 0 && fixed * step < fixedLimit &&
                              std::min(kFirst, kLast) * step >= 0 && std::max(kFirst, kLast) * step < alongLimit;
            const long long stride = (long long)along * step * (alongI ? 1 : readWidth);
            const CCell* walked = banded ? bandRow : grid;
            long long index = banded   ? kFirst
                              : alongI ? fixed * step * readWidth + kFirst * step
                                       : fixed * step + kFirst * step * readWidth;
            if (walk && !alongI && !banded) {
                const size_t n = (size_t)(last - first + 1);
                // The walks of this row and the next ones that lie on the
                // grid (their columns are this row's).
                long long starts[kTileRows];
                const long long tileFirst = ty;
                long long tileRows = 0;
                for (long long r = ty; r <= lastRow && tileRows < kTileRows; r++) {
                    const long long f = (r - oy) / stepIy;
                    if (f * step < 0 || f * step >= fixedLimit)
                        break;
                    starts[tileRows++] = f * step + kFirst * step * readWidth;
                }
                // Each cell turned as it is gathered.
                tile.resize((size_t)tileRows * n);
                for (size_t t = 0; t < n; t++) {
                    const long long offset = (long long)t * stride;
                    // Each step reads a line or two of a row of the copy
                    // that lies a row's length from the last: the lines of
                    // a few rows ahead are asked for now, so that their
                    // fetches overlap.
                    if (t + kFetchAhead < n) {
                        const long long ahead = offset + (long long)kFetchAhead * stride;
                        __builtin_prefetch(grid + starts[0] + ahead);
                        __builtin_prefetch(grid + starts[tileRows - 1] + ahead);
                    }
                    for (long long r = 0; r < tileRows; r++) {
                        const CCell cell = grid[starts[r] + offset];
                        tile[(size_t)r * n + t] = turned(cell);
                    }
                }
                // The tile's rows written and registered as one block, each
                // row of the picture drawn once for them.
                wrote = wrote || std::any_of(tile.begin(), tile.end(), [](const CCell& cell) { return cell != CCell(); });
                SetCellBlock((int)first, (int)tileFirst, tile.data(), n, (int)n, (int)tileRows, &colours);
                ty = tileFirst + tileRows - 1;
                continue;
            }
            row.assign((size_t)(last - first + 1), CCell());
            for (long long tx = first; tx <= last; tx++, index += stride) {
                const long long k = (tx - ox) * along;
                const CCell cell = walk     ? walked[index]
                                   : banded ? CCell()
                                   : alongI ? cellAt((int)k, (int)fixed)
                                            : cellAt((int)fixed, (int)k);
                if (cell == CCell())
                    continue;
                row[(size_t)(tx - first)] = turned(cell);
                wrote = true;
            }
            SetCellsInRows((int)first, (int)ty, row.data(), (int)row.size(), 1, &colours);
        }
    } else {
        for (int j = 0; j < targetHeight; j++) {
            for (int i = 0; i < targetWidth; i++) {
                const CCell cell = cellAt(i, j);
                if (cell.IsAll(0))
                    continue;
                int tx, ty;
                transform.TransformPosition(i, j, &tx, &ty);
                SetCellAt(tx, ty, OrientCell(cell, orientation));
                wrote = true;
            }
        }
    }
    if (wrote)
        MarkChanged();
    // A copy whose grid and items hold no records is not asked for them
    // cell by cell.
    const bool records = clone->GetObjectCount() > 0 || clone->MayHoldStitchCells();
    for (int j = 0; j < targetHeight && records; j++) {
        for (int i = 0; i < targetWidth; i++) {
            const CStitchCell* record =
                scale < 0 ? clone->GetStitchCellAt(i * n, j * n) : clone->GetStitchCellAt(i / scale, j / scale);
            if (!record || record->IsEmpty())
                continue;
            CStitchCell turned(*record);
            turned.Transform(orientation & 3, orientation >= 4, FALSE);
            int tx, ty;
            transform.TransformPosition(i, j, &tx, &ty);
            SetStitchCellAt(tx, ty, turned);
        }
    }

    clone->TransformLinesTo(this, orientation, scale, x, y);
    // Curves are placed as their points map, like the ends of lines.
    CCurve curve;
    for (int i = 0; i < clone->GetCurveCount(); i++) {
        clone->GetCurve(&curve, i);
        AddCurve(OrientScaledCurve(curve, orientation, scale, x, y));
    }
    clone->TransformSpecialtyStitchesTo(this, orientation, scale, x, y);
    clone->TransformLineObjectsTo(this, orientation, scale, x, y);
}

namespace {

// The card or aperture of the active document turns and flips with its
// design; a quarter turn exchanges its cells per inch across and down.
void TransformDesignTemplateWith(const CDesign* design, int x, int y, int orientation, int scale)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || static_cast<const CDesign*>(document) != design)
        return;
    CDesignTemplate* card = document->GetDesignTemplate();
    if (!card)
        return;
    card->TransformAperture(x, y, orientation, scale);
    if (orientation & 1) {
        const double across = card->GetScaleX();
        card->SetScaleX(card->GetScaleY());
        card->SetScaleY(across);
    }
}

} // namespace

void CDesign::Transform(int orientation, int scale)
{
    if (orientation < 1 || orientation > 7)
        orientation = 0;
    if ((orientation == 0 && scale == 1) || scale == 0)
        return;
    int n = scale < 0 ? -scale : 1;
    int width = GetWidth(), height = GetHeight();
    int scaledWidth = scale >= 2 ? width * scale : (width + n - 1) / n;
    int scaledHeight = scale >= 2 ? height * scale : (height + n - 1) / n;
    BOOL exchange = orientation & 1;
    int newWidth = exchange ? scaledHeight : scaledWidth;
    int newHeight = exchange ? scaledWidth : scaledHeight;
    if (!IsValidChartSize(newWidth, newHeight))
        return;

    CParkedLinesJoined parked(this);
    FixAllObjects();
    // Without items or records the copy's cells would be the grid's own:
    // the copy takes the grid over instead (this design gets a new one
    // below; the copy's unwritten grid, handed back, is only freed). The
    // stamp reads the copy's grid alone, whatever its scale.
    const bool handOver = GetObjectCount() == 0 && !MayHoldStitchCells();
    // So do the mask's points, when they are of the grid's size: the copy's
    // would be the same points.
    const bool handMask = handOver && !CCellMask::IsEmpty() && GetColumns() == width + 1 && GetRows() == height + 1;
    CDesign* full =
        handOver ? CopyAreaToStampWithoutCells(0, 0, width, height, !handMask) : CopyPieceToStamp(0, 0, width, height);
    if (handOver)
        full->SwapGrid(*this);
    if (handMask)
        full->SwapPoints(*this);
    // The copy of the area carries no curves: they ride on it here, so that
    // the stamp below turns and scales them with the stitches.
    CCurve curve;
    for (int i = 0; i < GetCurveCount(); i++)
        full->AddCurve(*GetCurve(&curve, i));
    CDesign* previous = ExchangeFloatingCopy(full);

    const int W = scaledWidth, H = scaledHeight;
    int sx = 0, sy = 0;
    switch (orientation) {
    case 1: sx = 0; sy = W - 1; break;
    case 2: sx = W - 1; sy = H - 1; break;
    case 3: sx = H - 1; sy = 0; break;
    case 4: sx = W - 1; sy = 0; break;
    case 5: sx = H - 1; sy = W - 1; break;
    case 6: sx = 0; sy = H - 1; break;
    default: break;
    }
    // The extents of the stitching, turned with it: left as they were, the
    // next idle fit would grow the new grid to the old rectangle.
    const bool hadExtents = !CDesignExtents::IsEmpty();
    const CDoublePoint corners[2] = {CDoublePoint(CDesignExtents::GetLeft(), CDesignExtents::GetTop()),
                                     CDoublePoint(CDesignExtents::GetRight(), CDesignExtents::GetBottom())};
    // An unturned enlargement stamps every cell of the new grid itself.
    const bool uncleared = orientation == 0 && scale > 1;
    if (AllocateGridCells(newWidth, newHeight, !uncleared)) {
        TransformDesignTemplateWith(this, sx, sy, orientation, scale);
        // Handed over, the mask's new points are written by the stamp
        // alone; otherwise they start inside everywhere.
        if (handMask) {
            m_stampMaskUnwritten = AllocateUnwritten() != FALSE;
            if (newWidth != width || newHeight != height)
                MarkChanged();
        } else {
            FitToDesign(TRUE);
        }
        // The grid is fresh and empty: only what lies over it is cleared.
        DeleteAllRecords();
        DeleteAllLines();
        DeleteAllSpecialtyStitches();
        DeleteAllLineObjects();
        DeleteAllCurves();
        m_stampGridUncleared = uncleared;
        StampFloatingCopy(sx, sy, orientation, scale);
        m_stampGridUncleared = false;
        m_stampMaskUnwritten = false;
        if (hadExtents) {
            const CDoublePoint a = OrientScaledPoint(corners[0], orientation, scale, sx, sy);
            const CDoublePoint b = OrientScaledPoint(corners[1], orientation, scale, sx, sy);
            CDesignExtents::Set((int)std::floor(std::min(a.x, b.x)), (int)std::floor(std::min(a.y, b.y)),
                                (int)std::ceil(std::max(a.x, b.x)), (int)std::ceil(std::max(a.y, b.y)));
        }
    } else if (handOver) {
        // Nothing changed: the grid and the mask come back.
        full->SwapGrid(*this);
        if (handMask)
            full->SwapPoints(*this);
    }
    ExchangeFloatingCopy(previous);
    delete full;
}
