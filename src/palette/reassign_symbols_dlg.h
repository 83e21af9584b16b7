// The Reassign Symbols dialog: the colours chart symbols are drawn in and
// whether symbols repeat in different colours, for the active document's
// print settings.
#pragma once

#include "foundation/base_dialog.h"

constexpr UINT IDD_REASSIGN_SYMBOLS = 356;
constexpr int IDC_SYMBOL_BLACK = 1860;
constexpr int IDC_SYMBOL_RED = 1038;
constexpr int IDC_SYMBOL_CYAN = 1862;
constexpr int IDC_SYMBOL_GREEN = 1039;
constexpr int IDC_SYMBOL_MAGENTA = 1865;
constexpr int IDC_SYMBOL_BLUE = 1040;
constexpr int IDC_SYMBOL_YELLOW = 1869;
constexpr int IDC_SYMBOL_WHITE = 1871;
constexpr int IDC_SYMBOL_REPEAT = 1861;

class CReassignSymbolsDlg : public CBaseDialog {
public:
    explicit CReassignSymbolsDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    void ReadBoxes();
    void UpdateControls();

    int m_bits = 0;
    BOOL m_repeat = FALSE;
};

// The "Reassign Symbols" button of the Symbols and Threads dialog: the
// dialog, and after OK every cross-stitch and backstitch symbol handed out
// again in the chosen colours. TRUE after OK.
BOOL RunReassignSymbols(CWnd* parent);
