/*
 * Decides what one page of a printout holds and draws it. RenderPrintPage sends worksheets, page
 * layouts and garment instructions to their own renderers; for other designs BuildPrintPageItem
 * describes the page and RenderDesignPage draws it. The description comes either from a single
 * page or from a grid of tiles that overlap. Building also writes the page and key offsets into
 * the page info, so the same info must be passed to both steps.
 */
#include "printing/print_page_renderer.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "embroidery/machine_worksheet.h"
#include "foundation/program_settings.h"
#include "knitting/panels/garment_outline_panel.h"
#include "printing/chart_page_margins.h"
#include "printing/layout/page_layout_commands.h"
#include "printing/output_device.h"
#include "printing/print_page_state.h"
#include "printing/print_pagination.h"
#include "printing/printed_key.h"
#include "printing/printer_dc.h"
#include "printing/title_lines.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "printsettings/printer_setup.h"

#include <algorithm>
#include <cmath>

namespace {

BOOL KeyOnSeparatePages() { return GetPrintInfoItem(2, FALSE) ? TRUE : FALSE; }

void BuildSinglePage(COutputDevice* device, CPrintPageInfo* info, int page, const CPrintOptions& options, int l,
                     int t, int r, int b, CPrintPageItem* item)
{
    const int what = GetPrintOption(0);
    // As the tests here use it, 0 means no key beside the design, 2 a first page without the
    // design, and 1 both.
    if (page == 1 && what != 2) {
        item->isDesignPage = 1;
        // Nothing is shared with a neighbouring page, so the three areas are equal and the overlap
        // shade is white.
        item->cells = item->ownArea = item->printArea = MakePrintCellRect(l, t, r, b);
        item->overlapShade = RGB(255, 255, 255);
        item->pageNumber = 1;
        item->firstKeyPage = 1;
        item->hasKey = !KeyOnSeparatePages() && what != 0;
        // The two lines are switched on here only when the key does not share the page.
        item->copyrightLine = item->hasKey ? 0 : (SHORT)(GetPrintOption(11) != 0);
        item->designedByLine = item->hasKey ? 0 : (SHORT)(options.GetPrintDesignedBy() != 0);
        // Half of the width the cells leave free: 4500 pixels with 70 cells of 60 pixels leave
        // 300, so the offset is 150. The key can take the same offset, which lines it up with the
        // chart.
        const int offset = (info->printableWidth - (r - l) * info->squareWidth) / 2;
        if (options.GetCentreAcross())
            info->pageOffsetX = offset;
        if (options.GetCentreKey())
            info->keyOffsetX = offset;
        if (options.GetCentreDown()) {
            info->pageOffsetY = (info->printableHeight - (b - t) * info->squareHeight) / 2;
            // The key stands on the same page, so half its height moves the chart up. The call
            // takes pageOffsetX, which must therefore be set before it.
            if (item->hasKey)
                info->pageOffsetY -=
                    DrawPrintKey(device, 0, GetChartPrintableHeight(device->GetDC()), info->pageOffsetX, 0, 0, FALSE) / 2;
            if (GetPrintInfoItem(0, TRUE)) {
                const int title = DrawTitleLine(device, 0, 0, FALSE);
                // A title moves the chart up by about a quarter of its height: 40 gives 20 - 10 =
                // 10.
                info->pageOffsetY -= title / 2 - title / 4;
            }
        }
        return;
    }
    item->isDesignPage = 0;
    item->hasKey = 1;
    item->pageNumber = (SHORT)page;
    item->printArea = MakePrintCellRect(l, t, r, b);
    item->copyrightLine = item->designedByLine = 0;
    // With the key on separate pages it starts on page 2, after the design; otherwise page 1
    // already counts as its first page.
    item->firstKeyPage = page > 1 && KeyOnSeparatePages() && what == 1 ? 2 : 1;
}

BOOL BuildTiledPage(CPrintPageInfo* info, int page, const CPrintOptions& options, int l, int t, int r, int b,
                    CPrintPageItem* item)
{
    const int overlap = options.GetPageOverlap();
    int across = 1, down = 1, pagesAcross = 1, pagesDown = 1;
    GetTiledPageGrid(info, l, t, r, b, &across, &down, &pagesAcross, &pagesDown);
    // Half the cells that the grid can hold beyond the print area. Three pages of 70 new cells
    // with an overlap of 5 hold 215, so an area of 200 cells is shifted by 15 / 2 = 7.
    const int shiftAcross = options.GetCentreAcross() ? (pagesAcross * across + overlap + l - r) / 2 : 0;
    const int shiftDown = options.GetCentreDown() ? (pagesDown * down + overlap + t - b) / 2 : 0;
    const int what = GetPrintOption(0);
    const bool numberedAcross = GetPrintPagesAcross() != 0;
    for (int a = 0; a < pagesAcross; ++a) {
        for (int bRow = 0; bRow < pagesDown; ++bRow) {
            // In a grid of 3 across and 2 down, the middle page of the second row is number 5 when
            // counted across and 4 when counted down.
            const int number = numberedAcross ? bRow * pagesAcross + a + 1 : a * pagesDown + bRow + 1;
            if (number != page)
                continue;
            // Each page starts one step after the last and runs on by the overlap, except at the
            // far edge. In the example of 200 cells without a shift, the columns are 0 to 75, 70
            // to 145 and 140 to 200; shifted by 7 they are 0 to 68, 63 to 138 and 133 to 200.
            int left = a * across + l, top = bRow * down + t;
            int right = a == pagesAcross - 1 ? r : (a + 1) * across + l + overlap;
            int bottom = bRow == pagesDown - 1 ? b : (bRow + 1) * down + t + overlap;
            // Centring moves the first page column's cells right on its
            // page and the others' cells left; the last page column still
            // reaches the print area's edge, its spare cells now beyond it.
            if (a == 0)
                info->pageOffsetX = shiftAcross * info->squareWidth;
            else
                left -= shiftAcross;
            if (a != pagesAcross - 1)
                right -= shiftAcross;
            if (bRow == 0)
                info->pageOffsetY = shiftDown * info->squareHeight;
            else
                top -= shiftDown;
            if (bRow != pagesDown - 1)
                bottom -= shiftDown;
            item->isDesignPage = 1;
            item->cells = MakePrintCellRect(left, top, right, bottom);
            // The cells repeated from the page before are left out, so the own areas meet without
            // gaps: the second column above owns 68 to 138 and the third 138 to 200.
            item->ownArea = MakePrintCellRect(a > 0 ? left + overlap : left, bRow > 0 ? top + overlap : top, right,
                                              bottom);
            item->printArea = MakePrintCellRect(l, t, r, b);
            // The last tile has the highest page number in both ways of counting, so the key
            // follows the whole design.
            item->hasKey = a == pagesAcross - 1 && bRow == pagesDown - 1 && !KeyOnSeparatePages() && what != 0;
            item->copyrightLine = (SHORT)(GetPrintOption(11) != 0);
            item->designedByLine = (SHORT)(options.GetPrintDesignedBy() != 0);
            item->overlapShade = GetPrintOverlapShade();
            item->pageNumber = (SHORT)page;
            item->firstKeyPage = 1;
            return TRUE;
        }
    }
    // Pages past the grid carry the key. For a grid of 3 by 2 the first of them is page 7.
    if (page > pagesAcross * pagesDown && what != 0) {
        item->isDesignPage = 0;
        item->hasKey = 1;
        item->pageNumber = (SHORT)page;
        item->printArea = MakePrintCellRect(l, t, r, b);
        item->firstKeyPage = (SHORT)(pagesAcross * pagesDown + 1);
        return TRUE;
    }
    // No such page exists, and the caller then draws nothing.
    return FALSE;
}

} // namespace

void GetTiledPageGrid(const CPrintPageInfo* info, int l, int t, int r, int b, int* cellsAcross, int* cellsDown,
                      int* pagesAcross, int* pagesDown)
{
    CTavelDoc* document = GetActiveDocument();
    const int overlap = document ? document->GetPrintOptions().GetPageOverlap() : 0;
    // Cells per inch. Without a document, or when fitting to one page, 10 is used.
    const double spi =
        !document || document->GetPrintOptions().IsFitToOnePage() ? 10.0 : document->GetPrintOptions().GetPrintoutSize();
    *cellsAcross = std::max(1, (int)(info->designAreaWidth * spi / std::max(1, info->resolutionX)) - overlap);
    *cellsDown = std::max(1, (int)(info->designAreaHeight * spi / std::max(1, info->resolutionY)) - overlap);
    *pagesAcross = std::max(1, (r - l - overlap + *cellsAcross - 1) / *cellsAcross);
    *pagesDown = std::max(1, (b - t - overlap + *cellsDown - 1) / *cellsDown);
}

BOOL BuildPrintPageItem(COutputDevice* device, CPrintPageInfo* info, int page, CPrintPageItem* item)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !info || !item)
        return FALSE;
    // The builders set only the offsets they need, so values left from an earlier page must be
    // cleared first.
    info->pageOffsetX = info->pageOffsetY = info->keyOffsetX = 0;
    int l = 0, t = 0, r = 0, b = 0;
    GetPrintArea(&l, &t, &r, &b);
    const CPrintOptions& options = document->GetPrintOptions();
    if (!GetPrintOption(5)) {
        // A single page takes only the whole cells that fit its width: 4500 pixels at 60 a cell
        // show at most 75 columns. The height is not cut here.
        r = std::min(r, l + info->printableWidth / std::max(1, info->squareWidth));
        BuildSinglePage(device, info, page, options, l, t, r, b, item);
        return TRUE;
    }
    return BuildTiledPage(info, page, options, l, t, r, b, item);
}

void RenderGarmentPage(COutputDevice* device, int page)
{
    CTavelDoc* document = GetActiveDocument();
    CGarmentInstructionsPiece* instructions = document ? document->GetInstructionsPiece() : nullptr;
    if (!device || !device->GetDC() || !instructions)
        return;
    // The area comes from the context being drawn on, and both calls below must use the same one,
    // or the count would not match the drawn pages.
    const RECT area = GetPageContentRect(device->GetDC());
    // A file's page need not be the printer's: the pages are counted where
    // they are drawn, so that a file job knows how many follow.
    SetPrintOption(9, instructions->PrintPage(device, area, 1, FALSE));
    // The first call, with FALSE, supplied the count; this one draws the page asked for.
    instructions->PrintPage(device, area, page, TRUE);
}

void RenderPrintPage(COutputDevice* device, CPrintPageInfo* info, int page, int mode, double scale)
{
    CTavelDoc* document = GetActiveDocument();
    if (!device || !info || !document)
        return;
    // The order of the tests matters: a worksheet print is recognised before the design's own type
    // is looked at. The scale reaches only the layout renderer, and the mode only the chart pages
    // below.
    if (IsMachineWorksheetPrint()) {
        RenderMachineWorksheetPage(device, page, *info);
        return;
    }
    if (document->IsPageLayoutType()) {
        RenderLayoutPrintPage(device, page, scale);
        return;
    }
    if (document->GetDesignType() == 0x800000) {
        RenderGarmentPage(device, page);
        return;
    }
    // The layers chosen for printing stand in for the displayed ones while
    // the page is drawn.
    CPrintLayerScope layers;
    CPrintPageItem item;
    SetPrintClipDisabled(mode != 0);
    // The info is made current before the item is built, because building can already call the key
    // and title drawing for their heights.
    SetCurrentPrintPageInfo(info);
    if (BuildPrintPageItem(device, info, page, &item))
        RenderDesignPage(&item, info, device);
}
