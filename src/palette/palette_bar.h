// The palette bar: the dockable bar on the left of the main frame with one
// owner-drawn button per colour of the active design's current scheme.
// Clicking a colour makes it the current thread (or bead) colour, a double
// click opens the colour choice, the right button its menu, dragging one
// colour onto another moves it in the palette and the arrow keys step
// through the colours. There is one bar; the free functions below reach it
// and answer 0 (or do nothing) without it.
#pragma once

#include "shell/bar_drag_button.h"

#include <array>
#include <memory>

class CNavigatorButton;
class CPaletteBar;
class CPaletteColour;

// Control ids: colour buttons 1..257 (the id is the palette index), the
// bar's own layout command.
constexpr int PALETTE_BAR_LAYOUT_COMMAND = 258;
constexpr int PALETTE_BAR_TEMPLATE = 132;
constexpr int PALETTE_BAR_BUTTONS = 257;
// A lace design keeps at most this many colours.
constexpr int LACE_COLOUR_LIMIT = 30;

// Button ids are the palette indexes, from 1.
class CPaletteColourButton : public CBarDragButton {
public:
    explicit CPaletteColourButton(CPaletteBar* bar) : CBarDragButton(1), m_bar(bar) {}
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    // The strand count of the colour as seven-segment digits; nothing for
    // the default of 2.
    static void DrawStrandCount(HDC dc, RECT rect, int colour);

protected:
    void OnPressed(int id) override;
    void OnDropped() override;
    HMENU BuildMenu() override;
    bool IsFrameMenuCommand(int id) const override;

private:
    CPaletteBar* m_bar;
};

class CPaletteBar : public CDragButtonBar {
public:
    CPaletteBar();
    ~CPaletteBar() override;

    BOOL Create(CWnd* parent, UINT templateId, UINT style);
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int SelectColour(int index);
    void Rebuild();
    void SetColourCount(int count);
    void MoveSelection(UINT virtualKey);
    BOOL IsBeadColour(int index) const;
    int GetLastBeadColour() const;
    int GetLastThreadColour() const;
    int CountBeadColours() const;
    void ValidateCurrentColours();
    void SetWidthCommand(UINT command);
    void LayoutButtons();
    void OnColourButtonPressed(int index);
    // The drop of the dragged colour button: moves the colour.
    void OnColourDropped();

    int GetColourCount() const { return m_colourCount; }
    int GetCreatedButtons() const { return m_created; }
    int GetWidthDivisor() const { return m_widthDivisor; }
    CPaletteColourButton* GetButton(int index);
    CNavigatorButton* GetNavigator() { return m_navigator.get(); }
    CString GetToolTipText(int id) const override;

protected:
    void OnSetFocus(CWnd* oldWindow);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void KeepCurrentColoursValid();

    int m_colourCount = 64;
    std::array<std::unique_ptr<CPaletteColourButton>, PALETTE_BAR_BUTTONS> m_buttons;
    std::unique_ptr<CNavigatorButton> m_navigator;
    int m_widthDivisor = 12;
};

CPaletteBar* GetPaletteBar();

BOOL IsBeadColour(int index);
int SelectPaletteColour(int index);
void RedrawPaletteBar();
void RedrawPaletteButton(int index);
void RedrawNavigatorButton();
void ValidateCurrentColours();
int CountBeadColours();
// The colour's RGB for the design's display chart; grey without a bar or
// document.
COLORREF GetPaletteColourDisplayRgb(int index);
CPaletteColour* GetPaletteColourEntry(CPaletteColour* out, int index);
void RefreshInfoBarForColour(int index);
void GetPaletteBarWindowRect(RECT* out);
void SetPaletteBarWidth(UINT command);
void SetPaletteBarUpdatesEnabled(BOOL enabled);
BOOL ArePaletteBarUpdatesEnabled();
// Called before a thread or bead tool is chosen: FALSE refuses the tool.
BOOL EnsureThreadColourExists();
BOOL EnsureBeadColourExists();
