// Decrease Colours: the user marks palette colours to remove, by hand or by
// a usage threshold, looks at a preview with the marked colours merged
// into their nearest kept colours, and applies the removal. The main frame
// runs it in a loop while it ends with Apply (2020).
#pragma once

#include "foundation/base_dialog.h"
#include "platform/windows/button.h"
#include "platform/windows/tool_tip_ctrl.h"

#include <array>
#include <memory>
#include <vector>

class CColourKeyTable;
class CDecreaseColoursDlg;

constexpr int DECREASE_COLOURS_APPLY = 2020;

class CDecreaseColoursSwatchButton : public CButton {
public:
    void SetOwner(CDecreaseColoursDlg* owner) { m_owner = owner; }
    int GetState() const { return m_state; }
    void SetState(int state);
    int GetColourIndex() const { return m_colourIndex; }
    void SetColourIndex(int index);
    BOOL WasControlClick() const { return m_controlClick; }
    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CDecreaseColoursDlg* m_owner = nullptr;
    int m_state = 0;
    int m_colourIndex = 0;
    BOOL m_controlClick = FALSE;
};

class CDecreaseColoursPreviewButton : public CButton {
public:
    ~CDecreaseColoursPreviewButton() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void SetImage(HBITMAP image);
    HBITMAP GetImage() const { return m_image; }

private:
    HBITMAP m_image = nullptr;
};

class CDecreaseColoursDlg : public CHelpDialog {
public:
    // carried: the caller's table of 256 marks kept from one run to the
    // next (null before the first); order 0 palette order, 1 used order.
    CDecreaseColoursDlg(CWnd* parent, short** carried, int order);
    ~CDecreaseColoursDlg() override;

    int GetOrder() const { return m_order; }
    // The new number of every colour (0 for a removed colour whose stitches
    // go), before the kept colours close up.
    std::array<int, 256> ComputeRemap() const;
    // The kept colour nearest to colour c; 0 when none is kept.
    int NearestKept(int colour) const;
    // The swatch at a display position (1 .. count).
    CDecreaseColoursSwatchButton* SwatchAt(int position);
    // Right button on a swatch: it shows its merge target until released.
    void ShowMergeTarget(CDecreaseColoursSwatchButton* swatch, BOOL show);
    // The tip of the swatch at a display position: the colour's description
    // and its stitches; empty without an active document.
    CString GetSwatchTip(int position);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    struct HistoryEntry {
        std::array<unsigned char, 256> states{};
        int threshold = 0;
    };
    double Usage(int colour) const;
    void CreateSwatches();
    void ApplyOrder();
    void ApplyThreshold();
    int ThresholdValue() const;
    void SetThreshold(int value);
    void UpdateSummary();
    void PushHistory(BOOL force);
    void UpdateCurrentHistoryEntry();
    void RestoreHistory(int entry);
    void EnableHistoryButtons();
    void MarkDuplicates();
    void SpinStep(int delta);
    void RenderPreview();
    void ApplyRemoval();
    int StateOf(int colour) const;

    std::vector<HistoryEntry> m_history;
    int m_historyCount = 0;
    int m_historyTop = 0;
    std::array<CDecreaseColoursSwatchButton, 256> m_swatches;
    std::array<short, 256> m_displayToColour{};
    std::array<short, 256> m_colourToDisplay{};
    std::array<short, 256> m_usageOrder{};
    CDecreaseColoursPreviewButton m_preview;
    CToolTipCtrl m_toolTip;
    std::unique_ptr<CColourKeyTable> m_usageTable;
    short* m_carriedMarks = nullptr;
    bool m_ownsMarks = false;
    CString m_thresholdText = "0";
    int m_order = 0;
    int m_count = 0;
    bool m_editing = false;
    CDecreaseColoursSwatchButton* m_mergeSwatch = nullptr;
    int m_mergeColour = 0;
};

// Palette > Decrease Colours...: the dialog again while it ends with Apply.
void RunDecreaseColours();
