// A picture converted into a knitting design, and the main yarn of a new
// picture knit: the yarns given to the colours stay in the design's
// palette, with their makers' numbers, names and colours, after the
// palette bar is rebuilt and after the design is saved and opened again.
#include "document/active_design.h"
#include "document/design_types.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "image/backdrop_picture.h"
#include "image/image_converter.h"
#include "image/test_chart_settings.h"
#include "knitting/yarn_chart_fixture.h"
#include "palette/palette_access.h"
#include "palette/palette_bar_requests.h"
#include "palette/palette_colour.h"
#include "platform/framework/drag_drop.h"
#include "shell/shell_fixture.h"
#include "threads/chart_list_item.h"
#include "threads/chart_registry.h"
#include "threads/edit_thread_charts_dlg.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// A chart of 3 x 2 stitches typed into New Picture Knit.
void KnitSize(HWND dialog)
{
    SetFocus(GetDlgItem(dialog, 116));
    SetDlgItemText(dialog, 116, "3");
    SetFocus(GetDlgItem(dialog, 118));
    SetDlgItemText(dialog, 118, "2");
    SetFocus(GetDlgItem(dialog, 116));
}

struct Yarn {
    const char* number;
    const char* name;
    COLORREF rgb;
};

class KnittingPicturePalette : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        UseRedBlueWhiteTestChart();
        // Five yarns by hue, saturation and value out of 240: pure red,
        // yellow, green, blue and white.
        UseTestChart("YARNTEST.LST", "Test Yarns",
                     "0 240 240 K10 Scarlet\r\n40 240 240 K20 Sunflower\r\n80 240 240 K30 Grass\r\n"
                     "160 240 240 K40 Navy\r\n0 0 240 K50 Snow\r\n");
        SetUseImportWizard(0);
    }
    void TearDown() override
    {
        SetImportDialogsEnabled(TRUE);
        ShellTest::TearDown();
    }

    // The yarn the active design's palette gives the stitch of cell (x, y).
    static void ExpectCellYarn(int x, int y, const Yarn& yarn)
    {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        CTavelDoc* document = GetActiveDocument();
        ASSERT_NE(document, nullptr);
        const int colour = document->GetCellAt(x, y)->GetTopLeft();
        ASSERT_GT(colour, 0);
        CString number, name, chart;
        GetPaletteColourNumberInChart(&number, colour, "Test Yarns");
        GetPaletteColourName(&name, colour);
        GetPaletteColourFirstChart(&chart, colour);
        EXPECT_EQ(std::string(number), yarn.number);
        EXPECT_EQ(std::string(name), yarn.name);
        EXPECT_EQ(std::string(chart), "Test Yarns");
        EXPECT_EQ(GetPaletteColourRef(colour), yarn.rgb);
    }
};

// The picture's pixels, row by row, and their nearest yarns, worked by
// hand on the 0..240 scale: (200,30,30) hue 0, saturation 208 -> Scarlet;
// (240,230,40) hue 40 x (230-40)/200 = 38 -> Sunflower (Grass lies at 80);
// (30,60,210) hue 40 x (4 + (30-60)/180) = 153 -> Navy; (250,250,245)
// saturation 5, value 235 -> Snow. Grass is not used, so the palette holds
// four yarns; each keeps the colour its chart gives it (hue 40 at full
// saturation and value is 255,255,0).
constexpr int kPixels[2][2][3] = {{{200, 30, 30}, {240, 230, 40}}, {{30, 60, 210}, {250, 250, 245}}};
const Yarn kYarns[2][2] = {{{"K10", "Scarlet", RGB(255, 0, 0)}, {"K20", "Sunflower", RGB(255, 255, 0)}},
                           {{"K40", "Navy", RGB(0, 0, 255)}, {"K50", "Snow", RGB(255, 255, 255)}}};

TEST_F(KnittingPicturePalette, TheYarnsAConversionGivesStayAfterSavingAndOpening)
{
    auto expectYarns = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(GetActiveDocument()->GetDesignType(), 2);
        EXPECT_EQ(GetActiveLastColourIndex(), 4);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                ExpectCellYarn(x, y, kYarns[y][x]);
    };
    for (const bool intoKnitting : {false, true}) {
        SCOPED_TRACE(intoKnitting ? "backdrop of a knitting design" : "picture, then Convert to Knitting");
        if (!intoKnitting) {
            // File > Open of the picture (written by ImageMagick), converted
            // as the settings say; then File > Convert to Knitting, keeping
            // the stitches.
            const std::string ppm = TestProgramFolder() + "/yarns.ppm";
            {
                std::ofstream out(ppm);
                out << "P3 2 2 255\n";
                for (const auto& row : kPixels)
                    for (const auto& pixel : row)
                        out << pixel[0] << " " << pixel[1] << " " << pixel[2] << "\n";
            }
            ASSERT_EQ(std::system(("convert " + ppm + " -type TrueColor BMP3:" + TestProgramFolder() + "/yarns.bmp")
                                      .c_str()),
                      0);
            SetImportDialogsEnabled(FALSE);
            FileDialogAnswers files;
            files.answers = {{ProgramFile("yarns.bmp")}};
            {
                ModalRecorder recorder(files.Hook());
                ASSERT_TRUE(Choose(4001));
            }
            SetImportDialogsEnabled(TRUE);
            ScopedModalHook keepStitches(DriveDialog(242, [](HWND dialog) {
                CheckRadioButton(dialog, 1432, 1433, 1433);
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1433, BN_CLICKED), (LPARAM)GetDlgItem(dialog, 1433));
            }));
            ASSERT_TRUE(Choose(4228));
        } else {
            // A new knitting design of 2 x 2 stitches whose backdrop is the
            // picture, converted into the design by Reconvert to this with
            // the yarns chosen in the Convert Image dialog.
            ASSERT_TRUE(ChooseNewKnitting(4094));
            ResizeActiveDesign(2, 2, FALSE, 0, 0, 1);
            auto* backdrop = new CBackdropPicture(24, nullptr, FALSE);
            backdrop->SetSize(2, 2, 2, 2);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x)
                    backdrop->SetPixel(x, y, kPixels[y][x][0], kPixels[y][x][1], kPixels[y][x][2]);
            backdrop->SetReady(TRUE);
            GetActiveDocument()->SetBackdrop(backdrop);
            auto* kept = new CImageConverter(FALSE);
            kept->SetImportScale(1000);
            kept->SetImportSize(2, 2);
            GetActiveDocument()->SetConversionSettings(kept);
            ScopedModalHook convert(DriveDialog(416, [](HWND dialog) {
                HWND chart = GetDlgItem(dialog, 1073);
                SendMessage(chart, CB_SETCURSEL,
                            (WPARAM)SendMessage(chart, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "Test Yarns"), 0);
            }));
            SendMessage(frame->m_hWnd, WM_COMMAND, MAKEWPARAM(4433, 0), 0);
            Pump();
        }
        expectYarns("converted");

        RebuildPaletteBar();
        Pump();
        expectYarns("palette bar rebuilt");

        ASSERT_NO_FATAL_FAILURE(SaveCloseAndOpen(intoKnitting ? "backdrop.wxs" : "yarns.wxs"));
        expectYarns("saved and opened again");
        CString described;
        GetActivePaletteColour(GetActiveDocument()->GetCellAt(0, 0)->GetTopLeft())->Describe(&described);
        EXPECT_EQ(std::string(described), "Test Yarns K10, Scarlet");
        ASSERT_TRUE(Choose(4070));
    }
}

TEST_F(KnittingPicturePalette, PictureKnitsMainYarnFillsTheNewDesignAndStaysAfterOpening)
{
    InstallYarnChart();
    // A design is open, as after the program starts.
    ASSERT_TRUE(Choose(4093));
    std::string wool;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::DragDrop)
            return (INT_PTR)DROPEFFECT_NONE;
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        if (request.id == 162)
            return PickRedYarn(request); // Wool's chart
        if (request.id != 4759)
            return std::nullopt;
        SimulateClick(GetDlgItem(request.window, 2705));
        wool = DialogItemText(request.window, 2707);
        KnitSize(request.window);
        SimulateClick(GetDlgItem(request.window, IDOK));
        return IDOK;
    });
    ASSERT_TRUE(Choose(4094));
    EXPECT_EQ(wool, "Yarns R3, Red");
    auto expectRedYarn = [](const char* when) {
        SCOPED_TRACE(when);
        CTavelDoc* document = GetActiveDocument();
        ASSERT_EQ(document->GetDesignType(), 2);
        ASSERT_EQ(document->GetWidth(), 3);
        ASSERT_EQ(document->GetHeight(), 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const int colour = document->GetCellAt(x, y)->GetTopLeft();
                CString number, name;
                GetPaletteColourNumberInChart(&number, colour, "Yarns");
                GetPaletteColourName(&name, colour);
                EXPECT_EQ(std::string(number), "R3") << x << "," << y;
                EXPECT_EQ(std::string(name), "Red");
                EXPECT_EQ(GetPaletteColourRef(colour), RGB(255, 0, 0));
            }
    };
    expectRedYarn("new");
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndOpen("wool.wxs"));
    expectRedYarn("saved and opened again");
}

} // namespace
