// The browser window that File > Browse opens as a document of its own:
// its grid following the window's size and the preview size, opening the
// selected designs, and the File button's copying, moving, renaming and
// deleting of them.
#include "database_fixture.h"

#include "database/browser/browser_wnd.h"
#include "database/browser/thumbnail_item.h"
#include "database/browser/thumbnail_list.h"
#include "foundation/program_settings.h"
#include "foundation/select_folder_dialog.h"
#include "platform/base/files.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/print_dialog.h"
#include "platform/gdi/printers.h"
#include "platform/windows/menu.h"
#include "shell/help.h"
#include "support/dialog_driving.h"
#include "support/pdf_pages.h"
#include "view/tavel_view.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class BrowserWindowTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        folder = TestProgramFolder() + "/browsed";
        fs::remove_all(folder);
        fs::create_directories(folder);
        setenv("XDG_DATA_HOME", (TestProgramFolder() + "/browser-data").c_str(), 1);
    }
    void TearDown() override
    {
        DatabaseTest::TearDown();
        fs::remove_all(folder);
        fs::remove_all(TestProgramFolder() + "/browser-data");
        fs::remove(TestProgramFolder() + "/filehdr.dat");
        fs::remove(TestProgramFolder() + "/filedat.dat");
    }

    // File > Browse in the folder designs were last opened from; the
    // browser window of its view.
    CBrowserWnd* OpenBrowser()
    {
        OpenedBeforeFrom(0, folder);
        if (!Choose(4746))
            return nullptr;
        CTavelView* view = GetActiveView();
        return view ? view->GetBrowserWindow() : nullptr;
    }

    std::string Win(const std::string& name) const { return WindowsPathFromNative(folder + "/" + name); }

    // Sizes the window's client area as its view would.
    static void Resize(CBrowserWnd* browser, int cx, int cy)
    {
        browser->MoveWindow(0, 0, cx, cy);
        Pump();
    }

    static int VisibleButtons(CBrowserWnd* browser)
    {
        int visible = 0;
        for (int i = 0; i < BROWSER_MOST_BUTTONS; ++i)
            visible += IsWindowVisible(browser->GetButton(i).m_hWnd) ? 1 : 0;
        return visible;
    }

    // Chooses a command of the File button's menu.
    static std::vector<std::string> ChooseFileCommand(CBrowserWnd* browser, UINT command)
    {
        std::vector<std::string> items;
        ModalRecorder menu([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::PopupMenu)
                return std::nullopt;
            HMENU popup = (HMENU)request.data;
            for (int i = 0; i < GetMenuItemCount(popup); i++) {
                char text[64] = {};
                GetMenuString(popup, (UINT)i, text, sizeof text, MF_BYPOSITION);
                items.push_back(std::to_string(GetMenuItemID(popup, i)) + " " + text);
            }
            return (INT_PTR)command;
        });
        SimulateClick(GetDlgItem(browser->m_hWnd, 2818));
        Pump();
        return items;
    }

    static void SelectAll(CBrowserWnd* browser)
    {
        for (CThumbnailItem* item : browser->GetShownItems())
            item->SetSelected(TRUE);
    }

    static std::vector<std::string> ShownPaths(CBrowserWnd* browser)
    {
        std::vector<std::string> paths;
        for (CThumbnailItem* item : browser->GetShownItems())
            paths.push_back(item->GetPath().GetString());
        return paths;
    }

    std::string folder;
};

// Chooses the folder in the Select Folder dialog, or cancels when empty.
ModalHook ChooseFolders(std::vector<std::string> folders, int* asked)
{
    return [folders, asked](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 278)
            return std::nullopt;
        const size_t turn = (size_t)(*asked)++;
        if (turn >= folders.size() || folders[turn].empty())
            return IDCANCEL;
        static_cast<CSelectFolderDlg*>(request.data)->SetFolderText(folders[turn].c_str());
        SimulateClick(GetDlgItem(request.window, IDOK));
        return IDOK;
    };
}

TEST_F(BrowserWindowTest, FileBrowseOpensOneBrowserWhoseGridFollowsItsSize)
{
    SetBrowserPreviewSize(1);
    CBrowserWnd* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    CTavelDoc* document = GetActiveDocument();
    ASSERT_TRUE(document && document->IsBrowser());
    EXPECT_TRUE(IsWindowVisible(browser->m_hWnd));
    // Browse again activates the same browser.
    ASSERT_TRUE(Choose(4746));
    EXPECT_EQ(GetActiveDocument(), document);
    EXPECT_EQ(GetActiveView()->GetBrowserWindow(), browser);

    // Cells of 200 pixels: 1200 x 600 leaves about 870 x 550 for the grid
    // (quarter of the width for the tree, margins, the scroll bar and the
    // preview-size box), the nearest whole numbers are 4 x 3.
    Resize(browser, 1200, 600);
    EXPECT_EQ(browser->GetColumns(), 4);
    EXPECT_EQ(browser->GetRows(), 3);
    EXPECT_EQ(VisibleButtons(browser), 12);
    EXPECT_FALSE(IsWindowVisible(browser->GetButton(12).m_hWnd));
    // The grid starts a quarter of the width plus the margin in; the fifth
    // button starts the second row.
    CRect first, fifth;
    browser->GetButton(0).GetWindowRect(&first);
    browser->GetButton(4).GetWindowRect(&fifth);
    browser->ScreenToClient(&first);
    browser->ScreenToClient(&fifth);
    EXPECT_EQ(first.left, 310);
    EXPECT_EQ(first.top, 10);
    EXPECT_EQ(fifth.left, 310);
    EXPECT_EQ(fifth.top, 10 + first.Height());
    // Below the tree, Open, File and Help share the 300-pixel panel: each
    // (300 - 30) / 3 = 90 wide, 10 apart, Help 20 after File's end, on the
    // bottom margin.
    struct Placed {
        int id, left, width;
    };
    for (const Placed& button : {Placed{IDOK, 10, 90}, Placed{2818, 110, 90}, Placed{9, 210, 90}}) {
        CRect rect;
        ::GetWindowRect(GetDlgItem(browser->m_hWnd, button.id), &rect);
        browser->ScreenToClient(&rect);
        EXPECT_EQ(rect.left, button.left) << button.id;
        EXPECT_EQ(rect.Width(), button.width) << button.id;
        EXPECT_EQ(rect.bottom, 590) << button.id;
    }
    // Narrower: 600 wide leaves about 420 across, 2 columns.
    Resize(browser, 600, 600);
    EXPECT_EQ(browser->GetColumns(), 2);
    EXPECT_EQ(browser->GetRows(), 3);
    EXPECT_EQ(VisibleButtons(browser), 6);
    // The filter, pattern and folder texts stay hidden.
    for (int id : {1603, 1007, 1604, 2549, 1763})
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(browser->m_hWnd, id))) << id;

    // Large previews in a small window still show one button, small ones
    // in a very large window at most 6 x 5; the choice is remembered.
    HWND sizes = GetDlgItem(browser->m_hWnd, 2634);
    SendMessage(sizes, CB_SETCURSEL, 2, 0);
    SendMessage(browser->m_hWnd, WM_COMMAND, MAKEWPARAM(2634, CBN_SELCHANGE), (LPARAM)sizes);
    Resize(browser, 300, 250);
    EXPECT_EQ(browser->GetColumns() * browser->GetRows(), 1);
    EXPECT_EQ(VisibleButtons(browser), 1);
    EXPECT_EQ(GetBrowserPreviewSize(), 2);
    SendMessage(sizes, CB_SETCURSEL, 0, 0);
    SendMessage(browser->m_hWnd, WM_COMMAND, MAKEWPARAM(2634, CBN_SELCHANGE), (LPARAM)sizes);
    Resize(browser, 3000, 2000);
    EXPECT_EQ(browser->GetColumns(), 6);
    EXPECT_EQ(browser->GetRows(), 5);
    EXPECT_EQ(VisibleButtons(browser), 30);
    EXPECT_EQ(GetBrowserPreviewSize(), 0);
    // A window 30 pixels high leaves the folder tree and the scroll bar no
    // room (30 less the 20 below, the margin and the row of buttons or the
    // preview-size box is below nothing): they take no height at all.
    Resize(browser, 600, 30);
    for (int id : {1601, BROWSER_SCROLL_BAR}) {
        CRect rect;
        GetWindowRect(GetDlgItem(browser->m_hWnd, id), &rect);
        EXPECT_EQ(rect.Height(), 0) << id;
    }
}

// Thirty buttons show a page of thirty items, each with its tool tip, and
// the scroll bar pages by the grid.
TEST_F(BrowserWindowTest, EveryButtonOfTheGridShowsAnItemWithItsToolTip)
{
    for (int i = 0; i < 40; ++i)
        WriteFileBytes(folder + "/d" + std::to_string(10 + i) + ".wxs", "not a design");
    SetBrowserPreviewSize(0);
    CBrowserWnd* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    Resize(browser, 3000, 2000);
    ASSERT_EQ(browser->GetColumns() * browser->GetRows(), 30);
    EXPECT_EQ(std::string(browser->GetToolTipText(29)).substr(0, Win("d39.wxs").size()), Win("d39.wxs"));
    EXPECT_EQ(browser->GetToolTips().GetToolCount(), 30);
    HWND bar = GetDlgItem(browser->m_hWnd, 1482);
    EXPECT_TRUE(IsWindowVisible(bar));
    SendMessage(browser->m_hWnd, WM_VSCROLL, SB_PAGEDOWN, (LPARAM)bar);
    EXPECT_EQ(browser->GetScrollPosition(), 30);
    ASSERT_NE(browser->GetButton(9).GetItem(), nullptr);
    EXPECT_EQ(std::string(browser->GetButton(9).GetItem()->GetPath()), Win("d49.wxs"));
    EXPECT_EQ(browser->GetButton(10).GetItem(), nullptr);
}

TEST_F(BrowserWindowTest, OpenOpensEverySelectedDesignAndReportsTheOnesThatFail)
{
    const std::string rose = SaveDesign(folder + "/rose.wxs", "Rose");
    const std::string tulip = SaveDesign(folder + "/tulip.wxs", "Tulip");
    WriteFileBytes(folder + "/broken.wxs", "not a design");
    CBrowserWnd* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    Resize(browser, 1200, 600);
    ASSERT_EQ(ShownPaths(browser), (std::vector<std::string>{Win("broken.wxs"), rose, tulip}));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(browser->m_hWnd, IDOK)));
    SimulateClick(browser->GetButton(0).m_hWnd);
    browser->OnThumbnailClick(&browser->GetButton(2), FALSE, TRUE); // Shift: all three
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(browser->m_hWnd, IDOK)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(browser->m_hWnd, 1763)));
    std::vector<std::string> messages;
    ModalRecorder errors([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::MessageBox)
            return std::nullopt;
        messages.push_back(request.text);
        return IDOK;
    });
    SimulateClick(GetDlgItem(browser->m_hWnd, IDOK));
    Pump();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Could not load file"), std::string::npos);
    EXPECT_NE(messages[0].find("broken.wxs"), std::string::npos);
    ASSERT_NE(GetActiveDocument(), nullptr);
    EXPECT_EQ(std::string(GetActiveDocument()->GetPathName()), tulip);
    // The browser stays, its document among the open ones.
    EXPECT_TRUE(IsWindow(browser->m_hWnd));
}

// Print asks for the printer once and prints every selected design as a
// job of its own; a file that does not open is reported and skipped.
TEST_F(BrowserWindowTest, PrintPrintsEverySelectedDesignAfterOnePrinterChoice)
{
    SaveDesign(folder + "/rose.wxs", "Rose");
    SaveDesign(folder + "/tulip.wxs", "Tulip");
    WriteFileBytes(folder + "/broken.wxs", "not a design");
    CBrowserWnd* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    SelectAll(browser);
    const std::string pdf = TestRootFolder() + "/browser-print.pdf";
    fs::remove(pdf);
    fs::remove(TestRootFolder() + "/browser-print-2.pdf");
    std::vector<std::string> asked;
    ModalRecorder printer([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::MessageBox) {
            asked.push_back(request.text);
            return IDOK;
        }
        if (request.kind != ModalKind::PrintDialog)
            return std::nullopt;
        auto* answer = static_cast<PrintDialogRequest*>(request.data);
        asked.push_back("printer " + std::to_string(answer->minPage) + "-" + std::to_string(answer->maxPage));
        answer->printer = PdfPrinterName;
        answer->outputFile = pdf;
        return IDOK;
    });
    CTavelDoc* browserDocument = GetActiveDocument();
    ChooseFileCommand(browser, 2189);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "printer 1-1");
    EXPECT_NE(asked[1].find("Could not load file"), std::string::npos) << asked[1];
    EXPECT_NE(asked[1].find("broken.wxs"), std::string::npos) << asked[1];
    // The PDF printer writes the first job to the chosen file and the next
    // to one named after it: each file holds its own design's page (one
    // stitch and its key fit one page).
    const std::string second = TestRootFolder() + "/browser-print-2.pdf";
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_EQ(PdfPageCount(second), 1);
    // The files in the browser's order, each page headed by its title.
    const std::string first = CommandOutput("pdftotext '" + pdf + "' - 2>&1");
    const std::string next = CommandOutput("pdftotext '" + second + "' - 2>&1");
    EXPECT_EQ(first.rfind("Rose\n", 0), 0u) << first;
    EXPECT_EQ(next.rfind("Tulip\n", 0), 0u) << next;
    EXPECT_FALSE(fs::exists(TestRootFolder() + "/browser-print-3.pdf"));
    EXPECT_EQ(GetActiveDocument(), browserDocument);
    fs::remove(pdf);
    fs::remove(second);
}

// Print Using... asks for a print settings file first; cancelling that
// question ends the command: no printer is asked for and nothing prints.
TEST_F(BrowserWindowTest, CancellingPrintUsingsSettingsFilePrintsNothing)
{
    SaveDesign(folder + "/rose.wxs", "Rose");
    CBrowserWnd* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    SelectAll(browser);
    const std::string pdf = TestRootFolder() + "/browser-print-using.pdf";
    fs::remove(pdf);
    std::vector<std::string> asked;
    ModalRecorder answers([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::FileDialog) {
            asked.push_back("file " + static_cast<FileDialogRequest*>(request.data)->title);
            return IDCANCEL;
        }
        if (request.kind != ModalKind::PrintDialog)
            return std::nullopt;
        asked.push_back("printer");
        auto* answer = static_cast<PrintDialogRequest*>(request.data);
        answer->printer = PdfPrinterName;
        answer->outputFile = pdf;
        return IDOK;
    });
    ChooseFileCommand(browser, 2193);
    EXPECT_EQ(asked, (std::vector<std::string>{"file Open"}));
    EXPECT_FALSE(fs::exists(pdf));
    fs::remove(pdf);
}

TEST_F(BrowserWindowTest, TheFileMenuCopiesMovesAndDeletesTheSelectedFiles)
{
    fs::create_directories(folder + "/other");
    const std::string target = WindowsPathFromNative(folder + "/other");
    WriteFileBytes(folder + "/a.wxs", "aaa");
    WriteFileBytes(folder + "/b.wxs", "bbb");
    WriteFileBytes(folder + "/c.wxs", "ccc");
    CBrowserWnd* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    Resize(browser, 1200, 600);
    SimulateClick(browser->GetButton(0).m_hWnd);

    // Copy into the browser's own folder asks again; Cancel copies nothing.
    std::vector<std::string> messages;
    ModalRecorder boxes([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::MessageBox)
            return std::nullopt;
        messages.push_back(request.text);
        return IDYES;
    });
    int asked = 0;
    {
        ModalRecorder select(ChooseFolders({WindowsPathFromNative(folder), ""}, &asked));
        const std::vector<std::string> items = ChooseFileCommand(browser, 2190);
        EXPECT_EQ(items, (std::vector<std::string>{"2189 Print...", "2193 Print Using...", "2194 Print Thumbnails...",
                                                   "2190 Copy...", "2191 Move...", "2202 Rename...", "2192 Delete...",
                                                   "2196 Batch Process..."}));
    }
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(messages, (std::vector<std::string>{"Cannot copy/move files to themselves\nPlease select a different folder"}));
    EXPECT_FALSE(fs::exists(folder + "/other/a.wxs"));

    asked = 0;
    {
        ModalRecorder select(ChooseFolders({target}, &asked));
        ChooseFileCommand(browser, 2190);
    }
    EXPECT_EQ(ReadFileBytes(folder + "/other/a.wxs"), "aaa");
    EXPECT_TRUE(fs::exists(folder + "/a.wxs"));

    // Move: the moved file leaves the browser's folder and its view.
    asked = 0;
    browser->OnThumbnailClick(&browser->GetButton(1), FALSE, FALSE); // b
    {
        ModalRecorder select(ChooseFolders({target}, &asked));
        ChooseFileCommand(browser, 2191);
    }
    EXPECT_EQ(ReadFileBytes(folder + "/other/b.wxs"), "bbb");
    EXPECT_FALSE(fs::exists(folder + "/b.wxs"));
    EXPECT_EQ(ShownPaths(browser), (std::vector<std::string>{Win("a.wxs"), Win("c.wxs")}));

    // Delete: both go to the trash and out of the view.
    SelectAll(browser);
    messages.clear();
    ChooseFileCommand(browser, 2192);
    EXPECT_EQ(messages, (std::vector<std::string>{"Do you wish to delete the selected files?"}));
    EXPECT_FALSE(fs::exists(folder + "/a.wxs"));
    EXPECT_FALSE(fs::exists(folder + "/c.wxs"));
    EXPECT_EQ(ReadFileBytes(TestProgramFolder() + "/browser-data/Trash/files/c.wxs"), "ccc");
    EXPECT_TRUE(ShownPaths(browser).empty());
}

// Previews are made in the background after a minute left alone, and only
// while the browser is the active document.
TEST_F(BrowserWindowTest, BackgroundPreviewsWaitWhileAnotherDesignIsActive)
{
    SaveDesign(folder + "/rose.wxs", "Rose");
    CBrowserWnd* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(browser->GetShownItems().size(), 1u);
    CThumbnailItem* rose = browser->GetShownItems()[0];
    // The ticks come without painting in between, which makes previews
    // too: each half starts without one in memory.
    auto tick = [&](int times) {
        for (int i = 0; i < times; ++i)
            SendMessage(browser->m_hWnd, WM_TIMER, 1, 0);
    };
    ASSERT_TRUE(Choose(4093));
    ASSERT_FALSE(GetActiveDocument()->IsBrowser());
    rose->FreePreview();
    tick(130);
    EXPECT_EQ(rose->GetPreview(), nullptr);
    ASSERT_TRUE(Choose(4746));
    ASSERT_TRUE(GetActiveDocument()->IsBrowser());
    rose->FreePreview();
    tick(130);
    EXPECT_NE(rose->GetPreview(), nullptr);
}

// More long paths than the old 10000-byte list held: every one is deleted.
TEST_F(BrowserWindowTest, DeletingManyLongPathsDeletesThemAll)
{
    const std::string longName(180, 'n');
    for (int i = 0; i < 60; ++i)
        WriteFileBytes(folder + "/" + std::to_string(100 + i) + longName + ".wxs", "x");
    CBrowserWnd* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    SelectAll(browser);
    size_t bytes = 1;
    for (const std::string& path : ShownPaths(browser))
        bytes += path.size() + 1;
    ASSERT_GT(bytes, 10000u);
    ModalRecorder yes([](const ModalRequest& request) -> std::optional<INT_PTR> {
        return request.kind == ModalKind::MessageBox ? std::optional<INT_PTR>(IDYES) : std::nullopt;
    });
    ChooseFileCommand(browser, 2192);
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(ShownPaths(browser).empty());
}

TEST_F(BrowserWindowTest, RenamingStopsAtTheFirstCancelledName)
{
    for (const char* name : {"a.wxs", "b.wxs", "c.wxs"})
        WriteFileBytes(folder + "/" + name, name);
    CBrowserWnd* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    SelectAll(browser);
    int shown = 0;
    std::vector<std::string> labels;
    ModalRecorder rename([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 402)
            return std::nullopt;
        // The file's path as it is, each in its turn, as the label reads.
        labels.push_back(DialogItemText(request.window, 2028));
        if (shown++ > 0)
            return IDCANCEL;
        SetDlgItemText(request.window, 1736, Win("renamed.wxs").c_str());
        SimulateClick(GetDlgItem(request.window, IDOK));
        return IDOK;
    });
    ChooseFileCommand(browser, 2202);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(labels, (std::vector<std::string>{Win("a.wxs"), Win("b.wxs")}));
    EXPECT_EQ(ReadFileBytes(folder + "/renamed.wxs"), "a.wxs");
    EXPECT_TRUE(fs::exists(folder + "/b.wxs"));
    EXPECT_TRUE(fs::exists(folder + "/c.wxs"));
    EXPECT_EQ(ShownPaths(browser), (std::vector<std::string>{Win("b.wxs"), Win("c.wxs"), Win("renamed.wxs")}));
}

} // namespace

// Help in the browser window shows the Browse help, whatever command the
// frame ran before.
TEST_F(BrowserWindowTest, HelpShowsTheBrowseHelp)
{
    CBrowserWnd* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    SetHelpContext(4089, nullptr); // as the frame leaves it after Grid On/Off
    ExpectMessageBox help("Help is not installed.\n\nThe help pages of this program are not part of this installation.",
                          IDOK);
    SendMessage(browser->m_hWnd, WM_COMMAND, MAKEWPARAM(9, BN_CLICKED), (LPARAM)GetDlgItem(browser->m_hWnd, 9));
    EXPECT_EQ(GetHelpContextId(), 4746);
    EXPECT_EQ(help.Seen().size(), 1u);
}
