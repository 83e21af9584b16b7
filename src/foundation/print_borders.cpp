// Keeping the configuration file's print borders within the printed page.
#include "foundation/config_file.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "printing/printer_dc.h"

namespace {

void CheckPrintBordersOnContext(HDC dc)
{
    // The cast keeps the fraction: 4960 dots at 600 per inch give 8.27, not 8.
    double width = (double)GetDeviceCaps(dc, HORZRES) / GetLogPixelsX(dc, FALSE);
    double height = (double)GetDeviceCaps(dc, VERTRES) / GetLogPixelsY(dc, FALSE);
    CheckPrintBordersForPage(width, height);
}

} // namespace

void CheckPrintBorders(HDC printerDC)
{
    // A context passed in stays the caller's; the one created below is deleted here.
    if (printerDC) {
        CheckPrintBordersOnContext(printerDC);
        return;
    }
    HDC printer = CreatePrinterDC();
    if (!printer) {
        // Without a printer the check assumes a page of 8 by 10.
        CheckPrintBordersForPage(8.0, 10.0);
        return;
    }
    CheckPrintBordersOnContext(printer);
    DeletePrinterDC(printer);
}

