// Repeat Settings (4512): the repeat of the current fill style's pattern
// (style, spacing, zig-zags, scale, rotation, flip) with a live sample.
// It always opens at 100 %, unturned and unflipped; every redraw of the
// sample writes the dialog into the current fill style, and Cancel puts
// back the style the dialog opened with.
#pragma once

#include "motifs/fill_dialog_support.h"
#include "motifs/repeat_controls_dlg.h"

#include <memory>

class CDesign;

constexpr UINT IDD_REPEAT_SETTINGS = 4512;
constexpr int REPEAT_ROTATION_LIST = 1847;
constexpr int REPEAT_FLIP = 2493;

class CRepeatSettingsDlg : public CRepeatControlsDlg {
public:
    explicit CRepeatSettingsDlg(CWnd* parent);
    ~CRepeatSettingsDlg() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    void RepeatValuesEdited(BOOL styleChanged) override;

private:
    void Commit();

    std::unique_ptr<CDesign> m_pattern;
    int m_changed = 0;
    int m_flip = 0;
    int m_rotation = 0;
    BOOL m_committing = FALSE;
    CFillStyleKeeper m_kept;
};
