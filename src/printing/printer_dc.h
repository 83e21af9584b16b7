// The printer context and every printing measurement: resolution,
// printable size and margins. While the print-metrics override is active
// (print_metrics_override.h) its context and rectangle stand in for the
// printer.
#pragma once

#include "platform/base/windows_types.h"
#include "platform/gdi/printer_settings.h"

class CDC;
class CTavelDoc;

// Page layouts and thread organisers print on the paper they were laid
// out for: for the life of the scope their printer setup stands in the
// application's printer settings, which come back whole afterwards. Other
// documents leave the printer settings alone.
class CPrinterSetupScope {
public:
    // The document is the active one when none is given.
    explicit CPrinterSetupScope(CTavelDoc* document = nullptr);
    ~CPrinterSetupScope();
    CPrinterSetupScope(const CPrinterSetupScope&) = delete;
    CPrinterSetupScope& operator=(const CPrinterSetupScope&) = delete;
    // The document's paper was applied.
    BOOL IsApplied() const { return m_applied; }
    // Puts the application's own settings back now.
    void Restore();

private:
    // The application's settings before, and the printer they named once
    // the document's paper was applied (the default printer when none
    // was chosen).
    DEVMODE m_saved{};
    char m_appliedPrinter[CCHDEVICENAME] = {};
    BOOL m_applied = FALSE;
};
// Whether the document carries its own printer setup.
BOOL HasOwnPrinterSetup(const CTavelDoc* document);

// The override context while the override is active; otherwise a new
// context of the application's printer (the desktop's default printer
// when the application has none chosen), or null when no printer can be
// had. The print borders are checked against its page.
HDC CreatePrinterDC();
// Releases a context from CreatePrinterDC; the override context is left
// alone.
void DeletePrinterDC(HDC dc);

// The context a CDC measures with: its attribute context, else its own;
// null for none.
HDC AttribHandle(const CDC* dc);

// A capability of the context (-1 for a null context). A value below 1 is
// asked of a printer context instead when tryPrinter is set; pixels per
// inch still below 1 become 300.
int GetDeviceCapsWithPrinter(HDC dc, int index, BOOL tryPrinter);
int GetLogPixelsX(HDC dc, BOOL tryPrinter);
int GetLogPixelsY(HDC dc, BOOL tryPrinter);
int GetLogPixelsX(const CDC* dc, BOOL tryPrinter);
int GetLogPixelsY(const CDC* dc, BOOL tryPrinter);
int GetHorzRes(HDC dc, BOOL tryPrinter);
int GetVertRes(HDC dc, BOOL tryPrinter);

// Pixels per inch of printed output: the context's own without an
// override; with one, its fixed resolution, else the context's value times
// the override scale, rounded half up.
int GetPrintLogPixelsX(HDC dc);
int GetPrintLogPixelsY(HDC dc);
int GetPrintLogPixelsX(const CDC* dc);
int GetPrintLogPixelsY(const CDC* dc);

// The active document's page margins in inches: the print border of the
// side, plus a quarter inch where numbers print along it. Sides: 0 left,
// 1 right, 2 top, 3 bottom.
double GetPrintMarginInches(int side);

// The page inside the margins and the margins themselves, in device
// units; the override's rectangle while it is active.
int GetPrintableWidth(HDC dc);
int GetPrintableHeight(HDC dc);
int GetLeftMarginPixels(HDC dc);
int GetTopMarginPixels(HDC dc);
int GetPrintableWidth(const CDC* dc);
int GetPrintableHeight(const CDC* dc);
int GetLeftMarginPixels(const CDC* dc);
int GetTopMarginPixels(const CDC* dc);

// The part of a printed page that text and pictures may take, in device
// units from the printable area's corner: inside what the printer can
// print on, and never nearer than a quarter inch to an edge of the sheet.
// The override's rectangle while the override is active (a file's page is
// already the paper inside its margins). A context that knows no sheet
// (a bitmap) is taken as a sheet of its own size.
RECT GetPageContentRect(HDC dc);
RECT GetPageContentRect(const CDC* dc);
// An area of the page, from the printable area's corner, kept inside the
// page's content rectangle; unchanged on a context that is no printer's
// (and no override's), which cannot tell where its sheet is.
RECT KeepInsidePageMargins(const CDC* dc, const RECT& area);
