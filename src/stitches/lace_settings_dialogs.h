// The lace settings dialogs of the Tools and View menus and of the fan
// tool: Bobbin Lace Grid (2217), Number of pins in fan (277), Pin Line
// Settings (423), Show/Hide Stitches (426) and Tally Size (366).
#pragma once

#include "stitches/lace_number_dialog.h"

class CBobbinLaceGridDlg : public CLaceNumberDialog {
public:
    explicit CBobbinLaceGridDlg(CWnd* parent);
    int GetAngle() const { return m_angle; }

protected:
    void Clamp() override;
    void OnOK() override;

private:
    int m_angle = 0;
};

// Every line stitch of the active design taken through the lattice of the
// section under its middle from the old grid angle to the new one (whole
// degrees); then every section gets the new angle.
void ChangeLaceGridAngle(int oldDegrees, int newDegrees);

class CPinsInFanDlg : public CLaceNumberDialog {
public:
    // spacingApplies offers the choice of spacing; without it the pins are
    // spaced along the arc.
    CPinsInFanDlg(int suggestedCount, BOOL spacingApplies, CWnd* parent);
    int GetPinCount() const { return m_count; }
    // 0 evenly between the arc's end points, 1 along the arc.
    int GetSpacingMode() const { return m_mode; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void Clamp() override;
    void OnOK() override;

private:
    BOOL m_spacingApplies;
    int m_count;
    int m_mode;
};

class CPinLineSettingsDlg : public CHelpDialog {
public:
    explicit CPinLineSettingsDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    // Below 0.1 becomes "0.1", above 100 "100.0"; the spins follow.
    void Clamp();

    CString m_along;
    CString m_across;
    int m_style;
};

class CShowHideLaceStitchesDlg : public CBaseDialog {
public:
    explicit CShowHideLaceStitchesDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    int m_states[9];
};

class CTallySizeDlg : public CLaceNumberDialog {
public:
    explicit CTallySizeDlg(CWnd* parent);

protected:
    void Clamp() override;
    void OnOK() override;

private:
    int m_width;
    int m_height;
};
