// The stitch bar: the dockable bar on the right of the main frame with one
// picture button per specialty stitch of the active document's library, in
// needlepoint, crochet and hardanger designs. A click makes the stitch the
// current one, the right button opens the library menu, dragging a button
// onto another moves the stitch in the library, and hovering names it.
// There is one bar; the free functions of stitch_bar_requests.h reach it.
#pragma once

#include "shell/bar_drag_button.h"

#include <array>
#include <functional>
#include <memory>

class CFrameWnd;
class CStitchBar;

constexpr int STITCH_BAR_TEMPLATE = 132;
constexpr int STITCH_BAR_LAYOUT_COMMAND = 258;
constexpr int STITCH_BAR_BUTTONS = 257;

// Buttons of the largest square size (at least 2 pixels) of which count
// fit into the area, as many columns as that size allows; buttons fill
// the width and are no taller than wide.
struct StitchBarLayout {
    int columns = 1;
    int buttonWidth = 0;
    int buttonHeight = 0;
};
StitchBarLayout LayOutStitchBar(int width, int height, int count);

// What a bar of picture buttons keeps from one layout to the next, lent by
// the bar (the stitch bar, the pattern and motif pads) that owns it.
struct BarButtonArrangement {
    CWnd* bar;
    CToolTipCtrl& toolTip;
    int& created;
    int& columns;
    BarButtonGeometry& geometry;
    bool& hadButtons;
};

// Brings the bar's button windows to wanted, making or destroying the last
// ones (a failed creation stops there), and lays them out in the
// LayOutStitchBar grid of area: the first at the bottom left, rows filling
// left to right and growing upward. Nothing moves when the layout is the
// one before, unless force. The main frame lays its bars out again when
// the bar goes between empty and not, since its width changes.
void ArrangeBarButtons(const BarButtonArrangement& bar, int wanted, const RECT& area, BOOL force,
                       const std::function<CBarDragButton*(int)>& buttonAt);

// Button ids are the stitches' places in the library, from 0.
class CStitchBarButton : public CBarDragButton {
public:
    explicit CStitchBarButton(CStitchBar* bar) : CBarDragButton(0), m_bar(bar) {}
    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    void OnPressed(int id) override;
    void OnDropped() override;
    HMENU BuildMenu() override;
    bool IsFrameMenuCommand(int id) const override;

private:
    CStitchBar* m_bar;
};

class CStitchBar : public CDragButtonBar {
public:
    CStitchBar();
    ~CStitchBar() override;

    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Takes the wanted count from the active document and posts the
    // layout; a selection beyond the library moves to its last stitch.
    void Refresh();
    // Creates or destroys button windows to the wanted count and lays them
    // out in rows from the bottom; force moves them even when nothing
    // changed.
    void RecalcButtons(BOOL force);
    // The user's choice of a button: the stitch becomes the current one.
    void SelectButton(int index);
    // The selection alone, without touching the current tool.
    void SetSelection(int index);
    void SuspendSelection(BOOL suspend);
    int GetSelectedIndex() const { return m_selection; }
    // A window shown at the top of the bar.
    void AttachPanel(CWnd* panel);
    // The drop of a dragged button: moves its stitch in the library.
    void OnButtonDropped();
    int IndexOfButtonId(int id) const;

    int GetCreatedCount() const { return m_created; }
    CStitchBarButton* GetButton(int index);
    CString GetToolTipText(int id) const override;

protected:
    void OnSetFocus(CWnd* oldWindow);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void RepaintButton(int index);

    int m_wanted = 0;
    int m_selection = 1;
    int m_savedSelection = 1;
    bool m_hadStitches = false;
    std::array<std::unique_ptr<CStitchBarButton>, STITCH_BAR_BUTTONS> m_buttons;
    CWnd* m_panel = nullptr;
};

// The one bar; null before the main frame makes it and after it goes.
CStitchBar* GetStitchBar();
// Makes the window of the main frame's bar and docks it on the right,
// while the frame is created.
BOOL CreateStitchBar(CFrameWnd* frame, CStitchBar& bar);
// The library commands of the bar's menu and of the stitch menus: 4179
// Stitch Library, 4192 Toolbar Stitches, 4902 and 4903 removing unused or
// all stitches, 4904 the add-stitch tool, 4905 removing the selected one;
// and 4376 Stitch Type. FALSE for any other command.
BOOL RunStitchBarCommand(int id);
