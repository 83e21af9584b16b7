/*
 * Runs the dialog that sets up a new knitting chart, keeping chart size, tension square and wool
 * in members while the needle and stitch type live only in their combo boxes. Each handler follows
 * one cycle: UpdateData(TRUE) reads the fields, the members are changed or checked, and
 * UpdateData(FALSE) writes them back. Skipping the first step would overwrite what the user has
 * just typed. The caller's width and height and the defaults record receive the entries only in
 * OnOK, once the square is valid.
 */
#include "knitting/dialogs/new_picture_knit_dlg.h"

#include "foundation/dialog_helpers.h"
#include "foundation/message_boxes.h"
#include "foundation/string_helpers.h"
#include "knitting/dialogs/knit_yarn_fields.h"
#include "knitting/dialogs/tension_square_dlg.h"
#include "knitting/knit_defaults.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"

#include <algorithm>
#include <cmath>

namespace {

enum PictureKnitControl {
    kKnitWidth = 116,
    kKnitHeight = 118,
    kKnitWidthSpin = 1581,
    kKnitHeightSpin = 1582,
    kKnitUnitLabel = 2689,
    kKnitWoolText = 2707,
    kKnitSelectWool = 2705,
    kKnitNeedle = 2680,
    kKnitStitchType = 2715,
    kKnitSizeText = 2722,
};

constexpr TensionSquareControls kKnitSquare{2672, 2673, 2674, 2675, 2678, 2679, 2676, 2677};
constexpr int kKnitLargestSide = 9999;

// Holds a side within 1 to 9999: 0 becomes 1 and 12000 becomes 9999.
int ClampSide(int value)
{
    return std::clamp(value, 1, kKnitLargestSide);
}

} // namespace

// The order matters: the record is loaded before its gauge and colour are read, and the remembered
// square gets its default before Start multiplies that gauge by its size. The three pointers are
// kept, so their targets must outlive the dialog.
CNewPictureKnitDlg::CNewPictureKnitDlg(CKnitDefaults* record, int* width, int* height, CWnd* parent)
    : CHelpDialog(4759, parent), m_record(record), m_widthOut(width), m_heightOut(height), m_square(kKnitSquare),
      m_width(*width), m_height(*height)
{
    record->LoadFromSettings(-1);
    CRememberedSquare& square = GetRememberedSquare(SquareOwner::PictureKnit);
    square.SetDefaultIfUnset();
    m_unitLabel = SquareUnitLabel();
    m_square.Start(square, record->GetStitchesPerInch1(), record->GetRowsPerInch1());
    m_wool = record->GetColour1();
}

void CNewPictureKnitDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    m_square.Exchange(dx);
    DDX_Text(dx, kKnitUnitLabel, m_unitLabel);
    DDX_Text(dx, kKnitWoolText, m_woolText);
    DDX_Text(dx, kKnitWidth, m_width);
    DDX_Text(dx, kKnitHeight, m_height);
    DDX_Text(dx, kKnitSizeText, m_sizeText);
}

BOOL CNewPictureKnitDlg::OnInitDialog()
{
    // The base call comes first, so the texts worked out below need the closing UpdateData(FALSE)
    // to reach the screen.
    CBaseDialog::OnInitDialog();
    SendDlgItemMessage(kKnitWidthSpin, UDM_SETRANGE32, 1, kKnitLargestSide);
    SendDlgItemMessage(kKnitHeightSpin, UDM_SETRANGE32, 1, kKnitLargestSide);
    m_square.SetSpinRanges(this);
    m_woolText = DescribeWool(m_wool);
    CheckValues(TRUE);
    // Each list is filled before its text is set, because filling resets the combo box and would
    // wipe the text. Setting the text also lets a stored value show that the list does not hold.
    FillNeedleList(this, kKnitNeedle);
    SetDlgItemText(kKnitNeedle, FormatNeedleSize(m_record->GetNeedle1()));
    FillStitchTypeList(this, kKnitStitchType);
    SetDlgItemText(kKnitStitchType, m_record->GetStitch1Name());
    UpdateSizeText();
    UpdateData(FALSE);
    return TRUE;
}

// Works on the members alone and moves the spins to match, so callers read the fields before it
// and write them after it. With raiseLow FALSE, square values that are too low stay as typed, for
// OnOK to refuse; width and height are clamped either way.
void CNewPictureKnitDlg::CheckValues(BOOL raiseLow)
{
    m_square.Check(this, raiseLow);
    m_width = ClampSide(m_width);
    m_height = ClampSide(m_height);
    SendDlgItemMessage(kKnitWidthSpin, UDM_SETPOS32, 0, m_width);
    SendDlgItemMessage(kKnitHeightSpin, UDM_SETPOS32, 0, m_height);
    UpdateSizeText();
}

void CNewPictureKnitDlg::UpdateSizeText()
{
    const double stitchesPerInch = m_square.GetStitchesPerInch();
    const double rowsPerInch = m_square.GetRowsPerInch();
    // A square or count of 0 (typed, not yet refused by OK) gives no gauge.
    if (!(stitchesPerInch > 0.0) || !(rowsPerInch > 0.0) || !std::isfinite(stitchesPerInch) ||
        !std::isfinite(rowsPerInch)) {
        m_sizeText.Empty();
        return;
    }
    // Stitches divided by stitches per inch give inches: 140 stitches at 7 per inch make 20
    // inches.
    m_sizeText = FormatLength(m_width / stitchesPerInch) + " by " + FormatLength(m_height / rowsPerInch);
}

BOOL CNewPictureKnitDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // Low square values are left alone here, so that a 0 is refused on OK rather than silently
    // becoming 1 when the user leaves the field.
    if (code == EN_KILLFOCUS && m_square.IsEdit(id)) {
        UpdateData(TRUE);
        CheckValues(FALSE);
        UpdateData(FALSE);
        return TRUE;
    }
    if (code == EN_KILLFOCUS && (id == kKnitWidth || id == kKnitHeight)) {
        // An integer field holding no number is refused by the exchange,
        // which says so; the size text follows what was taken.
        UpdateData(TRUE);
        UpdateSizeText();
        UpdateData(FALSE);
        return TRUE;
    }
    if (code == BN_CLICKED && id == kKnitSelectWool) {
        OnSelectWool();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == kKnitNeedle) {
        OnNeedleChanged();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CNewPictureKnitDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    // Every notification arrives through this cast, but only the header is common to them all. The
    // code must be checked before iPos and iDelta are read.
    if (change && change->hdr.code == UDN_DELTAPOS) {
        const int spin = (int)change->hdr.idFrom, position = change->iPos + change->iDelta;
        UpdateData(TRUE);
        if (spin == kKnitWidthSpin || spin == kKnitHeightSpin) {
            (spin == kKnitWidthSpin ? m_width : m_height) = position;
            UpdateSizeText();
            UpdateData(FALSE);
            return TRUE;
        }
        // A result of 1 stops the control from adding the step itself, since CheckValues has
        // already set its position. The width and height branch above leaves the result alone and
        // lets the control move on its own.
        if (m_square.Spin(spin, position)) {
            CheckValues(TRUE);
            UpdateData(FALSE);
            *result = 1;
            return TRUE;
        }
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CNewPictureKnitDlg::OnSelectWool()
{
    UpdateData(TRUE);
    double needle = 0.0;
    if (SelectWoolTension(this, m_wool, m_woolText, m_square, kKnitNeedle, &needle))
        CheckValues(TRUE);
    // Runs even when no tension was taken, because a wool without a listed tension still changes
    // the wool text.
    UpdateData(FALSE);
}

void CNewPictureKnitDlg::OnNeedleChanged()
{
    UpdateData(TRUE);
    // At CBN_SELCHANGE the edit field still holds the old text, so the chosen list item is read,
    // not the shown one. A needle without a listed tension leaves the counts as they are.
    const double needle = ChosenNeedle(this, kKnitNeedle);
    if (TakeNeedleTension(needle, m_square))
        CheckValues(TRUE);
    UpdateData(FALSE);
}

void CNewPictureKnitDlg::OnOK()
{
    // Nothing is stored until both tests pass: a width or height that is no number fails the
    // exchange, and an invalid square would give a useless gauge. Either failure leaves the dialog
    // open.
    if (!UpdateData(TRUE))
        return;
    if (!m_square.IsValid()) {
        ShowError(kInvalidSquareMessage);
        return;
    }
    m_square.Remember(GetRememberedSquare(SquareOwner::PictureKnit));
    m_record->SetStitchesPerInch1(m_square.GetStitchesPerInch());
    m_record->SetRowsPerInch1(m_square.GetRowsPerInch());
    m_record->SetColour1(m_wool);
    m_record->SetNeedle1(ShownNeedle(this, kKnitNeedle));
    m_record->SetStitch1Name(GetComboText((CComboBox*)GetDlgItem(kKnitStitchType)));
    *m_widthOut = ClampSide(m_width);
    *m_heightOut = ClampSide(m_height);
    EndDialog(IDOK);
    m_record->SaveToSettings();
}
