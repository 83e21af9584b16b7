// Modify Colours: before a pattern (the floating copy) is used in the
// active design, each of its colours can be replaced by a colour of the
// design's palette or by another of its own, with a preview of the pattern
// as replaced. ModifyColoursCommand decides what the floating copy is
// while the dialog runs.
#pragma once

#include "foundation/base_dialog.h"
#include "foundation/help_topic_dialog.h"
#include "platform/windows/button.h"
#include "platform/windows/tool_tip_ctrl.h"

#include <array>
#include <memory>

class CDesign;
class CModifyColoursDlg;
class CPaletteColour;

// A swatch of the dialog: a pattern colour (ids 768 + i) or a replacement
// (257 .. 511 the design's colours, 512 + k the pattern's own as new
// colours).
class CModifyColoursSwatch : public CButton {
public:
    void Create(const RECT& rect, CModifyColoursDlg* owner, int id);
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    CModifyColoursDlg* m_owner = nullptr;
};

class CModifyColoursDlg : public CHelpTopicDialog {
public:
    // background: the pattern's empty cells get a colour of their own
    // while the dialog runs (knitting and crochet designs).
    CModifyColoursDlg(CWnd* parent, BOOL background);
    ~CModifyColoursDlg() override;

    // The palette index a swatch stands for once OK is pressed.
    int GetResultIndex(int id) const;
    COLORREF GetSwatchColour(int resultIndex) const;
    // The colour of pattern colour i as replaced.
    COLORREF GetReplacementColour(int i) const;
    int GetReplacement(int i) const { return i >= 0 && i < 256 ? m_replacement[(size_t)i] : -1; }
    int GetCurrentSource() const { return m_source; }
    int GetCurrentTarget() const { return m_target; }
    BOOL IsInUse(int i) const { return i >= 0 && i < 256 && m_inUse[(size_t)i]; }
    int GetBackgroundIndex() const { return m_backgroundIndex; }
    CRect GetSourceRect(int resultIndex) const;
    CRect GetTargetRect(int id) const;
    // The tooltip text of a swatch; empty without an active document.
    CString GetSwatchTip(int id) const;
    void DrawSwatch(int id, LPDRAWITEMSTRUCT item);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int InUseCount() const;
    int LastColour() const;
    const CPaletteColour* SwatchEntry(int id) const;
    CRect PreviewRect() const;
    void RepaintSwatch(int id);
    void DrawPreview(LPDRAWITEMSTRUCT item);
    void ClearBackground();

    std::array<std::unique_ptr<CModifyColoursSwatch>, 768> m_swatches;
    std::array<BOOL, 256> m_inUse{};
    std::array<COLORREF, 256> m_newColours{};
    int m_source = -1;
    int m_target = -1;
    std::array<int, 256> m_replacement{};
    BOOL m_background;
    int m_backgroundIndex = -1;
    CToolTipCtrl m_toolTip;
};

// The Modify Colours command: the current fill style's pattern while a
// fill tool is active, the current pattern line's pattern while the
// pattern line tool is, else the floating copy; nothing without the one
// chosen.
void ModifyColoursCommand();

constexpr UINT IDD_MODIFY_COLOURS = 182;
constexpr int MODIFY_COLOURS_PREVIEW = 1193;
