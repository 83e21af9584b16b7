// The Browse dialog in place of File > Open while "BrowseFiles" is on, and
// the folder tree it and the Select Folder dialog share: designs of every
// kind shown as cached thumbnails, chosen and opened; selection, the
// result in the caller's buffer, and the tree's drives and folders.
#include "database_fixture.h"

#include "database/browser/browse_dlg.h"
#include "database/browser/thumbnail_item.h"
#include "database/browser/thumbnail_list.h"
#include "foundation/select_folder_dialog.h"
#include "foundation/settings_file.h"
#include "platform/base/files.h"
#include "platform/windows/window_capture.h"
#include "shell/file_dialogs.h"
#include "support/dialog_driving.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

CThumbnailButton* ButtonOf(HWND dialog, int index)
{
    return static_cast<CThumbnailButton*>(CWnd::FromHandle(GetDlgItem(dialog, 1487 + index)));
}

std::string ItemPath(HWND dialog, int index)
{
    CThumbnailItem* item = ButtonOf(dialog, index)->GetItem();
    return item ? item->GetPath().GetString() : "";
}

class BrowseDialogTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        WriteSettingString("Program Settings", "BrowseFiles", "1");
        folder = TestProgramFolder() + "/browse";
    }
    // Each test lists only its own files: the thumbnail cache goes too.
    void TearDown() override
    {
        DatabaseTest::TearDown();
        std::error_code ignored;
        for (const char* name : {"filehdr.dat", "filedat.dat"})
            std::filesystem::remove(TestProgramFolder() + "/" + name, ignored);
    }

    // A design of the New command's type saved under the name.
    std::string SaveOfType(int command, const std::string& name)
    {
        return SaveNewDesign(command, folder + "/" + name);
    }

    // Files named from 'a' to last, each letter repeated, holding the text,
    // in the folder last opened from; the open record of the first filter.
    OPENFILENAME* LetteredFiles(char last, size_t repeat, const char* text)
    {
        std::filesystem::create_directories(folder);
        for (char c = 'a'; c <= last; ++c)
            WriteFileBytes(folder + "/" + std::string(repeat, c) + ".wxs", text);
        OpenedBeforeFrom(0, folder);
        OPENFILENAME* record = GetFileDialogRecord(0);
        SetFileDialogFilter(record, 0);
        return record;
    }

    std::string folder;
};

TEST_F(BrowseDialogTest, OpenShowsCachedThumbnailsOfEveryKindOfDesignAndOpensTheOneChosen)
{
    const std::string cross = SaveOfType(4093, "a cross stitch design with a long name.wxs");
    const std::string blackwork = SaveOfType(4218, "b blackwork.wxs");
    const std::string page = SaveOfType(4307, "c page.wxs");
    const std::string lace = SaveOfType(4302, "d lace.wlc");
    WriteFileBytes(folder + "/notes.txt", "x");
    std::vector<std::string> captions;
    WindowImage selected;
    ModalRecorder browse([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 4740)
            return std::nullopt;
        HWND dialog = request.window;
        EXPECT_EQ(DialogItemText(dialog, 1604), "Look In: " + WindowsPathFromNative(folder));
        EXPECT_EQ(DialogItemText(dialog, 1007), "*.wxs;*.wsy");
        EXPECT_EQ(ItemPath(dialog, 0), cross);
        EXPECT_EQ(ItemPath(dialog, 1), blackwork);
        EXPECT_EQ(ItemPath(dialog, 2), page);
        EXPECT_EQ(ItemPath(dialog, 3), "");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 1482)));
        // Drawing the buttons makes the previews, which go into the cache.
        for (int i = 0; i < 3; ++i) {
            CaptureWindow(GetDlgItem(dialog, 1487 + i));
            captions.push_back(ButtonOf(dialog, i)->GetItem()->GetCaption().GetString());
        }
        // The tool tip: path and caption, cut at 79 characters.
        auto* browser = static_cast<CBrowseDlg*>(request.data);
        EXPECT_EQ(std::string(browser->GetToolTipText(0)), (cross + ", Width 100, Height 70").substr(0, 79));
        EXPECT_GT(cross.size() + 22, 79u);
        // The lace files through the filter box.
        auto* filters = GetDlgItem(dialog, 1603);
        const int laceEntry = (int)SendMessage(filters, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "Lace Files (*.WLC)");
        EXPECT_GE(laceEntry, 0);
        SendMessage(filters, CB_SETCURSEL, (WPARAM)laceEntry, 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1603, CBN_SELCHANGE), (LPARAM)filters);
        EXPECT_EQ(DialogItemText(dialog, 1007), "*.wlc");
        EXPECT_EQ(ItemPath(dialog, 0), lace);
        CaptureWindow(GetDlgItem(dialog, 1487));
        captions.push_back(ButtonOf(dialog, 0)->GetItem()->GetCaption().GetString());
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        SimulateClick(GetDlgItem(dialog, 1487));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        selected = CaptureWindow(GetDlgItem(dialog, 1487));
        SimulateClick(GetDlgItem(dialog, IDOK));
        return IDOK;
    });
    ASSERT_TRUE(Choose(4001));
    ASSERT_EQ(captions.size(), 4u);
    EXPECT_EQ(captions[0], "Width 100, Height 70");
    EXPECT_EQ(captions[1], "Width 100, Height 70");
    EXPECT_NE(captions[2].find("mm"), std::string::npos) << captions[2];
    EXPECT_EQ(captions[3].substr(0, 6), "Width ");
    // The selected thumbnail's background is blue instead of grey.
    ASSERT_GT(selected.width, 20);
    EXPECT_EQ(selected.At(selected.width / 2, 6), RGB(0, 0, 255));
    // Every preview was stored; the lace design is open and recorded.
    CThumbnailList cache;
    cache.LoadIndex();
    for (const std::string& path : {cross, blackwork, page, lace}) {
        const int index = cache.FindByPath(path.c_str());
        ASSERT_GE(index, 0) << path;
        EXPECT_GT(cache.GetItem(index)->GetCacheLength(), 0) << path;
    }
    EXPECT_EQ(cache.FindByPath(WindowsPathFromNative(folder + "/notes.txt").c_str()), -1);
    ASSERT_NE(GetActiveDocument(), nullptr);
    EXPECT_EQ(std::string(GetActiveDocument()->GetPathName()), lace);
    EXPECT_GE(LoadedDatabase().FindIndex(lace.c_str()), 0);
}

// Browse opens where the user's designs are: on a fresh start in the
// user's documents (the folder the test environment's user-dirs.dirs
// names), not in the process's current folder; after that in the folder
// last opened from, whether Browse or the standard dialog opened it.
TEST_F(BrowseDialogTest, OpensInTheDocumentsOnAFreshStartThenWhereTheLastFileWasOpened)
{
    const std::string documentsFile = TestDocumentsFolder() + "/in documents.wxs";
    WriteFileBytes(documentsFile, "x");
    std::filesystem::create_directories(folder);
    WriteFileBytes(folder + "/a.wxs", "x");
    // The program as started, its current folder elsewhere.
    SetCurrentDirectory(WindowsPathFromNative(folder).c_str());
    std::vector<std::string> lookIn, firstShown;
    ModalRecorder browse([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 4740)
            return std::nullopt;
        lookIn.push_back(DialogItemText(request.window, 1604));
        firstShown.push_back(ItemPath(request.window, 0));
        if (lookIn.size() > 1)
            return IDCANCEL;
        SimulateClick(GetDlgItem(request.window, 1487));
        SimulateClick(GetDlgItem(request.window, IDOK));
        return IDOK;
    });
    char path[MAX_PATH] = "";
    EXPECT_TRUE(RunOpenFileDialog(TRUE, path, "Open", 0, FALSE, FALSE));
    EXPECT_EQ(std::string(path), WindowsPathFromNative(documentsFile));
    OpenedBeforeFrom(0, folder);
    EXPECT_FALSE(RunOpenFileDialog(TRUE, path, "Open", 0, FALSE, FALSE));
    std::filesystem::remove(documentsFile);
    EXPECT_EQ(lookIn, (std::vector<std::string>{"Look In: " + WindowsPathFromNative(TestDocumentsFolder()),
                                                 "Look In: " + WindowsPathFromNative(folder)}));
    EXPECT_EQ(firstShown, (std::vector<std::string>{WindowsPathFromNative(documentsFile),
                                                     WindowsPathFromNative(folder + "/a.wxs")}));
}

// Seven files scroll; Shift-click selects a range across positions no
// longer shown, and the several files go back in the multiple form.
TEST_F(BrowseDialogTest, SelectionsAcrossScrolledItemsComeBackAsFolderAndNames)
{
    OPENFILENAME* record = LetteredFiles('g', 1, "not a design");
    std::vector<char> buffer(10000, 'x');
    record->lpstrFile = buffer.data();
    record->nMaxFile = 10000;
    ModalRecorder browse([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 4740)
            return std::nullopt;
        HWND dialog = request.window;
        auto* browser = static_cast<CBrowseDlg*>(request.data);
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 1482)));
        SimulateClick(GetDlgItem(dialog, 1488)); // b, the anchor
        SendMessage(dialog, WM_VSCROLL, SB_PAGEDOWN, (LPARAM)GetDlgItem(dialog, 1482));
        EXPECT_EQ(browser->GetScrollPosition(), 6);
        EXPECT_EQ(ItemPath(dialog, 0), WindowsPathFromNative(folder + "/g.wxs"));
        browser->OnThumbnailClick(ButtonOf(dialog, 0), FALSE, TRUE); // Shift: b to g
        EXPECT_EQ(browser->GetList()->CountSelected(), 6);
        browser->OnThumbnailClick(ButtonOf(dialog, 0), TRUE, FALSE); // Ctrl: g off
        EXPECT_EQ(browser->GetList()->CountSelected(), 5);
        SimulateClick(GetDlgItem(dialog, IDOK));
        return IDOK;
    });
    CBrowseDlg dialog(record, frame, TRUE, 0);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const std::string expected = WindowsPathFromNative(folder) + std::string("\0b.wxs\0c.wxs\0d.wxs\0e.wxs\0f.wxs\0\0\0\0\0", 35);
    EXPECT_EQ(std::string(buffer.data(), expected.size()), expected);
    EXPECT_EQ(std::string(record->lpstrInitialDir), WindowsPathFromNative(folder));
}

TEST(BrowseResultBuffer, AResultThatDoesNotFitIsNotWritten)
{
    const std::vector<CString> paths = {"C:\\d\\one.wxs", "C:\\d\\two.wxs"};
    EXPECT_EQ(BrowseResult(paths, FALSE, 260), std::string("C:\\d\\one.wxs\0\0\0\0", 16));
    EXPECT_EQ(BrowseResult(paths, TRUE, 30), std::string("C:\\d\0one.wxs\0two.wxs\0\0\0\0\0", 25));
    EXPECT_EQ(BrowseResult(paths, TRUE, 24), "");
    EXPECT_EQ(BrowseResult({CString(std::string(300, 'a').c_str())}, FALSE, 260), "");
}

// A selection larger than the caller's buffer is refused with a message;
// the dialog stays open and the buffer keeps what it held.
TEST_F(BrowseDialogTest, ASelectionTooLargeForTheBufferIsRefused)
{
    OPENFILENAME* record = LetteredFiles('c', 40, "x");
    std::vector<char> buffer(100, 'x');
    record->lpstrFile = buffer.data();
    record->nMaxFile = 100;
    ExpectMessageBox box("Too many files are selected to open at once.\nPlease select fewer files.", IDOK);
    bool stayed = false;
    ModalRecorder browse([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 4740)
            return std::nullopt;
        auto* browser = static_cast<CBrowseDlg*>(request.data);
        for (int i = 0; i < 3; ++i)
            browser->OnThumbnailClick(ButtonOf(request.window, i), TRUE, FALSE);
        SimulateClick(GetDlgItem(request.window, IDOK));
        stayed = IsWindow(request.window) && IsWindowVisible(request.window);
        return IDCANCEL;
    });
    CBrowseDlg dialog(record, frame, TRUE, 0);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(std::string(buffer.data(), 100), std::string(100, 'x'));
}

// Lets the tree's timers run while the condition holds, for at most
// twenty seconds.
void PumpTreeTimersWhile(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (condition() && std::chrono::steady_clock::now() < end) {
        PumpPendingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The Select Folder dialog's tree: drive C: at the root, folders found
// without regard to case, a node's path without a second backslash, and a
// folder of files only losing its expand button when opened.
TEST_F(BrowseDialogTest, TheFolderTreeOpensDownToAFolderGivenInAnyCase)
{
    const std::string native = TestProgramFolder() + "/Designs/Old";
    std::filesystem::create_directories(native + "/Deeper");
    std::filesystem::create_directories(TestProgramFolder() + "/Designs/Files");
    // A folder named alike but for case beside it, listed after it: the
    // path in capitals means the first of the two in byte order ('D'
    // before 'd'), and a path as named means the folder of that name.
    const std::string lower = WindowsPathFromNative(TestProgramFolder() + "/designs/Newer");
    std::filesystem::create_directories(TestProgramFolder() + "/designs/Newer");
    WriteFileBytes(TestProgramFolder() + "/Designs/Files/a.wxs", "x");
    const std::string windows = WindowsPathFromNative(native);
    std::string reported;
    ModalRecorder select([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 278)
            return std::nullopt;
        auto* dialog = static_cast<CSelectFolderDlg*>(request.data);
        CFolderTreeCtrl& tree = dialog->GetTree();
        HTREEITEM root = tree.GetRootItem();
        EXPECT_EQ(std::string(tree.GetItemText(root)), "C:\\");
        EXPECT_EQ(std::string(tree.GetItemPath(root)), "C:\\");
        EXPECT_TRUE(tree.ItemHasChildren(root));
        CString shouting = windows.c_str();
        shouting.MakeUpper();
        EXPECT_TRUE(tree.SelectFolder(shouting, TRUE));
        HTREEITEM old = tree.GetSelectedItem();
        EXPECT_EQ(std::string(tree.GetItemPath(old)), windows);
        EXPECT_EQ(std::string(tree.GetItemText(tree.GetChildItem(old))), "Deeper");
        reported = dialog->GetFolderText().GetString();
        EXPECT_TRUE(tree.SelectFolder(lower.c_str(), TRUE));
        EXPECT_EQ(std::string(tree.GetItemPath(tree.GetSelectedItem())), lower);
        EXPECT_FALSE(tree.SelectFolder((windows + "\\Missing").c_str(), TRUE));
        // A folder holding only files: once the tree has looked, it has
        // no expand button, and its expansion is refused.
        EXPECT_TRUE(tree.SelectFolder(WindowsPathFromNative(TestProgramFolder() + "/Designs").c_str(), FALSE));
        HTREEITEM designs = tree.GetParentItem(old);
        HTREEITEM files = tree.GetChildItem(designs);
        EXPECT_EQ(std::string(tree.GetItemText(files)), "Files");
        PumpTreeTimersWhile([&] { return tree.ItemHasChildren(files) != FALSE; });
        EXPECT_FALSE(tree.ItemHasChildren(files));
        EXPECT_FALSE(tree.Expand(files, TVE_EXPAND));
        return IDCANCEL;
    });
    CString chosen;
    CSelectFolderDlg dialog(&chosen, frame, "Choose");
    dialog.SetStartFolder("C:\\");
    dialog.DoModal();
    EXPECT_EQ(reported, windows);
}

// The tree told that drive C: may have changed (its WM_USER message with
// the drive's number, 2 for C) brings the open folders up to date: a
// folder made since shows under its open parent, one removed goes.
TEST_F(BrowseDialogTest, ARefreshOfDriveCBringsItsOpenFoldersUpToDate)
{
    const std::string parent = TestProgramFolder() + "/Refreshed";
    std::filesystem::create_directories(parent + "/Before");
    const std::string windows = WindowsPathFromNative(parent);
    std::vector<std::string> before, after;
    ModalRecorder select([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 278)
            return std::nullopt;
        CFolderTreeCtrl& tree = static_cast<CSelectFolderDlg*>(request.data)->GetTree();
        EXPECT_TRUE(tree.SelectFolder(windows.c_str(), TRUE));
        HTREEITEM node = tree.GetSelectedItem();
        const auto children = [&]() {
            std::vector<std::string> names;
            for (HTREEITEM child = tree.GetChildItem(node); child; child = tree.GetNextSiblingItem(child))
                names.push_back(tree.GetItemText(child).GetString());
            return names;
        };
        std::filesystem::remove(parent + "/Before");
        std::filesystem::create_directories(parent + "/After");
        before = children();
        tree.SendMessage(WM_USER, 2, 0);
        after = children();
        return IDCANCEL;
    });
    CString chosen;
    CSelectFolderDlg dialog(&chosen, frame, "Choose");
    dialog.SetStartFolder("C:\\");
    dialog.DoModal();
    EXPECT_EQ(before, std::vector<std::string>{"Before"});
    EXPECT_EQ(after, std::vector<std::string>{"After"});
}

// A folder of many folders: opening it lists none of them at once beyond
// those in sight; the rest are looked at a few at a time afterwards, and
// in the end every expand button is right.
TEST_F(BrowseDialogTest, TheFolderTreeLooksIntoFoldersOnlyAsTheyComeIntoSight)
{
    const std::string many = TestProgramFolder() + "/Many";
    for (int i = 0; i < 300; ++i)
        std::filesystem::create_directories(many + "/f" + std::to_string(1000 + i));
    std::filesystem::create_directories(many + "/f1299/inner");
    int provisional = 0, wrong = 0, shown = 0;
    ModalRecorder select([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 278)
            return std::nullopt;
        CFolderTreeCtrl& tree = static_cast<CSelectFolderDlg*>(request.data)->GetTree();
        EXPECT_TRUE(tree.SelectFolder(WindowsPathFromNative(many).c_str(), TRUE));
        HTREEITEM parent = tree.GetSelectedItem();
        RECT client{};
        tree.GetClientRect(&client);
        const auto countWrong = [&] {
            int count = 0;
            for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child)) {
                const bool hasInner = std::string(tree.GetItemText(child)) == "f1299";
                count += (tree.ItemHasChildren(child) != FALSE) != hasInner;
            }
            return count;
        };
        for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child)) {
            RECT rect{};
            const bool inSight = tree.GetItemRect(child, &rect, FALSE) && rect.bottom > 0 && rect.top < client.bottom;
            shown += inSight;
            const bool hasInner = std::string(tree.GetItemText(child)) == "f1299";
            if (inSight) {
                EXPECT_EQ(tree.ItemHasChildren(child) != FALSE, hasInner) << tree.GetItemText(child);
            }
            provisional += !hasInner && tree.ItemHasChildren(child);
        }
        PumpTreeTimersWhile([&] { return countWrong() > 0; });
        wrong = countWrong();
        return IDCANCEL;
    });
    CString chosen;
    CSelectFolderDlg dialog(&chosen, frame, "Choose");
    dialog.SetStartFolder("C:\\");
    dialog.DoModal();
    EXPECT_GT(provisional, 200);
    EXPECT_LT(shown, 100);
    EXPECT_EQ(wrong, 0);
}

// The texts of a node's children, in order.
std::vector<std::string> ChildTexts(CFolderTreeCtrl& tree, HTREEITEM parent)
{
    std::vector<std::string> texts;
    for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child))
        texts.push_back(tree.GetItemText(child).GetString());
    return texts;
}

HTREEITEM ChildNamed(CFolderTreeCtrl& tree, HTREEITEM parent, const std::string& text)
{
    for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child))
        if (text == tree.GetItemText(child).GetString())
            return child;
    return nullptr;
}

// Folders made or removed while the tree is open show when it gets the
// focus back: an open folder's new and removed subfolders, and the expand
// button of a folder that had none.
TEST_F(BrowseDialogTest, TheFolderTreeShowsFoldersMadeSinceItWasFilledWhenItGetsTheFocus)
{
    const std::string growing = TestProgramFolder() + "/Growing";
    std::filesystem::create_directories(growing + "/Leaf");
    std::filesystem::create_directories(growing + "/Gone");
    bool reached = false;
    ModalRecorder select([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 278)
            return std::nullopt;
        auto* dialog = static_cast<CSelectFolderDlg*>(request.data);
        CFolderTreeCtrl& tree = dialog->GetTree();
        EXPECT_TRUE(tree.SelectFolder(WindowsPathFromNative(growing).c_str(), TRUE));
        HTREEITEM parent = tree.GetSelectedItem();
        HTREEITEM leaf = ChildNamed(tree, parent, "Leaf");
        PumpTreeTimersWhile([&] { return leaf && tree.ItemHasChildren(leaf); });
        EXPECT_FALSE(tree.ItemHasChildren(leaf));

        std::filesystem::create_directories(growing + "/Made later");
        std::filesystem::create_directories(growing + "/Leaf/Inner");
        std::filesystem::remove(growing + "/Gone");
        if (CWnd* ok = dialog->GetDlgItem(IDOK))
            ok->SetFocus();
        EXPECT_EQ(ChildTexts(tree, parent), (std::vector<std::string>{"Gone", "Leaf"}));
        tree.SetFocus();
        EXPECT_EQ(ChildTexts(tree, parent), (std::vector<std::string>{"Leaf", "Made later"}));
        leaf = ChildNamed(tree, parent, "Leaf");
        HTREEITEM later = ChildNamed(tree, parent, "Made later");
        PumpTreeTimersWhile([&] { return !tree.ItemHasChildren(leaf) || tree.ItemHasChildren(later); });
        EXPECT_TRUE(tree.ItemHasChildren(leaf));
        EXPECT_FALSE(tree.ItemHasChildren(later));
        tree.Expand(leaf, TVE_EXPAND);
        EXPECT_EQ(ChildTexts(tree, leaf), std::vector<std::string>{"Inner"});
        reached = true;
        return IDCANCEL;
    });
    CString chosen;
    CSelectFolderDlg dialog(&chosen, frame, "Choose");
    dialog.SetStartFolder("C:\\");
    dialog.DoModal();
    EXPECT_TRUE(reached);
}

// A folder shown afresh starts at its first file, wherever the list was
// scrolled to: nine files a to i, a page of six; paging down shows g, h
// and i, and choosing the folder again in the tree shows a to f.
TEST_F(BrowseDialogTest, AFolderShownAfreshStartsAtItsFirstFile)
{
    OPENFILENAME* record = LetteredFiles('i', 1, "x");
    std::string paged, afresh;
    int positionAfresh = -1;
    ModalRecorder browse([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 4740)
            return std::nullopt;
        auto* browser = static_cast<CBrowseDlg*>(request.data);
        const auto firstShown = [&] {
            const std::string path = ItemPath(request.window, 0);
            return path.substr(path.size() - 5, 1);
        };
        SendMessage(request.window, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), (LPARAM)GetDlgItem(request.window, 1482));
        paged = firstShown();
        browser->SetFolder(WindowsPathFromNative(folder).c_str());
        afresh = firstShown();
        positionAfresh = browser->GetScrollPosition();
        return IDCANCEL;
    });
    CBrowseDlg dialog(record, frame, FALSE, 0);
    dialog.DoModal();
    EXPECT_EQ(paged, "g");
    EXPECT_EQ(afresh, "a");
    EXPECT_EQ(positionAfresh, 0);
}

// Files removed since they were listed leave the view as they come into
// sight: those of the first page at once, those further on when the page
// that holds them is shown.
TEST_F(BrowseDialogTest, FilesGoneSinceTheyWereListedLeaveTheViewAsTheyComeIntoSight)
{
    OPENFILENAME* record = LetteredFiles('i', 1, "x");
    const auto namesShown = [](CBrowseDlg* browser) {
        std::string names;
        for (CThumbnailItem* item : browser->GetShownItems())
            names += item->GetPath().Right(5).Left(1).GetString();
        return names;
    };
    std::string first, onPage, afterScroll, buttons;
    int listed = 0, listedAfterScroll = 0;
    ModalRecorder browse([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 4740)
            return std::nullopt;
        auto* browser = static_cast<CBrowseDlg*>(request.data);
        if (first.empty()) {
            first = namesShown(browser);
            return IDCANCEL;
        }
        onPage = namesShown(browser);
        for (int i = 0; i < 6; ++i)
            buttons += ItemPath(request.window, i).substr(ItemPath(request.window, i).size() - 5, 1);
        listed = browser->GetList()->GetCount();
        SendMessage(request.window, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), (LPARAM)GetDlgItem(request.window, 1482));
        afterScroll = namesShown(browser);
        listedAfterScroll = browser->GetList()->GetCount();
        return IDCANCEL;
    });
    {
        CBrowseDlg dialog(record, frame, FALSE, 0);
        dialog.DoModal();
    }
    EXPECT_EQ(first, "abcdefghi");
    std::filesystem::remove(folder + "/b.wxs");
    std::filesystem::remove(folder + "/h.wxs");
    CBrowseDlg dialog(record, frame, FALSE, 0);
    dialog.DoModal();
    EXPECT_EQ(onPage, "acdefghi");
    EXPECT_EQ(buttons, "acdefg");
    EXPECT_EQ(listed, 8);
    EXPECT_EQ(afterScroll, "acdefgi");
    EXPECT_EQ(listedAfterScroll, 7);
}

// A file found on disk when its page was shown stays in the view while the
// user scrolls away and back, even if it has gone since: the pages do not
// shift under the user. Only when the folder is shown afresh is it looked
// for again, and then it leaves.
TEST_F(BrowseDialogTest, AFileSeenWhenItsPageWasShownStaysUntilTheFolderIsShownAfresh)
{
    OPENFILENAME* record = LetteredFiles('i', 1, "x");
    const auto buttonNames = [](HWND dialog) {
        std::string names;
        for (int i = 0; i < 6; ++i) {
            const std::string path = ItemPath(dialog, i);
            names += path.empty() ? "-" : path.substr(path.size() - 5, 1);
        }
        return names;
    };
    std::string backOnFirstPage, afresh;
    int listedBack = 0, listedAfresh = 0;
    ModalRecorder browse([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 4740)
            return std::nullopt;
        auto* browser = static_cast<CBrowseDlg*>(request.data);
        HWND bar = GetDlgItem(request.window, 1482);
        std::filesystem::remove(folder + "/b.wxs");
        SendMessage(request.window, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), (LPARAM)bar);
        SendMessage(request.window, WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), (LPARAM)bar);
        backOnFirstPage = buttonNames(request.window);
        listedBack = browser->GetList()->GetCount();
        browser->SetFolder(WindowsPathFromNative(folder).c_str());
        afresh = buttonNames(request.window);
        listedAfresh = browser->GetList()->GetCount();
        return IDCANCEL;
    });
    CBrowseDlg dialog(record, frame, FALSE, 0);
    dialog.DoModal();
    EXPECT_EQ(backOnFirstPage, "abcdef");
    EXPECT_EQ(listedBack, 9);
    EXPECT_EQ(afresh, "acdefg");
    EXPECT_EQ(listedAfresh, 8);
}

} // namespace
