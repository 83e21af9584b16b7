/*
 * Supplies the printer context and turns its capabilities and the print borders into page
 * measurements in device units. CreatePrinterDC puts the document's own paper in place for a
 * moment, creates the context and measures it once; a context from it goes back through
 * DeletePrinterDC. The page measurements look at the print metrics override first and use its
 * rectangle while it is active; otherwise they combine device capabilities with the margins from
 * GetPrintMarginInches. The CDC overloads pick a handle with AttribHandle and pass it to the HDC
 * versions.
 */
#include "printing/printer_dc.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/config_file.h"
#include "platform/framework/win_app.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printers.h"
#include "printing/print_metrics_override.h"
#include "printsettings/print_options.h"
#include "printsettings/printer_setup.h"
#include "shell/tavel_app.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Page layouts and thread organisers are measured in the orientation of
// their own printer setup; the application's printer is left as it is.
BOOL ApplyLayoutOrientation(DEVMODE* mode)
{
    CTavelDoc* document = GetActiveDocument();
    // FALSE leaves the mode untouched, which lets the caller tell a changed mode from one not
    // worth passing on.
    if (!document || !document->IsPageLayoutType())
        return FALSE;
    // A driver reads dmOrientation only when this bit is set in dmFields.
    mode->dmFields |= DM_ORIENTATION;
    // Only the value 2 means landscape; every other value prints portrait.
    mode->dmOrientation = document->GetPrinterSetup().orientation == 2 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    return TRUE;
}

HDC CreateApplicationPrinterContext()
{
    DEVMODE mode{};
    CWinApp* app = AfxGetApp();
    if (app && app->GetPrinterDeviceDefaults(&mode) && mode.dmDeviceName[0]) {
        // dmDeviceName is a fixed array that a long name can fill without a terminator, so the
        // length is bounded by the array.
        const std::string name(mode.dmDeviceName, strnlen(mode.dmDeviceName, CCHDEVICENAME));
        ApplyLayoutOrientation(&mode);
        if (HDC dc = CreatePrinterContext(name.c_str(), nullptr, &mode))
            return dc;
    }
    // No printer chosen (or it is gone): the desktop's default printer.
    const std::string printer = DefaultPrinterName();
    DEVMODE layoutMode = DefaultDevMode(printer);
    // The default printer gets a mode only when a layout's orientation was written into it;
    // otherwise null leaves it on its own defaults.
    return CreatePrinterContext(printer.c_str(), nullptr, ApplyLayoutOrientation(&layoutMode) ? &layoutMode : nullptr);
}

} // namespace

HDC AttribHandle(const CDC* dc)
{
    if (!dc)
        return nullptr;
    return dc->m_hAttribDC ? dc->m_hAttribDC : dc->m_hDC;
}

BOOL HasOwnPrinterSetup(const CTavelDoc* document)
{
    return document && document->IsPageLayoutType();
}

CPrinterSetupScope::CPrinterSetupScope(CTavelDoc* document)
{
    if (!document)
        document = GetActiveDocument();
    CTavelApp* app = GetTavelApp();
    if (!app || !HasOwnPrinterSetup(document))
        return;
    // The order matters: m_saved has to be read before SetPrinterPaper changes the settings. If
    // either call fails, m_applied stays FALSE and Restore does nothing.
    if (!app->GetPrinterDeviceDefaults(&m_saved) || !app->SetPrinterPaper(&document->GetPrinterSetup()))
        return;
    m_applied = TRUE;
    DEVMODE applied{};
    // The settings are read back because the name in force after the change is the one Restore
    // compares with, and it can differ from the name in m_saved.
    app->GetPrinterDeviceDefaults(&applied);
    std::memcpy(m_appliedPrinter, applied.dmDeviceName, CCHDEVICENAME);
}

CPrinterSetupScope::~CPrinterSetupScope()
{
    Restore();
}

void CPrinterSetupScope::Restore()
{
    if (!m_applied)
        return;
    // Cleared before anything can return early, so the destructor does nothing after an explicit
    // Restore.
    m_applied = FALSE;
    CTavelApp* app = GetTavelApp();
    DEVMODE now{};
    if (!app || !app->GetPrinterDeviceDefaults(&now))
        return;
    // The same printer is still named, so the whole saved mode can go back, not just its paper.
    if (std::strncmp(now.dmDeviceName, m_appliedPrinter, CCHDEVICENAME) == 0) {
        app->SetPrinterDeviceDefaults(m_saved);
        return;
    }
    // A printer chosen meanwhile stays chosen; only its paper is the
    // application's own again.
    CPrinterSetup paper;
    paper.orientation = m_saved.dmOrientation;
    paper.paperSize = m_saved.dmPaperSize;
    paper.paperLength = m_saved.dmPaperLength;
    paper.paperWidth = m_saved.dmPaperWidth;
    paper.scale = m_saved.dmScale;
    app->SetPrinterPaper(&paper);
}

HDC CreatePrinterDC()
{
    if (HDC standIn = GetPrintMetricsOverrideDC())
        return standIn;
    HDC dc = nullptr;
    {
        // The inner block ends this scope as soon as the context exists, so the application's
        // settings are back before the measuring below starts.
        CPrinterSetupScope paper;
        dc = CreateApplicationPrinterContext();
    }
    if (dc) {
        // Measuring checks the print borders against this printer's page.
        GetPrintableWidth(dc);
        // The results of both calls are dropped; they are made for the CheckPrintBorders call
        // inside PrintableExtent.
        GetPrintableHeight(dc);
    }
    return dc;
}

void DeletePrinterDC(HDC dc)
{
    // The comparison is with the override context of this moment, so a context taken from the
    // override has to be released before that override ends.
    if (dc && dc != GetPrintMetricsOverrideDC())
        DeleteDC(dc);
}

int GetDeviceCapsWithPrinter(HDC dc, int index, BOOL tryPrinter)
{
    int value = dc ? GetDeviceCaps(dc, index) : -1;
    // A null context never asks a printer: it gives 300 for the two pixels per inch indexes and -1
    // for any other. PrintableExtent passes FALSE for tryPrinter, so its own resolution queries do
    // not create a further context from here.
    if (dc && value < 1 && tryPrinter) {
        if (HDC printer = CreatePrinterDC()) {
            value = GetDeviceCaps(printer, index);
            DeletePrinterDC(printer);
        }
    }
    if (value < 1 && (index == LOGPIXELSX || index == LOGPIXELSY))
        value = 300;
    return value;
}

int GetLogPixelsX(HDC dc, BOOL tryPrinter) { return GetDeviceCapsWithPrinter(dc, LOGPIXELSX, tryPrinter); }
int GetLogPixelsY(HDC dc, BOOL tryPrinter) { return GetDeviceCapsWithPrinter(dc, LOGPIXELSY, tryPrinter); }
int GetLogPixelsX(const CDC* dc, BOOL tryPrinter) { return GetLogPixelsX(AttribHandle(dc), tryPrinter); }
int GetLogPixelsY(const CDC* dc, BOOL tryPrinter) { return GetLogPixelsY(AttribHandle(dc), tryPrinter); }
int GetHorzRes(HDC dc, BOOL tryPrinter) { return GetDeviceCapsWithPrinter(dc, HORZRES, tryPrinter); }
int GetVertRes(HDC dc, BOOL tryPrinter) { return GetDeviceCapsWithPrinter(dc, VERTRES, tryPrinter); }

namespace {

int OverriddenLogPixels(HDC dc, int fixed, BOOL across)
{
    const CPrintMetricsOverride state = GetPrintMetricsOverrideState();
    if (!state.active)
        return across ? GetLogPixelsX(dc, FALSE) : GetLogPixelsY(dc, FALSE);
    // A fixed resolution wins over the scale; zero or less means none is set.
    if (fixed > 0)
        return fixed;
    const int own = across ? GetLogPixelsX(dc, FALSE) : GetLogPixelsY(dc, FALSE);
    // Adding 0.5 before floor rounds to the nearest pixel: 96 at scale 0.33 is 31.68 and becomes
    // 32.
    return (int)std::floor(own * state.scale + 0.5);
}

} // namespace

// The fixed resolution is passed even without an active override, where OverriddenLogPixels
// ignores it.
int GetPrintLogPixelsX(HDC dc) { return OverriddenLogPixels(dc, GetPrintMetricsOverrideState().dpiX, TRUE); }
int GetPrintLogPixelsY(HDC dc) { return OverriddenLogPixels(dc, GetPrintMetricsOverrideState().dpiY, FALSE); }
int GetPrintLogPixelsX(const CDC* dc) { return GetPrintLogPixelsX(AttribHandle(dc)); }
int GetPrintLogPixelsY(const CDC* dc) { return GetPrintLogPixelsY(AttribHandle(dc)); }

double GetPrintMarginInches(int side)
{
    // Any side other than 0, 1 or 2 is taken as the bottom.
    double border = side == 0   ? GetPrintBorderLeft()
                    : side == 1 ? GetPrintBorderRight()
                    : side == 2 ? GetPrintBorderTop()
                                : GetPrintBorderBottom();
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return border;
    const CPrintOptions& options = document->GetPrintOptions();
    const bool knittingNumbers = options.IsKnittingMode() != FALSE;
    bool numbered = options.GetPrintGridLineNumbers() != FALSE;
    // In knitting mode the left and right sides follow the row number settings instead of the grid
    // line numbers; top and bottom keep to the grid line setting.
    if (side < 2 && knittingNumbers) {
        const BOOL onSide = side == 0 ? options.GetNumberLeftOdd() || options.GetNumberLeftEven()
                                      : options.GetNumberRightOdd() || options.GetNumberRightEven();
        // Numbers on odd or even rows alone are enough to widen the side, but only while numbers
        // are shown at all. A left border of 0.5 then becomes 0.75.
        numbered = options.GetShowNumbers() && onSide;
    }
    return numbered ? border + 0.25 : border;
}

namespace {

// The printable extent across the page (down false) or down it: the
// override's while one is active, else the device's page less the two
// margins of that direction (left and right, or top and bottom).
int PrintableExtent(HDC dc, bool down)
{
    const CPrintMetricsOverride state = GetPrintMetricsOverrideState();
    if (state.active)
        return down ? state.bottom - state.top : state.right - state.left;
    const int page = GetDeviceCaps(dc, down ? VERTRES : HORZRES);
    // The borders are checked against this context before GetPrintMarginInches reads them below.
    CheckPrintBorders(dc);
    // Sides come in pairs, so first and first + 1 are left and right (0, 1) or top and bottom (2,
    // 3).
    const int first = down ? 2 : 0;
    const int perInch = down ? GetLogPixelsY(dc, FALSE) : GetLogPixelsX(dc, FALSE);
    // Both margins are added before the cut to whole pixels. With 2400 pixels across at 300 per
    // inch and margins of 0.5 and 0.75 inch, 375 come off and 2025 remain.
    return page - (int)((GetPrintMarginInches(first) + GetPrintMarginInches(first + 1)) * perInch);
}

} // namespace

int GetPrintableWidth(HDC dc)
{
    return PrintableExtent(dc, false);
}

int GetPrintableHeight(HDC dc)
{
    return PrintableExtent(dc, true);
}

int GetLeftMarginPixels(HDC dc)
{
    const CPrintMetricsOverride state = GetPrintMetricsOverrideState();
    if (state.active)
        return state.left;
    CheckPrintBorders(dc);
    // The fraction is cut off, not rounded: 0.25 inch at 150 pixels per inch is 37.5 and gives 37.
    return (int)(GetPrintMarginInches(0) * GetLogPixelsX(dc, FALSE));
}

int GetTopMarginPixels(HDC dc)
{
    const CPrintMetricsOverride state = GetPrintMetricsOverrideState();
    if (state.active)
        return state.top;
    return (int)(GetPrintMarginInches(2) * GetLogPixelsY(dc, FALSE));
}

int GetPrintableWidth(const CDC* dc) { return GetPrintableWidth(AttribHandle(dc)); }
int GetPrintableHeight(const CDC* dc) { return GetPrintableHeight(AttribHandle(dc)); }
int GetLeftMarginPixels(const CDC* dc) { return GetLeftMarginPixels(AttribHandle(dc)); }
int GetTopMarginPixels(const CDC* dc) { return GetTopMarginPixels(AttribHandle(dc)); }

RECT GetPageContentRect(HDC dc)
{
    const CPrintMetricsOverride state = GetPrintMetricsOverrideState();
    if (state.active)
        return RECT{state.left, state.top, state.right, state.bottom};
    if (!dc)
        return RECT{0, 0, 0, 0};
    const int width = std::max(0, GetDeviceCaps(dc, HORZRES)), height = std::max(0, GetDeviceCaps(dc, VERTRES));
    // The offsets are the strip between the sheet's edge and the printable area, so in the
    // coordinates used here the sheet begins at minus the offset.
    const int offsetX = std::max(0, GetDeviceCaps(dc, PHYSICALOFFSETX));
    const int offsetY = std::max(0, GetDeviceCaps(dc, PHYSICALOFFSETY));
    // Contexts without a sheet answer 0: their printable area is the sheet.
    const int sheetWidth = std::max(GetDeviceCaps(dc, PHYSICALWIDTH), width + offsetX);
    const int sheetHeight = std::max(GetDeviceCaps(dc, PHYSICALHEIGHT), height + offsetY);
    // A quarter inch, rounded up to whole device units.
    const int leastX = (GetLogPixelsX(dc, FALSE) + 3) / 4;
    // Adding 3 before dividing by 4 rounds up: 300 gives 75, and 203 gives 51 rather than 50.
    const int leastY = (GetLogPixelsY(dc, FALSE) + 3) / 4;
    // The unprintable strip counts towards the quarter inch. At 300 per inch with an offset of 50,
    // a sheet of 2550 and a printable width of 2450, left is 75 - 50 = 25 and right is the smaller
    // of 2450 and 2425.
    RECT content{std::max(0, leastX - offsetX), std::max(0, leastY - offsetY),
                 std::min(width, sheetWidth - offsetX - leastX), std::min(height, sheetHeight - offsetY - leastY)};
    // A page too small for the margins is used whole.
    if (content.right <= content.left || content.bottom <= content.top)
        return RECT{0, 0, width, height};
    return content;
}

RECT GetPageContentRect(const CDC* dc) { return GetPageContentRect(AttribHandle(dc)); }

RECT KeepInsidePageMargins(const CDC* dc, const RECT& area)
{
    // A band of a page drawn on a bitmap of its own knows neither the sheet
    // nor the margins: the area stays as the page gave it.
    if (!GetPrintMetricsOverrideState().active && GetDeviceCaps(AttribHandle(dc), PHYSICALWIDTH) <= 0)
        return area;
    const RECT content = GetPageContentRect(dc);
    // The overlap of the two rectangles; an area already inside the content comes back unchanged.
    RECT kept{std::max(area.left, content.left), std::max(area.top, content.top), std::min(area.right, content.right),
              std::min(area.bottom, content.bottom)};
    // With no overlap in either direction the whole content rectangle is returned, so the caller
    // does not get an empty or reversed area from the intersection.
    if (kept.right <= kept.left || kept.bottom <= kept.top)
        return content;
    return kept;
}
