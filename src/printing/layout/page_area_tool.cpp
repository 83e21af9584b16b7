/*
 * Lets the user select, move and resize the areas of a page layout with the mouse, and makes new
 * areas from a dragged rectangle. One state object holds the mode, the cell where the drag began,
 * the selection's box in millimetres and its eight handles. The first press sets the mode; the
 * release, delivered as a second press, finishes the work and resets it. In between, the feedback
 * calls snap the pointer, derive the box afresh from the selection and draw it inverted, so that
 * drawing it again at the same place removes it.
 */
#include "printing/layout/page_area_tool.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/program_settings.h"
#include "foundation/view_context_menu.h"
#include "platform/windows/cursors.h"
#include "platform/windows/menu.h"
#include "platform/windows/wnd.h"
#include "printing/layout/design_key_page_area.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_layout.h"
#include "printing/layout/page_layout_dialogs.h"
#include "printing/layout/text_page_area.h"
#include "shell/file_dialogs.h"
#include "shell/help.h"
#include "shell/post_frame_command.h"
#include "tools/clipboard_exchange.h"
#include "tools/current_tool.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/ruler_guides.h"
#include "view/tavel_view.h"
#include "view/view_draw_scope.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

PageAreaToolState g_state;

constexpr int kHandleReach = 5;
// Measured in view pixels and inclusive: an edge 15 pixels from a guide still snaps, one 16 pixels
// away does not.
constexpr int kSnapDistance = 15;

// Null unless the active document is a page layout, so callers can use a null result as the test
// for both cases.
CPageLayout* Layout()
{
    CTavelDoc* document = GetActiveDocument();
    return document && document->IsPageLayoutType() ? &document->GetPageLayout() : nullptr;
}

bool HasSelection()
{
    CPageLayout* layout = Layout();
    return layout && layout->GetSelectedAreaCount() > 0;
}

// Adding 0.5 before the cut rounds to the nearest millimetre. At 25.4 mm to the inch, 2 inches
// give 50.8 + 0.5 = 51.3, hence 51.
int ToMm(double inches)
{
    return (int)(inches * LAYOUT_MM_PER_INCH + 0.5);
}

void BoxFromSelection()
{
    double l = 0, t = 0, r = 0, b = 0;
    CPageLayout* layout = Layout();
    if (layout && layout->GetSelectionBounds(&l, &t, &r, &b)) {
        g_state.left = ToMm(l);
        g_state.top = ToMm(t);
        g_state.right = ToMm(r);
        g_state.bottom = ToMm(b);
    } else {
        // With nothing selected the box shrinks to one cell at -100, off the grid, so a press on
        // the page fails the inside test and begins a selection instead of a move.
        g_state.left = g_state.top = g_state.right = g_state.bottom = -100;
    }
}

// Handles run clockwise from the top left corner: even numbers are corners, odd ones are side
// middles. UpdateHandles, SetCursorAt and the outline in DrawHandles rely on this order.
void HandlesFromBox()
{
    const int l = g_state.left, t = g_state.top, r = g_state.right, b = g_state.bottom;
    const int mx = (l + r) / 2, my = (t + b) / 2;
    const int xs[8] = {l, mx, r, r, r, mx, l, l};
    const int ys[8] = {t, t, t, my, b, b, b, my};
    for (int i = 0; i < 8; i++)
        g_state.handles[i] = CShortPoint((short)xs[i], (short)ys[i]);
}

// The nearest guide within reach of value: the guide's pixel, else none.
// Among equally near guides the first found wins.
bool NearestGuide(const std::vector<int>& guides, const std::vector<int>& edges, int* best, int* edgeUsed)
{
    // Starting one past the limit lets the strict comparison accept a distance of exactly 15. When
    // nothing is near enough, the two outputs keep the values they had.
    int bestDistance = kSnapDistance + 1;
    for (int g : guides) {
        for (int e : edges) {
            const int d = std::abs(e - g);
            if (d < bestDistance) {
                bestDistance = d;
                *best = g;
                *edgeUsed = e;
            }
        }
    }
    return bestDistance <= kSnapDistance;
}

} // namespace

PageAreaToolState& CPageAreaTool::State()
{
    return g_state;
}

void CPageAreaTool::Start()
{
    SelectTool(PAGE_AREA_TOOL_GROUP, PAGE_AREA_TOOL_ID);
    g_state = PageAreaToolState();
}

// Ends a drag without touching the box, the handles or the start cell, so OnLeftButton can still
// read dragX and dragY afterwards. CPageLayout also calls this when pages change, so a drag begun
// on one page is not finished on another.
void CPageAreaTool::Reset()
{
    g_state.mode = 0;
    g_state.handle = -1;
}

// Starts from the selection's stored bounds on each call, so repeated calls during a drag do not
// add up. A negative coordinate means no pointer: the box and handles then just match the
// selection.
void CPageAreaTool::UpdateHandles(int x, int y)
{
    BoxFromSelection();
    CTavelView* view = GetActiveView();
    if (x >= 0 && y >= 0 && view) {
        const int cx = view->PixelToCellX(x), cy = view->PixelToCellY(y);
        if (g_state.mode == 3) {
            // The whole box shifts by the distance from the grabbed cell. Grabbed at cell 20 with
            // the pointer now at 26, a box from 10 to 40 becomes 16 to 46.
            const int dx = cx - g_state.dragX, dy = cy - g_state.dragY;
            g_state.left += dx;
            g_state.right += dx;
            g_state.top += dy;
            g_state.bottom += dy;
        } else {
            switch (g_state.handle) {
            case 0: g_state.left = cx; g_state.top = cy; break;
            case 1: g_state.top = cy; break;
            case 2: g_state.right = cx; g_state.top = cy; break;
            case 3: g_state.right = cx; break;
            case 4: g_state.right = cx; g_state.bottom = cy; break;
            case 5: g_state.bottom = cy; break;
            case 6: g_state.left = cx; g_state.bottom = cy; break;
            case 7: g_state.left = cx; break;
            default: break;
            }
        }
    }
    HandlesFromBox();
}

// Tests the stored handles, so UpdateHandles must have run since the selection last changed. On a
// small box the squares overlap, and the lowest number wins.
int CPageAreaTool::HitHandle(int x, int y)
{
    CTavelView* view = GetActiveView();
    if (!view || !HasSelection())
        return -1;
    for (int i = 0; i < 8; i++) {
        const int hx = view->CellToPixelX(g_state.handles[i].x), hy = view->CellToPixelY(g_state.handles[i].y);
        if (std::abs(hx - x) <= kHandleReach && std::abs(hy - y) <= kHandleReach)
            return i;
    }
    return -1;
}

// TRUE tells PageAreaToolEvent to have the release delivered as another press. That second call
// finds the mode set and completes the drag; FALSE means nothing is left to complete.
BOOL CPageAreaTool::OnLeftButton(int x, int y)
{
    // Snapping depends on the mode, so it comes before the switch, whose cases reset the mode.
    SnapToGuides(&x, &y);
    CTavelView* view = GetActiveView();
    switch (g_state.mode) {
    case 1: {
        Reset();
        CPageLayout* layout = Layout();
        if (layout && view) {
            layout->DeselectAll();
            // The corners are put in order because the drag may run in any direction. A plain
            // click gives an empty rectangle, and SelectAreasInRect then looks for the area under
            // that point.
            int x0 = g_state.dragX, y0 = g_state.dragY;
            int x1 = view->PixelToCellX(x), y1 = view->PixelToCellY(y);
            if (x0 > x1)
                std::swap(x0, x1);
            if (y0 > y1)
                std::swap(y0, y1);
            layout->SelectAreasInRect(x0 / LAYOUT_MM_PER_INCH, y0 / LAYOUT_MM_PER_INCH, x1 / LAYOUT_MM_PER_INCH, y1 / LAYOUT_MM_PER_INCH);
        }
        UpdateHandles(-1, -1);
        RequestViewRedraw();
        return FALSE;
    }
    case 3:
        // The box is worked out while the mode is still 3, as Reset would turn the shift off.
        // ApplyBox then reads that box.
        UpdateHandles(x, y);
        ApplyBox();
        Reset();
        return FALSE;
    case 2:
        // No new box is computed here: the one left by the last DrawFeedback is applied, so the
        // result is what the user saw.
        ApplyBox();
        Reset();
        return FALSE;
    default:
        break;
    }
    // HitHandle reads the stored handles, so they are first brought in line with the present
    // selection.
    UpdateHandles(-1, -1);
    const int hit = HitHandle(x, y);
    if (hit >= 0) {
        g_state.handle = hit;
        g_state.mode = 2;
        StartAreaChange();
        return TRUE;
    }
    if (!view)
        return FALSE;
    g_state.dragX = view->PixelToCellX(x);
    g_state.dragY = view->PixelToCellY(y);
    // The edges count as inside. A press inside the box grabs the selection; elsewhere it starts a
    // selection rectangle, which changes no area and so records no undo step.
    const bool inside = g_state.left <= g_state.dragX && g_state.dragX <= g_state.right &&
                        g_state.top <= g_state.dragY && g_state.dragY <= g_state.bottom;
    g_state.mode = inside ? 3 : 1;
    if (inside)
        StartAreaChange();
    return TRUE;
}

// A press that starts moving or resizing the selection starts an undo step
// of its own, as a press of a cell tool does: Undo then takes back this
// change of the areas, and only this one. (A layout opened from a file has
// no step before it otherwise, and Undo would have nothing to go back to.)
void CPageAreaTool::StartAreaChange()
{
    RecordUndoStep("Edit Page Areas", TRUE);
}

// Stretches the selected areas from their present bounds to the box in the state. The box is in
// whole millimetres, so the outer edges of the selection land on whole millimetres as well.
void CPageAreaTool::ApplyBox()
{
    CPageLayout* layout = Layout();
    double l = 0, t = 0, r = 0, b = 0;
    if (!layout || !layout->GetSelectionBounds(&l, &t, &r, &b))
        return;
    layout->MapSelectedAreas(l, t, r, b, g_state.left / LAYOUT_MM_PER_INCH, g_state.top / LAYOUT_MM_PER_INCH,
                             g_state.right / LAYOUT_MM_PER_INCH, g_state.bottom / LAYOUT_MM_PER_INCH);
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
}

void CPageAreaTool::SnapToGuides(int* x, int* y)
{
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (!document || !view || !GetRulerSnap())
        return;
    const CRulerGuides& guides = document->GetRulerGuides();
    std::vector<int> vertical, horizontal;
    // Guide set 1 holds the vertical guides and set 0 the horizontal ones. Positions go to the
    // view in rounded thousandths, so 12.5 is passed as 12500.
    for (int i = 0; i < guides.GetGuideCount(1); i++)
        vertical.push_back(view->UnitsToPixelX((int)(guides.GetGuide(1, i) * 1000 + 0.5), 1000));
    for (int i = 0; i < guides.GetGuideCount(0); i++)
        horizontal.push_back(view->UnitsToPixelY((int)(guides.GetGuide(0, i) * 1000 + 0.5), 1000));
    if (vertical.empty() && horizontal.empty())
        return;
    int guide = 0, edge = 0;
    if (g_state.mode == 3) {
        // While moving, the box's edges are snapped and not the pointer, so the box is taken from
        // the selection before its shifted edges are tested.
        BoxFromSelection();
        const int sx = view->CellToPixelX(g_state.dragX), sy = view->CellToPixelY(g_state.dragY);
        const int l = view->CellToPixelX(g_state.left), r = view->CellToPixelX(g_state.right);
        const int t = view->CellToPixelY(g_state.top), b = view->CellToPixelY(g_state.bottom);
        // Solves for the pointer position that puts the nearer edge on the guide. With the left
        // edge at 100, the right at 200, the grab at 150 and the pointer at 158, the edges would
        // fall at 108 and 208. A guide at 112 gives 112 + 150 - 100 = 162, which moves the left
        // edge to 112.
        if (NearestGuide(vertical, {l + *x - sx, r + *x - sx}, &guide, &edge))
            *x = guide + sx - (edge == l + *x - sx ? l : r);
        if (NearestGuide(horizontal, {t + *y - sy, b + *y - sy}, &guide, &edge))
            *y = guide + sy - (edge == t + *y - sy ? t : b);
        return;
    }
    // Outside a move the point itself snaps, each axis on its own, so it may catch a vertical
    // guide and stay free vertically.
    if (NearestGuide(vertical, {*x}, &guide, &edge))
        *x = guide;
    if (NearestGuide(horizontal, {*y}, &guide, &edge))
        *y = guide;
}

void CPageAreaTool::DrawHandles()
{
    CTavelView* view = GetActiveView();
    if (!view || !HasSelection())
        return;
    CViewDrawScope scope;
    // The line grows with the zoom: cells 12 pixels wide give 12 / 5 + 1 = 3 pixels, and the added
    // 1 keeps it visible when cells are tiny.
    const int width = view->GetCellWidth() / 5 + 1;
    for (int i = 0; i < 8; i++) {
        const CShortPoint& a = g_state.handles[i];
        // The remainder joins handle 7 back to handle 0 and closes the outline.
        const CShortPoint& b = g_state.handles[(i + 1) % 8];
        DrawColourLineXY(view->CellToPixelX(a.x), view->CellToPixelY(a.y), view->CellToPixelX(b.x),
                         view->CellToPixelY(b.y), COLOUR_INVERT, width);
    }
    for (const CShortPoint& h : g_state.handles) {
        const int px = view->CellToPixelX(h.x), py = view->CellToPixelY(h.y);
        // The square begins 5 pixels before the handle's centre, in step with kHandleReach; change
        // both together, or the drawn square and the area that reacts drift apart.
        FillColourRect(px - 5, py - 5, px + 6, py + 6, COLOUR_INVERT);
    }
}

void CPageAreaTool::SetCursorAt(int x, int y)
{
    LPCSTR cursor = IDC_ARROW;
    CTavelView* view = GetActiveView();
    switch (g_state.mode) {
    case 1: break;
    case 3: cursor = IDC_SIZEALL; break;
    // The cursor picked over the handle stays during a resize, even when the pointer leaves the
    // handle.
    case 2: return;
    default: {
        const int hit = HitHandle(x, y);
        if (hit == 0 || hit == 4)
            cursor = IDC_SIZENWSE;
        else if (hit == 1 || hit == 5)
            cursor = IDC_SIZENS;
        else if (hit == 2 || hit == 6)
            cursor = IDC_SIZENESW;
        else if (hit == 3 || hit == 7)
            cursor = IDC_SIZEWE;
        else if (view && HasSelection()) {
            const int cx = view->PixelToCellX(x), cy = view->PixelToCellY(y);
            if (g_state.left <= cx && cx <= g_state.right && g_state.top <= cy && cy <= g_state.bottom)
                cursor = IDC_SIZEALL;
        }
        break;
    }
    }
    // The arrow stands for no special cursor, and in that case the present cursor is left alone.
    if (cursor != IDC_ARROW)
        SetCursor(LoadCursor(nullptr, cursor));
}

// With show set, draws the figure and remembers the point; without it, draws again at the
// remembered point, which inverts the same pixels back. The point is kept after snapping, so both
// passes use the same place.
void CPageAreaTool::DrawFeedback(int x, int y, BOOL show)
{
    CTavelView* view = GetActiveView();
    if (!view) {
        Reset();
        return;
    }
    SnapToGuides(&x, &y);
    if (show) {
        g_state.shownX = x;
        g_state.shownY = y;
    } else {
        x = g_state.shownX;
        y = g_state.shownY;
    }
    SetCursorAt(x, y);
    g_state.lastX = x;
    g_state.lastY = y;
    if (g_state.mode == 2 || g_state.mode == 3) {
        // UpdateHandles overwrites the handles with those of the dragged box. They are put back
        // after drawing, so the state again describes the areas as they stand.
        CShortPoint saved[8];
        std::copy(std::begin(g_state.handles), std::end(g_state.handles), saved);
        const int box[4] = {g_state.left, g_state.top, g_state.right, g_state.bottom};
        UpdateHandles(x, y);
        DrawHandles();
        std::copy(std::begin(saved), std::end(saved), g_state.handles);
        // The box the last feedback showed is what a resize applies.
        if (g_state.mode == 3) {
            // A move gets its old box back because OnLeftButton computes the final one from the
            // release point.
            g_state.left = box[0];
            g_state.top = box[1];
            g_state.right = box[2];
            g_state.bottom = box[3];
        }
        return;
    }
    if (g_state.mode == 1) {
        CViewDrawScope scope;
        // Going from pixel to cell and back puts the corner on the cell's origin, so the outline
        // shows the cells that will be used for selecting.
        const int px = view->CellToPixelX(view->PixelToCellX(x)), py = view->CellToPixelY(view->PixelToCellY(y));
        const int sx = view->CellToPixelX(g_state.dragX), sy = view->CellToPixelY(g_state.dragY);
        DrawColourRectOutline(CShortPoint((short)sx, (short)sy), CShortPoint((short)px, (short)py), COLOUR_INVERT);
        DrawColourRectOutline(CShortPoint((short)(sx - 1), (short)(sy - 1)),
                              CShortPoint((short)(px + 1), (short)(py + 1)), COLOUR_INVERT);
    }
    UpdateHandles(-1, -1);
    DrawHandles();
}

void CPageAreaTool::ShowContextMenu(int x, int y)
{
    CPageLayout* layout = Layout();
    CTavelView* view = GetActiveView();
    if (!layout || !view)
        return;
    const int selected = layout->GetSelectedAreaCount();
    const BOOL clipboard = ClipboardHasPageArea();
    if (selected == 0 && !clipboard)
        return;
    HMENU menu = CreatePopupMenu();
    if (selected > 0) {
        AppendMenu(menu, MF_STRING, 4010, "Copy");
        AppendMenu(menu, MF_STRING, 4012, "Cut");
        AppendMenu(menu, MF_STRING, 4153, "Delete");
    }
    if (clipboard)
        AppendMenu(menu, MF_STRING, 4013, "Paste");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    // Properties needs exactly one selected area, the same condition EditSelectedArea checks.
    if (selected == 1)
        AppendMenu(menu, MF_STRING, 4336, "Properties");
    if (selected > 0) {
        AppendMenu(menu, MF_STRING, 4337, "Move to Back");
        AppendMenu(menu, MF_STRING, 4338, "Move to Front");
    }
    TrackViewContextMenu(menu, view->m_hWnd, x, y);
}

void CPageAreaTool::EditAreaAtPoint(int x, int y)
{
    CPageLayout* layout = Layout();
    CTavelView* view = GetActiveView();
    CLayoutPage* page = layout ? layout->GetCurrentPage() : nullptr;
    if (!page || !view)
        return;
    // The half cell aims at the middle of the cell: cell 10 becomes 10.5 mm, about 0.41 inch,
    // clear of an area edge lying on the cell's border.
    page->EditAreaAt((view->PixelToCellX(x) + 0.5) / LAYOUT_MM_PER_INCH, (view->PixelToCellY(y) + 0.5) / LAYOUT_MM_PER_INCH);
    RequestViewRedraw();
}

void PageAreaToolEvent(int x, int y, int phase, int key)
{
    CurrentTool& tool = GetCurrentToolState();
    switch (phase) {
    case 0:
        if (key == 46) {
            // Posts the command behind the menu's Delete entry and then ends the tool.
            PostFrameCommand(4153);
            CancelCurrentTool();
        } else if (key == 32) {
            CPageAreaTool::EditAreaAtPoint(x, y);
        }
        break;
    case 1:
    case 5:
        if (CPageAreaTool::OnLeftButton(x, y))
            tool.releaseAsPress = TRUE;
        break;
    case 2:
        CPageAreaTool::ShowContextMenu(x, y);
        break;
    case 4:
        CPageAreaTool::EditAreaAtPoint(x, y);
        break;
    default:
        break;
    }
}

void DrawPageAreaToolFeedback(int x, int y, BOOL show)
{
    CPageAreaTool::DrawFeedback(x, y, show);
}

// ---- creating areas ----

void NormaliseAreaDragRect(int* left, int* top, int* right, int* bottom)
{
    CTavelDoc* document = GetActiveDocument();
    if (*left == -1 && *top == -1 && *right == -1 && *bottom == -1) {
        *left = *top = 0;
        *right = document ? document->GetWidth() : 0;
        *bottom = document ? document->GetHeight() : 0;
        return;
    }
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    // Right and bottom move one past the last cell, so cells 5 to 9 become 5 to 10, and a click
    // within one cell still gives an area of 1 mm by 1 mm.
    int l = view->PixelToCellX(*left), t = view->PixelToCellY(*top);
    int r = view->PixelToCellX(*right), b = view->PixelToCellY(*bottom);
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    *left = l;
    *top = t;
    *right = r + 1;
    *bottom = b + 1;
}

namespace {

// The layout page the new area goes on and its rectangle in inches; null
// when nothing is to be made.
CLayoutPage* NewAreaPlace(int x1, int y1, int x2, int y2, double rect[4])
{
    CPageLayout* layout = Layout();
    CLayoutPage* page = layout ? layout->GetCurrentPage() : nullptr;
    int l = x1, t = y1, r = x2, b = y2;
    NormaliseAreaDragRect(&l, &t, &r, &b);
    // A drag converted to cells is at least one cell wide and high, so equal edges on both axes
    // mean that there was no grid or no view to measure against.
    if ((l == r && t == b) || !page)
        return nullptr;
    rect[0] = l / LAYOUT_MM_PER_INCH;
    rect[1] = t / LAYOUT_MM_PER_INCH;
    rect[2] = r / LAYOUT_MM_PER_INCH;
    rect[3] = b / LAYOUT_MM_PER_INCH;
    return page;
}

void Finish()
{
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
}

} // namespace

void AddDesignAreaFromDrag(int x1, int y1, int x2, int y2)
{
    double r[4];
    CLayoutPage* page = NewAreaPlace(x1, y1, x2, y2, r);
    CString path;
    // The page is tested first, so no file dialog opens when there is nowhere to put the area.
    // Cancelling the dialog leaves the layout unchanged.
    if (!page || !ChooseLayoutFile(0, FALSE, TRUE, &path))
        return;
    auto* area = new CDesignKeyPageArea(FALSE, TRUE, path.GetString(), r[0], r[1], r[2], r[3]);
    // The page owns the area from here on; the pointer stays usable because the page stores that
    // same object.
    page->AddArea(area, TRUE);
    area->Edit();
    Finish();
}

void AddPictureAreaFromDrag(int x1, int y1, int x2, int y2)
{
    double r[4];
    CLayoutPage* page = NewAreaPlace(x1, y1, x2, y2, r);
    CString path;
    if (!page || !ChooseLayoutFile(5, FALSE, TRUE, &path))
        return;
    auto* area = new CPicturePageArea(path.GetString(), r[0], r[1], r[2], r[3], 0);
    page->AddArea(area, TRUE);
    // The check follows AddArea, so a picture that cannot be read still leaves its area on the
    // page.
    area->ReportUnreadablePicture();
    Finish();
}

void AddTextAreaFromDrag(int x1, int y1, int x2, int y2)
{
    double r[4];
    CLayoutPage* page = NewAreaPlace(x1, y1, x2, y2, r);
    if (!page)
        return;
    auto* area = new CTextPageArea(r[0], r[1], r[2], r[3]);
    page->AddArea(area, TRUE);
    area->Edit();
    Finish();
}

BOOL ReleasePageAreaRectangle(int tool, int ax, int ay, int x, int y)
{
    // Other tools are turned away before CancelCurrentTool, so their own drag goes on undisturbed.
    if (tool != ADD_DESIGN_AREA_TOOL && tool != ADD_PICTURE_AREA_TOOL && tool != ADD_TEXT_AREA_TOOL)
        return FALSE;
    // The tool ends before the area is made, so it is no longer current while the file or edit
    // dialogs are open.
    CancelCurrentTool();
    if (tool == ADD_DESIGN_AREA_TOOL)
        AddDesignAreaFromDrag(ax, ay, x, y);
    else if (tool == ADD_PICTURE_AREA_TOOL)
        AddPictureAreaFromDrag(ax, ay, x, y);
    else
        AddTextAreaFromDrag(ax, ay, x, y);
    return TRUE;
}
