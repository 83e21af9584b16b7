// Pictures and scans in the running program: File > Import Image with a
// photograph ImageMagick makes, Convert > Acquire from SANE's test scanner
// and Convert > Select Source.
#include "platform/framework/property_sheet.h"
#include "chart/cell.h"
#include "document/open_any_file.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "foundation/view_settings.h"
#include "platform/framework/file_dialog.h"
#include "image/backdrop_picture.h"
#include "image/image_converter.h"
#include "palette/palette_access.h"
#include "platform/imaging/imaging_control.h"
#include "shell/frame_commands.h"
#include "shell/main_frame.h"
#include "shell/product.h"
#include "shell/program_files.h"
#include "shell/tavel_app.h"
#include "shell/shell_fixture.h"
#include "threads/chart_registry.h"
#include "support/dialog_driving.h"
#include "platform/windows/input_simulation.h"
#include "test_chart_settings.h"

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// SANE unloads its backends when it stops, and the test backend's reader
// may leave a buffer behind as it does; the leak checker would then report
// it from an unknown module. Kept loaded, the buffer is named by its
// library, which scripts/lsan.supp knows.
void KeepSaneTestBackendLoaded()
{
    static const bool kept = [] {
        for (const char* folder : {"/usr/lib/x86_64-linux-gnu/sane", "/usr/lib64/sane", "/usr/lib/sane"})
            if (dlopen((std::string(folder) + "/libsane-test.so.1").c_str(), RTLD_NOW | RTLD_NODELETE))
                return true;
        return false;
    }();
    (void)kept;
}

// A scanner folder of SANE's own test backend, named by SANE_CONFIG_DIR:
// with a device, two of them giving a white 50 x 30 picture in colour (127
// dots per inch over 10 x 6 mm); without, no backend at all. SANE takes the
// folder's name once, at its first start in the process, and reads the
// files in it at every start: every test of the process uses the same
// folder and only changes what is in it.
void UseSaneFolder(bool withDevice)
{
    KeepSaneTestBackendLoaded();
    static const std::string folder = TestProgramFolder() + "/sane";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/dll.conf") << (withDevice ? "test\n" : "");
    std::ofstream(folder + "/test.conf") << "number_of_devices 2\nmode Color\ndepth 8\nresolution 127\n"
                                            "test-picture \"Solid white\"\ntl_x 0\ntl_y 0\nbr_x 10\nbr_y 6\n";
    setenv("SANE_CONFIG_DIR", folder.c_str(), 1);
}

class ImagingProgramTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        UseRedBlueWhiteTestChart();
        // The Convert Image dialog, unless a test asks for the wizard.
        SetUseImportWizard(0);
    }
    void TearDown() override
    {
        unsetenv("SANE_CONFIG_DIR");
        CLead::SetSelectedSource("");
        ShellTest::TearDown();
    }
    // A cross stitch design open, with the scanner folder set up for the
    // Acquire and Select Source commands; the design.
    CTavelDoc* DesignBeforeScanning(bool withScanner)
    {
        UseSaneFolder(withScanner);
        NewDesignOfType(1);
        Pump();
        return GetActiveDocument();
    }
    // ImageMagick's rose (70 x 46 pixels) converted one stitch a pixel, in
    // colours of the red, blue and white test chart only.
    static void ExpectTheRoseInTheTestChart(CTavelDoc* document)
    {
        EXPECT_EQ(document->GetWidth(), 70);
        EXPECT_EQ(document->GetHeight(), 46);
        const std::set<COLORREF> chart = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
        const std::set<COLORREF> used = DesignColours(document);
        ASSERT_FALSE(used.empty());
        for (COLORREF colour : used)
            EXPECT_TRUE(chart.count(colour)) << std::hex << colour;
    }
    static std::set<COLORREF> DesignColours(CTavelDoc* document)
    {
        std::set<COLORREF> colours;
        for (int y = 0; y < document->GetHeight(); ++y)
            for (int x = 0; x < document->GetWidth(); ++x) {
                const CCell* cell = document->GetCellAt(x, y);
                for (int q = 0; q < 4; ++q)
                    if (cell->GetQuarter(q))
                        colours.insert(GetPaletteColourRef(cell->GetQuarter(q)));
            }
        return colours;
    }
};

// Chooses the file in the open dialog and takes the picture and the
// settings as Adjust Image and Convert Image show them.
ModalHook ChooseFile(const std::string& native)
{
    return [native](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::Dialog && (request.id == 447 || request.id == 416)) {
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        if (request.kind != ModalKind::FileDialog)
            return std::nullopt;
        static_cast<FileDialogRequest*>(request.data)->chosen = {WindowsPathFromNative(native)};
        return IDOK;
    };
}

TEST_F(ImagingProgramTest, ImportImageTurnsAPhotographIntoADesignOfTheChartsThreads)
{
    const std::string photo = TestProgramFolder() + "/rose.jpg";
    ASSERT_EQ(std::system(("convert rose: " + photo).c_str()), 0);
    ModalRecorder files(ChooseFile(photo));
    ASSERT_TRUE(Choose(4096));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_TRUE(document);
    ExpectTheRoseInTheTestChart(document);
    EXPECT_TRUE(document->NeedsSaveAs());
}

// A Targa picture (ImageMagick's rose written as .tga) opens from File >
// Open and from Convert Image alike, as a design of the picture's 70 x 46
// pixels, not as a design file that cannot be read.
TEST_F(ImagingProgramTest, ATargaPictureOpensFromFileOpenAndFromConvertImage)
{
    const std::string photo = TestProgramFolder() + "/rose.tga";
    ASSERT_EQ(std::system(("convert rose: " + photo).c_str()), 0);
    for (int command : {4001, 4096}) {
        SCOPED_TRACE(command);
        CTavelDoc* before = GetActiveDocument();
        ModalRecorder files(ChooseFile(photo));
        ASSERT_TRUE(Choose(command));
        CTavelDoc* document = GetActiveDocument();
        ASSERT_TRUE(document);
        EXPECT_NE(document, before);
        ExpectTheRoseInTheTestChart(document);
    }
}

// Where the system's ImageMagick policy forbids reading any picture, the
// imaging control cannot be made. The program is run again under such a
// policy (MAGICK_CONFIGURE_PATH) for the test below, with a bitmap made
// here.
TEST_F(ImagingProgramTest, WhereImageMagickMayReadNoPictureTheProgramsOwnReadersServe)
{
    const std::string folder = TestProgramFolder() + "/nopictures";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/policy.xml") << "<policymap>\n  <policy domain=\"coder\" rights=\"none\" pattern=\"*\" />\n"
                                             "</policymap>\n";
    const std::string bmp = TestProgramFolder() + "/stripes.bmp";
    // Red, blue / white, red: 2 x 2.
    std::ofstream(TestProgramFolder() + "/stripes.ppm") << "P3 2 2 255\n255 0 0  0 0 255\n255 255 255  255 0 0\n";
    ASSERT_EQ(std::system(("convert " + TestProgramFolder() + "/stripes.ppm -type TrueColor BMP3:" + bmp).c_str()), 0);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "MAGICK_CONFIGURE_PATH='" + folder + "' TAVEL_IMAGING_OFF_INNER='" + bmp + "' '" +
                                self + "' --gtest_filter=ImagingProgramTest.ImagingOffInner >'" + folder +
                                "/inner.log' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream log(folder + "/inner.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[  PASSED  ] 1 test"), std::string::npos) << text;
}

// Run by the test above. The first Convert Image finds no imaging control:
// dialog 268 says so (its check box stores "DontDisplayControl1" at once)
// and the import ends with "File/scanning control not enabled"; from then
// on the program offers only the pictures it reads itself and reads the
// bitmap with its own reader, each pixel a stitch of the nearest thread.
TEST_F(ImagingProgramTest, ImagingOffInner)
{
    const char* bmp = std::getenv("TAVEL_IMAGING_OFF_INNER");
    if (!bmp)
        GTEST_SKIP() << "run by the test above under a policy that forbids every picture";
    ASSERT_FALSE(CLead::CanBeMade());
    int failedDialogs = 0;
    std::vector<std::string> firstFilters;
    auto answer = [&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::Dialog && request.id == 268) {
            ++failedDialogs;
            SimulateClick(GetDlgItem(request.window, 1573));
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        if (request.kind == ModalKind::FileDialog) {
            auto* files = static_cast<FileDialogRequest*>(request.data);
            if (!files->filters.empty())
                firstFilters.push_back(files->filters[0].label);
        }
        return ChooseFile(bmp)(request);
    };
    {
        ExpectMessageBox box("File/scanning control not enabled", IDOK);
        ModalRecorder files(answer);
        ASSERT_TRUE(Choose(4096));
    }
    EXPECT_EQ(failedDialogs, 1);
    EXPECT_EQ(GetDontDisplayControl1(), 1);
    EXPECT_EQ(GetRefreshOLE(), 0);
    EXPECT_FALSE(CanUseImagingControl());
    {
        ModalRecorder files(answer);
        ASSERT_TRUE(Choose(4096));
    }
    EXPECT_EQ(firstFilters, (std::vector<std::string>{"Common Graphic Files", "Bitmap Files (*.BMP)"}));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_TRUE(document);
    ASSERT_EQ(document->GetWidth(), 2);
    ASSERT_EQ(document->GetHeight(), 2);
    const COLORREF expected[2][2] = {{RGB(255, 0, 0), RGB(0, 0, 255)}, {RGB(255, 255, 255), RGB(255, 0, 0)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(GetPaletteColourRef(document->GetCellAt(x, y)->GetTopLeft()), expected[y][x]) << x << "," << y;
    GetTavelApp()->SetImagingAvailable(TRUE);
}

TEST_F(ImagingProgramTest, TheWizardTurnsAPhotographIntoADesignOfTheChartsThreads)
{
    const std::string photo = TestProgramFolder() + "/rose.png";
    ASSERT_EQ(std::system(("convert rose: " + photo).c_str()), 0);
    SetUseImportWizard(1);
    std::vector<std::string> pages;
    ModalRecorder files([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::Dialog && request.caption == "Convert Wizard") {
            auto* sheet = static_cast<CPropertySheet*>(CWnd::FromHandle(request.window));
            // A landscape photograph matched to the test chart, in at most
            // ten colours.
            SimulateClick(GetDlgItem(sheet->GetActivePage()->m_hWnd, 1546));
            for (int i = 0; i < 12 && !IsWindowVisible(GetDlgItem(request.window, ID_WIZFINISH)); ++i) {
                HWND page = sheet->GetActivePage()->m_hWnd;
                char caption[96] = "";
                GetWindowText(page, caption, sizeof caption);
                pages.push_back(caption);
                if (pages.back() == "Convert Wizard - Colour Match") {
                    HWND chart = GetDlgItem(page, 1073);
                    SendMessage(chart, CB_SETCURSEL,
                                (WPARAM)SendMessage(chart, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "Test Chart"), 0);
                }
                if (pages.back() == "Convert Wizard - Number of Colours") {
                    SimulateClick(GetDlgItem(page, 2060));
                    SetWindowText(GetDlgItem(page, 1362), "10");
                }
                SimulateClick(GetDlgItem(request.window, ID_WIZNEXT));
            }
            SimulateClick(GetDlgItem(request.window, ID_WIZFINISH));
            return ID_WIZFINISH;
        }
        return ChooseFile(photo)(request);
    });
    ASSERT_TRUE(Choose(4096));
    EXPECT_EQ(pages, (std::vector<std::string>{"Convert Wizard - Type of Image", "Convert Wizard - Convert Area",
                                               "Convert Wizard - Colour Match", "Convert Wizard - Set Design Size",
                                               "Convert Wizard - Number of Colours", "Convert Wizard - Dither",
                                               "Convert Wizard - Select Important Colours"}));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_TRUE(document);
    ExpectTheRoseInTheTestChart(document);
    ASSERT_TRUE(document->GetConversionSettings());
    EXPECT_EQ(document->GetConversionSettings()->GetNumCols(), 10);
    EXPECT_EQ(document->GetConversionSettings()->GetPictureType(), 1);
}

TEST_F(ImagingProgramTest, AcquireScansFromTheTestScannerIntoANewDesign)
{
    CTavelDoc* first = DesignBeforeScanning(true);
    ModalRecorder adjust(ChooseFile(""));
    ASSERT_TRUE(Choose(4100));
    CTavelDoc* scanned = GetActiveDocument();
    ASSERT_TRUE(scanned);
    EXPECT_NE(scanned, first);
    EXPECT_EQ(scanned->GetWidth(), 50);
    EXPECT_EQ(scanned->GetHeight(), 30);
    EXPECT_EQ(DesignColours(scanned), (std::set<COLORREF>{RGB(255, 255, 255)}));
    // A scan has no file of its own: the design needs a name.
    EXPECT_TRUE(scanned->GetPathName().IsEmpty());
}

// Acquire leaves its converter with the scanned design: its conversion
// settings hold the scan's 50 x 30 pixels (10 x 6 mm at 127 dots an inch,
// the test scanner's settings).
TEST_F(ImagingProgramTest, AcquireLeavesItsConverterWithTheScannedDesign)
{
    DesignBeforeScanning(true);
    ModalRecorder adjust(ChooseFile(""));
    ASSERT_TRUE(Choose(4100));
    CTavelDoc* scanned = GetActiveDocument();
    ASSERT_TRUE(scanned);
    CImageConverter* converter = scanned->GetConversionSettings();
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(converter->GetImageWidth(), 50);
    EXPECT_EQ(converter->GetImageHeight(), 30);
}

// Acquire as Backdrop (the lace product's Backdrop menu) scans under the
// open design: no new design, the design keeps its size and has no
// conversion settings of its own, and its backdrop holds the scan's 50 x 30
// white pixels (the test scanner's page), at 2 pixels a stitch (typed in
// the backdrop's dialog) 25 x 15 cells.
TEST_F(ImagingProgramTest, AcquireAsBackdropScansUnderTheOpenDesign)
{
    SetProductIdentity(kProductLace);
    CTavelDoc* first = DesignBeforeScanning(true);
    PostMenuRebuild();
    Pump();
    const int width = first->GetWidth(), height = first->GetHeight();
    ModalRecorder adjust(ChooseFile(""));
    ModalRecorder scale(DriveDialog(2224, [](HWND dialog) { SetWindowText(GetDlgItem(dialog, 116), "2"); }));
    const bool chosen = Choose(4359);
    SetProductIdentity(kProductCrossStitch);
    ASSERT_TRUE(chosen);
    ASSERT_EQ(GetActiveDocument(), first);
    EXPECT_EQ(first->GetWidth(), width);
    EXPECT_EQ(first->GetHeight(), height);
    EXPECT_EQ(first->GetConversionSettings(), nullptr);
    CBackdropPicture* backdrop = first->GetBackdrop();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->GetPixelWidth(), 50);
    EXPECT_EQ(backdrop->GetPixelHeight(), 30);
    EXPECT_EQ(backdrop->GetWidth(), 25.0);
    EXPECT_EQ(backdrop->GetHeight(), 15.0);
    int red = -1, green = -1, blue = -1;
    ASSERT_TRUE(backdrop->GetPixel(49, 29, &red, &green, &blue));
    EXPECT_EQ(red + green + blue, 3 * 255);
}

TEST_F(ImagingProgramTest, WithoutAScannerAcquireAndSelectSourceSaySo)
{
    CTavelDoc* first = DesignBeforeScanning(false);
    {
        ExpectMessageBox box("TWAIN device was not ready", IDOK);
        box.Then("TWAIN device was not ready", IDOK);
        ASSERT_TRUE(Choose(4100));
        ASSERT_TRUE(Choose(4101));
    }
    EXPECT_EQ(GetActiveDocument(), first);
}

// With scanning off (the imaging kit's scanner control could not be made)
// Acquire and Select Source say so: the lace product's Backdrop menu keeps
// Acquire as Backdrop, and the commands that arrive without a menu item
// answer alike.
TEST_F(ImagingProgramTest, WithScanningOffAcquireAndSelectSourceSaySo)
{
    SetProductIdentity(kProductLace);
    DesignBeforeScanning(false);
    GetTavelApp()->SetImagingAvailable(FALSE);
    PostMenuRebuild();
    Pump();
    const std::string text = "Scanning options not available in this version";
    {
        ExpectMessageBox box(text, IDOK);
        EXPECT_TRUE(Choose(4359));
    }
    for (int command : {4100, 4101, 4363}) {
        ExpectMessageBox box(text, IDOK);
        SendFrameCommand(command);
        EXPECT_EQ(box.Seen().size(), 1u) << command;
    }
    GetTavelApp()->SetImagingAvailable(TRUE);
    SetProductIdentity(kProductCrossStitch);
}

TEST_F(ImagingProgramTest, SelectSourceListsTheScannersAndKeepsTheChoice)
{
    DesignBeforeScanning(true);
    std::vector<std::string> listed;
    ScopedModalHook drive(DriveDialog(IMAGING_SOURCE_DIALOG, [&listed](HWND dialog) {
        HWND list = GetDlgItem(dialog, 100);
        for (int i = 0; i < (int)SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
            char text[64] = {};
            SendMessage(list, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
            listed.push_back(text);
        }
        SendMessage(list, LB_SETCURSEL, 1, 0);
    }));
    ASSERT_TRUE(Choose(4101));
    EXPECT_EQ(listed, (std::vector<std::string>{"test:0", "test:1"}));
    EXPECT_EQ(CLead::GetSelectedSource(), "test:1");
}

TEST_F(ImagingProgramTest, ConvertImageDialogWithItsPreviewConvertsAnUnknownPhotograph)
{
    // A photograph the tests know nothing of, made by ImageMagick now.
    const std::string photo = TestProgramFolder() + "/logo.png";
    ASSERT_EQ(std::system(("convert logo: -resize 80x60! " + photo).c_str()), 0);
    SetUseImportWizard(0);
    int dialogs = 0, marked = 0;
    ModalRecorder files([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::Dialog && request.id == 416) {
            ++dialogs;
            // Shown once, after the preview round: BeginImage shows it only
            // with a preview design when the caller can preview.
            HWND chart = GetDlgItem(request.window, 1073);
            const int at = (int)SendMessage(chart, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "Test Chart");
            EXPECT_GE(at, 0);
            SendMessage(chart, CB_SETCURSEL, (WPARAM)at, 0);
            // Half the picture's width in stitches.
            HWND wide = GetDlgItem(request.window, 2054);
            SetWindowText(wide, "40");
            SendMessage(request.window, WM_COMMAND, MAKEWPARAM(2054, EN_KILLFOCUS), (LPARAM)wide);
            SimulateClick(GetDlgItem(request.window, 1299));
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        if (request.kind == ModalKind::Dialog && request.id == 4490) {
            // The important colours sprayed in the middle of the picture.
            ++marked;
            // The dialog's first timer tick builds the panel's picture.
            SendMessage(request.window, WM_TIMER, 1, 0);
            HWND panel = GetDlgItem(request.window, 1453);
            RECT client{};
            GetClientRect(panel, &client);
            SendMessage(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right / 2, client.bottom / 2));
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        return ChooseFile(photo)(request);
    });
    ASSERT_TRUE(Choose(4096));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(marked, 1);
    CTavelDoc* document = GetActiveDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetWidth(), 40);
    EXPECT_EQ(document->GetHeight(), 30);
    const std::set<COLORREF> chart = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
    const std::set<COLORREF> used = DesignColours(document);
    ASSERT_FALSE(used.empty());
    for (COLORREF colour : used)
        EXPECT_TRUE(chart.count(colour)) << std::hex << colour;
    SetUseImportWizard(1);
}

TEST_F(ImagingProgramTest, MarkingImportantColoursShowsTheNewDesignWhole)
{
    // Select Important Colours runs once the picture is read; when it
    // closes the main window is asked for View > Full View, so the new
    // 4 x 4 design fills the view: at least an eighth of the view's
    // smaller side a cell (its own two-cell margins and the rulers
    // included), where a new design's cells are a few pixels.
    const std::string picture = TestProgramFolder() + "/marked.bmp";
    ASSERT_EQ(std::system(("convert -size 2x4 xc:red -size 2x4 xc:blue +append -type TrueColor BMP3:" + picture).c_str()),
              0);
    SetImportInt("SelectArea", 1, 0);
    std::vector<UINT> shown;
    {
        ModalRecorder files([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::FileDialog) {
                static_cast<FileDialogRequest*>(request.data)->chosen = {WindowsPathFromNative(picture)};
                return IDOK;
            }
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            shown.push_back(request.id);
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        });
        ASSERT_TRUE(Choose(4096));
    }
    SetImportInt("SelectArea", 0, 0);
    EXPECT_NE(std::find(shown.begin(), shown.end(), 4490u), shown.end());
    CTavelView* view = GetActiveView();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->GetDocument()->GetWidth(), 4);
    RECT client{};
    GetClientRect(view->m_hWnd, &client);
    EXPECT_GE(view->GetCellWidth(), std::min(client.right, client.bottom) / 8);
}

} // namespace

namespace {

// A little-endian 8-bit grey TIFF of 2 x 3 pixels (black is zero) in one
// uncompressed strip, of which the file holds only the first row's two
// bytes, both white.
std::vector<unsigned char> ShortGreyTiff()
{
    std::vector<unsigned char> file = {'I', 'I', 42, 0, 8, 0, 0, 0};
    auto put = [&](unsigned v, int n) {
        for (int i = 0; i < n; ++i)
            file.push_back((unsigned char)(v >> (8 * i)));
    };
    const int entries = 9;
    const unsigned dataAt = 8 + 2 + entries * 12 + 4;
    put(entries, 2);
    auto entry = [&](int tag, int type, unsigned value) {
        put((unsigned)tag, 2);
        put((unsigned)type, 2);
        put(1, 4);
        put(value, 4);
    };
    entry(256, 3, 2);
    entry(257, 3, 3);
    entry(258, 3, 8);
    entry(259, 3, 1);
    entry(262, 3, 1);
    entry(273, 4, dataAt);
    entry(277, 3, 1);
    entry(278, 3, 3);
    entry(279, 4, 6);
    put(0, 4);
    file.push_back(255);
    file.push_back(255);
    return file;
}

TEST_F(ImagingProgramTest, ATiffThatEndsEarlyLeavesTheRowsItLacksEmptyWithoutAMessage)
{
    // The first row is white stitches; the two rows the file lacks have
    // no stitches at all (before, black stitches), and a short read of
    // uncompressed data asks nothing of the user. The program's own reader
    // takes the file when the imaging control is turned off.
    const std::string tif = TestProgramFolder() + "/short.tif";
    const std::vector<unsigned char> bytes = ShortGreyTiff();
    std::ofstream(tif, std::ios::binary).write((const char*)bytes.data(), (std::streamsize)bytes.size());
    CString path;
    GetProgramFilePath(&path, "short.tif");
    SetImportDialogsEnabled(FALSE);
    GetTavelApp()->SetImagingAvailable(FALSE);
    const BOOL opened = OpenDesignFile(path, 0);
    GetTavelApp()->SetImagingAvailable(TRUE);
    SetImportDialogsEnabled(TRUE);
    ASSERT_TRUE(opened);
    CTavelDoc* document = GetActiveDocument();
    ASSERT_TRUE(document);
    ASSERT_EQ(document->GetWidth(), 2);
    ASSERT_EQ(document->GetHeight(), 3);
    for (int x = 0; x < 2; ++x) {
        ASSERT_NE(document->GetCellAt(x, 0)->GetTopLeft(), 0) << x;
        EXPECT_EQ(GetPaletteColourRef(document->GetCellAt(x, 0)->GetTopLeft()), RGB(255, 255, 255)) << x;
        for (int y = 1; y < 3; ++y)
            EXPECT_EQ(*document->GetCellAt(x, y), CCell()) << x << "," << y;
    }
}

} // namespace

namespace {

// File > Open of a BMP, TIFF or PCX picture (made by ImageMagick, 4 x 2
// pixels) goes through the imaging control, which asks Adjust Image before
// Convert Image; with the control turned off the program's own reader takes
// the file and only Convert Image is asked. Both give a 4 x 2 design.
TEST_F(ImagingProgramTest, BmpTiffAndPcxPicturesGoThroughTheImagingControlWhenItIsThere)
{
    struct Picture {
        const char* name;
        const char* convertTo;
    };
    const Picture pictures[] = {
        {"open.bmp", "-type TrueColor BMP3:"},
        {"open.tif", "-depth 8 -type TrueColor -compress None TIFF:"},
        {"open.pcx", "-type Palette PCX:"},
    };
    for (const Picture& picture : pictures) {
        const std::string file = TestProgramFolder() + "/" + picture.name;
        ASSERT_EQ(std::system(("convert -size 4x2 xc:red " + std::string(picture.convertTo) + file).c_str()), 0);
        CString path;
        GetProgramFilePath(&path, picture.name);
        for (BOOL available : {TRUE, FALSE}) {
            SCOPED_TRACE(std::string(picture.name) + (available ? " with the control" : " without it"));
            GetTavelApp()->SetImagingAvailable(available);
            std::vector<int> asked;
            ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
                if (request.kind != ModalKind::Dialog)
                    return std::nullopt;
                asked.push_back((int)request.id);
                if (request.id == 416)
                    SimulateClick(GetDlgItem(request.window, IDOK));
                return IDOK;
            });
            ASSERT_TRUE(OpenDesignFile(path, 0));
            GetTavelApp()->SetImagingAvailable(TRUE);
            const std::vector<int> expected = available ? std::vector<int>{447, 416} : std::vector<int>{416};
            EXPECT_EQ(asked, expected);
            CTavelDoc* document = GetActiveDocument();
            ASSERT_TRUE(document);
            EXPECT_EQ(document->GetWidth(), 4);
            EXPECT_EQ(document->GetHeight(), 2);
        }
    }
}

} // namespace
