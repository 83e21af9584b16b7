// The grids under the cells: the stitch grid in three weights counted from
// the design (not the window), the canvas grid, the stitch-font boxes, the
// punched card's holes, the torchon pins and the design border. A fabric
// texture takes the place of the stitch grid.
#include "view/tavel_view.h"

#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "view/drawing_layer.h"
#include "view/fabric_types.h"
#include "view/perforation_mask.h"
#include "view/view_document_rules.h"
#include "view/view_draw_scope.h"

#include <algorithm>
#include <vector>

namespace {

// Remainder 0 means a multiple, for negative values too.
bool Multiple(int value, int interval)
{
    return interval > 0 && value % interval == 0;
}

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
        // The stitch-font description is not held by the document yet: one
        // character box of 8 x 8 cells with no margin stands for it.
        const int boxW = 8, boxH = 8, e = 0, q = boxH - 1;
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
            m_fabric->Draw(dc, TRUE, x0, y0, x1, y1, c0 < 0 ? V + c0 : V, r0 < 0 ? U + r0 : U);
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
    GridIntervals iv = IntervalsOf(document);
    if (!(cw > 1 || iv.base > 1 || document->IsTemplate()))
        return;
    BOOL offset = DocumentUsesStitchOffset(document, m_displayType);
    int offx = offset ? cw / 2 : 0, offy = offset ? ch / 2 : 0;
    int lastColumn = offset ? V - 1 : V, lastRow = offset ? U - 1 : U;
    int ox = document->GetGridOriginX(), oy = document->GetGridOriginY();
    if (document->CCellMask::IsEmpty()) {
        // The three weights are drawn lightest first over the same extents,
        // so each pixel ends in the heaviest weight of the lines through it:
        // each line is drawn once, in the heaviest weight it falls on.
        CGridLineBatch weights[3] = {CGridLineBatch(COLOUR_GRID_1), CGridLineBatch(COLOUR_GRID_2),
                                     CGridLineBatch(COLOUR_GRID_3)};
        for (int l = 0; l <= lastColumn; ++l) {
            if (l + c0 < 0)
                continue;
            int w = Multiple(l + c0 - ox, iv.heavy)    ? 2
                    : Multiple(l + c0 - ox, iv.medium) ? 1
                    : Multiple(l + c0, iv.base)        ? 0
                                                       : -1;
            if (w >= 0)
                weights[w].Add(l * cw + offx, y0, l * cw + offx, y1);
        }
        for (int k = 0; k <= lastRow; ++k) {
            if (k + r0 < 0)
                continue;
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
    // first. So one pass over the cells finds every pixel's colour, and
    // each colour is filled in one batch, lines that run on joined.
    const int intervals[3] = {iv.base, iv.medium, iv.heavy};
    auto heaviest = [&](int value) {
        for (int w = 2; w >= 0; --w)
            if (Multiple(value, intervals[w]))
                return w;
        return -1;
    };
    std::vector<RECT> lines[3], outside;
    const bool withLines = m_maskedGridPart != kGridMaskOutsideOnly;
    const bool withOutside = m_maskedGridPart != kGridLinesOnly;
    // The level line of each row last added, to join the next one to it.
    std::vector<int> rowRun((size_t)lastRow + 1, -1);
    std::vector<int> rowRunWeight((size_t)lastRow + 1, -1);
    // Which of the visible cells lie inside, read from the mask a row at a
    // time.
    const size_t tableColumns = (size_t)lastColumn + 1;
    std::vector<BYTE> inside(tableColumns * ((size_t)lastRow + 1));
    for (int j = 0; j <= lastRow; ++j)
        document->GetInsideRow(j + r0, c0, (int)tableColumns, inside.data() + (size_t)j * tableColumns);
    for (int i = 0; i <= lastColumn; ++i) {
        int c = i + c0;
        if (c < 0)
            continue;
        int upright = heaviest(c - ox);
        int columnRun = -1, outsideRun = -1;
        for (int j = 0; j <= lastRow; ++j) {
            int r = j + r0;
            if (r < 0)
                continue;
            if (!inside[(size_t)j * tableColumns + (size_t)i]) {
                if (withOutside) {
                    if (outsideRun >= 0 && outside[(size_t)outsideRun].bottom == j * ch) {
                        outside[(size_t)outsideRun].bottom = (j + 1) * ch;
                    } else {
                        outsideRun = (int)outside.size();
                        outside.push_back(RECT{i * cw, j * ch, (i + 1) * cw, (j + 1) * ch});
                    }
                }
                columnRun = -1;
                rowRun[(size_t)j] = -1;
                continue;
            }
            if (!withLines)
                continue;
            if (j < U && upright >= 0) {
                std::vector<RECT>& batch = lines[upright];
                if (columnRun >= 0 && batch[(size_t)columnRun].bottom == j * ch)
                    batch[(size_t)columnRun].bottom = (j + 1) * ch;
                else {
                    columnRun = (int)batch.size();
                    batch.push_back(RECT{i * cw + offx, j * ch, i * cw + offx + 1, (j + 1) * ch});
                }
            } else {
                columnRun = -1;
            }
            int level = i < V ? heaviest(r - oy) : -1;
            if (level >= 0) {
                std::vector<RECT>& batch = lines[level];
                int& run = rowRun[(size_t)j];
                if (run >= 0 && rowRunWeight[(size_t)j] == level && batch[(size_t)run].right == i * cw)
                    batch[(size_t)run].right = (i + 1) * cw;
                else {
                    run = (int)batch.size();
                    rowRunWeight[(size_t)j] = level;
                    batch.push_back(RECT{i * cw, j * ch + offy, (i + 1) * cw, j * ch + offy + 1});
                }
            } else {
                rowRun[(size_t)j] = -1;
            }
        }
    }
    // The lines and the outside blocks share no pixel, so either may be
    // drawn on its own (PaintDesign draws the cells between them).
    const ColourIndex colours[3] = {COLOUR_GRID_1, COLOUR_GRID_2, COLOUR_GRID_3};
    if (withLines)
        for (int w = 0; w < 3; ++w)
            FillColourRects(lines[w].data(), (int)lines[w].size(), colours[w]);
    if (withOutside)
        FillColourRects(outside.data(), (int)outside.size(), GetOutsideColour());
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
