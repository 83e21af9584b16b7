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
#include "shell/tavel_app.h"
#include "platform/framework/property_sheet.h"
#include "platform/windows/input_simulation.h"
#include "palette/palette_access.h"
#include "shell/program_files.h"
#include "resources/dialog_templates.h"
#include "support/dialog_driving.h"
#include "support/test_environment.h"
#include "test_chart_settings.h"
#include "threads/chart_registry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
    // Converted as the Convert Image dialog shows the settings.
    RegisterProgramDialogTemplates();
    SetUseImportWizard(0);
    ScopedModalHook convert(DriveDialog(416, [](HWND) {}));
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

} // namespace
