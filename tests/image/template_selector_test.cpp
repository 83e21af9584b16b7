// The Template Selector as the Convert Image dialog's "Into Template"
// shows it: the template's size in stitches and inches, the picture
// fitted into the aperture, the count spin's whole steps, the scale bar,
// moving by hand, and the design the conversion makes from the template.
#include "image/template_selector_dlg.h"

#include "chart/cell.h"
#include "document/design_template.h"
#include "document/design_windows.h"
#include "document/open_any_file.h"
#include "document/template_list.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "image/backdrop_picture.h"
#include "image/convert_image_dlg.h"
#include "image/image_converter.h"
#include "palette/palette_access.h"
#include "platform/imaging/imaging_control.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "resources/dialog_templates.h"
#include "shell/program_files.h"
#include "support/dialog_driving.h"
#include "support/test_environment.h"
#include "test_chart_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A 6 x 4 inch card whose rectangular window runs from (0.5, 1) to
// (5.5, 3.5) inches: 100 x 50 cells at 20 per inch, from cell (10, 20).
void SaveTestCard(double widthInches = 6, double heightInches = 4)
{
    CTemplateList list;
    auto* card = new CDesignTemplate;
    card->SetCategory("Cards");
    card->SetDescription("Greeting");
    card->SetApertureName("Window");
    card->SetKind(1);
    card->SetWidth(widthInches);
    card->SetHeight(heightInches);
    const double corners[5][2] = {{50, 100}, {550, 100}, {550, 350}, {50, 350}, {50, 100}};
    for (int i = 0; i < 4; ++i)
        card->AddApertureLine(CDoublePoint(corners[i][0], corners[i][1]),
                              CDoublePoint(corners[i + 1][0], corners[i + 1][1]), 100, 100);
    list.Add(card);
    list.Save(512);
}

std::unique_ptr<CLead> MakePicture(int width, int height)
{
    auto picture = std::make_unique<CLead>();
    std::vector<BYTE> rgb((size_t)width * height * 3, 200);
    picture->SetPictureFromRgb(width, height, rgb.data());
    return picture;
}

void TypeCount(HWND dialog, const char* text)
{
    HWND edit = GetDlgItem(dialog, 1112);
    SetWindowText(edit, text);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1112, EN_CHANGE), (LPARAM)edit);
}

class TemplateSelectorTest : public DesignWindowsTest {
protected:
    void SetUp() override
    {
        DesignWindowsTest::SetUp();
        RegisterProgramDialogTemplates();
        m_metric = GetMetric();
        SetMetric(0);
        SetImportInt("ImportResol", 2000, 0);
        SaveTestCard();
    }
    void TearDown() override
    {
        SetMetric(m_metric);
        DesignWindowsTest::TearDown();
    }
    // Runs the selector on the picture with `act` on its window; TRUE
    // when it ended with OK.
    bool Run(CTemplateSelectorDlg& selector, std::function<void(HWND)> act)
    {
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != IDD_TEMPLATE_SELECTOR)
                return std::nullopt;
            act(request.window);
            return IDCANCEL;
        });
        return selector.DoModal() == IDOK;
    }

private:
    int m_metric = 0;
};

TEST_F(TemplateSelectorTest, TheTemplatesSizeShowsInStitchesAndInches)
{
    SaveTestCard(4, 3);
    SetImportInt("ImportResol", 1400, 0);
    struct Case {
        BOOL overOne;
        const char* stitches;
    };
    const Case cases[] = {{FALSE, "Template Size 56 by 42 stitches"}, {TRUE, "Template Size 28 by 21 stitches"}};
    for (const Case& c : cases) {
        auto picture = MakePicture(40, 30);
        CTemplateSelectorDlg selector(picture.get(), nullptr, nullptr, c.overOne, FALSE);
        std::string stitches, inches, category, entry;
        Run(selector, [&](HWND dialog) {
            stitches = DialogItemText(dialog, 2424);
            inches = DialogItemText(dialog, 2427);
            category = DialogItemText(dialog, 101);
            char line[64] = "";
            SendDlgItemMessage(dialog, 102, LB_GETTEXT, 0, (LPARAM)line);
            entry = line;
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
        });
        EXPECT_EQ(stitches, c.stitches);
        EXPECT_EQ(inches, "per inch it will be 4.0 by 3.0 inches");
        EXPECT_EQ(category, "Cards");
        EXPECT_EQ(entry, "Greeting - Window");
    }
}

TEST_F(TemplateSelectorTest, APictureIsFittedToCoverTheApertureAndCentred)
{
    struct Case {
        int width, height;
        double pixelsPerCell;
        int x, y, position;
    };
    // The aperture is 100 x 50 cells from (10, 20). 200 x 200 pixels at 2 a
    // cell are 100 cells square: x = trunc(10 + (101 - 100.5) / 2) = 10,
    // y = trunc(20 + (51 - 100.5) / 2) = -4. 40 x 30 pixels stay at one a
    // cell, centred: trunc(10 + 61 / 2) = 40, trunc(20 + 21 / 2) = 30.
    const Case cases[] = {{200, 200, 2.0, 10, -4, 100}, {40, 30, 1.0, 40, 30, 40}};
    for (const Case& c : cases) {
        auto picture = MakePicture(c.width, c.height);
        CTemplateSelectorDlg selector(picture.get(), nullptr, nullptr, FALSE, FALSE);
        EXPECT_TRUE(Run(selector, [](HWND dialog) { SimulateClick(GetDlgItem(dialog, IDOK)); }));
        EXPECT_DOUBLE_EQ(selector.GetPixelsPerCell(), c.pixelsPerCell) << c.width;
        EXPECT_EQ(selector.GetPictureOffsetX(), c.x) << c.width;
        EXPECT_EQ(selector.GetPictureOffsetY(), c.y) << c.width;
        EXPECT_EQ(selector.GetScalePosition(), c.position) << c.width;
        CDesignTemplate* taken = selector.TakeChosenTemplate();
        ASSERT_TRUE(taken);
        EXPECT_DOUBLE_EQ(taken->GetScaleX(), 20.0);
        delete taken;
        EXPECT_EQ(GetImportInt("ImportResol", 0, 0), 2000);
    }
}

TEST_F(TemplateSelectorTest, TheCountSpinStepsToWholeCountsWithinTwoAndTwoHundred)
{
    struct Case {
        const char* typed;
        int step;
        double expected;
    };
    const Case cases[] = {{"14", 1, 15},    {"14", -1, 13},  {"14.5", 1, 15},
                          {"14.5", -1, 14}, {"200", 1, 200}, {"2", -1, 2}};
    for (const Case& c : cases) {
        auto picture = MakePicture(40, 30);
        CTemplateSelectorDlg selector(picture.get(), nullptr, nullptr, FALSE, FALSE);
        std::string shown;
        Run(selector, [&](HWND dialog) {
            TypeCount(dialog, c.typed);
            SendSpinStep(dialog, 1113, c.step);
            shown = DialogItemText(dialog, 2424);
            SimulateClick(GetDlgItem(dialog, IDOK));
        });
        EXPECT_DOUBLE_EQ(selector.GetFabricCount(), c.expected) << c.typed << " " << c.step;
        // The template's 6 inches follow the count.
        EXPECT_EQ(shown, "Template Size " + std::to_string((int)(6 * c.expected + 0.5)) + " by " +
                             std::to_string((int)(4 * c.expected + 0.5)) + " stitches");
        delete selector.TakeChosenTemplate();
    }
}

TEST_F(TemplateSelectorTest, ScalingAndMovingByHandKeepThePicturesPhysicalSize)
{
    auto picture = MakePicture(200, 200);
    CTemplateSelectorDlg selector(picture.get(), nullptr, nullptr, FALSE, FALSE);
    Run(selector, [&](HWND dialog) {
        HWND bar = GetDlgItem(dialog, 2058);
        // The left end: the longer side spans 2 cells.
        SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(SB_LEFT, 0), (LPARAM)bar);
        EXPECT_DOUBLE_EQ(selector.GetPixelsPerCell(), 199.0);
        SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), (LPARAM)bar);
        EXPECT_DOUBLE_EQ(selector.GetPixelsPerCell(), 1.0);
        // Right arrow (-1) moves right, up arrow (-1) moves up.
        SendSpinStep(dialog, 2358, -1);
        SendSpinStep(dialog, 2359, -1);
        EXPECT_EQ(selector.GetPictureOffsetX(), 11);
        EXPECT_EQ(selector.GetPictureOffsetY(), -5);
        // Half the count: half the cells, twice the pixels a cell.
        TypeCount(dialog, "10");
        SimulateClick(GetDlgItem(dialog, IDOK));
    });
    EXPECT_DOUBLE_EQ(selector.GetPixelsPerCell(), 2.0);
    EXPECT_EQ(selector.GetPictureOffsetX(), 5);
    EXPECT_EQ(selector.GetPictureOffsetY(), -2);
    delete selector.TakeChosenTemplate();
}

TEST_F(TemplateSelectorTest, IntoTemplateConvertsIntoADesignOfTheTemplatesSize)
{
    UseRedBlueWhiteTestChart();
    SetUseImportWizard(0);
    auto picture = MakePicture(200, 200);
    CImageConverter converter(FALSE);
    converter.SetImagingControl(picture.get());
    int selectors = 0;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        if (request.id == IDD_CONVERT_IMAGE) {
            SimulateClick(GetDlgItem(request.window, 2089));
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        if (request.id == IDD_TEMPLATE_SELECTOR) {
            ++selectors;
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        return std::nullopt;
    });
    ASSERT_EQ(converter.BeginImage(0, nullptr, 200, 200, FALSE, FALSE, 0), 1);
    EXPECT_EQ(selectors, 1);
    EXPECT_TRUE(converter.GetUseTemplate());
    EXPECT_EQ(converter.GetImportScale(), 2000);
    EXPECT_EQ(converter.GetImportResol(), 2000);
    EXPECT_EQ(converter.GetTemplateOffsetX(), 10);
    EXPECT_EQ(converter.GetTemplateOffsetY(), -4);
    CTavelDoc* design = GetActiveDocument();
    ASSERT_TRUE(design);
    // 6 x 4 inches at 20 a inch.
    EXPECT_EQ(design->GetWidth(), 120);
    EXPECT_EQ(design->GetHeight(), 80);
    ASSERT_TRUE(design->GetDesignTemplate());
    EXPECT_EQ(design->GetDesignTemplate()->GetDescription(), CString("Greeting"));
    EXPECT_FALSE(converter.GetTemplate());
    SetImportInt("UseTemplate", 0, 0);
}

TEST_F(TemplateSelectorTest, APictureEnlargedIntoATemplateKeepsItsTopRow)
{
    // A 3 x 2 picture (red, blue, white / blue, white, red) at one pixel a
    // cell; a step left and back right on the scale bar takes the fit off
    // (2 and then 1 pixel a cell), and doubling the count from
    // 20 to 40 keeps its physical size: half a pixel a cell, an import
    // scale of 500. Each pixel is then a 2 x 2 block of cells, worked by
    // hand: cell (x0 + i, y0 + j) has pixel (i / 2, j / 2)'s thread, the
    // top row of cells as well as the rest.
    UseRedBlueWhiteTestChart();
    SetUseImportWizard(0);
    const std::string ppm = TestProgramFolder() + "/enlarge.ppm";
    std::ofstream(ppm) << "P3 3 2 255\n255 0 0  0 0 255  255 255 255\n0 0 255  255 255 255  255 0 0\n";
    ASSERT_EQ(std::system(("convert " + ppm + " " + TestProgramFolder() + "/enlarge.png").c_str()), 0);
    CString path;
    GetProgramFilePath(&path, "enlarge.png");
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        if (request.id == 447) // Adjust Image, left as it is
            return IDOK;
        if (request.id == IDD_CONVERT_IMAGE) {
            SimulateClick(GetDlgItem(request.window, 2089));
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        if (request.id == IDD_TEMPLATE_SELECTOR) {
            HWND bar = GetDlgItem(request.window, 2058);
            SendMessage(request.window, WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0), (LPARAM)bar);
            SendMessage(request.window, WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), (LPARAM)bar);
            TypeCount(request.window, "40");
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        return std::nullopt;
    });
    ASSERT_TRUE(OpenDesignFile(path, 0));
    CTavelDoc* design = GetActiveDocument();
    ASSERT_TRUE(design);
    // 6 x 4 inches at 40 a inch.
    ASSERT_EQ(design->GetWidth(), 240);
    ASSERT_EQ(design->GetHeight(), 160);
    int x0 = -1, y0 = -1, stitched = 0;
    for (int y = 0; y < design->GetHeight(); ++y)
        for (int x = 0; x < design->GetWidth(); ++x)
            if (design->GetCellAt(x, y)->GetTopLeft() != 0) {
                if (stitched++ == 0)
                    x0 = x, y0 = y;
            }
    EXPECT_EQ(stitched, 24);
    ASSERT_GE(x0, 0);
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), white = RGB(255, 255, 255);
    const COLORREF pixels[2][3] = {{red, blue, white}, {blue, white, red}};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(GetPaletteColourRef(design->GetCellAt(x0 + i, y0 + j)->GetTopLeft()), pixels[j / 2][i / 2])
                << i << "," << j;
    SetImportInt("UseTemplate", 0, 0);
}

TEST_F(TemplateSelectorTest, ABackdropKeptInATemplateLiesWhereThePictureWasPlaced)
{
    // As above, the 200 x 200 picture fitted at 2 pixels a cell from cell
    // (10, -4); kept as the backdrop, it lies there too, 100 cells square,
    // and the design keeps the template's size.
    UseRedBlueWhiteTestChart();
    SetUseImportWizard(0);
    SetImportInt("BGSave", 1, 0);
    auto picture = MakePicture(200, 200);
    CImageConverter converter(FALSE);
    converter.SetShowProgress(FALSE);
    converter.SetImagingControl(picture.get());
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        if (request.id == IDD_CONVERT_IMAGE)
            SimulateClick(GetDlgItem(request.window, 2089));
        if (request.id == IDD_CONVERT_IMAGE || request.id == IDD_TEMPLATE_SELECTOR) {
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        return std::nullopt;
    });
    ASSERT_EQ(converter.BeginImage(0, nullptr, 200, 200, FALSE, FALSE, 0), 1);
    converter.SetImageFormat(24, nullptr, 0);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            converter.SetPixel(x, y, 200, 200, 200);
    converter.Convert(FALSE);
    SetImportInt("BGSave", 0, 0);
    SetImportInt("UseTemplate", 0, 0);
    CTavelDoc* design = GetActiveDocument();
    ASSERT_TRUE(design && design->GetBackdrop());
    EXPECT_EQ(design->GetBackdrop()->GetLeft(), 10.0);
    EXPECT_EQ(design->GetBackdrop()->GetTop(), -4.0);
    EXPECT_EQ(design->GetBackdrop()->GetWidth(), 100.0);
    EXPECT_EQ(design->GetWidth(), 120);
    EXPECT_EQ(design->GetHeight(), 80);
}

TEST_F(TemplateSelectorTest, TheSuppliedCardsAreOffered)
{
    // The program's own cards beside the user's: the round card is 5
    // inches square, 100 by 100 stitches at 20 per inch.
    InstallShippedTemplates();
    auto picture = MakePicture(40, 30);
    CTemplateSelectorDlg selector(picture.get(), nullptr, nullptr, FALSE, FALSE);
    std::vector<std::string> lines;
    std::string stitches;
    Run(selector, [&](HWND dialog) {
        const int count = (int)SendDlgItemMessage(dialog, 102, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            char line[64] = "";
            SendDlgItemMessage(dialog, 102, LB_GETTEXT, (WPARAM)i, (LPARAM)line);
            lines.push_back(line);
        }
        HWND list = GetDlgItem(dialog, 102);
        const LRESULT round = SendMessage(list, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "Round Card - Circle 3 in");
        SendMessage(list, LB_SETCURSEL, (WPARAM)round, 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(102, LBN_SELCHANGE), (LPARAM)list);
        stitches = DialogItemText(dialog, 2424);
        SimulateClick(GetDlgItem(dialog, IDCANCEL));
    });
    RemoveShippedTemplates();
    for (const char* card : {"Square Card - Square 3 in", "Round Card - Circle 3 in", "Oval Card - Oval 3 x 4 in",
                             "Landscape Card - Rectangle 5 x 3 in", "Greeting - Window"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), card), lines.end()) << card;
    EXPECT_EQ(stitches, "Template Size 100 by 100 stitches");
}

} // namespace
