// The small display dialogs with a few numbers or choices: the design's
// perforations (240), how perforations show (184) and the redraw quality
// (371).
#include "view/display_dialogs.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/base_dialog.h"
#include "foundation/program_settings.h"
#include "platform/base/cstring.h"
#include "platform/windows/control_messages.h"
#include "printsettings/print_options.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// One of a row of radio buttons, first to first + count - 1.
class CRadioChoiceDlg : public CHelpDialog {
public:
    // value is the index of the button to check, counted from first; an index outside 0 to count -
    // 1 opens the dialog with none checked.
    CRadioChoiceDlg(UINT templateId, int firstRadio, int count, int value, CWnd* parent)
        : CHelpDialog(templateId, parent), m_first(firstRadio), m_count(count), m_value(value)
    {
    }
    // The choice made once DoModal has answered IDOK; until OK is pressed it is still the value
    // passed in, so the caller stores it only after IDOK.
    int GetValue() const { return m_value; }

protected:
    BOOL OnInitDialog() override
    {
        CHelpDialog::OnInitDialog();
        for (int i = 0; i < m_count; ++i)
            CheckDlgButton(m_first + i, i == m_value ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    }
    void OnOK() override
    {
        // When no button is checked the loop changes nothing and the value passed in is kept.
        for (int i = 0; i < m_count; ++i) {
            if (IsDlgButtonChecked(m_first + i) == BST_CHECKED)
                m_value = i;
        }
        CHelpDialog::OnOK();
    }

private:
    int m_first;
    int m_count;
    int m_value;
};

constexpr int kHoleSizeEdit = 1425;
constexpr int kSpacingEdit = 1426;
constexpr int kHoleSizeSpin = 1427;
constexpr int kSpacingSpin = 1428;
constexpr int kSpacingUnit = 1429;

// The two whole numbers below are the dialog's state. Typing and spin steps change them, Clamp
// brings them into range and Show writes them back to both edits and both spins; the document is
// touched only on OK.
class CPerforationsDlg : public CHelpDialog {
public:
    // Without an active document the defaults stay: hole size 0 and spacing 14.
    explicit CPerforationsDlg(CWnd* parent) : CHelpDialog(240, parent)
    {
        CTavelDoc* document = GetActiveDocument();
        if (!document)
            return;
        m_holeSize = document->GetPerforationHoleSize();
        const double count = document->GetPrintOptions().GetFabricCountAcross(TRUE);
        // The print options keep the count per inch, the metric dialog shows it per 10 cm: 14 per
        // inch is 140 / 2.54 = 55.1, shown as 55.
        m_spacing = (int)std::lround(GetMetric() ? count * 10 / 2.54 : count);
        Clamp();
    }

protected:
    BOOL OnInitDialog() override
    {
        CHelpDialog::OnInitDialog();
        // The spin ranges must match the limits in Clamp.
        SendDlgItemMessage(kHoleSizeSpin, UDM_SETRANGE32, 0, 15);
        SendDlgItemMessage(kSpacingSpin, UDM_SETRANGE32, 1, 100);
        SetDlgItemText(kSpacingUnit, GetMetric() ? "per 10cm" : "per inch");
        Show();
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const int id = LOWORD(wParam);
        // A typed number is taken over when its edit loses the focus, not at each key, so a
        // half-typed number is not corrected under the user's hands.
        if (HIWORD(wParam) == EN_KILLFOCUS && (id == kHoleSizeEdit || id == kSpacingEdit)) {
            (id == kHoleSizeEdit ? m_holeSize : m_spacing) = ReadNumber(id);
            Clamp();
            Show();
            return TRUE;
        }
        return CHelpDialog::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->code == UDN_DELTAPOS &&
            (header->idFrom == kHoleSizeSpin || header->idFrom == kSpacingSpin)) {
            // iPos + iDelta is the position the spin proposes. It may lie outside the range: a
            // step up from 15 gives 16, which Clamp takes back to 15.
            const NMUPDOWN* step = reinterpret_cast<const NMUPDOWN*>(lParam);
            (header->idFrom == kHoleSizeSpin ? m_holeSize : m_spacing) = step->iPos + step->iDelta;
            Clamp();
            Show();
            *result = 1; // the spin takes its position from Show
            return TRUE;
        }
        return CHelpDialog::OnNotify(wParam, lParam, result);
    }
    void OnOK() override
    {
        // Enter presses OK while an edit still has the focus, so no EN_KILLFOCUS has come for it;
        // both edits are read again here.
        m_holeSize = ReadNumber(kHoleSizeEdit);
        m_spacing = ReadNumber(kSpacingEdit);
        Clamp();
        if (CTavelDoc* document = GetActiveDocument()) {
            document->SetPerforationHoleSize(m_holeSize);
            // The reverse of the constructor's conversion: 55 per 10 cm is stored as 13.97 per
            // inch.
            document->GetPrintOptions().SetFabricCountAcross(GetMetric() ? m_spacing * 2.54 / 10 : (double)m_spacing);
            SetActiveDocumentChanged(TRUE);
            RequestViewRedraw();
        }
        CHelpDialog::OnOK();
    }

private:
    // Text without a leading number reads as 0. Callers run Clamp afterwards, which leaves a hole
    // size of 0 but makes a spacing of 0 into 1.
    int ReadNumber(int edit) const
    {
        char text[32] = {};
        GetDlgItemText(edit, text, (int)sizeof text);
        return std::atoi(text);
    }
    void Clamp()
    {
        m_holeSize = std::clamp(m_holeSize, 0, 15);
        m_spacing = std::clamp(m_spacing, 1, 100);
    }
    // Expects clamped values, since the edits are written as unsigned numbers.
    void Show()
    {
        SetDlgItemInt(kHoleSizeEdit, (UINT)m_holeSize, FALSE);
        SetDlgItemInt(kSpacingEdit, (UINT)m_spacing, FALSE);
        SendDlgItemMessage(kHoleSizeSpin, UDM_SETPOS32, 0, m_holeSize);
        SendDlgItemMessage(kSpacingSpin, UDM_SETPOS32, 0, m_spacing);
    }

    int m_holeSize = 0;
    int m_spacing = 14;
};

} // namespace

BOOL RunPerforationsDialog(CWnd* parent)
{
    CPerforationsDlg dialog(parent);
    return dialog.DoModal() == IDOK;
}

BOOL RunDisplayPerforationsDialog(CWnd* parent)
{
    // The buttons 1200 to 1203 stand for the values 0 to 3.
    CRadioChoiceDlg dialog(184, 1200, 4, GetPerforationDisplay(), parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    SetPerforationDisplay(dialog.GetValue());
    RequestViewRedraw();
    return TRUE;
}

BOOL RunRedrawSettingsDialog(CWnd* parent)
{
    // The buttons 1907 to 1909 stand for the values 0 to 2.
    CRadioChoiceDlg dialog(371, 1907, 3, GetQuickRedrawMode(), parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    SetQuickRedrawMode(dialog.GetValue());
    RequestViewRedraw();
    return TRUE;
}
