/*
 * Edits one knitting record through a dialog: two tension squares, two needles, two stitch types
 * and one wool shared by both. The constructor copies the record into members, which UpdateData
 * moves to and from the controls, while the needle and stitch combos are filled and read directly.
 * Handlers that change a square first pull the controls into the members, then change and check
 * them, and push them back. The edits reach the record only in OnOK, which can then save it as
 * settings or copy it to the document's pieces.
 */
#include "knitting/dialogs/garment_information_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "foundation/message_boxes.h"
#include "knitting/dialogs/knit_yarn_fields.h"
#include "knitting/dialogs/tension_square_dlg.h"
#include "knitting/knit_defaults.h"
#include "knitting/knit_tension_table.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"


namespace {

enum GarmentInformationControl {
    kInfoUnitLabel = 2689,
    kInfoMainWool = 2708,
    kInfoEdgeWool = 2707,
    kInfoCopyToAll = 2709,
    kInfoSelectWool = 2705,
    kInfoMainNeedle = 2680,
    kInfoEdgeNeedle = 2681,
    kInfoMainStitch = 2715,
    kInfoEdgeStitch = 2716,
};

constexpr TensionSquareControls kInfoMainSquare{2672, 2673, 2674, 2675, 2678, 2679, 2676, 2677};
constexpr TensionSquareControls kInfoEdgeSquare{2690, 2682, 2683, 2684, 2685, 2686, 2687, 2688};
// Bound of the piece indexes tried when copying to all, so 0 to 7.
constexpr int kInfoPieces = 8;

CString ComboText(CWnd* dialog, int id)
{
    return GetComboText((CComboBox*)dialog->GetDlgItem(id));
}

} // namespace

// Keeps the record pointer without owning it, so the record must outlive the dialog. For a new
// garment the settings are loaded straight into the caller's record, before OK is pressed, and
// this must come first because the squares and the wool are read from it below.
CGarmentInformationDlg::CGarmentInformationDlg(CKnitDefaults* record, BOOL newGarment, CWnd* parent)
    : CBaseDialog(4754, parent), m_record(record), m_newGarment(newGarment), m_main(kInfoMainSquare), m_edge(kInfoEdgeSquare)
{
    if (newGarment)
        record->LoadFromSettings(-1);
    CRememberedSquare& main = GetRememberedSquare(SquareOwner::GarmentMain);
    CRememberedSquare& edge = GetRememberedSquare(SquareOwner::GarmentEdge);
    // Both remembered squares need a value before Start takes them as its starting point.
    main.SetDefaultIfUnset();
    edge.SetDefaultIfUnset();
    m_unitLabel = SquareUnitLabel();
    m_main.Start(main, record->GetStitchesPerInch1(), record->GetRowsPerInch1());
    m_edge.Start(edge, record->GetStitchesPerInch2(), record->GetRowsPerInch2());
    m_wool = record->GetColour1();
}

void CGarmentInformationDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    m_edge.Exchange(dx);
    m_main.Exchange(dx);
    DDX_Text(dx, kInfoUnitLabel, m_unitLabel);
    // Both wool labels share one text, since main and edge use the same wool.
    DDX_Text(dx, kInfoMainWool, m_woolText);
    DDX_Text(dx, kInfoEdgeWool, m_woolText);
    DDX_Check(dx, kInfoCopyToAll, m_copyToAll);
}

BOOL CGarmentInformationDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (m_newGarment)
        SetWindowText("New Garment");
    m_main.SetSpinRanges(this);
    m_edge.SetSpinRanges(this);
    m_woolText = DescribeWool(m_wool);
    CheckValues(TRUE);
    FillNeedleList(this, kInfoMainNeedle);
    FillNeedleList(this, kInfoEdgeNeedle);
    // The needle and stitch combos are not in DoDataExchange, so their lists are filled and their
    // texts set here.
    SetDlgItemText(kInfoMainNeedle, FormatNeedleSize(m_record->GetNeedle1()));
    SetDlgItemText(kInfoEdgeNeedle, FormatNeedleSize(m_record->GetNeedle2()));
    FillStitchTypeList(this, kInfoMainStitch);
    FillStitchTypeList(this, kInfoEdgeStitch);
    SetDlgItemText(kInfoMainStitch, m_record->GetStitch1Name());
    SetDlgItemText(kInfoEdgeStitch, m_record->GetStitch2Name());
    UpdateData(FALSE);
    // A new garment offers no copying to other pieces; the box is hidden and the gap closed by its
    // own height.
    if (m_newGarment) {
        CRect box;
        GetDlgItem(kInfoCopyToAll)->GetWindowRect(&box);
        HideControlAndCloseGap(this, kInfoCopyToAll, box.Height());
    }
    return TRUE;
}

void CGarmentInformationDlg::CheckValues(BOOL raiseLow)
{
    m_main.Check(this, raiseLow);
    m_edge.Check(this, raiseLow);
}

BOOL CGarmentInformationDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // Typed values are checked when the field loses focus, with raiseLow FALSE; spins and needle
    // or wool choices pass TRUE.
    if (code == EN_KILLFOCUS && (m_main.IsEdit(id) || m_edge.IsEdit(id))) {
        UpdateData(TRUE);
        CheckValues(FALSE);
        UpdateData(FALSE);
        return TRUE;
    }
    if (code == BN_CLICKED && id == kInfoSelectWool) {
        OnSelectWool();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && (id == kInfoMainNeedle || id == kInfoEdgeNeedle)) {
        OnNeedleChanged(id == kInfoEdgeNeedle);
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

BOOL CGarmentInformationDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    if (change && change->hdr.code == UDN_DELTAPOS) {
        UpdateData(TRUE);
        // iPos is the spin's present position and iDelta the proposed step, so 20 and -1 give 19.
        const int spin = (int)change->hdr.idFrom, position = change->iPos + change->iDelta;
        // The edge square is asked only if the main one does not claim the spin. The nonzero
        // result then stops the control from moving by itself.
        if (m_main.Spin(spin, position) || m_edge.Spin(spin, position)) {
            CheckValues(TRUE);
            UpdateData(FALSE);
            *result = 1;
            return TRUE;
        }
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CGarmentInformationDlg::OnSelectWool()
{
    UpdateData(TRUE);
    double needle = 0.0;
    if (SelectWoolTension(this, m_wool, m_woolText, m_main, kInfoMainNeedle, &needle)) {
        // The edge needle is derived from the main one, and its combo changes only when
        // TakeNeedleTension succeeds for it.
        const double edgeNeedle = CKnitTensionTable::GetSmallerNeedle(needle, 2);
        if (TakeNeedleTension(edgeNeedle, m_edge))
            SetDlgItemText(kInfoEdgeNeedle, FormatNeedleSize(edgeNeedle));
        CheckValues(TRUE);
    }
    UpdateData(FALSE);
}

void CGarmentInformationDlg::OnNeedleChanged(bool edge)
{
    UpdateData(TRUE);
    const double needle = ChosenNeedle(this, edge ? kInfoEdgeNeedle : kInfoMainNeedle);
    if (TakeNeedleTension(needle, edge ? m_edge : m_main))
        CheckValues(TRUE);
    UpdateData(FALSE);
}

void CGarmentInformationDlg::OnOK()
{
    UpdateData(TRUE);
    // An invalid square leaves the dialog open with the record and the remembered squares
    // untouched.
    if (!m_main.IsValid() || !m_edge.IsValid()) {
        ShowError(kInvalidSquareMessage);
        return;
    }
    m_main.Remember(GetRememberedSquare(SquareOwner::GarmentMain));
    m_edge.Remember(GetRememberedSquare(SquareOwner::GarmentEdge));
    m_record->SetStitchesPerInch1(m_main.GetStitchesPerInch());
    m_record->SetRowsPerInch1(m_main.GetRowsPerInch());
    m_record->SetStitchesPerInch2(m_edge.GetStitchesPerInch());
    m_record->SetRowsPerInch2(m_edge.GetRowsPerInch());
    // The single wool goes into both colours.
    m_record->SetColour1(m_wool);
    m_record->SetColour2(m_wool);
    m_record->SetNeedle1(ShownNeedle(this, kInfoMainNeedle));
    m_record->SetNeedle2(ShownNeedle(this, kInfoEdgeNeedle));
    m_record->SetStitch1Name(ComboText(this, kInfoMainStitch));
    m_record->SetStitch2Name(ComboText(this, kInfoEdgeStitch));
    // EndDialog only marks the modal dialog for closing, so the members can still be used below.
    EndDialog(IDOK);
    if (m_newGarment) {
        m_record->SaveToSettings();
        return;
    }
    CTavelDoc* document = GetActiveDocument();
    if (!m_copyToAll || !document)
        return;
    // Indexes without a piece are skipped; the others receive the record just updated.
    for (int piece = 0; piece < kInfoPieces; ++piece)
        if (CGarmentPiece* target = document->GetPiece(piece))
            target->SetKnitDefaults(*m_record);
    if (CGarmentInstructionsPiece* instructions = document->GetInstructionsPiece())
        instructions->SetKnitDefaults(*m_record);
}
