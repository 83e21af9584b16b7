#include "tools/motif_stamping.h"

#include "chart/chart_item.h"
#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/undo_steps.h"
#include "tools/clipboard_exchange.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"
#include "tools/floating_copy_drawing.h"
#include "tools/orientation_transform.h"
#include "tools/tool_mouse_event.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int g_savedCopyRect[4] = {0, 0, 0, 0};

CPoint StampCellOf(const CTavelView& view, int px, int py)
{
    return CPoint(view.PixelToCellX(px), view.PixelToCellY(py));
}

// Cuts the saved source rectangle of a moved copy; the copy that the cut
// makes is the copy already floating, which is kept as it is.
void CutMovedCopySource()
{
    CDesign* lifted = ExchangeFloatingCopy(nullptr);
    CopyAreaToClipboard(g_savedCopyRect[0], g_savedCopyRect[1], g_savedCopyRect[2], g_savedCopyRect[3], TRUE,
                        FALSE);
    if (lifted)
        ReplaceFloatingCopy(lifted);
    GetCurrentToolState().copyIsMoved = FALSE;
}

} // namespace

void StampMotifAlongDrag(int px1, int py1, int px2, int py2)
{
    CDesign* copy = GetFloatingCopy();
    CTavelView* view = GetActiveView();
    if (!copy || !view || copy->GetWidth() <= 0)
        return;
    const CPoint a = StampCellOf(*view, px1, py1), c = StampCellOf(*view, px2, py2);
    if (a == c)
        return;
    const double scale = view->IsCtrlDown() ? 1.0 : std::hypot(c.x - a.x, c.y - a.y) / copy->GetWidth();
    const double angle = std::atan2(c.y - a.y, c.x - a.x);
    int dx = 0, dy = 0;
    CDesign* turned = copy->CreateTurnedCopy(scale, angle, &dx, &dy);
    if (!turned)
        return;
    CDesign* original = ExchangeFloatingCopy(turned);
    PasteFloatingDesign(a.x + dx, a.y + dy, 0, 1);
    ReplaceFloatingCopy(original);
}

void SaveCopyRectangle()
{
    const CurrentTool& state = GetCurrentToolState();
    g_savedCopyRect[0] = state.anchor1.x;
    g_savedCopyRect[1] = state.anchor1.y;
    g_savedCopyRect[2] = state.anchor2.x;
    g_savedCopyRect[3] = state.anchor2.y;
}

void CentreCopyInArea(int px1, int py1, int px2, int py2, int orientation, int scale, BOOL cutSavedFirst)
{
    CTavelView* view = GetActiveView();
    CDesign* design = GetActiveDesign();
    if (!view || !design || !view->IsPixelInDesign(px2, py2))
        return;
    // Without a copy, or a moved source to cut into one, nothing changes.
    if (!cutSavedFirst && !GetFloatingCopy())
        return;
    RecordUndoStep("centre in area", TRUE);
    if (cutSavedFirst)
        CutMovedCopySource();
    const CPoint a = StampCellOf(*view, px1, py1), c = StampCellOf(*view, px2, py2);
    CDesign* copy = GetFloatingCopy();
    if (!copy)
        return;
    int w = 0, h = 0;
    GetScaledCopySize(copy->GetWidth(), copy->GetHeight(), scale, &w, &h);
    const COrientationTransform turn(0, 0, orientation, scale);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    turn.TransformPosition(0, 0, &x0, &y0);
    turn.TransformPosition(w - 1, h - 1, &x1, &y1);
    const int m = std::abs(x1 - x0), o = std::abs(y1 - y0);
    const int mx = std::min(x0, x1), my = std::min(y0, y1);
    const int left = std::min(a.x, c.x), right = std::max(a.x, c.x);
    const int top = std::min(a.y, c.y), bottom = std::max(a.y, c.y);
    const int x = left + ((right - left) - m) / 2 - mx;
    const int y = top + ((bottom - top) - o) / 2 - my;
    RemoveLinesUnderPaste(x, y, orientation, scale);
    // Centred once: no Auto Repeat images, but parked by the layer state
    // as every stamped item is.
    design->AddStampedObject(x, y, new CObjectChart(*copy), orientation, scale, FALSE);
    SetActiveDocumentChanged(TRUE);
    DrawFloatingDesign(x, y, orientation, scale);
}

void StartCentreInArea()
{
    const CurrentTool& state = GetCurrentToolState();
    // Only a move carrying its copy (group 3) has a source still to cut;
    // before an area is picked the anchors are those of an older gesture.
    const bool movedCopy = state.toolId == 44 && state.group == 3 && state.copyIsMoved && GetFloatingCopy();
    if (movedCopy)
        SaveCopyRectangle();
    SetCurrentTool(4, movedCopy ? 71 : 70, 0);
}

void TransformToolEvent(int x, int y, int phase)
{
    CurrentTool& state = GetCurrentToolState();
    if (!TakesPress(phase))
        return;
    if (state.group != 29) {
        // The anchors still hold the source of a moved copy until the
        // first press takes them.
        if (state.copyIsMoved)
            SaveCopyRectangle();
        state.anchor1 = CPoint(x, y);
        state.group = 29;
        ChooseStrokeSnapKind();
        state.releaseAsPress = TRUE;
        return;
    }
    if (CTavelView* view = GetActiveView())
        view->DiscardSavedScreen();
    RecordUndoStep("transform", TRUE);
    const bool moved = state.copyIsMoved && GetFloatingCopy();
    if (moved)
        CutMovedCopySource();
    StampMotifAlongDrag(state.anchor1.x, state.anchor1.y, x, y);
    state.group = 4;
    state.snapKind = 1;
    if (moved)
        CancelCurrentTool();
}
