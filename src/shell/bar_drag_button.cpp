/*
 * Gives the bar buttons their mouse behaviour and the bars their tooltips and delayed layout. A
 * left press runs a whole drag inside the handler, passing the dragged and target ids through a
 * shared record that OnDropped then reads. Layout is requested by posting a command to the bar, so
 * it runs after the current message.
 */
#include "shell/bar_drag_button.h"

#include "platform/framework/drag_drop.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/tool_tip_ctrl.h"
#include "platform/windows/window_styles.h"
#include "shell/bar_button_menu.h"
#include "shell/post_frame_command.h"

BEGIN_MESSAGE_MAP(CBarDragButton, CDragDropButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

BOOL CBarDragButton::CreateOnBar(CWnd* bar, UINT id, CToolTipCtrl& toolTip)
{
    // Created with an empty rectangle; the size and place come from the bar's layout.
    if (!Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), bar, id))
        return FALSE;
    RegisterDropTarget();
    if (toolTip.m_hWnd)
        toolTip.AddTool(this);
    return TRUE;
}

void CBarDragButton::DestroyOnBar(CToolTipCtrl& toolTip)
{
    // The tool is registered by the button's window, so it must be removed while that window still
    // exists.
    if (toolTip.m_hWnd)
        toolTip.DelTool(this);
    DestroyWindow();
}

void CBarDragButton::OnLButtonDown(UINT, CPoint)
{
    RECT rect{};
    GetWindowRect(&rect);
    const int id = GetDlgCtrlID();
    OnPressed(id);
    CButtonDragRecord& drag = *GetDragRecord();
    drag.draggedId = id;
    // Cleared so that the target of an earlier drag is not mistaken for this one's.
    drag.targetId = 0;
    COleDataSource source;
    // A press released inside the button is a click, not a drag.
    if (source.DoDragDrop(DROPEFFECT_MOVE, &rect) == DROPEFFECT_MOVE && drag.targetId >= m_firstId)
        OnDropped();
    else
        drag.draggedId = 0;
}

void CBarDragButton::OnRButtonDown(UINT, CPoint)
{
    OnPressed(GetDlgCtrlID());
    // Lets the window's default handling see the message as well.
    Default();
}

void CBarDragButton::OnRButtonUp(UINT, CPoint)
{
    OnPressed(GetDlgCtrlID());
    if (HMENU menu = BuildMenu())
        TrackBarButtonMenu(this, menu);
    Default();
}

BOOL CBarDragButton::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Posted rather than run here, so the button's handler finishes first; the base class still
    // gets the command.
    if (IsFrameMenuCommand(id))
        PostFrameCommand(id);
    return CDragDropButton::OnCommand(wParam, lParam);
}

bool BarButtonGeometry::Update(int buttonWidth, int buttonHeight, int columnCount, int clientBottom)
{
    // All four values must match to skip the layout; after Forget they are -1, so real sizes count
    // as new.
    if (buttonWidth == width && buttonHeight == height && columnCount == columns && clientBottom == bottom)
        return false;
    *this = BarButtonGeometry{buttonWidth, buttonHeight, columnCount, clientBottom};
    return true;
}

BOOL CDragButtonBar::Create(CWnd* parent, UINT templateId, UINT style)
{
    if (!CDialogBar::Create(parent, templateId, style, templateId))
        return FALSE;
    m_toolTip.Create(this);
    m_toolTip.Activate(TRUE);
    PostLayout();
    return TRUE;
}

void CDragButtonBar::PostLayout()
{
    PostMessage(WM_COMMAND, (WPARAM)m_layoutCommand, 0);
}

BOOL CDragButtonBar::PreTranslateMessage(MSG* msg)
{
    // The tooltip control sees mouse messages through this relay, and without it would not know
    // when to appear.
    if (m_toolTip.m_hWnd)
        m_toolTip.RelayEvent(msg);
    return CDialogBar::PreTranslateMessage(msg);
}

BOOL CDragButtonBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (AnswerBarButtonToolTip(lParam, result, [this](int id) { return GetToolTipText(id); }))
        return TRUE;
    return CDialogBar::OnNotify(wParam, lParam, result);
}
