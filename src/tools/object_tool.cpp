/*
 * Selects, moves and resizes stamped objects with the mouse, and holds the dialog for the object
 * settings. A gesture takes two calls of ObjectToolClick: the first chooses between banding,
 * resizing and moving, the second carries it out. Between them DrawObjectToolFeedback previews the
 * result in inverted colours without changing the design. All of this shares g_objectTool, whose
 * bounds and handles are worked out again from the design's selection by ComputeObjectHandles, so
 * that function has to run after a change to the selection or its objects.
 */
#include "tools/object_tool.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "foundation/base_dialog.h"
#include "foundation/program_settings.h"
#include "foundation/view_context_menu.h"
#include "platform/windows/button.h"
#include "platform/windows/cursors.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/menu.h"
#include "platform/windows/spin_button_ctrl.h"
#include "platform/windows/window.h"
#include "platform/windows/wnd.h"
#include "tools/active_design_queries.h"
#include "tools/clipboard_exchange.h"
#include "tools/current_tool.h"
#include "tools/tool_feedback.h"
#include "tools/tool_mouse_event.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"
#include "view/view_draw_scope.h"

#include <cstdlib>

namespace {

// The three states other than IDLE last from the first click of a gesture to the second, or until
// the tool is cancelled, restarted or finds no view.
enum State { IDLE = 0, BANDING = 1, RESIZING = 2, MOVING = 3 };
// Fills all four bounds when nothing is selected. No cell from 0 upwards lies within -100 to -100,
// so such a cell counts as outside the selection.
constexpr int kNone = -100;

struct ObjectToolState {
    int state = IDLE;
    // Index into handles while resizing, -1 otherwise.
    int handle = -1;
    BOOL makeObjects = FALSE;
    // Cells, not pixels, clockwise from the top left corner; they are converted at each use, so
    // they follow the view's scale and scrolling.
    CPoint handles[8];
    // Cell of the first click: one corner of the band, or the point a move is measured from.
    CPoint start{0, 0};
    // Left, top, right and bottom cell of the selection, the last two included.
    int bounds[4] = {kNone, kNone, kNone, kNone};
    // Pixel of the latest feedback; both values negative mean there is nothing to redraw.
    CPoint lastFeedback{-1, -1};
    // Pixel of the latest call with show set, used again when the feedback is to be taken away.
    CPoint remembered{0, 0};
};
ObjectToolState g_objectTool;

CDesign* Design()
{
    return GetActiveDocument() ? GetActiveDesign() : nullptr;
}

// Without a view the cell itself is returned, so callers need no test of their own.
CPoint PixelOfCell(const CPoint& cell)
{
    CTavelView* view = GetActiveView();
    return view ? CPoint(view->CellToPixelX(cell.x), view->CellToPixelY(cell.y)) : cell;
}

int SelectedCount()
{
    CDesign* design = Design();
    return design ? design->GetSelectedObjectCount() : 0;
}

// The order is a contract: the cursor table and the resize cases in ComputeObjectHandles use the
// same indexes, even for corners and odd for side middles. Middles round down: bounds 2, 3, 7, 9
// put the top handle at (4, 3) and the right one at (7, 6).
void HandlesFromBounds()
{
    const int l = g_objectTool.bounds[0], t = g_objectTool.bounds[1], r = g_objectTool.bounds[2], b = g_objectTool.bounds[3];
    const CPoint handles[8] = {{l, t}, {(l + r) / 2, t}, {r, t}, {r, (t + b) / 2},
                               {r, b}, {(l + r) / 2, b}, {l, b}, {l, (t + b) / 2}};
    for (int i = 0; i < 8; i++)
        g_objectTool.handles[i] = handles[i];
}

// Accepts 5 pixels either way, the size of the squares DrawHandles fills. Where the handles of a
// small selection overlap, the lowest index wins.
int HandleAt(int x, int y)
{
    for (int i = 0; i < 8; i++) {
        const CPoint p = PixelOfCell(g_objectTool.handles[i]);
        if (std::abs(p.x - x) <= 5 && std::abs(p.y - y) <= 5)
            return i;
    }
    return -1;
}

void DrawHandles()
{
    if (SelectedCount() < 1)
        return;
    const int width = GetFeedbackStitchWidth();
    for (int i = 0; i < 8; i++) {
        // The remainder joins handle 7 back to handle 0, which closes the outline.
        const CPoint a = PixelOfCell(g_objectTool.handles[i]), b = PixelOfCell(g_objectTool.handles[(i + 1) % 8]);
        DrawColourLineXY(a.x, a.y, b.x, b.y, COLOUR_INVERT, width);
    }
    for (const CPoint& handle : g_objectTool.handles) {
        const CPoint p = PixelOfCell(handle);
        FillColourRect(p.x - 5, p.y - 5, p.x + 6, p.y + 6, COLOUR_INVERT);
    }
}

void UpdateObjectCursor(int x, int y)
{
    // During a gesture the cursor chosen before it stays.
    if (g_objectTool.state != IDLE)
        return;
    // Indexed like the handles; opposite handles, such as 0 and 4, share a cursor because they
    // stretch along the same line.
    static const LPCSTR kHandleCursors[8] = {IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE,
                                             IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE};
    const int handle = SelectedCount() > 0 ? HandleAt(x, y) : -1;
    if (handle >= 0) {
        SetCursor(LoadCursor(nullptr, kHandleCursors[handle]));
        return;
    }
    const CPoint cell = CellOf(x, y);
    if (cell.x >= g_objectTool.bounds[0] && cell.x <= g_objectTool.bounds[2] && cell.y >= g_objectTool.bounds[1] &&
        cell.y <= g_objectTool.bounds[3])
        SetCursor(LoadCursor(nullptr, IDC_CROSS));
}

bool ShowBorderOnlyWhenEditing()
{
    return GetShowObjectBorderOnlyWhenEditing() != 0;
}

class CObjectSettingsDlg : public CHelpDialog {
public:
    CObjectSettingsDlg()
        : CHelpDialog(438, AfxGetMainWnd()), m_use(GetUseObjects()), m_startUse(m_use), m_max(GetMaxObjects()),
          m_borderOnly(GetShowObjectBorderOnlyWhenEditing())
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        CBaseDialog::OnInitDialog();
        CheckDlgButton(2262, m_use ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(2452, m_borderOnly ? BST_CHECKED : BST_UNCHECKED);
        if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(2261)))
            spin->SetRange(1, 999);
        SetDlgItemInt(2260, (UINT)m_max);
        // Reads the check box, so it must follow the line that sets it.
        EnableCount();
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == 2262 && HIWORD(wParam) == BN_CLICKED) {
            EnableCount();
            return TRUE;
        }
        return CHelpDialog::OnCommand(wParam, lParam);
    }
    void OnOK() override
    {
        m_use = IsDlgButtonChecked(2262) == BST_CHECKED;
        const int borderOnly = IsDlgButtonChecked(2452) == BST_CHECKED;
        BOOL read = FALSE;
        // Typed numbers are brought into 1 to 999, so 0 gives 1 and 1500 gives 999. If the field
        // holds no readable number, the earlier maximum stays.
        const int max = (int)GetDlgItemInt(2260, &read, FALSE);
        if (read)
            m_max = max < 1 ? 1 : max > 999 ? 999 : max;
        SetMaxObjects(m_max);
        SetUseObjects(m_use);
        // m_borderOnly still holds the value from when the dialog opened, so an unchanged choice
        // asks for no redraw here.
        if (borderOnly != m_borderOnly)
            RequestViewRedraw();
        SetShowObjectBorderOnlyWhenEditing(borderOnly);
        // Comes after the new maximum and use setting are stored, so the limit can be applied with
        // them.
        if (CDesign* design = Design())
            design->LimitObjectCount();
        if (!m_use && IsObjectSelectTool())
            ToolMouseEvent(0, 0, 0, 0, TRUE);
        // Only switching objects off marks the document changed. m_startUse is needed because
        // m_use has already been overwritten above.
        if (m_startUse && !m_use) {
            SetActiveDocumentChanged(TRUE);
            RequestViewRedraw();
        }
        CBaseDialog::OnOK();
    }

private:
    void EnableCount()
    {
        const BOOL on = IsDlgButtonChecked(2262) == BST_CHECKED;
        for (int id : {2260, 2261})
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(on);
    }

    int m_use;
    // The use setting as the dialog opened; OnOK compares against it.
    int m_startUse;
    int m_max;
    int m_borderOnly;
};

} // namespace

// The tool's own state is written after SetCurrentTool, so the values set here are the ones that
// stand. The handles are then computed at once, since a selection may already exist.
void StartObjectSelectTool(BOOL makeObjects)
{
    SetCurrentTool(53, makeObjects ? 150 : 149, 0);
    g_objectTool.makeObjects = makeObjects ? TRUE : FALSE;
    g_objectTool.handle = -1;
    g_objectTool.state = IDLE;
    ComputeObjectHandles(-1, -1);
    if (ShowBorderOnlyWhenEditing())
        RequestViewRedraw();
}

// Starts from the design's bounds on each call, so a drag is measured from the unmoved selection
// and offsets do not add up from one mouse move to the next. A negative x or y leaves out the drag
// and gives the plain selection.
void ComputeObjectHandles(int x, int y)
{
    CDesign* design = Design();
    int l = kNone, t = kNone, r = kNone, b = kNone;
    if (!design || !design->GetSelectedObjectsBounds(&l, &t, &r, &b))
        l = t = r = b = kNone;
    g_objectTool.bounds[0] = l;
    g_objectTool.bounds[1] = t;
    g_objectTool.bounds[2] = r;
    g_objectTool.bounds[3] = b;
    if (x >= 0 && y >= 0) {
        const CPoint cell = CellOf(x, y);
        if (g_objectTool.state == MOVING) {
            // With start (5, 5) and the pointer on cell (8, 4), bounds 2, 3, 7, 9 become 5, 2, 10,
            // 8: the size is kept.
            const int dx = cell.x - g_objectTool.start.x, dy = cell.y - g_objectTool.start.y;
            g_objectTool.bounds[0] += dx;
            g_objectTool.bounds[2] += dx;
            g_objectTool.bounds[1] += dy;
            g_objectTool.bounds[3] += dy;
        } else if (g_objectTool.state == RESIZING) {
            // Corner handles set two sides, middle handles one. Sides are not swapped when dragged
            // past each other, so left may end up greater than right.
            switch (g_objectTool.handle) {
            case 0: g_objectTool.bounds[0] = cell.x; g_objectTool.bounds[1] = cell.y; break;
            case 1: g_objectTool.bounds[1] = cell.y; break;
            case 2: g_objectTool.bounds[2] = cell.x; g_objectTool.bounds[1] = cell.y; break;
            case 3: g_objectTool.bounds[2] = cell.x; break;
            case 4: g_objectTool.bounds[2] = cell.x; g_objectTool.bounds[3] = cell.y; break;
            case 5: g_objectTool.bounds[3] = cell.y; break;
            case 6: g_objectTool.bounds[0] = cell.x; g_objectTool.bounds[3] = cell.y; break;
            case 7: g_objectTool.bounds[0] = cell.x; break;
            default: break;
            }
        }
    }
    HandlesFromBounds();
}

// Takes the old rectangle from the design and the new one from g_objectTool.bounds, so
// ComputeObjectHandles must have run with the final pixel first. If the two are equal, the
// document is not marked as changed.
void CommitObjectMoveResize()
{
    CDesign* design = Design();
    int l, t, r, b;
    if (!design || !design->GetSelectedObjectsBounds(&l, &t, &r, &b))
        return;
    if (l == g_objectTool.bounds[0] && t == g_objectTool.bounds[1] && r == g_objectTool.bounds[2] && b == g_objectTool.bounds[3])
        return;
    design->MoveSelectedObjects(l, t, r, b, g_objectTool.bounds[0], g_objectTool.bounds[1], g_objectTool.bounds[2],
                                g_objectTool.bounds[3]);
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
}

// TRUE means a gesture has begun and a second click is awaited; FALSE means it has ended.
BOOL ObjectToolClick(int x, int y)
{
    CDesign* design = Design();
    switch (g_objectTool.state) {
    case BANDING: {
        g_objectTool.state = IDLE;
        g_objectTool.handle = -1;
        if (design) {
            // GetKeyState is negative while the key is down, so holding Ctrl keeps the old
            // selection and adds to it. Making an object clears it regardless.
            if (g_objectTool.makeObjects || GetKeyState(VK_CONTROL) >= 0)
                design->ClearSelection();
            const CPoint end = CellOf(x, y);
            // The band may be dragged in any direction: from (8, 3) to (2, 6) gives 2, 3, 8, 6.
            const int left = std::min(g_objectTool.start.x, end.x), top = std::min(g_objectTool.start.y, end.y);
            const int right = std::max(g_objectTool.start.x, end.x), bottom = std::max(g_objectTool.start.y, end.y);
            if (g_objectTool.makeObjects) {
                design->FixAllObjects();
                design->PlaceAreaAsObject(left, top, right, bottom);
                // The selection was cleared above, so toggling at the area's corner selects the
                // new object rather than deselecting it.
                design->ToggleSelectionAt(left, top);
            } else {
                design->SelectObjectsInRect(left, top, right, bottom);
            }
            RequestViewRedraw();
        }
        ComputeObjectHandles(-1, -1);
        return FALSE;
    }
    case IDLE: {
        // Handles are tested before the inside of the bounds because they sit on its edge;
        // otherwise a click on one would start a move.
        const int handle = SelectedCount() > 0 ? HandleAt(x, y) : -1;
        if (handle >= 0) {
            g_objectTool.handle = handle;
            g_objectTool.state = RESIZING;
            return TRUE;
        }
        g_objectTool.start = CellOf(x, y);
        const CPoint& s = g_objectTool.start;
        const bool outside =
            s.x < g_objectTool.bounds[0] || s.x > g_objectTool.bounds[2] || s.y < g_objectTool.bounds[1] || s.y > g_objectTool.bounds[3];
        g_objectTool.state = outside ? BANDING : MOVING;
        return TRUE;
    }
    default:
        // The order matters: the final bounds depend on the state, so they are computed and
        // committed while it is still MOVING or RESIZING. The last call then reads back what the
        // design really holds.
        ComputeObjectHandles(x, y);
        CommitObjectMoveResize();
        g_objectTool.state = IDLE;
        g_objectTool.handle = -1;
        ComputeObjectHandles(-1, -1);
        return FALSE;
    }
}

// Drawing is by inversion, so the same shape drawn twice at one place disappears. With show FALSE
// the given pixel is therefore ignored and the remembered one used.
void DrawObjectToolFeedback(int x, int y, BOOL show)
{
    if (!GetActiveView()) {
        g_objectTool.state = IDLE;
        g_objectTool.handle = -1;
        return;
    }
    if (show)
        g_objectTool.remembered = CPoint(x, y);
    x = g_objectTool.remembered.x;
    y = g_objectTool.remembered.y;
    UpdateObjectCursor(x, y);
    g_objectTool.lastFeedback = CPoint(x, y);
    if (g_objectTool.state == RESIZING || g_objectTool.state == MOVING) {
        // The preview overwrites bounds and handles, so they are saved and put back. Outside this
        // block they keep describing the selection as it stands in the design.
        CPoint kept[8];
        int keptBounds[4];
        std::copy(std::begin(g_objectTool.handles), std::end(g_objectTool.handles), kept);
        std::copy(std::begin(g_objectTool.bounds), std::end(g_objectTool.bounds), keptBounds);
        ComputeObjectHandles(x, y);
        DrawHandles();
        std::copy(std::begin(kept), std::end(kept), g_objectTool.handles);
        std::copy(std::begin(keptBounds), std::end(keptBounds), g_objectTool.bounds);
        return;
    }
    if (g_objectTool.state == BANDING) {
        // The pointer is taken to its cell and back to a pixel, so the band moves in whole cells,
        // just as the second click will read it.
        const CPoint a = PixelOfCell(g_objectTool.start), b = PixelOfCell(CellOf(x, y));
        DrawColourRectOutline(CShortPoint((short)a.x, (short)a.y), CShortPoint((short)b.x, (short)b.y), COLOUR_INVERT);
        // A second outline one pixel further out makes the band two pixels thick when dragged down
        // and to the right.
        DrawColourRectOutline(CShortPoint((short)(a.x - 1), (short)(a.y - 1)),
                              CShortPoint((short)(b.x + 1), (short)(b.y + 1)), COLOUR_INVERT);
    }
    ComputeObjectHandles(-1, -1);
    DrawHandles();
}

// The call with FALSE takes the old drawing away and the one with TRUE draws it again; both need
// the same pixel.
void RedrawObjectToolFeedback()
{
    if (g_objectTool.lastFeedback.x < 0 && g_objectTool.lastFeedback.y < 0)
        return;
    DrawToolFeedback(g_objectTool.lastFeedback.x, g_objectTool.lastFeedback.y, FALSE, 53);
    DrawToolFeedback(g_objectTool.lastFeedback.x, g_objectTool.lastFeedback.y, TRUE, 53);
}

void ObjectToolKey(int, int, int key)
{
    CDesign* design = Design();
    if (!design)
        return;
    int orientation = 0, scale = 1;
    // Page Up asks for scale 2 and Page Down for -2, with orientation 0; the letters turn or
    // mirror at scale 1. Other keys leave before the selection is touched.
    switch (key) {
    case VK_PRIOR: scale = 2; break;
    case VK_NEXT: scale = -2; break;
    case 'T': orientation = 1; break;
    case 'R': orientation = 4; break;
    case 'J': orientation = 6; break;
    default: return;
    }
    design->TransformSelection(orientation, scale);
    // A transformed selection may cover other cells, so the handles are fetched anew.
    ComputeObjectHandles(-1, -1);
}

void ShowObjectContextMenu(int x, int y)
{
    CTavelView* view = GetActiveView();
    CDesign* design = Design();
    if (!design || !view || design->GetSelectedObjectCount() < 1)
        return;
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 4010, "Copy");
    AppendMenu(menu, MF_STRING, 4012, "Cut");
    AppendMenu(menu, MF_STRING, 4153, "Delete");
    // Paste and Properties appear only when they can be carried out; the other entries need just
    // the selection tested above.
    if (CanPasteDesign())
        AppendMenu(menu, MF_STRING, 4013, "Paste");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    if (design->CanEditSelectedText())
        AppendMenu(menu, MF_STRING, 4428, "Properties");
    AppendMenu(menu, MF_STRING, 4426, "Move to Front");
    AppendMenu(menu, MF_STRING, 4427, "Move to Back");
    AppendMenu(menu, MF_STRING, 4429, "Fix Stitches");
    TrackViewContextMenu(menu, view->m_hWnd, x, y);
}

void CancelObjectTool()
{
    g_objectTool.state = IDLE;
    g_objectTool.handle = -1;
    // Makes RedrawObjectToolFeedback do nothing until feedback is drawn again.
    g_objectTool.lastFeedback = CPoint(-1, -1);
    if (CDesign* design = Design())
        design->ClearSelection();
    // With this setting the borders depend on whether the tool is active, so leaving it needs a
    // redraw just as starting it does.
    if (ShowBorderOnlyWhenEditing())
        RequestViewRedraw();
}

void GetObjectToolPrompt(CString* out)
{
    *out = "Enter the new position for the point";
}

// Gives left, top, right and bottom in cells, or -100 four times if nothing was selected when they
// were last computed. During a drag these are still the bounds before the move.
void GetObjectToolBounds(int out[4])
{
    std::copy(std::begin(g_objectTool.bounds), std::end(g_objectTool.bounds), out);
}

void RunObjectSettingsDialog()
{
    CObjectSettingsDlg dialog;
    dialog.DoModal();
}
