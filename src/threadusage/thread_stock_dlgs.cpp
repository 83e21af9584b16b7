/*
 * Fills and edits the thread stock file through two dialogs, and opens these and two related ones
 * by command id. Each dialog works on a CThreadStock of its own, and its changes reach the file
 * when that stock is saved whole. Amounts are metres in the stock and chart units on screen,
 * converted where they cross between the two. List rows carry no index into the stock: a row leads
 * back to its item through its chart and number texts. In the edit dialog, selection and typing
 * decide which controls are enabled, Apply changes and saves the selected threads, and the list is
 * then rebuilt from memory.
 */
#include "threadusage/thread_stock_dlgs.h"

#include "foundation/dialog_helpers.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "foundation/progress_windows.h"
#include "foundation/string_helpers.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/list_view_messages.h"
#include "threads/chart_column.h"
#include "threads/chart_registry.h"
#include "threads/thread_chart.h"
#include "threadusage/book_out_dlg.h"
#include "threadusage/thread_quantities_report_dlg.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kStockAllChartsList = 1993;
constexpr int kStockChosenChartsList = 1994;
constexpr int kStockAddButton = 2018;
constexpr int kStockAddAllButton = 1456;
constexpr int kStockRemoveButton = 2019;
constexpr int kStockRemoveAllButton = 2001;
// The list boxes give at most this many selected entries at a time.
constexpr int kStockMaxSelection = 100;

// "Only Show Used" lists the amounts in this range: a thread listed
// without a stock recorded holds -99.
constexpr double kLowestUsedQuantity = -98.0;
// High enough to act as no upper limit, so in practice the filter tests the lower bound. An amount
// of -5 still counts as used.
constexpr double kHighestUsedQuantity = 1000000000.0;
constexpr int kStockRangeCombo = 1995;
constexpr int kStockList = 2636;
// The three radio ids must stay consecutive, 2003 to 2005: loops run from the first to the last,
// and the operation number is the id less the first, giving 0 to raise, 1 to lower and 2 to set.
constexpr int kStockIncreaseRadio = 2003;
constexpr int kStockSetRadio = 2005;
constexpr int kStockOnHandEdit = 2000;
constexpr int kStockIncreaseEdit = 1997;
constexpr int kStockDecreaseEdit = 1998;
constexpr int kStockSetEdit = 2006;
constexpr int kStockReorderEdit = 2007;
constexpr int kStockApplyButton = 2020;
constexpr int kStockOnlyUsedBox = 2637;
constexpr int kStockRemoveThreadsButton = 2769;
// These labels all show the same text, the unit of the one selected thread, or nothing.
constexpr int kStockUnitLabels[] = {2002, 2008, 2009, 2011, 2014};

// Pairs a value box with its spin control. Spins hold whole numbers, so their positions and tops
// are in tenths: a top of 10000 stands for 1000.0 in the box.
struct StockValueBox {
    int edit;
    int spin;
    int top;
};
constexpr StockValueBox kStockValueBoxes[] = {
    {kStockIncreaseEdit, 2021, 10000}, {kStockDecreaseEdit, 2022, 1000}, {kStockSetEdit, 2023, 10000}, {kStockReorderEdit, 2024, 10000}};

// Asks for the length first, so a name of whatever length fits. LB_GETTEXTLEN leaves out the
// terminator, hence the extra byte, and gives LB_ERR (-1) for a bad index, which becomes an empty
// string.
CString StockListText(CWnd* dialog, int list, int index)
{
    const int length = (int)dialog->SendDlgItemMessage(list, LB_GETTEXTLEN, (WPARAM)index);
    if (length < 0)
        return CString();
    std::vector<char> text((size_t)length + 1, '\0');
    dialog->SendDlgItemMessage(list, LB_GETTEXT, (WPARAM)index, (LPARAM)text.data());
    return CString(text.data());
}

std::vector<int> StockSelectedEntries(CWnd* dialog, int list)
{
    std::vector<int> chosen(kStockMaxSelection, 0);
    const int count =
        (int)dialog->SendDlgItemMessage(list, LB_GETSELITEMS, (WPARAM)kStockMaxSelection, (LPARAM)chosen.data());
    // LB_GETSELITEMS gives the number of indices it stored, or LB_ERR (-1); the clamp turns the
    // error into an empty selection before the resize.
    chosen.resize((size_t)std::clamp(count, 0, kStockMaxSelection));
    return chosen;
}

// The chart and number of one row of the stock list.
std::pair<CString, CString> StockRowThread(CWnd* dialog, int row)
{
    // Texts longer than 255 characters come back cut, and a cut text would no longer match its
    // stock item.
    char chart[256] = {}, number[256] = {};
    LVITEM cell = {};
    cell.pszText = chart;
    cell.cchTextMax = (int)sizeof chart;
    dialog->SendDlgItemMessage(kStockList, LVM_GETITEMTEXT, (WPARAM)row, (LPARAM)&cell);
    cell.iSubItem = 1;
    cell.pszText = number;
    cell.cchTextMax = (int)sizeof number;
    dialog->SendDlgItemMessage(kStockList, LVM_GETITEMTEXT, (WPARAM)row, (LPARAM)&cell);
    return {CString(chart), CString(number)};
}

// The chart and number of each selected row of the stock list.
std::vector<std::pair<CString, CString>> StockSelectedThreads(CWnd* dialog)
{
    std::vector<std::pair<CString, CString>> threads;
    // Starting from -1 makes the search include the first row; the control answers -1 when no
    // selected row follows. The texts are copied out, so the result outlives a refill of the list.
    for (int row = (int)dialog->SendDlgItemMessage(kStockList, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED); row >= 0;
         row = (int)dialog->SendDlgItemMessage(kStockList, LVM_GETNEXTITEM, (WPARAM)row, LVNI_SELECTED))
        threads.push_back(StockRowThread(dialog, row));
    return threads;
}

// The stock's amounts are metres; the dialog shows each chart's unit.
double StockUnitLength(const CString& chart)
{
    const double length = GetChartUnitLength(chart);
    // The length is used as a divisor, so a chart without a positive one counts in units of one
    // metre.
    return length > 0.0 ? length : 1.0;
}

// Turns stored metres into display text: 16 metres of a chart sold in lengths of 8 show as 2 and
// the unit's name.
CString StockAmountInUnits(double metres, const CString& chart)
{
    CString unit;
    GetChartUnitName(&unit, chart);
    return FormatNumber(metres / StockUnitLength(chart)) + " " + unit;
}

} // namespace

// ---------------------------------------------------------------------------
// Create Threads Table

CCreateThreadsTableDlg::CCreateThreadsTableDlg(CWnd* parent) : CHelpDialog(369, parent) {}

BOOL CCreateThreadsTableDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // Beads are not kept in the thread stock.
    SetIncludeBeadCharts(FALSE);
    // Index and name are both read while bead charts are switched off, since the count and the
    // numbering must agree.
    for (int i = 0; i < GetChartCount(0); ++i) {
        CString name;
        GetChartMenuName(&name, i, 0);
        if (!name.IsEmpty())
            SendDlgItemMessage(kStockAllChartsList, LB_ADDSTRING, 0, (LPARAM)name.GetString());
    }
    // The switch is not the dialog's own state and would stay off for later chart lookups, so it
    // is turned on before leaving.
    SetIncludeBeadCharts(TRUE);
    EnableDlgItem(this, kStockRemoveButton, FALSE);
    EnableDlgItem(this, kStockRemoveAllButton, FALSE);
    return TRUE;
}

void CCreateThreadsTableDlg::AddSelected()
{
    for (int index : StockSelectedEntries(this, kStockAllChartsList)) {
        const CString name = StockListText(this, kStockAllChartsList, index);
        // The search runs for each name just before adding it, so a chart already chosen is not
        // listed again.
        if (SendDlgItemMessage(kStockChosenChartsList, LB_FINDSTRING, (WPARAM)-1, (LPARAM)name.GetString()) == LB_ERR)
            SendDlgItemMessage(kStockChosenChartsList, LB_ADDSTRING, 0, (LPARAM)name.GetString());
    }
    EnableDlgItem(this, kStockRemoveButton, TRUE);
    EnableDlgItem(this, kStockRemoveAllButton, TRUE);
    // An index of -1 addresses all entries, so this clears the whole selection.
    SendDlgItemMessage(kStockAllChartsList, LB_SETSEL, FALSE, (LPARAM)-1);
}

void CCreateThreadsTableDlg::AddAll()
{
    const int count = (int)SendDlgItemMessage(kStockAllChartsList, LB_GETCOUNT);
    for (int i = 0; i < count; ++i)
        SendDlgItemMessage(kStockChosenChartsList, LB_ADDSTRING, 0, (LPARAM)StockListText(this, kStockAllChartsList, i).GetString());
    // With every chart chosen there is nothing left to add. RemoveAll turns these two buttons on
    // again.
    EnableDlgItem(this, kStockAddButton, FALSE);
    EnableDlgItem(this, kStockAddAllButton, FALSE);
    EnableDlgItem(this, kStockRemoveButton, TRUE);
    EnableDlgItem(this, kStockRemoveAllButton, TRUE);
}

void CCreateThreadsTableDlg::RemoveSelected()
{
    std::vector<int> chosen = StockSelectedEntries(this, kStockChosenChartsList);
    // Deletes from the highest index down, because each deletion moves the later entries up. With
    // 2 and 5 selected, deleting 2 first would turn 5 into 4 and the wrong chart would go.
    for (auto at = chosen.rbegin(); at != chosen.rend(); ++at)
        SendDlgItemMessage(kStockChosenChartsList, LB_DELETESTRING, (WPARAM)*at);
    EnableDlgItem(this, kStockRemoveButton, TRUE);
    EnableDlgItem(this, kStockRemoveAllButton, TRUE);
}

void CCreateThreadsTableDlg::RemoveAll()
{
    SendDlgItemMessage(kStockChosenChartsList, LB_RESETCONTENT);
    EnableDlgItem(this, kStockAddButton, TRUE);
    EnableDlgItem(this, kStockAddAllButton, TRUE);
    EnableDlgItem(this, kStockRemoveButton, FALSE);
    EnableDlgItem(this, kStockRemoveAllButton, FALSE);
}

void CCreateThreadsTableDlg::OnOK()
{
    CNestedWaitCursor wait;
    CThreadStock stock;
    // Load also fails when the file cannot be opened. That case goes on with an empty stock, which
    // is how a first table comes about; a damaged file stops here.
    if (!stock.Load() && stock.IsDamaged()) {
        ShowError(StockDamagedMessage());
        return;
    }
    const int charts = (int)SendDlgItemMessage(kStockChosenChartsList, LB_GETCOUNT);
    // Without a chosen chart the dialog stays open and the file is untouched.
    if (charts <= 0)
        return;
    BOOL saved = FALSE;
    {
        // The inner block ends the status window's life before a message box appears, so the
        // result has to be kept outside it.
        CStatusWnd status("", "Updating Threads Table", this);
        for (int i = 0; i < charts; ++i) {
            const CString name = StockListText(this, kStockChosenChartsList, i);
            CString line;
            line.Format("Processing %s chart", name.GetString());
            status.SetLine2(line);
            CThreadChart chart;
            // A chart that cannot be loaded is passed over, and the remaining ones are still
            // processed.
            if (!chart.LoadByName(name))
                continue;
            // The column is owned here and freed at the end of each round. A null column makes the
            // loop below run zero times.
            std::unique_ptr<CChartColumn> column(chart.MakeSingleColumn(FALSE));
            for (int e = 0; column && e < column->GetCount(); ++e) {
                const CChartEntry* entry = column->GetEntry(e);
                // Threads already in the stock keep their amounts and levels, so the table can be
                // created again to add further charts. It also makes a chart listed twice
                // harmless: the second pass finds all its threads present.
                if (!entry || stock.Find(name, entry->GetNumber()) >= 0)
                    continue;
                const CString description = entry->GetName().IsEmpty() ? CString("****") : entry->GetName();
                // The mark, rather than 0, keeps a thread that was merely listed apart from one
                // whose stock was used up.
                stock.AddOrUpdate(CThreadStockItem(name, entry->GetNumber(), description, kNoStockRecorded, 0.0));
            }
        }
        saved = stock.Save();
    }
    // Success is told only of a table that reached the file.
    if (!saved) {
        // The dialog stays open with the chosen charts in place, so OK can be tried again; the
        // next try loads the stock afresh.
        ShowError(StockNotSavedMessage());
        return;
    }
    ShowInformation("Threads Table Updated Successfully");
    EndDialog(IDOK);
}

BOOL CCreateThreadsTableDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kStockAddButton: AddSelected(); return TRUE;
        case kStockAddAllButton: AddAll(); return TRUE;
        case kStockRemoveButton: RemoveSelected(); return TRUE;
        case kStockRemoveAllButton: RemoveAll(); return TRUE;
        default: break;
        }
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------------------
// Edit Thread Stock

CEditThreadStockDlg::CEditThreadStockDlg(CWnd* parent) : CHelpDialog(365, parent)
{
    // The result needs no test here: a file that cannot be opened leaves the stock empty, and a
    // damaged one is remembered by the stock, whose Save then refuses.
    m_stock.Load();
}

BOOL CEditThreadStockDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // Offers just those charts that have threads in the stock, each name once.
    for (int i = 0; i < GetChartCount(0); ++i) {
        CString name;
        GetChartMenuName(&name, i, 0);
        // Chart filters only clear flags, so each round must set them all again; otherwise the
        // second chart would be counted among the matches of the first and find none.
        m_stock.MatchAll();
        m_stock.MatchChart(name);
        if (!name.IsEmpty() && m_stock.CountMatches() > 0 &&
            SendDlgItemMessage(kStockRangeCombo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)name.GetString()) == CB_ERR)
            SendDlgItemMessage(kStockRangeCombo, CB_ADDSTRING, 0, (LPARAM)name.GetString());
    }
    for (const StockValueBox& box : kStockValueBoxes) {
        SendDlgItemMessage(box.spin, UDM_SETRANGE32, 0, (LPARAM)box.top);
        SetDlgItemText(box.edit, "0.0");
    }
    SetDlgItemText(kStockOnHandEdit, "0");
    for (int label : kStockUnitLabels)
        SetDlgItemText(label, "");
    // Brings the spins to the texts just written. The re-order text is remembered after this, as
    // the starting point for telling whether the user changed it.
    SyncValues();
    m_reorderShown = ValueText(kStockReorderEdit);
    const char* headings[] = {"Chart", "Number", "Quantity", "Reorder"};
    for (int c = 0; c < 4; ++c) {
        LVCOLUMN column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = c < 2 ? LVCFMT_LEFT : LVCFMT_CENTER;
        column.cx = 120;
        column.pszText = const_cast<char*>(headings[c]);
        SendDlgItemMessage(kStockList, LVM_INSERTCOLUMN, (WPARAM)c, (LPARAM)&column);
    }
    SendDlgItemMessage(kStockList, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    // Must come before the first FillList, which reads this box.
    CheckDlgButton(kStockOnlyUsedBox, BST_CHECKED);
    FillList();
    EnableDlgItem(this, kStockApplyButton, FALSE);
    EnableBySelection();
    return TRUE;
}

void CEditThreadStockDlg::FillList()
{
    // Emptying the list also drops the selection, so callers follow up with EnableBySelection or
    // select rows again.
    SendDlgItemMessage(kStockList, LVM_DELETEALLITEMS);
    m_stock.MatchAll();
    // With no chart picked this is CB_ERR (-1), and the threads of all charts are listed.
    const int range = (int)SendDlgItemMessage(kStockRangeCombo, CB_GETCURSEL);
    if (range >= 0) {
        char text[256] = {};
        // The length excludes the terminator, so at most 255 characters fit. A longer name is not
        // fetched, and the list then shows all charts.
        if (SendDlgItemMessage(kStockRangeCombo, CB_GETLBTEXTLEN, (WPARAM)range) < (LRESULT)sizeof text) {
            SendDlgItemMessage(kStockRangeCombo, CB_GETLBTEXT, (WPARAM)range, (LPARAM)text);
            m_stock.MatchChart(text);
        }
    }
    if (IsDlgButtonChecked(kStockOnlyUsedBox))
        m_stock.MatchQuantity(kLowestUsedQuantity, kHighestUsedQuantity);
    int row = 0;
    // Row and stock index drift apart as soon as a filter skips an item: the first match may be
    // item 7 but goes to row 0.
    for (int i = m_stock.FindNextMatch(-1); i >= 0; i = m_stock.FindNextMatch(i), ++row) {
        const CThreadStockItem* item = m_stock.GetAt(i);
        // With Only Show Used off, threads without a recorded stock are listed too; their quantity
        // and re-order cells stay blank instead of showing the mark.
        const BOOL recorded = !(item->GetQuantity() < kLowestUsedQuantity);
        const CString cells[] = {item->GetChart(), item->GetNumber(),
                                 recorded ? StockAmountInUnits(item->GetQuantity(), item->GetChart()) : CString(),
                                 recorded ? StockAmountInUnits(item->GetReorderLevel(), item->GetChart()) : CString()};
        LVITEM entry = {};
        entry.mask = LVIF_TEXT;
        entry.iItem = row;
        entry.pszText = const_cast<char*>(cells[0].GetString());
        // The other cells go to the row the control reports, which may differ from the one asked
        // for if the list sorts itself.
        const int at = (int)SendDlgItemMessage(kStockList, LVM_INSERTITEM, 0, (LPARAM)&entry);
        for (int c = 1; c < 4; ++c) {
            LVITEM cell = {};
            cell.iSubItem = c;
            cell.pszText = const_cast<char*>(cells[c].GetString());
            SendDlgItemMessage(kStockList, LVM_SETITEMTEXT, (WPARAM)at, (LPARAM)&cell);
        }
    }
}

void CEditThreadStockDlg::EnableBySelection()
{
    const int selected = (int)SendDlgItemMessage(kStockList, LVM_GETSELECTEDCOUNT);
    const BOOL any = selected > 0;
    for (int radio = kStockIncreaseRadio; radio <= kStockSetRadio; ++radio)
        EnableDlgItem(this, radio, any);
    for (const StockValueBox& box : kStockValueBoxes) {
        EnableDlgItem(this, box.edit, any);
        EnableDlgItem(this, box.spin, any);
    }
    EnableDlgItem(this, kStockRemoveThreadsButton, any);
    // An amount on hand has a meaning for a single thread only; several may differ in amount and
    // unit.
    EnableDlgItem(this, kStockOnHandEdit, selected == 1);
    ShowSelection();
}

// One selected thread shows what it has in stock and its chart's unit.
void CEditThreadStockDlg::ShowSelection()
{
    // These defaults remain when no thread, or more than one, is selected, or when the row is no
    // longer in the stock.
    CString onHand = "0", unit;
    const auto selected = StockSelectedThreads(this);
    if (selected.size() == 1) {
        const int index = m_stock.Find(selected[0].first, selected[0].second);
        if (index >= 0) {
            const CThreadStockItem* item = m_stock.GetAt(index);
            // The mark is shown as 0, since -99 would read as a real amount.
            const double quantity = IsStockRecorded(item->GetQuantity()) ? item->GetQuantity() : 0.0;
            onHand = FormatNumber(quantity / StockUnitLength(item->GetChart()));
            GetChartUnitName(&unit, item->GetChart());
        }
    }
    SetDlgItemText(kStockOnHandEdit, onHand);
    for (int label : kStockUnitLabels)
        SetDlgItemText(label, unit);
}

CString CEditThreadStockDlg::ValueText(int id)
{
    char text[64] = {};
    GetDlgItemText(id, text, (int)sizeof text);
    return CString(text);
}

// Text that is no number reads as 0, so an empty box becomes "0.0", and "1500" becomes "1000.0".
// The text comparisons avoid rewriting a box that is already right, which would raise another
// change message.
void CEditThreadStockDlg::SyncValues()
{
    for (const StockValueBox& box : kStockValueBoxes) {
        const double value = std::atof(ValueText(box.edit));
        if (value < 0.01 && ValueText(box.edit) != "0.0")
            SetDlgItemText(box.edit, "0.0");
        else if (value >= 1000 && ValueText(box.edit) != "1000.0")
            SetDlgItemText(box.edit, "1000.0");
        // Read again, because the text may just have been replaced.
        const double kept = std::atof(ValueText(box.edit));
        // The cast cuts off decimals, so 0.1 is added to keep a product just under a whole number
        // from losing a step. "2.5" gives 25.1 and position 25; "2.57" gives 25.8 and also 25.
        SendDlgItemMessage(box.spin, UDM_SETPOS32, 0, (LPARAM)(int)(kept * 10 + 0.1));
    }
}

// Compares texts, not values, so it must run before SyncValues rewrites the box. Typing "0" over
// "0.0" counts as a change, which lets the user set a level of zero.
void CEditThreadStockDlg::NoteReorderEdit()
{
    if (ValueText(kStockReorderEdit) != m_reorderShown)
        m_reorderChanged = TRUE;
}

BOOL CEditThreadStockDlg::Apply()
{
    // Enter can press OK while the focus is still in the re-order box, before any EN_KILLFOCUS has
    // noted the typing.
    NoteReorderEdit();
    const double increase = std::atof(ValueText(kStockIncreaseEdit));
    const double decrease = std::atof(ValueText(kStockDecreaseEdit));
    const double setTo = std::atof(ValueText(kStockSetEdit));
    const double reorder = std::atof(ValueText(kStockReorderEdit));
    for (const auto& [chart, number] : StockSelectedThreads(this)) {
        const int index = m_stock.Find(chart, number);
        if (index < 0)
            continue;
        // Changes are made on a copy, which AddOrUpdate then puts back under the same chart and
        // number.
        CThreadStockItem item = *m_stock.GetAt(index);
        // Counting starts from 0 where no stock is recorded: raising by 2 metres gives 2, not -97.
        double quantity = IsStockRecorded(item.GetQuantity()) ? item.GetQuantity() : 0.0;
        // The boxes hold chart units: raising by 2 with a unit of 8 metres adds 16 to the stored
        // amount.
        const double unit = StockUnitLength(item.GetChart());
        if (m_operation == 0 && increase > 0)
            quantity += increase * unit;
        else if (m_operation == 1 && decrease > 0)
            quantity -= decrease * unit;
        else if (m_operation == 2)
            quantity = setTo * unit;
        // This runs even with no operation chosen (-1). A selected thread without a recorded stock
        // therefore holds 0 afterwards and appears under Only Show Used.
        item.SetQuantity(quantity);
        // A level the user did not touch stays as it was: the untouched box
        // reads "0.0", and writing it would wipe every chosen thread's
        // re-order level on a mere change of quantity.
        if (m_reorderChanged)
            item.SetReorderLevel(reorder * unit);
        m_stock.AddOrUpdate(item);
    }
    // Saves even if no row is selected, which is how threads removed earlier in the dialog reach
    // the file.
    if (m_stock.Save())
        return TRUE;
    ShowError(m_stock.IsDamaged() ? StockDamagedMessage() : StockNotSavedMessage());
    return FALSE;
}

void CEditThreadStockDlg::AfterApply(const std::vector<std::pair<CString, CString>>& applied)
{
    FillList();
    // The threads just changed stay chosen, so that On Hand shows what they
    // now hold.
    const int rows = (int)SendDlgItemMessage(kStockList, LVM_GETITEMCOUNT);
    // Rows may have moved in the refill, so they are recognised by chart and number. A thread the
    // filters now hide is not selected again.
    for (int row = 0; row < rows; ++row) {
        if (std::find(applied.begin(), applied.end(), StockRowThread(this, row)) == applied.end())
            continue;
        LVITEM state = {};
        // The mask limits the change to the selection bit and leaves the row's other states alone.
        state.stateMask = LVIS_SELECTED;
        state.state = LVIS_SELECTED;
        SendDlgItemMessage(kStockList, LVM_SETITEMSTATE, (WPARAM)row, (LPARAM)&state);
    }
    // Selecting the rows above makes the list send LVN_ITEMCHANGED, whose handler enables these
    // controls again. Disabling them has to come after that loop; the next click or selection
    // change in the list enables them.
    for (int radio = kStockIncreaseRadio; radio <= kStockSetRadio; ++radio) {
        CheckDlgButton(radio, BST_UNCHECKED);
        EnableDlgItem(this, radio, FALSE);
    }
    EnableDlgItem(this, kStockApplyButton, FALSE);
    for (const StockValueBox& box : kStockValueBoxes) {
        EnableDlgItem(this, box.edit, FALSE);
        EnableDlgItem(this, box.spin, FALSE);
        SetDlgItemText(box.edit, "0.0");
    }
    // No operation is pending now, so a further Apply does not raise or lower the amounts a second
    // time.
    m_operation = -1;
    // Called directly, since EnableBySelection would switch the controls just disabled back on.
    ShowSelection();
    SyncValues();
    // Cleared once the box reads "0.0" again, and the new text becomes the one later typing is
    // compared with.
    m_reorderChanged = FALSE;
    m_reorderShown = ValueText(kStockReorderEdit);
}

void CEditThreadStockDlg::RemoveSelected()
{
    if (!AskYesNo("Remove Stock Items", "Do you wish to remove the selected threads from the stock database?"))
        return;
    // Removes from memory only; the file changes with the next Apply or OK. The selected threads
    // are gathered before the first removal, so the loop does not depend on the list.
    for (const auto& [chart, number] : StockSelectedThreads(this))
        m_stock.Remove(CThreadStockItem(chart, number, "", 0.0, 0.0));
    FillList();
    EnableBySelection();
}

void CEditThreadStockDlg::OnOK()
{
    // After a failed save the dialog stays open and its stock stays in memory.
    if (Apply())
        EndDialog(IDOK);
}

BOOL CEditThreadStockDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case kStockRangeCombo:
        // The refill drops the selection, so the controls and On Hand are updated right after it.
        if (code == CBN_SELCHANGE)
            FillList(), EnableBySelection();
        return TRUE;
    case kStockOnlyUsedBox:
        if (code == BN_CLICKED)
            FillList(), EnableBySelection();
        return TRUE;
    case kStockIncreaseRadio:
    case kStockIncreaseRadio + 1:
    case kStockSetRadio:
        if (code == BN_CLICKED) {
            // Gives 0, 1 or 2 in the order of the radio ids, as Apply expects.
            m_operation = id - kStockIncreaseRadio;
            EnableBySelection();
            SyncValues();
        }
        return TRUE;
    // The dialog's own writes to these boxes raise EN_CHANGE too, so a change counts as typing
    // only in the box that has the focus.
    case kStockIncreaseEdit:
    case kStockDecreaseEdit:
    case kStockSetEdit:
    case kStockReorderEdit:
        // Typing into a box offers Apply at once; leaving it brings the
        // texts and spins in line as well.
        if (code == EN_CHANGE && ::GetFocus() == ::GetDlgItem(m_hWnd, id))
            EnableDlgItem(this, kStockApplyButton, TRUE);
        if (code == EN_KILLFOCUS) {
            // The order matters: a typed "2000" is noted first, then SyncValues turns it into
            // "1000.0", and that text is remembered so that the correction is not taken for
            // another edit.
            NoteReorderEdit();
            EnableDlgItem(this, kStockApplyButton, TRUE);
            SyncValues();
            m_reorderShown = ValueText(kStockReorderEdit);
        }
        return TRUE;
    case kStockApplyButton:
        if (code == BN_CLICKED) {
            // Taken before the list is rebuilt, which loses the selection AfterApply has to
            // restore.
            const auto applied = StockSelectedThreads(this);
            if (Apply())
                AfterApply(applied);
        }
        return TRUE;
    case kStockRemoveThreadsButton:
        if (code == BN_CLICKED)
            RemoveSelected();
        return TRUE;
    default: return CHelpDialog::OnCommand(wParam, lParam);
    }
}

BOOL CEditThreadStockDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = (const NMHDR*)lParam;
    if (!header)
        return CBaseDialog::OnNotify(wParam, lParam, result);
    // LVN_ITEMCHANGED covers selection by keyboard and by code, where no click arrives.
    if (header->idFrom == (UINT_PTR)kStockList &&
        (header->code == NM_CLICK || header->code == LVN_ITEMCHANGED)) {
        EnableBySelection();
        return TRUE;
    }
    for (const StockValueBox& box : kStockValueBoxes) {
        if (header->idFrom != (UINT_PTR)box.spin || header->code != UDN_DELTAPOS)
            continue;
        // Steps from the text rather than from the spin's position, which may lag behind typing.
        // "2.5" and a step of 1 give 26, so the box shows 2.6. A step below zero gives a negative
        // text that SyncValues sets to "0.0".
        const int position = (int)(std::atof(ValueText(box.edit)) * 10 + 0.1) + ((const NMUPDOWN*)lParam)->iDelta;
        SetDlgItemText(box.edit, FormatNumber(position / 10.0));
        // Flagged directly, because the stepped text is remembered below and a later comparison
        // would find no difference.
        if (box.edit == kStockReorderEdit)
            m_reorderChanged = TRUE;
        EnableDlgItem(this, kStockApplyButton, TRUE);
        // Limits the text and moves the spin to match. The result of 1 then stops the control from
        // adding its own step on top.
        SyncValues();
        m_reorderShown = ValueText(kStockReorderEdit);
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

// ---------------------------------------------------------------------------

BOOL RunThreadStockCommand(int id, CWnd* parent)
{
    // Handled ahead of the damage check, so the report opens even when the stock file is damaged.
    if (id == 4342) {
        CThreadQuantitiesReportDlg report(parent);
        report.DoModal();
        return TRUE;
    }
    if (id != 4339 && id != 4340 && id != 4341)
        return FALSE;
    // A damaged stock file is left alone: nothing that changes the stock
    // runs on what could be read of it.
    CThreadStock probe;
    // A file that cannot be opened passes this test, and the stock then counts as empty.
    if (!probe.Load() && probe.IsDamaged()) {
        ShowError(StockDamagedMessage());
        return TRUE;
    }
    if (id == 4339) {
        CBookOutThreadsDlg dialog(parent);
        dialog.DoModal();
    } else if (id == 4340) {
        CCreateThreadsTableDlg dialog(parent);
        dialog.DoModal();
    } else {
        // An empty stock has nothing to edit: the threads table makes its
        // entries, so offer that first.
        probe.MatchAll();
        if (probe.CountMatches() == 0 &&
            AskYesNo("Edit Thread Stock", "The thread stock lists no threads yet.\n"
                                          "Do you want to create the threads table now?")) {
            CCreateThreadsTableDlg create(parent);
            // Leaving the table dialog without success ends the command, while answering No to the
            // question goes on to an empty edit dialog.
            if (create.DoModal() != IDOK)
                return TRUE;
        }
        // Must be constructed after the table dialog has saved, because its constructor reads the
        // stock from the file; the probe's copy is not handed over.
        CEditThreadStockDlg dialog(parent);
        dialog.DoModal();
    }
    return TRUE;
}
