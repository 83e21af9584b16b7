// The behaviour the lace settings dialogs share: whole-number edits with
// spin controls. Leaving an edit or clicking a spin reads the fields,
// clamps every field to its limits (the dialog's own rules), sets the spin
// positions and shows the values again; OK clamps once more before the
// dialog stores them. Help (9) opens the context help.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"

#include <vector>

class CLaceNumberDialog : public CHelpDialog {
public:
    CLaceNumberDialog(UINT templateId, CWnd* parent);

protected:
    // value is the dialog's member the field shows; a spin click makes it
    // the spin position plus the step, or with stepFromValue the value
    // plus the step.
    void AddNumberField(int editId, int spinId, int spinLow, int spinHigh, int* value, bool stepFromValue = false);
    // Brings every value within its limits.
    virtual void Clamp() = 0;
    // Reads the fields, clamps, and shows the values and spin positions.
    void Refresh();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    struct Field {
        int edit, spin, low, high;
        int* value;
        bool stepFromValue;
        CString text;
    };
    void ShowValues();

    std::vector<Field> m_fields;
};
