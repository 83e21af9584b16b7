// Typing how many strands are used: the strands bar (a dockable bar with
// the cross-stitch strands of the current thread colour and the strands of
// thin and thick backstitch lines) and the strands dialog that the
// information bar shows in one of its panes, which follows the current
// colour.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/framework/dialog_bar.h"

constexpr UINT IDD_STRANDS_BAR = 485;
constexpr UINT IDD_STRANDS_DIALOG = 4483;
constexpr int STRANDS_RESET_COMMAND = 0x7000;

class CStrandsBar : public CDialogBar {
public:
    BOOL Create(CWnd* parent, UINT style);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    // Shows or hides the bar through its docking frame.
    void ToggleVisible();

    void ResetValues();
    void OnChangeCrossStitchStrands();
    void OnChangeThinStrands();
    void OnChangeThickStrands();

    int GetCrossStitchStrands() const { return m_crossStitch; }
    int GetThinStrands() const { return m_thin; }
    int GetThickStrands() const { return m_thick; }

protected:
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    bool ControlsExist() const;
    void WriteControls();

    int m_thin = 0;
    int m_thick = 0;
    int m_crossStitch = 0;
    bool m_writing = false;
};

class CStrandsDlg : public CBaseDialog {
public:
    explicit CStrandsDlg(CWnd* parent);
    BOOL Create(CWnd* parent);
    void SetStrands(int count);
    int GetStrands() const { return m_strands; }
    void OnChangeStrands();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool ReadControls();
    void WriteControls();

    int m_strands = 0;
    bool m_writing = false;
};

// Sets the strands of the current thread colour (clamped to 1..9) and
// repaints its palette button; the value stored.
int SetCurrentColourStrands(int strands);
