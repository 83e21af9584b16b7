/*
 * Edits the active document's manual thread lengths from a range combo, a number combo, a length
 * edit with a spin, and a list of the entries made so far. Choosing a range fills the number combo
 * from the design's own threads, and choosing a number arms the button to add. Giving the list the
 * focus turns the same button into Update, and m_updating tells AddOrUpdate which of the two to
 * do. Each list line carries the index of its entry in the document's list, so the list box is
 * rebuilt after an add, update or removal.
 */
#include "threadusage/thread_lengths_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "foundation/message_boxes.h"
#include "foundation/string_helpers.h"
#include "palette/palette_access.h"
#include "platform/windows/control_messages.h"
#include "threadusage/manual_thread_lengths.h"

#include <cstdlib>

namespace {

constexpr int kRangeCombo = 1995;
constexpr int kNumberCombo = 1960;
constexpr int kLengthEdit = 1958;
constexpr int kLengthSpin = 1959;
constexpr int kAddButton = 1956;
constexpr int kRemoveButton = 1957;
constexpr int kEntryList = 2025;
constexpr const char* kZeroLength = "0.0";
constexpr const char* kZeroQuestion = "You have entered 0 length.\n Is this correct?";

// Null when no document is active, so callers test it. The list stays the document's own, and
// edits through this pointer change the design directly.
CManualThreadLengthList* DocumentLengths()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? &document->GetManualThreadLengths() : nullptr;
}

CString ComboSelection(CWnd* dialog, int id)
{
    const int index = (int)dialog->SendDlgItemMessage(id, CB_GETCURSEL);
    if (index < 0)
        return CString();
    char text[256] = {};
    const int length = (int)dialog->SendDlgItemMessage(id, CB_GETLBTEXTLEN, (WPARAM)index);
    // CB_GETLBTEXT takes no buffer size, so the length is checked first: 255 characters and the
    // terminator just fit. CB_ERR is negative and also ends here.
    if (length < 0 || length >= (int)sizeof text)
        return CString();
    dialog->SendDlgItemMessage(id, CB_GETLBTEXT, (WPARAM)index, (LPARAM)text);
    return CString(text);
}

} // namespace

CThreadLengthsDlg::CThreadLengthsDlg(CWnd* parent)
    : CHelpDialog(370, parent), m_table(GetActiveDocument(), 6)
{
}

BOOL CThreadLengthsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_table.BuildThreadRows();
    for (int row = 0; row < m_table.GetRowCount(); ++row) {
        CString chart;
        GetPaletteColourFirstChart(&chart, m_table.GetRowColour(row));
        // Several rows can share a chart, so it is added only when the combo does not hold it yet;
        // -1 searches from the top.
        if (SendDlgItemMessage(kRangeCombo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)chart.GetString()) == CB_ERR)
            SendDlgItemMessage(kRangeCombo, CB_ADDSTRING, 0, (LPARAM)chart.GetString());
    }
    FillList();
    // The spin counts tenths, so 10000 stands for a length of 1000.0.
    SendDlgItemMessage(kLengthSpin, UDM_SETRANGE32, 0, 10000);
    SetDlgItemText(kLengthEdit, kZeroLength);
    SyncLength();
    return TRUE;
}

CString CThreadLengthsDlg::LengthText()
{
    char text[64] = {};
    GetDlgItemText(kLengthEdit, text, (int)sizeof text);
    return CString(text);
}

void CThreadLengthsDlg::SyncLength()
{
    // Text that is no number reads as 0 and so becomes 0.0, as does anything below 0.1.
    const double value = std::atof(LengthText());
    if (value < 0.1)
        SetDlgItemText(kLengthEdit, kZeroLength);
    else if (value >= 1000)
        SetDlgItemText(kLengthEdit, "1000.0");
    // The text is read again because it may just have been replaced. Adding 0.1 before the cast
    // keeps a product that lands a hair under a whole number from dropping a tenth: 2.5 gives 25.1
    // and then 25.
    const double kept = std::atof(LengthText());
    SendDlgItemMessage(kLengthSpin, UDM_SETPOS32, 0, (LPARAM)(int)(kept * 10 + 0.1));
}

void CThreadLengthsDlg::ChooseRange()
{
    m_chart = ComboSelection(this, kRangeCombo);
    if (CWnd* numbers = GetDlgItem(kNumberCombo))
        numbers->EnableWindow(TRUE);
    // Emptying the combo also drops its selection, so ChooseNumber does nothing until a number of
    // the new range is picked.
    SendDlgItemMessage(kNumberCombo, CB_RESETCONTENT);
    for (int row = 0; row < m_table.GetRowCount(); ++row) {
        CString chart, number;
        GetPaletteColourFirstChart(&chart, m_table.GetRowColour(row));
        if (chart != m_chart)
            continue;
        GetPaletteColourFirstNumber(&number, m_table.GetRowColour(row));
        SendDlgItemMessage(kNumberCombo, CB_ADDSTRING, 0, (LPARAM)number.GetString());
    }
}

// Stores the chart and number that AddOrUpdate will use as a pair, and leaves update mode, so the
// next click adds an entry.
void CThreadLengthsDlg::ChooseNumber()
{
    m_chart = ComboSelection(this, kRangeCombo);
    if (SendDlgItemMessage(kNumberCombo, CB_GETCURSEL) < 0)
        return;
    m_number = ComboSelection(this, kNumberCombo);
    EnableDlgItem(this, kAddButton, TRUE);
    m_updating = FALSE;
}

// Every change to the list marks the design changed. Left unmarked, a
// design whose only change was its thread lengths closed without asking
// to save, and the lengths the user typed were lost.
void CThreadLengthsDlg::AddOrUpdate()
{
    CManualThreadLengthList* lengths = DocumentLengths();
    if (!lengths)
        return;
    const CString text = LengthText();
    if (m_updating) {
        const int line = (int)SendDlgItemMessage(kEntryList, LB_GETCURSEL);
        if (line >= 0) {
            const int index = (int)SendDlgItemMessage(kEntryList, LB_GETITEMDATA, (WPARAM)line);
            // The item data is checked against the list before it is used as an index; LB_ERR is
            // -1 and fails too. The question appears only for the exact text 0.0, the form
            // SyncLength gives to every length under 0.1.
            if (index >= 0 && index < lengths->GetCount() &&
                (text != kZeroLength || AskYesNo("Thread Lengths", kZeroQuestion))) {
                // Changes a copy and puts it back, so the entry keeps its chart and number.
                CManualThreadLength item = lengths->GetAt(index);
                item.SetLength(std::atof(text));
                lengths->SetAt(index, item);
                SetActiveDocumentChanged(TRUE);
            }
        }
        // This also runs when the user answers no: the entry keeps its length, but the selection
        // and the typed length are cleared.
        FillList();
        ResetButtons();
        return;
    }
    // A chart and number pair may occur only once. The search comes before the zero question, so a
    // duplicate is refused without asking.
    for (int i = 0; i < lengths->GetCount(); ++i) {
        const CManualThreadLength& item = lengths->GetAt(i);
        if (item.GetChart() == m_chart && item.GetNumber() == m_number) {
            ShowError("Entry already exists for this Thread. Select from list box below to change length");
            EnableDlgItem(this, kAddButton, FALSE);
            return;
        }
    }
    if (text == kZeroLength && !AskYesNo("Thread Lengths", kZeroQuestion))
        return;
    CManualThreadLength item;
    item.SetChart(m_chart);
    item.SetNumber(m_number);
    item.SetLength(std::atof(text));
    lengths->Add(item);
    SetActiveDocumentChanged(TRUE);
    // The button stays enabled and the chosen thread is kept, so a second click meets the
    // duplicate check above.
    FillList();
    SetDlgItemText(kLengthEdit, kZeroLength);
}

void CThreadLengthsDlg::Remove()
{
    CManualThreadLengthList* lengths = DocumentLengths();
    const int line = (int)SendDlgItemMessage(kEntryList, LB_GETCURSEL);
    if (line < 0) {
        ShowError("Nothing to remove");
        return;
    }
    if (lengths) {
        lengths->RemoveAt((int)SendDlgItemMessage(kEntryList, LB_GETITEMDATA, (WPARAM)line));
        SetActiveDocumentChanged(TRUE);
    }
    // Removing an entry shifts the index of those after it, so the item data of the remaining
    // lines has to be written anew.
    FillList();
    ResetButtons();
}

void CThreadLengthsDlg::FillList()
{
    SendDlgItemMessage(kEntryList, LB_RESETCONTENT);
    CManualThreadLengthList* lengths = DocumentLengths();
    for (int i = 0; lengths && i < lengths->GetCount(); ++i) {
        const CManualThreadLength& item = lengths->GetAt(i);
        const CString line = item.GetChart() + " " + item.GetNumber();
        const int at = (int)SendDlgItemMessage(kEntryList, LB_ADDSTRING, 0, (LPARAM)line.GetString());
        // LB_ADDSTRING returns where the line ended up, which in a sorted list box differs from i.
        // The item data ties the line to its entry whatever the order.
        SendDlgItemMessage(kEntryList, LB_SETITEMDATA, (WPARAM)at, (LPARAM)i);
    }
}

void CThreadLengthsDlg::ResetButtons()
{
    EnableDlgItem(this, kRemoveButton, FALSE);
    EnableDlgItem(this, kAddButton, FALSE);
    SetDlgItemText(kAddButton, "Add");
    // Clearing the selection by message sends no LBN_SELCHANGE, so no entry's length is loaded
    // into the edit here.
    SendDlgItemMessage(kEntryList, LB_SETCURSEL, (WPARAM)-1);
    SetDlgItemText(kLengthEdit, kZeroLength);
}

BOOL CThreadLengthsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case kRangeCombo:
        if (code == CBN_SELCHANGE)
            ChooseRange();
        return TRUE;
    case kNumberCombo:
        if (code == CBN_SELCHANGE)
            ChooseNumber();
        return TRUE;
    case kEntryList:
        // Focus alone starts update mode, before any line is chosen; AddOrUpdate therefore still
        // checks for a selection. Only ChooseNumber ends the mode.
        if (code == LBN_SETFOCUS) {
            EnableDlgItem(this, kRemoveButton, TRUE);
            EnableDlgItem(this, kAddButton, TRUE);
            SetDlgItemText(kAddButton, "Update");
            m_updating = TRUE;
        } else if (code == LBN_SELCHANGE) {
            const int line = (int)SendDlgItemMessage(kEntryList, LB_GETCURSEL);
            CManualThreadLengthList* lengths = DocumentLengths();
            if (line >= 0 && lengths) {
                const int index = (int)SendDlgItemMessage(kEntryList, LB_GETITEMDATA, (WPARAM)line);
                SetDlgItemText(kLengthEdit, FormatNumber(lengths->GetAt(index).GetLength()));
            }
        }
        return TRUE;
    case kLengthEdit:
        // Clicking a button takes the focus from the edit first, so the text is already within
        // range when the click is handled.
        if (code == EN_KILLFOCUS)
            SyncLength();
        return TRUE;
    case kAddButton:
        if (code == BN_CLICKED)
            AddOrUpdate();
        return TRUE;
    case kRemoveButton:
        if (code == BN_CLICKED)
            Remove();
        return TRUE;
    default: return CHelpDialog::OnCommand(wParam, lParam);
    }
}

BOOL CThreadLengthsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = (const NMHDR*)lParam;
    if (header && header->idFrom == (UINT_PTR)kLengthSpin && header->code == UDN_DELTAPOS) {
        // Steps from the text and not from the spin's own position, so a typed value counts: 2.5
        // with a delta of 1 gives 25 + 1 = 26, shown as 2.6.
        int position = (int)(std::atof(LengthText()) * 10 + 0.1) + ((const NMUPDOWN*)lParam)->iDelta;
        position = position < 0 ? 0 : (position > 10000 ? 10000 : position);
        SetDlgItemText(kLengthEdit, FormatNumber(position / 10.0));
        // Moves the spin to the new value itself; the nonzero result below then stops the control
        // from applying the delta once more.
        SyncLength();
        EnableDlgItem(this, kAddButton, TRUE);
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}
