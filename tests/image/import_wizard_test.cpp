// The Convert Wizard as BeginImage shows it: the pages each type of
// picture is asked about, going forward and back, the extra Finish button,
// the hand-over to the Convert Image dialog and the design size page's
// scroll bar.
#include "image/import_wizard.h"

#include "document/design_windows.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "image/convert_image_dlg.h"
#include "image/image_converter.h"
#include "chart/cell.h"
#include "palette/palette_access.h"
#include "platform/framework/help_window.h"
#include "platform/framework/property_sheet.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "resources/dialog_templates.h"
#include "support/dialog_driving.h"
#include "support/test_environment.h"
#include "picture_size_fixture.h"
#include "test_chart_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::string kPrefix = "Convert Wizard - ";

CPropertySheet* WizardSheet(HWND sheet)
{
    return static_cast<CPropertySheet*>(CWnd::FromHandle(sheet));
}

HWND ActivePage(HWND sheet)
{
    CPropertyPage* page = WizardSheet(sheet)->GetActivePage();
    return page ? page->m_hWnd : nullptr;
}

// The question the wizard shows, by its page's caption.
std::string ShownPage(HWND sheet)
{
    char text[96] = "";
    if (HWND page = ActivePage(sheet))
        GetWindowText(page, text, sizeof text);
    const std::string caption = text;
    return caption.rfind(kPrefix, 0) == 0 ? caption.substr(kPrefix.size()) : caption;
}

bool Shown(HWND sheet, int id)
{
    HWND item = GetDlgItem(sheet, id);
    return item && IsWindowVisible(item) && IsWindowEnabled(item);
}

class ImportWizardTest : public DesignWindowsTest {
protected:
    void SetUp() override
    {
        DesignWindowsTest::SetUp();
        RegisterProgramDialogTemplates();
        UseRedBlueWhiteTestChart();
        SetUseImportWizard(1);
    }
    void TearDown() override
    {
        SetUseImportWizard(0);
        DesignWindowsTest::TearDown();
    }
    // Runs BeginImage for a picture of the size with the wizard acted on
    // by `act`, which ends it itself; other dialogs go to `others`.
    int Begin(CImageConverter& converter, int width, int height, std::function<void(HWND)> act,
              std::function<std::optional<INT_PTR>(const ModalRequest&)> others = nullptr)
    {
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::Dialog && request.caption == "Convert Wizard") {
                ++wizardRuns;
                act(request.window);
                return IDCANCEL;
            }
            return others ? others(request) : std::nullopt;
        });
        return converter.BeginImage(0, nullptr, width, height, FALSE, FALSE, 0);
    }
    // Next until the Finish page, recording every page shown.
    static std::vector<std::string> WalkForward(HWND sheet)
    {
        std::vector<std::string> shown{ShownPage(sheet)};
        for (int i = 0; i < 12 && shown.back() != "Finish"; ++i) {
            SimulateClick(GetDlgItem(sheet, ID_WIZNEXT));
            shown.push_back(ShownPage(sheet));
        }
        return shown;
    }
    static void ChooseType(HWND sheet, int radio) { SimulateClick(GetDlgItem(ActivePage(sheet), radio)); }

    int wizardRuns = 0;
};

TEST_F(ImportWizardTest, EachTypeOfPictureIsAskedOnlyWhatAppliesToIt)
{
    struct Case {
        int radio;
        std::vector<std::string> pages;
    };
    // 100 x 80 pixels at one pixel a stitch: Image Detail never applies.
    const Case cases[] = {
        {1545,
         {"Type of Image", "Convert Area", "Colour Match", "Set Design Size", "Number of Colours", "Dither",
          "Select Important Colours", "Finish"}},
        {1568, {"Type of Image", "Convert Area", "Colour Match", "Set Design Size", "Backstitch", "Finish"}},
        {2413,
         {"Type of Image", "Convert Area", "Colour Match", "Set Design Size", "Backstitch", "Number of Colours",
          "Select Important Colours", "Finish"}},
        {2555, {"Type of Image", "Set Design Size", "Finish"}},
    };
    for (const Case& c : cases) {
        CImageConverter converter(FALSE);
        converter.SetImportScale(1000);
        converter.SetImportSize(100, 80);
        std::vector<std::string> shown, back;
        bool backOnFirst = true, extraOnFirst = false, extraOnLast = true, finishOnLast = false, apart = false;
        const int result = Begin(converter, 100, 80, [&](HWND sheet) {
            backOnFirst = Shown(sheet, ID_WIZBACK);
            extraOnFirst = Shown(sheet, IMPORT_WIZARD_FINISH_BUTTON);
            // The extra Finish covers none of the sheet's own buttons.
            RECT extra{};
            GetWindowRect(GetDlgItem(sheet, IMPORT_WIZARD_FINISH_BUTTON), &extra);
            apart = true;
            for (int id : {ID_WIZBACK, ID_WIZNEXT, IDCANCEL, IDHELP}) {
                RECT other{};
                GetWindowRect(GetDlgItem(sheet, id), &other);
                if (extra.left < other.right && other.left < extra.right && extra.top < other.bottom &&
                    other.top < extra.bottom)
                    apart = false;
            }
            ChooseType(sheet, c.radio);
            shown = WalkForward(sheet);
            extraOnLast = IsWindowVisible(GetDlgItem(sheet, IMPORT_WIZARD_FINISH_BUTTON));
            finishOnLast = Shown(sheet, ID_WIZFINISH);
            // Going back passes over the same pages.
            for (size_t i = 1; i < shown.size(); ++i) {
                SimulateClick(GetDlgItem(sheet, ID_WIZBACK));
                back.insert(back.begin(), ShownPage(sheet));
            }
            back.push_back("Finish");
            SimulateClick(GetDlgItem(sheet, IDCANCEL));
        });
        EXPECT_EQ(shown, c.pages) << c.radio;
        EXPECT_EQ(back, c.pages) << c.radio;
        EXPECT_FALSE(backOnFirst);
        EXPECT_TRUE(extraOnFirst);
        EXPECT_TRUE(apart);
        EXPECT_FALSE(extraOnLast);
        EXPECT_TRUE(finishOnLast);
        // Cancelled: nothing is converted.
        EXPECT_EQ(result, 0);
    }
}

TEST_F(ImportWizardTest, TheExtraFinishAppliesTheRulesOfThePagesNotSeen)
{
    // From the first page: the photograph preset, then every later page's
    // rules, and the conversion goes ahead.
    CImageConverter converter(FALSE);
    converter.SetImportScale(1000);
    converter.SetImportSize(100, 80);
    converter.SetDither(TRUE);
    converter.SetConvertToMode(5);
    const int result = Begin(converter, 100, 80, [&](HWND sheet) {
        ChooseType(sheet, 1545);
        SimulateClick(GetDlgItem(sheet, IMPORT_WIZARD_FINISH_BUTTON));
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(converter.GetPictureType(), 0);
    EXPECT_EQ(converter.GetMode(), CONVERT_MATCH_CHART);
    EXPECT_EQ(converter.GetNumCols(), 60);
    EXPECT_EQ(converter.GetAutoCols(), 10);
    EXPECT_EQ(converter.GetScaleStyle(), 3);
    EXPECT_FALSE(converter.GetDither());
    EXPECT_TRUE(converter.GetSelectArea());
    EXPECT_EQ(converter.GetConvertToMode(), 0);
    EXPECT_EQ(converter.GetChartName(), CString("Test Chart"));

    // A line drawing: two colours, no dithering, no important colours.
    CImageConverter line(FALSE);
    line.SetImportScale(1000);
    line.SetImportSize(100, 80);
    line.SetSelectArea(TRUE);
    Begin(line, 100, 80, [&](HWND sheet) {
        ChooseType(sheet, 1568);
        SimulateClick(GetDlgItem(sheet, IMPORT_WIZARD_FINISH_BUTTON));
    });
    EXPECT_EQ(line.GetNumCols(), 2);
    EXPECT_EQ(line.GetOrgNumCols(), 2);
    EXPECT_FALSE(line.GetDither());
    EXPECT_FALSE(line.GetSelectArea());
    EXPECT_EQ(line.GetScaleStyle(), 1);
}

// The Finish page stores the type's settings in its own section
// ("FixedImport%d" of the type + 1), ConvertToMode only for the clipart and
// line drawing types; the Restore Defaults box (hidden on the page) wipes
// that section's listed keys when the type page is left. The numbers are
// the shaded clipart preset's (100 colours, matched to a chart: Mode 2) and
// the key lists of the per-type settings; its section is "FixedImport3".
TEST_F(ImportWizardTest, TheFinishPageStoresTheTypesSettingsAndRestoreDefaultsClearsThem)
{
    CImageConverter converter(FALSE);
    converter.SetImportScale(1000);
    converter.SetImportSize(100, 80);
    Begin(converter, 100, 80, [&](HWND sheet) {
        ChooseType(sheet, 1547);
        ASSERT_EQ(WalkForward(sheet).back(), "Finish");
        SimulateClick(GetDlgItem(sheet, IDCANCEL));
    });
    EXPECT_EQ(GetImportInt("NumCols", -7, -3), 100);
    EXPECT_EQ(GetImportInt("Mode", -7, -3), 2);
    EXPECT_EQ(GetImportInt("ConvertToMode", -7, -3), -7);
    EXPECT_EQ(GetImportString("ChartName", "", -3), CString("Test Chart"));

    // A key outside the list ("Colours") and another type's section stay.
    SetImportInt("red", 5, -3);
    SetImportInt("Colours", 12, -3);
    SetImportInt("Mode", 1, -2);
    for (const bool restore : {false, true}) {
        CImageConverter again(FALSE);
        again.SetImportScale(1000);
        again.SetImportSize(100, 80);
        Begin(again, 100, 80, [&](HWND sheet) {
            ChooseType(sheet, 1547);
            SendDlgItemMessage(ActivePage(sheet), 2109, BM_SETCHECK, restore ? BST_CHECKED : BST_UNCHECKED, 0);
            SimulateClick(GetDlgItem(sheet, ID_WIZNEXT));
            SimulateClick(GetDlgItem(sheet, IDCANCEL));
        });
        EXPECT_EQ(GetImportInt("NumCols", -7, -3), restore ? -7 : 100) << restore;
        EXPECT_EQ(GetImportInt("Mode", -7, -3), restore ? -7 : 2) << restore;
        EXPECT_EQ(GetImportInt("red", -7, -3), restore ? -7 : 5) << restore;
        EXPECT_EQ(GetImportString("PaletteFile", "gone", -3) == CString("gone"), restore) << restore;
        EXPECT_EQ(GetImportInt("Colours", -7, -3), 12) << restore;
        EXPECT_EQ(GetImportInt("Mode", -7, -2), 1) << restore;
    }
}

TEST_F(ImportWizardTest, HelpOnEachPageOpensAtThatPagesTopic)
{
    // The topics are the wizard's table of help keywords: each page's own,
    // and the wizard's for the picture-type and finish pages.
    const std::string helpFile = TestProgramFolder() + "/tv2004e.html";
    std::ofstream(helpFile) << "<html><head><title>Help</title></head><body><p>Contents</p></body></html>";
    using Topics = std::vector<std::pair<std::string, std::string>>;
    const std::pair<int, Topics> cases[] = {
        {1545,
         {{"Type of Image", "Convert Image: Convert Wizard:"},
          {"Convert Area", "Convert Image: Convert Area:"},
          {"Colour Match", "Convert Image: Colour Match:"},
          {"Set Design Size", "Convert Image: Design Size:"},
          {"Number of Colours", "Convert Image: Number of Colours:"},
          {"Dither", "Convert Image: Dither Colours:"},
          {"Select Important Colours", "Convert Image: Select Important Colours:"},
          {"Finish", "Convert Image: Convert Wizard:"}}},
        {1568, {{"Backstitch", "Convert Image: Convert To:"}}},
    };
    for (const auto& [radio, expected] : cases) {
        CImageConverter converter(FALSE);
        converter.SetImportScale(1000);
        converter.SetImportSize(100, 80);
        Topics shown;
        Begin(converter, 100, 80, [&](HWND sheet) {
            ChooseType(sheet, radio);
            for (int i = 0; i < 12; ++i) {
                const std::string page = ShownPage(sheet);
                SimulateClick(GetDlgItem(sheet, IDHELP));
                if (radio == 1545 || page == "Backstitch")
                    shown.emplace_back(page, IsHelpWindowShown() ? GetShownHelpKeyword() : "");
                CloseHelpWindow();
                if (page == "Finish")
                    break;
                SimulateClick(GetDlgItem(sheet, ID_WIZNEXT));
            }
            SimulateClick(GetDlgItem(sheet, IDCANCEL));
        });
        EXPECT_EQ(shown, expected) << radio;
    }
    std::filesystem::remove(helpFile);
}

TEST_F(ImportWizardTest, TheExtraFinishKeepsTheRadioChoiceOfThePageItLeaves)
{
    CImageConverter converter(FALSE);
    converter.SetImportScale(1000);
    converter.SetImportSize(100, 80);
    std::string page;
    Begin(converter, 100, 80, [&](HWND sheet) {
        ChooseType(sheet, 1546);
        for (int i = 0; i < 10 && ShownPage(sheet) != "Dither"; ++i)
            SimulateClick(GetDlgItem(sheet, ID_WIZNEXT));
        page = ShownPage(sheet);
        // The landscape preset says no dithering; the user says yes.
        SimulateClick(GetDlgItem(ActivePage(sheet), 1548));
        SimulateClick(GetDlgItem(sheet, IMPORT_WIZARD_FINISH_BUTTON));
    });
    ASSERT_EQ(page, "Dither");
    EXPECT_TRUE(converter.GetDither());
}

TEST_F(ImportWizardTest, UseConvertImageDialogHandsOverAndTheDialogHandsBack)
{
    CImageConverter converter(FALSE);
    const int result = Begin(
        converter, 60, 40, [&](HWND sheet) { SimulateClick(GetDlgItem(ActivePage(sheet), IMPORT_WIZARD_USE_DIALOG)); });
    EXPECT_EQ(result, -2);
    EXPECT_EQ(GetUseImportWizard(), 0);

    // The next import starts with the dialog; its Use Wizard... turns the
    // wizard on again.
    int dialogs = 0;
    ScopedModalHook dialog([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_CONVERT_IMAGE)
            return std::nullopt;
        ++dialogs;
        SimulateClick(GetDlgItem(request.window, CONVERT_USE_WIZARD));
        return CONVERT_USE_WIZARD;
    });
    CImageConverter again(FALSE);
    again.BeginImage(0, nullptr, 60, 40, FALSE, FALSE, 0);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(GetUseImportWizard(), 1);
}

TEST_F(ImportWizardTest, TheDesignSizeBarNeverGoesBelowTwoStitches)
{
    CImageConverter converter(FALSE);
    converter.SetImportScale(1000);
    converter.SetImportSize(100, 80);
    std::string wide, high, shownSize;
    Begin(converter, 100, 80, [&](HWND sheet) {
        ChooseType(sheet, 1545);
        for (int i = 0; i < 10 && ShownPage(sheet) != "Set Design Size"; ++i)
            SimulateClick(GetDlgItem(sheet, ID_WIZNEXT));
        HWND page = ActivePage(sheet);
        shownSize = DialogItemText(page, 1557);
        HWND bar = GetDlgItem(page, 2058);
        for (int code : {SB_PAGELEFT, SB_PAGELEFT, SB_LINELEFT, SB_PAGELEFT, SB_LINELEFT, SB_LINELEFT, SB_PAGELEFT})
            SendMessage(page, WM_HSCROLL, MAKEWPARAM(code, 0), (LPARAM)bar);
        SendMessage(page, WM_HSCROLL, MAKEWPARAM(SB_LEFT, 0), (LPARAM)bar);
        SendMessage(page, WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0), (LPARAM)bar);
        wide = DialogItemText(page, 2054);
        high = DialogItemText(page, 2055);
        SimulateClick(GetDlgItem(sheet, ID_WIZNEXT));
        SimulateClick(GetDlgItem(sheet, IDCANCEL));
    });
    EXPECT_EQ(shownSize, "100 by 80");
    // Two stitches on the long side of 100 pixels: 2 x trunc(80 x 0.02 +
    // 0.999) = 2 x 2; stored as (100 + 1) x 1000 div 2.
    EXPECT_EQ(wide, "2");
    EXPECT_EQ(high, "2");
    EXPECT_EQ(converter.GetImportScale(), 50500);
}

TEST_F(ImportWizardTest, TabbingThroughTheSizeFieldsKeepsTheSize)
{
    // 300 x 200 pixels at 150 stitches wide: 150 x 100 at 14 an inch,
    // 10.7 x 7.1 inches. Leaving each field as it is keeps 150 x 100 (7.1
    // inches at 14 an inch would be 99 stitches, and 148 x 99 the design).
    ScopedInchUnits inches;
    CImageConverter converter(FALSE);
    SetThreeHundredByTwoHundredAtHalfSize(converter);
    std::vector<std::string> before, after;
    Begin(converter, 300, 200, [&](HWND sheet) {
        ChooseType(sheet, 1545);
        for (int i = 0; i < 10 && ShownPage(sheet) != "Set Design Size"; ++i)
            SimulateClick(GetDlgItem(sheet, ID_WIZNEXT));
        HWND page = ActivePage(sheet);
        auto shown = [page] {
            return std::vector<std::string>{DialogItemText(page, 2054), DialogItemText(page, 2055),
                                            DialogItemText(page, 2052), DialogItemText(page, 2053)};
        };
        before = shown();
        for (int id : {2054, 2055, 2052, 2053, 1112})
            LeaveControl(page, id);
        after = shown();
        SimulateClick(GetDlgItem(sheet, IDCANCEL));
    });
    EXPECT_EQ(before, (std::vector<std::string>{"150", "100", "10.7", "7.1"}));
    EXPECT_EQ(after, before);
}

// The page steps the fabric count without the dialog's limits of 2 and
// 200: a stored count of 250 an inch shows as 250 and steps up to 251; a
// count of 2 steps down to 1.
TEST_F(ImportWizardTest, TheSizePageStepsTheFabricCountWithoutTheDialogsLimits)
{
    ScopedInchUnits inches;
    struct Case {
        int stored, step;
        const char *shown, *stepped;
    };
    for (const Case& c : {Case{25000, 1, "250", "251"}, Case{200, -1, "2", "1"}}) {
        CImageConverter converter(FALSE);
        SetThreeHundredByTwoHundredAtHalfSize(converter);
        converter.SetImportResol(c.stored);
        std::string shown, stepped;
        Begin(converter, 300, 200, [&](HWND sheet) {
            ChooseType(sheet, 1545);
            for (int i = 0; i < 10 && ShownPage(sheet) != "Set Design Size"; ++i)
                SimulateClick(GetDlgItem(sheet, ID_WIZNEXT));
            HWND page = ActivePage(sheet);
            shown = DialogItemText(page, 1112);
            SendSpinStep(page, 1113, c.step);
            stepped = DialogItemText(page, 1112);
            SimulateClick(GetDlgItem(sheet, IDCANCEL));
        });
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(stepped, c.stepped);
    }
}

TEST_F(ImportWizardTest, TheDesignSizeSentenceReadsOnOneLine)
{
    // "Create a design [n] stitches wide by [n] stitches high": the last
    // label stands on the row of the stitches-high field, to its right.
    CImageConverter converter(FALSE);
    converter.SetImportSize(100, 80);
    RECT field{}, label{};
    bool found = false;
    Begin(converter, 100, 80, [&](HWND sheet) {
        ChooseType(sheet, 1545);
        for (int i = 0; i < 10 && ShownPage(sheet) != "Set Design Size"; ++i)
            SimulateClick(GetDlgItem(sheet, ID_WIZNEXT));
        HWND page = ActivePage(sheet);
        GetWindowRect(GetDlgItem(page, 2055), &field);
        struct Search {
            RECT* rect;
            bool* found;
        } search{&label, &found};
        EnumChildWindows(
            page,
            [](HWND child, LPARAM param) -> BOOL {
                char text[32] = "";
                GetWindowText(child, text, sizeof text);
                if (std::string(text) != "stitches high")
                    return TRUE;
                auto* s = (Search*)param;
                GetWindowRect(child, s->rect);
                *s->found = true;
                return FALSE;
            },
            (LPARAM)&search);
        SimulateClick(GetDlgItem(sheet, IDCANCEL));
    });
    ASSERT_TRUE(found);
    EXPECT_GE(label.left, field.right);
    EXPECT_GE(label.top, field.top);
    EXPECT_LE(label.bottom, field.bottom);
}

TEST_F(ImportWizardTest, APaletteMatchOfAllItsColoursPassesOverImportantColours)
{
    CImageConverter converter(FALSE);
    converter.SetImportScale(1000);
    converter.SetImportSize(100, 80);
    std::vector<std::string> shown;
    bool nextWithoutPalette = true;
    Begin(converter, 100, 80, [&](HWND sheet) {
        ChooseType(sheet, 1545);
        SimulateClick(GetDlgItem(sheet, ID_WIZNEXT));
        SimulateClick(GetDlgItem(sheet, ID_WIZNEXT));
        HWND page = ActivePage(sheet);
        SimulateClick(GetDlgItem(page, 103));
        // The palette list names the design type's default palette.
        HWND list = GetDlgItem(page, 1446);
        const int at = (int)SendMessage(list, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "<Design Default>");
        SendMessage(list, CB_SETCURSEL, (WPARAM)-1, 0);
        SendMessage(page, WM_COMMAND, MAKEWPARAM(1446, CBN_SELCHANGE), (LPARAM)list);
        nextWithoutPalette = Shown(sheet, ID_WIZNEXT);
        SendMessage(list, CB_SETCURSEL, (WPARAM)at, 0);
        SendMessage(page, WM_COMMAND, MAKEWPARAM(1446, CBN_SELCHANGE), (LPARAM)list);
        converter.SetNumCols(-1);
        shown = WalkForward(sheet);
        SimulateClick(GetDlgItem(sheet, ID_WIZFINISH));
    });
    EXPECT_FALSE(nextWithoutPalette);
    EXPECT_EQ(converter.GetMode(), CONVERT_MATCH_PALETTE);
    EXPECT_EQ(converter.GetPaletteFile(), CString("<Design Default>"));
    // NumCols -1 became the palette's count; all of them leaves nothing to
    // choose among.
    EXPECT_GT(converter.GetOrgNumCols(), 0);
    EXPECT_EQ(converter.GetNumCols(), converter.GetOrgNumCols());
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Colour Match", "Set Design Size", "Number of Colours", "Dither", "Finish"}));
    EXPECT_FALSE(converter.GetSelectArea());
}

} // namespace

namespace {

using MultiMatchTest = ImportWizardTest;

TEST_F(MultiMatchTest, PalettesAndChartsMatchToTheThreadsOfTheChartsChosen)
{
    // Colours near the test chart's red, blue and white become exactly
    // those threads when the chart is one of the palettes and charts.
    SetImportDialogsEnabled(FALSE);
    CImageConverter converter(FALSE);
    converter.SetMode(CONVERT_MATCH_MULTI);
    converter.SetMultiChartPal("\\(C) Test Chart#0");
    converter.SetNumCols(3);
    converter.SetAutoCols(0);
    converter.SetImportScale(1000);
    converter.SetDither(FALSE);
    converter.SetSelectArea(FALSE);
    converter.SetConvertToMode(0);
    ASSERT_EQ(converter.BeginImage(0, nullptr, 3, 1, FALSE, FALSE, 0), 1);
    converter.SetImageFormat(24, nullptr, 0);
    converter.SetPixel(0, 0, 230, 20, 20);
    converter.SetPixel(1, 0, 20, 20, 220);
    converter.SetPixel(2, 0, 240, 240, 240);
    converter.Convert(FALSE);
    SetImportDialogsEnabled(TRUE);
    CTavelDoc* design = GetActiveDocument();
    ASSERT_TRUE(design);
    const COLORREF expected[3] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(GetPaletteColourRef(design->GetCellAt(x, 0)->GetTopLeft()), expected[x]) << x;
}

} // namespace
