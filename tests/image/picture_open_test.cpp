// File > Open of a picture: the picture becomes a new design whose colours
// are the threads of the chart the settings name (a chart the test makes),
// which keeps its conversion settings and needs a name before it is saved.
#include "document/open_any_file.h"

#include "chart/cell.h"
#include "document/design_windows.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "image/image_converter.h"
#include "image/picture_readers.h"
#include "shell/tavel_app.h"
#include "platform/framework/property_sheet.h"
#include "platform/windows/input_simulation.h"
#include "palette/palette_access.h"
#include "palette/palette_bar.h"
#include "shell/document_bridge.h"
#include "shell/backdrop_commands.h"
#include "shell/program_files.h"
#include "resources/dialog_templates.h"
#include "support/dialog_driving.h"
#include "support/metafile_bytes.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"
#include "test_chart_settings.h"
#include "threads/chart_registry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class PictureOpenTest : public DesignWindowsTest {
protected:
    void SetUp() override
    {
        DesignWindowsTest::SetUp();
        UseRedBlueWhiteTestChart();
    }
};

TEST_F(PictureOpenTest, ABitmapOpensAsADesignOfTheChartsThreads)
{
    const std::string ppm = TestProgramFolder() + "/photo.ppm";
    std::ofstream(ppm) << "P3 4 2 255\n255 0 0  250 10 10  0 0 255  10 10 240\n"
                          "255 255 255  245 245 245  255 0 0  0 0 255\n";
    const std::string bmp = TestProgramFolder() + "/photo.bmp";
    ASSERT_EQ(std::system(("convert " + ppm + " -type TrueColor BMP3:" + bmp).c_str()), 0);
    CString path;
    GetProgramFilePath(&path, "photo.bmp");
    // Converted as the Convert Image dialog shows the settings, the
    // picture taken as the imaging control's Adjust Image shows it.
    RegisterProgramDialogTemplates();
    SetUseImportWizard(0);
    ScopedModalHook convert(PastAdjustImage(DriveDialog(416, [](HWND) {})));
    ASSERT_TRUE(OpenDesignFile(path, 0));
    ASSERT_EQ(Documents().size(), 1u);
    CTavelDoc* document = GetActiveDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetWidth(), 4);
    EXPECT_EQ(document->GetHeight(), 2);
    // Every cell shows the thread nearest its pixel.
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), white = RGB(255, 255, 255);
    const COLORREF expected[2][4] = {{red, red, blue, blue}, {white, white, red, blue}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const CCell* cell = document->GetCellAt(x, y);
            ASSERT_TRUE(cell->IsUniform()) << x << "," << y;
            EXPECT_EQ(GetPaletteColourRef(cell->GetTopLeft()), expected[y][x]) << x << "," << y;
        }
    EXPECT_EQ(document->GetLastColourIndex(), 3);
    // Saving asks for a name: the picture is never written over.
    EXPECT_TRUE(document->NeedsSaveAs());
    ASSERT_TRUE(document->GetConversionSettings());
    EXPECT_EQ(document->GetConversionSettings()->GetChartName(), CString("Test Chart"));
    // The design remembers the user's picture, kept and saved with it, so
    // Convert > Reconvert can read it again.
    CString source;
    EXPECT_TRUE(document->GetConversionSettings()->GetSourcePicture(source));
    EXPECT_EQ(std::string(source), std::string(path));
    EXPECT_TRUE(CanReconvertActiveDesign());
}

TEST_F(PictureOpenTest, ChoosingTheDialogInTheWizardConvertsIntoANewDesignNotTheOpenOne)
{
    const std::string bmp = TestProgramFolder() + "/wizard.bmp";
    ASSERT_EQ(std::system(("convert -size 4x2 xc:red -type TrueColor BMP3:" + bmp).c_str()), 0);
    CString path;
    GetProgramFilePath(&path, "wizard.bmp");
    RegisterProgramDialogTemplates();
    NewDesignOfType(1);
    CTavelDoc* open = GetActiveDocument();
    ASSERT_TRUE(open);
    const int width = open->GetWidth(), height = open->GetHeight();
    SetUseImportWizard(1);
    std::vector<std::string> shown;
    ScopedModalHook both([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        if (request.id == 447)
            return IDOK;
        if (request.caption == "Convert Wizard") {
            shown.push_back("wizard");
            auto* sheet = static_cast<CPropertySheet*>(CWnd::FromHandle(request.window));
            SimulateClick(GetDlgItem(sheet->GetActivePage()->m_hWnd, 1346));
            return IDCANCEL;
        }
        if (request.id == 416) {
            shown.push_back("dialog");
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        return std::nullopt;
    });
    ASSERT_TRUE(OpenDesignFile(path, 0));
    EXPECT_EQ(shown, (std::vector<std::string>{"wizard", "dialog"}));
    ASSERT_EQ(Documents().size(), 2u);
    EXPECT_EQ(open->GetWidth(), width);
    EXPECT_EQ(open->GetHeight(), height);
    CTavelDoc* made = GetActiveDocument();
    ASSERT_NE(made, open);
    EXPECT_EQ(made->GetWidth(), 4);
    EXPECT_EQ(made->GetHeight(), 2);
    SetUseImportWizard(0);
}

TEST_F(PictureOpenTest, ACancelledImportSaysNothingAndADamagedPictureSaysOnce)
{
    RegisterProgramDialogTemplates();
    SetUseImportWizard(0);
    const std::string bmp = TestProgramFolder() + "/cancel.bmp";
    ASSERT_EQ(std::system(("convert -size 4x2 xc:red -type TrueColor BMP3:" + bmp).c_str()), 0);
    const std::string png = TestProgramFolder() + "/cancel.png";
    ASSERT_EQ(std::system(("convert -size 4x2 xc:red " + png).c_str()), 0);
    // Cancel in Convert Image (a bitmap), in Adjust Image (a PNG), and in
    // Convert Image after Adjust Image and a preview (a PNG): no message
    // box at all (the test's hook fails on any), and no design is left.
    struct Cancelled {
        const char* name;
        UINT cancelledDialog;
    };
    for (const Cancelled& c : {Cancelled{"cancel.bmp", 416}, Cancelled{"cancel.png", 447}, Cancelled{"cancel.png", 416}}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.cancelledDialog));
        CString path;
        GetProgramFilePath(&path, c.name);
        const UINT cancelled = c.cancelledDialog;
        ScopedModalHook cancel([cancelled](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::Dialog && (request.id == 416 || request.id == 447))
                return request.id == cancelled ? IDCANCEL : IDOK;
            return std::nullopt;
        });
        EXPECT_EQ(OpenDesignWindow(path, 0), nullptr);
        EXPECT_TRUE(Documents().empty());
        EXPECT_EQ(GetActiveDocument(), nullptr);
    }
    // A damaged picture: one message, its reader's.
    struct Damaged {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const Damaged damaged[] = {
        {"damaged.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, 'x'), "Failed to load image file"},
        {"damaged.bmp", "not a bitmap at all", "Failed to load image file"},
    };
    for (const Damaged& d : damaged) {
        SCOPED_TRACE(d.name);
        std::ofstream(TestProgramFolder() + "/" + d.name, std::ios::binary) << d.bytes;
        CString path;
        GetProgramFilePath(&path, d.name);
        ExpectMessageBox box(d.message, IDOK);
        EXPECT_EQ(OpenDesignWindow(path, 0), nullptr);
        EXPECT_EQ(box.Seen().size(), 1u);
        EXPECT_TRUE(Documents().empty());
    }
    // A picture that is not there at all is the caller's to report.
    {
        CString path;
        GetProgramFilePath(&path, "missing.png");
        ExpectMessageBox box("Could not load file " + std::string(path) + "!", IDOK);
        EXPECT_EQ(OpenDesignWindow(path, 0), nullptr);
    }
}

// File > Open of a 14 KB metafile of 2048 x 2048 pixels filled 1,000
// times: refused with its own message before it is drawn, no design made.
TEST_F(PictureOpenTest, AMetafileThatWouldDrawForMinutesIsRefusedWithItsOwnMessage)
{
    const std::vector<unsigned char> wmf =
        MetafileBytes(2048, 2048, std::vector<MetafileRecord>(1000, MetafileRectangle(0, 0, 2048, 2048)));
    std::ofstream(TestProgramFolder() + "/fills.wmf", std::ios::binary)
        .write((const char*)wmf.data(), (std::streamsize)wmf.size());
    CString path;
    GetProgramFilePath(&path, "fills.wmf");
    ExpectMessageBox box("The picture was not loaded: drawing it would take too long (it paints its area over and "
                         "over).",
                         IDOK);
    EXPECT_EQ(OpenDesignWindow(path, 0), nullptr);
    EXPECT_TRUE(Documents().empty());
}

// File > Open of a picture that takes seconds to draw (a metafile of 2048
// x 2048 pixels filled 8 times, within the cost allowed): after a second
// the "Loading Picture" window shows, and Escape in it stops the open at
// once, with no design made and no message (any message box would fail
// the test). The drawing runs on to its end behind it.
TEST_F(PictureOpenTest, StoppingTheLoadingPictureWindowEndsTheOpenWithNoDesignAndNoMessage)
{
    const std::vector<unsigned char> wmf =
        MetafileBytes(2048, 2048, std::vector<MetafileRecord>(8, MetafileRectangle(0, 0, 2048, 2048)));
    std::ofstream(TestProgramFolder() + "/slow.wmf", std::ios::binary)
        .write((const char*)wmf.data(), (std::streamsize)wmf.size());
    CString path;
    GetProgramFilePath(&path, "slow.wmf");
    // The window is looked for among the program's windows each tenth of a
    // second while the load waits (on a timer of a stand-in main window,
    // whose messages the wait goes on dispatching).
    RegisterProgramDialogTemplates();
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "Tavel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200),
                               nullptr, 0));
    AfxSetMainWnd(&frame);
    static HWND loading = nullptr;
    loading = nullptr;
    const HWND main = frame.m_hWnd;
    ::SetTimer(main, 7411, 100, [](HWND, UINT, UINT_PTR, DWORD) {
        if (loading)
            return;
        EnumWindows(
            [](HWND window, LPARAM) -> BOOL {
                char caption[64] = "";
                GetWindowText(window, caption, sizeof caption);
                if (std::string(caption) != "Loading Picture")
                    return TRUE;
                loading = window;
                SimulateKey(window, VK_ESCAPE);
                return FALSE;
            },
            0);
    });
    EXPECT_EQ(OpenDesignWindow(path, 0), nullptr);
    ::KillTimer(main, 7411);
    AfxSetMainWnd(nullptr);
    frame.DestroyWindow();
    EXPECT_NE(loading, nullptr);
    EXPECT_TRUE(Documents().empty());
}

TEST_F(PictureOpenTest, ThePaletteBarIsHeldStillWhileTheConversionIsChosen)
{
    RegisterProgramDialogTemplates();
    SetUseImportWizard(0);
    const std::string png = TestProgramFolder() + "/still.png";
    ASSERT_EQ(std::system(("convert -size 4x2 xc:red " + png).c_str()), 0);
    CString path;
    GetProgramFilePath(&path, "still.png");
    std::vector<BOOL> updating;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        if (request.id == 447)
            return IDOK;
        if (request.id == 416) {
            updating.push_back(ArePaletteBarUpdatesEnabled());
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        return std::nullopt;
    });
    ASSERT_TRUE(OpenDesignWindow(path, 0));
    EXPECT_EQ(updating, std::vector<BOOL>{FALSE});
    EXPECT_TRUE(ArePaletteBarUpdatesEnabled());
}

TEST_F(PictureOpenTest, AConvertedPhotographIsNamedByItUntilItsFirstSaveAsksForAName)
{
    // rose.jpg and rose.tif become designs named by the picture (the
    // title, and the question on closing, name it), which Save never
    // overwrites: the first save asks for a design file's name.
    for (const char* name : {"rose.jpg", "rose.tif"}) {
        SCOPED_TRACE(name);
        const std::string picture = TestProgramFolder() + "/" + name;
        ASSERT_EQ(std::system(("convert -size 4x2 xc:red -depth 8 -type TrueColor -compress None " + picture).c_str()), 0);
        CString path;
        GetProgramFilePath(&path, name);
        SetImportDialogsEnabled(FALSE);
        CTavelDoc* document = OpenDesignWindow(path, 0);
        SetImportDialogsEnabled(TRUE);
        ASSERT_TRUE(document);
        const std::string expected(path);
        EXPECT_EQ(std::string(document->GetPathName()), expected);
        EXPECT_EQ(std::string(document->UpdateTitle(FALSE)), expected);
        EXPECT_TRUE(document->NeedsSaveAs());
        ModalRecorder asked([](const ModalRequest&) -> std::optional<INT_PTR> { return IDNO; });
        EXPECT_TRUE(document->SaveModified());
        ASSERT_EQ(asked.Requests().size(), 1u);
        EXPECT_NE(asked.Requests()[0].text.find(name), std::string::npos) << asked.Requests()[0].text;
    }
}

TEST_F(PictureOpenTest, APictureReadDirectlyLeavesTheOpenDesignsNameAlone)
{
    // Thumbnails, the picture cache and Insert Design read pictures
    // directly: the design open meanwhile keeps its name and change mark.
    NewDesignOfType(1);
    CTavelDoc* open = GetActiveDocument();
    ASSERT_TRUE(open);
    open->SetChanged(FALSE);
    const CString before = open->GetPathName();
    const std::string pcx = TestProgramFolder() + "/direct.pcx";
    ASSERT_EQ(std::system(("convert -size 4x2 xc:red -type Palette PCX:" + pcx).c_str()), 0);
    CString path;
    GetProgramFilePath(&path, "direct.pcx");
    CImageConverter converter(FALSE);
    converter.SetShowProgress(FALSE);
    EXPECT_EQ(LoadPcxFile(&converter, path, TRUE, 0, FALSE), 1);
    EXPECT_EQ(open->GetPathName(), before);
    EXPECT_FALSE(open->IsChanged());
}

TEST_F(PictureOpenTest, HostilePicturesOpenAsOneFrameOrAreRefusedWithOneMessage)
{
    // The reproducers of fuzz/reproducers/imaging_picture, opened with File >
    // Open as pictures of their kind: 10,000 one-pixel frames become a
    // design of one cell; 64 megapixels in 196 KB and 50 megapixels in 98
    // bytes are refused, each with its reader's one message.
    struct Case {
        const char* reproducer;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"gif-of-ten-thousand-frames", "frames.gif", nullptr},
        {"png-of-64-megapixels", "huge.png", "Failed to load image file"},
        {"tiff-declaring-50-megapixels", "huge.tif", "Failed to load image file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::copy_file(std::filesystem::path(TAVEL_FUZZ_DIR) / "reproducers" / "imaging_picture" / c.reproducer,
                                   TestProgramFolder() + "/" + c.name,
                                   std::filesystem::copy_options::overwrite_existing);
        CString path;
        GetProgramFilePath(&path, c.name);
        SetImportDialogsEnabled(FALSE);
        if (c.message) {
            ExpectMessageBox box(c.message, IDOK);
            EXPECT_EQ(OpenDesignWindow(path, 0), nullptr);
        } else {
            CTavelDoc* document = OpenDesignWindow(path, 0);
            ASSERT_TRUE(document);
            EXPECT_EQ(document->GetWidth(), 1);
            EXPECT_EQ(document->GetHeight(), 1);
        }
        SetImportDialogsEnabled(TRUE);
    }
}

} // namespace
