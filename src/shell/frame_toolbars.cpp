#include "shell/frame_toolbars.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/view_settings.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/frame_wnd.h"
#include "shell/command_availability.h"
#include "shell/info_bar_refresh.h"
#include "stitches/stitch_bar_requests.h"
#include "stitches/stitch_command.h"

BOOL CFrameToolBar::LoadButtons(UINT resourceId)
{
    m_resourceId = (int)resourceId;
    const BOOL loaded = LoadToolBar(resourceId);
    ApplyButtonVisibility();
    return loaded;
}

BOOL CFrameToolBar::Reload()
{
    if (m_resourceId < 0)
        return FALSE;
    const BOOL loaded = LoadToolBar((UINT)m_resourceId);
    ApplyButtonVisibility();
    return loaded;
}

void CFrameToolBar::ApplyButtonVisibility()
{
    if (!m_hWnd)
        return;
    const BOOL standard = m_resourceId == 128;
    for (int index = 0; index < GetCount(); ++index) {
        const UINT style = GetButtonStyle(index);
        const int id = (int)GetItemID(index);
        if (id <= 0 || (style & (TBBS_SEPARATOR | TBBS_HIDDEN)))
            continue;
        if (!GetToolbarItemVisible(id, standard) || !IsCommandAvailable(id))
            SetButtonStyle(index, style | TBBS_HIDDEN);
    }
    Refresh();
}

void CFrameToolBar::ToggleVisible()
{
    if (CFrameWnd* frame = GetDockingFrame())
        frame->ShowControlBar(this, !IsVisible(), FALSE);
}

BOOL CFrameToolBar::SetVisible(BOOL show)
{
    const BOOL visible = IsVisible() ? TRUE : FALSE;
    if (visible == (show ? TRUE : FALSE))
        return visible;
    if (CFrameWnd* frame = GetDockingFrame())
        frame->ShowControlBar(this, show, FALSE);
    return show;
}

void CFrameToolBar::UpdateVisibleCheck(CCmdUI* item)
{
    item->SetCheck(m_hWnd && IsVisible() ? 1 : 0);
    item->Enable(TRUE);
}

void CFrameToolBar::Refresh()
{
    if (!m_hWnd)
        return;
    SendMessage(TB_AUTOSIZE, 0, 0);
    Invalidate(TRUE);
}

BOOL CFrameToolBar::IsButtonHidden(int commandId) const
{
    const int index = CommandToIndex((UINT)commandId);
    return index < 0 || (GetButtonStyle(index) & TBBS_HIDDEN) ? TRUE : FALSE;
}

void CFrameToolBar::HideButton(int commandId, BOOL hide)
{
    const int index = CommandToIndex((UINT)commandId);
    if (index < 0)
        return;
    const UINT style = GetButtonStyle(index);
    SetButtonStyle(index, hide ? style | TBBS_HIDDEN : style & ~TBBS_HIDDEN);
}

void CDocToolBar::UpdateForDocument()
{
    if (!m_hWnd)
        return;
    if (GetActiveDocument()) {
        Reload();
        if (m_wasVisible && GetDockingFrame())
            GetDockingFrame()->ShowControlBar(this, TRUE, FALSE);
        m_hadDocument = TRUE;
        return;
    }
    if (m_hadDocument) {
        m_wasVisible = IsVisible() ? TRUE : FALSE;
        m_hadDocument = FALSE;
    }
    if (IsVisible() && GetDockingFrame())
        GetDockingFrame()->ShowControlBar(this, FALSE, FALSE);
}

void CLayerToolBar::SetCurrentLayer(int layer)
{
    m_currentLayer = layer;
    if (CTavelDoc* document = GetActiveDocument())
        document->GetLayerState().ShowLayer(layer, TRUE);
    UpdateLayerChecks();
}

template <typename IsChecked>
void CFrameToolBar::CheckButtons(IsChecked isChecked)
{
    if (!m_hWnd)
        return;
    for (int index = 0; index < GetCount(); ++index) {
        const UINT style = GetButtonStyle(index);
        if (style & (TBBS_SEPARATOR | TBBS_HIDDEN))
            continue;
        SetButtonStyle(index, isChecked(index) ? style | TBBS_CHECKED : style & ~TBBS_CHECKED);
    }
    Invalidate(TRUE);
}

void CLayerToolBar::UpdateLayerChecks()
{
    // Button i (separators included) stands for layer i.
    CheckButtons([this](int index) { return index == m_currentLayer; });
}

BOOL CStitchesToolBar::Load()
{
    const BOOL loaded = LoadButtons(131);
    UpdateToolChecks();
    return loaded;
}

void CStitchesToolBar::UpdateToolChecks()
{
    CheckButtons([this](int index) { return (int)GetItemID(index) == m_currentCommand; });
}

void CStitchesToolBar::SelectToolCommand(int commandId, int extra)
{
    // The stitch tool state takes the command first, so that a button
    // checked by picking a stitch in the design also draws that stitch. A
    // command it holds already (the frame gave it a button's command
    // before checking the button) is not given again. The beads' colour
    // panes differ from the threads', so the information bar follows.
    const BOOL taken = commandId == kNoTool || commandId == GetRememberedStitchCommand() ||
                       SelectStitchCommand(commandId, extra ? TRUE : FALSE);
    if (taken) {
        if (commandId == 4230 || m_currentCommand == 4230)
            RefreshInfoBar();
        m_currentCommand = commandId;
    }
    UpdateToolChecks();
}

void CStitchesToolBar::SuspendToolChecks(BOOL suspend)
{
    if (suspend) {
        m_savedCommand = m_currentCommand;
        m_currentCommand = kNoTool;
    } else {
        m_currentCommand = m_savedCommand;
    }
    UpdateToolChecks();
}

void CStitchesToolBar::ShowToolButton(int commandId, BOOL show)
{
    HideButton(commandId, !show);
    Refresh();
}

void CStitchesToolBar::ShowAllToolButtons(BOOL show)
{
    if (show) {
        Load();
        return;
    }
    for (int index = 0; index < GetCount(); ++index)
        SetButtonStyle(index, GetButtonStyle(index) | TBBS_HIDDEN);
    Refresh();
}

void CStitchesToolBar::EnsureCurrentToolVisible(int fallbackCommand)
{
    // A specialty stitch chosen on the stitch bar stands for the tool.
    if (m_currentCommand == kNoTool && GetSelectedBarIndex() >= 0)
        return;
    if (!IsButtonHidden(m_currentCommand)) {
        UpdateToolChecks();
        return;
    }
    // The design cannot draw the stitch in force (a lace stitch on a cross
    // stitch design): its fallback becomes the tool, not only the checked
    // button, so that drawing and the prompt follow the button.
    SelectStitchCommand(fallbackCommand, FALSE);
    SelectToolCommand(fallbackCommand, 0);
}
