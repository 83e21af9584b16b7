// The grids under the cells: the stitch grid in three weights counted from
// the design (not the window), the canvas grid, the stitch-font boxes, the
// punched card's holes, the torchon pins and the design border. A fabric
// texture takes the place of the stitch grid.
#include "view/tavel_view.h"

#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "text/stitch_font.h"
#include "view/drawing_layer.h"
#include "view/fabric_types.h"
#include "view/perforation_mask.h"
#include "view/view_document_rules.h"
#include "view/view_draw_scope.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Remainder 0 means a multiple, for negative values too.
bool Multiple(int value, int interval)
{
    return interval > 0 && value % interval == 0;
}

// Multiple for value, value + 1, value + 2 ... in turn, without a
// division each: asked of every visible column.
class CMultipleSteps {
public:
    CMultipleSteps(int value, int interval)
        : m_interval(interval), m_rest(interval > 0 ? (value % interval + interval) % interval : 1)
    {
    }
    bool IsMultiple() const { return m_rest == 0; }
    void Next()
    {
        if (m_interval > 0 && ++m_rest == m_interval)
            m_rest = 0;
    }

private:
    int m_interval;
    int m_rest;
};

struct GridIntervals {
    int base;
    int medium;
    int heavy;
};

// A grid line of width 1 from (x1, y1) up to but not including (x2, y2),
// one of them the same on both ends: filled as a one-pixel rectangle,
// which covers the same pixels as the line and costs less.
void GridLine(int x1, int y1, int x2, int y2, ColourIndex colour)
{
    if (x1 == x2 && y1 <= y2)
        FillColourRect(x1, y2, x1 + 1, y1, colour);
    else if (y1 == y2 && x1 <= x2)
        FillColourRect(x1, y1 + 1, x2, y1, colour);
    else
        DrawColourLineXY(x1, y1, x2, y2, colour, 1);
}

// Grid lines of one colour gathered and filled in one batch, which fills
// the image a row at a time instead of walking down each upright line.
// Lines running the other way are drawn as lines, in the order given,
// before the batch.
class CGridLineBatch {
public:
    explicit CGridLineBatch(ColourIndex colour) : m_colour(colour) {}
    // A line as GridLine takes it: upright or level.
    void Add(int x1, int y1, int x2, int y2)
    {
        if (x1 == x2 && y1 <= y2)
            m_rects.push_back(RECT{x1, y1, x1 + 1, y2});
        else if (y1 == y2 && x1 <= x2)
            m_rects.push_back(RECT{x1, y1, x2, y1 + 1});
        else
            m_others.push_back(RECT{x1, y1, x2, y2});
    }
    void Fill()
    {
        for (const RECT& line : m_others)
            GridLine(line.left, line.top, line.right, line.bottom, m_colour);
        FillColourRects(m_rects.data(), (int)m_rects.size(), m_colour);
        m_rects.clear();
        m_others.clear();
    }

private:
    ColourIndex m_colour;
    std::vector<RECT> m_rects;
    std::vector<RECT> m_others;  // as (x1, y1, x2, y2)
};

// The end of the run of bytes equal to row[from], before end.
int EndOfEqualBytes(const BYTE* row, int from, int end)
{
    const std::uint64_t same = 0x0101010101010101ULL * row[from];
    int i = from + 1;
    for (; i + 8 <= end; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, row + i, sizeof x);
        if (x != same)
            return i + std::countr_zero(x ^ same) / 8;
    }
    for (; i < end && row[i] == row[from]; ++i) {
    }
    return i;
}

GridIntervals IntervalsOf(const CTavelDoc* document)
{
    if (document && document->IsTemplate())
        return GetMetric() ? GridIntervals{4, 20, 40} : GridIntervals{1, 5, 10};
    int g = std::max(GetGridSpacing(), 1);
    return GridIntervals{1, g, 2 * g};
}

} // namespace

ColourIndex CTavelView::GetOutsideColour() const
{
    switch (DocumentType()) {
    case DESIGN_KNITTING:
    case DESIGN_CROCHET:
    case DESIGN_GARMENT:
        return COLOUR_FABRIC;
    case DESIGN_HARDANGER:
        return COLOUR_CUT_FABRIC;
    default:
        return m_displayType != 0 ? COLOUR_FABRIC : COLOUR_GRID_3;
    }
}

void CTavelView::DrawMainGrid()
{
    CTavelDoc* document = GetDocument();
    if (!document)
        return;
    CViewDrawScope scope;
    int cw = m_cellWidth, ch = m_cellHeight, c0 = m_firstColumn, r0 = m_firstRow;
    int V = m_visibleColumns, U = m_visibleRows, W = DesignWidth(), H = DesignHeight();
    int x0 = c0 < 0 ? -c0 * cw : 0, y0 = r0 < 0 ? -r0 * ch : 0;
    int x1 = V * cw, y1 = U * ch;
    if (document->GetDesignType() == DESIGN_STITCH_FONT) {
        // The font's character boxes, its border around the table, and the
        // base line row counted from the top of a box. A damaged file's
        // sizes are kept from dividing by nothing.
        const CStitchFont& font = document->GetStitchFont();
        const int boxW = std::max(1, font.GetCellWidth()), boxH = std::max(1, font.GetCellHeight());
        const int e = std::max(0, font.GetBorder());
        const int q = boxH - std::clamp(font.GetBaseLine(), 0, boxH);
        for (int l = 0; l <= V; ++l)
            if (l + c0 >= 0)
                GridLine(l * cw, y0, l * cw, y1, COLOUR_GRID_1);
        for (int k = 0; k <= U; ++k) {
            int r = k + r0;
            if (r < 0)
                continue;
            bool baseLine = e <= r && r <= H - e && (r - e) % boxH == q;
            GridLine(x0, k * ch, x1, k * ch, baseLine ? COLOUR_GRID_2 : COLOUR_GRID_1);
        }
        int ty0 = r0 < e ? (e - r0) * ch : 0, ty1 = H < U + r0 + e ? (H - r0 - e) * ch : U * ch;
        for (int l = 0; l <= V; ++l) {
            int c = l + c0;
            if ((c - e) % boxW == 0 && c - e >= 0 && c + e <= W)
                GridLine(l * cw, ty0, l * cw, ty1, COLOUR_GRID_3);
        }
        int tx0 = c0 < e ? (e - c0) * cw : 0, tx1 = W < V + c0 + e ? (W - c0 - e) * cw : V * cw;
        for (int k = 0; k <= U; ++k) {
            int r = k + r0;
            if ((H - r - e) % boxH == 0 && r - e >= 0 && r + e <= H)
                GridLine(tx0, k * ch, tx1, k * ch, COLOUR_GRID_3);
        }
        return;
    }
    if (GetFabricType() != GetNoFabricType()) {
        HDC dc = GetDrawingDC();
        if (document->CCellMask::IsEmpty()) {
            int across = 0, down = 0;
            GetTextureArea(&x0, &y0, &x1, &y1, &across, &down);
            m_fabric->Draw(dc, TRUE, x0, y0, x1, y1, across, down);
            return;
        }
        BOOL first = TRUE;
        for (int x = x0; x < x1; x += cw)
            for (int y = y0; y < y1; y += ch) {
                if (document->IsNormal(PixelToCellX(x), PixelToCellY(y))) {
                    m_fabric->Draw(dc, first, x, y, x + cw, y + ch, 1, 1);
                    first = FALSE;
                } else {
                    FillColourRect(x, y + ch, x + cw, y, GetOutsideColour());
                }
            }
        return;
    }
    DrawStitchGrid(kGridWhole);
}

void CTavelView::GetTextureArea(int* x1, int* y1, int* x2, int* y2, int* across, int* down) const
{
    const int c0 = m_firstColumn, r0 = m_firstRow, V = m_visibleColumns, U = m_visibleRows;
    *x1 = c0 < 0 ? -c0 * m_cellWidth : 0;
    *y1 = r0 < 0 ? -r0 * m_cellHeight : 0;
    *x2 = V * m_cellWidth;
    *y2 = U * m_cellHeight;
    *across = c0 < 0 ? V + c0 : V;
    *down = r0 < 0 ? U + r0 : U;
}

void CTavelView::DrawStitchGrid(int part, int fromBand, int toBand)
{
    CTavelDoc* document = GetDocument();
    if (!document)
        return;
    int cw = m_cellWidth, ch = m_cellHeight, c0 = m_firstColumn, r0 = m_firstRow;
    int V = m_visibleColumns, U = m_visibleRows, H = DesignHeight();
    int x0 = c0 < 0 ? -c0 * cw : 0, y0 = r0 < 0 ? -r0 * ch : 0;
    int x1 = V * cw, y1 = U * ch;
    GridIntervals iv = IntervalsOf(document);
    if (!(cw > 1 || iv.base > 1 || document->IsTemplate()))
        return;
    CViewDrawScope scope;
    BOOL offset = DocumentUsesStitchOffset(document, m_displayType);
    int offx = offset ? cw / 2 : 0, offy = offset ? ch / 2 : 0;
    int lastColumn = offset ? V - 1 : V, lastRow = offset ? U - 1 : U;
    int ox = document->GetGridOriginX(), oy = document->GetGridOriginY();
    // The visible rows from the design's first on, within the band asked.
    const int fromRow = std::max({0, -r0, fromBand}), toRow = std::min(lastRow + 1, toBand);
    // The band's pixel rows of the upright lines; the whole grid's may
    // run upwards (a window of rows above the design).
    const bool whole = fromBand == INT_MIN && toBand == INT_MAX;
    const int bandTop = whole ? y0 : (int)std::max((long long)fromBand * ch, (long long)y0);
    const int bandBottom = whole ? y1 : (int)std::min((long long)toBand * ch, (long long)y1);
    if (document->CCellMask::IsEmpty()) {
        // The three weights are drawn lightest first over the same extents,
        // so each pixel ends in the heaviest weight of the lines through it:
        // each line is drawn once, in the heaviest weight it falls on.
        CGridLineBatch weights[3] = {CGridLineBatch(COLOUR_GRID_1), CGridLineBatch(COLOUR_GRID_2),
                                     CGridLineBatch(COLOUR_GRID_3)};
        CMultipleSteps heavy(c0 - ox, iv.heavy), medium(c0 - ox, iv.medium), base(c0, iv.base);
        for (int l = 0; l <= lastColumn; ++l, heavy.Next(), medium.Next(), base.Next()) {
            if (l + c0 < 0)
                continue;
            int w = heavy.IsMultiple() ? 2 : medium.IsMultiple() ? 1 : base.IsMultiple() ? 0 : -1;
            if (w >= 0 && (whole || bandTop < bandBottom))
                weights[w].Add(l * cw + offx, bandTop, l * cw + offx, bandBottom);
        }
        for (int k = fromRow; k < toRow; ++k) {
            int w = Multiple(k + r0 - oy, iv.heavy)    ? 2
                    : Multiple(k + r0 - oy, iv.medium) ? 1
                    : Multiple(H - k - r0, iv.base)    ? 0
                                                       : -1;
            if (w >= 0)
                weights[w].Add(x0, k * ch + offy, x1, k * ch + offy);
        }
        for (CGridLineBatch& batch : weights)
            batch.Fill();
        return;
    }
    // Each cell's lines lie in its own block: a cell outside the mask is
    // filled in the outside colour over them, and a line of a cell inside
    // shows the heaviest weight it falls on, the lighter ones being drawn
    // first. So the grid is filled a row of cells at a time, in runs along
    // its pixel rows: on every pixel row of the cells the outside areas,
    // the upright lines of the cells inside and the left edges of the
    // cells outside, which share no pixel; then the level line, and over
    // it the upright lines heavier than it.
    const int intervals[3] = {iv.base, iv.medium, iv.heavy};
    auto heaviest = [&](int value) {
        for (int w = 2; w >= 0; --w)
            if (Multiple(value, intervals[w]))
                return w;
        return -1;
    };
    // The runs' colours: the three weights, then the outside colour.
    constexpr int kOutside = 3;
    const ColourIndex colours[4] = {COLOUR_GRID_1, COLOUR_GRID_2, COLOUR_GRID_3, GetOutsideColour()};
    const bool withLines = part != kGridMaskOutsideOnly;
    const bool withOutside = part != kGridLinesOnly;
    // The left edges of the cells outside are filled again in the outside
    // colour after the cells, whose copies may fill across them.
    const bool withOutsideEdges = part == kGridLinesOnly;
    const int firstColumn = std::max(0, -c0);
    const int columns = lastColumn + 1;
    if (firstColumn >= columns)
        return;
    // The upright lines of the visible columns, left to right, as runs of
    // their heaviest weight; of them, those heavier than a level line of
    // weight 0 and of weight 1; and the left edges of the columns. A run of
    // cells takes its part of each list by the first index at or after
    // each column.
    std::vector<ROW_RUN> uprightRuns, heavierRuns[2], edgeRuns;
    std::vector<int> uprightFrom((size_t)columns + 1), heavierFrom[2] = {uprightFrom, uprightFrom};
    CMultipleSteps heavy(firstColumn + c0 - ox, iv.heavy), medium(firstColumn + c0 - ox, iv.medium),
        base(firstColumn + c0 - ox, iv.base);
    for (int i = firstColumn; i <= columns; ++i, heavy.Next(), medium.Next(), base.Next()) {
        uprightFrom[(size_t)i] = (int)uprightRuns.size();
        for (int w = 0; w < 2; ++w)
            heavierFrom[w][(size_t)i] = (int)heavierRuns[w].size();
        if (i == columns)
            break;
        edgeRuns.push_back(ROW_RUN{i * cw, i * cw + 1, kOutside});
        const int weight = heavy.IsMultiple() ? 2 : medium.IsMultiple() ? 1 : base.IsMultiple() ? 0 : -1;
        if (weight < 0)
            continue;
        const ROW_RUN line{i * cw + offx, i * cw + offx + 1, weight};
        uprightRuns.push_back(line);
        for (int w = 0; w < weight; ++w)
            heavierRuns[w].push_back(line);
    }
    auto append = [](std::vector<ROW_RUN>& to, const std::vector<ROW_RUN>& from, int first, int end) {
        to.insert(to.end(), from.begin() + first, from.begin() + end);
    };
    std::vector<BYTE> inside((size_t)columns);
    // Bands and their runs are gathered for several rows of cells and
    // filled in one batch, small enough to stay in the processor's cache.
    constexpr size_t kBatchRuns = 4096;
    std::vector<ROW_BAND> bands;
    std::vector<ROW_RUN> runs;
    runs.reserve(kBatchRuns + 4 * (size_t)columns);
    auto flush = [&] {
        FillColourRowRuns(bands.data(), (int)bands.size(), runs.data(), (int)runs.size(), colours, 4);
        bands.clear();
        runs.clear();
    };
    const int levelEnd = std::min(columns, V);
    for (int j = fromRow; j < toRow; ++j) {
        const int r = j + r0;
        document->GetInsideRow(r, c0, columns, inside.data());
        const BYTE* in = inside.data();
        // The row below the last visible one shows only its level line.
        const bool uprights = withLines && j < U;
        size_t before = runs.size();
        for (int i = firstColumn, end; i < columns; i = end) {
            end = EndOfEqualBytes(in, i, columns);
            if (!in[i]) {
                if (withOutside)
                    runs.push_back(ROW_RUN{i * cw, end * cw, kOutside});
                if (withOutsideEdges)
                    append(runs, edgeRuns, i - firstColumn, end - firstColumn);
            } else if (uprights) {
                append(runs, uprightRuns, uprightFrom[(size_t)i], uprightFrom[(size_t)end]);
            }
        }
        bands.push_back(ROW_BAND{j * ch, (j + 1) * ch, (int)(runs.size() - before)});
        const int levelWeight = withLines ? heaviest(r - oy) : -1;
        if (levelWeight >= 0) {
            before = runs.size();
            for (int i = firstColumn, end; i < levelEnd; i = end) {
                end = std::min(EndOfEqualBytes(in, i, columns), levelEnd);
                if (!in[i])
                    continue;
                runs.push_back(ROW_RUN{i * cw, end * cw, levelWeight});
                if (uprights && levelWeight < 2)
                    append(runs, heavierRuns[levelWeight], heavierFrom[levelWeight][(size_t)i],
                           heavierFrom[levelWeight][(size_t)end]);
            }
            bands.push_back(ROW_BAND{j * ch + offy, j * ch + offy + 1, (int)(runs.size() - before)});
        }
        if (runs.size() >= kBatchRuns)
            flush();
    }
    flush();
}

void CTavelView::DrawCanvasGrid()
{
    CTavelDoc* document = GetDocument();
    if (!document)
        return;
    if (GetFabricType() != GetNoFabricType()) {
        DrawMainGrid();
        return;
    }
    CViewDrawScope scope;
    int cw = m_cellWidth, ch = m_cellHeight, c0 = m_firstColumn, r0 = m_firstRow;
    int V = m_visibleColumns, U = m_visibleRows, H = DesignHeight();
    GridIntervals iv = IntervalsOf(document);
    if (!(cw > 1 || iv.base > 1 || document->IsTemplate()))
        return;
    int offx = cw / 2, offy = ch / 2;
    if (document->CCellMask::IsEmpty()) {
        for (int k = -1; k <= U - 1; ++k) {
            if (!Multiple(H - k - r0, iv.base) || k + r0 < -1)
                continue;
            for (int l = -1; l <= V - 1; ++l)
                if (Multiple(l + c0, iv.base) && l + c0 >= -1)
                    DrawColourOctagon(CShortPoint((short)(l * cw + offx), (short)(k * ch + offy)),
                                      CShortPoint((short)(l * cw + offx + cw), (short)(k * ch + offy + ch)),
                                      COLOUR_GRID_1, 1, std::max(cw / 10, 1), std::max(ch / 10, 1));
        }
        return;
    }
    int ox = document->GetGridOriginX(), oy = document->GetGridOriginY();
    const int intervals[3] = {iv.base, iv.medium, iv.heavy};
    const ColourIndex colours[3] = {COLOUR_GRID_1, COLOUR_GRID_2, COLOUR_GRID_3};
    for (int w = 0; w < 3; ++w)
        for (int i = -1; i <= V - 1; ++i)
            for (int j = -1; j <= U - 1; ++j) {
                int c = i + c0, r = j + r0;
                if (c < 0 || r < 0)
                    continue;
                BOOL in = document->IsNormal(c, r);
                if (j < U && Multiple(c - ox, intervals[w]) && in)
                    GridLine(i * cw + offx, j * ch, i * cw + offx, (j + 1) * ch, colours[w]);
                if (i < V && Multiple(r - oy, intervals[w]) && in)
                    GridLine(i * cw, j * ch + offy, (i + 1) * cw, j * ch + offy, colours[w]);
                if (!in)
                    FillColourRect(i * cw, (j + 1) * ch, (i + 1) * cw, j * ch, GetOutsideColour());
            }
}

void CTavelView::DrawPunchedCardGrid()
{
    CTavelDoc* document = GetDocument();
    if (!document || m_cellWidth < 1)
        return;
    int diameter = document->GetPerforationHoleSize() * m_cellWidth / 10;
    CViewDrawScope scope;
    CPerforationMask mask;
    mask.Build(GetPerforationDisplay());
    for (int i = -1; i <= m_visibleColumns + 1; ++i)
        for (int j = -1; j <= m_visibleRows + 1; ++j)
            if (mask.Test(i + m_firstColumn, j + m_firstRow))
                DrawColourCircleFilled(CShortPoint((short)(i * m_cellWidth), (short)(j * m_cellHeight)), diameter,
                                       COLOUR_GRID_3);
}

void CTavelView::DrawTorchonGrid()
{
    CTavelDoc* document = GetDocument();
    if (!document || m_cellWidth < 1)
        return;
    CViewDrawScope scope;
    int count = document->GetPinCount();
    for (int i = 0; i < count; ++i)
        DrawPinPoint(document->GetPin(i));
}

void CTavelView::DrawDesignBorder()
{
    int cw = m_cellWidth, ch = m_cellHeight, c0 = m_firstColumn, r0 = m_firstRow;
    int W = DesignWidth(), H = DesignHeight();
    for (int d = 1; d <= 2; ++d) {
        int topEdge = -r0 * ch - d, leftEdge = -c0 * cw - d;
        int top = std::max(topEdge, 0), left = std::max(leftEdge, 0);
        bool rightInView = m_visibleColumns >= W - c0;
        bool bottomInView = m_visibleRows >= H - r0;
        int right = rightInView ? d + (W - c0) * cw : m_visibleColumns * cw;
        int bottom = bottomInView ? d + (H - r0) * ch : m_visibleRows * ch;
        if (topEdge >= 0)
            DrawColourLineXY(left, top, right, top, COLOUR_GRID_3, 1);
        if (rightInView)
            DrawColourLineXY(right, top, right, bottom, COLOUR_GRID_3, 1);
        if (bottomInView)
            DrawColourLineXY(right, bottom, left, bottom, COLOUR_GRID_3, 1);
        if (leftEdge >= 0)
            DrawColourLineXY(left, bottom, left, top, COLOUR_GRID_3, 1);
    }
}
