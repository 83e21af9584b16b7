// What the pattern pad and the motif pad share: a dockable bar on the
// right of the main frame holding the most recently used entries, oldest
// first, as a grid of picture buttons filled from the bottom left. A click
// chooses an entry, dragging a button onto another moves it there, the
// right button offers the bar's menu and hovering shows the entry's tip.
// Each entry has a key; adding an entry whose key is on the bar already
// moves it to the end, and the oldest entries make room for new ones.
#pragma once

#include "shell/bar_drag_button.h"

#include <memory>
#include <vector>

class CFrameWnd;
struct CStream;
class CPadBar;

constexpr int PAD_BAR_TEMPLATE = 132;
constexpr int PAD_BAR_LAYOUT_COMMAND = 258;
// The most entries a bar holds, whatever its maximum says.
constexpr int PAD_BAR_MOST = 100;

// A picture button of a pad; its control id is its place on the bar.
class CPadButton : public CBarDragButton {
public:
    explicit CPadButton(CPadBar* bar);
    // The entry's tip; empty for an empty button.
    virtual CString GetTip() const = 0;
    // Takes a copy of the other button's entry.
    virtual void CopyEntry(const CPadButton& other) = 0;
    virtual void ClearEntry() = 0;

protected:
    void OnPressed(int id) override;
    void OnDropped() override;
    // The right button shows the menu without choosing the entry.
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CPadBar* m_bar;
};

class CPadBar : public CDragButtonBar {
public:
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    CString GetToolTipText(int id) const override;

    int GetCount() const { return m_count; }
    int GetCreatedCount() const { return m_created; }
    int GetSelected() const { return m_selected; }
    int GetMaximum() const { return m_maximum; }
    CPadButton* GetButton(int index) const;
    // The maximum kept in 1..100; the oldest entries go while there are
    // more.
    void SetMaximum(int maximum);
    // Removes entry index (nothing outside 0..count-1); the later ones
    // move down.
    void RemoveAt(int index);
    // Makes button windows for the entries (or destroys those beyond) and
    // lays them out; force moves them even when nothing changed.
    void RecalcButtons(BOOL force);
    // The drop of a dragged button on another: the entry moves there.
    void OnButtonDropped();
    // The user's choice of a button.
    virtual void SelectButton(int index) = 0;
    // The bar's state file content.
    virtual void Save(CStream* stream) const = 0;
    virtual void Load(CStream* stream) = 0;

protected:
    CPadBar(int maximum, const char* stateFile);
    // Writes the state file when the window was made (its window is gone
    // with the frame's by then; the entries stay with the buttons). The
    // subclass's destructor calls it while its entries exist.
    void SaveStateFile();
    // Fills the bar with its buttons, one more than it can show; the
    // subclass's constructor makes them of its own kind, for itself.
    template <class Button, class Bar>
    void MakeButtons(Bar* bar)
    {
        m_buttons.clear();
        for (int i = 0; i <= PAD_BAR_MOST; i++)
            m_buttons.push_back(std::make_unique<Button>(bar));
    }
    // Makes the window, docked on the right, with its tooltips, and reads
    // the state file.
    BOOL CreateOnFrame(CFrameWnd* frame, const char* title);
    // Removes the entries whose tip is key (unless keepSameKey); then
    // makes room for one more. The index of the button to take the new
    // entry, or -1 when the bar is full.
    int MakeRoomFor(const CString& key, bool keepSameKey = false);
    // Counts the entry just given to button count and lays the bar out.
    void EntryAdded();
    // Whether the bar shows at all (it also needs entries).
    virtual bool IsWanted() const = 0;
    int IndexOfButtonId(int id) const;
    void RepaintButton(int index);

    void OnSetFocus(CWnd* oldWindow);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    std::vector<std::unique_ptr<CPadButton>> m_buttons;
    int m_count = 0;
    int m_selected = 0;
    int m_maximum = 15;
    bool m_hadEntries = false;

private:
    const char* m_stateFile;
    bool m_windowMade = false;
};

// Passes a message of a window's picture buttons to their tooltip. A move
// over a button stays with the button, so the owner sees only moves off
// every button, which hide the tip.
void RelayButtonToolTip(CToolTipCtrl& toolTip, MSG* msg);

// The Pattern Pad and Motif Pad dialogs: whether the pad shows, its
// maximum and, for the motif pad, whether used motifs are added; OK
// stores them and applies the maximum to the bar.
struct PadSettings {
    UINT templateId;
    int (*getShow)();
    void (*setShow)(int);
    int (*getMaximum)();
    void (*setMaximum)(int);
    int (*getAutoAdd)();
    void (*setAutoAdd)(int);
    CPadBar* (*bar)();
};
void RunPadDialog(const PadSettings& settings);
