// Machine Print (473): what a printed machine worksheet shows and on how
// many pages, with the design's title, copyright and notes. Captioned
// "Print Settings" when it only edits the settings, else "Print". OK
// stores the values and the worksheet's page count; Preview... stores them
// too, closes as a cancel and opens the print preview.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"

class CMachinePrintDlg : public CHelpDialog {
public:
    CMachinePrintDlg(BOOL settingsOnly, CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void UpdateStates();
    // The controls' values into the document's options and information.
    void Store();

    BOOL m_settingsOnly;
    int m_printDesign = 1;
    int m_printChanges = 1;
    int m_printInformation = 1;
    int m_changesApart = 0;
    int m_informationApart = 0;
    CString m_title;
    CString m_copyright;
    CString m_notes;
    int m_colourCount = 1;
    int m_changeCount = 1;
    int m_jumpCount = 1;
    int m_totalStitches = 1;
    int m_showDesignSize = 1;
    int m_designSizeUnit = 0;
    int m_colourList = 1;
    int m_date = 1;
    int m_machineFileName = 1;
    int m_threadUsage = 1;
    int m_layerStitches = 1;
    int m_jumps = 0;
    int m_stitchStyle = 0;
    int m_grid = 0;
    int m_trueColours = 0;
};

// Print option 8 := 1 and option 9 := the number of worksheet pages the
// active document's machine print options ask for.
void UpdateMachinePageCount();

// The print settings step of a machine worksheet: with showDialog the
// Machine Print dialog (captioned for settings only when destination is 0)
// must end with OK; then the page count. FALSE stops the print.
BOOL RunMachinePrintSettings(BOOL showDialog, int destination);
