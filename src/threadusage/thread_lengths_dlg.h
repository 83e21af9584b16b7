// Thread Lengths (370): edits the active document's manual thread lengths.
// Every change goes into the document's list at once, so Cancel keeps
// them; each change marks the document changed.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"
#include "threadusage/colour_key_table.h"

class CThreadLengthsDlg : public CHelpDialog {
public:
    explicit CThreadLengthsDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void ChooseRange();
    void ChooseNumber();
    void AddOrUpdate();
    void Remove();
    void FillList();
    void ResetButtons();
    // Keeps the length text within 0.0 to 1000.0 and the spin in step.
    void SyncLength();
    CString LengthText();

    CColourKeyTable m_table;
    BOOL m_updating = FALSE;
    CString m_chart;
    CString m_number;
};
