/*
 * Edits six pairs of stitch counts held as text in the unit on screen, while the document stores
 * them per inch. The constructor reads the document's print options, the handlers read the fields,
 * change the texts, clamp them and show them again, and OnOK converts to per inch and writes them
 * back. m_perInch names the unit the texts are in now, so it may change only together with
 * ConvertAll. The spins count in tenths, so position 276 stands for 27.6.
 */
#include "knitting/dialogs/stitch_counts_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "knitting/dialogs/tension_square_dlg.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "view/tavel_view.h"

#include <cstdlib>

namespace {

constexpr int kPerInchRadio = 1109;
constexpr int kPer10cmRadio = 1110;
constexpr int kFirstTensionButton = 1346;
// A count per 10 cm times this is the count per inch.
constexpr double kInchIn10cm = 0.254;
// The largest count per inch, and per 10 cm the same gauge (393.7): a limit of
// 100 there would lose every gauge above 25.4 per inch on a mere unit switch.
constexpr double kLargestPerInch = 100.0;

// Each pair takes five ids: the across edit, its spin one above, the down edit two above and its
// spin after that. Pair 1 has its across edit at 1117, spin 1118, down edit 1119 and spin 1120.
int AcrossEdit(int pair)
{
    return 1112 + 5 * pair;
}

int DownEdit(int pair)
{
    return 1114 + 5 * pair;
}

} // namespace

CStitchCountsDlg::CStitchCountsDlg(CWnd* parent) : CHelpDialog(170, parent)
{
    CTavelDoc* document = GetActiveDocument();
    for (int pair = 0; pair < 6; ++pair) {
        // Without a document the count is -1, which CheckValues turns into "0.0" when the dialog
        // opens.
        const double across = document ? document->GetPrintOptions().GetFabricCountAcrossAt(pair) : -1.0;
        const double down = document ? document->GetPrintOptions().GetFabricCountDownAt(pair) : -1.0;
        Text(pair, false) = FormatDecimals(across, 1);
        Text(pair, true) = FormatDecimals(down, 1);
    }
}

void CStitchCountsDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    for (int pair = 0; pair < 6; ++pair)
        DDX_Text(dx, AcrossEdit(pair), Text(pair, false));
    for (int pair = 0; pair < 6; ++pair)
        DDX_Text(dx, DownEdit(pair), Text(pair, true));
    DDX_Radio(dx, kPerInchRadio, m_unitRadio);
}

void CStitchCountsDlg::SetSpinRanges()
{
    // The limit in tenths: 1000 per inch, or 3937 per 10 cm (1000 / 0.254, cut to a whole number).
    // It depends on m_perInch, so it has to be set again after a unit switch.
    const int largest = (int)(10 * kLargestPerInch / (m_perInch ? 1.0 : kInchIn10cm));
    for (int pair = 0; pair < 6; ++pair) {
        SendDlgItemMessage(AcrossEdit(pair) + 1, UDM_SETRANGE32, 0, largest);
        SendDlgItemMessage(DownEdit(pair) + 1, UDM_SETRANGE32, 0, largest);
    }
}

void CStitchCountsDlg::ClampCount(CString& text, int spinId)
{
    const double largest = m_perInch ? kLargestPerInch : kLargestPerInch / kInchIn10cm;
    const double value = std::atof(text);
    // Written as a negated test so that a NaN also ends up as "0.0".
    if (!(value >= 0.1))
        text = "0.0";
    else if (value >= largest)
        // Per 10 cm one decimal below the exact equivalent, so that it
        // turns back into 100 per inch and not above.
        text = FormatDecimals((int)(largest * 10) / 10.0, 1);
    // The position is the count in tenths, rounded: 27.559 gives 276. The text keeps its three
    // decimals; only the spin is coarser.
    if (m_hWnd)
        SendDlgItemMessage(spinId, UDM_SETPOS32, 0, (LPARAM)(int)(std::atof(text) * 10 + 0.5));
}

void CStitchCountsDlg::CheckValues()
{
    for (int pair = 0; pair < 6; ++pair) {
        ClampCount(Text(pair, false), AcrossEdit(pair) + 1);
        ClampCount(Text(pair, true), DownEdit(pair) + 1);
    }
}

void CStitchCountsDlg::ConvertAll(double factor)
{
    // Three decimals let a count survive a switch there and back: 7 per inch becomes 27.559 per 10
    // cm, which turns back into 7.000.
    for (CString& text : m_texts)
        text = FormatDecimals(std::atof(text) * factor, 3);
}

BOOL CStitchCountsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SetSpinRanges();
    CheckValues();
    UpdateData(FALSE);
    return TRUE;
}

BOOL CStitchCountsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == EN_KILLFOCUS) {
        // Only the twelve count edits are checked on leaving; other fields go on to the base
        // class.
        for (int pair = 0; pair < 6; ++pair)
            if (id == AcrossEdit(pair) || id == DownEdit(pair)) {
                UpdateData(TRUE);
                CheckValues();
                UpdateData(FALSE);
                return TRUE;
            }
    }
    if (code == BN_CLICKED && (id == kPerInchRadio || id == kPer10cmRadio)) {
        UpdateData(TRUE);
        const BOOL perInch = id == kPerInchRadio;
        // The exchange has already moved m_unitRadio, but m_perInch still holds the unit of the
        // texts. Clicking the unit already in use therefore converts nothing, where a second
        // conversion would spoil the counts.
        if (perInch != m_perInch) {
            ConvertAll(perInch ? kInchIn10cm : 1 / kInchIn10cm);
            // Must come before the next two calls, which take their limits from the new unit.
            m_perInch = perInch;
            SetSpinRanges();
            CheckValues();
            UpdateData(FALSE);
        }
        return TRUE;
    }
    if (code == BN_CLICKED && id >= kFirstTensionButton && id < kFirstTensionButton + 6) {
        OnTensionSquare(id - kFirstTensionButton);
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CStitchCountsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    if (change && change->hdr.code == UDN_DELTAPOS) {
        for (int pair = 0; pair < 6; ++pair)
            for (bool down : {false, true}) {
                if ((int)change->hdr.idFrom != (down ? DownEdit(pair) : AcrossEdit(pair)) + 1)
                    continue;
                // Reads all fields first, so that a count typed elsewhere is not lost when the
                // texts are written back.
                UpdateData(TRUE);
                // The step is worked out from the spin's position in tenths: 276 and a step of 1
                // give "27.7". The result of 1 below stops the control from adding the step again,
                // as CheckValues has set its position.
                Text(pair, down) = FormatDecimals((change->iPos + change->iDelta) / 10.0, 1);
                CheckValues();
                UpdateData(FALSE);
                *result = 1;
                return TRUE;
            }
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CStitchCountsDlg::OnTensionSquare(int pair)
{
    UpdateData(TRUE);
    // The tension square works per inch whatever unit is shown, so the counts are multiplied on
    // the way in and divided on the way out. Unless it ends with OK, both texts stay as they were.
    const double toInch = m_perInch ? 1.0 : kInchIn10cm;
    double across = std::atof(Text(pair, false)) * toInch;
    double down = std::atof(Text(pair, true)) * toInch;
    CTensionSquareDlg dialog(&across, &down, this);
    if (dialog.DoModal() == IDOK) {
        Text(pair, false) = FormatDecimals(across / toInch, 3);
        Text(pair, true) = FormatDecimals(down / toInch, 3);
    }
    UpdateData(FALSE);
}

void CStitchCountsDlg::OnOK()
{
    UpdateData(TRUE);
    // The texts must be per inch before they are stored. m_perInch is set before the check so that
    // the per inch limit applies: 393.7 per 10 cm converts to "100.000" and is kept as "100.0".
    if (!m_perInch) {
        ConvertAll(kInchIn10cm);
        m_perInch = TRUE;
        CheckValues();
    }
    CTavelDoc* document = GetActiveDocument();
    // With no active document there is nowhere to store the counts, and the dialog simply closes.
    if (document) {
        CPrintOptions& options = document->GetPrintOptions();
        for (int pair = 0; pair < 6; ++pair) {
            options.SetFabricCountAcrossAt(pair, std::atof(Text(pair, false)));
            options.SetFabricCountDownAt(pair, std::atof(Text(pair, true)));
        }
        if (CTavelView* view = GetActiveView())
            view->UpdateCellAspect();
        document->SaveFabricCounts();
        SetActiveDocumentChanged(TRUE);
        if (CTavelView* view = GetActiveView())
            view->InvalidateRulers();
    }
    EndDialog(IDOK);
}
