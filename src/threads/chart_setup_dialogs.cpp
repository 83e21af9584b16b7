/*
 * Runs the dialogs that edit the saved chart list and the settings of user charts. Setup loads the
 * list into an array, changes it only in memory, and writes it back on OK; for one entry it opens
 * the colour chart editor, which works on its own copies and fills the caller's item on OK. The
 * user chart selector loads the same list, keeps the entries that may be edited, and hands the
 * selected one to the setup dialog, which saves it. The helpers at the top move text and numbers
 * between controls and members.
 */
#include "threads/chart_setup_dialogs.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/message_box.h"
#include "shell/file_dialogs.h"
#include "shell/main_frame.h"
#include "threads/chart_registry.h"
#include "threads/edit_thread_charts_dlg.h"
#include "threads/thread_chart.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// List box id used by both the setup and the user chart selection dialogs.
constexpr int kList = 1020;
constexpr int kCreationLimit = 100;

// Returns at most 511 characters: the call cuts longer text to fit the buffer and its terminating
// zero.
CString Text(HWND dialog, int id)
{
    char buffer[512] = {};
    ::GetDlgItemText(dialog, id, buffer, sizeof buffer);
    return buffer;
}

// A number field: FALSE, after the framework's message, when the text is
// not a number.
BOOL ReadNumber(HWND dialog, int id, double* value)
{
    // The value is written only on success, so a caller's old number survives bad input.
    CString text = Text(dialog, id);
    text.Trim();
    char* end = nullptr;
    const double read = strtod(text, &end);
    // The end pointer must reach the terminator, so "1.5" passes and "1.5x" fails. Empty text
    // needs its own test, because there the end pointer already stands on the terminator.
    if (text.IsEmpty() || (end && *end)) {
        ::MessageBox(dialog, "Please enter a number.", nullptr, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    *value = read;
    return TRUE;
}

// Works as ReadNumber does, but in base 10 without a fraction: "6" passes, while "6.5" stops at
// the point and is refused.
BOOL ReadInteger(HWND dialog, int id, int* value)
{
    CString text = Text(dialog, id);
    text.Trim();
    char* end = nullptr;
    const long read = strtol(text, &end, 10);
    if (text.IsEmpty() || (end && *end)) {
        ::MessageBox(dialog, "Please enter an integer.", nullptr, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    *value = (int)read;
    return TRUE;
}

// The %g format shows six significant digits and drops trailing zeros: 100.0 appears as "100" and
// 0.3333333 as "0.333333". A value shown and read back is therefore rounded.
void SetNumber(HWND dialog, int id, double value)
{
    CString text;
    text.Format("%g", value);
    ::SetDlgItemText(dialog, id, text);
}

} // namespace

// Setup Thread Charts.

CSetupThreadChartsDlg::CSetupThreadChartsDlg(CWnd* parent, BOOL fabric)
    : CHelpTopicDialog(160, parent, fabric ? "Palette: Setup Fabric Charts:" : "Palette: Setup Thread Charts:"),
      m_fabric(fabric)
{
}

BOOL CSetupThreadChartsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (m_fabric)
        SetWindowText("Setup Fabric Charts");
    m_count = 0;
    // The first slot that fails to load ends the list, so saved entries must be contiguous from 0.
    // The limit is tested first to keep the index inside the array.
    while (m_count < CHART_LIST_LIMIT && m_items[(size_t)m_count].Load(m_count))
        ++m_count;
    Fill(0);
    return TRUE;
}

// Rebuilds the list box from the array. Row numbers are used as array indexes everywhere in this
// dialog, so rows must stay in array order.
void CSetupThreadChartsDlg::Fill(int selected)
{
    ::SendDlgItemMessage(m_hWnd, kList, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < m_count; ++i)
        ::SendDlgItemMessage(m_hWnd, kList, LB_ADDSTRING, 0, (LPARAM)(const char*)m_items[(size_t)i].m_menuName);
    ::SendDlgItemMessage(m_hWnd, kList, LB_SETCURSEL, (WPARAM)selected, 0);
}

// Gives LB_ERR, which is -1, when no row is selected; callers must check the range before
// indexing.
int CSetupThreadChartsDlg::Selected() const
{
    return (int)::SendDlgItemMessage(m_hWnd, kList, LB_GETCURSEL, 0, 0);
}

void CSetupThreadChartsDlg::RemoveItem(int position)
{
    // Later entries move down one place to keep the list free of gaps: removing 1 from A, B, C
    // copies C over B and leaves a count of 2. The old last slot keeps its stale content, now
    // beyond the count.
    for (int i = position; i + 1 < m_count; ++i)
        m_items[(size_t)i] = m_items[(size_t)i + 1];
    --m_count;
}

void CSetupThreadChartsDlg::OnCreateNew()
{
    // New charts stop at 100; lists of up to 200 still load and save.
    if (m_count >= kCreationLimit) {
        ::MessageBox(m_hWnd, "Maximum of 100 chart entries allowed", "Maximum Entries", MB_OK);
        return;
    }
    // The new entry is edited in the slot just past the list and is reset first, since a removed
    // entry may have left data there. It joins the list only when the count grows below.
    CChartListItem& item = m_items[(size_t)m_count];
    item = CChartListItem();
    {
        CEditColourChartDlg dialog(&item, TRUE, m_fabric, this);
        dialog.DoModal();
    }
    // The editor refuses an empty menu name on OK, so an empty one here means it closed without
    // filling the item. The count has not changed, so nothing needs undoing.
    if (item.m_menuName.IsEmpty())
        return;
    CThreadChart chart;
    chart.Load(item.m_menuName, item.m_brightness, item.m_saturation, item.m_fileName);
    CChartColumn chosen;
    INT_PTR result;
    {
        CEditThreadChartsDlg dialog(0, &chosen, 1, 0, 0, 0, 0, this);
        result = dialog.DoModal();
    }
    // The chart file is saved only if the column dialog was not cancelled and colours were chosen.
    // The list entry is kept either way.
    if (result != IDCANCEL && chosen.GetCount() > 0) {
        CNestedWaitCursor wait;
        chart.AddColumn(chosen, TRUE);
        chart.Save();
    }
    ++m_count;
    Fill(m_count - 1);
}

void CSetupThreadChartsDlg::OnSettings()
{
    const int p = Selected();
    // Covers both no selection and an empty list.
    if (p < 0 || p >= m_count)
        return;
    {
        CEditColourChartDlg dialog(&m_items[(size_t)p], FALSE, m_fabric, this);
        dialog.DoModal();
    }
    if (m_items[(size_t)p].m_menuName.IsEmpty())
        RemoveItem(p);
    Fill(p);
}

void CSetupThreadChartsDlg::OnDelete()
{
    const int p = Selected();
    if (p < 0 || p >= m_count)
        return;
    // Only the list entry goes; the chart's file is not touched here.
    if (::MessageBox(m_hWnd, "Do you wish to delete the reference to this chart?", "Delete Chart", MB_YESNO) != IDYES)
        return;
    RemoveItem(p);
    Fill(0);
}

void CSetupThreadChartsDlg::OnOK()
{
    // Every slot is visited so that shorter lists leave no old entries behind: with 3 entries,
    // slots 0 to 2 are saved and 3 to 199 deleted. Otherwise the next load would run on into them.
    for (int i = 0; i < CHART_LIST_LIMIT; ++i) {
        if (i < m_count)
            m_items[(size_t)i].Save(i);
        else
            DeleteChartListItem(i);
    }
    EndDialog(IDOK);
}

BOOL CSetupThreadChartsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Read once for the two move commands; the other handlers ask for the selection themselves.
    const int p = Selected();
    switch (LOWORD(wParam)) {
    case 1021:
        OnCreateNew();
        return TRUE;
    case 1024:
        OnSettings();
        return TRUE;
    case kList:
        if (HIWORD(wParam) == LBN_DBLCLK)
            OnSettings();
        return TRUE;
    case 1014:
        OnDelete();
        return TRUE;
    case 1051:
        // Moving up needs a row above, so row 0 and no selection do nothing. The selection follows
        // the moved entry to p - 1.
        if (p > 0 && p < m_count) {
            std::swap(m_items[(size_t)p], m_items[(size_t)p - 1]);
            Fill(p - 1);
        }
        return TRUE;
    case 1052:
        // Moving down needs a row below: with 3 entries, only rows 0 and 1 can move.
        if (p >= 0 && p < m_count - 1) {
            std::swap(m_items[(size_t)p], m_items[(size_t)p + 1]);
            Fill(p + 1);
        }
        return TRUE;
    default:
        return CHelpTopicDialog::OnCommand(wParam, lParam);
    }
}

// Edit Colour Chart.

CEditColourChartDlg::CEditColourChartDlg(CChartListItem* item, BOOL isNew, BOOL fabric, CWnd* parent)
    : CHelpDialog(161, parent), m_item(item), m_isNew(isNew), m_fabric(fabric), m_brightness(item->m_brightness),
      m_saturation(item->m_saturation), m_fileName(item->m_fileName), m_name(item->m_menuName)
{
}

void CEditColourChartDlg::ShowFields()
{
    ::SetDlgItemText(m_hWnd, 1022, m_name);
    ::SetDlgItemText(m_hWnd, 1007, m_fileName);
    SetNumber(m_hWnd, 1010, m_brightness);
    SetNumber(m_hWnd, 1011, m_saturation);
}

// The two texts are stored before the numbers are checked, so they are kept even when this returns
// FALSE. The second number is not read if the first fails, which limits the user to one message.
BOOL CEditColourChartDlg::ReadFields()
{
    m_name = Text(m_hWnd, 1022);
    m_fileName = Text(m_hWnd, 1007);
    return ReadNumber(m_hWnd, 1010, &m_brightness) && ReadNumber(m_hWnd, 1011, &m_saturation);
}

// Keeps both values within 0.01 to 100, matching the spin range of 1 to 10000 in hundredths. A
// typed 250 becomes 100 with the spin at 10000, and 0 becomes 0.01 with the spin at 1. A spin is
// moved only when its value was out of range.
void CEditColourChartDlg::Clamp()
{
    for (auto [value, spin] : {std::pair{&m_brightness, 1017}, std::pair{&m_saturation, 1018}}) {
        if (*value < 0.01) {
            *value = 0.01;
            ::SendDlgItemMessage(m_hWnd, spin, UDM_SETPOS32, 0, 1);
        } else if (*value > 100) {
            *value = 100.0;
            ::SendDlgItemMessage(m_hWnd, spin, UDM_SETPOS32, 0, 10000);
        }
    }
}

BOOL CEditColourChartDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    ::SendDlgItemMessage(m_hWnd, 1017, UDM_SETRANGE32, 1, 10000);
    ::SendDlgItemMessage(m_hWnd, 1018, UDM_SETRANGE32, 1, 10000);
    ::SendDlgItemMessage(m_hWnd, 1017, UDM_SETPOS32, 0, (LPARAM)std::lround(m_brightness * 100));
    ::SendDlgItemMessage(m_hWnd, 1018, UDM_SETPOS32, 0, (LPARAM)std::lround(m_saturation * 100));
    if (m_fabric)
        SetWindowText(m_isNew ? "Create New Fabric Chart" : "Fabric Chart Settings");
    else
        SetWindowText(m_isNew ? "Create New Thread Chart" : "Thread Chart Settings");
    // A registered chart keeps its name and file, so those fields and the file button are
    // disabled; brightness and saturation stay editable.
    if (IsRegisteredChart(m_name)) {
        for (int id : {1022, 1007, 1012})
            ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
    }
    ShowFields();
    return TRUE;
}

void CEditColourChartDlg::OnOK()
{
    // Bad numbers have already produced a message, and the dialog stays open for correction.
    if (!ReadFields())
        return;
    if (m_fileName.IsEmpty()) {
        ShowError("A Filename must be specified");
        return;
    }
    if (m_name.IsEmpty()) {
        ShowError("A menu name must be specified");
        return;
    }
    // A name without a dot gets the list extension: "reds" becomes "reds.lst", while "reds.txt"
    // stays.
    if (m_fileName.Find('.') < 0)
        m_fileName += ".lst";
    // The caller's item is written only here, after every check has passed, so leaving any other
    // way does not change it.
    m_item->m_menuName = m_name;
    m_item->m_fileName = m_fileName;
    m_item->m_brightness = m_brightness;
    m_item->m_saturation = m_saturation;
    EndDialog(IDOK);
}

BOOL CEditColourChartDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Leaving a number field brings its spin into line, for example 12.5 moves it to 1250. The
    // clamp comes after this, so it can correct a spin position set from an out-of-range value.
    if ((id == 1010 || id == 1011) && HIWORD(wParam) == EN_KILLFOCUS) {
        if (ReadFields()) {
            ::SendDlgItemMessage(m_hWnd, id == 1010 ? 1017 : 1018, UDM_SETPOS32, 0,
                                 (LPARAM)std::lround((id == 1010 ? m_brightness : m_saturation) * 100));
            Clamp();
            ShowFields();
        }
        return TRUE;
    }
    if (id == 1012) {
        // Captures what has been typed before ShowFields rewrites all the fields; otherwise
        // picking a file would discard unsaved edits.
        ReadFields();
        char path[MAX_PATH] = {};
        // Copying one character less than the zeroed buffer holds keeps the path terminated.
        strncpy(path, m_fileName, MAX_PATH - 1);
        if (RunOpenFileDialog(FALSE, path, "Select Chart", 6, FALSE, FALSE))
            m_fileName = path;
        ShowFields();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CEditColourChartDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->code == UDN_DELTAPOS && (header->idFrom == 1017 || header->idFrom == 1018)) {
        auto* change = reinterpret_cast<NMUPDOWN*>(lParam);
        // Picks up edits in the other fields first, because ShowFields below overwrites them. The
        // number being spun is then replaced by the new value.
        ReadFields();
        // The notification arrives before the position changes, so the new value is position plus
        // step: 1250 and 1 give 12.51. A result outside the limits is clamped next.
        const double value = (change->iPos + change->iDelta) / 100.0;
        (header->idFrom == 1017 ? m_brightness : m_saturation) = value;
        Clamp();
        ShowFields();
        return FALSE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

// Select User Thread Chart.

CSelectUserThreadChartDlg::CSelectUserThreadChartDlg(CWnd* parent) : CHelpDialog(4499, parent) {}

BOOL CSelectUserThreadChartDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_count = 0;
    for (int i = 0; i < CHART_LIST_LIMIT; ++i) {
        CChartListItem item;
        if (!item.Load(i))
            break;
        // Keeps charts that are not registered, or are registered as user charts, and leaves out
        // the built-in ones. Kept entries are packed together, so an index here is not the slot
        // number in the saved list.
        if (!IsRegisteredChart(item.m_menuName) || IsUserChart(item.m_menuName))
            m_items[(size_t)m_count++] = item;
    }
    for (int i = 0; i < m_count; ++i)
        ::SendDlgItemMessage(m_hWnd, kList, LB_ADDSTRING, 0, (LPARAM)(const char*)m_items[(size_t)i].m_menuName);
    if (m_count)
        ::SendDlgItemMessage(m_hWnd, kList, LB_SETCURSEL, 0, 0);
    return TRUE;
}

void CSelectUserThreadChartDlg::OnOK()
{
    // The selection is read before the dialog ends, while the list box can still answer.
    const int selected = (int)::SendDlgItemMessage(m_hWnd, kList, LB_GETCURSEL, 0, 0);
    EndDialog(IDOK);
    if (selected >= 0 && selected < m_count) {
        // The main frame is the parent because this dialog is already ending. With no valid
        // selection the dialog just closes.
        CUserChartSetupDlg setup(m_items[(size_t)selected].m_menuName, m_items[(size_t)selected].m_fileName,
                                 GetMainFrame());
        setup.DoModal();
    }
}

BOOL CSelectUserThreadChartDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kList && HIWORD(wParam) == LBN_DBLCLK) {
        // A double click on a chart acts as OK.
        OnOK();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

// User Chart Setup.

CUserChartSetupDlg::CUserChartSetupDlg(const CString& chartName, const CString& fileName, CWnd* parent)
    : CHelpDialog(472, parent), m_chartName(chartName), m_fileName(fileName)
{
    // A registered chart starts from its stored settings. Others keep the member defaults and
    // print under their own name.
    if (IsRegisteredChart(chartName)) {
        GetChartShortName(&m_printName, chartName);
        GetChartThreadType(&m_threadType, chartName);
        m_isTapestry = GetChartIsTapestry(chartName);
        m_strands = GetChartStrands(chartName);
        m_length = GetChartUnitLength(chartName);
        GetChartUnitName(&m_amountName, chartName);
        GetChartUnitLengthText(&m_lengthName, chartName);
    } else {
        m_printName = chartName;
    }
}

BOOL CUserChartSetupDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The combo boxes offer common choices; the current value is set as text afterwards and need
    // not be one of them.
    for (const char* text : {"Stranded Cotton", "Pearl Cotton", "Tapestry", "Wool", "Silk"})
        ::SendDlgItemMessage(m_hWnd, 2500, CB_ADDSTRING, 0, (LPARAM)text);
    for (const char* text : {"Skein", "Ball", "Cone", "Reel", "Spool", "Spirals", "Hanks"})
        ::SendDlgItemMessage(m_hWnd, 2495, CB_ADDSTRING, 0, (LPARAM)text);
    for (const char* text : {"6 yd", "6 m", "8 yd", "8 m", "10 yd", "10 m"})
        ::SendDlgItemMessage(m_hWnd, 2502, CB_ADDSTRING, 0, (LPARAM)text);
    ::SetDlgItemText(m_hWnd, 2496, m_chartName);
    ::SetDlgItemText(m_hWnd, 2498, m_printName);
    ::SetDlgItemText(m_hWnd, 2500, m_threadType);
    ::CheckDlgButton(m_hWnd, 2507, m_isTapestry ? BST_CHECKED : BST_UNCHECKED);
    CString text;
    text.Format("%d", m_strands);
    ::SetDlgItemText(m_hWnd, 2505, text);
    SetNumber(m_hWnd, 2501, m_length);
    ::SetDlgItemText(m_hWnd, 2495, m_amountName);
    ::SetDlgItemText(m_hWnd, 2502, m_lengthName);
    return TRUE;
}

void CUserChartSetupDlg::OnOK()
{
    // Both numbers go into locals first, so a refused entry leaves the members unchanged and the
    // dialog open.
    int strands = 0;
    double length = 0;
    if (!ReadInteger(m_hWnd, 2505, &strands) || !ReadNumber(m_hWnd, 2501, &length))
        return;
    // The texts are read before EndDialog, while the controls still exist; the save afterwards
    // uses members only.
    m_printName = Text(m_hWnd, 2498);
    m_threadType = Text(m_hWnd, 2500);
    m_isTapestry = ::IsDlgButtonChecked(m_hWnd, 2507) == BST_CHECKED ? 1 : 0;
    m_amountName = Text(m_hWnd, 2495);
    m_lengthName = Text(m_hWnd, 2502);
    m_strands = strands;
    m_length = length;
    EndDialog(IDOK);
    SaveUserChart(m_fileName, m_chartName, m_printName, m_threadType, m_lengthName, m_amountName, m_length, m_strands,
                  m_isTapestry);
}

