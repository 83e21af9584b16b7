// The Text Style dialog (280): edits the text effect of the Text or True
// Type Text dialog that opens it, with a preview of that dialog's text
// laid out with the effect. The effect changes as the controls do; OK and
// Cancel both keep it.
#pragma once

#include "foundation/base_dialog.h"
#include "text/font_sample_button.h"

#include <memory>

class CDesign;
class CStitchTextBaseDlg;
class CTextEffect;

constexpr UINT IDD_TEXT_STYLE = 280;
constexpr int TEXT_STYLE_FILL_STYLE = 1346;
constexpr int TEXT_STYLE_LIST = 1614;
constexpr int TEXT_STYLE_PREVIEW = 1453;
constexpr int TEXT_STYLE_PER_LINE = 1609;
constexpr int TEXT_STYLE_FULL_TEXT = 1610;
constexpr int TEXT_STYLE_DITHER = 1447;
constexpr int TEXT_STYLE_STRIPES = 1612;
constexpr int TEXT_STYLE_STRIPE_COUNT = 1615;
constexpr int TEXT_STYLE_SPIN = 1616;

class CTextStyleDlg : public CHelpDialog {
public:
    CTextStyleDlg(CTextEffect* effect, CStitchTextBaseDlg* owner);
    ~CTextStyleDlg() override;
    // The sample of the text as styled now.
    const CFontSampleButton& GetSample() const { return m_sample; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void TakeValues();
    void Limit();
    void ApplyAndPreview();
    void EnableForStyle();

    CTextEffect* m_effect;
    CStitchTextBaseDlg* m_owner;
    CFontSampleButton m_sample;
    int m_lines = 0;
    int m_colouring = 1;
    int m_stripes = 2;
};
