/*
 * Turns a measured page and the print choices into page counts, and works out how many squares per
 * inch let a design fit one page. CalcPageCount refreshes the metrics, gathers the options, lets
 * CountPrintedCells find the cells to print, hands both to CountPrintPages and stores the two
 * totals back in the options. The counting is done in squares, page inches times squares per inch;
 * key and title heights arrive in device units and are divided by the resolution first.
 */
#include "printsettings/print_page_count.h"

#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/annotation_set.h"
#include "printing/printer_dc.h"
#include "printsettings/print_page_metrics.h"
#include "view/framing_settings.h"

#include <algorithm>

CPrintPageCount CountPrintPages(const CPrintPageMetrics& page, const CPrintPageCountInput& input)
{
    CPrintPageCount count;
    // The user's choice is only a start: a key longer than one page, or one marked for its own
    // pages, forces the separation whatever was ticked.
    bool separateKey = input.separateKey || page.keyPageCount > 1 || page.keyOnOwnPages;
    int pages = 1;
    if (input.squaresPerInch > 0.001) {
        const double s = input.squaresPerInch;
        double ph = page.pageHeight;
        if (input.copyrightOnChart)
            ph -= page.copyrightHeight;
        if (input.designedByOnChart)
            ph -= page.designedByHeight;
        int w = input.cellsAcross;
        int h = input.cellsDown;
        // The guide, the abbreviated key and the title take height only once the design fills or
        // passes the page in one direction. On 8 inches at 10 squares per inch the limit is
        // (int)79.5, so 79 cells across already count as filling it.
        if (w >= (int)(page.pageWidth * s - 0.5) || h >= (int)(s * ph - 0.5)) {
            if (input.pageGuide)
                ph -= 0.75;
            if (input.abbreviatedKey)
                ph -= page.abbreviatedKeyHeight;
            if (input.titleAboveGrid)
                ph -= (double)page.titleHeight / page.resolutionY;
        }
        // Neighbouring pages repeat the overlap, so each page adds its capacity less the overlap.
        // An 8 x 10 inch page at 10 squares with overlap 2 gives 78 across and 98 down.
        const int across = (int)(page.pageWidth * s - input.overlap);
        const int down = (int)(s * ph - input.overlap);
        int extra = input.copyrightOnChart ? (int)page.copyrightHeight : 0;
        if (input.designedByOnChart)
            extra = (int)(extra + page.designedByHeight);
        const int downFull = (int)((extra + ph) * s - input.overlap);
        // The first page's repeated cells are taken off the design as well; at least one cell
        // stays, so an empty design still counts as one page.
        w = std::max(1, w - input.overlap);
        h = std::max(1, h - input.overlap);
        // Rounds up in both directions: 200 x 150 cells with overlap 2 leave 198 x 148, and steps
        // of 78 and 98 give 3 x 2 = 6 pages. A page with no room for a single new cell answers 999
        // instead of dividing by zero.
        pages = across < 1 || down < 1 ? 999 : ((w + across - 1) / across) * ((h + down - 1) / down);
        // A design that fits alone may not fit together with its key. A key of 600 units at 300
        // per inch takes 20 squares at 10 per inch, so with 98 squares down a design of more than
        // 78 sends the key to its own page.
        if (pages == 1 && !separateKey && input.what != 0 && h > downFull - page.keyHeight * s / page.resolutionY)
            separateKey = true;
    }
    count.designPages = pages;
    count.totalPages = pages;
    // A key sharing the design's page adds nothing to the total. For a design without a key,
    // designSpansPages stays FALSE however many pages it takes.
    if ((pages > 1 || separateKey) && input.what != 0) {
        count.totalPages = pages + page.keyPageCount;
        count.designSpansPages = pages > 1 ? TRUE : FALSE;
    }
    // Key only replaces the total, but designPages keeps the figure worked out above.
    if (input.what == 2) {
        count.totalPages = page.keyPageCount;
        count.designSpansPages = FALSE;
    }
    count.separateKey = separateKey ? TRUE : FALSE;
    return count;
}

// Takes the shared key off the height and leaves the rest to the CFitPage overload, which also
// copes with a height that has become zero or negative.
int CountFitToOnePage(const CPrintPageMetrics& page, BOOL keyOnDesignPage, int across, int down, double factor)
{
    CFitPage fit;
    fit.width = page.printableWidth;
    fit.height = page.printableHeight - (keyOnDesignPage ? page.keyHeight : 0);
    fit.resolutionX = page.resolutionX;
    fit.resolutionY = page.resolutionY;
    return CountFitToOnePage(fit, across, down, factor);
}

CFitPage WizardFitPage(HDC printer)
{
    CFitPage page;
    if (printer) {
        page.width = GetPrintableWidth(printer);
        page.height = GetPrintableHeight(printer);
        // A stand-in page for printing to a file has dots per inch of its own.
        page.resolutionX = GetPrintLogPixelsX(printer);
        page.resolutionY = GetPrintLogPixelsY(printer);
    }
    return page;
}

int CountFitToOnePage(const CFitPage& page, int across, int down, double factor)
{
    // A key taller than the page leaves no room: count on one device unit
    // rather than divide by nothing.
    const double inchesAcross = (double)std::max(1, page.width) / std::max(1, page.resolutionX);
    const double inchesDown = (double)std::max(1, page.height) / std::max(1, page.resolutionY);
    // The direction needing more squares per inch decides, and the added 1 makes up for the
    // truncation. For 100 x 140 cells on 8 x 11 inches, 101 / 8 and 141 / 11 both truncate to 12,
    // giving 13.
    return std::max((int)((across + 1) / inchesAcross * factor), (int)((down + 1) / inchesDown * factor)) + 1;
}

void CountPrintedCells(CTavelDoc* document, CPrintedCellsChoice& choice, int* across, int* down)
{
    CAnnotationSet& annotations = document->GetAnnotations();
    if (choice.selectedAreaOnly) {
        *across = choice.area.right - choice.area.left;
        *down = choice.area.bottom - choice.area.top;
    } else if (choice.wholeGrid) {
        *across = GetActiveDesignWidth();
        *down = GetActiveDesignHeight();
    } else {
        // A reference on purpose: the widening by the frame is written back into the caller's
        // choice.
        RECT& used = choice.usedExtent;
        CFramingSettings& framing = document->GetFramingSettings();
        int fl = 0, ft = 0, fr = 0, fb = 0;
        if (choice.printFrame && framing.GetShowFrame() && framing.GetFramedSize(&fl, &ft, &fr, &fb)) {
            used.left = std::min<LONG>(used.left, fl);
            used.top = std::min<LONG>(used.top, ft);
            used.right = std::max<LONG>(used.right, fr);
            used.bottom = std::max<LONG>(used.bottom, fb);
        }
        // Annotations widen these local copies, not the caller's extent, and each axis counts only
        // if its bounds are not empty. The border is then added on both sides: columns 10 to 60
        // with a border of 3 make 56.
        int l = used.left, t = used.top, r = used.right, b = used.bottom;
        int al = 0, at = 0, ar = 0, ab = 0;
        if (choice.printAnnotations && annotations.GetAnnotationBounds(al, at, ar, ab)) {
            if (al < ar)
                l = std::min(l, al), r = std::max(r, ar);
            if (at < ab)
                t = std::min(t, at), b = std::max(b, ab);
        }
        *across = r - l + 2 * choice.border;
        *down = b - t + 2 * choice.border;
    }
    // The space for outside text is added to the height in all three cases, a selected area
    // included.
    if (choice.printAnnotations)
        *down += annotations.GetOutsideTextSpace();
}

BOOL CPrintOptions::CalcPageCount()
{
    m_metrics.Update(*this, FALSE);
    CTavelDoc* document = GetActiveDocument();
    CPrintPageCountInput input;
    input.squaresPerInch = m_printoutSize;
    input.what = m_options[0];
    input.overlap = GetPageOverlap();
    input.separateKey = m_infoItems[2];
    input.copyrightOnChart = m_options[11];
    input.designedByOnChart = document ? document->GetPrintOptions().GetPrintDesignedBy() : FALSE;
    input.pageGuide = m_showPageOrderGuide || m_showPageNumbers;
    input.abbreviatedKey = m_abbreviatedKey != 0;
    input.titleAboveGrid = m_infoItems[0];
    // Without a document the cells stay 0 x 0, which CountPrintPages raises to one cell.
    if (document) {
        CPrintedCellsChoice cells;
        // The selection counts only while a print area exists; otherwise the whole grid or the
        // used extent is taken.
        cells.selectedAreaOnly = m_printSelectedAreaOnly && HasPrintAreaRect();
        cells.area = m_printArea;
        // These options' own choice: the Print Wizard counts its working
        // copy before the document takes it.
        cells.wholeGrid = m_options[4];
        cells.usedExtent = m_metrics.usedExtent;
        cells.printAnnotations = m_printAnnotations;
        cells.border = m_blankBorderWidth;
        CountPrintedCells(document, cells, &input.cellsAcross, &input.cellsDown);
    }
    const CPrintPageCount count = CountPrintPages(m_metrics, input);
    m_options[9] = count.totalPages;
    m_options[18] = count.designPages;
    return count.designSpansPages;
}
