/*
 * Stitches a design in the colours of its backdrop while a brush moves over it. A view pixel
 * becomes a half-cell position, the brush spreads it over its neighbours, and a bitmap keeps a
 * position from being stitched twice. The mean picture colour under a position is matched to the
 * palette or, in mode 1, to a thread chart whose colour joins the palette. The map, chart tables,
 * last position and last colour live across calls, so a stroke must be closed with mode -1, which
 * clears them and makes the last matched colour current. Cell cx covers half cells 2cx and 2cx +
 * 1.
 */
#include "image/backdrop_spray.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "image/backdrop_picture.h"
#include "image/palette_choice.h"
#include "palette/chart_colour_choice.h"
#include "palette/colour_math.h"
#include "palette/palette_access.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "stitches/current_stitch_cells.h"
#include "stitches/stitch_codes.h"
#include "stitches/stitch_code_kinds.h"
#include "threads/chart_column.h"
#include "threads/chart_entry.h"
#include "threads/thread_chart.h"
#include "tools/stitch_line_engine.h"
#include "view/tavel_view.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The positions stitched in this stroke, one bit each. The map knows the
// grid it was made for: a design of another size or a stitch kind of the
// other grain gets a new map, never a look outside the old one.
struct SprayVisitedMap {
    // Each row is padded to whole bytes, the highest bit being the leftmost position: 100 columns
    // take 13 bytes a row.
    std::vector<BYTE> bits;
    int columns = 0, rows = 0;
    // TRUE when a bit stands for a whole cell, FALSE when it stands for a half-cell position.
    BOOL cells = FALSE;
} g_visited;
BOOL g_haveVisited = FALSE;

// The half-cell position handled last, -1 for none; a pointer resting there does not match its
// colour again.
int g_lastX = -1, g_lastY = -1;
// The last colour matched in the stroke, which EndStroke makes the current one.
int g_lastColour = -1;

// One thread chart prepared for matching: entry i of the column has its components at 3 * i in the
// arrays, so the column must not change once they are filled.
struct ChartTables {
    std::unique_ptr<CChartColumn> column;
    std::vector<int> rgb, hsv;
    int count = 0;
};
// Built at the first mode 1 match and dropped at the end of the stroke, so a later stroke reads
// the chart of the colour that is current by then.
std::unique_ptr<ChartTables> g_chartTables;

void ReleaseChartTables()
{
    g_chartTables.reset();
}

// Leaves g_chartTables null on any failure, because the old tables go first and the new ones are
// stored only when complete.
BOOL BuildChartTables()
{
    g_chartTables.reset();
    CString chartName;
    CTavelDoc* document = GetActiveDocument();
    if (document) {
        const int current = GetCurrentDrawingColour();
        if (current > 0)
            document->GetColour(CString(), current).GetFirstChartName(&chartName);
    }
    CThreadChart chart;
    // The thread charts are meant, whatever list the design's type
    // would show (a rug design keeps its own); a colour without a chart
    // takes the first chart of the list, its threads read in.
    BOOL loaded = FALSE;
    {
        CThreadChartListScope threadCharts;
        loaded = chartName.IsEmpty() ? chart.LoadByIndex(0) : chart.LoadByName(chartName);
    }
    if (!loaded)
        return FALSE;
    auto tables = std::make_unique<ChartTables>();
    tables->column.reset(chart.MakeSingleColumn(FALSE));
    if (!tables->column)
        return FALSE;
    // Has to come before the count and the loop, or the indices in the arrays would no longer
    // agree with the column.
    tables->column->RemoveVariegated();
    tables->count = tables->column->GetCount();
    if (tables->count <= 0)
        return FALSE;
    for (int i = 0; i < tables->count; ++i) {
        const CChartEntry* entry = tables->column->GetEntry(i);
        const int r = entry->GetRed(), g = entry->GetGreen(), b = entry->GetBlue();
        int h = 0, s = 0, v = 0;
        RgbToHsv(r, g, b, &h, &s, &v);
        tables->rgb.insert(tables->rgb.end(), {r, g, b});
        tables->hsv.insert(tables->hsv.end(), {h, s, v});
    }
    g_chartTables = std::move(tables);
    return TRUE;
}

// Needs g_chartTables to be built; returns 0, meaning no colour, when the search finds no entry.
int AddNearestChartColour(int r, int g, int b)
{
    const int index = FindNearestColourHsv(g_chartTables->hsv.data(), g_chartTables->count, r, g, b);
    if (index < 0 || index >= g_chartTables->count)
        return 0;
    return AddPaletteColour(*g_chartTables->column->GetEntry(index), TRUE);
}

// The mean colour of the backdrop under a position, as it was before its
// display mode.
BOOL ColourUnder(const CBackdropPicture& backdrop, int hx, int hy, BOOL fullCell, int* red, int* green, int* blue)
{
    const int designWidth = GetActiveDesignWidth(), designHeight = GetActiveDesignHeight();
    if (hx < 0 || hy < 0 || hx >= 2 * designWidth || hy >= 2 * designHeight)
        return FALSE;
    const double L = backdrop.GetLeft(), T = backdrop.GetTop(), Wc = backdrop.GetWidth(), Hc = backdrop.GetHeight();
    const int W = backdrop.GetPixelWidth(), H = backdrop.GetPixelHeight();
    if (Wc <= 0 || Hc <= 0 || W <= 0 || H <= 0)
        return FALSE;
    // The integer division drops the half, so the corner of the whole cell is tested: a cell that
    // begins left of or above the picture gives no colour, while one running past the right or
    // bottom edge is still sampled.
    const double cornerX = (hx / 2 - L) * W / Wc, cornerY = (hy / 2 - T) * H / Hc;
    if (cornerX < 0 || cornerY < 0 || cornerX >= W || cornerY >= H)
        return FALSE;
    int n = 1;
    if (fullCell) {
        hx &= ~1;
        hy &= ~1;
        n = 2;
    }
    // Half cells are scaled to pixels, hence the doubled placement. With 320 pixels over 10 cells
    // from left 0, half cell 3 covers pixels 48 to 63, and the full cell at half cell 2 covers 32
    // to 63.
    const int x0 = (int)((hx - 2 * L) * W / (2 * Wc)), y0 = (int)((hy - 2 * T) * H / (2 * Hc));
    int x1 = (int)((hx + n - 2 * L) * W / (2 * Wc)), y1 = (int)((hy + n - 2 * T) * H / (2 * Hc));
    // A coarse picture can put both edges in one pixel: with 10 pixels over 10 cells, half cell 2
    // gives 1 and 1, and the range is widened to take pixel 1.
    if (x1 <= x0)
        x1 = x0 + 1;
    if (y1 <= y0)
        y1 = y0 + 1;
    std::int64_t sums[3] = {}, count = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, H); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, W); ++x) {
            int r, g, b;
            if (!backdrop.GetPixel(x, y, &r, &g, &b))
                continue;
            sums[0] += r;
            sums[1] += g;
            sums[2] += b;
            ++count;
        }
    if (count == 0)
        return FALSE;
    *red = (int)(sums[0] / count);
    *green = (int)(sums[1] / count);
    *blue = (int)(sums[2] / count);
    // GetPixel returns colours with the display mode in them, so the mode is undone once, on the
    // mean.
    backdrop.RestoreColour(*red, *green, *blue);
    return TRUE;
}

// Returns a palette index, or 0 when there is no shown backdrop or no colour under the position.
// Mode -1 only frees the chart tables.
int MatchBackdropColour(int hx, int hy, BOOL fullCell, int mode)
{
    if (mode == -1) {
        ReleaseChartTables();
        return 0;
    }
    CTavelDoc* document = GetActiveDocument();
    CBackdropPicture* backdrop = document ? document->GetBackdrop() : nullptr;
    if (!backdrop || !backdrop->IsReady())
        return 0;
    // Without a usable chart, this position is matched to the palette instead.
    if (mode == 1 && !g_chartTables && !BuildChartTables())
        mode = 0;
    int r, g, b;
    if (!ColourUnder(*backdrop, hx, hy, fullCell, &r, &g, &b))
        return 0;
    return mode == 1 ? AddNearestChartColour(r, g, b) : NearestPaletteColour(r, g, b);
}

void EndStroke()
{
    ReleaseChartTables();
    if (g_lastColour > 0)
        SetCurrentThreadColour(g_lastColour);
    g_lastX = g_lastY = -1;
    g_lastColour = -1;
}

// Stitches one half-cell position with the current stitch kind; mode -1 ends the stroke instead.
void StitchFromBackdrop(int hx, int hy, int mode)
{
    if (mode == -1) {
        EndStroke();
        return;
    }
    const BOOL full = CurrentStitchIsFullStitch();
    if (full) {
        hx &= ~1;
        hy &= ~1;
    }
    if (hx == g_lastX && hy == g_lastY)
        return;
    // Remembered before matching, so a position that yields no colour is not tried again either
    // while the pointer stays on it.
    g_lastX = hx;
    g_lastY = hy;
    const int colour = MatchBackdropColour(hx, hy, full, mode);
    if (colour == 0)
        return;
    // Lines, knots and beads stop after this: the stroke only picks a colour for them, and nothing
    // is placed in the design.
    g_lastColour = colour;
    if (CurrentStitchIsLineOrKnot() || CurrentStitchIsBead())
        return;
    const int cx = hx / 2, cy = hy / 2;
    CCell cell;
    // A full stitch starts from a fresh cell, so it replaces what the cell held; the kinds that
    // read the cell below keep the quarters they do not set.
    if (full) {
        for (int q = 0; q < 4; ++q)
            cell.SetQuarter(q, colour);
    } else if (CurrentStitchIsOver1()) {
        // Stitches over one thread: the part of the current stitch at this
        // half cell, halves over one with their two quarters.
        const int code = GetCurrentStitchCode();
        CCell part(colour);
        if (code == 0xFFEB) {
            part.SetQuarter(CCell::TOP_LEFT, 0);
            part.SetQuarter(CCell::BOTTOM_RIGHT, 0);
        } else if (code == 0xFFEA) {
            part.SetQuarter(CCell::BOTTOM_LEFT, 0);
            part.SetQuarter(CCell::TOP_RIGHT, 0);
        }
        SetOver1PartAtHalfCell(hx, hy, part);
        return;
    } else {
        GetActiveDesignCell(&cell, cx, cy);
        if (CurrentStitchIsQuarterSpray()) {
            // Indexed by column half, then row half: position (5, 2) is the top right quarter of
            // cell (2, 1).
            static const int kQuarterOf[2][2] = {{CCell::TOP_LEFT, CCell::BOTTOM_LEFT},
                                                 {CCell::TOP_RIGHT, CCell::BOTTOM_RIGHT}};
            cell.SetQuarter(kQuarterOf[hx % 2][hy % 2], colour);
        } else if (CurrentStitchIsThreeQuarterSpray()) {
            // Both quarters on the position's side are set, then the one beside it in its row, so
            // the diagonally opposite quarter keeps its content: even hx and hy leave the bottom
            // right.
            const BOOL right = hx % 2, bottom = hy % 2;
            cell.SetQuarter(right ? CCell::TOP_RIGHT : CCell::TOP_LEFT, colour);
            cell.SetQuarter(right ? CCell::BOTTOM_RIGHT : CCell::BOTTOM_LEFT, colour);
            const int other = right ? (bottom ? CCell::BOTTOM_LEFT : CCell::TOP_LEFT)
                                    : (bottom ? CCell::BOTTOM_RIGHT : CCell::TOP_RIGHT);
            cell.SetQuarter(other, colour);
        } else if (CurrentStitchIsCellStitch()) {
            // The made cell serves as a mask: only the quarters the stitch fills take the colour.
            const CCell made = MakeCellForCurrentStitch(colour);
            for (int q = 0; q < 4; ++q)
                if (made.GetQuarter(q))
                    cell.SetQuarter(q, colour);
        } else {
            return;
        }
    }
    SetActiveDesignCell(cx, cy, &cell, TRUE, TRUE);
}

// TRUE when the position was stitched already in this stroke (or lies
// outside the design).
BOOL MarkSprayVisited(int px, int py, BOOL cellMode)
{
    // The pair (-1, -1) is a command that clears the map and ends the stroke, so callers must keep
    // real positions from reaching here with those values.
    if (px == -1 && py == -1) {
        g_visited = SprayVisitedMap();
        g_haveVisited = FALSE;
        StitchFromBackdrop(-1, -1, -1);
        return TRUE;
    }
    const int columns = cellMode ? GetActiveDesignWidth() : 2 * GetActiveDesignWidth();
    const int rows = cellMode ? GetActiveDesignHeight() : 2 * GetActiveDesignHeight();
    // A changed grid empties the map even in the middle of a stroke, since the old bits would name
    // other positions.
    if (!g_haveVisited || g_visited.columns != columns || g_visited.rows != rows || g_visited.cells != cellMode) {
        g_visited.columns = columns;
        g_visited.rows = rows;
        g_visited.cells = cellMode;
        g_visited.bits.assign((size_t)((columns + 7) / 8) * (size_t)std::max(rows, 0), 0);
        g_haveVisited = TRUE;
    }
    const int x = cellMode ? px / 2 : px, y = cellMode ? py / 2 : py;
    if (x < 0 || y < 0 || x >= columns || y >= rows)
        return TRUE;
    // With 100 columns, x = 10 is byte 1 of its row and mask 0x20.
    BYTE& byte = g_visited.bits[(size_t)y * ((columns + 7) / 8) + (size_t)(x / 8)];
    const BYTE bit = (BYTE)(0x80 >> (x % 8));
    const BOOL was = (byte & bit) != 0;
    byte |= bit;
    return was;
}

} // namespace

// Compares in HSV over palette entries 1 to the last. On equal distances the lowest index wins,
// and 0 means that the palette has no colours.
int NearestPaletteColour(int r, int g, int b)
{
    int h, s, v;
    RgbToHsv(r, g, b, &h, &s, &v);
    std::int64_t best = 900000000000000LL;
    int found = 0;
    const int last = GetActiveLastColourIndex();
    for (int i = 1; i <= last; ++i) {
        int pr, pg, pb;
        GetPaletteColourRgb(i, &pr, &pg, &pb);
        int ph, ps, pv;
        RgbToHsv(pr, pg, pb, &ph, &ps, &pv);
        const std::int64_t distance = ColourDistanceHsv(h, ph, s, ps, v, pv, TRUE);
        if (distance < best) {
            best = distance;
            found = i;
        }
    }
    return found;
}

// The map is cleared in any case, but the stroke is ended only when the active document has a
// backdrop.
void ResetSprayVisited()
{
    g_visited = SprayVisitedMap();
    g_haveVisited = FALSE;
    CTavelDoc* document = GetActiveDocument();
    if (document && document->GetBackdrop())
        StitchFromBackdrop(-1, -1, -1);
}

void SprayFromBackdrop(CTavelView* view, int x, int y, int mode)
{
    CTavelDoc* document = GetActiveDocument();
    if (!view || !document || !document->GetBackdrop())
        return;
    int hx = view->PixelToHalfCellX(x), hy = view->PixelToHalfCellY(y);
    const int W = GetActiveDesignWidth(), H = GetActiveDesignHeight();
    int size = std::max(GetSprayBrushSize(), 1);
    if (CurrentStitchIsLineOrKnot() || CurrentStitchIsBead() || CurrentStitchIsQuarterSpray() ||
        CurrentStitchIsThreeQuarterSpray())
        size = 1;
    const BOOL cellMode =
        CurrentStitchIsFullStitch() || !(CurrentStitchIsOver1() || CurrentStitchIsQuarterSpray());
    if (cellMode) {
        hx &= ~1;
        hy &= ~1;
        // Turns a brush width in cells into half cells: 3 becomes 5, which around half cell 10
        // spans 8 to 12 and so touches cells 4, 5 and 6.
        size = 2 * size - 1;
    }
    // Each stroke starts with no position stitched.
    if (mode == -1) {
        MarkSprayVisited(-1, -1, cellMode);
        return;
    }
    // Other stitches go by half cells; in cell mode, the visited map then drops the second
    // position that falls in the same cell.
    const int step = CurrentStitchIsFullStitch() ? 2 : 1;
    // The bounds are tested before MarkSprayVisited because a brush over the top left corner
    // reaches (-1, -1), which would end the stroke there.
    for (int px = hx - size / 2; px < hx - size / 2 + size; px += step)
        for (int py = hy - size / 2; py < hy - size / 2 + size; py += step)
            if (px >= 0 && px < 2 * W && py >= 0 && py < 2 * H && !MarkSprayVisited(px, py, cellMode))
                StitchFromBackdrop(px, py, mode);
}
