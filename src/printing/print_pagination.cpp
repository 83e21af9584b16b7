/*
 * Works out the layout of a printout: the size of a chart square and of its lines in device
 * pixels, and the range of cells to print. CalcPrintPageInfo asks the key, title and line routines
 * for their heights and takes these off the printable height. What remains goes to
 * CalcStitchesPerPage through info->printableHeight, so the resolutions and the printable width
 * must be in info by then. GetPrintArea works apart from this, in cells, from the active design
 * and the document's options.
 */
#include "printing/print_pagination.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/config_file.h"
#include "foundation/program_settings.h"
#include "lines/annotation_set.h"
#include "platform/gdi/cdc.h"
#include "printing/chart_page_margins.h"
#include "printing/output_device.h"
#include "printing/print_page_state.h"
#include "printing/printed_key.h"
#include "printing/printer_dc.h"
#include "printing/title_lines.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "printsettings/printer_setup.h"
#include "text/font_selection.h"
#include "view/framing_settings.h"

#include <algorithm>
#include <cstdlib>

namespace {

// How far an aspect lies from square: a when a >= 1, else 1 / a.
double SquareDeviation(double aspect)
{
    // Puts both directions on one scale, so that 0.8 and 1.25 count as equally far from square and
    // the loops below can compare them.
    return aspect >= 1.0 ? aspect : 1.0 / aspect;
}

double SquareAspect(int width, int height, int resolutionX, int resolutionY)
{
    // Pixels are divided by the resolution first, because a printer may have different resolutions
    // across and down: 30 x 15 pixels at 600 x 300 is a true square.
    return ((double)width / resolutionX) / ((double)height / resolutionY);
}

// The printed line widths for symbols of width s (rows of known sizes,
// else in proportion to s).
void SetPrintLineWidths(CPrintPageInfo* info, int designType)
{
    // Reads symbolWidth, so the symbol size must be set before this is called. Each product is
    // taken before its division to keep the fraction: a setting of 3 at s = 10 gives 30 / 20 = 1.
    const int g1 = GetGrid1Lines(), g5 = GetGrid5Lines(), g10 = GetGrid10Lines(), m = GetCentreLines();
    const int b = designType == 4 ? GetBstitchLinesPercent() * 15 / 100 : GetBstitchLines();
    const int s = info->symbolWidth;
    int grid = g1, grid5 = g5, grid10 = g10, centre = m, backstitch = b;
    switch (s) {
    case 5: grid5 = g5 / 2; grid10 = g10 / 3; centre = m / 3; backstitch = b * 2 / 8; break;
    case 7: grid5 = g5 / 2; grid10 = g10 / 3; centre = m / 3; backstitch = b * 3 / 8; break;
    case 16: grid5 = g5 / 2; grid10 = g10 * 2 / 3; centre = m * 2 / 3; backstitch = b * 4 / 8; break;
    case 25: backstitch = b * 6 / 8; break;
    case 34: break;
    default:
        grid = g1 * s / 20;
        grid5 = g5 * s / 20;
        grid10 = g10 * s / 20;
        centre = m * s / 20;
        backstitch = b * s / 20;
        break;
    }
    info->gridLineWidth = std::max(1, grid);
    info->grid5Width = std::max(1, grid5);
    info->grid10Width = std::max(1, grid10);
    info->backstitchWidth = std::max(2, backstitch);
    // A centre line setting of 0 stays 0, while a positive one that scales down to nothing is kept
    // at one pixel. The other lines have a minimum whatever their setting.
    info->centreLineWidth = m > 0 ? std::max(1, centre) : centre;
}

} // namespace

// First fits the squares to the space, then trims the longer side towards a true square, and last
// lets a fixed printout size or option 5 replace that result. Symbol and line sizes come at the
// end because they follow from the final square.
void CalcStitchesPerPage(CPrintPageInfo* info, int columns, int rows)
{
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    int width = (info->printableWidth - 1) / columns;
    int height = (info->printableHeight - 1) / rows;
    // Keeps a small design from filling the page with huge squares: a fifth of an inch at most,
    // which is 60 pixels at 300 per inch.
    if (IsFullPagePrinting()) {
        width = std::min(width, info->resolutionX / 5);
        height = std::min(height, info->resolutionY / 5);
    }
    width = std::max(1, width);
    height = std::max(1, height);
    const int rx = std::max(1, info->resolutionX), ry = std::max(1, info->resolutionY);
    // Only the side that is too long shrinks, so the squares still fit the page. At 300 x 300, a
    // square of 30 x 20 has aspect 1.5 and its width drops to 20. The loop stops at the first step
    // that brings no gain.
    if (SquareAspect(width, height, rx, ry) > 1.0) {
        while (width > 1 && SquareDeviation(SquareAspect(width - 1, height, rx, ry)) <
                                SquareDeviation(SquareAspect(width, height, rx, ry)))
            --width;
    } else {
        while (height > 1 && SquareDeviation(SquareAspect(width, height - 1, rx, ry)) <
                                 SquareDeviation(SquareAspect(width, height, rx, ry)))
            --height;
    }
    info->stretchX = info->stretchY = 1.0;
    info->fineAdjust = 0;
    CTavelDoc* document = GetActiveDocument();
    const double size = document ? document->GetPrintOptions().GetPrintoutSize() : 0.0;
    // The size counts squares per inch here. At 300 pixels and size 14 the exact square is 21.43
    // pixels; width becomes 21 and stretchX 1.02, the factor that makes up for the lost fraction.
    if (document && !document->GetPrintOptions().IsFitToOnePage()) {
        width = std::max(1, (int)(rx / size));
        height = std::max(1, (int)(ry / size));
        info->stretchX = (rx / size) / width;
        info->stretchY = (ry / size) / height;
        info->fineAdjust = GetFineAdjustPrintScale();
    } else if (GetPrintOption(5)) {
        // Reached only when the document fits to one page or there is no document: ten squares to
        // the inch, whatever the number of columns and rows.
        width = std::max(1, rx / 10);
        height = std::max(1, ry / 10);
    }
    info->squareWidth = width;
    info->squareHeight = height;
    info->symbolWidth = width * 7 / 8;
    info->symbolHeight = height * 7 / 8;
    // The small symbol takes seven eighths of two thirds of the square, rounding down at each
    // step: a width of 30 gives 20, then 17, against 26 for the normal symbol.
    info->smallSymbolWidth = (width * 2 / 3) * 7 / 8;
    info->smallSymbolHeight = (height * 2 / 3) * 7 / 8;
    SetPrintLineWidths(info, document ? document->GetDesignType() : 1);
}

// The heights are taken off one by one from remaining, while printableHeight keeps the full value
// until the squares are sized. A null dc or info returns TRUE with nothing filled in.
BOOL CalcPrintPageInfo(CDC* dc, CPrintPageInfo* info, int columns, int rows)
{
    if (!dc || !info)
        return TRUE;
    HDC handle = AttribHandle(dc);
    CTavelDoc* document = GetActiveDocument();
    // The page is measured with the layers that print, as it is drawn.
    CPrintLayerScope layers;
    info->resolutionX = GetPrintLogPixelsX(handle);
    info->resolutionY = GetPrintLogPixelsY(handle);
    info->printableWidth = GetChartPrintableWidth(handle);
    info->printableHeight = GetChartPrintableHeight(handle);
    const int printableHeight = info->printableHeight;
    int remaining = printableHeight;

    COutputDevice device(dc);
    int lineHeight = 0;
    if (document) {
        CFontSelection font(dc, document, nullptr, -1, 0.0);
        TEXTMETRIC metrics{};
        dc->GetTextMetrics(&metrics);
        // Adding 0.5 rounds to the nearest pixel. Without a document lineHeight stays 0, and the
        // reserves of two lines below come to nothing.
        lineHeight = (int)((metrics.tmHeight + metrics.tmExternalLeading) *
                               document->GetPrintOptions().GetLineSpacing() +
                           0.5);
    }
    const int tiled = GetPrintOption(5);
    const int separateKey = GetPrintInfoItem(2, FALSE);
    const int what = GetPrintOption(0);
    if (!tiled && !separateKey && what != 0) {
        // The key takes room from the chart only if it needs less than three quarters of the
        // height. With 3000 pixels left, a key of 2000 is taken off, but one of 2250 or more
        // leaves the chart the full height.
        const int keyHeight = DrawPrintKey(&device, 0, printableHeight, 0, 0, 0, FALSE);
        if (keyHeight < remaining * 3 / 4)
            remaining -= keyHeight;
    }
    if (tiled || separateKey)
        remaining -= DrawAbbreviatedKey(&device, 0, 0, 0, 0, 0, 0, FALSE);
    if (document && document->GetPrintOptions().GetPrintDesignedBy())
        remaining -= DrawDesignedByLine(&device, 0, lineHeight, FALSE);
    if (GetPrintOption(11))
        remaining -= DrawCopyrightLine(&device, 0, lineHeight, FALSE);
    if (IsFullPagePrinting())
        remaining -= 2 * lineHeight;
    if (GetPrintInfoItem(0, TRUE))
        remaining -= DrawTitleLine(&device, 0, 0, FALSE);
    info->designAreaWidth = info->printableWidth;
    info->designAreaHeight = remaining;
    // Three quarters of an inch for the guide or the page numbers comes off the design area only.
    // remaining is untouched, so the size of the squares does not depend on it.
    if (tiled && document &&
        (document->GetPrintOptions().GetShowPageOrderGuide() || document->GetPrintOptions().GetShowPageNumbers()))
        info->designAreaHeight -= info->resolutionY * 3 / 4;
    info->designAreaHeight += 2 * lineHeight;
    // The squares divide the remaining height, which the printable height
    // field carries meanwhile.
    info->printableHeight = remaining;
    // A full page is sized with one more column and two more rows than the print area: 80 x 100
    // cells are fitted as 81 x 102.
    if (IsFullPagePrinting())
        CalcStitchesPerPage(info, columns + 1, rows + 2);
    else
        CalcStitchesPerPage(info, columns, rows);
    // Puts the real printable height back; otherwise users of info would see only the chart's
    // share.
    info->printableHeight = printableHeight;
    info->leftMargin = GetChartLeftMarginPixels(handle);
    info->topMargin = GetChartTopMarginPixels(handle);
    return TRUE;
}

BOOL CalcPrintPageInfo(HDC dc, CPrintPageInfo* info, int columns, int rows)
{
    return CalcPrintPageInfo(CDC::FromHandle(dc), info, columns, rows);
}

// The steps build on each other: base area, border, mount and frame, outside text, extra cells.
// The result is not clamped to the grid, so a used area starting at column 0 with a border of 2
// gives a left edge of -2.
void GetPrintArea(int* left, int* top, int* right, int* bottom)
{
    CPrintLayerScope layers;
    int l = 0, t = 0, r = GetActiveDesignWidth(), b = GetActiveDesignHeight();
    CTavelDoc* document = GetActiveDocument();
    if (document) {
        CPrintOptions& options = document->GetPrintOptions();
        const BOOL annotations = options.GetPrintAnnotations();
        CAnnotationSet& set = document->GetAnnotations();
        if (options.GetPrintSelectedAreaOnly() && options.HasPrintAreaRect()) {
            const RECT area = options.GetPrintAreaRect();
            l = area.left, t = area.top, r = area.right, b = area.bottom;
        } else if (!GetPrintOption(4)) {
            GetActiveDesignUsedArea(&l, &t, &r, &b);
            int al = 0, at = 0, ar = 0, ab = 0;
            if (annotations && set.GetAnnotationBounds(al, at, ar, ab)) {
                // Each axis is tested alone, so bounds that are empty in one direction widen the
                // area only in the other.
                if (al < ar) {
                    l = std::min(l, al);
                    r = std::max(r, ar);
                }
                if (at < ab) {
                    t = std::min(t, at);
                    b = std::max(b, ab);
                }
            }
            const int border = GetPrintAreaBorder();
            l -= border, t -= border, r += border, b += border;
        }
        CFramingSettings& framing = document->GetFramingSettings();
        // This is a union made after the border was added, so the border is not added again
        // outside the frame. Used columns 10 to 50 with a border of 2 give 8 to 52, and a frame
        // from 5 to 55 then gives 5 to 55.
        if ((options.GetPrintMount() && framing.GetShowMount()) ||
            (options.GetPrintFrame() && framing.GetShowFrame())) {
            int fl = 0, ft = 0, fr = 0, fb = 0;
            if (framing.GetFramedSize(&fl, &ft, &fr, &fb)) {
                l = std::min(l, fl), t = std::min(t, ft), r = std::max(r, fr), b = std::max(b, fb);
            }
        }
        if (annotations) {
            t -= set.GetTopOutsideTextSpace();
            b += set.GetBottomOutsideTextSpace();
        }
        // This design type gets one further cell on every side, even when a selected area or the
        // whole grid prints.
        if (document->GetDesignType() == 256)
            --l, --t, ++r, ++b;
    }
    *left = l, *top = t, *right = r, *bottom = b;
}

// The conditions mirror the branches of GetPrintArea, which adds the border only to the used area.
// Change both together, or the border reported here will differ from the one in the area.
int GetPrintAreaBorder()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || GetPrintOption(4))
        return 0;
    const CPrintOptions& options = document->GetPrintOptions();
    if (options.GetPrintSelectedAreaOnly() && options.HasPrintAreaRect())
        return 0;
    return options.GetBlankBorderWidth();
}
