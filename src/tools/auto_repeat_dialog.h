// Auto Repeat: placing the centre of symmetric drawing with the Set Centre
// tool, and the Auto Repeat dialog (template 354) that switches the three
// options of the active document.
#pragma once

#include "platform/windows/button.h"
#include "foundation/base_dialog.h"

class CAutoRepeatSettings;

// A pixel turned into a centre candidate in half cells: when the parities
// of x and y differ, the odd one is lowered by one, so the centre lies on
// a grid crossing or a cell's middle. Both in and out.
void SnapAutoRepeatCentre(int* px, int* py);
// The Set Centre tool's click: the bead centre of bead designs (snapped to
// the bead lattice), else the half-cell centre; the view is redrawn.
void SetAutoRepeatCentreAt(CAutoRepeatSettings& settings, int px, int py);

// The owner-drawn preview of the dialog: a small flag in each of its
// symmetric places.
class CAutoRepeatPreview : public CButton {
public:
    void SetOptions(BOOL rotate, BOOL across, BOOL down);
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    BOOL m_rotate = FALSE;
    BOOL m_across = FALSE;
    BOOL m_down = FALSE;
};

class CAutoRepeatDlg : public CHelpDialog {
public:
    explicit CAutoRepeatDlg(CAutoRepeatSettings& settings);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnOptionClicked();
    void OnSetCentre();
    DECLARE_MESSAGE_MAP()

private:
    void Store();

    CAutoRepeatSettings& m_settings;
    int m_across = 0;
    int m_down = 0;
    int m_rotate = 0;
    CAutoRepeatPreview m_preview;
};

// Command 4324: the dialog on the active document's settings; nothing
// without an active document. The answer of the dialog, or IDCANCEL.
int RunAutoRepeatDialog();

// The dialog's template and its controls.
constexpr int AUTO_REPEAT_TEMPLATE = 354;
constexpr int AUTO_REPEAT_ACROSS = 1844;
constexpr int AUTO_REPEAT_DOWN = 1846;
constexpr int AUTO_REPEAT_ROTATE = 1847;
constexpr int AUTO_REPEAT_PREVIEW = 1453;
constexpr int AUTO_REPEAT_SET_CENTRE = 1848;
