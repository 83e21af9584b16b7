// One chart cell on the view: its background, its share of the grid and
// its stitches, for edits that repaint single cells and for the paint's
// cells that the glyph cache does not take.
#include "view/tavel_view.h"

#include "chart/cell.h"
#include "document/tavel_doc.h"
#include "image/backdrop_picture.h"
#include "view/cell_painter.h"
#include "view/drawing_layer.h"
#include "view/fabric_types.h"
#include "view/view_document_rules.h"
#include "view/view_draw_scope.h"

#include <algorithm>

namespace {

// The drawing window is the repainting view's for the time of one call.
class CDrawingWindowScope {
public:
    // The member initialiser reads the old window before the body sets the new one. The destructor
    // puts it back on every return path, so nested scopes unwind in order.
    explicit CDrawingWindowScope(HWND window) : m_previous(GetDrawingWindow()) { SetDrawingWindow(window); }
    ~CDrawingWindowScope() { SetDrawingWindow(m_previous); }
    CDrawingWindowScope(const CDrawingWindowScope&) = delete;
    CDrawingWindowScope& operator=(const CDrawingWindowScope&) = delete;

private:
    HWND m_previous;
};

// Skips an empty part before any drawing is set up. directColours keeps its default of FALSE, so
// the quarters get their shades from the active design. The cell is dereferenced untested, so it
// must not be null.
void DrawPart(const CShortPoint& lowerLeft, const CShortPoint& upperRight, int style, const CCell* cell)
{
    if (!cell->IsNotAll(0))
        return;
    CChartCellArgs args;
    args.x1 = lowerLeft.x;
    args.y1 = lowerLeft.y;
    args.x2 = upperRight.x;
    args.y2 = upperRight.y;
    args.style = style;
    args.cell = cell;
    DrawChartCell(args);
}

} // namespace

// Gives two pairs of corners, lower-left first: i1 and i2 bound the cell without its left column
// and top row of pixels, p1 and p2 the area to paint. Outside the window it returns FALSE and
// leaves all four untouched.
BOOL CTavelView::CellCorners(int column, int row, BOOL gridRule, CShortPoint* i1, CShortPoint* i2, CShortPoint* p1,
                             CShortPoint* p2) const
{
    if (column < m_firstColumn || column >= m_firstColumn + m_visibleColumns || row < m_firstRow
        || row >= m_firstRow + m_visibleRows)
        return FALSE;
    *i1 = CShortPoint((short)(CellToPixelX(column) + 1), (short)CellToPixelY(row + 1));
    *i2 = CShortPoint((short)CellToPixelX(column + 1), (short)(CellToPixelY(row) + 1));
    *p1 = *i1;
    *p2 = *i2;
    // Without a grid the stitches take over the line's pixels. For a cell from x 20 to 30 and y 40
    // to 50, i1 is (21, 50) and i2 (30, 41), while p1 becomes (20, 50) and p2 (30, 40).
    if (!gridRule) {
        p1->x = (short)(p1->x - 1);
        p2->y = (short)(p2->y - 1);
    }
    return TRUE;
}

void CTavelView::DrawCell(int column, int row, const CCell* cell, BOOL background, BOOL full)
{
    // An empty cell still matters when the background is wanted, because that is how old stitches
    // are erased.
    if (!cell || (!background && cell->IsAll(0)))
        return;
    // A sink takes over stitch-only drawing; a call that asks for the background goes to the
    // screen even while a sink is set.
    if (m_cellSink && !background) {
        // Asked of every cell of a copy echo: the window test alone.
        if (column >= m_firstColumn && column < m_firstColumn + m_visibleColumns && row >= m_firstRow &&
            row < m_firstRow + m_visibleRows)
            m_cellSink->TakeCell(column, row, *cell);
        return;
    }
    CDrawingWindowScope window(m_hWnd);
    CShortPoint i1, i2, p1, p2;
    // At a width of one pixel, giving up the left column to a grid line would leave nothing to
    // paint.
    BOOL gridLines = m_cellWidth != 1 && IsGridShown() && GetFabricType() == GetNoFabricType();
    if (!CellCorners(column, row, gridLines, &i1, &i2, &p1, &p2))
        return;
    // The background has to come first, or it would cover the stitches.
    if (background)
        DrawCellBackground(column, row, i1, i2, p1, p2, full);
    DrawPart(p1, p2, m_displayType, cell);
}

// Without a sink each cell is drawn by itself. With one, the run is clipped to the window and
// handed over in a single call that covers the cells between both ends without gaps, so step is
// expected to be 1 or -1.
void CTavelView::DrawCellRun(int column, int row, int count, int step, const CCell* cell)
{
    if (!cell || cell->IsAll(0) || count < 1)
        return;
    if (!m_cellSink) {
        for (int i = 0; i < count; i++)
            DrawCell(column + i * step, row, cell, FALSE, FALSE);
        return;
    }
    // The sink takes the run's part in the window, left to right.
    if (row < m_firstRow || row >= m_firstRow + m_visibleRows)
        return;
    // The sums are made in 64 bits so that a long run cannot overflow before it is clipped. With
    // column 10, count 5 and step -1, last is 6; if the window starts at column 8 and is 20 wide,
    // left is 8 and right 11, so three cells are passed.
    const long long last = (long long)column + (long long)(count - 1) * step;
    const long long left = std::max(std::min<long long>(column, last), (long long)m_firstColumn);
    const long long right =
        std::min(std::max<long long>(column, last) + 1, (long long)m_firstColumn + m_visibleColumns);
    // A run wholly beside the window ends with left at or past right and is dropped.
    if (left < right)
        m_cellSink->TakeCellRun((int)left, row, (int)(right - left), *cell);
}

void CTavelView::RedrawCell(int column, int row, const CCell* cell)
{
    DrawCell(column, row, cell, TRUE, TRUE);
}

// Draws a cell made of eight parts, four quarters and four halves, each handed to DrawPart as a
// small cell with its own rectangle.
void CTavelView::DrawCellObject(int column, int row, const CStitchCell* record, BOOL background, BOOL full)
{
    if (!record || (!background && record->IsEmpty()))
        return;
    CDrawingWindowScope window(m_hWnd);
    CShortPoint i1, i2, p1, p2;
    // The limit is higher than in DrawCell because the area is halved below: a two pixel cell less
    // its grid line would leave one pixel to split.
    BOOL gridLines = m_cellWidth > 2 && IsGridShown() && GetFabricType() == GetNoFabricType();
    if (!CellCorners(column, row, gridLines, &i1, &i2, &p1, &p2))
        return;
    // CellCorners has already turned away cells outside the window, so the sink needs no test of
    // its own here.
    if (m_cellSink && !background) {
        m_cellSink->TakeCellObject(column, row, *record);
        return;
    }
    if (background)
        DrawCellBackground(column, row, i1, i2, p1, p2, full);
    // An empty record gets this far when its background was asked for; the erasing is then all
    // there is to do.
    if (record->IsEmpty())
        return;
    // The parts share these middle points, so they meet without a gap. With p1 (20, 50) and p2
    // (30, 40), m is (25, 45): part 2 is the lower-left quarter, from (20, 50) to (25, 45).
    CShortPoint m((short)((p1.x + p2.x) / 2), (short)((p1.y + p2.y) / 2));
    CShortPoint bottomMiddle(m.x, p1.y), rightMiddle(p2.x, m.y), leftMiddle(p1.x, m.y), topMiddle(m.x, p2.y);
    DrawPart(p1, m, m_displayType, record->GetPart2());
    DrawPart(bottomMiddle, rightMiddle, m_displayType, record->GetPart3());
    DrawPart(leftMiddle, topMiddle, m_displayType, record->GetPart0());
    DrawPart(m, p2, m_displayType, record->GetPart1());
    // The halves follow the quarters and so lie over them: 6 the upper, 7 the lower, 4 the left
    // and 5 the right half.
    DrawPart(leftMiddle, p2, m_displayType, record->GetPart6());
    DrawPart(p1, rightMiddle, m_displayType, record->GetPart7());
    DrawPart(p1, topMiddle, m_displayType, record->GetPart4());
    DrawPart(bottomMiddle, p2, m_displayType, record->GetPart5());
}

void CTavelView::DrawCellBackground(int column, int row, const CShortPoint& i1, const CShortPoint& i2,
                                    const CShortPoint& p1, const CShortPoint& p2, BOOL full)
{
    CTavelDoc* document = GetDocument();
    CBackdropPicture* backdrop = document ? document->GetBackdrop() : nullptr;
    const bool backdropShown = backdrop && backdrop->IsReady();
    BOOL backdropDrew = FALSE;
    if (backdropShown) {
        CDrawingSectionGuard section;
        // RECT wants left, top, right, bottom, so the top comes from p2 and the bottom from p1.
        backdropDrew = backdrop->PaintCellRect(GetDrawingDC(), RECT{p1.x, p2.y, p2.x, p1.y});
    }
    CViewDrawScope scope;
    BOOL inMask = !document || document->IsNormal(column, row);
    // The layer's fills take the rectangle lower-left corner first, and
    // the fabric texture top first, as the paint draws them: the rows from
    // the block's top down, the texture the right way up.
    if (GetFabricType() != GetNoFabricType()) {
        if (!inMask) {
            FillColourRect(i1.x - 1, i1.y, i2.x, i2.y - 1, GetOutsideColour());
            return;
        }
        CDrawingSectionGuard section;
        m_fabric->Draw(GetDrawingDC(), FALSE, p1.x, p2.y, p2.x, p1.y, 1, 1);
        return;
    }
    // A light repaint fills the cell's area and leaves the grid alone. It is not used with the
    // stitch offset, where grid lines run through the middle of the cell and the fill would wipe
    // them.
    if (!full && !DocumentUsesStitchOffset(document, m_displayType)) {
        if (!backdropDrew)
            FillColourRect(p1.x, p1.y, p2.x, p2.y, COLOUR_FABRIC);
        return;
    }
    // The block with the lines on its right and bottom edges, which the
    // cell's grid draws again.
    if (!backdropShown)
        FillColourRect(i1.x - 1, i1.y + 1, i2.x + 1, i2.y - 1, COLOUR_FABRIC);
    // For the cell from 20 to 30 by 40 to 50 the fill reached 31 and 51, over the lines at x 30
    // and y 50, so these must be drawn again.
    if (IsGridShown())
        DrawCellGrid(column, row);
}

void CTavelView::DrawCellGrid(int column, int row)
{
    CTavelDoc* document = GetDocument();
    int cw = m_cellWidth, ch = m_cellHeight, height = DesignHeight();
    BOOL offset = DocumentUsesStitchOffset(document, m_displayType);
    // With the offset, lines move by half a cell and cross the cell's middle.
    int offx = offset ? cw / 2 : 0, offy = offset ? ch / 2 : 0;
    int l0 = column - m_firstColumn, k0 = row - m_firstRow;
    // Without the offset the cell has a line on both sides, so the next column and row are
    // included.
    int l1 = offset ? l0 : l0 + 1, k1 = offset ? k0 : k0 + 1;
    auto inside = [&](int c, int r) { return !document || document->IsNormal(c, r); };
    if (IsAlternateGrid()) {
        for (int l = l0 - 1; l <= l1; ++l)
            for (int k = k0 - 1; k <= k1; ++k)
                DrawColourOctagon(CShortPoint((short)(l * cw + offx), (short)(k * ch + offy)),
                                  CShortPoint((short)(l * cw + offx + cw), (short)(k * ch + offy + ch)),
                                  COLOUR_GRID_1, 1, std::max(cw / 10, 1), std::max(ch / 10, 1));
        return;
    }
    static const int kIntervals[3] = {1, 5, 10};
    static const ColourIndex kColours[3] = {COLOUR_GRID_1, COLOUR_GRID_2, COLOUR_GRID_3};
    // Heavier lines are drawn later and win: a line at column 10 is drawn in all three passes and
    // ends in COLOUR_GRID_3.
    for (int weight = 0; weight < 3; ++weight) {
        int interval = kIntervals[weight];
        for (int l = l0; l <= l1; ++l)
            for (int k = k0; k <= k1; ++k) {
                int c = l + m_firstColumn, r = k + m_firstRow;
                if (c < 0 || r < 0)
                    continue;
                if (c % interval == 0) {
                    // A line on the border of the design keeps its grid colour if the cell on
                    // either side is inside. An offset line lies within one cell, so that cell
                    // alone decides.
                    bool in = inside(c, r) || (offx == 0 && inside(c - 1, r));
                    DrawColourLineXY(l * cw + offx, k * ch, l * cw + offx, (k + 1) * ch,
                                     in ? kColours[weight] : GetOutsideColour(), 1);
                }
                // Rows are counted up from the bottom: with a height of 52, the tens fall on rows
                // 2, 12, 22 and so on.
                if ((height - k - m_firstRow) % interval == 0) {
                    bool in = inside(c, r) || (offy == 0 && inside(c, r - 1));
                    DrawColourLineXY(l * cw, k * ch + offy, (l + 1) * cw, k * ch + offy,
                                     in ? kColours[weight] : GetOutsideColour(), 1);
                }
                if (!inside(c, r))
                    FillColourRect(l * cw, (k + 1) * ch, (l + 1) * cw, k * ch, GetOutsideColour());
            }
    }
}
