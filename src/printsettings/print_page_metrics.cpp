#include "printsettings/print_page_metrics.h"

#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/progress_windows.h"
#include "platform/gdi/cdc.h"
#include "printing/chart_page_margins.h"
#include "printing/output_device.h"
#include "printing/printed_key.h"
#include "printing/printer_dc.h"
#include "printing/title_lines.h"
#include "printsettings/print_options.h"

#include <algorithm>

// The page size, resolutions and line heights are not taken over; they keep this object's former
// values until the next Update.
void CPrintPageMetrics::CopyFrom(const CPrintPageMetrics& other)
{
    valid = FALSE;
    usedExtent = other.usedExtent;
    keyPageCount = other.keyPageCount;
    keyHeight = other.keyHeight;
}

void CPrintPageMetrics::Measure()
{
    keyOnOwnPages = FALSE;
    if (HDC printer = CreatePrinterDC()) {
        CDC* dc = CDC::FromHandle(printer);
        COutputDevice device(dc);
        printableWidth = GetChartPrintableWidth(printer);
        printableHeight = GetChartPrintableHeight(printer);
        // The resolutions are divisors here and in the page count, so they are kept at 1 or more.
        resolutionX = std::max(1, GetPrintLogPixelsX(printer));
        resolutionY = std::max(1, GetPrintLogPixelsY(printer));
        keyPageCount = 1;
        keyHeight = DrawPrintKey(&device, 0, printableHeight, 0, 0, 0, FALSE, &keyPageCount);
        titleHeight = DrawTitleLine(&device, 0, 0, FALSE);
        // A key that fits one page still gets its own when it takes three quarters of the height:
        // from 2250 units on a page of 3000.
        keyOnOwnPages = keyPageCount > 1 || keyHeight >= printableHeight * 3 / 4;
        const double dpi = resolutionY;
        abbreviatedKeyHeight = DrawAbbreviatedKey(&device, 0, 0, 0, 0, 0, 0, FALSE) / dpi;
        designedByHeight = DrawDesignedByLine(&device, 0, 0, FALSE) / dpi;
        copyrightHeight = DrawCopyrightLine(&device, 0, 0, FALSE) / dpi;
        DeletePrinterDC(printer);
    } else {
        printableWidth = 2400;
        printableHeight = 3000;
        resolutionX = resolutionY = 300;
        keyHeight = 0;
        keyPageCount = 1;
        abbreviatedKeyHeight = copyrightHeight = designedByHeight = 0.0;
    }
    pageWidth = (double)printableWidth / resolutionX;
    pageHeight = (double)printableHeight / resolutionY;
}

void CPrintPageMetrics::Update(const CPrintOptions& options, BOOL force)
{
    if (!force && valid)
        return;
    CTavelDoc* document = GetActiveDocument();
    CStatusWnd status("Print Wizard", "Calculating Page Settings...", nullptr);
    status.SetLine2("Please Wait.");
    // The drawers measure the active document: its own options stand
    // aside meanwhile.
    CPrintOptions kept;
    if (document) {
        kept.CopyFrom(document->GetPrintOptions());
        document->GetPrintOptions().CopyFrom(options);
    }
    // From here an unforced Update on this object returns at once while the flag stands, even one
    // reached during the measuring below.
    valid = TRUE;
    int l = 0, t = 0, r = 0, b = 0;
    GetActiveDesignUsedArea(&l, &t, &r, &b);
    usedExtent = {l, t, r, b};
    Measure();
    // Nothing between the swap and this point may return early, or the document would be left with
    // the borrowed options.
    if (document)
        document->GetPrintOptions().CopyFrom(kept);
}
