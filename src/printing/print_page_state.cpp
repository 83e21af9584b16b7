#include "printing/print_page_state.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"

namespace {

struct PrintPageState {
    BOOL fullPage = TRUE;
    CPrintPageInfo* info = nullptr;
    CPrintPageItem item;
    bool hasItem = false;
    BOOL clipDisabled = FALSE;
    // The document whose print command asked for a machine worksheet: the
    // flag is that document's alone, so a page layout, or a design drawn
    // in one of its areas, prints its own pages after it.
    const CTavelDoc* machineWorksheetDocument = nullptr;
    BOOL cancelled = FALSE;
};

PrintPageState& PageState()
{
    static PrintPageState state;
    return state;
}

} // namespace

CPrintCellRect MakePrintCellRect(int left, int top, int right, int bottom)
{
    CPrintCellRect rect;
    rect.left = (SHORT)left;
    rect.top = (SHORT)top;
    rect.right = (SHORT)right;
    rect.bottom = (SHORT)bottom;
    return rect;
}

void SetFullPagePrinting(BOOL on) { PageState().fullPage = on ? TRUE : FALSE; }
BOOL IsFullPagePrinting() { return PageState().fullPage; }

void SetCurrentPrintPageInfo(CPrintPageInfo* info) { PageState().info = info; }
CPrintPageInfo* GetCurrentPrintPageInfo() { return PageState().info; }

void SetCurrentPrintPageItem(const CPrintPageItem* item)
{
    PageState().hasItem = item != nullptr;
    if (item)
        PageState().item = *item;
}

void SetPrintClipDisabled(BOOL disabled) { PageState().clipDisabled = disabled ? TRUE : FALSE; }

void ResetPrintClip(COutputDevice* device)
{
    if (device && !PageState().clipDisabled)
        device->SelectClipRgn(nullptr);
}

void SetPrintClipRect(COutputDevice* device, const CPrintPageInfo*, const RECT* area)
{
    if (!device || !area || !device->GetDC() || PageState().clipDisabled)
        return;
    // The corners through the context's mapping: on the printer that is
    // the viewport less the window origin, on a preview context the scaling
    // to the screen as well, and with fine adjustment the stretch.
    POINT corners[2] = {{0, 0}, {area->right - area->left, area->bottom - area->top}};
    device->GetDC()->LPtoDP(corners, 2);
    CRgn region;
    region.CreateRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    device->SelectClipRgn(&region);
}

namespace {

// Page positions are printer pixels. A preview context shows the page
// through a scaling mapping, and its viewport origin is in screen pixels.
POINT PrinterToDeviceOffset(COutputDevice* device, int dx, int dy)
{
    CDC* dc = device->GetDC();
    if (!dc || dc->IsPrinting() || dc->GetMapMode() != MM_ANISOTROPIC)
        return POINT{dx, dy};
    const CSize window = dc->GetWindowExt(), viewport = dc->GetViewportExt();
    if (!window.cx || !window.cy)
        return POINT{dx, dy};
    return POINT{(int)((long long)dx * viewport.cx / window.cx), (int)((long long)dy * viewport.cy / window.cy)};
}

} // namespace

void SetPrintViewportOrg(COutputDevice* device, POINT origin)
{
    if (device)
        device->SetViewportOrg(PrinterToDeviceOffset(device, origin.x, origin.y));
}

void OffsetPrintViewportOrg(COutputDevice* device, int dx, int dy)
{
    if (!device)
        return;
    const CPoint origin = device->GetViewportOrg();
    const POINT offset = PrinterToDeviceOffset(device, dx, dy);
    device->SetViewportOrg(CPoint(origin.x + offset.x, origin.y + offset.y));
}

COLORREF GetPrintOverlapShade()
{
    const int level = GetPrintOption(7);
    if (level >= 0 && level <= 3) {
        const int channel = 255 - level * 0x2B;
        return RGB(channel, channel, channel);
    }
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetPrintOptions().GetCustomShadingColour() : RGB(255, 255, 255);
}

COLORREF GetPageShadeAt(int x, int y)
{
    const PrintPageState& state = PageState();
    if (!state.hasItem || !state.info)
        return RGB(255, 255, 255);
    const CPrintPageItem& item = state.item;
    const int w = state.info->squareWidth, h = state.info->squareHeight;
    const int left = (item.ownArea.left - item.cells.left) * w + 1;
    const int top = (item.ownArea.top - item.cells.top) * h + 1;
    const int right = (item.ownArea.right - item.cells.left) * w + 1;
    const int bottom = (item.ownArea.bottom - item.cells.top) * h + 1;
    if (x >= left && x < right && y >= top && y < bottom)
        return RGB(255, 255, 255);
    return item.overlapShade;
}

void SetPageShade(COLORREF shade) { PageState().item.overlapShade = shade; }

void SetMachineWorksheetPrint(BOOL on)
{
    PageState().machineWorksheetDocument = on ? GetActiveDocument() : nullptr;
}

BOOL IsMachineWorksheetPrint()
{
    const CTavelDoc* document = PageState().machineWorksheetDocument;
    return document && document == GetActiveDocument() && !document->IsPageLayoutType() ? TRUE : FALSE;
}

void ForgetMachineWorksheetPrint(const CTavelDoc* document)
{
    if (PageState().machineWorksheetDocument == document)
        PageState().machineWorksheetDocument = nullptr;
}
void SetPrintCancelled(BOOL cancelled) { PageState().cancelled = cancelled ? TRUE : FALSE; }
BOOL IsPrintCancelled() { return PageState().cancelled; }
