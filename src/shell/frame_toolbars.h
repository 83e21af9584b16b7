// The program's toolbars: all load a toolbar resource and hide the buttons
// the user switched off or that do not apply to the active design.
#pragma once

#include "platform/framework/toolbar.h"

class CCmdUI;

class CFrameToolBar : public CToolBar {
public:
    // Remembers the id, loads the resource and applies the visibility.
    BOOL LoadButtons(UINT resourceId);
    // Loads the remembered resource again (every button back) and applies
    // the visibility; FALSE without one.
    BOOL Reload();
    // Hides every button that is switched off in the "Toolbars" settings
    // or does not apply to the active design; then sizes the bar again.
    void ApplyButtonVisibility();
    void ToggleVisible();
    // Shows or hides the bar through its docking frame; the visibility it
    // had when it was already as asked.
    BOOL SetVisible(BOOL show);
    void UpdateVisibleCheck(CCmdUI* item);
    // Sizes the bar to its buttons and repaints it.
    void Refresh();
    BOOL IsButtonHidden(int commandId) const;
    void HideButton(int commandId, BOOL hide);
    int GetResourceId() const { return m_resourceId; }

protected:
    // Checks the buttons isChecked(index) picks and takes the check off the
    // others (separators and hidden buttons left as they are); then paints
    // the bar again. Nothing before the bar is made.
    template <typename IsChecked>
    void CheckButtons(IsChecked isChecked);

    int m_resourceId = -1;
};

// A document toolbar: hidden while no design is open, back as it was when
// one opens.
class CDocToolBar : public CFrameToolBar {
public:
    void UpdateForDocument();

private:
    BOOL m_hadDocument = FALSE;
    BOOL m_wasVisible = FALSE;
};

class CLayerToolBar : public CFrameToolBar {
public:
    int GetCurrentLayer() const { return m_currentLayer; }
    void SetCurrentLayer(int layer);
    // Checks the button of the current layer only.
    void UpdateLayerChecks();

private:
    int m_currentLayer = 0;
};

// The stitch tools; 4914 stands for no tool checked.
class CStitchesToolBar : public CFrameToolBar {
public:
    static constexpr int kNoTool = 4914;
    BOOL Load();
    void UpdateToolChecks();
    void SelectToolCommand(int commandId, int extra);
    void SuspendToolChecks(BOOL suspend);
    int GetCurrentToolCommand() const { return m_currentCommand; }
    void ShowToolButton(int commandId, BOOL show);
    void ShowAllToolButtons(BOOL show);
    void EnsureCurrentToolVisible(int fallbackCommand);

private:
    int m_currentCommand = 4389;
    int m_savedCommand = 4389;
};
