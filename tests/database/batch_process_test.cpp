// Batch Process from the browser window's File button: the steps run over
// every selected file, each result saved beside its source or in the
// chosen folder, never over an existing file without asking.
#include "database_fixture.h"

#include "database/batch_process.h"
#include "database/browser/browser_wnd.h"
#include "database/browser/thumbnail_item.h"
#include "document/open_any_file.h"
#include "document/open_designs.h"
#include "foundation/settings_file.h"
#include "platform/base/files.h"
#include "platform/framework/print_dialog.h"
#include "platform/gdi/printers.h"
#include "motifs/motif_files.h"
#include "support/dialog_driving.h"
#include "support/grey_bitmap.h"
#include "support/pdf_pages.h"
#include "view/tavel_view.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(BatchOutputPathTest, TheResultIsADesignFileBesideItsSourceOrInTheFolder)
{
    struct Case {
        const char* source;
        const char* folder;
        const char* output;
    };
    const Case cases[] = {
        {"C:\\Designs\\rose.wxs", "", "C:\\Designs\\rose.wxs"},
        {"C:\\Designs\\rose.old.xsd", "", "C:\\Designs\\rose.old.wxs"},
        {"C:\\Designs\\rose.xsd", "C:\\Out", "C:\\Out\\rose.wxs"},
        {"C:\\Designs\\rose.xsd", "C:\\Out\\", "C:\\Out\\rose.wxs"},
        // A name without extension in a folder with a point keeps its
        // folder and its name.
        {"C:\\My.Designs\\rose", "", "C:\\My.Designs\\rose.wxs"},
        {"C:\\My.Designs\\rose", "D:\\Out", "D:\\Out\\rose.wxs"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(std::string(BatchOutputPath(test.source, test.folder)), test.output) << test.source;
}

class BatchProcessTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        folder = TestProgramFolder() + "/batch";
        fs::remove_all(folder);
        fs::create_directories(folder + "/out");
    }
    void TearDown() override
    {
        DatabaseTest::TearDown();
        fs::remove_all(folder);
        fs::remove(TestProgramFolder() + "/filehdr.dat");
        fs::remove(TestProgramFolder() + "/filedat.dat");
    }

    // Browses the folder (for the files the pattern names, when given),
    // selects every file and runs Batch Process with the dialog set by set
    // (and OK).
    void RunBatch(const std::function<void(HWND)>& set, const char* pattern = nullptr)
    {
        OpenedBeforeFrom(0, folder);
        ASSERT_TRUE(Choose(4746));
        CBrowserWnd* browser = GetActiveView()->GetBrowserWindow();
        ASSERT_NE(browser, nullptr);
        if (pattern) {
            // Typed into the file name box and taken with OK.
            SetDlgItemText(browser->m_hWnd, 1007, pattern);
            SendMessage(browser->m_hWnd, WM_COMMAND, MAKEWPARAM(1007, EN_CHANGE), (LPARAM)GetDlgItem(browser->m_hWnd, 1007));
            SendMessage(browser->m_hWnd, WM_COMMAND, IDOK, 0);
            Pump();
        }
        for (CThumbnailItem* item : browser->GetShownItems())
            item->SetSelected(TRUE);
        ScopedModalHook dialog(DriveDialog(359, set));
        ModalRecorder menu([](const ModalRequest& request) -> std::optional<INT_PTR> {
            return request.kind == ModalKind::PopupMenu ? std::optional<INT_PTR>(2196) : std::nullopt;
        });
        SimulateClick(GetDlgItem(browser->m_hWnd, 2818));
        Pump();
    }

    // The number of the last colour of a design file's palette.
    static int LastColourOf(const std::string& path)
    {
        CTavelDoc* before = GetActiveDocument();
        if (!OpenDesignFile(path.c_str(), OPEN_HIDDEN))
            return -1;
        CTavelDoc* loaded = GetActiveDocument();
        const int last = loaded->GetLastColourIndex();
        SetActiveDocument(before, TRUE);
        delete loaded;
        return last;
    }

    std::string folder;
};

TEST_F(BatchProcessTest, DesignsAreSavedIntoTheFolderWithTheirUnusedColoursRemoved)
{
    const std::string rose = SaveDesign(folder + "/rose.wxs", "Rose");
    const std::string tulip = SaveDesign(folder + "/tulip.wxs", "Tulip");
    WriteFileBytes(folder + "/broken.wxs", "not a design");
    ASSERT_GT(LastColourOf(rose), 1);
    const std::string before = ReadFileBytes(folder + "/rose.wxs");
    std::vector<std::string> messages;
    ModalRecorder boxes([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::MessageBox)
            return std::nullopt;
        messages.push_back(request.text);
        return IDYES;
    });
    RunBatch([&](HWND dialog) {
        // The defaults: every step but printing, beside the source.
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1759), (UINT)BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1760), (UINT)BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1762), (UINT)BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1763), (UINT)BST_UNCHECKED);
        EXPECT_EQ(DialogItemText(dialog, 1887), "DMC,Anchor,Madeira");
        EXPECT_EQ(DialogItemText(dialog, 1886), "");
        CheckDlgButton(dialog, 1762, BST_UNCHECKED);
        SetDlgItemText(dialog, 1886, WindowsPathFromNative(folder + "/out").c_str());
    });
    // The file that does not open is skipped without a word.
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(fs::exists(folder + "/out/broken.wxs"));
    EXPECT_EQ(LastColourOf(WindowsPathFromNative(folder + "/out/rose.wxs")), 1);
    EXPECT_EQ(LastColourOf(WindowsPathFromNative(folder + "/out/tulip.wxs")), 1);
    EXPECT_EQ(ReadFileBytes(folder + "/rose.wxs"), before);
    // OK kept the choices.
    EXPECT_EQ(GetSettingInt("BatchProcess", "ThreadNumbers", 1), 0);
    EXPECT_EQ(std::string(GetSettingString("BatchProcess", "Folder", "")), WindowsPathFromNative(folder + "/out"));
    (void)tulip;
}

// Pictures and motif files in the run are converted or read as when they
// are opened, without windows, and saved as design files beside them: a
// BMP of 6 x 4 grey pixels and a motif of 5 x 3 cells. The run leaves no
// window behind.
TEST_F(BatchProcessTest, PicturesAndMotifFilesAreConvertedAndSavedAsDesigns)
{
    WriteFileBytes(folder + "/grey.bmp", GreyBmp(6, 4));
    {
        CDesign motif;
        motif.AllocateGrid(5, 3);
        motif.SetCellAt(1, 1, CCell(1));
        CStream* stream = OpenStream(WindowsPathFromNative(folder + "/leaf.wsy").c_str(), 0x11, TRUE);
        ASSERT_TRUE(stream);
        ASSERT_TRUE(WriteMotifStream(stream, &motif));
        ASSERT_GE(CloseStream(stream), 0);
    }
    RunBatch([](HWND) {}, "*.*");
    // Only the browser's window is open.
    for (CTavelDoc* open : OpenDesigns())
        EXPECT_EQ(open->GetDesignType(), GetActiveDocument()->GetDesignType()) << (const char*)open->GetTitleText();
    struct Made {
        const char* name;
        int width, height;
    };
    for (const Made& made : {Made{"grey.wxs", 6, 4}, Made{"leaf.wxs", 5, 3}}) {
        CTavelDoc* before = GetActiveDocument();
        ASSERT_TRUE(OpenDesignFile(WindowsPathFromNative(folder + "/" + made.name).c_str(), OPEN_HIDDEN)) << made.name;
        CTavelDoc* loaded = GetActiveDocument();
        EXPECT_EQ(loaded->GetWidth(), made.width) << made.name;
        EXPECT_EQ(loaded->GetHeight(), made.height) << made.name;
        SetActiveDocument(before, TRUE);
        delete loaded;
    }
}

// The output folder is typed and shown as the system writes it; the
// setting keeps the program's form, and the next run shows the folder
// again as it was typed.
TEST_F(BatchProcessTest, TheFolderIsTypedAndShownAsTheSystemWritesIt)
{
    SaveDesign(folder + "/rose.wxs", "Rose");
    RunBatch([&](HWND dialog) { SetDlgItemText(dialog, 1886, (folder + "/out").c_str()); });
    EXPECT_TRUE(fs::exists(folder + "/out/rose.wxs"));
    EXPECT_EQ(std::string(GetSettingString("BatchProcess", "Folder", "")), WindowsPathFromNative(folder + "/out"));
    fs::remove(folder + "/out/rose.wxs");
    std::string shown;
    RunBatch([&](HWND dialog) { shown = DialogItemText(dialog, 1886); });
    EXPECT_EQ(shown, folder + "/out");
}

// Saving beside the source means replacing it: only when the user agrees.
TEST_F(BatchProcessTest, TheSourceIsReplacedOnlyWhenTheUserAgrees)
{
    const std::string rose = SaveDesign(folder + "/rose.wxs", "Rose");
    const std::string before = ReadFileBytes(folder + "/rose.wxs");
    std::vector<std::string> asked;
    INT_PTR answer = IDNO;
    ModalRecorder boxes([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::MessageBox)
            return std::nullopt;
        asked.push_back(request.text);
        return answer;
    });
    auto beside = [](HWND dialog) {
        CheckDlgButton(dialog, 1762, BST_UNCHECKED);
        SetDlgItemText(dialog, 1886, "");
    };
    RunBatch(beside);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], rose + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(ReadFileBytes(folder + "/rose.wxs"), before);
    answer = IDYES;
    RunBatch(beside);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_NE(ReadFileBytes(folder + "/rose.wxs"), before);
    EXPECT_EQ(LastColourOf(rose), 1);
}

// The status window names each design as it is processed: its second
// line reads "File i of n: " and the path, read here when the question
// about replacing that design is asked.
TEST_F(BatchProcessTest, TheStatusLineCountsTheDesignsAsTheyAreProcessed)
{
    const std::string rose = SaveDesign(folder + "/rose.wxs", "Rose");
    const std::string tulip = SaveDesign(folder + "/tulip.wxs", "Tulip");
    std::vector<std::string> lines;
    ModalRecorder boxes([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::MessageBox)
            return std::nullopt;
        HWND status = nullptr;
        EnumWindows(
            [](HWND window, LPARAM found) -> BOOL {
                char caption[64] = "";
                GetWindowText(window, caption, sizeof caption);
                if (std::string(caption) != "Processing items")
                    return TRUE;
                *reinterpret_cast<HWND*>(found) = window;
                return FALSE;
            },
            (LPARAM)&status);
        char second[512] = "";
        if (status)
            GetDlgItemText(status, 1250, second, sizeof second);
        lines.push_back(second);
        return IDNO;
    });
    RunBatch([](HWND dialog) {
        CheckDlgButton(dialog, 1762, BST_UNCHECKED);
        SetDlgItemText(dialog, 1886, "");
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"File 1 of 2: " + rose, "File 2 of 2: " + tulip}));
}

// With Print set the printer is asked for once for the whole run, and
// every design prints its pages.
TEST_F(BatchProcessTest, ThePrinterIsChosenOnceAndEveryDesignIsPrinted)
{
    // New designs stitched all over: rose 100 x 70, tulip 50 x 70.
    const auto fill = [](int width) {
        return [width](CTavelDoc* document) {
            for (int y = 0; y < 70; ++y)
                for (int x = 0; x < width; ++x)
                    document->SetCellAt(x, y, CCell(1));
        };
    };
    SaveNewDesign(4093, folder + "/rose.wxs", fill(100));
    SaveNewDesign(4093, folder + "/tulip.wxs", fill(50));
    const std::string pdf = folder + "/batch.pdf", second = folder + "/batch-2.pdf";
    int printDialogs = 0;
    ModalRecorder printer([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::PrintDialog)
            return std::nullopt;
        ++printDialogs;
        auto* answer = static_cast<PrintDialogRequest*>(request.data);
        answer->printer = PdfPrinterName;
        answer->outputFile = WindowsPathFromNative(pdf);
        return IDOK;
    });
    RunBatch([&](HWND dialog) {
        CheckDlgButton(dialog, 1762, BST_UNCHECKED);
        CheckDlgButton(dialog, 1763, BST_CHECKED);
        SetDlgItemText(dialog, 1886, WindowsPathFromNative(folder + "/out").c_str());
    });
    EXPECT_EQ(printDialogs, 1);
    // Each design is a job of its own; the PDF printer writes the first to
    // the chosen file and the second to one named after it, so neither
    // replaces the other. Worked by hand for A4 (595 x 842 points,
    // pdfinfo), as a new design prints: 8.27 inches less a quarter inch at
    // each edge and a quarter inch for the grid numbers leaves 7.27 inches,
    // 72 squares at ten an inch, 70 beside the overlap of 2, so rose's 100
    // columns take ceil(98 / 70) = 2 pages across, the 70 rows (7 inches)
    // one page down, then the key's page; tulip's 50 columns fit one page
    // with its one-colour key below the 7 inches of squares (11.69 inches
    // less the margins leave 3.9 inches).
    EXPECT_EQ(PdfPageCount(pdf), 3);
    EXPECT_EQ(PdfPageCount(second), 1);
    // Each key names its own design's size.
    const std::string first = CommandOutput("pdftotext '" + pdf + "' - 2>&1");
    const std::string next = CommandOutput("pdftotext '" + second + "' - 2>&1");
    EXPECT_NE(first.find("Stitch Count 100 x 70"), std::string::npos) << first;
    EXPECT_NE(next.find("Stitch Count 50 x 70"), std::string::npos) << next;
    EXPECT_FALSE(fs::exists(folder + "/batch-3.pdf"));
    EXPECT_TRUE(fs::exists(folder + "/out/rose.wxs"));
    EXPECT_TRUE(fs::exists(folder + "/out/tulip.wxs"));
}

} // namespace

namespace {

// The browser has no chart to edit: its menu bar is the frame's own (File,
// Window, Help), before and after a batch run, and its caption stays.
TEST_F(BatchProcessTest, TheBrowserKeepsItsOwnMenusAndCaptionThroughARun)
{
    SaveDesign(folder + "/rose.wxs", "Rose");
    WriteFileBytes(folder + "/broken.wxs", "not a design");
    OpenedBeforeFrom(0, folder);
    ASSERT_TRUE(Choose(4746));
    Pump();
    const std::vector<std::string> frameMenus = {"&File", "&Window", "&Help"};
    EXPECT_EQ(TopLevelTexts(), frameMenus);
    EXPECT_TRUE(MenuIds().count(4746));
    char caption[200] = {};
    GetWindowText(frame->m_hWnd, caption, sizeof caption);
    const std::string before = caption;
    EXPECT_NE(before.find(" - [Browser]"), std::string::npos) << before;
    RunBatch([&](HWND dialog) { SetDlgItemText(dialog, 1886, WindowsPathFromNative(folder + "/out").c_str()); });
    Pump();
    EXPECT_TRUE(fs::exists(folder + "/out/rose.wxs"));
    EXPECT_EQ(TopLevelTexts(), frameMenus);
    GetWindowText(frame->m_hWnd, caption, sizeof caption);
    EXPECT_EQ(std::string(caption), before);
    // An ordinary design made active again has its full menu back.
    ASSERT_TRUE(Choose(4093));
    Pump();
    const std::vector<std::string> designMenus = TopLevelTexts();
    EXPECT_NE(std::find(designMenus.begin(), designMenus.end(), "&Edit"), designMenus.end());
}

} // namespace
