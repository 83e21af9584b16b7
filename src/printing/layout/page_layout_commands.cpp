/*
 * Runs and enables the commands of a page layout document, and draws its pages on screen and on a
 * printer. A command id is first matched against a switch, then a table of area commands, then the
 * range of alignment ids; the changes themselves are made by the document's CPageLayout, an area
 * tool or a dialog. Undo steps are recorded here, before the change they cover. Both drawing
 * functions set the shared print metrics scale before they call the page's Draw.
 */
#include "printing/layout/page_layout_commands.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/message_boxes.h"
#include "platform/framework/cmd_ui.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/sys_colors.h"
#include "platform/windows/wnd.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_area_tool.h"
#include "printing/layout/page_layout.h"
#include "printing/layout/page_layout_dialogs.h"
#include "printing/output_device.h"
#include "printing/print_metrics_override.h"
#include "tools/clipboard_exchange.h"
#include "tools/current_tool.h"
#include "view/tavel_view.h"

namespace {


// Null both without an active document and with one of another type, so the two command functions
// below answer FALSE in either case.
CTavelDoc* LayoutDocument()
{
    CTavelDoc* document = GetActiveDocument();
    return document && document->IsPageLayoutType() ? document : nullptr;
}

// The commands on the page's areas: each names its undo step, then calls
// one change of the layout. Copy changes nothing, so it forces no step of
// its own.
struct AreaCommand {
    int id;
    const char* undoName;
    BOOL forceUndoStep;
    void (CPageLayout::*run)();
};

// The table is searched only after the switch in RunPageLayoutCommand, so an id that also had a
// case there would never reach its entry.
constexpr AreaCommand kAreaCommands[] = {
    {4010, "copy", FALSE, &CPageLayout::CopySelectedAreas},
    {4012, "cut", TRUE, &CPageLayout::CutSelectedAreas},
    {4013, "paste", TRUE, &CPageLayout::PasteAreas},
    {4153, "delete", TRUE, &CPageLayout::DeleteSelectedAreas},
    {4336, "Properties", TRUE, &CPageLayout::EditSelectedArea},
    {4337, "Move to Back", TRUE, &CPageLayout::MoveSelectedToBack},
    {4338, "Move to Front", TRUE, &CPageLayout::MoveSelectedToFront},
};

void StartAreaTool(const char* undoLabel, int tool)
{
    RecordUndoStep(undoLabel, TRUE);
    SelectTool(4, tool);
}

} // namespace

// TRUE means the id was recognised, not that something changed: Delete Page on a single page still
// returns TRUE.
BOOL RunPageLayoutCommand(int id)
{
    CTavelDoc* document = LayoutDocument();
    if (!document)
        return FALSE;
    CPageLayout& layout = document->GetPageLayout();
    switch (id) {
    case 4318: layout.FirstPage(); return TRUE;
    case 4315: layout.PreviousPage(); return TRUE;
    case 4314: layout.NextPage(); return TRUE;
    case 4319: layout.LastPage(); return TRUE;
    case 4316:
        // The count is tested first, so a layout with one page is neither asked about nor emptied,
        // and the undo step is recorded only after a Yes.
        if (layout.GetPageCount() > 1 && AskYesNo("Delete Page", "Do you wish to delete the current page?")) {
            RecordUndoStep("Delete Page", TRUE);
            layout.RemovePage(layout.GetCurrentPageIndex());
            document->SetChanged(TRUE);
        }
        return TRUE;
    case 4317: {
        RecordUndoStep("Insert New Page", TRUE);
        CInsertPageDlg dialog(document, AfxGetMainWnd());
        dialog.DoModal();
        return TRUE;
    }
    case 4310: StartAreaTool("Add Design Area", ADD_DESIGN_AREA_TOOL); return TRUE;
    case 4311: StartAreaTool("Add Picture Area", ADD_PICTURE_AREA_TOOL); return TRUE;
    case 4312: StartAreaTool("Add Text Area", ADD_TEXT_AREA_TOOL); return TRUE;
    case 4913:
        RecordUndoStep("Edit Page Areas", FALSE);
        CPageAreaTool::Start();
        return TRUE;
    default:
        break;
    }
    for (const AreaCommand& command : kAreaCommands)
        if (command.id == id) {
            RecordUndoStep(command.undoName, command.forceUndoStep);
            (layout.*command.run)();
            return TRUE;
        }
    // The id itself is passed on as the alignment command. UpdatePageLayoutCommand tests the same
    // range, so the two must be changed together.
    if (id >= 4465 && id <= 4475) {
        RecordUndoStep("Align", TRUE);
        layout.AlignSelectedAreas((UINT)id);
        return TRUE;
    }
    return FALSE;
}

BOOL UpdatePageLayoutCommand(CCmdUI* item)
{
    CTavelDoc* document = LayoutDocument();
    if (!document)
        return FALSE;
    const CPageLayout& layout = document->GetPageLayout();
    const int id = (int)item->m_nID;
    const int selected = layout.GetSelectedAreaCount();
    const int current = layout.GetCurrentPageIndex(), count = layout.GetPageCount();
    switch (id) {
    case 4318: case 4315: item->Enable(current > 0); return TRUE;
    // Page indexes start at 0: with 3 pages, index 2 is the last and 2 < 2 disables both commands.
    case 4314: case 4319: item->Enable(current < count - 1); return TRUE;
    case 4316: item->Enable(count > 1); return TRUE;
    case 4317: case 4310: case 4311: case 4312: item->Enable(TRUE); return TRUE;
    case 4010: case 4012: case 4153: case 4337: case 4338: item->Enable(selected >= 1); return TRUE;
    case 4013: item->Enable(ClipboardHasPageArea()); return TRUE;
    case 4336: item->Enable(selected == 1); return TRUE;
    default: break;
    }
    if (id >= 4465 && id <= 4475) {
        item->Enable(layout.CanAlign((UINT)id));
        return TRUE;
    }
    return FALSE;
}

void PaintLayoutPage(CTavelView* view, CDC* dc)
{
    // A missing view or document leaves the page null, and the test below then returns before any
    // shared state is touched.
    CTavelDoc* document = view ? view->GetDocument() : nullptr;
    CLayoutPage* page = document ? document->GetPageLayout().GetCurrentPage() : nullptr;
    // While the designs of an opened template are being changed the page
    // is not painted.
    if (!page || view->IsPageViewSuspended())
        return;
    const int screenX = dc->GetDeviceCaps(LOGPIXELSX);
    // Doubling the cell width doubles the scale; a device that reports no resolution gets 1.0
    // instead of a division by zero.
    const double scale = screenX > 0 ? view->GetCellWidth() * LAYOUT_MM_PER_INCH / screenX : 1.0;
    // The override outlives this call, so the former value is kept and put back once the page is
    // drawn.
    const double savedScale = GetPrintMetricsOverrideScale();
    SetPrintMetricsOverrideScale(scale);
    SetPageAreaCacheEnabled(TRUE);
    {
        // The page covers only part of the view: the ground round it is
        // filled every time, or a page drawn before at another place or
        // size (a zoom, a tiled window) leaves its outline behind.
        CRect ground;
        if (dc->GetClipBox(&ground) != NULLREGION)
            dc->FillSolidRect(&ground, GetSysColor(COLOR_BTNFACE));
        // The device lives only in this block, so it is destroyed before the cache is switched off
        // and the scale restored.
        COutputDevice device(dc);
        // The first visible column and row become the origin, so the drawing follows the scroll
        // position.
        page->Draw(&device, view->GetFirstColumn() / LAYOUT_MM_PER_INCH, view->GetFirstRow() / LAYOUT_MM_PER_INCH, scale, FALSE,
                   TRUE);
    }
    SetPageAreaCacheEnabled(FALSE);
    SetPrintMetricsOverrideScale(savedScale);
}

// Pages count from 1 here and from 0 in the layout: page 1 draws index 0.
void RenderLayoutPrintPage(COutputDevice* device, int page, double scale)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !device)
        return;
    CPageLayout& layout = document->GetPageLayout();
    const int remembered = layout.GetCurrentPageIndex();
    // The printed page is made current while it draws. The remembered index is put back even when
    // GetPage gives null and nothing is drawn.
    layout.SetCurrentPage(page - 1);
    if (CLayoutPage* printed = layout.GetPage(page - 1)) {
        SetPrintMetricsOverrideScale(scale);
        // Unlike on screen, frames are left out and Draw is told not to apply the scale.
        printed->Draw(device, 0.0, 0.0, scale, TRUE, FALSE);
    }
    layout.SetCurrentPage(remembered);
}
