// Stitch Counts (170): the six across/down stitch counts of the active
// knitting, crochet or garment design, shown per inch or per 10 cm and
// stored per inch; each pair can be worked out from a tension square.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"

class CStitchCountsDlg : public CHelpDialog {
public:
    explicit CStitchCountsDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    // Below 0.1 becomes "0.0"; at the largest count of the unit shown or
    // above, that count. The spins follow.
    void CheckValues();
    void ClampCount(CString& text, int spinId);
    // Every count times factor, "%.3f".
    void ConvertAll(double factor);
    void SetSpinRanges();
    void OnTensionSquare(int pair);
    CString& Text(int pair, bool down) { return down ? m_texts[6 + pair] : m_texts[pair]; }

    // Across of pairs 1 to 6, then down of pairs 1 to 6.
    CString m_texts[12];
    // 0 Per Inch, 1 Per 10cm.
    int m_unitRadio = 0;
    BOOL m_perInch = TRUE;
};
