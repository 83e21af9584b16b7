// The repeat controls that the Fill Style, Repeat Settings and Edit Fill
// Styles dialogs share: the six repeat style radios with their diagrams,
// "Specify Origin", the spacing and zig-zag fields with their spins, and
// the scale field that blackwork designs show. Each edit is read,
// checked and handed to the dialog through RepeatValuesEdited.
#pragma once

#include "foundation/base_dialog.h"
#include "motifs/fill_style_sample.h"
#include "platform/base/cstring.h"

#include <array>

class CRepeatSettings;
struct NMHDR;

// Control ids of the repeat block.
constexpr int REPEAT_ACROSS = 1136;
constexpr int REPEAT_DOWN = 1137;
constexpr int REPEAT_ACROSS_SPIN = 1138;
constexpr int REPEAT_DOWN_SPIN = 1139;
constexpr int REPEAT_ZIGZAG_DOWN_EDIT = 1143;
constexpr int REPEAT_ZIGZAG_DOWN_SPIN = 1144;
constexpr int REPEAT_ZIGZAG_RIGHT_EDIT = 1145;
constexpr int REPEAT_ZIGZAG_RIGHT_SPIN = 1146;
constexpr int REPEAT_SPECIFY_ORIGIN = 1148;
constexpr int REPEAT_SCALE = 1412;
constexpr int REPEAT_SCALE_SPIN = 1413;
constexpr int REPEAT_SCALE_LABEL = 1435;
constexpr int FILL_LARGE_SAMPLE = 1346;
constexpr int FILL_COLOURS_BUTTON = 1367;
// The repeat style radios, style 0..5.
constexpr int kRepeatStyleRadios[6] = {1133, 1134, 1135, 1141, 1142, 1147};

class CRepeatControlsDlg : public CHelpDialog {
protected:
    CRepeatControlsDlg(UINT templateId, CWnd* parent);

    // Style, spacings and zig-zags from settings; the scale text too when
    // withScale is set.
    void LoadRepeatMembers(const CRepeatSettings& settings, BOOL withScale);
    // Style, spacings, zig-zags and the scale into settings.
    void StoreRepeatMembers(CRepeatSettings& settings) const;
    void DoDataExchange(CDataExchange* dx) override;
    // The diagrams, the scale controls of blackwork designs, spin ranges.
    void InitRepeatControls();
    // Keeps the values in range and sets the spins.
    void ClampRepeatMembers(int minimumAcross, int minimumDown);
    virtual void Validate() { ClampRepeatMembers(-100, -100); }
    // Checks the style radio and enables the fields the style uses.
    void EnableRepeatControls(BOOL originEnabled);
    void RedrawLargeSample();
    // An edit of the repeat block was read and checked; styleChanged when
    // a style radio was clicked.
    virtual void RepeatValuesEdited(BOOL styleChanged) = 0;

    // The repeat block's commands and spin clicks; the dialog's own go to
    // the dialog first.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    int m_style = 0;
    int m_across = 0;
    int m_down = 0;
    int m_zigZagDown = 0;
    int m_zigZagRight = 0;
    int m_specifyOrigin = 0;
    CString m_scaleText = "100 %";

private:
    BOOL OnRepeatCommand(int id, int code);
    BOOL OnRepeatNotify(const NMHDR* header, LRESULT* result);

    std::array<CRepeatStyleButton, 6> m_diagrams;
    BOOL m_exchanging = FALSE;
};
