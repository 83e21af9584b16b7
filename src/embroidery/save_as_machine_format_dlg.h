// Save As Machine Format (428): edits the document's machine output
// settings and fabric count, asks for a file name and writes one machine
// file per section. The same class with template 4504 ("Settings") edits
// the settings only.
#pragma once

#include "embroidery/machine_output_settings.h"
#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"

class CSaveAsMachineFormatDlg : public CHelpDialog {
public:
    CSaveAsMachineFormatDlg(BOOL saveMode, CWnd* parent);

    // The settings as the dialog holds them.
    const CMachineOutputSettings& GetSettings() const { return m_settings; }
    int GetCrossSize() const { return m_crossSize; }
    const CString& GetDesignSizeText() const { return m_designSize; }
    const CString& GetSectionSizeText() const { return m_sectionSize; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void UpdateInfo();

    BOOL m_saveMode;
    BOOL m_metric;
    CMachineOutputSettings m_settings;
    int m_crossSize = 0;
    int m_backstitchSize = 14;
    int m_crossTimes = 1;
    int m_singleTimes = 0;
    int m_doubleTimes = 1;
    int m_across = 1;
    int m_down = 1;
    int m_markJoins = 1;
    int m_saveDesignAlso = 0;
    int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    CString m_designSize;
    CString m_sectionSize;
    BOOL m_initialised = FALSE;
};

// Counts per inch shown per 10 cm, and back.
int PerInchToPer10cm(int perInch);
int Per10cmToPerInch(int per10cm);
