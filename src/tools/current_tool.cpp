#include "tools/current_tool.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "image/backdrop_spray.h"
#include "motifs/current_motif.h"
#include "printing/layout/page_area_tool.h"
#include "printsettings/print_options.h"
#include "shell/current_tool_button.h"
#include "stitches/stitch_bar_requests.h"
#include "stitches/stitch_code_kinds.h"
#include "stitches/stitch_codes.h"
#include "stitches/stitch_command.h"
#include "stitches/stitch_definition.h"
#include "tools/active_design_queries.h"
#include "tools/clipboard_exchange.h"
#include "tools/envelope_tool.h"
#include "tools/flood_fill.h"
#include "tools/floating_copy.h"
#include "tools/floating_copy_echo.h"
#include "tools/floating_copy_keys.h"
#include "tools/object_tool.h"
#include "tools/randomise_tool.h"
#include "tools/tool_feedback.h"
#include "tools/tool_mouse_event.h"
#include "view/tavel_view.h"

#include <algorithm>

namespace {

CurrentTool g_tool;

// The stitch code of "Set Area": Copy, Move and Cut then take the print
// area instead of a dragged rectangle.
constexpr int kSetAreaStitch = 0xFFF5;

// Whether the view snaps lace and bead points to the grid or the pins
// (any snap mode but "no snapping").
bool ViewSnapsToGridOrPins()
{
    return GetSnapMode() != 0;
}

int SnapKindForTool(int id)
{
    int snap = 0;
    if (id == 142 || InRange(id, 3, 7))
        snap = 3;
    if (InRange(id, 8, 12))
        snap = 1;
    if (InRange(id, 126, 128) || InRange(id, 160, 162))
        snap = 4;
    if (id == 29)
        snap = 3;
    if (id == 152)
        snap = 4;
    if (id == 81 || id == 82 || InRange(id, 30, 36))
        snap = 3;
    if (id == 147 || id == 151)
        snap = 2;
    if (id == 114 || id == 108)
        snap = 3;
    if (id == 98 || id == 38)
        snap = 1;
    if (CurrentStitchIsLineOrKnot() && id == 64)
        snap = CurrentStitchIsHalfLengthLine() ? 3 : CurrentStitchIsFullLengthLine() ? 1 : 4;
    return snap;
}

bool SuppressesDrag(int id)
{
    return id == 0 || InRange(id, 13, 23) || InRange(id, 26, 29) || id == 129 || id == 130 || id == 145;
}

void AnchorsToArray(int out[4])
{
    out[0] = g_tool.anchor1.x;
    out[1] = g_tool.anchor1.y;
    out[2] = g_tool.anchor2.x;
    out[3] = g_tool.anchor2.y;
}

void AnchorsFromArray(const int in[4])
{
    g_tool.anchor1 = CPoint(in[0], in[1]);
    g_tool.anchor2 = CPoint(in[2], in[3]);
}

// Copy (43), Move (44) or Cut (45) done at once on the print area of the
// document's print options, kept inside the design (the stored area comes
// from the file). Move then carries the cut as Paste does; the others end.
// False when there is no area to act on: the tool's own drag runs.
bool ActOnPrintArea(int toolId)
{
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (!document || !view || !document->GetPrintOptions().HasPrintAreaRect())
        return false;
    const RECT area = document->GetPrintOptions().GetPrintAreaRect();
    const int left = std::max<int>(area.left, 0), top = std::max<int>(area.top, 0);
    const int right = std::min<int>(area.right, document->GetWidth());
    const int bottom = std::min<int>(area.bottom, document->GetHeight());
    if (right <= left || bottom <= top)
        return false;
    g_tool.anchor1 = CPoint(view->CellToPixelX(left), view->CellToPixelY(top));
    g_tool.anchor2 = CPoint(view->CellToPixelX(right - 1), view->CellToPixelY(bottom - 1));
    CopyAreaToClipboard(g_tool.anchor1.x, g_tool.anchor1.y, g_tool.anchor2.x, g_tool.anchor2.y,
                        toolId == 43 ? FALSE : TRUE, FALSE);
    if (toolId == 44)
        StartWholeDesignCopy(46);
    else
        CancelCurrentTool();
    return true;
}

} // namespace

CurrentTool& GetCurrentToolState()
{
    return g_tool;
}

void ResetCurrentToolState()
{
    g_tool = CurrentTool();
}

void SetCurrentTool(int group, int toolId, int mode)
{
    // A copy changed in place by the tool before shows anew.
    ForgetFloatingCopyEcho();
    CancelCurrentTool();
    if (group == 3)
        g_tool.copyIsMoved = toolId == 44 || toolId == 49 ? TRUE : FALSE;
    // Motif shapes draw with the current motif: it is opened (or the one
    // chosen from the library kept) first, and without one there is
    // nothing to draw with.
    if (mode == 1 && (!OpenMotifFile(-1, nullptr, FALSE) || !GetFloatingCopy())) {
        CancelCurrentTool();
        return;
    }
    g_tool.group = group;
    g_tool.toolId = toolId;
    g_tool.mode = mode;
    g_tool.snapKind = 0;
    if (SuppressesDrag(toolId))
        g_tool.dragSuppressed = TRUE;
    g_tool.snapKind = SnapKindForTool(toolId);
    if (InRange(toolId, 43, 45) && GetCurrentStitchCode() == kSetAreaStitch && ActOnPrintArea(toolId))
        return;

    if (toolId == 38) {
        if (const CStitchDefinition* stitch = GetSelectedBarStitch()) {
            if (CTavelView* view = GetActiveView()) {
                g_tool.anchor1 = CPoint(view->CellToPixelX(0), view->CellToPixelY(0));
                g_tool.anchor2 =
                    CPoint(view->CellToPixelX(stitch->GetGridWidth()), view->CellToPixelY(stitch->GetGridHeight()));
            }
            g_tool.orientation = 0;
            g_tool.scale = 1;
            const bool continuous = (stitch->GetProperties() & 0x001) != 0;
            g_tool.snapKind = continuous ? (DesignType() == DESIGN_CROCHET ? 4 : 3) : 1;
        }
    }
    if (mode == 2)
        g_tool.snapKind = 0;
    const int type = DesignType();
    if (type == DESIGN_TORCHON || type == DESIGN_LACE || type == DESIGN_BEAD)
        g_tool.snapKind = ViewSnapsToGridOrPins() ? 5 : 4;
    UpdateToolToolbars();
    // A tool chosen from a menu or a toolbar names itself in the status
    // bar at once, not at the next mouse event: Crop would seem to do
    // nothing while the old tool's prompt stayed.
    UpdateToolPrompt(0, -1, -1);
}

bool TakesPress(int phase)
{
    if (phase == 2) {
        CancelCurrentTool();
        return false;
    }
    return phase == 1;
}

void CancelCurrentTool()
{
    if ((g_tool.toolId == 0 && g_tool.group == 0) || g_tool.cancelling)
        return;
    g_tool.cancelling = TRUE;
    // The figure is taken off while the group that drew it is still
    // current: a command that ends the tool without passing through the
    // mouse handling would otherwise leave it (a floating copy's picture)
    // on the view.
    ToggleToolFeedback(FALSE);
    ForgetFloatingCopyEcho();
    if (g_tool.toolId == 80)
        FinishEnvelope();
    if (g_tool.toolId == 149 || g_tool.toolId == 150)
        CancelObjectTool();
    if (g_tool.toolId == PAGE_AREA_TOOL_ID)
        CPageAreaTool::Reset();
    if (g_tool.toolId == 147 || g_tool.toolId == 151)
        ResetSprayVisited();
    EndFillColourSelection();
    CloseRandomiseWindow();
    g_tool.group = 0;
    g_tool.verifying = FALSE;
    g_tool.toolId = 0;
    g_tool.dragSuppressed = TRUE;
    SelectStitchCommand(-1, FALSE);
    g_tool.cancelling = FALSE;
    UpdateToolToolbars();
    UpdateToolPrompt(0, -1, -1);
}

int GetCurrentToolGroup()
{
    return g_tool.group;
}

int GetCurrentToolId()
{
    return g_tool.toolId;
}

int GetCurrentToolMode()
{
    return g_tool.mode;
}

int GetToolAnchorX1()
{
    return g_tool.anchor1.x;
}

BOOL IsObjectSelectTool()
{
    return g_tool.toolId == 149 || g_tool.toolId == 150 ? TRUE : FALSE;
}

BOOL IsPatternLineTool()
{
    return g_tool.toolId == 97 ? TRUE : FALSE;
}

void SetIgnoreDragAfterCommand(BOOL ignore)
{
    g_tool.dragSuppressed = ignore ? TRUE : FALSE;
}

BOOL GetIgnoreDragAfterCommand()
{
    return g_tool.dragSuppressed;
}

BOOL IsToolReleaseAsPress()
{
    return g_tool.releaseAsPress;
}

BOOL IsToolReleaseReported()
{
    return g_tool.releaseReported;
}

void ClearToolReleaseFlags()
{
    g_tool.releaseAsPress = FALSE;
    g_tool.releaseReported = FALSE;
}

void SelectTool(int group, int toolId)
{
    SetCurrentTool(group, toolId, 0);
    SetIgnoreDragAfterCommand(FALSE);
}

void StartWholeDesignCopy(int toolId)
{
    CDesign* copy = GetFloatingCopy();
    if (!copy)
        return;
    g_tool.orientation = 0;
    g_tool.scale = 1;
    const int type = DesignType();
    int group = 3;
    if (type == DESIGN_TORCHON || type == DESIGN_LACE || type == DESIGN_BEAD) {
        // Placed in design units.
        g_tool.placement1 = CDoublePoint(0, 0);
        g_tool.placement2 = CDoublePoint(copy->GetWidth(), copy->GetHeight());
        CDesign* design = GetActiveDesign();
        if (type == DESIGN_BEAD && design) {
            g_tool.placement1 = design->BeadUnitsToDesign(g_tool.placement1);
            g_tool.placement2 =
                design->BeadUnitsToDesign(CDoublePoint(copy->GetWidth() + 2, copy->GetHeight() + 2));
        }
        if (type == DESIGN_LACE)
            ComputeLaceCopyCorners();
        group = type == DESIGN_LACE ? 52 : 39;
    } else {
        copy->AdoptActivePalette();
    }
    SetCurrentTool(group, toolId, 0);
    if (CTavelView* view = GetActiveView()) {
        g_tool.anchor1 = CPoint(view->CellToPixelX(0), view->CellToPixelY(0));
        g_tool.anchor2 = CPoint(view->CellToPixelX(copy->GetWidth() - 1), view->CellToPixelY(copy->GetHeight() - 1));
    }
}

void StartRepeatPlacement()
{
    CancelCurrentTool();
    StartWholeDesignCopy(135);
    g_tool.copyIsMoved = FALSE;
}

void SaveToolAnchors()
{
    ToggleToolFeedback(FALSE);
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    g_tool.savedAnchors[0] = view->PixelToUnitsX(g_tool.anchor1.x, 1000);
    g_tool.savedAnchors[1] = view->PixelToUnitsY(g_tool.anchor1.y, 1000);
    g_tool.savedAnchors[2] = view->PixelToUnitsX(g_tool.anchor2.x, 1000);
    g_tool.savedAnchors[3] = view->PixelToUnitsY(g_tool.anchor2.y, 1000);
}

void RestoreToolAnchors()
{
    ToggleToolFeedback(FALSE);
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    g_tool.anchor1 = CPoint(view->UnitsToPixelX(g_tool.savedAnchors[0], 1000),
                            view->UnitsToPixelY(g_tool.savedAnchors[1], 1000));
    g_tool.anchor2 = CPoint(view->UnitsToPixelX(g_tool.savedAnchors[2], 1000),
                            view->UnitsToPixelY(g_tool.savedAnchors[3], 1000));
}

void PreserveToolAnchors()
{
    if (GetActiveView())
        AnchorsToArray(g_tool.preservedAnchors);
}

void RestorePreservedToolAnchors()
{
    if (GetActiveView())
        AnchorsFromArray(g_tool.preservedAnchors);
}

void OnToolViewActivated()
{
    if (g_tool.group == 3 && g_tool.toolId != 44) {
        CDesign* copy = GetFloatingCopy();
        if (GetActiveDocument() && copy)
            copy->AdoptActivePalette();
    } else {
        ToolMouseEvent(0, 0, 0, 0, TRUE);
    }
    ToggleToolFeedback(FALSE);
}
