/*
 * Edits the inherited thread length settings in a dialog. Opening it copies the settings into the
 * controls, and the typed values stay there until OnOK copies them back and saves. A spin click or
 * an edit losing the focus goes through Synchronise, which bounds the numbers and brings edits and
 * spins into step. UpdateUnit works out the metres in the chosen unit into m_workingPerMetre, so
 * unitsPerMetre itself changes only on OK.
 */
#include "threadusage/show_settings_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "foundation/program_settings.h"
#include "foundation/string_helpers.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kCrossCombo = 2362;
constexpr int kOverOneCombo = 2363;
constexpr int kUnitsCombo = 1097;
constexpr int kBlendsBox = 1661;
constexpr int kFrenchKnotEdit = 126;
constexpr int kFrenchKnotSpin = 1095;
constexpr int kStartEdit = 1866;
constexpr int kStartSpin = 1870;
constexpr int kLengthSizeEdit = 1958;
constexpr int kLengthSizeSpin = 1959;
constexpr int kBackMultiplierEdit = 1863;
constexpr int kBackMultiplierSpin = 1867;
constexpr int kCrossMultiplierEdit = 1864;
constexpr int kCrossMultiplierSpin = 1868;

struct UnitEntry {
    const char* name;
    double metres;
    bool metric;
};
constexpr UnitEntry kShowUnits[] = {{"Centimetres", 0.01, true},
                                    {"Metres", 1.0, true},
                                    {"Inches", 0.0254, false},
                                    {"Feet", 0.3048, false},
                                    {"Yards", 0.9144, false}};

// The whole-number edits, their spins and their bounds.
struct IntBox {
    int edit;
    int spin;
    int low;
    int high;
};
// The order must match intValues in OnInitDialog, which fills these edits by index: single and
// double backstitch strands, cross and part stitch strands, wastage, largest gap.
constexpr IntBox kIntBoxes[] = {{120, 1092, 1, 6}, {122, 1093, 1, 6}, {118, 1090, 1, 6},
                                {119, 1091, 1, 6}, {124, 1094, 0, 100}, {1872, 1873, 0, 100}};

// The edits of numbers in tenths, their spins and their bounds.
struct TenthsBox {
    int edit;
    int spin;
    double low;
    double high;
    bool length;     // a length in the user's unit
    const char* out; // the form of a bound written back
};
// The bounds apply to the number as shown, so a length is limited to 100 of the user's unit, not
// to a fixed physical length.
constexpr TenthsBox kTenthsBoxes[] = {{kFrenchKnotEdit, kFrenchKnotSpin, 0.1, 100, true, "%f"},
                                      {kLengthSizeEdit, kLengthSizeSpin, 0.1, 100, true, "%f"},
                                      {kStartEdit, kStartSpin, 0.0, 100, true, "%f"},
                                      {kBackMultiplierEdit, kBackMultiplierSpin, 0.1, 100, false, "%.1f"},
                                      {kCrossMultiplierEdit, kCrossMultiplierSpin, 0.1, 100, false, "%.1f"}};

// Called by the constructor to choose the template and again by OnInitDialog to fill it, so the
// active document must not change in between. Without a document, type 1 leads to the general
// template.
UINT ShowSettingsTemplate()
{
    CTavelDoc* document = GetActiveDocument();
    const int type = document ? document->GetDesignType() : 1;
    if (type == 0x40000)
        return 413;
    if (type == 2 || type == 0x800000)
        return 4760;
    return 157;
}

} // namespace

// Ignores case. "Lengths" is not in the table, as its size is the user's choice, and the 0 it gets
// tells UpdateUnit to work that size out.
double CShowSettingsDlg::MetresPerUnit(const CString& unit)
{
    for (const UnitEntry& entry : kShowUnits)
        if (unit.CompareNoCase(entry.name) == 0)
            return entry.metres;
    return 0.0;
}

CShowSettingsDlg::CShowSettingsDlg(CWnd* parent) : CHelpDialog(ShowSettingsTemplate(), parent)
{
    m_workingPerMetre = unitsPerMetre;
}

CString CShowSettingsDlg::Text(int id)
{
    char text[128] = {};
    GetDlgItemText(id, text, (int)sizeof text);
    return CString(text);
}

BOOL CShowSettingsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    const UINT templateId = ShowSettingsTemplate();
    if (templateId != 4760) {
        const int strands = templateId == 413 ? 9 : 6;
        for (int combo : {kCrossCombo, kOverOneCombo}) {
            // The list index is the strand count itself: "As Design" must stay at index 0, so that
            // 3 strands sit at index 3. OnOK stores the index unconverted.
            SendDlgItemMessage(combo, CB_ADDSTRING, 0, (LPARAM) "As Design");
            for (int i = 1; i <= strands; ++i) {
                CString item;
                item.Format("%d", i);
                SendDlgItemMessage(combo, CB_ADDSTRING, 0, (LPARAM)item.GetString());
            }
        }
    }
    SendDlgItemMessage(kCrossCombo, CB_SETCURSEL, (WPARAM)crossStitchStrands);
    SendDlgItemMessage(kOverOneCombo, CB_SETCURSEL, (WPARAM)partStitchStrands);
    // A strand setting of 0 means "As Design", which is below the lower bound of these edits, so
    // they show 1 instead.
    const int intValues[] = {singleBackstitchStrands, doubleBackstitchStrands, std::max(crossStitchStrands, 1),
                             std::max(partStitchStrands, 1), wastagePercent, maximumGap};
    for (size_t i = 0; i < std::size(kIntBoxes); ++i)
        SetDlgItemInt(kIntBoxes[i].edit, (UINT)intValues[i], TRUE);
    // These two settings are in centimetres while the length text functions take inches: 5.08 is
    // passed as 2. startLength is already in inches and goes in undivided.
    SetDlgItemText(kFrenchKnotEdit, FormatLength(frenchKnotLength / 2.54));
    SetDlgItemText(kLengthSizeEdit, FormatLength(threadLength / 2.54));
    SetDlgItemText(kStartEdit, FormatLength(startLength));
    SetDlgItemText(kBackMultiplierEdit, FormatNumber(backstitchMultiplier));
    SetDlgItemText(kCrossMultiplierEdit, FormatNumber(crossStitchMultiplier));
    CheckDlgButton(kBlendsBox, showBlendsSeparately ? BST_CHECKED : BST_UNCHECKED);

    if (templateId == 413) {
        // Long stitch: no cross stitch, single line or French knot rows.
        CRect first, second;
        if (CWnd* a = GetDlgItem(120))
            a->GetWindowRect(&first);
        if (CWnd* b = GetDlgItem(122))
            b->GetWindowRect(&second);
        // The height of one row, measured before anything moves. It is passed with only the last
        // control of each hidden row, so that a row's gap is closed once and not three times.
        const int gap = second.top - first.top;
        constexpr int kHiddenRows[3][3] = {{2590, 118, 1090}, {2591, 120, 1092}, {2592, 126, 1095}};
        for (const auto& group : kHiddenRows) {
            HideControlAndCloseGap(this, group[0], 0);
            HideControlAndCloseGap(this, group[1], 0);
            HideControlAndCloseGap(this, group[2], gap);
        }
        SetDlgItemText(2593, "Strands for Long Stitch");
    }
    // The ranges come before Synchronise sets the positions, because a spin moves a position
    // outside its range to the nearest limit. The tenths spins count in tenths, so 1 to 1000
    // stands for 0.1 to 100.
    for (int spin : {1092, 1093, 1090, 1091})
        SendDlgItemMessage(spin, UDM_SETRANGE32, 1, 20);
    for (int spin : {kFrenchKnotSpin, kLengthSizeSpin, kCrossMultiplierSpin, kBackMultiplierSpin})
        SendDlgItemMessage(spin, UDM_SETRANGE32, 1, 1000);
    SendDlgItemMessage(1094, UDM_SETRANGE32, 0, 100);
    SendDlgItemMessage(1873, UDM_SETRANGE32, 0, 100);
    SendDlgItemMessage(kStartSpin, UDM_SETRANGE32, 0, 1000);
    Synchronise();
    // The unit list is still empty here, so this call takes the unit from the loaded setting.
    UpdateUnit();

    SendDlgItemMessage(kUnitsCombo, CB_RESETCONTENT);
    const BOOL metric = GetMetric();
    // Offers the units of the user's measuring system. The current unit is added in its stored
    // spelling, whichever system it belongs to, so that the selection below can find it.
    for (const UnitEntry& entry : kShowUnits) {
        if (units.CompareNoCase(entry.name) == 0)
            SendDlgItemMessage(kUnitsCombo, CB_ADDSTRING, 0, (LPARAM)units.GetString());
        else if ((metric != 0) == entry.metric)
            SendDlgItemMessage(kUnitsCombo, CB_ADDSTRING, 0, (LPARAM)entry.name);
    }
    SendDlgItemMessage(kUnitsCombo, CB_ADDSTRING, 0, (LPARAM) "Lengths");
    SendDlgItemMessage(kUnitsCombo, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)units.GetString());
    return TRUE;
}

// Reads each edit, bounds it, writes it back and moves its spin to match. Text that is no number
// reads as 0 and so ends at the lower bound.
void CShowSettingsDlg::Synchronise()
{
    for (const IntBox& box : kIntBoxes) {
        const int value = std::clamp((int)GetDlgItemInt(box.edit, nullptr, TRUE), box.low, box.high);
        SetDlgItemInt(box.edit, (UINT)value, TRUE);
        SendDlgItemMessage(box.spin, UDM_SETPOS32, 0, (LPARAM)value);
    }
    for (const TenthsBox& box : kTenthsBoxes) {
        double value = std::atof(Text(box.edit));
        if (value < box.low || value > box.high) {
            value = value < box.low ? box.low : box.high;
            CString bound;
            bound.Format(box.out, value);
            SetDlgItemText(box.edit, bound);
        }
        // The added 0.1 makes up for binary fractions before the cast cuts off the decimals: 0.3 /
        // 0.1 gives 2.9999999999999996, which would become position 2 instead of 3.
        SendDlgItemMessage(box.spin, UDM_SETPOS32, 0, (LPARAM)(int)(value / 0.1 + 0.1));
        // Parsing and formatting again puts the length into its usual form, also after a bare
        // bound was written above.
        if (box.length)
            SetDlgItemText(box.edit, FormatLength(ParseLength(Text(box.edit))));
    }
}

void CShowSettingsDlg::UpdateUnit()
{
    char unit[64] = {};
    const int at = (int)SendDlgItemMessage(kUnitsCombo, CB_GETCURSEL);
    // The text length excludes the terminator, so it must be below the buffer size.
    if (at >= 0 && SendDlgItemMessage(kUnitsCombo, CB_GETLBTEXTLEN, (WPARAM)at) < (LRESULT)sizeof unit)
        SendDlgItemMessage(kUnitsCombo, CB_GETLBTEXT, (WPARAM)at, (LPARAM)unit);
    else
        std::snprintf(unit, sizeof unit, "%s", units.GetString());
    const double metres = MetresPerUnit(unit);
    // For "Lengths" the size comes from its edit, in inches: 18 inches is 45.72 cm, giving 0.4572
    // metres.
    m_workingPerMetre = metres > 0.0 ? metres : ParseLength(Text(kLengthSizeEdit)) * 2.54 / 100;
}

void CShowSettingsDlg::OnOK()
{
    crossStitchStrands = (int)SendDlgItemMessage(kCrossCombo, CB_GETCURSEL);
    partStitchStrands = (int)SendDlgItemMessage(kOverOneCombo, CB_GETCURSEL);
    doubleBackstitchStrands = (int)GetDlgItemInt(122, nullptr, TRUE);
    singleBackstitchStrands = (int)GetDlgItemInt(120, nullptr, TRUE);
    maximumGap = (int)GetDlgItemInt(1872, nullptr, TRUE);
    wastagePercent = (int)GetDlgItemInt(124, nullptr, TRUE);
    frenchKnotLength = ParseLength(Text(kFrenchKnotEdit)) * 2.54;
    threadLength = ParseLength(Text(kLengthSizeEdit)) * 2.54;
    // Refreshes the working value from the edit and list as they stand now, before it becomes the
    // setting. The unit's name is stored below, and the two must describe the same unit.
    UpdateUnit();
    unitsPerMetre = m_workingPerMetre;
    const int at = (int)SendDlgItemMessage(kUnitsCombo, CB_GETCURSEL);
    char unit[64] = {};
    if (at >= 0 && SendDlgItemMessage(kUnitsCombo, CB_GETLBTEXTLEN, (WPARAM)at) < (LRESULT)sizeof unit) {
        SendDlgItemMessage(kUnitsCombo, CB_GETLBTEXT, (WPARAM)at, (LPARAM)unit);
        units = unit;
    }
    showBlendsSeparately = IsDlgButtonChecked(kBlendsBox) == BST_CHECKED;
    startLength = ParseLength(Text(kStartEdit));
    backstitchMultiplier = std::atof(Text(kBackMultiplierEdit));
    crossStitchMultiplier = std::atof(Text(kCrossMultiplierEdit));
    Save();
    EndDialog(IDOK);
}

BOOL CShowSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kUnitsCombo && code == CBN_SELCHANGE) {
        UpdateUnit();
        return TRUE;
    }
    if (code == EN_KILLFOCUS) {
        Synchronise();
        // The size edit defines the "Lengths" unit, so the factor must follow each change to it.
        // Synchronise goes first so that the bounded size is used.
        if (id == kLengthSizeEdit)
            UpdateUnit();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

// Applies a spin's step to its edit and lets Synchronise set the new position. The result 1 tells
// the spin not to make the move itself, which would count the step twice.
BOOL CShowSettingsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = (const NMHDR*)lParam;
    if (header && header->code == UDN_DELTAPOS) {
        const int step = ((const NMUPDOWN*)lParam)->iDelta;
        for (const IntBox& box : kIntBoxes) {
            if (header->idFrom != (UINT_PTR)box.spin)
                continue;
            SetDlgItemInt(box.edit, (UINT)((int)GetDlgItemInt(box.edit, nullptr, TRUE) + step), TRUE);
            Synchronise();
            *result = 1;
            return TRUE;
        }
        for (const TenthsBox& box : kTenthsBoxes) {
            if (header->idFrom != (UINT_PTR)box.spin)
                continue;
            // The spin still has its old position when this arrives: 15 with a step of 1 gives 16,
            // written as 1.6.
            const int position = (int)SendDlgItemMessage(box.spin, UDM_GETPOS32) + step;
            SetDlgItemText(box.edit, box.length ? FormatWithLengthUnit(position / 10.0) : FormatNumber(position / 10.0));
            Synchronise();
            if (box.edit == kLengthSizeEdit)
                UpdateUnit();
            *result = 1;
            return TRUE;
        }
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}
