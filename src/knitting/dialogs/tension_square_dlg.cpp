/*
 * Works out stitches and rows per inch from a measured square, in a shared base dialog that two
 * small classes set up with their own template, controls and remembered square. The caller's two
 * doubles supply the starting gauge and receive the new one, but only when OnOK finds the square
 * valid. In between, the field values live in m_square, which each handler reads, checks and shows
 * again.
 */
#include "knitting/dialogs/tension_square_dlg.h"

#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "shell/help.h"

// A const pointer at namespace scope is normally private to its file. The extern declaration in
// the header makes it visible to the other dialogs, so that header must stay included here.
const char* const kInvalidSquareMessage = "One or more values are invalid,\nplease check and re-enter";

const char* SquareUnitLabel()
{
    return GetMetric() ? "Square size in cm" : "Square size in inches";
}

CSquareGaugeDlg::CSquareGaugeDlg(UINT templateId, const TensionSquareControls& controls, int unitLabel,
                                 SquareOwner owner, double* stitchesPerInch, double* rowsPerInch, CWnd* parent)
    : CBaseDialog(templateId, parent), m_stitchesPerInch(stitchesPerInch), m_rowsPerInch(rowsPerInch),
      m_unitLabelId(unitLabel), m_owner(owner), m_square(controls)
{
    // This is a reference to the shared square, so the default set here lasts beyond the dialog.
    // It has to be set before Start uses the size.
    CRememberedSquare& square = GetRememberedSquare(owner);
    square.SetDefaultIfUnset();
    m_unitLabel = SquareUnitLabel();
    // The caller's gauge is read here and written again in OnOK, so both doubles must outlive the
    // dialog.
    m_square.Start(square, *stitchesPerInch, *rowsPerInch);
}

void CSquareGaugeDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    m_square.Exchange(dx);
    DDX_Text(dx, m_unitLabelId, m_unitLabel);
}

BOOL CSquareGaugeDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_square.SetSpinRanges(this);
    // Raising low values on opening means that a gauge of 0 starts with a count of 1 instead of an
    // invalid field.
    m_square.Check(this, TRUE);
    UpdateData(FALSE);
    return TRUE;
}

BOOL CSquareGaugeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == EN_KILLFOCUS && m_square.IsEdit(id)) {
        UpdateData(TRUE);
        // Low values stay as typed here, which lets OnOK refuse them with a message.
        m_square.Check(this, FALSE);
        UpdateData(FALSE);
        return TRUE;
    }
    // 9 is the standard IDHELP button id. OnHelp is virtual and does nothing unless a derived
    // dialog overrides it.
    if (id == 9 && code == BN_CLICKED) {
        OnHelp();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

BOOL CSquareGaugeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    if (change && change->hdr.code == UDN_DELTAPOS) {
        UpdateData(TRUE);
        if (m_square.Spin((int)change->hdr.idFrom, change->iPos + change->iDelta)) {
            m_square.Check(this, TRUE);
            UpdateData(FALSE);
            // The spin's position comes from the check.
            *result = 1;
            return TRUE;
        }
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CSquareGaugeDlg::OnOK()
{
    UpdateData(TRUE);
    // The test must precede the getters, which divide by the square's size. On failure the dialog
    // stays open and the caller's gauge is untouched.
    if (!m_square.IsValid()) {
        ShowError(kInvalidSquareMessage);
        return;
    }
    m_square.Remember(GetRememberedSquare(m_owner));
    *m_stitchesPerInch = m_square.GetStitchesPerInch();
    *m_rowsPerInch = m_square.GetRowsPerInch();
    EndDialog(IDOK);
}

// The braces fill TensionSquareControls by position, so the ids must keep the order of its
// members.
CTensionSquareDlg::CTensionSquareDlg(double* stitchesPerInch, double* rowsPerInch, CWnd* parent)
    : CSquareGaugeDlg(233, {1405, 1406, 1409, 1410, 1407, 1408, 1411, 1412}, 1191, SquareOwner::TensionSquare,
                      stitchesPerInch, rowsPerInch, parent)
{
}

void CTensionSquareDlg::OnHelp()
{
    ShowContextHelp();
}

CRibTensionSquareDlg::CRibTensionSquareDlg(double* stitchesPerInch, double* rowsPerInch, CWnd* parent)
    : CSquareGaugeDlg(4738, {2623, 2627, 2624, 2628, 2625, 2629, 2626, 2630}, 2631, SquareOwner::RibTensionSquare,
                      stitchesPerInch, rowsPerInch, parent)
{
}
