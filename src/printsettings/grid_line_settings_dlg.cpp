/*
 * Lets the user edit the configuration values for printed line widths, grid weights and the centre
 * line. The constructor copies them into members, DoDataExchange() moves the members to and from
 * the controls, and Store() writes them back once validation has passed. The percentage travels as
 * text with a "%" sign, so typing and spin steps both go through NormalisePercent(), which keeps
 * the text and the spin position together. The active document's design type decides whether the
 * backstitch shows as a width or as a percentage.
 */
#include "printsettings/grid_line_settings_dlg.h"

#include "chart/line_stitch_names.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/config_file.h"
#include "foundation/dialog_helpers.h"
#include "foundation/program_settings.h"
#include "palette/named_colour_table.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "printsettings/print_settings_session.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kPercentEdit = 131;
constexpr int kPercentSpin = 1067;
constexpr int kCentreCheck = 2266;
constexpr int kCentreEdit = 2267;
constexpr int kCentreSpin = 2268;
constexpr int kColourList = 2744;
constexpr int kSetGridOrigin = 1944;
constexpr int kGridLineSpins[] = {1067, 2268, 1937, 1938, 1936, 1062};

// Without an active document the answer is FALSE, so the dialog then shows the backstitch width
// and hides the percentage.
BOOL IsBlackworkActive()
{
    CTavelDoc* document = GetActiveDocument();
    return document && document->GetDesignType() == 4;
}

} // namespace

CGridLineSettingsDlg::CGridLineSettingsDlg(CWnd* parent)
    : CHelpTopicDialog(376, parent, "Print Settings: Grid/Line Settings:")
{
    m_backstitchWidth = GetBstitchLines();
    m_percentText.Format("%d%%", GetBstitchLinesPercent());
    m_grid1Width = GetGrid1Lines();
    m_grid10Width = GetGrid10Lines();
    m_grid5Width = GetGrid5Lines();
    m_grid1Weight = GetGrid1Weight();
    m_grid5Weight = GetGrid5Weight();
    m_grid10Weight = GetGrid10Weight();
    // The sign carries the on/off state, so the width survives while the line is off: 3 gives a
    // ticked box and 3, -3 an unticked box and 3.
    const int centre = GetCentreLines();
    m_centreLine = centre >= 0 ? 1 : 0;
    m_centreWidth = centre >= 0 ? centre : -centre;
    m_colour = NearestNamedColour((COLORREF)GetCentreColour());
}

int CGridLineSettingsDlg::NearestNamedColour(COLORREF colour)
{
    int best = 0;
    // -1 means that no entry has been compared yet, so the first one is taken whatever its
    // distance. The squares add up to at most 3 * 255 * 255 = 195075, well within a long.
    long bestDistance = -1;
    for (int i = 0; NamedColourTable[i].name; ++i) {
        const NamedColour& named = NamedColourTable[i];
        const long r = (long)named.red - GetRValue(colour);
        const long g = (long)named.green - GetGValue(colour);
        const long b = (long)named.blue - GetBValue(colour);
        const long distance = r * r + g * g + b * b;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void CGridLineSettingsDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, kColourList, m_colour);
    DDX_Text(dx, kPercentEdit, m_percentText);
    // Each width is checked right after its own transfer; a value outside 1..999 makes
    // UpdateData(TRUE) fail.
    for (auto [id, value] : {std::pair{126, &m_backstitchWidth}, std::pair{128, &m_grid1Width},
                             std::pair{132, &m_grid10Width}, std::pair{130, &m_grid5Width}}) {
        DDX_Text(dx, id, *value);
        DDV_MinMaxInt(dx, *value, 1, 999);
    }
    DDX_CBIndex(dx, 1939, m_grid1Weight);
    DDX_CBIndex(dx, 1940, m_grid5Weight);
    DDX_CBIndex(dx, 1941, m_grid10Weight);
    DDX_Check(dx, kCentreCheck, m_centreLine);
    DDX_Text(dx, kCentreEdit, m_centreWidth);
}

// Works from m_centreLine, not from the check box, so callers must bring the member up to date
// first.
void CGridLineSettingsDlg::EnableCentreWidth()
{
    for (int id : {kCentreEdit, kCentreSpin})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(m_centreLine ? TRUE : FALSE);
}

void CGridLineSettingsDlg::NormalisePercent()
{
    // atoi() stops at the "%" and gives 0 for text without a leading number: "150%" stays 150,
    // "abc" becomes 1 and "1200" becomes 999.
    const int percent = std::clamp(std::atoi(m_percentText), 1, 999);
    m_percentText.Format("%d%%", percent);
    if (m_hWnd) {
        SetDlgItemText(kPercentEdit, m_percentText);
        SendDlgItemMessage(kPercentSpin, UDM_SETPOS32, 0, percent);
    }
}

BOOL CGridLineSettingsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    for (int spin : kGridLineSpins)
        SendDlgItemMessage(spin, UDM_SETRANGE32, 1, 999);
    EnableCentreWidth();
    // Blackwork shows the backstitch thickness as a percentage.
    static const int kThickness[] = {126, 1062};
    static const int kPercent[] = {kPercentEdit, kPercentSpin};
    // One of the two pairs is hidden: the width and its spin for blackwork, the percentage and its
    // spin otherwise.
    for (int id : IsBlackworkActive() ? kThickness : kPercent)
        HideControlAndCloseGap(this, id, 0);
    if (IsBlackworkActive()) {
        for (int id : kPercent)
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(SW_SHOW);
    }
    // A page layout's design area has no chart to place the origin on.
    if (CWnd* origin = GetDlgItem(kSetGridOrigin))
        origin->EnableWindow(!IsPrintSettingsPageAreaMode());
    SetDlgItemText(2765, GetLineStitchTerm(TRUE));
    // A spacing of 5 gives the labels "Grid 5" and "Grid 10", a spacing of 6 gives "Grid 6" and
    // "Grid 12".
    const int spacing = GetGridSpacing();
    CString label;
    label.Format("Grid %d", spacing);
    SetDlgItemText(2031, label);
    SetDlgItemText(2029, label);
    label.Format("Grid %d", 2 * spacing);
    SetDlgItemText(2032, label);
    SetDlgItemText(2030, label);
    // The entries go in table order because m_colour serves both as the list index and as the
    // index into NamedColourTable.
    for (int i = 0; NamedColourTable[i].name; ++i)
        SendDlgItemMessage(kColourList, CB_ADDSTRING, 0, (LPARAM)NamedColourTable[i].name);
    NormalisePercent();
    // The colour can only be selected once the list has its entries, so the members go to the
    // controls at the end.
    UpdateData(FALSE);
    return TRUE;
}

BOOL CGridLineSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case kCentreCheck:
        m_centreLine = IsDlgButtonChecked(kCentreCheck) == BST_CHECKED;
        EnableCentreWidth();
        return TRUE;
    case kPercentEdit:
        // Waits until the focus leaves, because normalising at each keystroke would rewrite the
        // text while it is being typed.
        if (code == EN_KILLFOCUS) {
            GetDlgItemText(kPercentEdit, m_percentText);
            NormalisePercent();
        }
        return TRUE;
    case kSetGridOrigin:
        // The edits are kept before the dialog ends; if validation fails, it stays open.
        if (Store())
            EndDialog(kSetGridOrigin);
        return TRUE;
    default: return CHelpTopicDialog::OnCommand(wParam, lParam);
    }
}

BOOL CGridLineSettingsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = (const NMHDR*)lParam;
    if (header && header->idFrom == (UINT_PTR)kPercentSpin && header->code == UDN_DELTAPOS) {
        // The step goes from the spin's position, which the last
        // normalising set, not from a text still being typed.
        const NMUPDOWN* change = (const NMUPDOWN*)lParam;
        m_percentText.Format("%d%%", change->iPos + change->iDelta);
        // A step past either end is pulled back, 999 + 1 to 999. The spin is already moved here,
        // so the nonzero result tells the control not to apply the step itself.
        NormalisePercent();
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

// A failed UpdateData(TRUE) returns FALSE before the first setter runs, so the configuration is
// not left half written.
BOOL CGridLineSettingsDlg::Store()
{
    if (!UpdateData(TRUE))
        return FALSE;
    SetBstitchLines(m_backstitchWidth);
    SetBstitchLinesPercent(std::atoi(m_percentText));
    SetGrid1Lines(m_grid1Width);
    SetGrid10Lines(m_grid10Width);
    SetGrid5Lines(m_grid5Width);
    SetGrid1Weight(m_grid1Weight);
    SetGrid5Weight(m_grid5Weight);
    SetGrid10Weight(m_grid10Weight);
    // An unticked box stores the width negated, the form the constructor reads back: 4 becomes -4.
    SetCentreLines(m_centreLine ? m_centreWidth : -m_centreWidth);
    // -1 means that the list has no selection, and the stored colour then stays. Otherwise the
    // table's RGB is stored, so a colour missing from the table gives way to the selected entry.
    if (m_colour >= 0) {
        const NamedColour& named = NamedColourTable[m_colour];
        SetCentreColour((int)RGB(named.red, named.green, named.blue));
    }
    return TRUE;
}

void CGridLineSettingsDlg::OnOK()
{
    if (Store())
        EndDialog(IDOK);
}
