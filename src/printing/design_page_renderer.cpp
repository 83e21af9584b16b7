// The chart page and the key page of a design: the order of the layers of a
// chart page and the furniture of printed pages (title, lines under the
// chart, page-order guide and page number of tiled designs).
#include "printing/print_page_renderer.h"

#include "chart/cell.h"
#include "chart/cell_mask.h"
#include "chart/design.h"
#include "chart/tally.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/design_template.h"
#include "document/tavel_doc.h"
#include "lines/annotation_set.h"
#include "lines/line_object.h"
#include "lines/line_stitch_drawing.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/chart_page_margins.h"
#include "printing/output_device.h"
#include "printing/print_cell_metrics.h"
#include "printing/print_line_layout.h"
#include "printing/print_page_state.h"
#include "printing/print_symbols.h"
#include "printing/printed_cells.h"
#include "printing/printed_grid.h"
#include "printing/printed_key.h"
#include "printing/printer_dc.h"
#include "printing/printing_dialog.h"
#include "printing/title_lines.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "shell/info_bar.h"
#include "shell/main_frame.h"
#include "text/font_selection.h"
#include "view/fabric_types.h"
#include "view/frame_painter.h"
#include "view/perforation_mask.h"
#include "view/framing_settings.h"
#include "view/pen_brush_cache.h"
#include "motifs/picture_frame_drawing.h"

#include <algorithm>
#include <vector>

namespace {

// Paints one printed page. RenderDesignPage is the way in: it sets the origin, sends a key page to
// RenderKeyPage, and otherwise builds the chart from the fabric up through cells, grid, lines and
// annotations to the texts below. Cell ranges are half open, l to r and t to b, while m and o
// narrow the rows to those holding cells; positions are still counted from t. The origin moves
// several times, and y carries the next free height under the chart. The mask's outside value, the
// outside-text frame, the clip and the selected pen are set for part of the page and must be put
// back.
bool IsPreviewShown()
{
    CMainFrame* frame = GetMainFrame();
    return frame && frame->IsPrintPreview();
}

// Multiplies channel by channel, so white becomes the fabric colour itself and a grey darkens it:
// 128 over a fabric value of 200 gives 128 * 200 / 255 = 100.
COLORREF TintedByFabric(COLORREF background, COLORREF fabric)
{
    return RGB(GetRValue(background) * GetRValue(fabric) / 255, GetGValue(background) * GetGValue(fabric) / 255,
               GetBValue(background) * GetBValue(fabric) / 255);
}

// The right and bottom edges are outside. Cells that fail this test are overlap repeated from a
// neighbouring page and get the overlap shade.
bool InOwnArea(const CPrintPageItem& item, int column, int row)
{
    return column >= item.ownArea.left && column < item.ownArea.right && row >= item.ownArea.top &&
           row < item.ownArea.bottom;
}

// The eight parts of a stitch record within a cell rectangle: quarters,
// then the top, bottom, left and right halves.
void PrintStitchParts(CPrintCellArgs args, const CStitchCell& parts, CPen* pagePen)
{
    const int x1 = args.x1, y1 = args.y1, x2 = args.x2, y2 = args.y2;
    const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    const struct {
        int part;
        RECT rect;
    } order[8] = {
        {CStitchCell::PART_TL, {x1, y1, cx, cy}},     {CStitchCell::PART_TR, {cx, y1, x2, cy}},
        {CStitchCell::PART_BL, {x1, cy, cx, y2}},     {CStitchCell::PART_BR, {cx, cy, x2, y2}},
        {CStitchCell::PART_TOP, {x1, y1, x2, cy}},    {CStitchCell::PART_BOTTOM, {x1, cy, x2, y2}},
        {CStitchCell::PART_LEFT, {x1, y1, cx, y2}},   {CStitchCell::PART_RIGHT, {cx, y1, x2, y2}},
    };
    // Indexed by the part number, not by the position in the table above, so the part constants
    // have to stay within 0 to 7.
    bool set[8] = {};
    for (const auto& entry : order) {
        const CCell* part = parts.GetPart(entry.part);
        if (part->IsAll(0))
            continue;
        set[entry.part] = true;
        // A fresh copy for each part keeps the background and device of the whole cell but leaves
        // the caller's rectangle alone.
        CPrintCellArgs partArgs = args;
        partArgs.x1 = (SHORT)entry.rect.left, partArgs.y1 = (SHORT)entry.rect.top;
        partArgs.x2 = (SHORT)entry.rect.right, partArgs.y2 = (SHORT)entry.rect.bottom;
        partArgs.cell = *part;
        partArgs.partStitch = 1;
        DrawPrintCell(partArgs);
    }
    CPen* old = args.device->SelectPen(pagePen);
    const auto any = [&](int a, int b, int c, int d) { return set[a] || set[b] || set[c] || set[d]; };
    using P = CStitchCell::Part;
    // Four spokes from the centre mark where parts meet, each drawn if a part has an edge along
    // it. A single top left quarter gives the spokes up and left; a top half gives left and right.
    const struct {
        bool draw;
        int x, y;
    } lines[4] = {{any(P::PART_TL, P::PART_TR, P::PART_LEFT, P::PART_RIGHT), cx, y1},
                  {any(P::PART_BL, P::PART_BR, P::PART_LEFT, P::PART_RIGHT), cx, y2},
                  {any(P::PART_TL, P::PART_BL, P::PART_TOP, P::PART_BOTTOM), x1, cy},
                  {any(P::PART_TR, P::PART_BR, P::PART_TOP, P::PART_BOTTOM), x2, cy}};
    for (const auto& line : lines) {
        if (!line.draw)
            continue;
        args.device->MoveTo(cx, cy);
        args.device->LineTo(line.x, line.y);
    }
    args.device->SelectPen(old);
}

// Prints the cells of rows m to o, each followed by its part stitches. When fabricDrawn is set the
// cell backgrounds are left out, because filling them would hide the texture.
void PrintChartCells(CPrintPageItem* item, CPrintPageInfo* info, COutputDevice* device, CTavelDoc* document, int l,
                     int r, int t, int m, int o, CPen* pagePen, bool fabricDrawn)
{
    const int w = info->squareWidth, h = info->squareHeight;
    const CPrintOptions& options = document->GetPrintOptions();
    const BOOL gridOn = GetPrintOption(1);
    const int type = document->GetDesignType();
    const bool lace = type == 2048 || type == 8192;
    const COLORREF fabric = GetPrintDisplayRgb(-6);
    const bool preview = IsPreviewShown();
    for (int row = m; row < o; ++row) {
        if (preview) {
            CString text;
            text.Format("Print Preview - %d%% complete", (row - t) * 100 / std::max(1, o - m));
            ShowInfoBarText(text);
        }
        // Asked once per row. Leaving the loop rather than the page lets the caller still restore
        // the clip, mask and pen.
        if (PollPrintCancel())
            break;
        for (int column = l; column < r; ++column) {
            CCell cell;
            GetActiveDesignCell(&cell, column, row);
            CPrintCellArgs args;
            args.info = info;
            args.device = device;
            // The added 1 leaves the first pixel of the cell to the grid line: with w = 10 the
            // first cell runs from 1 to 10 and the second from 11 to 20.
            args.x1 = (SHORT)((column - l) * w + 1);
            args.y1 = (SHORT)((row - t) * h + 1);
            args.x2 = (SHORT)((column - l + 1) * w);
            args.y2 = (SHORT)((row - t + 1) * h);
            // With no grid lines to spare, and for the two lace types, the cells close up: 0 to
            // 10, then 10 to 20.
            if (lace || !gridOn) {
                --args.x1;
                --args.y1;
            }
            COLORREF background = InOwnArea(*item, column, row) ? RGB(255, 255, 255) : item->overlapShade;
            if (options.GetPrintFabricColour())
                background = TintedByFabric(background, fabric);
            args.background = background;
            // White needs no fill. In style 2 over a picture the fill is left out as well, since
            // it would cover the picture.
            if (!fabricDrawn && background != RGB(255, 255, 255) &&
                !(GetPrintOption(3) == 2 && device->HasPictureBeneath())) {
                RECT rect{args.x1, args.y1, args.x2, args.y2};
                device->FillSolidRect(&rect, background);
            }
            args.cell = cell;
            DrawPrintCell(args);
            // The parts come after the whole cell so that they lie on top of it, within the same
            // rectangle.
            if (CStitchCell* parts = document->GetStitchCellAt(column, row))
                PrintStitchParts(args, *parts, pagePen);
        }
    }
}

// Types 2048, 8192 and 0x200000 have their own pins or grid. Other types get the usual grid here,
// unless the shifted grid already went down before the cells or the type prints holes instead.
void DrawGridAfterCells(CPrintPageItem* item, CPrintPageInfo* info, COutputDevice* device, CTavelDoc* document,
                        int l, int t, int r, int m, int o, bool gridDrawn)
{
    const int w = info->squareWidth, h = info->squareHeight;
    const int type = document->GetDesignType();
    const COLORREF colour = document->GetPrintOptions().GetPrintColour();
    if (type == 2048) {
        // The pin size follows both cell and resolution: w = 30 at 600 gives 30 * 4 * 600 / 18000
        // = 4.
        const int d = w * 4 * info->resolutionX / 18000;
        CBrush brush(colour);
        CPen pen(PS_SOLID, 1, colour);
        CPen* oldPen = device->SelectPen(&pen);
        CBrush* oldBrush = device->SelectBrush(&brush);
        CTorchonPinSet& pins = *document;
        for (int i = 0; i < pins.GetPinCount(); ++i) {
            const CDoublePoint pin = pins.GetPin(i);
            // Pins exactly on the edge of the page's cells are left out. The half of d taken off
            // below centres the dot on the pin.
            if (pin.x > l && pin.x < r && pin.y > m && pin.y < o) {
                const int x = (int)((pin.x - l) * w) - d / 2, y = (int)((pin.y - t) * h) - d / 2;
                device->Ellipse(x, y, x + d, y + d);
            }
        }
        device->SelectBrush(oldBrush);
        device->SelectPen(oldPen);
    } else if (type == 8192) {
        const CBobbinLace& lace = *document;
        lace.PrintGrids(device, w * 6 * info->resolutionX / 18000, w, h, l, r, m, o, t);
    } else if (type == 0x200000) {
        CBeadSettings& beads = *document;
        beads.PrintGrid(device, w, h, l, r, m, o, t);
    } else if (!gridDrawn && !(type & 0x100)) {
        DrawPrintGrid(device, item, info, l, t, r, m, o, 0, 0, GetPrintOption(3) == 0);
    }
}

// The print fabric's texture under the chart: one texture over the page's
// cells, or without the cell mask's hidden cells, which a Hardanger chart
// in crosses shows as cut fabric. FALSE when no print fabric is chosen.
bool DrawPrintFabric(COutputDevice* device, CTavelDoc* document, int w, int h, int l, int t, int r, int b)
{
    const int fabricType = document->GetPrintOptions().GetPrintFabricType();
    HDC dc = device->GetSafeHdc();
    // With a fabric chosen but no context to draw on, the result is still true, so the caller
    // treats the fabric as drawn and fills no cell backgrounds.
    if (fabricType == GetNoFabricType() || !dc)
        return fabricType != GetNoFabricType();
    CFabricBackground fabric;
    fabric.SetFabricType(fabricType, FALSE);
    const CCellMask& mask = *document;
    // With an empty mask no cell is hidden, and a single call covers the page. Otherwise each
    // normal cell is drawn by itself.
    if (mask.IsEmpty()) {
        fabric.Draw(dc, TRUE, 0, 0, (r - l) * w, (b - t) * h, r - l, b - t);
        return true;
    }
    const bool cutFabric = document->GetDesignType() == 128 && GetPrintOption(3) == 0;
    const COLORREF cut = document->GetCutFabricColour();
    // TRUE for the first normal cell only; the later cells pass FALSE.
    BOOL rebuild = TRUE;
    for (int row = t; row < b; ++row)
        for (int column = l; column < r; ++column) {
            const int x = (column - l) * w, y = (row - t) * h;
            if (mask.IsNormal(column, row)) {
                fabric.Draw(dc, rebuild, x, y, x + w, y + h, 1, 1);
                rebuild = FALSE;
            } else if (cutFabric) {
                RECT cell{x, y, x + w, y + h};
                device->FillSolidRect(&cell, cut);
            }
        }
    return true;
}

// The holes of a punched card at the interior grid points that the
// coverage chosen for printing marks: all holes, the used ones or the
// design's shape.
void DrawPrintHoles(COutputDevice* device, CTavelDoc* document, int w, int h, int l, int t, int r, int m, int o)
{
    // The hole size is in tenths of a cell: 6 with w = 20 gives a diameter of 12. Anything that
    // comes out below one pixel is not printed.
    const int d = document->GetPerforationHoleSize() * w / 10;
    if (d < 1)
        return;
    CPerforationMask coverage;
    // The setting counts from 0 and the mask's coverage from 1, hence the added 1.
    coverage.Build(document->GetPrintOptions().GetPunchCardHoleDisplay() + 1);
    const COLORREF colour = document->GetPrintOptions().GetPrintColour();
    CBrush brush(colour);
    CPen pen(PS_SOLID, 1, colour);
    CPen* oldPen = device->SelectPen(&pen);
    CBrush* oldBrush = device->SelectBrush(&brush);
    // Starts one past the left and top edges and stops before the right and bottom ones, so no
    // hole sits on the border of the page's cells.
    for (int column = l + 1; column < r; ++column)
        for (int row = m + 1; row < o; ++row)
            if (coverage.Test(column, row)) {
                const int x = (column - l) * w - d / 2, y = (row - t) * h - d / 2;
                device->Ellipse(x, y, x + d, y + d);
            }
    device->SelectBrush(oldBrush);
    device->SelectPen(oldPen);
}

// Moves the origin to the key's offset first, even if the item turns out to have no key.
void RenderKeyPage(CPrintPageItem* item, CPrintPageInfo* info, COutputDevice* device)
{
    OffsetPrintViewportOrg(device, info->keyOffsetX, 0);
    if (!item->hasKey)
        return;
    // Key pages are numbered from 1 within the key: page 7 of a print whose key starts on page 5
    // is key page 3.
    DrawPrintKey(device, 0, info->printableHeight, info->keyOffsetX, info->backstitchWidth,
                 item->pageNumber - item->firstKeyPage + 1, TRUE);
    CTavelDoc* document = GetActiveDocument();
    if (GetPrintOption(5) && document && document->GetPrintOptions().GetShowPageNumbers())
        DrawPageNumber(device, item, GetChartPrintableWidth(device->GetDC()) - info->pageOffsetX,
                       info->printableHeight - info->pageOffsetY);
}

} // namespace

// Pen and brush share the mount colour, so the polygon has no visible outline. An empty polygon
// means there is nothing to draw, and the function leaves before any object is selected.
void DrawPrintMount(COutputDevice* device, int cellWidth, int cellHeight, int left, int top)
{
    CTavelDoc* document = GetActiveDocument();
    if (!device || !document)
        return;
    const std::vector<POINT> points = GetMountPolygon(document, cellWidth, cellHeight, left, top);
    if (points.empty())
        return;
    const COLORREF colour = document->GetFramingSettings().GetMountColour();
    CPen pen(PS_SOLID, 1, colour);
    CBrush brush(colour);
    CPen* oldPen = device->SelectPen(&pen);
    CBrush* oldBrush = device->SelectBrush(&brush);
    device->Polygon(points.data(), (int)points.size());
    device->SelectBrush(oldBrush);
    device->SelectPen(oldPen);
}

// GetFrameRects has to succeed first, because it supplies both rectangles that the frame is drawn
// between.
void DrawPrintFrame(COutputDevice* device, int cellWidth, int cellHeight, int left, int top)
{
    CTavelDoc* document = GetActiveDocument();
    RECT outer{}, inner{};
    if (!device || !device->GetSafeHdc() || !document ||
        !GetFrameRects(document, cellWidth, cellHeight, left, top, &outer, &inner))
        return;
    DrawPictureFrame(device->GetSafeHdc(), document->GetFramingSettings().GetFrame(), outer, inner, nullptr);
}

// Draws a small outline of the whole printed area with this page's own part in grey, standing just
// above bottomY.
void DrawPageOrderGuide(COutputDevice* device, CPrintPageItem* item, int x, int bottomY)
{
    CTavelDoc* document = GetActiveDocument();
    if (!device || !item || !document)
        return;
    const CPrintCellRect& area = item->printArea;
    const int columns = area.right - area.left + 1, rows = area.bottom - area.top + 1;
    // The smaller scale wins, so the guide stays within 1.8 inches by 0.45 inch. At 600 per inch,
    // 200 columns allow 1080 / 200 = 5.4 and 100 rows allow 270 / 100 = 2.7, so 2.7 is used.
    const double scale = std::min(0.9 * 2 * GetPrintLogPixelsX(device->GetDC()) / columns,
                                  0.9 * (GetPrintLogPixelsY(device->GetDC()) / 2) / rows);
    const int x0 = x + 2;
    // The outer outline reaches 2 below the scaled area, so its lower line ends up 3 above
    // bottomY.
    const int y0 = bottomY - (int)((area.bottom - area.top) * scale) - 7 + 2;
    CPen pen(PS_SOLID, 1, document->GetPrintOptions().GetPrintColour());
    CPen* oldPen = device->SelectPen(&pen);
    const auto outline = [&](int left, int top, int right, int bottom) {
        device->MoveTo(left, top);
        device->LineTo(right, top);
        device->LineTo(right, bottom);
        device->LineTo(left, bottom);
        device->LineTo(left, top);
    };
    outline(x0 - 2, y0 - 2, x0 + (int)((area.right - area.left) * scale) + 2,
            y0 + (int)((area.bottom - area.top) * scale) + 2);
    RECT own{x0 + (int)((item->ownArea.left - area.left) * scale), y0 + (int)((item->ownArea.top - area.top) * scale),
             x0 + (int)((item->ownArea.right - area.left) * scale),
             y0 + (int)((item->ownArea.bottom - area.top) * scale)};
    // Filled before it is outlined, or the grey would cover the lines.
    device->FillSolidRect(&own, RGB(0xC0, 0xC0, 0xC0));
    outline(own.left, own.top, own.right, own.bottom);
    device->SelectPen(oldPen);
}

// Right-aligns the text at rightX and centres it in a band half an inch high above bottomY. With a
// band of 300 and text 40 high the top is 40 + 130 = 170 above bottomY. The font must be chosen
// before the text is measured.
void DrawPageNumber(COutputDevice* device, CPrintPageItem* item, int rightX, int bottomY)
{
    CTavelDoc* document = GetActiveDocument();
    if (!device || !device->GetDC() || !item || !document)
        return;
    CFontSelection font(device->GetDC(), document, nullptr, -1, 0.0);
    CString text;
    text.Format("Page %d of %d", (int)item->pageNumber, GetPrintOption(9));
    const CSize size = device->GetTextExtent(text);
    const int band = GetPrintLogPixelsY(device->GetDC()) / 2;
    device->TextOut(rightX - size.cx, bottomY - size.cy - (band - size.cy) / 2, text);
}

// The order of the steps is the order of the layers, so moving one changes what covers what. After
// a cancel the later text steps are skipped, but the clip, mask, pen and text frame are still
// restored.
void RenderDesignPage(CPrintPageItem* item, CPrintPageInfo* info, COutputDevice* device)
{
    CTavelDoc* document = GetActiveDocument();
    if (!item || !info || !device || !device->GetDC() || !document)
        return;
    ForgetPenWrappers();
    ForgetBrushWrappers();
    SetCurrentPrintPageItem(item);
    int y = 0;
    SetPrintViewportOrg(device, CPoint(info->leftMargin, info->topMargin));
    // Key pages leave here, before the fine adjustment, so the stretch applies to chart pages
    // alone.
    if (!item->isDesignPage) {
        RenderKeyPage(item, info, device);
        return;
    }
    CPrintOptions& options = document->GetPrintOptions();
    const int w = info->squareWidth, h = info->squareHeight;
    // Scales real printing by the ratio of the extents: stretchX = 1.02 maps 1000 units to 1020.
    // The mapping mode must come first, because extents set in the default mode are ignored.
    if (info->fineAdjust && device->IsPrinting()) {
        device->SetMapMode(MM_ANISOTROPIC);
        device->SetWindowExt(CSize(1000, 1000));
        device->SetViewportExt(CSize((int)(1000 * info->stretchX + 0.5), (int)(1000 * info->stretchY + 0.5)));
    }
    int l = item->cells.left, t = item->cells.top, r = item->cells.right, b = item->cells.bottom;
    // Drops columns that would pass the printable width: 2000 with w = 30 leaves room for 66. The
    // inner max guards against dividing by a cell width of 0.
    r = std::min(r, l + info->printableWidth / std::max(1, w));
    OffsetPrintViewportOrg(device, info->pageOffsetX, info->pageOffsetY);
    if (GetPrintInfoItem(0, TRUE)) {
        // When grid numbers are printed, the title starts a quarter inch higher and y is moved
        // back by the same amount, which opens a gap for the numbers between title and chart.
        const int quarterInch = options.GetPrintGridLineNumbers() ? GetPrintLogPixelsX(device->GetDC()) / 4 : 0;
        y = DrawTitleLine(device, y - quarterInch, (r - l) * w, TRUE) + quarterInch;
    }
    // From here on, 0 is the top of the chart, so the cell formulas need not know about the title.
    OffsetPrintViewportOrg(device, 0, y);
    CPen pagePen(PS_SOLID, 0, options.GetPrintColour());
    CPen* previousPen = device->SelectPen(&pagePen);

    CAnnotationSet& annotations = document->GetAnnotations();
    // The rows above m and below o carry outside texts, not cells; the texts
    // stand along the printed area, not along the design's grid.
    int m = t, o = b;
    const bool printAnnotations = options.GetPrintAnnotations() != FALSE;
    if (printAnnotations) {
        const int above = annotations.GetTopOutsideTextSpace(), below = annotations.GetBottomOutsideTextSpace();
        m += above;
        o -= below;
        // The frame is set on the class, not on this set, so it would outlast the page if it were
        // not cleared further down.
        CAnnotationSet::SetOutsideTextFrame(l, item->printArea.top + above, r, item->printArea.bottom - below);
    }
    CCellMask& mask = *document;
    const int type = document->GetDesignType();
    // Set before the fabric, which asks the mask about the page's cells, and put back to FALSE
    // after the mount and frame.
    mask.SetOutsideValue(type != 2);
    // The fabric is the lowest layer and has to go down before the grid, holes and cells. Its
    // result tells the cell loop whether to fill backgrounds.
    const bool fabric = DrawPrintFabric(device, document, w, h, l, t, r, b);
    const BOOL gridOn = GetPrintOption(1);
    const bool offset = document->UsesStitchOffset(GetPrintOption(3)) != FALSE;
    bool gridDrawn = false;
    if (gridOn && (type & 0x100)) {
        DrawPrintHoles(device, document, w, h, l, t, r, m, o);
    } else if (gridOn && offset) {
        // Stitches set between the cells need a grid shifted by half a cell, which is 10 for w =
        // 20. It has one column and one row fewer, so that the shift does not push it past the
        // chart, and it goes under the cells. Lowering o drops the last row from the cell loop
        // too.
        DrawPrintGrid(device, item, info, l, t, r - 1, m, o - 1, w / 2, h / 2, GetPrintOption(3) == 0);
        --o;
        gridDrawn = true;
    }
    PrintChartCells(item, info, device, document, l, r, t, m, o, &pagePen, fabric);
    if (gridOn)
        DrawGridAfterCells(item, info, device, document, l, t, r, m, o, gridDrawn);

    // Clips to the cell rows m to o, so that line objects, tallies, mount and frame cannot spill
    // into the rows kept for outside texts.
    RECT chart{l * w, m * h, r * w - 1, o * h - 1};
    SetPrintClipRect(device, info, &chart);
    CPrintCellMetrics metrics;
    metrics.cellWidth = w;
    metrics.cellHeight = h;
    metrics.symbolWidth = info->symbolWidth;
    metrics.symbolHeight = info->symbolHeight;
    metrics.lineFactor = 2 * info->backstitchWidth;
    for (int i = 0; i < document->GetLineObjectCount(); ++i) {
        CLineObject object;
        // An index that yields no object is passed over and the rest still print.
        if (document->GetLineObject(&object, i))
            object.DrawOnOutput(device, w, h, info->symbolWidth, info->symbolHeight, l, t);
    }
    // Tallies are printed for the two lace types, unless the options ask for the pins alone.
    if ((type == 2048 || type == 8192) && !options.GetPrintPinsOnly()) {
        for (int i = 0; i < document->GetTallyCount(); ++i)
            document->GetTally(i).DrawOnDevice(*device, w, h, l, t);
    }
    CFramingSettings& framing = document->GetFramingSettings();
    // Needs both the print option and the design's own setting. The mount goes before the frame,
    // which therefore lies on top of it.
    if (options.GetPrintMount() && framing.GetShowMount())
        DrawPrintMount(device, w, h, l, t);
    if (options.GetPrintFrame() && framing.GetShowFrame())
        DrawPrintFrame(device, w, h, l, t);
    ResetPrintClip(device);
    mask.SetOutsideValue(FALSE);
    device->SelectPen(previousPen);

    // Counted from b and not from o, so the texts below start under the rows of outside texts as
    // well; the added 1 clears the last grid line.
    y = (b - t) * h + 1;
    // Adds back the row taken off for the shifted grid, so the arrows are placed by the full
    // height of the chart.
    if (!IsPrintCancelled() && GetPrintOption(10))
        DrawCentreArrows(device, item, l, r, m, offset && gridDrawn ? o + 1 : o, t, b, m - t, w, h);
    if (!IsPrintCancelled())
        PrintLines(device, GetPrintLineLayout(metrics, info->symbolWidth * 8), l, r - 1, t, m, o);
    // The wider clip, t to b, lets in the rows above m and below o where the outside texts stand.
    RECT whole{l * w, t * h, r * w - 1, b * h - 1};
    SetPrintClipRect(device, info, &whole);
    if (printAnnotations) {
        annotations.DrawAnnotations(device, w, h, l, t);
        annotations.DrawOutsideTexts(device, w, h, l, t);
    }
    // The card or aperture the design is made for, as a guide over it.
    if (options.GetPrintTemplateGuide())
        if (const CDesignTemplate* card = document->GetDesignTemplate())
            card->Print(device, w, h, l, m, r, o, info->backstitchWidth);
    ResetPrintClip(device);
    CAnnotationSet::ClearOutsideTextFrame();
    // Runs with the clip lifted, because the numbers stand outside the chart's rectangle.
    DrawGridNumbers(device, item, l, r, t, b, m, o, w, h);
    if (!IsPrintCancelled() && item->designedByLine)
        y = DrawDesignedByLine(device, y, 0, TRUE);
    if (!IsPrintCancelled() && item->copyrightLine)
        y = DrawCopyrightLine(device, y, 0, TRUE);
    const BOOL tiled = GetPrintOption(5);
    // A tiled page gets the short key even if it also carries the full one; an untiled page gets
    // it only if it has no full key. The origin goes back to the left margin for it, and the
    // colours are limited to the cells printed here. A key that is turned off adds 0 to y.
    if (tiled || !item->hasKey) {
        OffsetPrintViewportOrg(device, -info->pageOffsetX, 0);
        y += DrawAbbreviatedKey(device, y, info->backstitchWidth, l, m, r, o, TRUE);
        OffsetPrintViewportOrg(device, info->pageOffsetX, 0);
    }
    if (tiled && (options.GetShowPageOrderGuide() || options.GetShowPageNumbers())) {
        int bottom = info->printableHeight;
        // The origin was moved down by the title, so its height, measured without drawing, comes
        // off the page height; otherwise the guide and number would stand that much too low.
        if (GetPrintInfoItem(0, TRUE))
            bottom -= DrawTitleLine(device, 0, 0, FALSE);
        if (options.GetShowPageOrderGuide())
            DrawPageOrderGuide(device, item, -info->pageOffsetX, bottom - info->pageOffsetY);
        if (options.GetShowPageNumbers())
            DrawPageNumber(device, item, info->printableWidth - info->pageOffsetX, bottom - info->pageOffsetY);
    }
    if (tiled)
        OffsetPrintViewportOrg(device, info->pageOffsetX, info->pageOffsetY);
    // A chart page that also carries the key starts it at y, under whatever has been printed so
    // far, and lets it run to the printable height.
    if (!IsPrintCancelled() && item->hasKey) {
        OffsetPrintViewportOrg(device, info->keyOffsetX - info->pageOffsetX, 0);
        DrawPrintKey(device, y, info->printableHeight, info->keyOffsetX, info->backstitchWidth,
                     item->pageNumber - item->firstKeyPage + 1, TRUE);
    }
}
