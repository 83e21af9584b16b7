// The garment designer panel inside the garment dialog bar: the wearer's
// measurements and the garment's style choices. Every change is written
// into the active garment's profile and style, stored as the user's
// defaults, and the garment is shaped again (spin clicks after a short
// delay).
#pragma once

#include "foundation/base_dialog.h"
#include "knitting/garment_style_rules.h"
#include "platform/base/cstring.h"

class CKnitProfile;
class CKnitStyle;

// The panel's template by index, largest first (4747, 4749, 4774, 4775,
// 4776); another index gives 4747 on a screen taller than 600 pixels,
// else 4749.
UINT GetGarmentDesignerTemplate(int index);

class CGarmentDesignerBaseDlg : public CBaseDialog {
public:
    CGarmentDesignerBaseDlg() = default;
    CGarmentDesignerBaseDlg(UINT templateId, CWnd* parent) : CBaseDialog(templateId, parent) {}

    using CBaseDialog::Create;
    // Creates the panel modeless inside parent from the indexed template.
    virtual BOOL Create(int templateIndex, CWnd* parent) = 0;
    // The style and the profile to edit; null for none. The profile comes
    // after the style and shows both.
    virtual void SetStyle(CKnitStyle* style) = 0;
    virtual int SetProfile(CKnitProfile* profile) = 0;
};

class CGarmentDesignerDlg : public CGarmentDesignerBaseDlg {
public:
    static constexpr int kNumericFieldCount = 19;

    explicit CGarmentDesignerDlg(CWnd* parent);
    ~CGarmentDesignerDlg() override;

    BOOL Create(int templateIndex, CWnd* parent) override;
    void SetStyle(CKnitStyle* style) override;
    int SetProfile(CKnitProfile* profile) override;

    // Each numeric field held to its range, one decimal, its spin following.
    void ClampMeasurements();
    // The whole panel into the style and the profile, both stored as the
    // defaults; the garment is then shaped again.
    void ApplyToStyle();
    // The measurements, wearer and size name into the profile, stored as
    // the default profile.
    void ApplyToProfile();
    // "Custom" and the saved profiles of the wearer; the request (or the
    // saved profile equal to the garment's) is selected.
    void FillStandardSizes(const CString& request);

    // The spin clicks' apply delay, shared by every panel: ticks of timer 1
    // until the panel is applied; below zero when nothing waits.
    static int& ApplyDelay();
    // The style the panel shows; null when none.
    CKnitStyle* GetShownStyle() const { return m_style; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowUnitsCaption();
    double ShownPerInch() const;
    // Controls into the texts, texts into the controls.
    void ReadControls();
    void ShowTexts();
    // The selected item's text ("" when none is), and an item's.
    CString ListText(int listId) const;
    CString ItemText(int listId, int index) const;
    GarmentStyleTexts CurrentTexts() const;
    // Empties the list, adds the items the style rules allow now and
    // selects request (else the first item shown).
    void Refill(GarmentStyleList list, int listId, const CString& request);
    void Keep(GarmentStyleList list, int listId);
    void FillCollarList(const CString& request);
    void FillHemStyleList(int index);
    void FillFixedList(int listId, std::initializer_list<const char*> items, const CString& request);
    void UpdateEnabling();
    void SetDefaultCollarWidth();
    void OnListChanged(int listId);
    void OnStandardSize();
    void OnSaveAsProfile();
    void OnEditProfiles();
    void OnTick();

    CKnitStyle* m_style = nullptr;
    CKnitProfile* m_profile = nullptr;
    CString m_texts[kNumericFieldCount];
    CString m_caption;
    int m_typeIndex = -1;
    bool m_filling = false;
};
