#include "printing/printer_dc.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"

HDC CreatePrinterDC()
{
    // No printer is reached yet: page sizes fall back to their defaults.
    return nullptr;
}

void DeletePrinterDC(HDC dc)
{
    if (dc)
        DeleteDC(dc);
}

namespace {

int LogPixels(HDC dc, int index, BOOL usePrinter)
{
    int value = dc ? GetDeviceCaps(dc, index) : 0;
    if (value < 1 && usePrinter) {
        if (HDC printer = CreatePrinterDC()) {
            value = GetDeviceCaps(printer, index);
            DeletePrinterDC(printer);
        }
    }
    return value < 1 ? 300 : value;
}

} // namespace

int GetLogPixelsX(HDC dc, BOOL usePrinter) { return LogPixels(dc, LOGPIXELSX, usePrinter); }
int GetLogPixelsY(HDC dc, BOOL usePrinter) { return LogPixels(dc, LOGPIXELSY, usePrinter); }
int GetLogPixelsX(const CDC* dc, BOOL usePrinter) { return GetLogPixelsX(dc ? dc->GetSafeHdc() : nullptr, usePrinter); }
int GetLogPixelsY(const CDC* dc, BOOL usePrinter) { return GetLogPixelsY(dc ? dc->GetSafeHdc() : nullptr, usePrinter); }
