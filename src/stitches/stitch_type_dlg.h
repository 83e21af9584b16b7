// The Stitch Type dialog: whether a design's full stitches stand for cross
// stitches or tent stitches in either direction, and the name keys print
// for them. OK also keeps the choice as the default for imported pictures;
// in settings-only mode (the picture conversion's) the document is left
// alone.
#pragma once

#include "foundation/base_dialog.h"

constexpr UINT IDD_STITCH_TYPE = 253;
constexpr int IDC_STITCH_TYPE = 1532;
constexpr int IDC_STITCH_DESCRIPTION = 1533;

class CStitchTypeDlg : public CHelpDialog {
public:
    CStitchTypeDlg(BOOL settingsOnly, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void OnTypeSelChange();
    void OnLeaveDescription();
    void ShowStoredDescription();
    int Selection() const;

    BOOL m_settingsOnly;
};

// Command 4376: the dialog on the active document, then a redraw.
void RunStitchTypeCommand();
// The picture conversion's form: FALSE when the user cancelled.
BOOL AskImportStitchType();
