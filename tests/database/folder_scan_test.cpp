// File > Database > Scan Folder through the frame: every design of a
// folder tree is recorded, records of missing files go, names with an
// extra dot are designs of their own, records others write meanwhile are
// kept, and a database that cannot be saved is reported.
#include "database_fixture.h"

#include "database/folder_scan.h"
#include "platform/base/files.h"
#include "platform/framework/doc_template.h"
#include "platform/windows/dialog.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "shell/recent_files.h"

#include <algorithm>

namespace {

class FolderScanTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        root = TestProgramFolder() + "/tree";
        // The tests of the suite share the program folder: each starts
        // from a tree of its own.
        std::filesystem::remove_all(root);
        designs = {SaveDesign(root + "/a.wxs", "A"), SaveDesign(root + "/Rose.old.wxs", "Old rose"),
                   SaveDesign(root + "/one/b.wxs", "B"), SaveDesign(root + "/one/two/c.wxs", "C"),
                   SaveDesign(root + "/three/D.WXS", "D")};
        std::filesystem::create_directories(root + "/empty");
        WriteFileBytes(root + "/notes.txt", "not a design");
        // The saves above recorded nothing: only opening and scanning do.
        std::filesystem::remove(DatabaseFile());
    }

    // Runs the command, choosing the folder in the Select Folder dialog,
    // which starts in the current folder.
    // The scan's closing summary is answered and kept in summary.
    void ScanFromMenu(const std::string& folder)
    {
        SetCurrentDirectory(WindowsPathFromNative(folder).c_str());
        summary.clear();
        ModalRecorder folders([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::MessageBox && request.caption == "Scan Folder") {
                summary = request.text;
                summaryIcon = request.style & MB_ICONMASK;
                return IDOK;
            }
            if (request.kind != ModalKind::Dialog || request.id != 278)
                return std::nullopt;
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        });
        ASSERT_TRUE(Choose(4321));
    }

    static std::vector<std::string> RecordedPaths()
    {
        CFileDatabase database = LoadedDatabase();
        std::vector<std::string> paths;
        for (int i = 0; i < database.GetCount(); ++i)
            paths.push_back(database.GetRecord(i)->m_strPath.GetString());
        return paths;
    }

    std::string root;
    std::vector<std::string> designs;
    std::string summary;
    UINT summaryIcon = 0;
};

TEST_F(FolderScanTest, EveryDesignOfTheTreeIsRecordedBreadthFirst)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* active = GetActiveDocument();
    const size_t windows = frame->MDIGetActive() ? 1 : 0;
    ScanFromMenu(root);
    const std::string folder = WindowsPathFromNative(root) + "\\";
    // Names sorted within a folder; a folder two levels down after every
    // folder one level down.
    const std::vector<std::string> expected = {folder + "a.wxs", folder + "Rose.old.wxs", folder + "one\\b.wxs",
                                               folder + "three\\D.WXS", folder + "one\\two\\c.wxs"};
    EXPECT_EQ(RecordedPaths(), expected);
    // The five designs of the tree, counted by hand.
    EXPECT_EQ(summary, "5 design files found.");
    // A report of work done, not a warning.
    EXPECT_EQ(summaryIcon, (UINT)MB_ICONINFORMATION);
    CFileDatabase database = LoadedDatabase();
    EXPECT_STREQ(database.GetRecord(1)->m_strTitle, "Old rose");
    EXPECT_STREQ(database.GetRecord(4)->m_strTitle, "C");
    // The design that was active is again, and no window appeared.
    EXPECT_EQ(GetActiveDocument(), active);
    EXPECT_EQ(active->GetDocTemplate()->GetDocumentCount(), 1);
    EXPECT_EQ(frame->MDIGetActive() ? 1u : 0u, windows);

    // A second scan refreshes the records in place; a file gone elsewhere
    // loses its record even when the scan covers an empty folder.
    ScanFromMenu(root);
    EXPECT_EQ(RecordedPaths(), expected);
    std::filesystem::remove(root + "/one/b.wxs");
    ScanFromMenu(root + "/empty");
    EXPECT_EQ(summary, "0 design files found.");
    EXPECT_EQ(RecordedPaths().size(), 4u);
    EXPECT_EQ(LoadedDatabase().FindIndex((folder + "one\\b.wxs").c_str()), -1);
}

// The scan answers the user between files; a design opened meanwhile from
// the recent list is recorded, and the scan's own save keeps that record.
TEST_F(FolderScanTest, ARecordWrittenWhileTheScanRunsIsKept)
{
    const std::string elsewhere = SaveDesign(TestProgramFolder() + "/elsewhere/e.wxs", "E");
    AddToRecentList(0, elsewhere.c_str());
    PostMessage(frame->m_hWnd, WM_COMMAND, GetRecentListFirstCommand(0), 0);
    ScanFromMenu(root);
    const std::vector<std::string> paths = RecordedPaths();
    EXPECT_EQ(paths.size(), 6u);
    EXPECT_NE(std::find(paths.begin(), paths.end(), elsewhere), paths.end());
}

// File > Close of the design that was active when the scan started,
// answered between files: the scan ends on the program as the close left
// it (the address sanitizer fails this test when the scan's end reaches
// the closed document).
TEST_F(FolderScanTest, ClosingTheActiveDesignWhileTheScanRunsIsSafe)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* closing = GetActiveDocument();
    ASSERT_NE(closing, nullptr);
    PostMessage(frame->m_hWnd, WM_COMMAND, 4070, 0);
    ScanFromMenu(root);
    EXPECT_EQ(GetActiveDocument(), nullptr);
    EXPECT_EQ(frame->MDIGetActive(), nullptr);
    EXPECT_EQ(RecordedPaths().size(), designs.size());
}

// A file that does not read is skipped; an older file is opened whole to
// learn that, and the document it was opened into goes again (the leak
// checker fails this test when it stays).
TEST_F(FolderScanTest, FilesThatDoNotReadAreSkippedAndLeaveNoDocumentBehind)
{
    WriteFileBytes(root + "/one/older.wxs", std::string("\x03\x00\x01\x00\x00", 5));
    WriteFileBytes(root + "/one/cut.wxs", std::string("\x0a\x00", 2));
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* active = GetActiveDocument();
    ScanFromMenu(root);
    EXPECT_EQ(RecordedPaths().size(), designs.size());
    EXPECT_EQ(GetActiveDocument(), active);
    EXPECT_EQ(active->GetDocTemplate()->GetDocumentCount(), 1);
}

// Folders of more files than the scan reads at once, with files that do
// not read and an older file among them: each record carries its own
// file's information, in the order of the names.
TEST_F(FolderScanTest, ManyFilesAreEachRecordedWithTheirOwnInformation)
{
    const std::string many = root + "/many";
    std::vector<std::string> expected;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "d" + std::string(1, (char)('a' + i));
        expected.push_back(SaveDesign(many + "/" + name + ".wxs", "Title " + name));
        if (i % 4 == 1)
            WriteFileBytes(many + "/" + name + "-cut.wxs", std::string("\x0a\x00", 2));
        if (i == 6)
            WriteFileBytes(many + "/" + name + "-older.wxs", std::string("\x03\x00\x01\x00\x00", 5));
    }
    // A design under another extension is no design file; a folder named
    // like one is a folder.
    std::filesystem::copy_file(many + "/da.wxs", many + "/da.wxs.bak");
    const std::string inFolder = SaveDesign(many + "/folder.wxs/f.wxs", "In folder");
    const std::string next = SaveDesign(many + "/next/e.wxs", "Next");
    std::filesystem::remove(DatabaseFile());
    ScanFromMenu(many);
    expected.push_back(inFolder);
    expected.push_back(next);
    EXPECT_EQ(RecordedPaths(), expected);
    CFileDatabase database = LoadedDatabase();
    ASSERT_EQ(database.GetCount(), 14);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(std::string(database.GetRecord(i)->m_strTitle), "Title d" + std::string(1, (char)('a' + i)));
    EXPECT_STREQ(database.GetRecord(12)->m_strTitle, "In folder");
    EXPECT_STREQ(database.GetRecord(13)->m_strTitle, "Next");
}

// How the user stops the scan, pressed at its first look for input (after
// its first file): Escape, or the status window's close box.
enum class ScanStop { Escape, CloseBox };
ScanStop g_scanStop = ScanStop::Escape;
bool g_closeBoxOffered = false;

BOOL FindStoppableStatusWindow(HWND window, LPARAM found)
{
    if (GetDialogTemplateId(window) == 193 && IsWindowVisible(window))
        *reinterpret_cast<HWND*>(found) = window;
    return TRUE;
}

void StopTheScan(HWND frameWindow, UINT, UINT_PTR id, DWORD)
{
    KillTimer(frameWindow, id);
    HWND status = nullptr;
    EnumWindows(FindStoppableStatusWindow, (LPARAM)&status);
    ASSERT_NE(status, nullptr);
    g_closeBoxOffered = IsCloseButtonOffered(status) != FALSE;
    if (g_scanStop == ScanStop::Escape)
        SimulateKeyAtFocus(VK_ESCAPE);
    else
        SimulateCloseRequest(status);
}

// Escape or the close box of the scan's status window stops the scan after
// the file it is at; the file found so far is recorded and counted (the
// first of the five, a.wxs).
TEST_F(FolderScanTest, EscapeOrTheCloseBoxStopsTheScanAndKeepsWhatItFound)
{
    for (ScanStop stop : {ScanStop::Escape, ScanStop::CloseBox}) {
        SCOPED_TRACE(stop == ScanStop::Escape ? "Escape" : "close box");
        std::filesystem::remove(DatabaseFile());
        g_scanStop = stop;
        g_closeBoxOffered = false;
        SetTimer(frame->m_hWnd, 7001, 0, StopTheScan);
        ScanFromMenu(root);
        EXPECT_TRUE(g_closeBoxOffered);
        EXPECT_EQ(summary, "1 design file found.");
        EXPECT_EQ(RecordedPaths(), std::vector<std::string>{designs[0]});
    }
}

TEST_F(FolderScanTest, ADatabaseThatCannotBeSavedIsReported)
{
    std::filesystem::create_directory(DatabaseFile());
    ExpectMessageBox box("Failed to save data to file " + WindowsPathFromNative(DatabaseFile()), IDOK);
    ScanFromMenu(root);
    std::filesystem::remove(DatabaseFile());
}

TEST_F(FolderScanTest, CancellingTheFolderChangesNothing)
{
    ModalRecorder cancel;
    ASSERT_TRUE(Choose(4321));
    ASSERT_EQ(cancel.Requests().size(), 1u);
    EXPECT_EQ(cancel.Requests()[0].caption, "Scan Folder");
    EXPECT_FALSE(std::filesystem::exists(DatabaseFile()));
}

TEST(FolderScanListing, DesignFilesKeepTheirWholeNamesAndLinksAreWhatTheyLeadTo)
{
    const std::string folder = TestProgramFolder() + "/listing";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/sub.wxs");
    for (const char* name : {"b.wxs", "A.old.wxs", "c.WXS", "d.wxs.bak"})
        WriteFileBytes(folder + "/" + name, "x");
    // A link is what it leads to; a link to nothing is no design.
    std::filesystem::create_symlink(folder + "/b.wxs", folder + "/e.wxs");
    std::filesystem::create_symlink(folder + "/gone.wxs", folder + "/f.wxs");
    std::filesystem::create_directory_symlink(folder + "/sub.wxs", folder + "/g.wxs");
    const std::string windows = WindowsPathFromNative(folder);
    std::vector<std::string> names;
    for (const CString& path : ListDesignFiles(windows.c_str()))
        names.push_back(path.GetString());
    EXPECT_EQ(names, (std::vector<std::string>{windows + "\\A.old.wxs", windows + "\\b.wxs", windows + "\\c.WXS",
                                               windows + "\\e.wxs"}));
    std::vector<std::string> subfolders;
    for (const CString& path : ListSubfolders(windows.c_str()))
        subfolders.push_back(path.GetString());
    EXPECT_EQ(subfolders, (std::vector<std::string>{windows + "\\g.wxs", windows + "\\sub.wxs"}));
    std::filesystem::remove_all(folder);
}

} // namespace
