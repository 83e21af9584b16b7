// Printer device contexts. They draw with the same calls as every context
// (raster operations copy only); a document is written between StartDoc
// and EndDoc, one page between StartPage and EndPage.
#pragma once

#include "platform/gdi/gdi.h"

struct PrinterSetup {
    int paperWidthMm10 = 2100;   // tenths of a millimetre: A4 by default
    int paperHeightMm10 = 2970;
    bool landscape = false;
    int dpi = 600;               // device pixels per inch
};

// A printer context that writes a PDF file (path in the program's
// encoding). The file is written when the document ends. Null when the path
// is empty.
HDC CreatePdfPrinterDC(LPCSTR pdfPath, const PrinterSetup& setup = PrinterSetup());
