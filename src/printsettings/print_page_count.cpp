#include "printsettings/print_page_count.h"

#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/annotation_set.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "printing/output_device.h"
#include "printing/printed_key.h"
#include "printing/printer_dc.h"
#include "printing/title_lines.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "view/framing_settings.h"

#include <algorithm>

namespace {

// The printer's page and the heights of what prints around the chart.
struct MeasuredPrintPage {
    int printableWidth = 2400;
    int printableHeight = 3000;
    int resolutionX = 300;
    int resolutionY = 300;
    int keyHeight = 0;
    int keyPages = 1;
    bool keyTooTall = false;
    int titleHeight = 0;
    double abbreviatedKeyHeight = 0.0;
    double copyrightHeight = 0.0;
    double designedByHeight = 0.0;
    double pageWidth = 8.0;
    double pageHeight = 10.0;
};

MeasuredPrintPage MeasurePrintPage()
{
    MeasuredPrintPage page;
    if (HDC printer = CreatePrinterDC()) {
        CDC* dc = CDC::FromHandle(printer);
        COutputDevice device(dc);
        page.printableWidth = GetPrintableWidth(printer);
        page.printableHeight = GetPrintableHeight(printer);
        page.resolutionX = std::max(1, GetPrintLogPixelsX(printer));
        page.resolutionY = std::max(1, GetPrintLogPixelsY(printer));
        page.keyHeight = DrawPrintKey(&device, 0, page.printableHeight, 0, 0, 1, FALSE, &page.keyPages);
        page.titleHeight = DrawTitleLine(&device, 0, 0, FALSE);
        page.keyTooTall = page.keyPages > 1 || page.keyHeight >= page.printableHeight * 3 / 4;
        const double dpi = page.resolutionY;
        page.abbreviatedKeyHeight = DrawAbbreviatedKey(&device, 0, 0, 0, 0, 0, 0, FALSE) / dpi;
        page.designedByHeight = DrawDesignedByLine(&device, 0, 0, FALSE) / dpi;
        page.copyrightHeight = DrawCopyrightLine(&device, 0, 0, FALSE) / dpi;
        DeletePrinterDC(printer);
    }
    page.pageWidth = (double)page.printableWidth / page.resolutionX;
    page.pageHeight = (double)page.printableHeight / page.resolutionY;
    return page;
}

// The squares to print across and down, before the overlap.
void PrintedSquares(CTavelDoc* document, int* w, int* h)
{
    CPrintOptions& options = document->GetPrintOptions();
    CAnnotationSet& annotations = document->GetAnnotations();
    if (options.GetPrintSelectedAreaOnly() && options.HasPrintAreaRect()) {
        const RECT area = options.GetPrintAreaRect();
        *w = area.right - area.left;
        *h = area.bottom - area.top;
    } else if (GetPrintOption(4)) {
        *w = GetActiveDesignWidth();
        *h = GetActiveDesignHeight();
    } else {
        int l = 0, t = 0, r = 0, b = 0;
        GetActiveDesignUsedArea(&l, &t, &r, &b);
        CFramingSettings& framing = document->GetFramingSettings();
        int fl = 0, ft = 0, fr = 0, fb = 0;
        if (options.GetPrintFrame() && framing.GetShowFrame() && framing.GetFramedSize(&fl, &ft, &fr, &fb))
            l = std::min(l, fl), t = std::min(t, ft), r = std::max(r, fr), b = std::max(b, fb);
        int al = 0, at = 0, ar = 0, ab = 0;
        if (options.GetPrintAnnotations() && annotations.GetAnnotationBounds(al, at, ar, ab)) {
            if (al < ar)
                l = std::min(l, al), r = std::max(r, ar);
            if (at < ab)
                t = std::min(t, at), b = std::max(b, ab);
        }
        const int border = options.GetBlankBorderWidth();
        *w = r - l + 2 * border;
        *h = b - t + 2 * border;
    }
    if (options.GetPrintAnnotations())
        *h += annotations.GetOutsideTextSpace();
}

} // namespace

CPrintPageCount CalcPrintSettingsPageCount()
{
    CPrintPageCount count;
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return count;
    const CPrintOptions& options = document->GetPrintOptions();
    const MeasuredPrintPage page = MeasurePrintPage();
    const int what = GetPrintOption(0);
    bool separateKey = GetPrintInfoItem(2, FALSE) || page.keyPages > 1 || page.keyTooTall;
    int pages = 1;
    if (!options.IsFitToOnePage()) {
        const double s = options.GetPrintoutSize();
        int w = 0, h = 0;
        PrintedSquares(document, &w, &h);
        double ph = page.pageHeight;
        const bool copyright = GetPrintOption(11) != 0;
        const bool designedBy = options.GetPrintDesignedBy() != 0;
        if (copyright)
            ph -= page.copyrightHeight;
        if (designedBy)
            ph -= page.designedByHeight;
        if (w >= (int)(page.pageWidth * s - 0.5) || h >= (int)(s * ph - 0.5)) {
            if (options.GetShowPageOrderGuide() || options.GetShowPageNumbers())
                ph -= 0.75;
            if (options.GetAbbreviatedKey())
                ph -= page.abbreviatedKeyHeight;
            if (GetPrintInfoItem(0, TRUE))
                ph -= (double)page.titleHeight / page.resolutionY;
        }
        const int overlap = GetPrintOption(6);
        const int across = (int)(page.pageWidth * s - overlap);
        const int down = (int)(s * ph - overlap);
        int extra = copyright ? (int)page.copyrightHeight : 0;
        if (designedBy)
            extra = (int)(extra + page.designedByHeight);
        const int downFull = (int)((extra + ph) * s - overlap);
        w = std::max(1, w - overlap);
        h = std::max(1, h - overlap);
        pages = across < 1 || down < 1 ? 999 : ((w + across - 1) / across) * ((h + down - 1) / down);
        if (pages == 1 && !separateKey && what != 0 && h > downFull - page.keyHeight * s / page.resolutionY)
            separateKey = true;
    }
    count.designPages = pages;
    count.totalPages = (pages > 1 || separateKey) && what != 0 ? pages + page.keyPages : pages;
    if (what == 2)
        count.totalPages = page.keyPages;
    count.separateKey = separateKey ? TRUE : FALSE;
    return count;
}

BOOL RunPrintSettings(BOOL, BOOL, int, int)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return TRUE;
    // Page layouts count their own pages, which are not part of this
    // version: they keep what they had.
    if (document->IsPageLayoutType())
        return TRUE;
    const CPrintPageCount count = CalcPrintSettingsPageCount();
    SetPrintInfoItem(2, count.separateKey);
    SetPrintOption(8, 1);
    SetPrintOption(9, count.totalPages);
    SetPrintOption(18, count.designPages);
    const bool several =
        count.totalPages > 1 && (count.designPages > 1 || !count.separateKey || GetPrintOption(0) == 0);
    SetPrintOption(5, several ? 1 : 0);
    return TRUE;
}
