/*
 * Lays out a design browser as a resizable child window and runs file commands on the items
 * selected in it. Once OnInitDialog has measured the template's controls, a resize or a new
 * preview size goes through Layout, which works out the grid and m_pageItems anew before it
 * refreshes the thumbnails. The File button's menu sends its choices to OnCommand, which passes
 * them on to the file methods. Moving, renaming and deleting change what the folder holds, so
 * those methods finish with Apply.
 */
#include "database/browser/browser_wnd.h"

#include "database/batch_process.h"
#include "database/browser/thumbnail_item.h"
#include "database/browser/thumbnail_list.h"
#include "database/design_file_operations.h"
#include "document/active_document.h"
#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "foundation/progress_windows.h"
#include "foundation/select_folder_dialog.h"
#include "platform/framework/file_dialog.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/menu.h"
#include "printing/print_page_loop.h"
#include "printing/print_thumbnails_dlg.h"
#include "printsettings/print_settings.h"
#include "shell/file_dialogs.h"
#include "shell/help.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr UINT kBrowserTemplate = 4741;
constexpr int kPreviewSizeBox = 2634;
constexpr int kWndTree = 1601;
constexpr int kWndLookIn = 1604;
constexpr int kWndFilesOfType = 2549;
constexpr int kWndFilterBox = 1603;
constexpr int kWndPatternBox = 1007;
constexpr int kPrintButton = 1763;
constexpr int kFileButton = 2818;
constexpr int kWndMargin = 10;
// The grid can ask for up to 6 * 5 = 30 cells, and Layout fills them by button index, so
// BROWSER_MOST_BUTTONS has to be at least that large.
constexpr int kMostColumns = 6;
constexpr int kMostRows = 5;

// OnCommand switches on these values for control notifications as well as menu choices, so they
// must differ from the ids of the template's controls.
enum FileCommand : UINT {
    kPrintCommand = 2189,
    kCopyCommand = 2190,
    kMoveCommand = 2191,
    kDeleteCommand = 2192,
    kPrintUsingCommand = 2193,
    kPrintThumbnailsCommand = 2194,
    kBatchProcessCommand = 2196,
    kRenameCommand = 2202,
};

// The open-file record of design files, with their filter list.
OPENFILENAME* DesignFileRecord()
{
    OPENFILENAME* record = GetFileDialogRecord(0);
    SetFileDialogFilter(record, 0);
    return record;
}

// The wanted side of a cell in pixels. Layout only uses it to choose the number of cells and then
// stretches them to fill the area. An index other than 0 or 2 gets the middle size.
int CellSide(int previewSize)
{
    switch (previewSize) {
    case 0: return 150;
    case 2: return 300;
    default: return 200;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CBrowserWnd, CBrowseDlg)
ON_WM_SIZE()
ON_CBN_SELCHANGE(kPreviewSizeBox, OnPreviewSizeChanged)
ON_BN_CLICKED(kFileButton, OnFileButton)
END_MESSAGE_MAP()

CBrowserWnd::CBrowserWnd(CWnd* parent)
    : CBrowseDlg(kBrowserTemplate, DesignFileRecord(), parent, TRUE, 0), m_previewSize(GetBrowserPreviewSize())
{
    // Both values are set before Create, because creating a dialog sends WM_INITDIALOG and so runs
    // OnInitDialog before Create returns. The grid is 1 by 1 until the first Layout.
    m_buttonControls = BROWSER_MOST_BUTTONS;
    m_pageItems = m_columns * m_rows;
    Create(kBrowserTemplate, parent);
}

CBrowserWnd::~CBrowserWnd()
{
    // The window goes while this class's members still exist, since destroying it can still send
    // messages to the handlers.
    if (m_hWnd)
        DestroyWindow();
}

CSize CBrowserWnd::ControlSize(int id) const
{
    CRect rect(0, 0, 0, 0);
    // A control that the template lacks leaves the rectangle empty and so measures 0 by 0.
    if (CWnd* control = GetDlgItem(id))
        control->GetClientRect(&rect);
    return CSize(rect.Width(), rect.Height());
}

BOOL CBrowserWnd::OnInitDialog()
{
    // Layout reuses these sizes at every resize, so they are read before anything moves the
    // controls; measured later, they would be Layout's own results.
    m_openSize = ControlSize(IDOK);
    m_previewBoxSize = ControlSize(kPreviewSizeBox);
    m_scrollBarSize = ControlSize(BROWSER_SCROLL_BAR);
    const BOOL result = CBrowseDlg::OnInitDialog();
    // Selecting an entry from code sends no CBN_SELCHANGE, so this does not run
    // OnPreviewSizeChanged.
    if (auto* sizes = static_cast<CComboBox*>(GetDlgItem(kPreviewSizeBox)))
        sizes->SetCurSel(m_previewSize);
    // WM_SIZE can arrive while the window is still being set up, and OnSize does no layout until
    // this flag is set. The explicit Layout below makes up for the sizes passed over.
    m_laidOut = TRUE;
    CRect client;
    GetClientRect(&client);
    Layout(client.Width(), client.Height());
    return result;
}

// The left quarter holds the tree and the buttons, the rest the grid, with the scroll bar at its
// right and the size box below. For a cx of 1000 the panel is 250 wide, the grid starts at x0 =
// 260 and a button is (250 - 30) / 3 = 73 wide.
void CBrowserWnd::Layout(int cx, int cy)
{
    // In a very small window the differences below turn negative; they are cut to zero here.
    auto place = [this](int id, int x, int y, int width, int height) {
        if (CWnd* control = GetDlgItem(id))
            control->MoveWindow(x, y, std::max(width, 0), std::max(height, 0));
    };
    auto show = [this](int id, BOOL visible) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(visible ? SW_SHOW : SW_HIDE);
    };
    const int panel = cx / 4;
    const int x0 = panel + kWndMargin;
    const int buttonWidth = (panel - 30) / 3;
    const int h = m_openSize.cy;
    const int buttonTop = cy - h - kWndMargin;
    place(IDOK, kWndMargin, buttonTop, buttonWidth, h);
    place(kFileButton, kWndMargin + buttonWidth + kWndMargin, buttonTop, buttonWidth, h);
    show(kPrintButton, FALSE);
    const int helpLeft = kWndMargin + 2 * buttonWidth + 20;
    // Id 9 is the Help button. It takes the pixels lost in the division, so the row ends at the
    // panel's edge: with a panel of 250 it starts at 176 and is 74 wide, against 73 for the
    // others.
    place(9, helpLeft, buttonTop, panel - helpLeft, h);
    place(kWndTree, kWndMargin, kWndMargin, panel - kWndMargin, cy - 20 - h - kWndMargin);
    for (int id : {kWndFilesOfType, kWndFilterBox, kWndPatternBox, kWndLookIn})
        show(id, FALSE);
    const int ph = m_previewBoxSize.cy;
    place(kPreviewSizeBox, x0, cy - kWndMargin - ph, m_previewBoxSize.cx, ph);
    const int sw = m_scrollBarSize.cx;
    place(BROWSER_SCROLL_BAR, cx - kWndMargin - sw, kWndMargin, sw, cy - 20 - ph - kWndMargin);
    const int areaWidth = std::max(cx - kWndMargin - sw - x0, 0);
    const int areaHeight = std::max(cy - 20 - ph - kWndMargin, 0);
    const int side = CellSide(m_previewSize);
    // Adding half a side rounds to the nearest count. At a side of 200, a width of 700 gives (700
    // + 100) / 200 = 4 columns of 175 pixels, and 690 gives 3 of 230. The lower limit of 1 also
    // keeps the divisions below from dividing by zero.
    m_columns = std::clamp((areaWidth + side / 2) / side, 1, kMostColumns);
    m_rows = std::clamp((areaHeight + side / 2) / side, 1, kMostRows);
    m_pageItems = m_columns * m_rows;
    const int cellWidth = areaWidth / m_columns, cellHeight = areaHeight / m_rows;
    // The loop runs past the current page, because a button shown in an earlier, larger grid has
    // to be hidden.
    for (int i = 0; i < BROWSER_MOST_BUTTONS; ++i) {
        CThumbnailButton& button = GetButton(i);
        if (!button.m_hWnd)
            continue;
        // Cells fill row by row: with 4 columns, button 5 stands in column 1 of row 1, counted
        // from 0.
        if (i < m_pageItems) {
            button.MoveWindow(x0 + (i % m_columns) * cellWidth, kWndMargin + (i / m_columns) * cellHeight, cellWidth,
                              cellHeight);
            button.ShowWindow(SW_SHOW);
        } else {
            button.ShowWindow(SW_HIDE);
        }
    }
    Refresh(FALSE);
}

void CBrowserWnd::OnSize(UINT type, int cx, int cy)
{
    CBrowseDlg::OnSize(type, cx, cy);
    if (m_laidOut)
        Layout(cx, cy);
}

void CBrowserWnd::OnPreviewSizeChanged()
{
    auto* sizes = static_cast<CComboBox*>(GetDlgItem(kPreviewSizeBox));
    // GetCurSel is negative when nothing is selected, and that must not be stored as a size.
    if (!sizes || sizes->GetCurSel() < 0)
        return;
    m_previewSize = sizes->GetCurSel();
    SetBrowserPreviewSize(m_previewSize);
    CRect client;
    GetClientRect(&client);
    Layout(client.Width(), client.Height());
}

void CBrowserWnd::UpdateOkButton()
{
    CBrowseDlg::UpdateOkButton();
    if (CWnd* print = GetDlgItem(kPrintButton))
        print->EnableWindow(m_list->CountSelected() >= 1);
}

// Any active browser document will do, not just the one that holds this window. With no active
// document the answer is no.
BOOL CBrowserWnd::MayRenderInBackground() const
{
    const CTavelDoc* document = GetActiveDocument();
    return document && document->IsBrowser();
}

std::vector<CString> CBrowserWnd::SelectedPaths() const
{
    // The paths are copied out, so callers work through a fixed list whatever happens to the items
    // meanwhile.
    std::vector<CString> paths;
    for (int i = 0; i < m_list->GetCount(); ++i)
        if (m_list->GetItem(i)->IsSelected())
            paths.push_back(m_list->GetItem(i)->GetPath());
    return paths;
}

void CBrowserWnd::OnOK()
{
    if (m_patternTyped) {
        ReadTexts();
        Apply();
        return;
    }
    const std::vector<CString> paths = SelectedPaths();
    // A file that fails does not stop the rest, and a failure already answered is not reported
    // twice.
    for (const CString& path : paths)
        if (!OpenDesignFile(path, OPEN_FROM_FILE) && !WasOpenFailureAnswered())
            ShowErrorForFile("Could not load file %s!", path);
    RequestViewRedraw();
}

void CBrowserWnd::OnCancel()
{
    // The window lives as long as its view; Escape does not close it.
}

void CBrowserWnd::OnBrowserHelp()
{
    SetHelpContext(4746, nullptr);
    ShowContextHelp();
}

void CBrowserWnd::OnFileButton()
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    const std::pair<UINT, const char*> items[] = {
        {kPrintCommand, "Print..."},  {kPrintUsingCommand, "Print Using..."}, {kPrintThumbnailsCommand, "Print Thumbnails..."},
        {kCopyCommand, "Copy..."},    {kMoveCommand, "Move..."},              {kRenameCommand, "Rename..."},
        {kDeleteCommand, "Delete..."}, {kBatchProcessCommand, "Batch Process..."}};
    for (const auto& [id, text] : items)
        menu.AppendMenu(MF_STRING, id, text);
    CRect button(0, 0, 0, 0);
    if (CWnd* file = GetDlgItem(kFileButton))
        file->GetWindowRect(&button);
    // Without TPM_RETURNCMD the choice comes back as WM_COMMAND to this window, where OnCommand
    // picks it up.
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, button.right, button.top, this);
}

BOOL CBrowserWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The window's own Help comes before the dialog base's, which would
    // show the help of whatever command the frame ran last.
    if (LOWORD(wParam) == 9 && HIWORD(wParam) == BN_CLICKED) {
        OnBrowserHelp();
        return TRUE;
    }
    switch (LOWORD(wParam)) {
    case kPrintThumbnailsCommand: {
        CPrintThumbnailsDlg dialog(m_list.get(), m_shown, this);
        dialog.DoModal();
        break;
    }
    case kPrintCommand: PrintFiles(FALSE); break;
    case kPrintUsingCommand: PrintFiles(TRUE); break;
    case kCopyCommand: CopyOrMoveFiles(FALSE); break;
    case kMoveCommand: CopyOrMoveFiles(TRUE); break;
    case kRenameCommand: RenameFiles(); break;
    case kDeleteCommand: DeleteFiles(); break;
    case kBatchProcessCommand: BatchProcessFiles(); break;
    default: break;
    }
    // The file commands also go on to the base class once their work is done; only Help stops
    // above.
    return CBrowseDlg::OnCommand(wParam, lParam);
}

void CBrowserWnd::PrintFiles(BOOL usingSettings)
{
    // Stays null for plain printing, and each file then keeps its own print settings.
    std::unique_ptr<CPrintSettings> chosen;
    if (usingSettings) {
        chosen = std::make_unique<CPrintSettings>();
        if (!chosen->OpenSettingsFile())
            return;
    }
    PRINTDLG pd{};
    if (!RunPagesPrintDialog(&pd, 1)) {
        FreePrintDialogBlocks(&pd);
        return;
    }
    int jobs = 0;
    for (const CString& path : SelectedPaths()) {
        // Serves both to restore the active document and to recognise a new one: if the active
        // document is unchanged after the open, there is nothing to delete.
        CTavelDoc* remembered = GetActiveDocument();
        const BOOL opened = OpenDesignFile(path, OPEN_HIDDEN);
        // A file that fails to read leaves its new document behind as well.
        CTavelDoc* loaded = GetActiveDocument();
        if (opened && loaded && loaded != remembered) {
            if (chosen)
                loaded->GetPrintSettings().Copy(*chosen);
            // Every file is a job of its own.
            PrintActiveDesignAsJob(&pd, path, &jobs);
        } else if (!opened && !WasOpenFailureAnswered()) {
            ShowErrorForFile("Could not load file %s!", path);
        }
        if (loaded && loaded != remembered) {
            // The switch comes before the delete, so the active document is never a freed one.
            SetActiveDocument(remembered, TRUE);
            delete loaded;
        }
        SetActiveDocument(remembered, FALSE);
    }
    if (pd.hDC)
        DeleteDC(pd.hDC);
    FreePrintDialogBlocks(&pd);
}

void CBrowserWnd::CopyOrMoveFiles(BOOL move)
{
    CString folder;
    // Asks again until the folder differs from the current one; cancelling leaves with no file
    // touched.
    for (;;) {
        CSelectFolderDlg dialog(&folder, this);
        dialog.SetStartFolder(m_folder);
        if (dialog.DoModal() != IDOK)
            return;
        if (folder != m_folder)
            break;
        ShowError("Cannot copy/move files to themselves\nPlease select a different folder");
    }
    for (const CString& path : SelectedPaths()) {
        if (move)
            MoveDesignFileToFolder(path, folder, TRUE);
        else
            CopyDesignFileToFolder(path, folder, TRUE);
    }
    // A copy leaves the current folder's files as they were.
    if (move)
        Apply();
}

void CBrowserWnd::RenameFiles()
{
    const std::vector<CString> paths = SelectedPaths();
    // The buttons let go of their items before any file changes its name.
    for (int i = 0; i < BROWSER_MOST_BUTTONS; ++i)
        GetButton(i).SetItem(nullptr);
    for (const CString& path : paths) {
        CRenameFileDlg dialog(path, this);
        // Cancelling one rename ends the run, but earlier renames stand, so Apply is still needed.
        if (dialog.DoModal() != IDOK)
            break;
    }
    Apply();
}

void CBrowserWnd::DeleteFiles()
{
    // Every selected path, however many: the list grows with them.
    std::string list;
    // Each path ends in a null and the list in one more: a.wxs and b.wxs become a.wxs, null,
    // b.wxs, null, null.
    for (const CString& path : SelectedPaths()) {
        list += path.GetString();
        list += '\0';
    }
    if (list.empty())
        return;
    list += '\0';
    DeleteDesignFiles(list.data(), TRUE);
    Apply();
}

void CBrowserWnd::BatchProcessFiles()
{
    // The options are asked once; the closed dialog object keeps them and processes every file.
    CBatchProcessDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    const std::vector<CString> paths = SelectedPaths();
    CStatusWnd status("Processing items", "Processing items", this);
    const int count = (int)paths.size();
    for (int i = 0; i < count; ++i) {
        CString line;
        line.Format("File %d of %d: ", i + 1, count);
        status.SetLine2(line + paths[(size_t)i]);
        dialog.ProcessFile(this, paths[(size_t)i], &status);
    }
}
