/*
 * Lets the user choose the symbol colours as a set of bits, stores the choice and hands the
 * symbols out again. The constructor loads the stored choice, each click on a colour box re-reads
 * the boxes and updates the controls, and OK stores the result. RunReassignSymbols assigns symbols
 * only after the dialog has closed with OK, so the new choice is already stored by then.
 */
#include "palette/reassign_symbols_dlg.h"

#include "palette/symbol_assignment.h"
#include "printsettings/symbol_colours.h"
#include "shell/help.h"

namespace {

struct ColourBox {
    int id;
    int bit;
};

// Each box owns one bit, so the eight together fill exactly the range 0..255.
const ColourBox kBoxes[] = {
    {IDC_SYMBOL_BLACK, 1},  {IDC_SYMBOL_RED, 2},      {IDC_SYMBOL_GREEN, 4},   {IDC_SYMBOL_BLUE, 8},
    {IDC_SYMBOL_CYAN, 16},  {IDC_SYMBOL_MAGENTA, 32}, {IDC_SYMBOL_YELLOW, 64}, {IDC_SYMBOL_WHITE, 128},
};

int CountBoxBits(int bits)
{
    int n = 0;
    for (const ColourBox& box : kBoxes)
        if (bits & box.bit)
            ++n;
    return n;
}

} // namespace

BEGIN_MESSAGE_MAP(CReassignSymbolsDlg, CBaseDialog)
ON_COMMAND(9, OnHelp)
END_MESSAGE_MAP()

CReassignSymbolsDlg::CReassignSymbolsDlg(CWnd* parent) : CBaseDialog(IDD_REASSIGN_SYMBOLS, parent)
{
    // The mask drops any stored bits that have no box in the table.
    SymbolColourChoice choice = GetActiveSymbolColourChoice();
    m_bits = choice.bits & 0xFF;
    m_repeat = choice.repeat;
}

BOOL CReassignSymbolsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    for (const ColourBox& box : kBoxes)
        CheckDlgButton(box.id, m_bits & box.bit ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SYMBOL_REPEAT, m_repeat ? BST_CHECKED : BST_UNCHECKED);
    UpdateControls();
    return TRUE;
}

// The base class handles the click first; then all boxes are read afresh. The repeat box is not in
// the table, so its clicks take the ordinary route and its state is picked up by the next
// ReadBoxes.
BOOL CReassignSymbolsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    int id = LOWORD(wParam);
    for (const ColourBox& box : kBoxes) {
        if (box.id == id && HIWORD(wParam) == BN_CLICKED) {
            CBaseDialog::OnCommand(wParam, lParam);
            ReadBoxes();
            UpdateControls();
            return TRUE;
        }
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CReassignSymbolsDlg::ReadBoxes()
{
    m_bits = 0;
    for (const ColourBox& box : kBoxes)
        if (IsDlgButtonChecked(box.id) == BST_CHECKED)
            m_bits |= box.bit;
    m_repeat = IsDlgButtonChecked(IDC_SYMBOL_REPEAT) == BST_CHECKED;
}

// OK needs at least one colour, and repeating symbols in different colours needs two. Red and blue
// give bits 2 + 8 = 10, a count of 2, and both controls are enabled.
void CReassignSymbolsDlg::UpdateControls()
{
    int n = CountBoxBits(m_bits);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(n >= 1);
    if (CWnd* repeat = GetDlgItem(IDC_SYMBOL_REPEAT))
        repeat->EnableWindow(n >= 2);
}

void CReassignSymbolsDlg::OnOK()
{
    // The boxes must be read and the choice stored before the base class ends the dialog.
    ReadBoxes();
    SymbolColourChoice choice;
    choice.bits = m_bits;
    choice.repeat = m_repeat;
    StoreActiveSymbolColourChoice(choice);
    CBaseDialog::OnOK();
}

void CReassignSymbolsDlg::OnHelp()
{
    ShowContextHelp();
}

BOOL RunReassignSymbols(CWnd* parent)
{
    CReassignSymbolsDlg dialog(parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    AssignCrossStitchSymbols(TRUE);
    AssignBackstitchSymbols(TRUE);
    return TRUE;
}
