// Marks drawn over the cells: jump stitches, the Auto Repeat axes, ruler
// guides, the mount round the design, the marked cell rectangle, and the point painters that the lace,
// bead and curve code call on the active view.
#include "view/tavel_view.h"

#include "chart/cell.h"
#include "chart/chart_item.h"
#include "chart/design_extents.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "lines/curve.h"
#include "lines/line_object.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/window_dc.h"
#include "view/cell_painter.h"
#include "motifs/picture_frame_drawing.h"
#include "view/drawing_layer.h"
#include "view/frame_painter.h"
#include "view/overlay_index.h"
#include "view/view_document_rules.h"
#include "view/view_draw_scope.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A system pen of the painter's own, selected for the life of the object.
class CPainterPen {
public:
    CPainterPen(HDC dc, int style, COLORREF colour) : m_dc(dc)
    {
        if (!dc)
            return;
        m_pen = CreatePen(style, 1, colour);
        m_old = SelectObject(dc, m_pen);
    }
    ~CPainterPen()
    {
        if (!m_dc)
            return;
        SelectObject(m_dc, m_old);
        DeleteObject(m_pen);
    }
    CPainterPen(const CPainterPen&) = delete;
    CPainterPen& operator=(const CPainterPen&) = delete;

private:
    HDC m_dc;
    HPEN m_pen = nullptr;
    HGDIOBJ m_old = nullptr;
};

void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

} // namespace

POINT CTavelView::JumpPixel(double x, double y) const
{
    auto hundredths = [](double cells) { return (int)(cells * 100 + 0.5); };
    return POINT{UnitsToPixelX(hundredths(x), 100), UnitsToPixelY(hundredths(y), 100)};
}

BOOL CTavelView::InvalidateJumps(const std::vector<CStitchSegment>& jumps)
{
    // A long jump is taken in lengths of a few dozen pixels, each its own
    // rectangle, so that a diagonal one does not mark the whole square it
    // crosses. A one-pixel line keeps within a pixel of the straight line
    // between its ends; two spare pixels each side cover it.
    constexpr int kPieceLength = 32, kSpare = 2, kMostRectangles = 1024;
    std::vector<RECT> rectangles;
    for (const CStitchSegment& jump : jumps) {
        const POINT a = JumpPixel(jump.x1, jump.y1), b = JumpPixel(jump.x2, jump.y2);
        const double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
        const int pieces = std::max(1, (int)std::ceil(std::max(std::fabs(dx), std::fabs(dy)) / kPieceLength));
        if (rectangles.size() + (size_t)pieces > kMostRectangles)
            return FALSE;
        for (int i = 0; i < pieces; ++i) {
            const double t0 = (double)i / pieces, t1 = (double)(i + 1) / pieces;
            const double x0 = a.x + dx * t0, x1 = a.x + dx * t1, y0 = a.y + dy * t0, y1 = a.y + dy * t1;
            rectangles.push_back(RECT{(int)std::floor(std::min(x0, x1)) - kSpare,
                                      (int)std::floor(std::min(y0, y1)) - kSpare,
                                      (int)std::ceil(std::max(x0, x1)) + kSpare + 1,
                                      (int)std::ceil(std::max(y0, y1)) + kSpare + 1});
        }
    }
    for (const RECT& rectangle : rectangles)
        InvalidateRect(&rectangle, TRUE);
    return TRUE;
}

void CTavelView::DrawJumpStitches(BOOL)
{
    CTavelDoc* document = GetDocument();
    HDC dc = GetDrawingDC();
    if (!GetBackgroundJumps() || !AreJumpsShown() || !document || !dc)
        return;
    // The jumps of the design's last machine sequence.
    const CStitchSegmentList& jumps = document->GetJumpSegments();
    if (jumps.empty())
        return;
    CViewDrawScope scope;
    CPainterPen pen(dc, PS_DASH, RGB(0, 0, 0));
    // A big design has hundreds of thousands of jumps: they go to the
    // context in one call, each its own line with its dashes from the start.
    // Only those that can reach the area being painted are sent: a window
    // showing a corner of a big design would otherwise convert and draw them
    // all at every repaint, a click's among them. A one-pixel line keeps to the box of
    // its ends, so a jump whose box (with a pixel to spare) misses the clip
    // box leaves no pixel in it; where logical units are not pixels every
    // jump goes.
    RECT clip{};
    const bool clipped = ::GetMapMode(dc) == MM_TEXT && ::GetClipBox(dc, &clip) != ERROR;
    // The clip box widened in cells, for a first look without the
    // conversion to pixels: the margin is more than the pixel rounding.
    const bool inCells = clipped && m_cellWidth > 0 && m_cellHeight > 0;
    const double left = inCells ? m_firstColumn + (clip.left - 4.0) / m_cellWidth - 0.02 : 0;
    const double right = inCells ? m_firstColumn + (clip.right + 4.0) / m_cellWidth + 0.02 : 0;
    const double top = inCells ? m_firstRow + (clip.top - 4.0) / m_cellHeight - 0.02 : 0;
    const double bottom = inCells ? m_firstRow + (clip.bottom + 4.0) / m_cellHeight + 0.02 : 0;
    // The lists are kept from one paint to the next: a big design's run to
    // megabytes, and growing them afresh at every repaint cost more than
    // filling them.
    static thread_local std::vector<POINT> ends;
    static thread_local std::vector<DWORD> twos;
    ends.clear();
    if (!clipped)
        ends.reserve(2 * jumps.size());
    for (const CStitchSegment& jump : jumps) {
        if (inCells && (std::max(jump.x1, jump.x2) < left || std::min(jump.x1, jump.x2) > right
                        || std::max(jump.y1, jump.y2) < top || std::min(jump.y1, jump.y2) > bottom))
            continue;
        const POINT a = JumpPixel(jump.x1, jump.y1), b = JumpPixel(jump.x2, jump.y2);
        if (clipped && (std::max(a.x, b.x) < clip.left - 1 || std::min(a.x, b.x) > clip.right
                        || std::max(a.y, b.y) < clip.top - 1 || std::min(a.y, b.y) > clip.bottom))
            continue;
        ends.push_back(a);
        ends.push_back(b);
    }
    if (ends.empty())
        return;
    twos.assign(ends.size() / 2, 2);
    PolyPolyline(dc, ends.data(), twos.data(), (DWORD)twos.size());
}

void CTavelView::DrawAutoRepeatAxes()
{
    CTavelDoc* document = GetDocument();
    HDC dc = GetDrawingDC();
    if (!document || !dc)
        return;
    CViewDrawScope scope;
    const CAutoRepeatSettings& settings = document->GetAutoRepeatSettings();
    int cx = settings.GetCentreX(), cy = settings.GetCentreY();
    if (document->GetDesignType() == DESIGN_BEAD) {
        cx = (int)(2 * settings.GetCentreXDouble());
        cy = (int)(2 * settings.GetCentreYDouble());
    }
    int x0 = m_firstColumn < 0 ? -m_firstColumn * m_cellWidth : 0;
    int y0 = m_firstRow < 0 ? -m_firstRow * m_cellHeight : 0;
    CPainterPen pen(dc, PS_SOLID, RGB(255, 0, 0));
    bool inColumns = m_firstColumn <= cx / 2 && cx / 2 <= m_firstColumn + m_visibleColumns;
    bool inRows = m_firstRow <= cy / 2 && cy / 2 <= m_firstRow + m_visibleRows;
    int x = (cx - 2 * m_firstColumn) * m_cellWidth / 2;
    int y = (cy - 2 * m_firstRow) * m_cellHeight / 2;
    if ((settings.GetReflectAcross() || settings.GetRotate()) && inColumns)
        Line(dc, x, y0, x, m_visibleRows * m_cellHeight);
    if ((settings.GetReflectDown() || settings.GetRotate()) && inRows)
        Line(dc, x0, y, m_visibleColumns * m_cellWidth, y);
    if (settings.GetRotate() && inColumns && inRows) {
        POINT arrow[5] = {{x, y - 40}, {x + 25, y - 40}, {x + 40, y - 25}, {x + 40, y}, {x + 30, y - 20}};
        Polyline(dc, arrow, 5);
        Line(dc, x + 40, y, x + 50, y - 20);
    }
}

void CTavelView::DrawRulerGuides(CDC* paint)
{
    CTavelDoc* document = GetDocument();
    HDC dc = paint ? paint->GetSafeHdc() : GetDrawingDC();
    if (!GetRulerShowGuides() || !document || !dc)
        return;
    CViewDrawScope scope;
    CPainterPen pen(dc, PS_SOLID, RGB(255, 0, 0));
    int x0 = m_firstColumn < 0 ? -m_firstColumn * m_cellWidth : 0;
    int y0 = m_firstRow < 0 ? -m_firstRow * m_cellHeight : 0;
    int x1 = m_visibleColumns * m_cellWidth, y1 = m_visibleRows * m_cellHeight;
    const CRulerGuides& guides = document->GetRulerGuides();
    for (int i = 0, n = guides.GetGuideCount(1); i < n; ++i) {
        int x = UnitsToPixelX((int)(guides.GetGuide(1, i) * 1000 + 0.5), 1000);
        if (x0 <= x && x <= x1)
            Line(dc, x, y0, x, y1);
    }
    for (int i = 0, n = guides.GetGuideCount(0); i < n; ++i) {
        int y = UnitsToPixelY((int)(guides.GetGuide(0, i) * 1000 + 0.5), 1000);
        if (y0 <= y && y <= y1)
            Line(dc, x0, y, x1, y);
    }
}

namespace {

// Where the mount lies in pixels of cells of the given size whose top-left
// cell is (firstColumn, firstRow): its centre and outer size; FALSE when
// its size is not set yet.
BOOL GetMountPlacement(CTavelDoc* document, int cellWidth, int cellHeight, int firstColumn, int firstRow, int* cx,
                       int* cy, int* outerWidth, int* outerHeight)
{
    CFramingSettings& framing = document->GetFramingSettings();
    double across = DocumentFabricCountAcross(document), down = DocumentFabricCountDown(document);
    *outerWidth = (int)(framing.GetMountWidth() * cellWidth * across + 0.5);
    *outerHeight = (int)(framing.GetMountHeight() * cellHeight * down + 0.5);
    // Sizes not set yet (negative) give no mount rather than a turned-out
    // polygon.
    if (*outerWidth <= 0 || *outerHeight <= 0)
        return FALSE;
    if (framing.GetCentring() == 1) {
        int width = std::max(document->GetWidth(), 1), height = std::max(document->GetHeight(), 1);
        *cx = (width - 2 * firstColumn) * cellWidth / 2;
        *cy = cellHeight * (height - 2 * firstRow) / 2;
    } else {
        const CDesignExtents& extents = *document;
        *cx = (extents.GetLeft() + extents.GetRight() - 2 * firstColumn) * cellWidth / 2;
        *cy = cellHeight * (extents.GetTop() + extents.GetBottom() - 2 * firstRow) / 2;
    }
    return TRUE;
}

} // namespace

std::vector<POINT> GetMountPolygon(CTavelDoc* document, int cellWidth, int cellHeight, int firstColumn,
                                   int firstRow)
{
    int cx = 0, cy = 0, outerWidth = 0, outerHeight = 0;
    if (!document ||
        !GetMountPlacement(document, cellWidth, cellHeight, firstColumn, firstRow, &cx, &cy, &outerWidth,
                           &outerHeight))
        return {};
    CFramingSettings& framing = document->GetFramingSettings();
    double across = DocumentFabricCountAcross(document), down = DocumentFabricCountDown(document);
    int innerWidth = (int)(framing.GetApertureWidth() * cellWidth * across + 0.5);
    int innerHeight = (int)(framing.GetApertureHeight() * cellHeight * down + 0.5);
    std::vector<POINT> points = {{cx - outerWidth / 2, cy - outerHeight / 2},
                                 {cx + outerWidth / 2, cy - outerHeight / 2},
                                 {cx + outerWidth / 2, cy + outerHeight / 2},
                                 {cx - outerWidth / 2, cy + outerHeight / 2},
                                 {cx - outerWidth / 2, cy - outerHeight / 2}};
    // The aperture runs the other way round from the outer edge, so that it
    // stays open whether the polygon is filled alternately (screens, PDF)
    // or by winding (PostScript).
    if (framing.GetApertureShape() == 1) {
        for (int j = 100; j >= 0; --j) {
            double a = j * 6.283185307 / 100 - 1.57079632675;
            points.push_back(POINT{(int)std::lround(std::cos(a) * innerWidth / 2 + cx),
                                   (int)std::lround(std::sin(a) * innerHeight / 2 + cy)});
        }
    } else {
        points.insert(points.end(), {{cx - innerWidth / 2, cy - innerHeight / 2},
                                     {cx - innerWidth / 2, cy + innerHeight / 2},
                                     {cx + innerWidth / 2, cy + innerHeight / 2},
                                     {cx + innerWidth / 2, cy - innerHeight / 2},
                                     {cx - innerWidth / 2, cy - innerHeight / 2}});
    }
    points.push_back(points.front());
    return points;
}

BOOL GetFrameRects(CTavelDoc* document, int cellWidth, int cellHeight, int firstColumn, int firstRow, RECT* outer,
                   RECT* inner)
{
    int cx = 0, cy = 0, outerWidth = 0, outerHeight = 0;
    if (!document ||
        !GetMountPlacement(document, cellWidth, cellHeight, firstColumn, firstRow, &cx, &cy, &outerWidth,
                           &outerHeight))
        return FALSE;
    CFramingSettings& framing = document->GetFramingSettings();
    double across = DocumentFabricCountAcross(document), down = DocumentFabricCountDown(document);
    double inside = framing.GetMountWidth() - 2 * framing.GetFrameWidth();
    double insideDown = framing.GetMountHeight() - 2 * framing.GetFrameWidth();
    int innerWidth = (int)(inside * cellWidth * across + 0.5);
    int innerHeight = (int)(insideDown * cellHeight * down + 0.5);
    // Each rectangle reaches one pixel past its size to the right and down.
    *outer = RECT{cx - outerWidth / 2, cy - outerHeight / 2, 0, 0};
    outer->right = outer->left + outerWidth + 1;
    outer->bottom = outer->top + outerHeight + 1;
    *inner = RECT{cx - innerWidth / 2, cy - innerHeight / 2, 0, 0};
    inner->right = inner->left + innerWidth + 1;
    inner->bottom = inner->top + innerHeight + 1;
    return TRUE;
}

void CTavelView::DrawMount()
{
    CTavelDoc* document = GetDocument();
    HDC dc = GetDrawingDC();
    if (!document || !dc)
        return;
    std::vector<POINT> points = GetMountPolygon(document, m_cellWidth, m_cellHeight, m_firstColumn, m_firstRow);
    if (points.empty())
        return;
    CFramingSettings& framing = document->GetFramingSettings();
    CViewDrawScope scope;
    CPainterPen pen(dc, PS_SOLID, framing.GetMountColour());
    HBRUSH brush = CreateSolidBrush(framing.GetMountColour());
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    int oldFill = SetPolyFillMode(dc, ALTERNATE);
    Polygon(dc, points.data(), (int)points.size());
    SetPolyFillMode(dc, oldFill);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
}

void DrawViewFrame(CTavelView* view)
{
    CTavelDoc* document = view ? view->GetDocument() : nullptr;
    HDC dc = GetDrawingDC();
    RECT outer{}, inner{};
    if (!document || !dc ||
        !GetFrameRects(document, view->GetCellWidth(), view->GetCellHeight(), view->GetFirstColumn(),
                       view->GetFirstRow(), &outer, &inner))
        return;
    // The frame lies round the design, outside its cells: only the paint's
    // own clip limits it, as it does the mount.
    DrawPictureFrame(dc, document->GetFramingSettings().GetFrame(), outer, inner, nullptr);
}

void CTavelView::DrawCurve(const CCurve& curve)
{
    DrawCurveOnView(*this, curve);
}

void CTavelView::DrawPinPoint(const CDoublePoint& point)
{
    if (m_cellWidth < 1)
        return;
    CShortPoint pixel;
    DesignPointToPixel(&pixel, point);
    if (m_cellWidth > 9)
        DrawColourCircleFilled(pixel, 1, COLOUR_GRID_3);
    else
        DrawColourPixel(pixel.x, pixel.y, COLOUR_GRID_3);
}

void CTavelView::DrawBead(const CDoublePoint& centre, double width, double height, int colour)
{
    if (m_cellWidth < 1)
        return;
    CShortPoint corners[5];
    DesignCoordsToPixel(&corners[0], centre.x - width / 2, centre.y - height / 2);
    DesignCoordsToPixel(&corners[1], centre.x + width / 2, centre.y - height / 2);
    DesignCoordsToPixel(&corners[2], centre.x + width / 2, centre.y + height / 2);
    DesignCoordsToPixel(&corners[3], centre.x - width / 2, centre.y + height / 2);
    corners[4] = corners[0];
    CTavelView* active = GetActiveView();
    int style = active ? active->GetDisplayType() : m_displayType;
    if ((style != 0 && style != 2 && style != 4) || colour < 0) {
        POINT quad[4];
        for (int i = 0; i < 4; ++i)
            quad[i] = POINT{corners[i].x, corners[i].y};
        DrawColourQuad(quad, colour);
    }
    if (colour > 0) {
        CCell cell(colour);
        CChartCellArgs args;
        args.x1 = corners[3].x;
        args.y1 = corners[3].y;
        args.x2 = corners[1].x;
        args.y2 = corners[1].y;
        args.style = style;
        args.cell = &cell;
        DrawChartCell(args);
    }
    if (IsGridShown())
        DrawBeadOutline(centre, width, height);
}

void CTavelView::DrawBeadOutline(const CDoublePoint& centre, double width, double height)
{
    if (!IsGridShown() || m_cellWidth <= 0)
        return;
    CShortPoint a, b;
    DesignCoordsToPixel(&a, centre.x - width / 2, centre.y - height / 2);
    DesignCoordsToPixel(&b, centre.x + width / 2, centre.y + height / 2);
    DrawColourRectOutline(a, b, COLOUR_GRID_3);
}

namespace {

// Cells beyond the visible ones that an element's drawing may reach into
// them from, at the view's cell size: pixels pulled outward by wide
// thread lines or control-point markers.
int OverlayReachCells(const CTavelView& view, int pixels, int cells)
{
    int cell = std::max(1, std::min(view.GetCellWidth(), view.GetCellHeight()));
    return cells + (pixels + cell - 1) / cell;
}

} // namespace

void DrawIndexedSpecialtyStitches(CTavelView& view, CTavelDoc* document, int left, int top, int right, int bottom)
{
    // A stitch of the base, or of an item (kept at the item's own cells),
    // drawn where the design shows it when it meets the rectangle.
    auto drawStitch = [&](int item, int index) {
        CChart* chart = item < 0 ? static_cast<CChart*>(document) : document->GetObject(item);
        const CPlacedStitch* stitch = chart ? chart->CChart::GetSpecialtyStitchRef(index) : nullptr;
        if (!stitch)
            return;
        const int dx = item < 0 ? 0 : document->GetObjectX(item), dy = item < 0 ? 0 : document->GetObjectY(item);
        // The stitch's own rectangle test, in wide arithmetic: a damaged
        // file can place a stitch where its right edge overflows an int.
        const long long x = (long long)stitch->GetX() + dx, y = (long long)stitch->GetY() + dy;
        if (!(left < x + stitch->GetWidth() && top < y + stitch->GetHeight() && x < right && y < bottom))
            return;
        if (item < 0) {
            stitch->Draw(FALSE);
            return;
        }
        CPlacedStitch shown(*stitch);
        shown.Offset(dx, dy);
        shown.Draw(FALSE);
    };
    // A design short of symbols searches once a paint for the stitches
    // that find none, not once a stitch.
    CStitchSymbolPaintScope symbols;
    CViewOverlayIndex& index = GetViewOverlayIndex(&view);
    if (!index.PrepareStitches(document)) {
        for (int i = 0, n = document->CChart::GetSpecialtyStitchCount(); i < n; ++i)
            drawStitch(-1, i);
        for (int item = 0, items = document->GetObjectCount(); item < items; ++item)
            for (int i = 0, n = document->GetObject(item)->CChart::GetSpecialtyStitchCount(); i < n; ++i)
                drawStitch(item, i);
        return;
    }
    std::vector<CViewOverlayIndex::Entry> found;
    index.CollectStitches(left, top, right - 1, bottom - 1, found);
    for (const CViewOverlayIndex::Entry& entry : found)
        drawStitch(entry.item, entry.index);
}

void DrawIndexedLineObjectsAndCurves(CTavelView& view, CTavelDoc* document)
{
    const int firstColumn = std::max(view.GetFirstColumn(), 0), firstRow = std::max(view.GetFirstRow(), 0);
    const int lastColumn = view.GetFirstColumn() + view.GetVisibleColumns() - 1;
    const int lastRow = view.GetFirstRow() + view.GetVisibleRows() - 1;
    CViewOverlayIndex& index = GetViewOverlayIndex(&view);
    std::vector<CViewOverlayIndex::Entry> found;

    // A line object lies in its two cells; its thread lines, as wide as
    // its strands make them, may reach a little beyond.
    index.RefreshLineObjects(document);
    int reach = OverlayReachCells(view, 16, 3);
    index.CollectLineObjects(firstColumn - reach, firstRow - reach, lastColumn + reach, lastRow + reach, found);
    CLineObject object;
    for (const CViewOverlayIndex::Entry& entry : found) {
        CChart* chart = entry.item < 0 ? static_cast<CChart*>(document) : document->GetObject(entry.item);
        if (!chart || entry.index >= chart->CChart::GetLineObjectCount())
            continue;
        chart->CChart::GetLineObject(&object, entry.index);
        if (entry.item >= 0)
            object.Offset(document->GetObjectX(entry.item), document->GetObjectY(entry.item));
        object.DrawOnView(FALSE);
    }

    // The reach of a curve is bounded for square cells of 4 pixels or
    // more, where rounding its points to pixels bends it little; at other
    // sizes every curve is drawn.
    const CCurveList& curves = *document->GetCurveList();
    if (view.GetCellWidth() != view.GetCellHeight() || view.GetCellWidth() < 4) {
        for (int i = 0; i < curves.GetCount(); ++i)
            view.DrawCurve(curves.GetRef(i));
        return;
    }
    index.RefreshCurves(document);
    found.clear();
    reach = OverlayReachCells(view, 6, 1);
    index.CollectCurves(firstColumn - reach, firstRow - reach, lastColumn + reach, lastRow + reach, found);
    for (const CViewOverlayIndex::Entry& entry : found)
        if (entry.index < curves.GetCount())
            view.DrawCurve(curves.GetRef(entry.index));
}
