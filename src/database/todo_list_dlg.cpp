/*
 * Runs two dialogs over a to-do list: one shows the entries as rows and prints them, the other
 * edits a single entry. Row numbers double as indexes into m_list, so a command that adds, changes
 * or removes entries rebuilds the rows with FillList. New and Edit give the second dialog a local
 * item and store it in the list only after OK; that dialog in turn writes to its item only in its
 * own OnOK. For printing the dialog hands itself to PrintToDoList, and its print methods count in
 * lines, with two lines ahead of the first entry.
 */
#include "database/todo_list_dlg.h"

#include "database/todo_list.h"
#include "document/active_document.h"
#include "document/open_any_file.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "foundation/view_settings.h"
#include "platform/base/paths.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/list_view_messages.h"
#include "printing/todo_list_printing.h"
#include "shell/file_dialogs.h"
#include "text/font_selection.h"
#include "text/text_style.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr UINT kListTemplate = 357;
constexpr UINT kEditTemplate = 358;
constexpr int kList = 1877;
constexpr int kNew = 1120;
constexpr int kEdit = 1684;
constexpr int kDelete = 1121;
constexpr int kDeleteAll = 2247;
constexpr int kOpenDesign = 1879;
constexpr int kPrint = 1763;
// Posted to itself so that the columns are sized once the dialog is laid
// out.
constexpr int kSizeColumns = 6000;

constexpr int kCompleted = 1759;
constexpr int kDesignPath = 1880;
constexpr int kReminder = 1744;
constexpr int kNoRelatedDesign = 1882;
constexpr int kUseCurrentDesign = 1884;
constexpr int kCurrentDesignText = 1885;
constexpr int kBrowse = 1012;

CString ActiveDocumentPath()
{
    // Starts as an empty string, so the result is empty when no document is active; callers test
    // for that.
    char path[MAX_PATH] = "";
    if (GetActiveDocument())
        GetActiveDocumentPath(path, sizeof path);
    return path;
}

// A reminder typed with line breaks prints on one line.
CString OneLine(CString text)
{
    // The pair is replaced first, so that a Windows line break gives one space; the later steps
    // alone would turn it into two.
    text.Replace("\r\n", " ");
    text.Replace("\r", " ");
    text.Replace("\n", " ");
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CToDoListDlg, CHelpDialog)
ON_COMMAND(kNew, OnNew)
ON_COMMAND(kEdit, OnEdit)
ON_COMMAND(kDelete, OnDelete)
ON_COMMAND(kDeleteAll, OnDeleteAll)
ON_COMMAND(kOpenDesign, OnOpenDesign)
ON_COMMAND(kPrint, OnPrint)
ON_NOTIFY(LVN_ITEMCHANGED, kList, OnItemChanged)
ON_NOTIFY(NM_DBLCLK, kList, OnDoubleClick)
END_MESSAGE_MAP()

CToDoListDlg::CToDoListDlg(CToDoList* list, CWnd* parent) : CHelpDialog(kListTemplate, parent), m_list(list) {}

void CToDoListDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, kList, m_listCtrl);
}

BOOL CToDoListDlg::OnInitDialog()
{
    // DoDataExchange binds m_listCtrl to its control, so the columns and rows can be added only
    // after the exchange has run.
    const BOOL result = CBaseDialog::OnInitDialog();
    m_listCtrl.InsertColumn(0, "Reminder", LVCFMT_LEFT, 10);
    m_listCtrl.InsertColumn(1, "Design", LVCFMT_LEFT, 10);
    m_listCtrl.InsertColumn(2, "Completed", LVCFMT_CENTER, 10);
    FillList();
    PostMessage(WM_COMMAND, MAKEWPARAM(kSizeColumns, 0), 0);
    UpdateButtons();
    return result;
}

BOOL CToDoListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // This command has no entry in the message map; it is caught here and then still passed on to
    // the base class.
    if (LOWORD(wParam) == kSizeColumns)
        SizeColumns();
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CToDoListDlg::SizeColumns()
{
    CRect client;
    m_listCtrl.GetClientRect(&client);
    const int width = std::max(client.Width(), 10);
    // Three sevenths each for the texts, and the rest, with what the division drops, for the last
    // column: a width of 100 gives 42, 42 and 16. These are starting values that the call below
    // can overwrite through the pointers.
    int reminder = width * 3 / 7;
    int design = width * 3 / 7;
    int completed = width - 2 * (width * 3 / 7);
    GetToDoListColumnWidths(&reminder, &design, &completed);
    m_listCtrl.SetColumnWidth(0, reminder);
    m_listCtrl.SetColumnWidth(1, design);
    m_listCtrl.SetColumnWidth(2, completed);
}

void CToDoListDlg::FillList()
{
    m_listCtrl.DeleteAllItems();
    CToDoItem item;
    for (int i = 0; i < m_list->GetCount(); ++i) {
        m_list->GetAt(&item, i);
        // Rows go in by list index. A sorted control would break the match between row and entry
        // that GetSelectedIndex relies on.
        const int row = m_listCtrl.InsertItem(i, item.GetReminder());
        m_listCtrl.SetItemText(row, 1, item.GetDesignPath());
        m_listCtrl.SetItemText(row, 2, item.GetCompletedText());
    }
}

// Gives the topmost selected row, which is also the entry's index in m_list, or -1 when no row is
// selected.
int CToDoListDlg::GetSelectedIndex() const
{
    for (int i = 0; i < m_listCtrl.GetItemCount(); ++i)
        if (m_listCtrl.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)
            return i;
    return -1;
}

void CToDoListDlg::UpdateButtons()
{
    const int selected = GetSelectedIndex();
    CToDoItem item;
    if (selected >= 0)
        m_list->GetAt(&item, selected);
    GetDlgItem(kEdit)->EnableWindow(selected >= 0);
    GetDlgItem(kDelete)->EnableWindow(selected >= 0);
    // Without a selection the item was never filled, so the row test has to come before the look
    // at its path.
    GetDlgItem(kOpenDesign)->EnableWindow(selected >= 0 && !item.GetDesignPath().IsEmpty());
}

void CToDoListDlg::OnItemChanged(NMHDR*, LRESULT*)
{
    UpdateButtons();
}

void CToDoListDlg::OnDoubleClick(NMHDR*, LRESULT*)
{
    OnOpenDesign();
}

void CToDoListDlg::OnNew()
{
    // The dialog works on this local item; after Cancel it is dropped and the list stays as it
    // was.
    CToDoItem item;
    CToDoEditDlg dialog(&item, this, TRUE);
    if (dialog.DoModal() != IDOK)
        return;
    m_list->Add(item);
    FillList();
}

void CToDoListDlg::OnEdit()
{
    const int selected = GetSelectedIndex();
    if (selected < 0)
        return;
    CToDoItem item;
    m_list->GetAt(&item, selected);
    CToDoEditDlg dialog(&item, this, FALSE);
    if (dialog.DoModal() != IDOK)
        return;
    m_list->SetAt(selected, item);
    FillList();
}

void CToDoListDlg::OnDelete()
{
    const int selected = GetSelectedIndex();
    if (selected < 0 || !AskYesNo("Delete Entry", "Do you wish to remove the current entry?"))
        return;
    m_list->RemoveAt(selected);
    FillList();
}

void CToDoListDlg::OnDeleteAll()
{
    if (!AskYesNo("Delete Entry", "Do you wish to remove all of the to-do entries?"))
        return;
    // Goes from the last entry to the first, since a removal moves later entries down: counting
    // upwards would skip every second one.
    for (int i = m_list->GetCount() - 1; i >= 0; --i)
        m_list->RemoveAt(i);
    FillList();
}

void CToDoListDlg::OnOpenDesign()
{
    const int selected = GetSelectedIndex();
    if (selected < 0)
        return;
    CToDoItem item;
    m_list->GetAt(&item, selected);
    if (item.GetDesignPath().IsEmpty())
        return;
    OpenDesignFile(item.GetDesignPath(), 0);
    // Comes after the open because the position is applied to whichever view is active by then.
    if (item.HasViewPosition())
        if (CTavelView* view = ::GetActiveView())
            view->SetViewPosition(item.GetViewPosition());
    OnOK();
}

void CToDoListDlg::OnPrint()
{
    PrintToDoList(this);
}

// Also called by OnOpenDesign, so opening a design stores the column widths and ends the dialog
// with IDOK just as the button does.
void CToDoListDlg::OnOK()
{
    UpdateData(TRUE);
    // The list itself is saved by its owner when the dialog ends with OK.
    SetToDoListColumnWidths(m_listCtrl.GetColumnWidth(0), m_listCtrl.GetColumnWidth(1), m_listCtrl.GetColumnWidth(2));
    EndDialog(IDOK);
}

int CToDoListDlg::GetPrintPageCount() const
{
    return m_list->GetCount() + 2;
}

namespace {

// A design's path as a person reads it on the printed list.
CString ToDoShownPath(const CToDoItem& item)
{
    return DisplayFormOfPaths(item.GetDesignPath().GetString()).c_str();
}

// The list prints in the font of the empty settings name, every value kept.
int PrintLineHeight(CDC* dc)
{
    return std::max(1, (int)dc->GetTextExtent("123").cy);
}

} // namespace

// A page 3000 units high with lines of 50 holds 60 - 6 = 54 lines. The result is at least 1, so
// that a very low page still advances through the list.
int CToDoListDlg::GetPrintLinesPerPage(CDC* dc) const
{
    const CTextStyle style;
    CFontSelection font(dc, RGB(0, 0, 0), "", &style);
    // The lines are spaced by the list font's height, so the page holds as
    // many as that height allows; the context's own font may be far
    // smaller, and counting by it would run the lines off the page.
    return std::max(1, dc->GetDeviceCaps(VERTRES) / PrintLineHeight(dc) - 6);
}

void CToDoListDlg::DrawPrintPage(CDC* dc, int page)
{
    const int linesPerPage = GetPrintLinesPerPage(dc);

    const CTextStyle style;
    CFontSelection font(dc, RGB(0, 0, 0), "", &style);
    const int lineHeight = PrintLineHeight(dc);

    CToDoItem item;
    // The widths start from the headings and grow over the whole list, not just this page, so the
    // columns stand in the same place on every page.
    int reminderWidth = dc->GetTextExtent("Reminder").cx;
    int designWidth = dc->GetTextExtent("Design").cx;
    int completedWidth = dc->GetTextExtent("Completed").cx;
    for (int i = 0; i < m_list->GetCount(); ++i) {
        m_list->GetAt(&item, i);
        reminderWidth = std::max(reminderWidth, (int)dc->GetTextExtent(OneLine(item.GetReminder())).cx);
        designWidth = std::max(designWidth, (int)dc->GetTextExtent(ToDoShownPath(item)).cx);
        completedWidth = std::max(completedWidth, (int)dc->GetTextExtent(item.GetCompletedText()).cx);
    }
    const int pageWidth = dc->GetDeviceCaps(HORZRES);
    // Half an inch before each column. If that does not fit, the gap becomes a third of the room
    // left: texts of 1000, 1000 and 200 on a page of 2400 at 300 dots per inch need 2650 with gaps
    // of 150, so the gap drops to 66 and the columns start at 66, 1132 and 2198. Texts wider than
    // the page get no gap.
    int gap = dc->GetDeviceCaps(LOGPIXELSX) / 2;
    if (reminderWidth + designWidth + completedWidth + 3 * gap > pageWidth)
        gap = std::max(0, (pageWidth - reminderWidth - designWidth - completedWidth) / 3);
    const int columns[3] = {gap, reminderWidth + 2 * gap, reminderWidth + designWidth + 3 * gap};

    const int first = page * linesPerPage;
    for (int line = first; line < first + linesPerPage && line < GetPrintPageCount(); ++line) {
        const int y = (line - first) * lineHeight;
        if (line == 0) {
            dc->TextOut(columns[0], y, "Reminder");
            dc->TextOut(columns[1], y, "Design");
            dc->TextOut(columns[2], y, "Completed");
        } else if (line >= 2) {
            m_list->GetAt(&item, line - 2);
            dc->TextOut(columns[0], y, OneLine(item.GetReminder()));
            dc->TextOut(columns[1], y, ToDoShownPath(item));
            dc->TextOut(columns[2], y, item.GetCompletedText());
        }
    }
}

BEGIN_MESSAGE_MAP(CToDoEditDlg, CHelpDialog)
ON_COMMAND(kBrowse, OnBrowse)
END_MESSAGE_MAP()

CToDoEditDlg::CToDoEditDlg(CToDoItem* entry, CWnd* parent, BOOL isNew)
    : CHelpDialog(kEditTemplate, parent), m_entry(entry), m_isNew(isNew)
{
    m_completed = entry->IsCompleted() ? 1 : 0;
    m_designPath = entry->GetDesignPath();
    m_reminder = entry->GetReminder();
    const CString current = ActiveDocumentPath();
    m_currentDesignText = current.IsEmpty() ? CString("(unsaved design)") : "(" + current + ")";
    // A stored path wins over the active document. An entry without one is offered the current
    // design if that has a path, else no design.
    if (!m_designPath.IsEmpty())
        m_relatedDesign = 1;
    else
        m_relatedDesign = current.IsEmpty() ? 0 : 2;
}

void CToDoEditDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Check(dx, kCompleted, m_completed);
    DDX_PathText(dx, kDesignPath, m_designPath);
    DDX_Text(dx, kReminder, m_reminder);
    // The value is the button's place in its group, counted from kNoRelatedDesign: 0 for no
    // design, 1 for the typed path, 2 for the current design. OnOK switches on the same numbers.
    DDX_Radio(dx, kNoRelatedDesign, m_relatedDesign);
    DDX_Text(dx, kCurrentDesignText, m_currentDesignText);
}

BOOL CToDoEditDlg::OnInitDialog()
{
    const BOOL result = CBaseDialog::OnInitDialog();
    if (m_isNew)
        SetWindowText("New");
    // With no path to store, choosing the current design would leave the entry without a design.
    if (ActiveDocumentPath().IsEmpty())
        GetDlgItem(kUseCurrentDesign)->EnableWindow(FALSE);
    return result;
}

void CToDoEditDlg::OnBrowse()
{
    // Fetches what the user has typed so far; otherwise the UpdateData(FALSE) at the end would put
    // the old values back over it.
    UpdateData(TRUE);
    char path[MAX_PATH] = "";
    // Offers the present path as the starting one, cut to fit the buffer if it is too long.
    snprintf(path, sizeof path, "%s", m_designPath.GetString());
    if (RunOpenFileDialog(GetBrowseFiles(), path, "Open", 0, FALSE, FALSE)) {
        m_designPath = path;
        m_relatedDesign = 1;
    }
    UpdateData(FALSE);
}

void CToDoEditDlg::OnOK()
{
    UpdateData(TRUE);
    switch (m_relatedDesign) {
    case 0:
        m_entry->SetDesignPath("");
        m_entry->SetHasViewPosition(FALSE);
        break;
    case 1:
        m_entry->SetDesignPath(m_designPath);
        break;
    case 2:
        // Asks for the path again, because m_currentDesignText carries brackets or a placeholder
        // for display.
        m_entry->SetDesignPath(ActiveDocumentPath());
        m_entry->SetHasViewPosition(TRUE);
        if (CTavelView* view = ::GetActiveView()) {
            ViewPosition position;
            view->GetViewPosition(&position);
            m_entry->SetViewPosition(position);
        }
        break;
    default:
        break;
    }
    m_entry->SetReminder(m_reminder);
    m_entry->SetCompleted(m_completed);
    EndDialog(IDOK);
}

