// The view's messages: size, focus, the mouse handed to the tools as
// events with phases, the wheel, and keys handed to the main frame.
#include "view/tavel_view.h"

#include "database/browser/browser_wnd.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "knitting/panels/garment_panel_windows.h"
#include "platform/framework/framework_ids.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/messages.h"
#include "shell/info_bar.h"
#include "shell/main_frame.h"
#include "shell/tavel_app.h"
#include "stitches/stitch_bar_requests.h"
#include "stitches/stitch_definition.h"
#include "tools/current_tool.h"
#include "tools/tool_feedback.h"
#include "tools/tool_mouse_event.h"
#include "view/drawing_layer.h"
#include "view/fabric_types.h"
#include "view/pen_brush_cache.h"
#include "view/stroke_cells.h"
#include "view/view_document_rules.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CTavelView, CScrollView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

namespace {

constexpr int kPhaseHover = 0;
constexpr int kPhaseLeft = 1;
constexpr int kPhaseRight = 2;
constexpr int kPhaseDoubleClick = 4;
constexpr int kPhaseRightRelease = 5;

// Tools whose strokes visit every cell between two mouse positions.
bool IsInterpolatingTool(int id)
{
    switch (id) {
    case 0: case 119: case 120: case 147: case 151: case 40: case 24: case 158: return true;
    default: return false;
    }
}

// Tools that take a drag event on every move.
bool TakesDragEvents(int id, int group)
{
    switch (id) {
    case 0: case 13: case 14: case 15: case 16: case 17: case 18: case 24: case 26: case 27: case 28:
    case 30: case 31: case 32: case 33: case 34: case 35: case 36: case 40: case 67: case 119: case 120:
    case 147: case 151:
        return true;
    default:
        break;
    }
    if (group == 34)
        return true;
    if (id == 38) {
        // A stitch-bar stitch marked Spray Stitches is stamped on every cell
        // the held mouse passes.
        const CStitchDefinition* stitch = GetSelectedBarStitch();
        return stitch && stitch->IsSpray();
    }
    return id == 29 && group == 0;
}

int ButtonPhase(UINT flags)
{
    if (flags & MK_LBUTTON)
        return kPhaseLeft;
    if (flags & MK_RBUTTON)
        return kPhaseRight;
    return kPhaseHover;
}

void ForgetWrappers()
{
    ForgetPenWrappers();
    ForgetBrushWrappers();
}

// Auto Repeat redraws its copies once the user pauses; each press and
// move counts as activity.
void NoteActivity(CTavelDoc* document)
{
    if (document && document->GetAutoRepeatSettings().IsAnyActive())
        if (CTavelApp* app = GetTavelApp())
            app->MarkActivity();
}

} // namespace

int CTavelView::OnCreate(LPCREATESTRUCT create)
{
    // The garment's piece panels are made when the view is laid out, and
    // only for a garment design (LayoutChildPanels): other designs would
    // hold ten hidden windows they never show.
    return CScrollView::OnCreate(create);
}

void CTavelView::LayoutChildPanels()
{
    CTavelDoc* document = GetDocument();
    if (!m_hWnd || !document || document->GetDesignType() != DESIGN_GARMENT) {
        // A design that stopped being a garment shows its chart.
        m_garmentPanels.reset();
        return;
    }
    if (!m_garmentPanels) {
        m_garmentPanels = std::make_unique<CGarmentPanelSet>();
        m_garmentPanels->Create(this, document);
    }
    CRect client;
    GetClientRect(&client);
    m_garmentPanels->Layout(client.Width(), client.Height());
    m_garmentPanels->RedrawAll();
}

void CTavelView::OnSize(UINT type, int cx, int cy)
{
    CScrollView::OnSize(type, cx, cy);
    int designType = DocumentType();
    LayoutChildPanels();
    if (designType == DESIGN_BROWSER) {
        if (!m_browserWindow) {
            m_browserWindow = std::make_unique<CBrowserWnd>(this);
            m_browserWindow->ShowWindow(SW_SHOW);
        }
        m_browserWindow->MoveWindow(0, 0, cx, cy);
    } else if (designType == DESIGN_GARMENT) {
        RequestViewRedraw();
    } else if (!IsScrollSizing()) {
        ClampScrollPosition();
        UpdateScrollSizes();
        RequestViewRedraw();
    }
}

void CTavelView::OnDestroy()
{
    m_garmentPanels.reset();
    m_browserWindow.reset();
    CScrollView::OnDestroy();
    if (GetActiveView() == this)
        SetActiveView(nullptr);
    UpdateToolPrompt(1, -1, -1);
    RefreshCurrentColourPanes(TRUE);
}

void CTavelView::OnSetFocus(CWnd* old)
{
    CScrollView::OnSetFocus(old);
    OnKillFocus(old);
}

void CTavelView::OnKillFocus(CWnd* other)
{
    CScrollView::OnKillFocus(other);
    // Until the next press the tools do not know where the pointer is: a
    // drag that began in another window must not paint here.
    SetIgnoreDragAfterCommand(TRUE);
    if (other != this) {
        m_lastMouseX = -1;
        m_lastMouseY = -1;
    }
    m_fabric->FreeTexture();
}

BOOL CTavelView::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (window != this || hitTest != HTCLIENT)
        ForgetMousePosition();
    return CScrollView::OnSetCursor(window, hitTest, message);
}

void CTavelView::NoteMousePoint(int x, int y)
{
    m_lastMouseX = x;
    m_lastMouseY = y;
    if (!IsPixelInDesign(x, y))
        ToggleToolFeedback(FALSE);
}

void CTavelView::SendToolEvent(int x, int y, int phase)
{
    NoteMousePoint(x, y);
    ToolMouseEvent(x, y, phase, 0, FALSE);
}

void CTavelView::StartButtonEvent(UINT flags)
{
    ForgetWrappers();
    m_controlDown = (flags & MK_CONTROL) ? TRUE : FALSE;
    SetActiveView(this);
}

void CTavelView::OnLButtonDown(UINT flags, CPoint point)
{
    StartButtonEvent(flags);
    SetIgnoreDragAfterCommand(FALSE);
    // Each press of a cell tool (group 0) starts an undo step of its own.
    if (GetCurrentToolGroup() == 0)
        ForceNewUndoStep();
    SendToolEvent(point.x, point.y, kPhaseLeft);
    NoteActivity(GetDocument());
}

void CTavelView::OnLButtonUp(UINT flags, CPoint point)
{
    StartButtonEvent(flags);
    // The tool said at its press or drag how it wants its release.
    if (IsToolReleaseAsPress())
        SendToolEvent(point.x, point.y, kPhaseLeft);
    else if (IsToolReleaseReported() || GetCurrentToolId() == 24)
        SendToolEvent(point.x, point.y, kPhaseRightRelease);
    ClearToolReleaseFlags();
}

void CTavelView::OnRButtonDown(UINT flags, CPoint point)
{
    StartButtonEvent(flags);
    SetIgnoreDragAfterCommand(FALSE);
    SendToolEvent(point.x, point.y, kPhaseRight);
}

void CTavelView::OnRButtonUp(UINT flags, CPoint point)
{
    // A right release reaches the tools only as the tool asked for it,
    // the same as a left one.
    OnLButtonUp(flags, point);
}

void CTavelView::OnLButtonDblClk(UINT flags, CPoint point)
{
    StartButtonEvent(flags);
    SetIgnoreDragAfterCommand(FALSE);
    SendToolEvent(point.x, point.y, kPhaseDoubleClick);
}

LRESULT CTavelView::OnMouseLeave(WPARAM, LPARAM)
{
    // A drag holds the mouse and goes on outside; otherwise nothing of the
    // tool stays drawn where the pointer no longer is.
    if (GetActiveView() == this && ::GetCapture() != m_hWnd) {
        m_pointerGone = TRUE;
        ToggleToolFeedback(FALSE);
    }
    return 0;
}

void CTavelView::OnMouseMove(UINT flags, CPoint point)
{
    ForgetWrappers();
    m_pointerGone = FALSE;
    m_controlDown = (flags & MK_CONTROL) ? TRUE : FALSE;
    if (GetActiveView() != this)
        return;
    if (CTavelDoc* document = GetDocument()) {
        document->Restart(FALSE);
        document->SetMousePosition(this, point.x, point.y);
    }
    TrackMouseOnRulers(point);
    BOOL buttonDown = (flags & (MK_LBUTTON | MK_RBUTTON)) ? TRUE : FALSE;
    if (GetIgnoreDragAfterCommand() && buttonDown)
        return;
    BOOL known = m_lastMouseX != -1 || m_lastMouseY != -1;
    int cl = PixelToCellX(m_lastMouseX), rl = PixelToCellY(m_lastMouseY);
    int cn = PixelToCellX(point.x), rn = PixelToCellY(point.y);
    int d = std::abs(cn - cl) + std::abs(rn - rl);
    int tool = GetCurrentToolId(), group = GetCurrentToolGroup();
    if (known && d == 0 && !buttonDown && group == 3)
        return;
    if (!known || d <= 1 || (tool != 0 && !IsInterpolatingTool(tool))) {
        NoteMousePoint(point.x, point.y);
        if (TakesDragEvents(tool, group))
            SendToolEvent(point.x, point.y, ButtonPhase(flags));
        SendToolEvent(point.x, point.y, kPhaseHover);
        NoteActivity(GetDocument());
        return;
    }
    // A fast stroke: one event per cell along the line, at each cell's
    // top-left pixel, so that no cell of the stroke is skipped.
    HDC previous = BeginDrawing(nullptr);
    for (const CIntPoint& cell : CellsAlongStroke(cl, rl, cn, rn)) {
        int x = CellToPixelX(cell.x), y = CellToPixelY(cell.y);
        SendToolEvent(x, y, ButtonPhase(flags));
        SendToolEvent(x, y, kPhaseHover);
    }
    EndDrawing(previous, TRUE);
    NoteMousePoint(point.x, point.y);
    NoteActivity(GetDocument());
}

void CTavelView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Keys are the main frame's: it scrolls, zooms and steers the tools.
    if (AfxGetMainWnd() != this)
        FrameKeyDown((int)key, (int)repeat, (int)flags);
}

void CTavelView::OnChar(UINT key, UINT repeat, UINT flags)
{
    if (CWnd* frame = AfxGetMainWnd(); frame && frame != this)
        frame->SendMessage(WM_CHAR, key, MAKELPARAM(repeat, flags));
}
