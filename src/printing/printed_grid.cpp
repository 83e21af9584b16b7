/*
 * Draws the chart's grid on a page, the numbers beside it, and the arrows and mark that point out
 * the centre. DrawPrintGrid chooses between the canvas look, short line pieces for a masked
 * design, and lines running right across the page. LineKindAt weighs a line by its distance from
 * the grid origin, so a line keeps its weight from page to page. Centres are held as sums in half
 * squares and halved late, which lets a centre fall inside a square. The arrows and the mark rely
 * on the pen that DrawCentreArrows selects before calling them.
 */
#include "printing/printed_grid.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/config_file.h"
#include "foundation/program_settings.h"
#include "lines/annotation_set.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/print_page_state.h"
#include "printing/print_pagination.h"
#include "printing/printer_dc.h"
#include "printing/title_lines.h"
#include "printsettings/print_options.h"
#include "text/font_selection.h"

#include <algorithm>

namespace {

// Halfway from the colour to white. Adding 256 before halving turns 0 into 128 and leaves 255 at
// 255, so no channel can overflow.
COLORREF FaintPrintColour(COLORREF colour)
{
    return RGB((GetRValue(colour) + 256) / 2, (GetGValue(colour) + 256) / 2, (GetBValue(colour) + 256) / 2);
}

// How one grid line is painted. With drawn false the fill functions skip the line, whatever width
// and colour say.
struct GridLineKind {
    int width = 0;
    COLORREF colour = 0;
    bool drawn = false;
};

// The kind of grid line at index i: the centre line, every 2n-th (heavy),
// every n-th (middle) or ordinary, counted from the grid origin.
GridLineKind LineKindAt(const CPrintPageInfo* info, int i, int centreSum, int origin, COLORREF printColour)
{
    GridLineKind kind;
    // A spacing of 0 would divide by zero below, so the smallest spacing is 1.
    const int n = std::max(1, GetGridSpacing());
    if (info->centreLineWidth > 0 && centreSum / 2 == i && centreSum >= 0) {
        kind.width = info->centreLineWidth;
        kind.colour = (COLORREF)GetCentreColour();
        kind.drawn = true;
        return kind;
    }
    int weight = 0;
    const int d = i - origin;
    // This test must come before the one for n, since a multiple of 2n is also a multiple of n.
    if (d % (2 * n) == 0) {
        kind.width = info->grid10Width;
        weight = GetGrid10Weight();
    } else if (d % n == 0) {
        kind.width = info->grid5Width;
        weight = GetGrid5Weight();
    } else {
        kind.width = info->gridLineWidth;
        weight = GetGrid1Weight();
    }
    // A weight of 0 leaves the line out, 1 prints it faint, and other weights use the full print
    // colour.
    kind.drawn = weight != 0;
    kind.colour = weight == 1 ? FaintPrintColour(printColour) : printColour;
    return kind;
}

// The width is added to the right of x, so a thick line grows into the square after it. Row lines
// grow downwards in the same way.
void FillColumnLine(COutputDevice* device, const GridLineKind& kind, int x, int top, int bottom)
{
    if (kind.drawn)
        device->FillBox(RECT{x, top, x + kind.width, bottom}, kind.colour);
}

void FillRowLine(COutputDevice* device, const GridLineKind& kind, int y, int left, int right)
{
    if (kind.drawn)
        device->FillBox(RECT{left, y, right, y + kind.width}, kind.colour);
}

// The centre sums (left + right, top + bottom of the print area, or twice
// the manual centre) in half squares.
void CentreSums(const CPrintPageItem* item, const CPrintOptions& options, int* across, int* down)
{
    *across = options.GetManualCentreX() >= 0 ? options.GetManualCentreX()
                                              : item->printArea.left + item->printArea.right;
    *down = options.GetManualCentreY() >= 0 ? options.GetManualCentreY() : item->printArea.top + item->printArea.bottom;
}

// The line pieces of a masked grid: one square long, only beside shown
// points. ordinary: every piece an ordinary line (the canvas look).
void DrawMaskedGridPieces(COutputDevice* device, const CPrintPageItem* item, const CPrintPageInfo* info, int l,
                          int t, int right, int firstRow, int lastRow, int offsetX, int offsetY, BOOL crosses,
                          const GridLineKind* ordinary)
{
    CTavelDoc* document = GetActiveDocument();
    const CCellMask* mask = document;
    const CPrintOptions& options = document->GetPrintOptions();
    const int w = info->squareWidth, h = info->squareHeight;
    // Columns moved by half a square need one more line to close the last of them.
    const int lastColumn = right + (offsetX ? 1 : 0);
    // -1 stands for no known centre, and LineKindAt then finds no centre line.
    int centreX = -1, centreY = -1;
    if (item)
        CentreSums(item, options, &centreX, &centreY);
    const COLORREF printColour = options.GetPrintColour();
    for (int i = l; i <= lastColumn; ++i) {
        for (int j = firstRow; j <= lastRow; ++j) {
            // The upright piece at i parts squares i - 1 and i, so either one being shown is
            // enough. With a horizontal offset the left neighbour is not asked. Line lastRow
            // closes the grid from below and has no upright pieces.
            if (j < lastRow && (mask->IsNormal(i, j) || (offsetX < 1 && mask->IsNormal(i - 1, j)))) {
                const GridLineKind kind =
                    ordinary ? *ordinary : LineKindAt(info, i, centreX, mask->GetGridOriginX(), printColour);
                // The extra unit at the end carries the piece into the row line below, so that the
                // corner has no gap.
                FillColumnLine(device, kind, offsetX + (i - l) * w, (j - t) * h, (j - t + 1) * h + 1);
            }
            if (i < lastColumn && (mask->IsNormal(i, j) || (offsetY < 1 && mask->IsNormal(i, j - 1)))) {
                const GridLineKind kind =
                    ordinary ? *ordinary : LineKindAt(info, j, centreY, mask->GetGridOriginY(), printColour);
                FillRowLine(device, kind, offsetY + (j - t) * h, (i - l) * w, (i - l + 1) * w + 1);
            }
            // In designs of type 128, squares the mask does not show are filled with the cut
            // fabric colour when crosses are printed.
            if (document->GetDesignType() == 128 && crosses && i < lastColumn && j < lastRow &&
                !mask->IsNormal(i, j))
                device->FillBox(RECT{(i - l) * w, (j - t) * h, (i - l + 1) * w, (j - t + 1) * h},
                                document->GetCutFabricColour());
        }
    }
}

} // namespace

void DrawPrintGrid(COutputDevice* device, const CPrintPageItem* item, const CPrintPageInfo* info, int l, int t,
                   int right, int firstRow, int lastRow, int offsetX, int offsetY, BOOL crosses)
{
    CTavelDoc* document = GetActiveDocument();
    if (!device || !info || !document)
        return;
    // The canvas look is tested before the mask and handles masked designs itself. It gets no page
    // item, as it has no centre lines.
    if (GetAlternateGridSetting()) {
        DrawCanvasPrintGrid(device, info, l, t, right, firstRow, lastRow, offsetX, offsetY, crosses);
        return;
    }
    const CCellMask* mask = document;
    if (!mask->IsEmpty()) {
        DrawMaskedGridPieces(device, item, info, l, t, right, firstRow, lastRow, offsetX, offsetY, crosses, nullptr);
        return;
    }
    const CPrintOptions& options = document->GetPrintOptions();
    const int w = info->squareWidth, h = info->squareHeight;
    int centreX = -1, centreY = -1;
    if (item)
        CentreSums(item, options, &centreX, &centreY);
    const COLORREF printColour = options.GetPrintColour();
    // A horizontal offset adds one column line and a vertical offset takes one away. With right at
    // 10 the last line is 11 in the first case and 9 in the second.
    const int lastColumn = right + (offsetX ? 1 : 0) - (offsetY ? 1 : 0);
    for (int i = l; i <= lastColumn; ++i)
        FillColumnLine(device, LineKindAt(info, i, centreX, mask->GetGridOriginX(), printColour),
                       offsetX + (i - l) * w, (firstRow - t) * h, (lastRow - t) * h + 1);
    // The horizontal offset also costs the last row line.
    const int rowEnd = lastRow - (offsetX ? 1 : 0);
    // Row lines start at 0 even when the columns are offset, and run to the far edge of the extra
    // half column. Ten squares of 20 units give 201, or 221 with the offset.
    const int width = (right + (offsetX ? 1 : 0) - l) * w + 1;
    for (int j = firstRow; j <= rowEnd; ++j)
        FillRowLine(device, LineKindAt(info, j, centreY, mask->GetGridOriginY(), printColour),
                    offsetY + (j - t) * h, 0, width);
}

void DrawCanvasPrintGrid(COutputDevice* device, const CPrintPageInfo* info, int l, int t, int right, int firstRow,
                         int lastRow, int offsetX, int offsetY, BOOL crosses)
{
    CTavelDoc* document = GetActiveDocument();
    if (!device || !info || !document)
        return;
    const int weight = GetGrid1Weight();
    // The canvas look follows the weight of ordinary lines alone, so switching those off removes
    // the whole grid.
    if (weight == 0)
        return;
    const COLORREF printColour = document->GetPrintOptions().GetPrintColour();
    GridLineKind ordinary;
    ordinary.width = info->gridLineWidth;
    ordinary.colour = weight == 1 ? FaintPrintColour(printColour) : printColour;
    ordinary.drawn = true;
    const CCellMask* mask = document;
    if (!mask->IsEmpty()) {
        // Passing no item is harmless to the look here, because the ordinary kind is used for all
        // pieces and the centre is never consulted.
        DrawMaskedGridPieces(device, nullptr, info, l, t, right, firstRow, lastRow, offsetX, offsetY, crosses,
                             &ordinary);
        return;
    }
    const int w = info->squareWidth, h = info->squareHeight;
    // How far the corners of a square are cut: a square 24 units wide gives 2, and one under 10
    // units gives 0.
    const int inset = w / 10;
    // A GDI pen of width 0 is one pixel wide at any scale. The grid line width of the page counts
    // for masked designs alone.
    CPen pen(PS_SOLID, 0, ordinary.colour);
    CPen* old = device->SelectPen(&pen);
    for (int j = firstRow; j <= lastRow - (offsetX ? 1 : 0); ++j) {
        for (int i = l; i <= right - (offsetY ? 1 : 0); ++i) {
            const int x = offsetX + (i - l) * w, y = offsetY + (j - t) * h;
            // Both corners are packed into 16 bit halves, so the page coordinates must fit in 16
            // bits.
            device->DrawChamferedRect(MAKELONG((WORD)x, (WORD)y), MAKELONG((WORD)(x + w), (WORD)(y + h)), inset);
        }
    }
    // The old pen has to go back before the local one is destroyed at the end of the function.
    device->SelectPen(old);
}

void DrawGridNumbers(COutputDevice* device, const CPrintPageItem* item, int l, int r, int t, int b, int m, int o,
                     int squareWidth, int squareHeight)
{
    CTavelDoc* document = GetActiveDocument();
    if (!device || !device->GetDC() || !item || !document)
        return;
    const CPrintOptions& options = document->GetPrintOptions();
    const int type = document->GetDesignType();
    // Design types 2 and 64 number their rows; the other types number grid lines. The two have
    // separate print options.
    const bool knitting = type == 2 || type == 64;
    if (knitting ? !options.GetShowNumbers() : !options.GetPrintGridLineNumbers())
        return;
    // Must stand before the first measurement, since the extents below are those of the font on
    // the device.
    CFontSelection font(device->GetDC(), document, nullptr, -1, 0.0);
    const int digitHeight = device->GetTextExtent("1234567890").cy;
    // Used for knitting rows alone. Digits as tall as a square would run into each other, so 12
    // unit digits on 10 unit squares number every fifth row.
    const int step = digitHeight >= squareHeight ? 5 : 1;
    // A twentieth of an inch of the output, which for a picture file is
    // its own resolution rather than the screen context it is drawn on.
    const int gap = GetPrintLogPixelsX(device->GetDC()) / 20;
    const int chartWidth = (r - l) * squareWidth;
    CString text;
    if (!knitting) {
        // Every tenth line counted from the grid origin, as the heavy lines
        // are, so that a cropped or extended chart, whose origin moved with
        // its stitches, keeps its numbers on its heavy lines; a number
        // counted from the grid's first line would stand on a thin line
        // there. The number is the line's own index, and only the chart's
        // lines take one, not those of the blank border round it.
        const CCellMask& mask = *document;
        const int designWidth = document->GetWidth(), designHeight = document->GetHeight();
        // Both ends are cut to the page and to the chart. Line designHeight is included because it
        // closes the last row, though it stands on this page only if o lies beyond it.
        for (int j = std::max(m, 0); j < o && j <= designHeight; ++j) {
            if ((j - mask.GetGridOriginY()) % 10 != 0)
                continue;
            text.Format("%d", j);
            const CSize size = device->GetTextExtent(text);
            // Centred on the line itself, not on the row below it.
            const int y = (j - t) * squareHeight - size.cy / 2;
            // Negative x lies to the left of the chart. Taking off the text's own width lines the
            // numbers up by their right ends.
            device->TextOut(-size.cx - gap, y, text);
            device->TextOut(chartWidth + gap, y, text);
        }
        for (int i = std::max(l, 0); i < r && i <= designWidth; ++i) {
            if ((i - mask.GetGridOriginX()) % 10 != 0)
                continue;
            text.Format("%d", i);
            const CSize size = device->GetTextExtent(text);
            const int x = (i - l) * squareWidth - size.cx / 2;
            device->TextOut(x, -size.cy - gap, text);
            device->TextOut(x, (b - t) * squareHeight + gap, text);
        }
        return;
    }
    CAnnotationSet& annotations = document->GetAnnotations();
    // Annotation text outside the design takes up rows of the print area, but only when
    // annotations are printed.
    const int above = options.GetPrintAnnotations() ? annotations.GetTopOutsideTextSpace() : 0;
    const int below = options.GetPrintAnnotations() ? annotations.GetBottomOutsideTextSpace() : 0;
    // A knitter's rows are the design's: the blank border round it is no
    // row of knitting and takes no number.
    const int border = GetPrintAreaBorder();
    const int firstRow = item->printArea.top + above + border, endRow = item->printArea.bottom - below - border;
    // Both ways count from 1. With firstRow 2 and endRow 12, row 2 is number 1 from the top or 10
    // from the bottom, and row 11 is 10 or 1.
    const auto rowNumber = [&](int j) { return options.GetNumberFromTop() ? j - firstRow + 1 : endRow - j; };
    const auto numberSide = [&](BOOL odd, BOOL even, int x0, bool left) {
        for (int j = std::max(m, firstRow); j < std::min(o, endRow); ++j) {
            const int n = rowNumber(j);
            const bool isOdd = n % 2 != 0;
            // An odd number needs the odd option and an even number the even one. With a step of 5
            // and odd numbers alone, rows 5, 15 and 25 remain.
            if (!((even || isOdd) && (odd || !isOdd)) || n % step != 0)
                continue;
            text.Format("%d", n);
            const CSize size = device->GetTextExtent(text);
            // Knitting numbers name rows, so they are centred in the square's height. On the left
            // they end at the gap and x0 is not used.
            device->TextOut(left ? -size.cx - gap : x0, (j - t) * squareHeight + (squareHeight - size.cy) / 2, text);
        }
    };
    // Numbers go beside the outer edges of the whole chart, so a page from the middle has none.
    if ((options.GetNumberLeftOdd() || options.GetNumberLeftEven()) && l == item->printArea.left)
        numberSide(options.GetNumberLeftOdd(), options.GetNumberLeftEven(), 0, true);
    if ((options.GetNumberRightOdd() || options.GetNumberRightEven()) && r == item->printArea.right)
        numberSide(options.GetNumberRightOdd(), options.GetNumberRightEven(), chartWidth + gap, false);
}

void DrawCentreArrows(COutputDevice* device, const CPrintPageItem* item, int l, int r, int m, int o, int t, int b,
                      int rowsAbove, int squareWidth, int squareHeight)
{
    CTavelDoc* document = GetActiveDocument();
    if (!device || !item || !document)
        return;
    const CPrintOptions& options = document->GetPrintOptions();
    const COLORREF colour = options.GetPrintColour();
    // A sixth of the smaller side, rounded up: a 20 unit square gives 4, and the pen never falls
    // to 0 for a real square.
    CPen pen(PS_SOLID, (std::min(squareWidth, squareHeight) + 5) / 6, colour);
    CBrush brush(colour);
    CPen* oldPen = device->SelectPen(&pen);
    CBrush* oldBrush = device->SelectBrush(&brush);
    const bool punched = document->GetDesignType() == 256;
    const int style = options.GetCentreArrowStyle();
    int cx = 0, cy = 0;
    CentreSums(item, options, &cx, &cy);
    // The page bounds are doubled to match the half squares. The range is half open: with rows 0
    // to 50, a sum of 99 is on this page and 100 belongs to the next, so one centre is not marked
    // twice.
    const bool rowOnPage = 2 * m <= cy && cy < 2 * o;
    const bool columnOnPage = 2 * l <= cx && cx < 2 * r;
    int x = 0, y = 0;
    if (rowOnPage) {
        // Multiplied before halving to keep the half square: a sum of 45 with t at 0 and 20 unit
        // squares gives 450, the middle of row 22.
        y = (cy - 2 * t + 2 * rowsAbove) * squareHeight / 2;
        // The tip stands one square inside the chart's edge, or two for type 256.
        if (l == item->printArea.left)
            DrawCentreArrow(device, style, squareWidth * (punched ? 2 : 1), y, squareWidth, squareHeight, 0);
        // The right edge also counts as reached when the page stops one column short of the print
        // area.
        if (r == item->printArea.right || r == item->printArea.right - 1)
            DrawCentreArrow(device, style, squareWidth * (r - l) - squareWidth * (punched ? 2 : 1), y, squareWidth,
                            squareHeight, 2);
    }
    if (columnOnPage) {
        x = (cx - 2 * l) * squareWidth / 2;
        if (t == item->printArea.top)
            DrawCentreArrow(device, style, x, squareHeight * (punched ? 2 : 1) + rowsAbove * squareHeight,
                            squareWidth, squareHeight, 1);
        if (b == item->printArea.bottom)
            DrawCentreArrow(device, style, x,
                            squareHeight * (o - m) + rowsAbove * squareHeight - squareHeight * (punched ? 2 : 1),
                            squareWidth, squareHeight, 3);
    }
    // x and y are both set only when the centre's row and column are on this page.
    if (rowOnPage && columnOnPage)
        DrawCentreMark(device, options.GetCentreMarkStyle(), x, y, squareWidth, squareHeight);
    device->SelectBrush(oldBrush);
    device->SelectPen(oldPen);
}

// Draws with the caller's pen and brush; x and y are the tip. Styles 1 and 5 are filled heads, 2
// is a closed outline, 3 and 4 are open, and 4 and 5 have a tail.
void DrawCentreArrow(COutputDevice* device, int style, int x, int y, int w, int h, int direction)
{
    if (!device || style <= 0 || style > 5)
        return;
    // Tailed arrows move one square further on to make room for the tail. With w and x both 20, a
    // right arrow has its tip at 40 and its tail starts at 0.
    if (style >= 4) {
        const int dx[4] = {w, 0, -w, 0}, dy[4] = {0, h, 0, -h};
        x += dx[direction & 3];
        y += dy[direction & 3];
    }
    const int w3 = w / 3, w23 = w * 2 / 3, h3 = h / 3, h23 = h * 2 / 3;
    POINT wing1{}, wing2{}, tail{};
    // Wings and tail lie behind the tip, so each direction puts them on the opposite side.
    switch (direction & 3) {
    case 0: wing1 = {x - w23, y + h3}, wing2 = {x - w23, y - h3}, tail = {x - 2 * w, y}; break;
    case 1: wing1 = {x + w3, y - h23}, wing2 = {x - w3, y - h23}, tail = {x, y - 2 * h}; break;
    case 2: wing1 = {x + w23, y + h3}, wing2 = {x + w23, y - h3}, tail = {x + 2 * w, y}; break;
    default: wing1 = {x + w3, y + h23}, wing2 = {x - w3, y + h23}, tail = {x, y + 2 * h}; break;
    }
    const POINT tip{x, y};
    if (style == 1 || style == 5) {
        const POINT head[3] = {wing1, tip, wing2};
        device->Polygon(head, 3);
    }
    device->MoveTo(wing1.x, wing1.y);
    device->LineTo(tip.x, tip.y);
    device->LineTo(wing2.x, wing2.y);
    if (style == 1 || style == 2 || style == 5)
        device->LineTo(wing1.x, wing1.y);
    if (style >= 4) {
        device->MoveTo(tip.x, tip.y);
        device->LineTo(tail.x, tail.y);
    }
}

void DrawCentreMark(COutputDevice* device, int style, int x, int y, int w, int h)
{
    if (!device)
        return;
    // Two units smaller than the square, to stay clear of the grid lines around it. A 20 unit
    // square gives a mark from x - 9 to x + 9.
    const int wp = w - 2, hp = h - 2;
    const int left = x - wp / 2, top = y - hp / 2, right = left + wp;
    switch (style) {
    case 1: {
        CBrush grey(RGB(0x80, 0x80, 0x80));
        CBrush* old = device->SelectBrush(&grey);
        const POINT box[4] = {{left, top}, {right, top}, {right, top + hp}, {left, top + hp}};
        device->Polygon(box, 4);
        device->SelectBrush(old);
        break;
    }
    case 2: {
        // The ring is drawn about (x, y - r): centred on (x, y).
        const int radius = std::min(wp / 2, hp / 2);
        DrawPrintRing(device->GetSafeHdc(), x, y + radius, radius);
        break;
    }
    case 3:
        device->MoveTo(left, top);
        // GDI leaves out the end point of a line, so the strokes aim one unit past the corner.
        device->LineTo(left + wp + 1, top + hp + 1);
        device->MoveTo(right, top);
        device->LineTo(left - 1, top + hp + 1);
        break;
    default: break;
    }
}
