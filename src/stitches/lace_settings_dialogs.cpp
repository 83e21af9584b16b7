/*
 * Shows and stores the lace settings: grid angle, fan pins, pin line spacing, layer display and
 * tally size. Dialogs load their members from the active document, the program settings or the
 * caller, and pass them on in OnOK after a last read of the controls. The grid angle does more
 * than store a number: ChangeLaceGridAngle carries the existing line stitches from the old lattice
 * to the new one. The whole-number dialogs use the shared field handling, while the pin line
 * dialog repeats that pattern for decimals kept as text.
 */
#include "stitches/lace_settings_dialogs.h"

#include "chart/design.h"
#include "chart/layer_state.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "foundation/progress_windows.h"
#include "foundation/string_helpers.h"
#include "lines/line_segment.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "shell/help.h"
#include "stitches/lace_grid.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Spins and edits are matched by index: 0 is the spacing along the line, 1 the spacing across it.
constexpr int kPinLineSpins[2] = {2116, 2118};
constexpr int kPinLineEdits[2] = {2115, 2117};
// The first radio button of each layer's group, indexed by layer number. The ids are not evenly
// spaced, so they cannot be computed from the index.
constexpr int kShowHideFirst[9] = {2130, 2133, 2136, 2139, 2145, 2148, 2151, 2154, 2157};

// Adding 0.5 before the cast rounds to the nearest degree, so 44.7 becomes 45; this holds for
// angles that are not negative.
int ToWholeDegrees(double radians)
{
    return (int)(radians * 180 / LACE_PI + 0.5);
}

} // namespace

// ---- Bobbin Lace Grid ----

CBobbinLaceGridDlg::CBobbinLaceGridDlg(CWnd* parent) : CLaceNumberDialog(2217, parent)
{
    CTavelDoc* document = GetActiveDocument();
    if (document && document->IsLace())
        m_angle = ToWholeDegrees(document->GetFirstGridAngle());
    // Without a lace document the angle is still 0, and this raises it to 5.
    Clamp();
    AddNumberField(1445, 1446, 5, 85, &m_angle, true);
}

void CBobbinLaceGridDlg::Clamp()
{
    m_angle = std::clamp(m_angle, 5, 85);
}

void CBobbinLaceGridDlg::OnOK()
{
    Refresh();
    CTavelDoc* document = GetActiveDocument();
    // The old angle is read from the document again, because m_angle already holds the new one.
    if (document && document->IsLace())
        ChangeLaceGridAngle(ToWholeDegrees(document->GetFirstGridAngle()), m_angle);
    CLaceNumberDialog::OnOK();
}

// Takes each line's ends into lattice terms at the old angle and back out at the new one. The
// middle of the line picks the section, so both ends go through the same lattice even when the
// line crosses into another. A line with no section under its middle keeps its ends.
void ChangeLaceGridAngle(int oldDegrees, int newDegrees)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    // Every line stitch is converted, those of hidden or fixed layers too
    // (lace designs hide and fix their kinds of element as layers): left
    // parked, they would come back on the old lattice. They join the
    // others after the undo step is taken, which keeps them parked; the
    // lines are counted once joined, so that those parked in placed items
    // are reached too.
    RecordUndoStep("change grid angle", TRUE);
    CParkedLinesJoined parked(document);
    const int count = document->GetLineCount();
    CMeterDlg meter("Changing Grid Angle", count, AfxGetMainWnd());
    CLineSegment line;
    for (int i = 0; i < count; ++i) {
        meter.SetPosition(i);
        if (!document->GetLine(&line, i))
            continue;
        CDoublePoint start = line.GetStart(), end = line.GetEnd();
        CLaceGrid* grid = document->FindGridAt((start + end) * 0.5);
        if (grid) {
            grid->SetGridAngleDegrees(oldDegrees);
            grid->ToLatticePair(&start, &end);
            grid->SetGridAngleDegrees(newDegrees);
            grid->FromLatticePair(&start, &end);
            // Puts the old angle back so that FindGridAt works on sections at the old angle
            // throughout the loop; the new one is set for all sections after the last line.
            grid->SetGridAngleDegrees(oldDegrees);
            line.SetStart(start);
            line.SetEnd(end);
        }
        document->SetLine(i, line);
    }
    document->SetGridAngleAll(newDegrees);
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
}

// ---- Number of pins in fan ----

CPinsInFanDlg::CPinsInFanDlg(int suggestedCount, BOOL spacingApplies, CWnd* parent)
    : CLaceNumberDialog(277, parent), m_spacingApplies(spacingApplies), m_count(suggestedCount),
      m_mode(spacingApplies ? GetSpaceAlongArc() : 1)
{
    // Limits the caller's suggestion before it is shown: 60 becomes 50.
    Clamp();
    AddNumberField(1603, 1604, 3, 50, &m_count);
}

void CPinsInFanDlg::DoDataExchange(CDataExchange* dx)
{
    CLaceNumberDialog::DoDataExchange(dx);
    DDX_Radio(dx, 1669, m_mode);
}

BOOL CPinsInFanDlg::OnInitDialog()
{
    CLaceNumberDialog::OnInitDialog();
    // Only the buttons are disabled; the mode stays at the 1 set by the constructor.
    if (!m_spacingApplies) {
        GetDlgItem(1669)->EnableWindow(FALSE);
        GetDlgItem(1670)->EnableWindow(FALSE);
    }
    return TRUE;
}

void CPinsInFanDlg::Clamp()
{
    m_count = std::clamp(m_count, 3, 50);
}

void CPinsInFanDlg::OnOK()
{
    Refresh();
    // Without the choice the mode was forced to 1, and storing it would overwrite the user's saved
    // preference.
    if (m_spacingApplies)
        SetSpaceAlongArc(m_mode);
    CLaceNumberDialog::OnOK();
}

// ---- Pin Line Settings ----

CPinLineSettingsDlg::CPinLineSettingsDlg(CWnd* parent)
    : CHelpDialog(423, parent), m_along(FormatNumber(GetPinSpacing())),
      m_across(FormatNumber(GetDoublePinSpacing())), m_style(GetDoubleStyle() ? 1 : 0)
{
}

void CPinLineSettingsDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, 2115, m_along);
    DDX_Text(dx, 2117, m_across);
    DDX_CBIndex(dx, 2119, m_style);
}

// Text within the limits stays as typed; text that is not a number reads as 0 and becomes "0.1".
// The spins count tenths, rounded to the nearest: 2.37 stays in the edit while its spin goes to
// 24.
void CPinLineSettingsDlg::Clamp()
{
    for (int i = 0; i < 2; ++i) {
        CString& text = i == 0 ? m_along : m_across;
        const double value = std::atof(text);
        if (value < 0.1)
            text = "0.1";
        else if (value > 100)
            text = "100.0";
        if (m_hWnd)
            SendDlgItemMessage(kPinLineSpins[i], UDM_SETPOS32, 0, (LPARAM)(int)(std::atof(text) * 10 + 0.5));
    }
}

BOOL CPinLineSettingsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // 1 to 1000 tenths match the limits of 0.1 and 100. The range is set before Clamp sends the
    // positions.
    for (int spin : kPinLineSpins)
        SendDlgItemMessage(spin, UDM_SETRANGE32, 1, 1000);
    Clamp();
    UpdateData(FALSE);
    return TRUE;
}

BOOL CPinLineSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == EN_KILLFOCUS && (id == kPinLineEdits[0] || id == kPinLineEdits[1])) {
        UpdateData(TRUE);
        Clamp();
        UpdateData(FALSE);
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CPinLineSettingsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    if (change && change->hdr.code == UDN_DELTAPOS) {
        for (int i = 0; i < 2; ++i)
            if ((int)change->hdr.idFrom == kPinLineSpins[i]) {
                // Both edits are read first, since UpdateData(FALSE) below rewrites both and would
                // lose text typed in the other. The step starts from the spin position: 24 plus 1
                // gives "2.5".
                UpdateData(TRUE);
                char text[32];
                std::snprintf(text, sizeof text, "%.1f", (change->iPos + change->iDelta) / 10.0);
                (i == 0 ? m_along : m_across) = text;
                Clamp();
                UpdateData(FALSE);
                *result = 1;
                return TRUE;
            }
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CPinLineSettingsDlg::OnOK()
{
    UpdateData(TRUE);
    // Clamp changes only the strings and spins, so it must run after the read and before the
    // values are stored.
    Clamp();
    SetPinSpacing(std::atof(m_along));
    SetDoublePinSpacing(std::atof(m_across));
    SetDoubleStyle(m_style);
    CBaseDialog::OnOK();
}

// ---- Show/Hide Stitches ----

CShowHideLaceStitchesDlg::CShowHideLaceStitchesDlg(CWnd* parent) : CBaseDialog(426, parent)
{
    // Without a document the states are -1, which selects no button in a group.
    CTavelDoc* document = GetActiveDocument();
    for (int k = 0; k < 9; ++k)
        m_states[k] = document ? document->GetLayerDisplay(k) : -1;
}

void CShowHideLaceStitchesDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    for (int k = 0; k < 9; ++k)
        DDX_Radio(dx, kShowHideFirst[k], m_states[k]);
}

BOOL CShowHideLaceStitchesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // This dialog derives from CBaseDialog rather than CHelpDialog, so it answers its Help button
    // itself.
    if (LOWORD(wParam) == 9 && HIWORD(wParam) == BN_CLICKED) {
        ShowHelpKeyword("Show/Hide Stitch Type:");
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CShowHideLaceStitchesDlg::OnOK()
{
    UpdateData(TRUE);
    // A negative state means that no button was chosen, and that layer's display is left alone.
    // The layer state is applied once, after all the settings are in.
    if (CTavelDoc* document = GetActiveDocument()) {
        for (int k = 0; k < 9; ++k)
            if (m_states[k] >= 0)
                document->SetLayerDisplay(k, m_states[k]);
        document->ApplyLayerState();
    }
    CBaseDialog::OnOK();
}

// ---- Tally Size ----

CTallySizeDlg::CTallySizeDlg(CWnd* parent)
    : CLaceNumberDialog(366, parent), m_width(GetTallyWidth()), m_height(GetTallyHeight())
{
    // Stored sizes outside the limits are corrected here, so OK saves the corrected size even if
    // nothing was edited.
    Clamp();
    AddNumberField(1911, 1916, 10, 1000, &m_width);
    AddNumberField(1913, 1917, 10, 1000, &m_height);
}

void CTallySizeDlg::Clamp()
{
    m_width = std::clamp(m_width, 10, 1000);
    m_height = std::clamp(m_height, 10, 1000);
}

void CTallySizeDlg::OnOK()
{
    Refresh();
    // Comparing with the stored size avoids a redraw when nothing changed.
    if (m_width != GetTallyWidth()) {
        SetTallyWidth(m_width);
        RequestViewRedraw();
    }
    if (m_height != GetTallyHeight()) {
        SetTallyHeight(m_height);
        RequestViewRedraw();
    }
    CLaceNumberDialog::OnOK();
}
