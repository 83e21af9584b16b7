// Reduce Backstitch Memory and Process Lace Stitch: the dialog that tidies
// the line stitches of the active design (merging consecutive collinear
// segments, removing repeated ones), reports the memory saved and offers
// to remove repeated specialty stitches.
#pragma once

#include "foundation/base_dialog.h"

class CReduceBackstitchMemoryDlg : public CHelpDialog {
public:
    // The template follows the active design: 294 for torchon and lace
    // designs, 255 otherwise.
    CReduceBackstitchMemoryDlg();

    // Tidies the lines of the active design; interactive shows the
    // progress and the messages. Both passes are on unless the check boxes
    // said otherwise.
    void ProcessLineStitches(BOOL interactive);

protected:
    BOOL OnInitDialog() override;
    void OnProcess();
    void OnCheckClicked();
    DECLARE_MESSAGE_MAP()

private:
    void ShowProgress(int position, int count, int originalCount);

    BOOL m_merge = TRUE;
    BOOL m_removeDuplicates = TRUE;
};

// The main frame's commands 4243 and 4299: the undo step, then the dialog.
void RunReduceBackstitchMemory(int commandId);
