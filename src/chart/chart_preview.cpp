// Chart previews: a chart drawn small, whole and centred, as coloured
// squares, triangles and pixels with knots, lines and specialty stitches on
// top. Dialogs and library buttons map the mouse back to a cell through
// the last preview values.
#include "chart/chart.h"

#include "chart/stitched_lines.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "platform/gdi/cdc.h"
#include "printing/output_device.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"
#include "tools/area_selection.h"
#include "view/drawing_layer.h"
#include "view/pen_brush_cache.h"
#include "view/screen_palette.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The cell size and chart origin, in device context coordinates, left by the latest DrawPreview
// that was given a context and colours; the three getters below hand them out. The next preview,
// of whatever chart, overwrites them, so a dialog must read them before another is drawn. A column
// is the mouse's x less the left value, divided by the cell size: with left 40 and size 5, x = 52
// is column 2. The size starts at 1, so dividing by it before the first preview is not a division
// by zero.
int g_lastCellSize = 1;
int g_lastLeft = 0;
int g_lastTop = 0;

bool ActiveDesignIsKnitting()
{
    // The type comes from the active document, not from the chart being drawn, so a library chart
    // previews by the rules of the open design. Without a document the ordinary rules apply.
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return false;
    const int type = document->GetDesignType();
    return type == 2 || type == 0x800000;
}

// The area selection of the active document allows the cell; without a
// selection every cell is allowed.
bool SelectionAllows(int column, int row)
{
    return GetActiveAreaSelection().ContainsCell(column, row) != FALSE;
}

// A pixel position: halves go upward.
int NearestPixel(double v)
{
    // A plain cast would round towards zero and shift positions left of or above zero: 2.5 gives 3
    // and -2.5 gives -2, while -2.6 gives -3.
    return (int)std::floor(v + 0.5);
}

// One solid brush kept selected while the colour stays the same.
class CPreviewBrush {
public:
    explicit CPreviewBrush(CDC* dc) : m_dc(dc) {}
    // The first brush goes back into the context before m_brush is destroyed, since a GDI brush
    // must not be deleted while selected.
    ~CPreviewBrush()
    {
        if (m_old)
            m_dc->SelectObject(m_old);
    }
    CBrush* Get(COLORREF colour)
    {
        // The m_brush test matters for black: m_colour starts at 0, which is black, so the first
        // request for it would otherwise return null. The new brush is selected before the
        // assignment below deletes the previous one, and m_old keeps only the brush found at the
        // first call. Equal colours skip the selection, so other code must put this brush back
        // after selecting its own, as FillDot does.
        if (!m_brush || colour != m_colour) {
            auto brush = std::make_unique<CBrush>(colour);
            CBrush* old = m_dc->SelectObject(brush.get());
            if (!m_old)
                m_old = old;
            m_brush = std::move(brush);
            m_colour = colour;
        }
        return m_brush.get();
    }
    void Fill(int left, int top, int right, int bottom, COLORREF colour)
    {
        RECT rect{left, top, right, bottom};
        m_dc->FillRect(&rect, Get(colour));
    }

private:
    CDC* m_dc;
    std::unique_ptr<CBrush> m_brush;
    COLORREF m_colour = 0;
    CBrush* m_old = nullptr;
};

// A filled triangle in one colour, outline included; one pixel when it
// has no extent.
void FillTriangle(CDC* dc, CPreviewBrush& brush, const POINT points[3], COLORREF colour)
{
    // At a cell size of 1 the three corners coincide, and the triangle becomes a single pixel.
    if (points[0].x == points[1].x && points[0].x == points[2].x && points[0].y == points[1].y &&
        points[0].y == points[2].y) {
        dc->SetPixel(points[0].x, points[0].y, colour);
        return;
    }
    CPen pen(PS_SOLID, 0, colour);
    CPen* oldPen = dc->SelectObject(&pen);
    // Called for its side effect: Polygon fills with whichever brush is selected.
    brush.Get(colour);
    dc->Polygon(points, 3);
    dc->SelectObject(oldPen);
}

// A filled circle of radius r about (cx, cy) with the cached brush of its
// colour, outlined in it.
void FillDot(CDC* dc, int cx, int cy, int r, COLORREF colour)
{
    CPen pen(PS_SOLID, 1, colour);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(GetCachedBrush(colour));
    // Ellipse leaves out the right and bottom edges of its box, hence the + 1: with cx = 10 and r
    // = 2 the box is 8 to 13 and the dot spans pixels 8 to 12, even about its centre.
    dc->Ellipse(cx - r, cy - r, cx + r + 1, cy + r + 1);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

void DrawPenLine(CDC* dc, int x1, int y1, int x2, int y2, COLORREF colour, int width)
{
    // Callers pass s / 5 or s / 3, which is 0 for small cells; GDI draws a pen of width 0 one
    // pixel wide, so the line still shows.
    CPen pen(PS_SOLID, width, colour);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    dc->SelectObject(oldPen);
}

COLORREF ColourOf(const COLORREF colours[256], int index)
{
    return colours[index & 0xFF];
}

} // namespace

int GetLastPreviewCellSize()
{
    return g_lastCellSize;
}

int GetLastPreviewLeft()
{
    return g_lastLeft;
}

int GetLastPreviewTop()
{
    return g_lastTop;
}

void CChart::DrawPreview(CDC* dc, int left, int top, int right, int bottom, const COLORREF colours[256], BOOL framed,
                         BOOL drawLines, BOOL selectionOnly)
{
    if (!dc || !colours)
        return;
    // The frame is drawn before SaveDC and so puts the old pen back itself. Taking one pixel off
    // each side afterwards keeps the chart's layout and clip inside it.
    if (framed) {
        RECT rect{left, top, right, bottom};
        ::FillRect(dc->GetSafeHdc(), &rect, (HBRUSH)::GetStockObject(LTGRAY_BRUSH));
        CGdiObject* oldPen = dc->SelectStockObject(BLACK_PEN);
        dc->MoveTo(left, bottom - 1);
        dc->LineTo(left, top);
        dc->LineTo(right - 1, top);
        dc->SelectStockObject(WHITE_PEN);
        dc->LineTo(right - 1, bottom - 1);
        dc->LineTo(left, bottom - 1);
        dc->SelectObject(oldPen);
        left++;
        top++;
        right--;
        bottom--;
    }

    // The clip and the selected objects are the caller's again afterwards.
    const int saved = dc->SaveDC();
    RealizeScreenPalette(dc->GetSafeHdc());
    const bool sixteenBit = dc->GetDeviceCaps(BITSPIXEL) * dc->GetDeviceCaps(PLANES) == 16;
    const bool knitting = ActiveDesignIsKnitting();

    const int w = right - left;
    const int h = bottom - top;
    const int W = std::max(m_width, 1);
    const int H = std::max(m_height, 1);
    // The largest whole cell size that fits both ways, at least 1. A 60 x 40 chart in 200 x 100
    // gets min(3, 2) = 2 and starts 40 pixels in and 10 down. A chart 300 cells wide in 200 pixels
    // stays at 1 and starts 50 pixels left of the rectangle, so its middle shows.
    // m_previewCellSize can only lower the size.
    int s = std::max(1, std::min(w / W, h / H));
    if (m_previewCellSize > 0 && m_previewCellSize < s)
        s = m_previewCellSize;
    if (!m_previewNoClip)
        dc->IntersectClipRect(left, top, right, bottom);
    const int ox = left + (w - W * s) / 2;
    const int oy = top + (h - H * s) / 2;
    g_lastCellSize = s;
    g_lastLeft = ox;
    g_lastTop = oy;

    // Drawn before the cells, whose fills cover the lines on their left and top edges, so the grid
    // shows through empty cells. At size 1 the lines would touch and blacken the rectangle.
    if (s > 1 && m_previewGrid) {
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        CPen* oldPen = dc->SelectObject(&pen);
        // One line beyond each edge of the rectangle, whatever the origin.
        auto firstLine = [s](int edge, int origin) { return (int)std::floor((double)(edge - origin) / s) - 1; };
        for (int i = firstLine(left, ox), last = firstLine(right, ox) + 2; i <= last; i++) {
            dc->MoveTo(ox + i * s, top);
            dc->LineTo(ox + i * s, bottom);
        }
        for (int j = firstLine(top, oy), last = firstLine(bottom, oy) + 2; j <= last; j++) {
            dc->MoveTo(left, oy + j * s);
            dc->LineTo(right, oy + j * s);
        }
        dc->SelectObject(oldPen);
    }

    // Only the cells whose squares reach what the context can show are
    // visited, so a chart far larger than the rectangle costs what the
    // rectangle holds rather than what the chart holds.
    int firstColumn = 0, lastColumn = m_width, firstRow = 0, lastRow = m_height;
    RECT visible{};
    if (dc->GetClipBox(&visible) != ERROR) {
        if (!m_previewNoClip) {
            visible.left = std::max(visible.left, (LONG)left);
            visible.top = std::max(visible.top, (LONG)top);
            visible.right = std::min(visible.right, (LONG)right);
            visible.bottom = std::min(visible.bottom, (LONG)bottom);
        }
        // A cell either side to spare: drawing past the clip costs nothing.
        auto firstCell = [s](long edge, int origin) { return (int)std::floor((double)(edge - origin) / s) - 1; };
        // The last bounds are exclusive. With s = 10, ox = 5 and a visible span of 37 to 68, the
        // first column is 3 - 1 = 2 and the bound is 5 + 2 = 7, so columns 2 to 6 are visited. If
        // GetClipBox fails, the whole chart is walked.
        firstColumn = std::max(firstColumn, firstCell(visible.left, ox));
        lastColumn = std::min(lastColumn, firstCell(visible.right, ox) + 2);
        firstRow = std::max(firstRow, firstCell(visible.top, oy));
        lastRow = std::min(lastRow, firstCell(visible.bottom, oy) + 2);
    }

    CPreviewBrush brush(dc);
    for (int column = firstColumn; column < lastColumn; column++) {
        for (int row = firstRow; row < lastRow; row++) {
            if (selectionOnly && !SelectionAllows(column, row))
                continue;
            const CCell* stored = GetCellAt(column, row);
            CCell cell = stored ? *stored : CCell();
            const int x0 = ox + column * s;
            const int y0 = oy + row * s;
            if (cell.IsThreeQuarter(1) && !knitting) {
                // Polygon's outline includes its end pixels, so the far corner is s - 1; with s
                // the triangle would spill into the next cell.
                const int e = s - 1;
                // Equal top left and bottom right colours put the cut from top left to bottom
                // right, otherwise it runs from top right to bottom left. Both triangles include
                // the cut, so the one drawn second keeps its pixels.
                if (cell.GetTopLeft() == cell.GetBottomRight()) {
                    if (cell.GetTopRight()) {
                        const POINT t[3] = {{x0, y0}, {x0 + e, y0}, {x0 + e, y0 + e}};
                        FillTriangle(dc, brush, t, ColourOf(colours, cell.GetTopRight()));
                    }
                    if (cell.GetBottomLeft()) {
                        const POINT t[3] = {{x0 + e, y0 + e}, {x0, y0}, {x0, y0 + e}};
                        FillTriangle(dc, brush, t, ColourOf(colours, cell.GetBottomLeft()));
                    }
                } else {
                    if (cell.GetTopLeft()) {
                        const POINT t[3] = {{x0, y0}, {x0 + e, y0}, {x0, y0 + e}};
                        FillTriangle(dc, brush, t, ColourOf(colours, cell.GetTopLeft()));
                    }
                    if (cell.GetBottomRight()) {
                        const POINT t[3] = {{x0 + e, y0 + e}, {x0 + e, y0}, {x0, y0 + e}};
                        FillTriangle(dc, brush, t, ColourOf(colours, cell.GetBottomRight()));
                    }
                }
                // The triangles are already painted; emptying the copy leaves the steps below only
                // what a stitch record adds.
                cell = CCell();
            }
            if (const CStitchCell* record = GetStitchCellAt(column, row))
                cell = record->ToCell(cell);
            if (s == 1) {
                if (cell.GetTopLeft())
                    dc->SetPixel(ox + column, oy + row, ColourOf(colours, cell.GetTopLeft()));
                continue;
            }
            if (cell.IsAll(0))
                continue;
            if ((cell.IsUniform() && !sixteenBit) || knitting) {
                brush.Fill(x0, y0, x0 + s, y0 + s, ColourOf(colours, cell.GetTopLeft()));
                continue;
            }
            // For an odd size the right and bottom quarters take the extra pixel: s = 5 splits
            // into 2 and 3, without a gap.
            const int half = s / 2;
            if (cell.GetTopLeft())
                brush.Fill(x0, y0, x0 + half, y0 + half, ColourOf(colours, cell.GetTopLeft()));
            if (cell.GetTopRight())
                brush.Fill(x0 + half, y0, x0 + s, y0 + half, ColourOf(colours, cell.GetTopRight()));
            if (cell.GetBottomLeft())
                brush.Fill(x0, y0 + half, x0 + half, y0 + s, ColourOf(colours, cell.GetBottomLeft()));
            if (cell.GetBottomRight())
                brush.Fill(x0 + half, y0 + half, x0 + s, y0 + s, ColourOf(colours, cell.GetBottomRight()));
        }
    }

    if (drawLines) {
        // Lines sit one pixel up and left of the cell corners they join.
        COutputDevice device(dc);
        // With selectionOnly, the parts of the lines inside the selection.
        std::unique_ptr<CLineList> clipped;
        if (selectionOnly && GetActiveAreaSelection().IsActive())
            clipped.reset(CopyLines(TRUE));
        CLineSegment line;
        for (int i = 0, count = clipped ? clipped->GetCount() : StitchedLineCount(*this); i < count; i++) {
            if (clipped)
                clipped->GetAt(line, i);
            else if (!StitchedLine(*this, &line, i))
                continue;
            const CDoublePoint a = line.GetStart();
            const CDoublePoint b = line.GetEnd();
            const COLORREF colour = ColourOf(colours, line.GetColour());
            if (line.IsPointObject()) {
                // The dot's centre is moved by a sixth of a cell: at s = 12 it has radius 4 and
                // lies 2 pixels further right and down than a line's end at the same point.
                const int r = s / 3;
                FillDot(dc, NearestPixel(s * a.x + ox - 1 + s / 6), NearestPixel(s * a.y + oy - 1 + s / 6), r,
                        colour);
            } else {
                DrawThickLine(&device, NearestPixel(s * a.x + ox - 1), NearestPixel(s * a.y + oy - 1),
                              NearestPixel(s * b.x + ox - 1), NearestPixel(s * b.y + oy - 1), colour,
                              line.IsThick() ? s / 3 : s / 5);
            }
        }

        for (int i = 0, count = GetSpecialtyStitchCount(); i < count; i++) {
            const CPlacedStitch* stitch = GetSpecialtyStitch(i);
            if (!stitch || !stitch->GetDefinition())
                continue;
            // Scaling and moving change the definition, so they are done on a copy, freed at the
            // end of each round. A width or height of 0 or less keeps the definition's own size.
            std::unique_ptr<CStitchDefinition> copy(stitch->GetDefinition()->Clone());
            if (stitch->GetWidth() > 0 && stitch->GetHeight() > 0)
                copy->ScaleToGrid(stitch->GetWidth(), stitch->GetHeight());
            copy->Translate(stitch->GetX(), stitch->GetY());
            // A stitch is drawn whole or not at all, by the cell under its middle, while lines are
            // cut at the selection: an extent from 4 to 7 across tests column 5.
            if (selectionOnly && !SelectionAllows((int)((copy->GetMinX() + copy->GetMaxX()) / 2),
                                                  (int)((copy->GetMinY() + copy->GetMaxY()) / 2)))
                continue;
            const COLORREF colour = ColourOf(colours, stitch->GetColour());
            CLineSegment segment;
            for (int k = 0, n = copy->GetSegmentCount(); k < n; k++) {
                copy->GetSegment(&segment, k);
                const CDoublePoint a = segment.GetStart();
                const CDoublePoint b = segment.GetEnd();
                if (segment.IsPointObject())
                    FillDot(dc, NearestPixel(s * a.x + ox), NearestPixel(s * a.y + oy), s / 3, colour);
                else
                    DrawPenLine(dc, NearestPixel(s * a.x + ox), NearestPixel(s * a.y + oy), NearestPixel(s * b.x + ox),
                                NearestPixel(s * b.y + oy), colour, segment.IsThick() ? s / 3 : s / 5);
            }
        }
    }
    // Undoes the clip and selections made since SaveDC. The destructor of brush runs after this
    // and selects the original brush once more.
    dc->RestoreDC(saved);
}
