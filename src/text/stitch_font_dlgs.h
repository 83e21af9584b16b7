// The dialogs of a font design: Create Cross Stitch Font (272), Font
// Attributes (274) and Alter Character Size (276). Each edits the stitch
// font of the active document.
#pragma once

#include "foundation/base_dialog.h"

constexpr UINT IDD_CREATE_STITCH_FONT = 272;
constexpr UINT IDD_STITCH_FONT_ATTRIBUTES = 274;
constexpr UINT IDD_ALTER_CHARACTER_SIZE = 276;

// A dialog of number edits with spins: every edit that loses the focus
// and every spin step clamps all of them and runs Update.
class CStitchFontNumbersDlg : public CHelpDialog {
public:
    CStitchFontNumbersDlg(UINT templateId, CWnd* parent) : CHelpDialog(templateId, parent) {}

protected:
    struct Field {
        int edit;
        int spin;
        int low;
        int high;
        int value;
    };
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Reads the edits, clamps, lets the dialog adjust, shows the values.
    void Refresh();
    virtual void Update() {}
    Field* FindField(int id);

    std::vector<Field> m_fields;
};

class CCreateStitchFontDlg : public CStitchFontNumbersDlg {
public:
    explicit CCreateStitchFontDlg(CWnd* parent);

protected:
    void OnOK() override;
};

class CStitchFontAttributesDlg : public CStitchFontNumbersDlg {
public:
    explicit CStitchFontAttributesDlg(CWnd* parent);
    ~CStitchFontAttributesDlg() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    BOOL m_alteredSize = FALSE;
};

class CAlterCharacterSizeDlg : public CStitchFontNumbersDlg {
public:
    explicit CAlterCharacterSizeDlg(CWnd* parent);

protected:
    void Update() override;
    void OnOK() override;
};
