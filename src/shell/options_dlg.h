// The program-wide Options dialog: the preferences of the settings file
// and of the configuration file, each numeric field kept inside its limits
// while the user types or spins; OK stores them all.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"

class COptionsDlg : public CHelpDialog {
public:
    explicit COptionsDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void HideRow(std::initializer_list<int> controls, int gap);
    void TakeValues();
    void Normalise();
    void ShowValues();
    void SetSpin(int spin, int position);
    BOOL OnSpin(int spin, int position);

    bool m_lace = false;
    int m_gap = 0;
    // One value per control; numbers read from percentage and length texts
    // stay texts until normalised.
    int m_units = 1;
    int m_stitchSize = 0;
    BOOL m_showCopyEcho = TRUE;
    int m_gridSpacing = 5;
    int m_thickness = 8;
    CString m_knotSize;
    int m_selectionMode = 1;
    CString m_repeatLength;
    int m_maxLength = 1;
    BOOL m_undo = TRUE;
    int m_undoMemory = 4096;
    BOOL m_remind = TRUE;
    int m_remindMinutes = 15;
    BOOL m_autoBackup = TRUE;
    CString m_workDir;
    BOOL m_printWizard = FALSE;
    BOOL m_convertWizard = TRUE;
    BOOL m_alternatePrinting = FALSE;
    BOOL m_smoothScrolling = TRUE;
    int m_scanningMethod = 0;
    BOOL m_highQualityThreads = TRUE;
    BOOL m_trueThreadWidth = TRUE;
    BOOL m_autoSplit = FALSE;
    CString m_thicknessPercent;
    BOOL m_noBackgroundJumps = FALSE;
};
