/*
 * Carries the program's settings into a dialog and back. The constructor reads them into members;
 * ShowValues writes the members to the controls, TakeValues reads the controls into the members,
 * and Normalise limits the members and positions the spins. A spin click or leaving a checked edit
 * runs take, normalise and show in that order, so what is on screen is never lost between steps.
 * No setting is changed before OnOK. The design type and the product decide which rows are hidden,
 * but hidden controls are filled and read like the others.
 */
#include "shell/options_dlg.h"

#include "chart/line_stitch_names.h"
#include "document/active_document.h"
#include "document/save_reminder.h"
#include "document/tavel_doc.h"
#include "foundation/config_file.h"
#include "foundation/dialog_helpers.h"
#include "foundation/program_settings.h"
#include "foundation/select_folder_dialog.h"
#include "foundation/string_helpers.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "shell/product.h"
#include "tools/active_design_queries.h"
#include "view/tavel_view.h"
#include "view/thread_line.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBeadDesign = 0x200000;
constexpr int kBlackworkDesign = 4;

// The edits whose loss of focus brings the values back inside their limits.
constexpr int kCheckedEdits[] = {126, 116, 117, 127, 1875, 128, 130, 131};

// The whole number at the start of a text (after blanks); 0 without one.
// Long runs of digits saturate instead of overflowing.
int LeadingInt(const CString& text)
{
    const char* p = text.GetString();
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long value = 0;
    // The cap is applied after each digit, so the product stays far inside a long long. Reading
    // stops at the first other character: "150%" gives 150.
    for (; *p >= '0' && *p <= '9'; ++p)
        value = std::min<long long>(value * 10 + (*p - '0'), 1000000000LL);
    return (int)(negative ? -value : value);
}

CString Percent(int value)
{
    CString text;
    text.Format("%d%%", value);
    return text;
}

} // namespace

COptionsDlg::COptionsDlg(CWnd* parent) : CHelpDialog(141, parent)
{
    const int type = DesignType();
    // The flag decides which setting the size field stands for, here, in its label and in OnOK, so
    // all three must go by the same member.
    m_lace = type == 2048 || type == 8192;
    m_units = GetMetric() ? 1 : 0;
    m_stitchSize = GetStitchCountsAreMetric() ? 1 : 0;
    m_showCopyEcho = GetShowCopyEcho() ? TRUE : FALSE;
    m_gridSpacing = GetGridSpacing();
    m_thickness = GetScreenBstitchLines();
    m_knotSize = Percent(m_lace ? GetGimpSize() : GetFrenchKnotSize());
    // The setting counts from 1 and the list from 0: a stored 2 selects the second entry. OnOK
    // adds the 1 again.
    m_selectionMode = GetVerifyBsEdits() - 1;
    m_repeatLength = FormatLength(GetBSRepeatLength());
    m_maxLength = GetMaxBSLength();
    m_undo = GetUndoEnabled();
    m_undoMemory = GetUndoMemory();
    m_remind = GetRemindSaveOn() ? TRUE : FALSE;
    m_remindMinutes = GetRemindSaveMinutes();
    m_autoBackup = GetEnableAutoBackup() ? TRUE : FALSE;
    m_workDir = GetWorkDir();
    m_printWizard = GetUsePrintWizard() ? TRUE : FALSE;
    m_convertWizard = GetUseImportWizard() ? TRUE : FALSE;
    m_alternatePrinting = GetAlternatePrintingMethod() ? TRUE : FALSE;
    m_smoothScrolling = GetSmoothScrolling() ? TRUE : FALSE;
    m_scanningMethod = GetScanningMethod();
    // The box has the opposite sense of the setting: 0 ticks it and any other value clears it.
    // OnOK turns it round again and stores 0 or 2.
    m_highQualityThreads = GetUseOldStitchLines() == 0;
    m_trueThreadWidth = GetShowTrueThreadWidth() ? TRUE : FALSE;
    m_autoSplit = GetAutoSplitBackstitch() ? TRUE : FALSE;
    m_thicknessPercent = Percent(GetScreenBstitchLinesPercent());
    m_noBackgroundJumps = GetBackgroundJumps() == 0;
}

// The list needs at least one control, because the pointer to the last one is formed first. A gap
// of 0 is for rows whose space is still used by other controls.
void COptionsDlg::HideRow(std::initializer_list<int> controls, int gap)
{
    // The row's last control closes the gap; the others only disappear.
    const int* last = controls.end() - 1;
    for (const int* id = controls.begin(); id != controls.end(); ++id)
        HideControlAndCloseGap(this, *id, id == last ? gap : 0);
}

BOOL COptionsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    HWND grid = ::GetDlgItem(m_hWnd, 117);
    HWND thickness = ::GetDlgItem(m_hWnd, 126);
    // The distance between the tops of these two edits serves as the height of a row, for example
    // 166 - 140 = 26. It is measured before the first HideRow, since closing gaps can move the
    // controls. If either edit is absent the gap stays 0.
    if (grid && thickness) {
        RECT a{}, b{};
        ::GetWindowRect(grid, &a);
        ::GetWindowRect(thickness, &b);
        m_gap = b.top - a.top;
    }
    const int type = DesignType();
    const ProductIdentity product = GetProductIdentity();
    const CString term = GetLineStitchTerm(TRUE);
    SetDlgItemText(1667, m_lace ? "Pin Size" : "French Knot Size");
    SetDlgItemText(1671, term + " Line Thickness on Screen");
    SetDlgItemText(2599, term + " Selection Mode");

    if (product == kProductLace) {
        HideRow({2126, 117, 1198}, m_gap);
        HideRow({1281}, m_gap);
        HideRow({2054, 2010}, m_gap);
        HideRow({1554}, m_gap);
        // Its row goes on with the other printing boxes.
        HideRow({1555}, 0);
    }
    HideRow({2587}, m_gap);
    HideRow({2588}, m_gap);
    // The two edits with their spins are alternatives in one row: a blackwork design shows the
    // percentage, the others the plain thickness. The row itself stays, so no gap is closed.
    if (type == kBlackworkDesign)
        HideRow({126, 1062}, 0);
    else
        HideRow({131, 1067}, 0);
    // The design type is tested before the product, so a bead design in the knitting product gets
    // this set of hidden rows and not the knitting one.
    if (type == kBeadDesign) {
        HideRow({2126, 117, 1198}, m_gap);
        HideRow({1671, 126, 1062}, m_gap);
        HideRow({1667, 127, 1064}, m_gap);
        HideRow({2599, 129}, m_gap);
        HideRow({1672, 128, 1065}, m_gap);
        HideRow({1668, 130, 1066}, m_gap);
    } else if (product == kProductKnitting) {
        HideRow({1667, 127, 1064}, m_gap);
        HideRow({1672, 128, 1065}, m_gap);
        HideRow({1668, 130, 1066}, m_gap);
        HideRow({2445, 1555, 2444}, m_gap);
        HideRow({1554}, m_gap);
        // This row closes four fifths of the usual gap. Multiplying first matters in whole
        // numbers: 25 * 4 / 5 is 20, while 4 / 5 alone would be 0.
        HideRow({1281}, m_gap * 4 / 5);
        HideRow({2126, 117, 1198}, m_gap);
        HideRow({1671, 126, 1062}, m_gap);
        HideRow({2599, 129}, m_gap);
        HideRow({100}, 0);
        HideRow({2762, 116, 1063}, m_gap);
        HideRow({2313}, m_gap);
        HideRow({2054, 2010}, m_gap);
    }

    // Two spins do not count in the unit of their edit. 1065 counts tenths of a length, so 1000
    // stands for 100.0, and 1063 counts steps of 16, so 1024 stands for 16384.
    const std::pair<int, int> ranges[] = {{1064, 10000}, {1062, 100}, {1067, 1000}, {1198, 100},
                                          {1065, 1000},  {1066, 1000}, {1876, 9999}, {1063, 1024}};
    for (const auto& [spin, maximum] : ranges)
        SendDlgItemMessage(spin, UDM_SETRANGE32, 1, maximum);
    // The position in each list is the value that the members hold, so the order of the strings is
    // fixed: index 1 here means metric. A reordered list would change the meaning of stored
    // settings.
    for (const char* text : {"Imperial", "Metric"})
        SendDlgItemMessage(1097, CB_ADDSTRING, 0, (LPARAM)text);
    for (const char* text : {"Per Inch", "Per 10cm"})
        SendDlgItemMessage(1098, CB_ADDSTRING, 0, (LPARAM)text);
    for (const char* text : {"Verify edits", "Middle of line"})
        SendDlgItemMessage(129, CB_ADDSTRING, 0, (LPARAM)text);
    for (const char* text : {"Standard", "Method 1", "Method 2"})
        SendDlgItemMessage(2010, CB_ADDSTRING, 0, (LPARAM)text);

    // This has to follow the set-up above: a spin forces its position into its current range, and
    // a list cannot select an entry it does not have yet. Normalising before showing also brings
    // stored values that are out of range inside the limits.
    Normalise();
    CentreOnMainWindow(this);
    ShowValues();
    return TRUE;
}

// Overwrites the members with what the controls hold, without checking it, so numbers may be
// outside their limits until Normalise has run. A new option needs its line here, in ShowValues,
// in the constructor and in OnOK.
void COptionsDlg::TakeValues()
{
    const auto text = [this](int id) {
        CString value;
        GetDlgItemText(id, value);
        return value;
    };
    const auto selection = [this](int id) { return (int)SendDlgItemMessage(id, CB_GETCURSEL); };
    const auto checked = [this](int id) { return IsDlgButtonChecked(id) ? TRUE : FALSE; };
    m_units = selection(1097);
    m_stitchSize = selection(1098);
    m_showCopyEcho = checked(1281);
    m_gridSpacing = LeadingInt(text(117));
    m_thickness = LeadingInt(text(126));
    m_knotSize = text(127);
    m_selectionMode = selection(129);
    m_repeatLength = text(128);
    m_maxLength = LeadingInt(text(130));
    m_undo = checked(100);
    m_undoMemory = LeadingInt(text(116));
    m_remind = checked(1874);
    m_remindMinutes = LeadingInt(text(1875));
    m_autoBackup = checked(1280);
    m_workDir = text(118);
    m_printWizard = checked(1555);
    m_convertWizard = checked(1554);
    m_alternatePrinting = checked(2445);
    m_smoothScrolling = checked(2313);
    m_scanningMethod = selection(2010);
    m_highQualityThreads = checked(2444);
    m_trueThreadWidth = checked(2587);
    m_autoSplit = checked(2588);
    m_thicknessPercent = text(131);
    m_noBackgroundJumps = checked(2823);
}

void COptionsDlg::SetSpin(int spin, int position)
{
    SendDlgItemMessage(spin, UDM_SETPOS32, 0, position);
}

// Works on the members and the spins only; the edits keep their old text until ShowValues is
// called.
void COptionsDlg::Normalise()
{
    m_thickness = std::clamp(m_thickness, 1, 100);
    m_gridSpacing = std::clamp(m_gridSpacing, 1, 100);
    m_maxLength = std::clamp(m_maxLength, 1, 1000);
    m_remindMinutes = std::clamp(m_remindMinutes, 1, 9999);
    m_knotSize = Percent(std::clamp(LeadingInt(m_knotSize), 1, 10000));
    m_thicknessPercent = Percent(std::clamp(LeadingInt(m_thicknessPercent), 1, 10000));
    // Rounds the memory up to whole steps of 16: 100 gives 7 steps and becomes 112. The limits on
    // the steps keep the result between 16 and 16384.
    const int steps = std::clamp((m_undoMemory + 15) / 16, 1, 1024);
    m_undoMemory = steps * 16;
    // The repeat length is typed in the unit it is shown in.
    const double shown = std::clamp(ParseLength(m_repeatLength) * (GetMetric() ? 2.54 : 1.0), 0.1, 100.0);
    m_repeatLength = FormatLength(GetMetric() ? shown / 2.54 : shown);

    SetSpin(1062, m_thickness);
    SetSpin(1198, m_gridSpacing);
    SetSpin(1066, m_maxLength);
    SetSpin(1876, m_remindMinutes);
    SetSpin(1064, LeadingInt(m_knotSize));
    SetSpin(1067, LeadingInt(m_thicknessPercent));
    SetSpin(1063, steps);
    // The spin holds tenths of the shown unit, rounded to the nearest: 5.08 gives 51, and one step
    // up then asks for 5.2.
    SetSpin(1065, (int)std::lround(shown * 10));
}

// Setting an edit's text sends EN_CHANGE and not EN_KILLFOCUS, so calling this from the focus
// handler in OnCommand does not start another round.
void COptionsDlg::ShowValues()
{
    const auto number = [this](int id, int value) {
        CString text;
        text.Format("%d", value);
        SetDlgItemText(id, text);
    };
    SendDlgItemMessage(1097, CB_SETCURSEL, (WPARAM)m_units);
    SendDlgItemMessage(1098, CB_SETCURSEL, (WPARAM)m_stitchSize);
    CheckDlgButton(1281, m_showCopyEcho);
    number(117, m_gridSpacing);
    number(126, m_thickness);
    SetDlgItemText(127, m_knotSize);
    SendDlgItemMessage(129, CB_SETCURSEL, (WPARAM)m_selectionMode);
    SetDlgItemText(128, m_repeatLength);
    number(130, m_maxLength);
    CheckDlgButton(100, m_undo);
    number(116, m_undoMemory);
    CheckDlgButton(1874, m_remind);
    number(1875, m_remindMinutes);
    CheckDlgButton(1280, m_autoBackup);
    SetDlgItemText(118, m_workDir);
    CheckDlgButton(1555, m_printWizard);
    CheckDlgButton(1554, m_convertWizard);
    CheckDlgButton(2445, m_alternatePrinting);
    CheckDlgButton(2313, m_smoothScrolling);
    SendDlgItemMessage(2010, CB_SETCURSEL, (WPARAM)m_scanningMethod);
    CheckDlgButton(2444, m_highQualityThreads);
    CheckDlgButton(2587, m_trueThreadWidth);
    CheckDlgButton(2588, m_autoSplit);
    SetDlgItemText(131, m_thicknessPercent);
    CheckDlgButton(2823, m_noBackgroundJumps);
}

BOOL COptionsDlg::OnSpin(int spin, int position)
{
    // Takes the whole dialog first, so that text typed in other fields survives when ShowValues
    // rewrites them all. Only then is the one value of this spin replaced.
    TakeValues();
    switch (spin) {
    case 1062: m_thickness = position; break;
    case 1198: m_gridSpacing = position; break;
    case 1066: m_maxLength = position; break;
    case 1876: m_remindMinutes = position; break;
    case 1063: m_undoMemory = position * 16; break;
    case 1064: m_knotSize = Percent(position); break;
    case 1067: m_thicknessPercent = Percent(position); break;
    // The position is in tenths of the unit on screen, the reverse of what Normalise sets, so it
    // is formatted with that unit and not as inches.
    case 1065: m_repeatLength = FormatWithLengthUnit(position / 10.0); break;
    default: return FALSE;
    }
    Normalise();
    ShowValues();
    return TRUE;
}

BOOL COptionsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Every notification begins with the same header, so the code can be read through this type.
    // The spin's own fields are used only once the code has proved to be UDN_DELTAPOS.
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    // The message arrives before the spin moves, so the wanted position is the current one plus
    // the change. A result of 1 keeps the control from making the move itself.
    if (change && change->hdr.code == UDN_DELTAPOS && OnSpin((int)change->hdr.idFrom, change->iPos + change->iDelta)) {
        // The normalisation has set the spin already.
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

BOOL COptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    const bool checkedEdit = std::find(std::begin(kCheckedEdits), std::end(kCheckedEdits), id) != std::end(kCheckedEdits);
    if (code == EN_KILLFOCUS && checkedEdit) {
        TakeValues();
        Normalise();
        ShowValues();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case 1874: {
            const BOOL on = IsDlgButtonChecked(1874) ? TRUE : FALSE;
            EnableDlgItem(this, 1875, on);
            EnableDlgItem(this, 1876, on);
            return TRUE;
        }
        // The chosen folder goes only into the edit, from which OnOK takes it; leaving the folder
        // dialog in another way keeps the old text.
        case 2806: {
            CString folder;
            GetDlgItemText(118, folder);
            CString chosen;
            CSelectFolderDlg dialog(&chosen, this);
            dialog.SetStartFolder(folder);
            if (dialog.DoModal() == IDOK)
                SetDlgItemText(118, chosen);
            return TRUE;
        }
        default:
            break;
        }
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void COptionsDlg::OnOK()
{
    TakeValues();
    // Read in the unit it is shown in, before a changed unit is stored.
    const double repeatInches = ParseLength(m_repeatLength);

    SetUseOldStitchLines(m_highQualityThreads ? 0 : 2);
    ResetStitchLineSetting();
    ResetRealisticThreadSetting();
    SetUndoMemory(m_undoMemory);
    // The comparison must come before the store, after which both sides would be equal.
    if (m_thickness != GetScreenBstitchLines())
        RequestViewRedraw();
    SetScreenBstitchLines(m_thickness);
    SetRemindSaveOn(m_remind);
    // Needs the old interval as well as the new one, so it has to run before the new minutes are
    // stored.
    if (m_remind)
        ShiftAllReminderIntervals(GetRemindSaveMinutes(), m_remindMinutes);
    SetRemindSaveMinutes(m_remindMinutes);
    if (m_gridSpacing != GetGridSpacing()) {
        SetGridSpacing(m_gridSpacing);
        RequestViewRedraw();
    }
    SetScreenBstitchLinesPercent(LeadingInt(m_thicknessPercent));
    const int size = LeadingInt(m_knotSize);
    // Compares and stores the one setting that the field stood for when the dialog was built; the
    // other size is left as it was.
    if (m_lace ? size != GetGimpSize() : size != GetFrenchKnotSize()) {
        if (m_lace)
            SetGimpSize(size);
        else
            SetFrenchKnotSize(size);
        RequestViewRedraw();
    }
    SetWorkDir(m_workDir);
    SetUndoEnabled(m_undo);
    SetVerifyBsEdits(m_selectionMode + 1);
    SetMetric(m_units);
    SetStitchCountsAreMetric(m_stitchSize);
    SetEnableAutoBackup(m_autoBackup);
    SetShowCopyEcho(m_showCopyEcho);
    SetUseImportWizard(m_convertWizard);
    SetUsePrintWizard(m_printWizard);
    SetSmoothScrolling(m_smoothScrolling);
    SetScanningMethod(m_scanningMethod);
    SetBSRepeatLength(repeatInches);
    SetMaxBSLength(m_maxLength);
    SetAlternatePrintingMethod(m_alternatePrinting);
    SetShowTrueThreadWidth(m_trueThreadWidth);
    SetAutoSplitBackstitch(m_autoSplit);
    SetBackgroundJumps(m_noBackgroundJumps ? 0 : 1);
    // Comes after all the setters; one added below this line would miss the save.
    SaveConfigFile();
    RequestViewRedraw();
    CBaseDialog::OnOK();
}
