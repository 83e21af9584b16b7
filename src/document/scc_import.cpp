// SCC and XSP charts: one layout, a fixed header giving the sizes, counts
// and file offsets of the grid, colour, part-stitch and line tables.
#include "document/chart_importers.h"

#include "chart/cell.h"
#include "chart/chart.h"
#include "document/active_design.h"
#include "document/chart_import_support.h"
#include "foundation/points.h"
#include "lines/line_editing.h"
#include "lines/line_segment.h"
#include "palette/palette_access.h"
#include "palette/palette_operations.h"
#include "view/screen_palette.h"

#include <algorithm>

namespace {

constexpr int kMostColours = 63;
constexpr size_t kPartStitchRecord = 16;
constexpr size_t kSccLineRecord = 16;
constexpr size_t kColourRecord = 32;

// A part-stitch record (a, b, c, d) replaces the whole cell: one diagonal
// pair of quarters from a and c, else from b and d.
CCell PartStitchCell(int a, int b, int c, int d)
{
    CCell cell;
    // A nonzero a or c selects this diagonal, and b and d are then ignored. The other two corners
    // take a, or c when a is 0: a = 5, c = 0 gives 5 everywhere except the bottom right, which
    // gets 0.
    if (a || c) {
        int corner = a ? a : c;
        cell.SetQuarter(CCell::TOP_LEFT, a);
        cell.SetQuarter(CCell::BOTTOM_RIGHT, c);
        cell.SetQuarter(CCell::BOTTOM_LEFT, corner);
        cell.SetQuarter(CCell::TOP_RIGHT, corner);
    } else {
        // With all four values 0 this branch sets every quarter to 0.
        int corner = b ? b : d;
        cell.SetQuarter(CCell::TOP_RIGHT, b);
        cell.SetQuarter(CCell::BOTTOM_LEFT, d);
        cell.SetQuarter(CCell::TOP_LEFT, corner);
        cell.SetQuarter(CCell::BOTTOM_RIGHT, corner);
    }
    return cell;
}

} // namespace

// All checks come before the resize, so a refused file leaves the active design untouched. After
// that, a table that ends early only stops its own loop, and the import still returns TRUE.
BOOL ImportSccData(const BYTE* data, size_t size)
{
    CImportReader in(data, size);
    const int width = in.S16At(52), height = in.S16At(54);
    const int lineCount = in.S16At(56), partCount = in.S16At(134);
    const size_t gridOffset = in.U32At(172), colourOffset = in.U32At(176);
    const size_t partOffset = in.U32At(180), lineOffset = in.U32At(188);
    // The grid takes two bytes a cell: a size the file cannot hold is
    // damaged.
    if (size < 192 || !IsValidChartSize(width, height) || gridOffset > size ||
        (size_t)width * (size_t)height * 2 > size - gridOffset)
        return FALSE;
    // The resize must precede the tables, which write into the new chart.
    ResizeActiveDesign(width, height, TRUE, 0, 0, 1);
    ClearActiveDesignLines();
    SetPaletteColourCount(kMostColours, FALSE);

    in.Seek(gridOffset);
    // Cells are stored column by column: with height 80, value number 85 (from 0) belongs to x =
    // 1, y = 5.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            unsigned value = 0;
            in.ReadU16(&value);
            // A value of 64 or more sets no cell, but its two bytes are still consumed, so later
            // cells stay aligned.
            if (value < 64) {
                CCell cell((int)value);
                SetActiveDesignCell(x, y, &cell, FALSE, TRUE);
            }
        }
    }

    // Part stitches follow the grid because each replaces the cell written there.
    in.Seek(partOffset);
    // Sized for the largest record; the 16-byte part-stitch and line records share it.
    BYTE record[kColourRecord] = {};
    for (int i = 0; i < partCount && in.Read(record, kPartStitchRecord) == kPartStitchRecord; ++i) {
        const int x = (int)RecordU16(record, 8), y = (int)RecordU16(record, 10);
        if (x >= width || y >= height)
            continue;
        // The mask keeps indexes within 0 to 63, so 0x45 becomes 5.
        CCell cell = PartStitchCell(RecordU16(record, 0) & 0x3F, RecordU16(record, 2) & 0x3F,
                                    RecordU16(record, 4) & 0x3F, RecordU16(record, 6) & 0x3F);
        SetActiveDesignCell(x, y, &cell, FALSE, TRUE);
    }

    in.Seek(lineOffset);
    for (int i = 0; i < lineCount && in.Read(record, kSccLineRecord) == kSccLineRecord; ++i) {
        const int colour = RecordS16(record, 0);
        if (colour < 1 || colour > kMostColours)
            continue;
        CShortPoint start((short)RecordS16(record, 2), (short)RecordS16(record, 4));
        CShortPoint end((short)RecordS16(record, 6), (short)RecordS16(record, 8));
        AddLineSymmetricHalf(start, end, colour, GetNormalLineWidth(), FALSE, TRUE);
    }

    // Record i, counted from 1, fills palette entry i, and a larger count is cut to 63.
    const int colours = std::min(in.S16At(80), kMostColours);
    in.Seek(colourOffset);
    HoldScreenPaletteUpdates(TRUE);
    for (int i = 1; i <= colours && in.Read(record, kColourRecord) == kColourRecord; ++i)
        SetPaletteColourRgb(i, record[10], record[11], record[12]);
    // Must follow the loop on every path, or updates would stay held.
    HoldScreenPaletteUpdates(FALSE);
    return TRUE;
}
