// Design Information of a garment (499): the texts its written pattern
// prints with, the pattern's fonts and margins, and a way to its preview;
// shown in place of the print settings whenever a garment prints.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"

class CKnitDesignInformationDlg : public CHelpDialog {
public:
    // previewable: the print goes to the printer, whose preview is the
    // framework's own; otherwise Preview opens the preview of the file
    // destinations.
    CKnitDesignInformationDlg(BOOL previewable, CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void StoreTexts();

    BOOL m_previewable;
    CString m_title;
    CString m_copyright;
    CString m_notes;
    CString m_designer;
};

// The number of pages the active garment's written pattern takes on the
// printer's printable page (one without a printer), as print options 8
// and 9 of the active document.
void UpdateGarmentPageCount();

// The print set-up of a garment: with showDialog the garment's Design
// Information first (FALSE unless it ends with OK), then its page count.
BOOL RunGarmentPrintSettings(BOOL showDialog, int destination);
