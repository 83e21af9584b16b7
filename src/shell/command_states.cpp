// The single update handler of the main frame: whether each command is
// enabled and checked. Whether it exists at all is the menu pruning's and
// the toolbars' business.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_manager.h"
#include "foundation/config_file.h"
#include "image/backdrop_picture.h"
#include "lines/annotation_tools.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/view.h"
#include "platform/windows/menu.h"
#include "shell/backdrop_commands.h"
#include "shell/info_bar.h"
#include "shell/main_frame.h"

#include "palette/palette_bar.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_commands.h"
#include "palette/strands_bar.h"
#include "printing/layout/page_layout_commands.h"
#include "shell/sibling_calculator.h"
#include "stitches/stitch_code_kinds.h"
#include "stitches/stitch_codes.h"
#include "stitches/stitch_widths_window.h"
#include "tools/area_selection.h"
#include "tools/clipboard_exchange.h"
#include "tools/current_tool.h"
#include "view/tavel_view.h"

#include <cmath>

namespace {

// A checked command stays enabled, so the choice already in force can still be clicked.
void Mark(CCmdUI* item, bool checked)
{
    item->SetCheck(checked ? 1 : 0);
    item->Enable(TRUE);
}

// These are the values the availability table calls kPageLayout and kOrganiser. No document gives
// false.
bool IsPageKindDocument(const CTavelDoc* document)
{
    return document && (document->GetDesignType() == 0x4000 || document->GetDesignType() == 0x8000);
}

// Without a document the item is left exactly as it came, neither enabled nor disabled here.
void ClipboardStyle(CCmdUI* item, CTavelDoc* document)
{
    if (!document)
        return;
    if (IsPageKindDocument(document)) {
        // Page items are selected once page layouts are built.
        item->Enable(FALSE);
        return;
    }
    // With the object selection tool the command needs at least one selected object; with other
    // tools an open design is enough.
    if (IsObjectSelectTool()) {
        item->Enable(document->GetSelectedObjectCount() > 0);
        return;
    }
    item->Enable(TRUE);
}

// With the object selection tool a selected object is needed; otherwise the group of the current
// tool decides alone, without looking at the document. withGroup52 admits one more group: with
// group 52 current, 4109 is enabled and 4112 is not.
void Transform(CCmdUI* item, CTavelDoc* document, bool withGroup52)
{
    if (IsObjectSelectTool()) {
        item->Enable(document && document->GetSelectedObjectCount() > 0);
        return;
    }
    const int group = GetCurrentToolGroup();
    item->Enable((withGroup52 && group == 52) || group == 3 || group == 24 || group == 39 || group == 33);
}

} // namespace

// Answers for one item per call, and the order matters. Toolbar toggles and page layout commands
// are taken first, because the switch below would disable several page commands or treat them as
// design commands. Cases that return without calling Enable leave the item's enabled state as it
// was.
void CMainFrame::OnUpdateCommandUI(CCmdUI* item)
{
    const int id = (int)item->m_nID;
    CTavelDoc* document = ::GetActiveDocument();
    const CBackdropPicture* backdropPicture = document ? document->GetBackdrop() : nullptr;
    const bool backdrop = backdropPicture != nullptr;
    // Shared by the commands that need an open design without a work area.
    const auto freeDesign = [&] { item->Enable(document && !document->HasWorkArea()); };

    if (CFrameToolBar* bar = BarOfToggleCommand(id)) {
        bar->UpdateVisibleCheck(item);
        return;
    }
    if (UpdatePageLayoutCommand(item))
        return;
    // The recent-list entries 4830 to 4834 stand for 4058, which lies in the first range, so list
    // and entries go grey together.
    if ((id >= 4055 && id <= 4065) || (id >= 4830 && id <= 4839)) {
        freeDesign();
        return;
    }
    switch (id) {
    case 2445: case 2446: case 2447: case 2448: case 2449: case 2450: case 2824:
        item->Enable(TRUE);
        return;
    // Only the check is set here; whether the calculator is installed is settled by
    // IsCommandAvailable.
    case 4344:
        item->SetCheck(IsCalculatorRunning() ? 1 : 0);
        return;
    case 4002:
    case 4003:
        if (document)
            item->Enable(!document->IsTemplate() && !document->IsStitchFont());
        return;
    case 4007: case 4033: case 4099: case 4169: case 4171: case 4231: case 4232: case 4235: case 4293:
    case 4308: case 4309: case 4354: case 4373: case 4459: case 4516:
        freeDesign();
        return;
    case 4010:
    case 4012:
    case 4153:
        ClipboardStyle(item, document);
        return;
    case 4011:
        if (document)
            item->Enable(!IsObjectSelectTool());
        return;
    case 4013:
        // Page layouts answer above with their own clipboard format.
        if (document)
            item->Enable(!IsPageKindDocument(document) && CanPasteDesign());
        return;
    case 4022:
        item->Enable(GetActiveAreaSelection().IsActive());
        return;
    case 4023: case 4025: case 4027: case 4103: case 4105: case 4117: case 4119: case 4127: case 4129: case 4132:
        if (document)
            item->Enable(TRUE);
        return;
    case 4031: {
        // The aspect follows the design's fabric counts.
        item->SetCheck(document && document->IsRectangularAspect() ? 1 : 0);
        if (!document)
            return;
        // The command is enabled only if the two counts differ by more than one part in a hundred.
        // Counts of 14 and 14 give 0 and disable it; 14 across and 18 down give about 0.22 and
        // enable it. The test for zero comes first so that the division is never made with a zero
        // count.
        const double across = document->GetPrintOptions().GetFabricCountAcross(TRUE);
        const double down = document->GetPrintOptions().GetFabricCountDown(TRUE);
        item->Enable(down != 0 && std::fabs(1.0 - across / down) > 0.01);
        return;
    }
    // Not simply the reverse of 4031: with no document both are unchecked, and this one is enabled
    // whatever the fabric counts.
    case 4032:
        Mark(item, document && !document->IsRectangularAspect());
        return;
    case 4068:
    case 4069:
        if (document)
            item->Enable(document->IsTemplate());
        return;
    case 4079: case 4080: case 4364: case 4365: case 4430: case 4436:
        item->Enable(backdrop);
        return;
    case 4431: case 4433:
        item->Enable(CanReconvertActiveDesign());
        return;
    // The test of backdrop comes first because backdropPicture is null without one.
    case 4374: case 4437:
        item->Enable(backdrop && backdropPicture->IsReady() && !CurrentStitchIsBead() && !CurrentStitchIsLineOrKnot());
        return;
    case 4081: case 4367: case 4082: case 4366:
        // 4081 and 4367 are checked while the picture is ready, 4082 and 4366 while it is not. The
        // two pairs are numbered in opposite order.
        item->SetCheck(backdrop && backdropPicture->IsReady() == (id == 4081 || id == 4367));
        item->Enable(backdrop);
        return;
    case 4083: case 4084: case 4085: case 4086: case 4087:
    case 4368: case 4369: case 4370: case 4371: case 4372:
        // Very Light (2) down to Very Dark (-2).
        item->SetCheck(backdrop && backdropPicture->GetDisplayMode() == 2 - (id >= 4368 ? id - 4368 : id - 4083));
        item->Enable(backdrop);
        return;
    case 4089:
        Mark(item, IsGridShown());
        return;
    case 4090:
        Mark(item, !IsGridShown());
        return;
    case 4109: case 4110: case 4111: case 4142: case 4291: case 4443:
        Transform(item, document, true);
        return;
    case 4112:
    case 4113:
        Transform(item, document, false);
        return;
    case 4143: {
        const int group = GetCurrentToolGroup();
        const int tool = GetCurrentToolId();
        const int mode = GetCurrentToolMode();
        item->Enable(mode == 1 || mode == 2 || group == 3 || tool == 73 || tool == 74 || tool == 97 || tool == 148);
        return;
    }
    case 4053:
    case 4054:
    case 4144:
    case 4266:
        item->Enable(document && IsUndoCommandEnabled(id));
        return;
    case 4306:
        item->Enable(IsAnnotateCommandEnabled(id));
        return;
    case 4177:
        Mark(item, AreAnnotationsShown());
        return;
    case 4183:
    case 4184:
        // Comparing with FALSE first turns the BOOL into a true bool, so any nonzero value
        // matches. Exactly one of the pair is checked.
        Mark(item, (id == 4183) == (IsStitchWidthsWindowShown() != FALSE));
        return;
    case 4178:
        Mark(item, !AreAnnotationsShown());
        return;
    case 4244: {
        const int tool = GetCurrentToolId();
        item->Enable(tool == 40 || tool == 42);
        // The text is changed only for a menu item, and it names the tool to change to: tool 40
        // offers Fill, tool 42 offers Spray. With any other tool the item is disabled and keeps
        // its last text.
        if (item->m_pMenu && (tool == 40 || tool == 42))
            item->SetText(tool == 40 ? "Change to Fill" : "Change to Spray");
        return;
    }
    case 4247:
    case 4248:
    case 4250:
        if (document)
            item->Enable(document->IsStitchFont());
        return;
    case 4268:
    case 4269:
        // A blend mixes threads: a bead cannot take part.
        item->Enable(document && !document->HasWorkArea() && !IsBeadColour(GetCurrentDrawingColour()));
        return;
    case 4273:
    case 4274: {
        // A lace outline of shape 0 or 2 is drawn to the pricking's own size.
        const bool fixedLace =
            document && document->IsLace() && (document->GetOutlineShape() == 0 || document->GetOutlineShape() == 2);
        item->Enable(document && !document->HasWorkArea() && !fixedLace);
        return;
    }
    case 4290: case 4296: case 4295: case 4297:
        // The numbers do not follow the modes: 4290 is 0, 4296 is 1, 4295 is 2 and 4297 is 3.
        Mark(item, GetSnapMode() == (id == 4290 ? 0 : id == 4296 ? 1 : id == 4295 ? 2 : 3));
        return;
    case 4313:
        // Updating this item requests a menu rebuild; its own check and enabled state are not
        // touched.
        PostMenuRebuild();
        return;
    case 4310: case 4311: case 4312: case 4314: case 4315: case 4316: case 4317: case 4318: case 4319:
    case 4336: case 4337: case 4338:
    case 4465: case 4466: case 4467: case 4468: case 4469: case 4470: case 4471: case 4472: case 4473:
    case 4474: case 4475:
        // Pages and their areas belong to page layouts, which answer above.
        item->Enable(FALSE);
        return;
    case 4327:
    case 4328: {
        CTavelView* view = ::GetActiveView();
        item->Enable(view && (id == 4327 ? view->CanGoBack() : view->CanGoForward()));
        return;
    }
    case 4384: {
        // One child window that exists, is not minimised and has an active view is enough.
        bool viewShown = false;
        for (CMDIChildWnd* child : GetChildren()) {
            if (child->m_hWnd && !child->IsIconic() && child->GetActiveView())
                viewShown = true;
        }
        item->Enable(viewShown);
        return;
    }
    case 4386:
        item->Enable(document && document->GetObjectCount() > 0);
        return;
    case 4426: case 4427: case 4429:
        item->Enable(document && document->GetSelectedObjectCount() > 0);
        return;
    case 4428:
        item->Enable(document && document->CanEditSelectedText());
        return;
    case 4737: case 4738: case 4739: case 4740: case 4741: case 4742: case 4743: case 4744:
        item->Enable(document && document->CanAlignSelection((int)id));
        return;
    case 4440: {
        const int code = GetCurrentStitchCode();
        item->Enable(!CurrentStitchIsBead() && !CurrentStitchIsLineOrKnot() && code != 0xFFF3 && code != 0xFFD1 &&
                     GetCurrentToolId() != 24);
        return;
    }
    case 4445:
        item->Enable(document && document->GetConversionSettings() != nullptr);
        return;
    case 4441:
        // The counterpart of 4022, which needs an active selection: this one needs none active and
        // an earlier one that can be restored.
        item->Enable(!GetActiveAreaSelection().IsActive() && GetActiveAreaSelection().IsRestorable());
        return;
    case 4460:
        // The reverse of freeDesign: here the work area is what the command needs.
        item->Enable(document && document->HasWorkArea());
        return;
    case 4501:
        Mark(item, IsAlternateGrid());
        return;
    case 4523:
    case 4524:
        Mark(item, (id == 4523) == (AreJumpsShown() != FALSE));
        return;
    case 4711: {
        CStrandsBar* strands = GetStrandsBar();
        // The bar may be missing or have no window yet, so both are tested before its visibility
        // is asked.
        Mark(item, strands && strands->m_hWnd && strands->IsVisible());
        return;
    }
    case 4543:
    case 4544:
    case 4545: {
        // The menu order differs from the stored values: 4543 is 0, 4544 is 2 and 4545 is 1.
        const int wanted = id == 4543 ? 0 : id == 4544 ? 2 : 1;
        item->Enable(TRUE);
        item->SetCheck(GetVerifyBsEdits() == wanted ? 1 : 0);
        return;
    }
    default:
        // A command without a case of its own is enabled, with or without a design, so one that
        // needs a design must be listed above.
        item->Enable(TRUE);
        return;
    }
}

// Updates the visible toolbars at once, with this frame as the target of their commands, and
// returns the sum of their item counts. Bars that are not toolbars, have no window or are hidden
// are skipped and not counted.
int CMainFrame::UpdateAllToolbarStates()
{
    int asked = 0;
    for (CControlBar* bar : GetControlBars()) {
        auto* toolbar = dynamic_cast<CToolBar*>(bar);
        if (!toolbar || !toolbar->m_hWnd || !toolbar->IsVisible())
            continue;
        toolbar->OnUpdateCmdUI(this, FALSE);
        asked += toolbar->GetCount();
    }
    return asked;
}
