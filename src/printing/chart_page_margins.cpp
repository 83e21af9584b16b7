#include "printing/chart_page_margins.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/config_file.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "printing/print_metrics_override.h"
#include "printing/print_page_state.h"
#include "printing/printer_dc.h"

#include <algorithm>

namespace {

double PrintBorderInches(int side)
{
    return side == 0 ? GetPrintBorderLeft()
         : side == 1 ? GetPrintBorderRight()
         : side == 2 ? GetPrintBorderTop()
                     : GetPrintBorderBottom();
}

// Page layouts place their areas on the paper themselves; machine
// worksheets and a garment's written pattern keep their own margins.
bool KeepsSheetEdge()
{
    const CTavelDoc* document = GetActiveDocument();
    if (document && (document->IsPageLayoutType() || document->GetDesignType() == 0x800000))
        return false;
    return !IsMachineWorksheetPrint();
}

// What the sheet's edge adds to one side's margin, in device units of the
// context; 0 for a context that knows no sheet and under the override.
int ExtraPixels(HDC dc, int side)
{
    if (!dc || GetPrintMetricsOverrideState().active || !KeepsSheetEdge())
        return 0;
    const int sheetWidth = GetDeviceCaps(dc, PHYSICALWIDTH), sheetHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
    if (sheetWidth <= 0 || sheetHeight <= 0)
        return 0;
    const bool across = side < 2;
    const int offset = std::max(0, GetDeviceCaps(dc, across ? PHYSICALOFFSETX : PHYSICALOFFSETY));
    const int printable = GetDeviceCaps(dc, across ? HORZRES : VERTRES);
    const int sheet = across ? sheetWidth : sheetHeight;
    const int strip = side == 0 || side == 2 ? offset : std::max(0, sheet - printable - offset);
    const int dpi = across ? GetLogPixelsX(dc, FALSE) : GetLogPixelsY(dc, FALSE);
    if (dpi <= 0)
        return 0;
    const double extra = GetChartPageMarginInches(side, (double)strip / dpi) - GetPrintMarginInches(side);
    return extra > 0.0 ? (int)(extra * dpi + 0.5) : 0;
}

} // namespace

double GetChartPageMarginInches(int side, double unprintableInches)
{
    const double margin = GetPrintMarginInches(side);
    if (!KeepsSheetEdge())
        return margin;
    // The numbers' room stays inside the margin, so what is printed nearest
    // the edge is the border's outer edge.
    const double border = PrintBorderInches(side);
    return margin + std::max(0.0, kLeastSheetEdgeInches - std::max(0.0, unprintableInches) - border);
}

int GetChartPrintableWidth(HDC dc)
{
    return std::max(1, GetPrintableWidth(dc) - ExtraPixels(dc, 0) - ExtraPixels(dc, 1));
}

int GetChartPrintableHeight(HDC dc)
{
    return std::max(1, GetPrintableHeight(dc) - ExtraPixels(dc, 2) - ExtraPixels(dc, 3));
}

int GetChartLeftMarginPixels(HDC dc) { return GetLeftMarginPixels(dc) + ExtraPixels(dc, 0); }
int GetChartTopMarginPixels(HDC dc) { return GetTopMarginPixels(dc) + ExtraPixels(dc, 2); }
int GetChartPrintableWidth(const CDC* dc) { return GetChartPrintableWidth(AttribHandle(dc)); }
int GetChartPrintableHeight(const CDC* dc) { return GetChartPrintableHeight(AttribHandle(dc)); }
