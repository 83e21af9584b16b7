// The application's printer as a device context, and its resolution.
#pragma once

#include "platform/base/windows_types.h"

class CDC;

// A device context of the application's printer, or null when no printer
// is available.
HDC CreatePrinterDC();
// Releases a context from CreatePrinterDC.
void DeletePrinterDC(HDC dc);

// Pixels per inch across and down. A value below 1 is asked of a new
// printer context when usePrinter is set; a value still below 1 becomes
// 300.
int GetLogPixelsX(HDC dc, BOOL usePrinter);
int GetLogPixelsY(HDC dc, BOOL usePrinter);
int GetLogPixelsX(const CDC* dc, BOOL usePrinter);
int GetLogPixelsY(const CDC* dc, BOOL usePrinter);
