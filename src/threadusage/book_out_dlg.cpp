/*
 * Builds a list of designs with quantities and takes the thread they need out of the stock. Naming
 * a design enables the quantity controls; Add turns it into a record in m_list, and FillList
 * redraws the list box, where each line carries the index of its record. BookOut loads the stock
 * once, passes the same object to BookOutDesign for each record and saves once at the end.
 * BookOutDesign changes that stock in memory only and raises m_lowStock and m_exhausted, which
 * BookOut clears first and reads after the save.
 */
#include "threadusage/book_out_dlg.h"

#include "database/search_database_dlg.h"
#include "document/active_document.h"
#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "foundation/import_settings.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "foundation/string_helpers.h"
#include "palette/blend_names.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/control_messages.h"
#include "shell/file_dialogs.h"
#include "threads/chart_registry.h"
#include "threadusage/colour_key_table.h"
#include "threadusage/manual_thread_lengths.h"
#include "threadusage/thread_stock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kBookOutDesignCombo = 2012;
constexpr int kBookOutBrowseButton = 1012;
constexpr int kBookOutSearchButton = 2027;
constexpr int kBookOutQuantityEdit = 1992;
constexpr int kBookOutQuantitySpin = 2015;
constexpr int kBookOutAddButton = 1956;
constexpr int kBookOutDesignList = 2017;
constexpr int kBookOutRemoveButton = 1957;
constexpr int kBookOutBookOutButton = 4409;
constexpr const char* kBookOutRecentSection = "MostRecentBookOuts";
constexpr int kBookOutRecentSlots = 10;

CString BookOutRecentKey(int i)
{
    CString key;
    key.Format("%d", i);
    return key;
}

// Passes a path on only if no slot holds exactly that text yet, so a design booked out again keeps
// the slot it has.
void BookOutRememberBookOut(const CString& path)
{
    for (int i = 0; i < kBookOutRecentSlots; ++i)
        if (HasSetting(kBookOutRecentSection, BookOutRecentKey(i)) && GetSettingString(kBookOutRecentSection, BookOutRecentKey(i), "") == path)
            return;
    AddMostRecentBookOut(path);
}

} // namespace

// The buffer holds strings that each end in a null, with an empty one after the last. One chosen
// file comes as a full path alone; several come as the folder, then the bare names. So "D:\work",
// "a", "b" gives "D:\work\a", and a lone "D:\work\a" is returned as it stands.
CString FirstChosenFile(const char* buffer)
{
    const char* second = buffer + std::strlen(buffer) + 1;
    if (!*second)
        return CString(buffer);
    // The root of a drive, such as "D:\", already ends in a backslash and must not get a second
    // one.
    std::string folder = buffer;
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return CString((folder + second).c_str());
}

CBookOutThreadsDlg::CBookOutThreadsDlg(CWnd* parent) : CHelpDialog(362, parent) {}

BOOL CBookOutThreadsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // An empty slot is skipped rather than ending the loop, so paths after a gap are still listed.
    for (int i = 0; i < kBookOutRecentSlots; ++i) {
        if (!HasSetting(kBookOutRecentSection, BookOutRecentKey(i)))
            continue;
        const CString path = GetSettingString(kBookOutRecentSection, BookOutRecentKey(i), "");
        SendDlgItemMessage(kBookOutDesignCombo, CB_ADDSTRING, 0, (LPARAM)path.GetString());
    }
    // The range binds the spin arrows, not what is typed into the edit box; Add clamps the typed
    // number to the same 1 to 1000.
    SendDlgItemMessage(kBookOutQuantitySpin, UDM_SETRANGE32, 1, 1000);
    SetDlgItemInt(kBookOutQuantityEdit, 1, FALSE);
    EnableQuantity(FALSE);
    EnableDlgItem(this, kBookOutRemoveButton, FALSE);
    return TRUE;
}

// The design box shows a path as the system writes it and gives the
// program its own form back, whichever form was typed.
CString CBookOutThreadsDlg::ComboText()
{
    const CString shown = GetComboText(static_cast<CComboBox*>(GetDlgItem(kBookOutDesignCombo)));
    return CString(WindowsFormOfTypedPath(shown.GetString()).c_str());
}

void CBookOutThreadsDlg::ShowDesignPath(const CString& path)
{
    SetDlgItemText(kBookOutDesignCombo, DisplayFormOfPaths(path.GetString()).c_str());
}

void CBookOutThreadsDlg::EnableQuantity(BOOL enable)
{
    EnableDlgItem(this, kBookOutQuantityEdit, enable);
    EnableDlgItem(this, kBookOutQuantitySpin, enable);
    EnableDlgItem(this, kBookOutAddButton, enable);
}

// Setting the text from code sends no edit notification, so the controls that OnCommand enables
// for a typed path are enabled here.
void CBookOutThreadsDlg::DesignChosen(const CString& path)
{
    ShowDesignPath(path);
    EnableQuantity(TRUE);
    SetDlgItemInt(kBookOutQuantityEdit, 1, FALSE);
}

// Duplicates are found by comparing paths in the program's own form, which ComboText gives and the
// records hold, so the form typed makes no difference. After a refusal Add stays off until another
// design is typed or chosen.
void CBookOutThreadsDlg::Add()
{
    const CString name = ComboText();
    for (int i = 0; i < m_list.GetCount(); ++i) {
        if (m_list.GetAt(i).GetName() == name) {
            ShowError("An entry already exists for this Design.\nPlease select from the list box below");
            EnableDlgItem(this, kBookOutAddButton, FALSE);
            return;
        }
    }
    CBookOutRecord record;
    record.SetName(name);
    const int quantity = (int)GetDlgItemInt(kBookOutQuantityEdit, nullptr, FALSE);
    // A box that is empty or holds no number reads as 0 and becomes 1; 5000 becomes 1000.
    record.SetQuantity(quantity < 1 ? 1 : (quantity > 1000 ? 1000 : quantity));
    m_list.Add(record);
    FillList();
    SendDlgItemMessage(kBookOutDesignCombo, CB_SETCURSEL, (WPARAM)-1);
    SetDlgItemText(kBookOutDesignCombo, "");
    SetDlgItemInt(kBookOutQuantityEdit, 1, FALSE);
    EnableQuantity(FALSE);
}

void CBookOutThreadsDlg::FillList()
{
    SendDlgItemMessage(kBookOutDesignList, LB_RESETCONTENT);
    for (int i = 0; i < m_list.GetCount(); ++i) {
        const CBookOutRecord record = m_list.GetAt(i);
        // The list, like the design box, shows each path as the system
        // writes it; the records keep the program's own form.
        const CString line =
            CString(DisplayFormOfPaths(record.GetName().GetString()).c_str()) + " " + FormatNumber(record.GetQuantity());
        // The box reports where it put the line, which in a sorted list need not be the end. The
        // record's index is stored with the line, so SelectLine and Remove find the record
        // whatever the order.
        const int at = (int)SendDlgItemMessage(kBookOutDesignList, LB_ADDSTRING, 0, (LPARAM)line.GetString());
        SendDlgItemMessage(kBookOutDesignList, LB_SETITEMDATA, (WPARAM)at, (LPARAM)i);
    }
}

void CBookOutThreadsDlg::SelectLine()
{
    const int line = (int)SendDlgItemMessage(kBookOutDesignList, LB_GETCURSEL);
    if (line < 0)
        return;
    EnableDlgItem(this, kBookOutRemoveButton, TRUE);
    const int index = (int)SendDlgItemMessage(kBookOutDesignList, LB_GETITEMDATA, (WPARAM)line);
    if (index < 0 || index >= m_list.GetCount())
        return;
    const CBookOutRecord record = m_list.GetAt(index);
    ShowDesignPath(record.GetName());
    SetDlgItemInt(kBookOutQuantityEdit, (UINT)std::lround(record.GetQuantity()), FALSE);
}

void CBookOutThreadsDlg::Remove()
{
    const int line = (int)SendDlgItemMessage(kBookOutDesignList, LB_GETCURSEL);
    if (line >= 0) {
        const int index = (int)SendDlgItemMessage(kBookOutDesignList, LB_GETITEMDATA, (WPARAM)line);
        if (index >= 0 && index < m_list.GetCount())
            m_list.RemoveAt(index);
    }
    // Removing a record shifts the index of every later one, so the lines are rebuilt to carry the
    // new indexes. The rebuilt box has no selection, hence the Remove button goes off.
    FillList();
    EnableDlgItem(this, kBookOutRemoveButton, FALSE);
    SetDlgItemText(kBookOutDesignCombo, "");
    SetDlgItemInt(kBookOutQuantityEdit, 1, FALSE);
}

// Opens the design hidden, which makes it the active document, lowers the stock row by row and
// deletes the document again. Failure shows as a false result, an unchanged active document or
// none at all; the stock is then left alone. The path is remembered before the attempt, so even
// when opening fails.
void CBookOutThreadsDlg::BookOutDesign(CThreadStock& stock, const CString& path, int n)
{
    BookOutRememberBookOut(path);
    CTavelDoc* noted = GetActiveDocument();
    if (!OpenDesignFile(path, OPEN_HIDDEN) || GetActiveDocument() == noted || !GetActiveDocument()) {
        SetActiveDocument(noted, TRUE);
        return;
    }
    CTavelDoc* opened = GetActiveDocument();
    {
        // The inner block ends the table's life before the document it points to is deleted.
        CColourKeyTable table(opened, 6);
        table.BuildUsedRows(FALSE);
        const double fabricCount = opened->GetPrintOptions().GetFabricCountAcrossAt(0);
        int sections[256] = {};
        opened->CountColourSections(sections, maximumGap + 1, TRUE);
        // The stock keeps metres, whatever unit the reports show.
        const double shownPerMetre = unitsPerMetre;
        // With a factor of 1 the lengths below come out in metres. The shown unit is put back
        // after the loop, so the loop must not return early.
        unitsPerMetre = 1.0;
        for (int row = 0; row < table.GetRowCount(); ++row) {
            const int colour = table.GetRowColour(row);
            CString chart, number;
            GetPaletteColourFirstChart(&chart, colour);
            GetPaletteColourFirstNumber(&number, colour);
            double length = 0.0;
            CManualThreadLengthList& manual = opened->GetManualThreadLengths();
            // A manual length takes the place of the calculated one. The last matching entry that
            // is not 0 wins.
            for (int i = 0; i < manual.GetCount(); ++i) {
                const CManualThreadLength& entry = manual.GetAt(i);
                if (entry.GetChart() == chart && entry.GetNumber() == number && entry.GetLength() != 0.0)
                    length = entry.GetLength();
            }
            // Without a fabric count no length is worked out, so only a manual one is booked. A
            // chart that gives no strand number is taken as one strand.
            if (length == 0.0 && fabricCount > 0.0) {
                const int strands = GetChartStrands(chart);
                length = GetThreadQuantity(&table, row, fabricCount, sections, strands > 0 ? strands : 1);
            }
            // The colour's first thread carries the whole length, a blend's
            // too; a thread the stock does not list is passed over.
            const int at = stock.Find(chart, number);
            if (at < 0)
                continue;
            CThreadStockItem item = *stock.GetAt(at);
            // With 5 metres in stock, 3 stitchings of 2 metres leave -1: the thread is exhausted,
            // and -1 is written back to the stock. An amount exactly at the re-order level raises
            // no warning.
            const double left = item.GetQuantity() - n * length;
            if (item.GetReorderLevel() > left)
                m_lowStock = TRUE;
            if (left < 0)
                m_exhausted = TRUE;
            item.SetQuantity(left);
            stock.AddOrUpdate(item);
        }
        unitsPerMetre = shownPerMetre;
    }
    // The earlier document becomes active before the opened one is deleted, so the active document
    // is not left pointing at a deleted one.
    SetActiveDocument(noted, TRUE);
    delete opened;
}

// One stock object serves all the records, so a second design using the same thread draws on what
// the first left. A failed load stops the work only if the stock reports damage.
void CBookOutThreadsDlg::BookOut()
{
    CThreadStock stock;
    if (!stock.Load() && stock.IsDamaged()) {
        ShowError(StockDamagedMessage());
        return;
    }
    m_lowStock = FALSE;
    m_exhausted = FALSE;
    for (int i = 0; i < m_list.GetCount(); ++i) {
        const CBookOutRecord record = m_list.GetAt(i);
        BookOutDesign(stock, record.GetName(), (int)record.GetQuantity());
    }
    // EndDialog only marks the dialog for closing; the rest of this method still runs, and the
    // dialog closes whether or not the save succeeds.
    EndDialog(IDOK);
    // The warnings speak of a stock that is on file.
    if (!stock.Save()) {
        ShowError(StockNotSavedMessage());
        return;
    }
    // Exhausted outranks low, so at most one of the two warnings appears.
    if (m_exhausted)
        ShowError("Some of the thread stock has been exhausted or is not available in the database.\n"
                  "Please check the Thread Quantities Report for more details");
    else if (m_lowStock)
        ShowError("Some of the thread stock is below the minimum level.\n"
                  "Please check the Thread Quantities Report for more details");
}

BOOL CBookOutThreadsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case kBookOutDesignCombo:
        if (code == CBN_EDITCHANGE) {
            // Mode 0 asks only whether the file exists, not whether it may be read.
            EnableQuantity(!ComboText().IsEmpty() && crt_access(ComboText(), 0) == 0);
        } else if (code == CBN_SELCHANGE) {
            // At this notification the edit part may still hold the old text, so ComboText is not
            // asked and the recent path is accepted without a check.
            EnableQuantity(TRUE);
            SetDlgItemInt(kBookOutQuantityEdit, 1, FALSE);
        }
        return TRUE;
    case kBookOutBrowseButton:
        if (code == BN_CLICKED) {
            // Filled with nulls, so that an empty string follows a lone path; FirstChosenFile
            // looks for it.
            std::vector<char> buffer(kMultiSelectBufferChars, '\0');
            if (RunOpenFileDialog(GetBrowseFiles(), buffer.data(), "Open", 0, FALSE, TRUE))
                DesignChosen(FirstChosenFile(buffer.data()));
        }
        return TRUE;
    case kBookOutSearchButton:
        if (code == BN_CLICKED) {
            CSearchDatabaseDlg search(this, 1);
            if (search.DoModal() == IDOK)
                DesignChosen(search.GetSelectedPath());
        }
        return TRUE;
    case kBookOutAddButton:
        if (code == BN_CLICKED)
            Add();
        return TRUE;
    case kBookOutDesignList:
        if (code == LBN_SELCHANGE)
            SelectLine();
        return TRUE;
    case kBookOutRemoveButton:
        if (code == BN_CLICKED)
            Remove();
        return TRUE;
    case kBookOutBookOutButton:
        if (code == BN_CLICKED)
            BookOut();
        return TRUE;
    default: return CHelpDialog::OnCommand(wParam, lParam);
    }
}
