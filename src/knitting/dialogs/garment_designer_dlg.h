// The garment designer panel inside the garment dialog bar. So far it
// shows and edits the wearer's measurements and lists what the garment's
// pieces come to; every change is stored as the user's default profile and
// reshapes the garment.
#pragma once

#include "foundation/base_dialog.h"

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
    // The style and the profile to edit; null for none.
    virtual void SetStyle(CKnitStyle* style) = 0;
    virtual int SetProfile(CKnitProfile* profile) = 0;
};

class CGarmentDesignerDlg : public CGarmentDesignerBaseDlg {
public:
    explicit CGarmentDesignerDlg(CWnd* parent);

    BOOL Create(int templateIndex, CWnd* parent) override;
    void SetStyle(CKnitStyle* style) override;
    int SetProfile(CKnitProfile* profile) override;

    // Each measurement field held to its range, one decimal.
    void ClampMeasurements();
    // The shown measurements and wearer into the profile, stored as the
    // default profile; the garment is then shaped again.
    void ApplyToProfile();
    // The list of pieces and their sizes, or why the garment has none.
    void ShowPieceSet();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowUnitsCaption();

    CKnitStyle* m_style = nullptr;
    CKnitProfile* m_profile = nullptr;
    bool m_writing = false;
};
