// Pictures in the running program: File > Open of a bitmap converts it
// into a new design of a thread chart's colours that Save asks a name for,
// and Convert > Filter cleans lone stitches out of a chart.
#include "foundation/program_settings.h"
#include "platform/framework/doc_template.h"
#include "shell_fixture.h"
#include "support/dialog_driving.h"

#include "chart/cell.h"
#include "document/active_design.h"
#include "foundation/import_settings.h"
#include "image/image_converter.h"
#include "palette/palette_access.h"
#include "threads/chart_registry.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

class PictureCommandsTest : public ShellTest {};

TEST_F(PictureCommandsTest, OpeningABitmapMakesADesignOfTheChartsThreadsThatSaveAsksANameFor)
{
    std::ofstream(TestProgramFolder() + "/SHELLPIC.LST", std::ios::binary)
        << "0 240 240 R1 Red\r\n80 240 240 G1 Green\r\n0 0 240 W1 White\r\n";
    WriteChartMenuEntry(0, "Shell Chart", 1.0, 1.0, "SHELLPIC.LST");
    // The Convert Image dialog offers it as the user's own chart.
    SaveUserChart("SHELLPIC.LST", "Shell Chart", "SC", "Cotton", "8m", "Skein", 8.0, 2, 0);
    SetImportString("ChartName", "Shell Chart", 0);
    SetImportInt("Mode", CONVERT_MATCH_CHART, 0);
    SetImportInt("NumCols", 255, 0);
    SetImportInt("ImportScale", 1000, 0);
    SetImportInt("ConvertToMode", 0, 0);
    const std::string ppm = TestProgramFolder() + "/leaf.ppm";
    std::ofstream(ppm) << "P3 3 1 255\n250 5 5  0 200 0  255 255 255\n";
    ASSERT_EQ(std::system(("convert " + ppm + " -type TrueColor BMP3:" + TestProgramFolder() + "/leaf.bmp").c_str()),
              0);

    FileDialogAnswers files;
    files.answers = {{ProgramFile("leaf.bmp")}};
    {
        // The picture is converted as the Convert Image dialog shows it,
        // taken as the imaging control's Adjust Image shows it.
        SetUseImportWizard(0);
        ScopedModalHook convert(PastAdjustImage(DriveDialog(416, [](HWND) {})));
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4001));
    }
    CTavelDoc* design = GetActiveDocument();
    ASSERT_NE(design, nullptr);
    ASSERT_EQ(design->GetWidth(), 3);
    const COLORREF expected[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 255)};
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(GetPaletteColourRef(design->GetCellAt(x, 0)->GetTopLeft()), expected[x]) << x;

    // Save asks where to save, and a cancelled dialog writes nothing over
    // the picture.
    std::ifstream before(TestProgramFolder() + "/leaf.bmp", std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
    FileDialogAnswers save;
    {
        ModalRecorder recorder(save.Hook());
        Choose(4002);
    }
    ASSERT_EQ(save.asked.size(), 1u);
    EXPECT_TRUE(save.asked[0].save);
    std::ifstream after(TestProgramFolder() + "/leaf.bmp", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), original);
}

TEST_F(PictureCommandsTest, FilterRemovesOrRecoloursALoneStitch)
{
    struct Case {
        int choice; // radio id
        const char* separation;
        bool secondFive; // another stitch of 5 two cells away
        CCell expected;
    };
    const Case cases[] = {
        {1184, "1", false, CCell()},   // remove
        {1185, "1", false, CCell(3)},  // make as surrounding
        {1185, "1", true, CCell(3)},   // still lone at 1
        {1185, "2", true, CCell(5)},   // not lone at 2
    };
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* design = GetActiveDocument();
    ASSERT_NE(design, nullptr);
    ResizeActiveDesign(7, 7, TRUE, 0, 0, 1);
    design->SetLastColourIndex(5);
    for (const Case& c : cases) {
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 7; ++y)
                design->SetCellAt(x, y, CCell(3));
        design->SetCellAt(3, 3, CCell(5));
        if (c.secondFive)
            design->SetCellAt(5, 3, CCell(5));
        {
            ModalRecorder filter(DriveDialog(175, [&](HWND dialog) {
                CheckRadioButton(dialog, 1184, 1185, c.choice);
                SetDlgItemText(dialog, 1900, c.separation);
            }));
            ASSERT_TRUE(Choose(4140));
        }
        EXPECT_EQ(*design->GetCellAt(3, 3), c.expected) << c.choice << " " << c.separation;
        EXPECT_EQ(std::string((const char*)design->GetStep(design->GetCurrentStep()).name), "filter stitches");
    }
}

// File > Open of a picture whose conversion is cancelled, in the Convert
// Image dialog, in the wizard or in Adjust Image, leaves no design behind,
// whether or not a design was open before.
TEST_F(PictureCommandsTest, ACancelledPictureOpenLeavesNoDesignBehind)
{
    ASSERT_EQ(std::system(("convert -size 4x2 xc:red -type TrueColor BMP3:" + TestProgramFolder() + "/gone.bmp").c_str()),
              0);
    ASSERT_EQ(std::system(("convert -size 4x2 xc:red " + TestProgramFolder() + "/gone.png").c_str()), 0);
    struct Case {
        const char* name;
        int wizard;
        bool designOpen;
    };
    for (const Case& c : {Case{"gone.bmp", 0, false}, Case{"gone.bmp", 1, false}, Case{"gone.png", 0, false},
                          Case{"gone.png", 1, false}, Case{"gone.bmp", 0, true}, Case{"gone.png", 1, true}}) {
        SCOPED_TRACE(std::string(c.name) + " wizard " + std::to_string(c.wizard) + " open " +
                     std::to_string(c.designOpen));
        if (c.designOpen)
            ASSERT_TRUE(Choose(4093));
        const size_t before = c.designOpen ? 1u : 0u;
        SetUseImportWizard(c.wizard);
        FileDialogAnswers files;
        files.answers = {{ProgramFile(c.name)}};
        std::vector<std::string> cancelled;
        {
            ScopedModalHook cancel([&](const ModalRequest& request) -> std::optional<INT_PTR> {
                if (request.kind == ModalKind::Dialog) {
                    cancelled.push_back(std::to_string(request.id) + " " + request.caption);
                    return IDCANCEL;
                }
                return std::nullopt;
            });
            ModalRecorder recorder(files.Hook());
            ASSERT_TRUE(Choose(4096));
        }
        EXPECT_EQ(files.asked.size(), 1u);
        EXPECT_EQ(cancelled.size(), 1u) << (cancelled.empty() ? "" : cancelled[0]);
        int count = 0;
        for (POSITION p = app->GetFirstDocTemplatePosition(); p;) {
            CDocTemplate* docTemplate = app->GetNextDocTemplate(p);
            for (POSITION d = docTemplate->GetFirstDocPosition(); d; docTemplate->GetNextDoc(d))
                ++count;
        }
        EXPECT_EQ((size_t)count, before);
        while (CTavelDoc* document = GetActiveDocument()) {
            document->SetChanged(FALSE);
            document->OnCloseDocument();
        }
        Pump();
    }
    SetUseImportWizard(0);
}
