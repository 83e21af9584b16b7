// The dialogs a conversion is set up in, driven through their controls as
// BeginImage shows them: Convert Image (its refused fields, the colour
// bounds of a palette selection), Palette and Chart Selection and Import
// Image as Backdrop.
#include "image/convert_image_dlg.h"

#include "document/active_document.h"
#include "foundation/import_settings.h"
#include "foundation/memory.h"
#include "foundation/wait_cursor_tally.h"
#include "foundation/program_settings.h"
#include "image/adjust_image_dlg.h"
#include "image/image_converter.h"
#include "image/import_backdrop_dlg.h"
#include "image/important_colours_dlg.h"
#include "image/palette_chart_selection_dlg.h"
#include "platform/framework/help_window.h"
#include "platform/imaging/imaging_control.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "resources/dialog_templates.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"
#include "picture_size_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

void SetEditText(HWND dialog, int id, const char* text)
{
    SetWindowText(GetDlgItem(dialog, id), text);
}

void ChooseComboIndex(HWND dialog, int id, int index)
{
    HWND combo = GetDlgItem(dialog, id);
    SendMessage(combo, CB_SETCURSEL, (WPARAM)index, 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)combo);
}

// Runs BeginImage for a picture of the size with the dialog acted on by
// `act`, which ends it itself.
int BeginWithDialog(CImageConverter& converter, int width, int height, UINT dialogId,
                    std::function<INT_PTR(HWND)> act)
{
    RegisterProgramDialogTemplates();
    ScopedModalHook hook([dialogId, &act](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != dialogId)
            return std::nullopt;
        return act(request.window);
    });
    return converter.BeginImage(0, nullptr, width, height, FALSE, FALSE, 0);
}

TEST(ConvertImageDialog, ARefusedFieldNeitherConvertsNorSavesWhatWasReadBeforeIt)
{
    SetUseImportWizard(0);
    CImageConverter converter(FALSE);
    converter.SetNumCols(20);
    converter.SetImportScale(1000);
    int opened = 0;
    const int result = BeginWithDialog(converter, 100, 80, IDD_CONVERT_IMAGE, [&opened](HWND dialog) -> INT_PTR {
        ++opened;
        // The number of colours is read before the stitches, which are
        // refused.
        SetEditText(dialog, 102, "40");
        SetEditText(dialog, 2054, "many");
        {
            ExpectMessageBox refused("Please enter an integer.", IDOK);
            refused.Then("Please enter an integer.", IDOK).Then("Please enter an integer.", IDOK);
            SimulateClick(GetDlgItem(dialog, CONVERT_REFRESH_PREVIEW));
            SimulateClick(GetDlgItem(dialog, 2114));
            SimulateClick(GetDlgItem(dialog, IDOK));
        }
        // Still open, and what the fields show is what they held.
        EXPECT_TRUE(IsWindow(dialog));
        SimulateClick(GetDlgItem(dialog, IDCANCEL));
        return IDCANCEL;
    });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(converter.GetNumCols(), 20);
    EXPECT_EQ(converter.GetImportScale(), 1000);
}

// The size spins reach as far as the picture's pixels (101 x 60 here) and
// the finished sizes to 1000; the unit labels follow the measuring and
// fabric count settings.
TEST(ConvertImageDialog, SizeSpinsFollowThePictureAndTheUnitsTheSettings)
{
    SetUseImportWizard(0);
    const int metric = GetMetric(), metricCounts = GetStitchCountsAreMetric();
    for (const int setting : {0, 1}) {
        SetMetric(setting);
        SetStitchCountsAreMetric(setting);
        CImageConverter converter(FALSE);
        converter.SetImportScale(1000);
        std::vector<std::pair<int, int>> ranges;
        std::vector<bool> shown;
        BeginWithDialog(converter, 101, 60, IDD_CONVERT_IMAGE, [&](HWND dialog) -> INT_PTR {
            for (int spin : {2181, 2182, 2179, 2180}) {
                int low = -1, high = -1;
                SendMessage(GetDlgItem(dialog, spin), UDM_GETRANGE32, (WPARAM)&low, (LPARAM)&high);
                ranges.emplace_back(low, high);
            }
            // Inches, centimetres, per inch, per 10 cm.
            for (int label : {2183, 2186, 2185, 2184})
                shown.push_back(IsWindowVisible(GetDlgItem(dialog, label)) != FALSE);
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        });
        const std::vector<std::pair<int, int>> expectedRanges{{1, 101}, {1, 60}, {1, 1000}, {1, 1000}};
        EXPECT_EQ(ranges, expectedRanges) << setting;
        const std::vector<bool> expectedShown{setting == 0, setting == 1, setting == 0, setting == 1};
        EXPECT_EQ(shown, expectedShown) << setting;
    }
    SetMetric(metric);
    SetStitchCountsAreMetric(metricCounts);
}

// With "Full and Part Stitch" a stitch takes two pixels each way: a 101 x
// 60 picture at one pixel a step counts as 51 x 30 (halved, rounding up),
// worked by hand; whole stitches count it 101 x 60. The stitch spins
// reach to the picture's pixels either way.
TEST(ConvertImageDialog, PartStitchesCountThePictureHalvedRoundingUp)
{
    SetUseImportWizard(0);
    for (const int mode : {1, 0}) {
        CImageConverter converter(FALSE);
        converter.SetImportScale(1000);
        converter.SetConvertToMode(mode);
        std::vector<std::pair<int, int>> ranges;
        std::string wide, high;
        BeginWithDialog(converter, 101, 60, IDD_CONVERT_IMAGE, [&](HWND dialog) -> INT_PTR {
            for (int spin : {2181, 2182}) {
                int low = -1, top = -1;
                SendMessage(GetDlgItem(dialog, spin), UDM_GETRANGE32, (WPARAM)&low, (LPARAM)&top);
                ranges.emplace_back(low, top);
            }
            wide = DialogItemText(dialog, 2054);
            high = DialogItemText(dialog, 2055);
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        });
        // The spins keep the picture's own pixels as their upper ends.
        const std::vector<std::pair<int, int>> expected{{1, 101}, {1, 60}};
        EXPECT_EQ(ranges, expected) << mode;
        EXPECT_EQ(wide, mode == 1 ? "51" : "101") << mode;
        EXPECT_EQ(high, mode == 1 ? "30" : "60") << mode;
    }
}

TEST(ConvertImageDialog, OkStoresTheTypeColoursAndSizeChosen)
{
    SetUseImportWizard(0);
    CImageConverter converter(FALSE);
    converter.SetNumCols(0);
    converter.SetImportScale(1000);
    std::string shownColours, maximum;
    const int result = BeginWithDialog(converter, 101, 60, IDD_CONVERT_IMAGE, [&](HWND dialog) -> INT_PTR {
        shownColours = DialogItemText(dialog, 102);
        maximum = DialogItemText(dialog, 121);
        // Backstitch keeps at most 15 colours.
        ChooseComboIndex(dialog, 2069, 4);
        SetEditText(dialog, 102, "40");
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(102, EN_KILLFOCUS), (LPARAM)GetDlgItem(dialog, 102));
        SimulateClick(GetDlgItem(dialog, IDOK));
        return IDOK;
    });
    // NumCols 0 opens with 30 colours; the label carries the picture's size.
    EXPECT_EQ(shownColours, "30");
    EXPECT_EQ(maximum, "Maximum Stitch Size: 101 by 60");
    EXPECT_NE(result, 0);
    EXPECT_EQ(converter.GetConvertToMode(), 5);
    EXPECT_EQ(converter.GetNumCols(), 15);
}

TEST(ConvertImageDialog, TheSizeFieldsActOnlyOnTheirOwnChangeAndTheSpinsStepWholeUnits)
{
    // A 300 x 200 picture at two pixels a stitch: 150 x 100 stitches, at
    // 14 an inch 10.7 x 7.1 inches (10.71 and 7.14 to one decimal).
    SetUseImportWizard(0);
    ScopedInchUnits inches;
    CImageConverter converter(FALSE);
    SetThreeHundredByTwoHundredAtHalfSize(converter);
    using Shown = std::vector<std::string>;
    std::vector<Shown> seen;
    BeginWithDialog(converter, 300, 200, IDD_CONVERT_IMAGE, [&](HWND dialog) -> INT_PTR {
        auto shown = [&] {
            seen.push_back({DialogItemText(dialog, 2054), DialogItemText(dialog, 2055), DialogItemText(dialog, 2052),
                            DialogItemText(dialog, 2053), DialogItemText(dialog, 1112)});
        };
        shown();
        // Tabbing through every size field changes nothing (7.1 inches
        // would be 99 stitches, not 100).
        for (int id : {2054, 2055, 2052, 2053, 1112})
            LeaveControl(dialog, id);
        shown();
        // Finished width up a step: 11 inches, 154 stitches; the height
        // follows at 200 x 154 / 300 = 102.7, 103 (7.4 inches).
        SendSpinStep(dialog, 2179, 1);
        shown();
        // Finished height down a step from 7.4: 6.4 made whole upwards is
        // 7 inches, 98 stitches; position trunc(98 x 300 / 200) = 147.
        SendSpinStep(dialog, 2180, -1);
        shown();
        // The count typed as 14.5 steps to whole counts: 15 up, 14 down.
        SetEditText(dialog, 1112, "14.5");
        LeaveControl(dialog, 1112);
        SendSpinStep(dialog, 1113, 1);
        seen.push_back({DialogItemText(dialog, 1112)});
        SendSpinStep(dialog, 1113, -1);
        seen.push_back({DialogItemText(dialog, 1112)});
        SimulateClick(GetDlgItem(dialog, IDCANCEL));
        return IDCANCEL;
    });
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0], (Shown{"150", "100", "10.7", "7.1", "14"}));
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], (Shown{"154", "103", "11", "7.4", "14"}));
    EXPECT_EQ(seen[3], (Shown{"147", "98", "10.5", "7", "14"}));
    EXPECT_EQ(seen[4], (Shown{"15"}));
    EXPECT_EQ(seen[5], (Shown{"14"}));
}

TEST(ConvertImageDialog, TheColoursFieldAndSpinAreOfferedOnlyForUpToANumber)
{
    SetUseImportWizard(0);
    for (int autoCols : {0, 10}) {
        SCOPED_TRACE(autoCols);
        CImageConverter converter(FALSE);
        converter.SetImportScale(1000);
        converter.SetNumCols(20);
        converter.SetAutoCols(autoCols);
        bool edit = false, spin = false;
        BeginWithDialog(converter, 40, 30, IDD_CONVERT_IMAGE, [&](HWND dialog) -> INT_PTR {
            edit = IsWindowEnabled(GetDlgItem(dialog, 102));
            spin = IsWindowEnabled(GetDlgItem(dialog, 2067));
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        });
        // "Up to" (no sensible number) offers both; a sensible number neither.
        EXPECT_EQ(edit, autoCols == 0);
        EXPECT_EQ(spin, autoCols == 0);
    }
}

TEST(ConvertImageDialog, UseWizardSwitchesTheSetting)
{
    SetUseImportWizard(0);
    CImageConverter converter(FALSE);
    int opened = 0;
    const int result = BeginWithDialog(converter, 50, 50, IDD_CONVERT_IMAGE, [&opened](HWND dialog) -> INT_PTR {
        if (++opened == 1) {
            SimulateClick(GetDlgItem(dialog, CONVERT_USE_WIZARD));
            return CONVERT_USE_WIZARD;
        }
        SimulateClick(GetDlgItem(dialog, IDCANCEL));
        return IDCANCEL;
    });
    // Without a preview to show, the next round shows nothing.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(GetUseImportWizard(), 1);
    EXPECT_EQ(result, 1);
    SetUseImportWizard(0);
}

TEST(ImportBackdropDialog, ProposesAScaleThatKeepsTheBackdropSmall)
{
    struct Case {
        int width, height, storedScale;
        const char* scale;
        const char* designSize;
    };
    // 1000 x 800 is above 200000 pixels, 500 x 400 is not; a larger stored
    // scale stands.
    const Case cases[] = {{1000, 800, 1000, "2", "Design Size: 500 x 400 stitches"},
                          {400, 300, 1000, "1", "Design Size: 400 x 300 stitches"},
                          {400, 300, 3000, "3", "Design Size: 134 x 100 stitches"}};
    for (const Case& c : cases) {
        CImageConverter converter(TRUE);
        converter.SetImportScale(c.storedScale);
        std::string scale, size;
        BeginWithDialog(converter, c.width, c.height, IDD_IMPORT_BACKDROP, [&](HWND dialog) -> INT_PTR {
            scale = DialogItemText(dialog, 116);
            size = DialogItemText(dialog, 122);
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        });
        EXPECT_EQ(scale, c.scale) << c.width;
        EXPECT_EQ(size, c.designSize) << c.width;
    }
}

TEST(ImportBackdropDialog, SpinStepsAreTenthsAndOkSetsABackdropConversion)
{
    CImageConverter converter(TRUE);
    converter.SetImportScale(1000);
    std::string size;
    SetActiveDocument(nullptr);
    BeginWithDialog(converter, 1000, 800, IDD_IMPORT_BACKDROP, [&](HWND dialog) -> INT_PTR {
        HWND spin = GetDlgItem(dialog, 2074);
        NMUPDOWN change{};
        change.hdr.hwndFrom = spin;
        change.hdr.idFrom = 2074;
        change.hdr.code = UDN_DELTAPOS;
        change.iDelta = 5;
        SendMessage(dialog, WM_NOTIFY, 2074, (LPARAM)&change);
        size = DialogItemText(dialog, 122);
        // 500 is accepted although the spin stops at 100.
        SetEditText(dialog, 116, "500");
        SendDlgItemMessage(dialog, 2120, BM_SETCHECK, BST_UNCHECKED, 0);
        SimulateClick(GetDlgItem(dialog, IDOK));
        return IDOK;
    });
    EXPECT_EQ(size, "Design Size: 400 x 320 stitches");
    EXPECT_EQ(converter.GetImportScale(), 500000);
    EXPECT_EQ(converter.GetConvertToMode(), CONVERT_TO_BACKDROP);
    EXPECT_EQ(converter.GetNumCols(), 1);
    EXPECT_EQ(converter.GetBackdropDestination(), 1);
}

} // namespace

namespace {

// A 10 x 10 picture fed straight into the converter's work image, with
// important colours asked for.
void FeedTenByTen(CImageConverter& converter)
{
    converter.BeginImage(0, nullptr, 10, 10, TRUE, FALSE, 0);
    converter.SetImageFormat(24, nullptr, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            converter.SetPixel(x, y, x * 25, y * 25, 100);
    converter.ReleaseBand();
    converter.SetSelectArea(TRUE);
}

int CountImportant(const CImageConverter& converter)
{
    int count = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            count += converter.IsImportantPixel(x, y) ? 1 : 0;
    return count;
}

// The panel's point in the middle of picture pixel (i, j): the picture is
// fitted to the panel and centred.
LPARAM PanelPointOf(HWND panel, double i, double j)
{
    RECT client{};
    GetClientRect(panel, &client);
    const double scale = std::min(client.right / 10.0, client.bottom / 10.0);
    const double left = (client.right - 10 * scale) / 2, top = (client.bottom - 10 * scale) / 2;
    return MAKELPARAM((int)(left + i * scale), (int)(top + j * scale));
}

void SetSpraySize(HWND dialog, const char* size)
{
    SetEditText(dialog, 1528, size);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1528, EN_CHANGE), (LPARAM)GetDlgItem(dialog, 1528));
}

// The dialog's first timer tick, which builds its panel's picture.
void BuildPanel(HWND dialog)
{
    SendMessage(dialog, WM_TIMER, 1, 0);
}

int RunMarking(CImageConverter& converter, std::function<void(HWND)> act)
{
    RegisterProgramDialogTemplates();
    ScopedModalHook hook([&act](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 4490)
            return std::nullopt;
        BuildPanel(request.window);
        act(request.window);
        SimulateClick(GetDlgItem(request.window, IDOK));
        return IDOK;
    });
    return RunSelectImportantColoursDialog(&converter, 0);
}

TEST(SelectImportantColoursDialog, SpraySizesMarkDiscsOfPicturePixels)
{
    // Size 1 marks one pixel, 2 a plus of 5, 3 a square of 9, 4 a disc of
    // 13, all round the pixel clicked.
    const int expected[5] = {0, 1, 5, 9, 13};
    for (int size = 1; size <= 4; ++size) {
        CImageConverter converter(FALSE);
        FeedTenByTen(converter);
        const std::string text = std::to_string(size);
        EXPECT_EQ(RunMarking(converter,
                             [&text](HWND dialog) {
                                 SetSpraySize(dialog, text.c_str());
                                 HWND panel = GetDlgItem(dialog, 1453);
                                 SendMessage(panel, WM_LBUTTONDOWN, MK_LBUTTON, PanelPointOf(panel, 5.5, 5.5));
                             }),
                  IDOK);
        EXPECT_EQ(CountImportant(converter), expected[size]) << size;
        EXPECT_TRUE(converter.IsImportantPixel(5, 5)) << size;
    }
}

// The panel looks every one of its pixels up in the picture on the
// dialog's first timer tick, under the wait cursor, once: a click before
// it marks nothing, a later tick builds nothing again, and a click after
// it marks its pixel.
TEST(SelectImportantColoursDialog, ThePanelIsBuiltOnTheFirstTickUnderTheWaitCursor)
{
    RegisterProgramDialogTemplates();
    CImageConverter converter(FALSE);
    // The picture's import progress, which holds a wait cursor of its own,
    // has ended when the conversion opens the dialog.
    converter.SetShowProgress(FALSE);
    FeedTenByTen(converter);
    long long beforeTick = -1, afterTick = -1, afterSecondTick = -1;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 4490)
            return std::nullopt;
        HWND dialog = request.window, panel = GetDlgItem(dialog, 1453);
        SetSpraySize(dialog, "1");
        SendMessage(panel, WM_LBUTTONDOWN, MK_LBUTTON, PanelPointOf(panel, 2.5, 2.5));
        beforeTick = GetWaitCursorsStarted();
        BuildPanel(dialog);
        afterTick = GetWaitCursorsStarted();
        BuildPanel(dialog);
        afterSecondTick = GetWaitCursorsStarted();
        SendMessage(panel, WM_LBUTTONDOWN, MK_LBUTTON, PanelPointOf(panel, 5.5, 5.5));
        SimulateClick(GetDlgItem(dialog, IDOK));
        return IDOK;
    });
    EXPECT_EQ(RunSelectImportantColoursDialog(&converter, 0), IDOK);
    EXPECT_EQ(afterTick - beforeTick, 1);
    EXPECT_EQ(afterSecondTick, afterTick);
    EXPECT_EQ(CountImportant(converter), 1);
    EXPECT_TRUE(converter.IsImportantPixel(5, 5));
}

// Marking important colours neither zooms nor scrolls: the panel reaches
// to the vertical bar's right edge and the horizontal bar's bottom edge,
// and the bars are hidden.
TEST(SelectImportantColoursDialog, ThePanelTakesTheBarsPlace)
{
    RECT panel{}, vertical{}, horizontal{};
    bool barsShown = true;
    CImageConverter converter(FALSE);
    FeedTenByTen(converter);
    EXPECT_EQ(RunMarking(converter,
                         [&](HWND dialog) {
                             GetWindowRect(GetDlgItem(dialog, 1453), &panel);
                             GetWindowRect(GetDlgItem(dialog, 2282), &vertical);
                             GetWindowRect(GetDlgItem(dialog, 2283), &horizontal);
                             barsShown = IsWindowVisible(GetDlgItem(dialog, 2282)) ||
                                         IsWindowVisible(GetDlgItem(dialog, 2283));
                         }),
              IDOK);
    EXPECT_FALSE(barsShown);
    EXPECT_EQ(panel.right, vertical.right);
    EXPECT_EQ(panel.bottom, horizontal.bottom);
}

// A spray of size 3 (a 3 x 3 square) centred half a picture pixel outside
// the picture, over the panel's margin beside row (or column) 5, marks the
// three pixels of the picture's edge it reaches: 4, 5 and 6 of the first
// column (or row).
TEST(SelectImportantColoursDialog, ASprayOverTheMarginMarksTheBlocksInsideThePicture)
{
    CImageConverter converter(FALSE);
    FeedTenByTen(converter);
    bool acrossMargin = false;
    EXPECT_EQ(RunMarking(converter,
                         [&](HWND dialog) {
                             SetSpraySize(dialog, "3");
                             HWND panel = GetDlgItem(dialog, 1453);
                             RECT client{};
                             GetClientRect(panel, &client);
                             acrossMargin = client.right > client.bottom;
                             const double scale = std::min(client.right / 10.0, client.bottom / 10.0);
                             // The margin holds the point half a pixel out.
                             ASSERT_GE(std::abs(client.right - client.bottom) / 2.0, scale / 2);
                             const LPARAM point = acrossMargin ? PanelPointOf(panel, -0.5, 5.5)
                                                              : PanelPointOf(panel, 5.5, -0.5);
                             SendMessage(panel, WM_LBUTTONDOWN, MK_LBUTTON, point);
                         }),
              IDOK);
    EXPECT_EQ(CountImportant(converter), 3);
    for (int k : {4, 5, 6})
        EXPECT_TRUE(acrossMargin ? converter.IsImportantPixel(0, k) : converter.IsImportantPixel(k, 0)) << k;
}

// The picture's place on the panel in whole panel pixels, worked by hand:
// - 40 x 25 client, 10 x 10 picture: the height fits at 25 / 10 = 2.5, the
//   picture is 25 across, the margin (40 - 25) / 2 = 7.5 taken as 7; the
//   area to convert starts on a whole picture pixel: trunc(7 / 2.5) = 2
//   pixels, 2 * 2.5 = 5 (7.5 would have given 3 pixels, 7);
// - 50 x 85 client, 20 x 8 picture: the width fits at 2.5, the margin
//   above (85 - 20) / 2 = 32.5 taken as 32, for the area trunc(32 / 2.5)
//   = 12 pixels, 30;
// - 30 x 30, 10 x 10: a tie takes the width, 3, no margins;
// - 100 x 50, 400 x 400: scale 50 / 400 = 0.125, margin (100 - 50) / 2;
// - 15 x 30, 11 x 11: the width fits at 15 / 11, yet 11 * (15 / 11) in
//   doubles is 14.999999999999998 (Python's floats agree), 14 whole pixels:
//   the picture is widened to the 15 of the client with no margin across
//   ((15 - 14) / 2 = 0); down, (30 - 14.999999999999998) / 2 taken as 7.
TEST(SelectImportantColoursDialog, ThePictureLiesOnThePanelInWholePixels)
{
    struct Case {
        int cw, ch, pw, ph;
        bool area;
        double scale;
        int marginX, marginY;
    };
    const Case cases[] = {
        {40, 25, 10, 10, false, 2.5, 7, 0},  {40, 25, 10, 10, true, 2.5, 5, 0},   {50, 85, 20, 8, false, 2.5, 0, 32},
        {50, 85, 20, 8, true, 2.5, 0, 30},   {30, 30, 10, 10, true, 3.0, 0, 0},   {100, 50, 400, 400, false, 0.125, 25, 0},
        {100, 50, 400, 400, true, 0.125, 25, 0}, {15, 30, 11, 11, false, 15.0 / 11, 0, 7},
    };
    for (const Case& c : cases) {
        const PicturePanelLayout layout = LayOutPicturePanel(c.cw, c.ch, c.pw, c.ph, c.area);
        const std::string name = std::to_string(c.cw) + "x" + std::to_string(c.ch) + (c.area ? " area" : "");
        EXPECT_DOUBLE_EQ(layout.scale, c.scale) << name;
        EXPECT_EQ(layout.marginX, c.marginX) << name;
        EXPECT_EQ(layout.marginY, c.marginY) << name;
        EXPECT_EQ(layout.width, c.cw) << name;
        EXPECT_EQ(layout.height, c.ch) << name;
    }
}

TEST(SelectImportantColoursDialog, SelectAllMeansNoMaskAndClearAllAnEmptyOne)
{
    for (int button : {1456, 1544}) {
        CImageConverter converter(FALSE);
        FeedTenByTen(converter);
        EXPECT_EQ(RunMarking(converter, [button](HWND dialog) { SimulateClick(GetDlgItem(dialog, button)); }),
                  button == 1456 ? IDCANCEL : IDOK);
        EXPECT_EQ(CountImportant(converter), 0);
    }
}

TEST(SelectImportantColoursDialog, ALoneGapInAMarkedAreaIsClosed)
{
    CImageConverter converter(FALSE);
    FeedTenByTen(converter);
    EXPECT_EQ(RunMarking(converter,
                         [](HWND dialog) {
                             SimulateClick(GetDlgItem(dialog, 1456));
                             // One pixel unmarked with the right button.
                             SetSpraySize(dialog, "1");
                             HWND panel = GetDlgItem(dialog, 1453);
                             SendMessage(panel, WM_RBUTTONDOWN, MK_RBUTTON, PanelPointOf(panel, 3.5, 3.5));
                         }),
              IDOK);
    EXPECT_EQ(CountImportant(converter), 100);
}

} // namespace

namespace {

TEST(ConvertAreaDialog, ZoomingKeepsTheCentreAndClicksMarkTheZoomedPixel)
{
    RegisterProgramDialogTemplates();
    // The panel's size first: a picture of as many pixels is shown at one
    // pixel a panel pixel.
    RECT panelClient{};
    {
        CImageConverter probe(FALSE);
        FeedTenByTen(probe);
        ScopedModalHook measure([&panelClient](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 254)
                return std::nullopt;
            GetClientRect(GetDlgItem(request.window, 1453), &panelClient);
            SimulateClick(GetDlgItem(request.window, IDCANCEL));
            return IDCANCEL;
        });
        RunSelectImportantColoursDialog(&probe, 1);
    }
    const int pw = panelClient.right, ph = panelClient.bottom;
    ASSERT_GT(pw, 40);
    ASSERT_GT(ph, 40);
    CImageConverter converter(FALSE);
    converter.BeginImage(0, nullptr, pw, ph, TRUE, FALSE, 0);
    converter.SetImageFormat(24, nullptr, 0);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x)
            converter.SetPixel(x, y, 200, 100, 50);
    converter.ReleaseBand();
    converter.SetConvertPart(TRUE);
    bool barsAt100 = true, barsAt200 = false;
    int across = -1, down = -1;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 254)
            return std::nullopt;
        HWND dialog = request.window;
        BuildPanel(dialog);
        barsAt100 = IsWindowVisible(GetDlgItem(dialog, 2283));
        ChooseComboIndex(dialog, 1719, 2);
        barsAt200 = IsWindowVisible(GetDlgItem(dialog, 2283)) && IsWindowVisible(GetDlgItem(dialog, 2282));
        across = GetScrollPos(GetDlgItem(dialog, 2283), SB_CTL);
        down = GetScrollPos(GetDlgItem(dialog, 2282), SB_CTL);
        SetSpraySize(dialog, "1");
        SendMessage(GetDlgItem(dialog, 1453), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
        SimulateClick(GetDlgItem(dialog, IDOK));
        return IDOK;
    });
    EXPECT_EQ(RunSelectImportantColoursDialog(&converter, 1), IDOK);
    EXPECT_FALSE(barsAt100);
    EXPECT_TRUE(barsAt200);
    // From 100% to 200% the window moves a quarter of the picture in, so
    // that the centre stays: page pw at 100%, pw / 2 at 200%.
    const int expectedAcross = pw / 2 - (pw / 2) / 2, expectedDown = ph / 2 - (ph / 2) / 2;
    EXPECT_EQ(across, expectedAcross);
    EXPECT_EQ(down, expectedDown);
    // The panel's corner now shows that pixel, which the click marks.
    EXPECT_TRUE(converter.IsInConvertArea(expectedAcross, expectedDown));
    EXPECT_FALSE(converter.IsInConvertArea(0, 0));
}

// The bars scroll over the panel in picture pixels, its margins included:
// an n x n picture in a panel of W x H client pixels is shown at scale
// s = min(W / n, H / n), and the panel spans trunc(W / s) by trunc(H / s)
// picture pixels, the longer side more than the picture's n. A picture of
// one pixel spans one pixel along the panel's shorter side: that bar
// holds the one position 0.
TEST(ConvertAreaDialog, TheBarsScrollOverThePanelInPicturePixels)
{
    RegisterProgramDialogTemplates();
    for (int n : {10, 1}) {
        CImageConverter converter(FALSE);
        converter.BeginImage(0, nullptr, n, n, TRUE, FALSE, 0);
        converter.SetImageFormat(24, nullptr, 0);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                converter.SetPixel(x, y, x * 25, y * 25, 100);
        converter.ReleaseBand();
        converter.SetConvertPart(TRUE);
        RECT client{};
        int maxAcross = -1, maxDown = -1, pageAcross = -1;
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 254)
                return std::nullopt;
            HWND dialog = request.window;
            BuildPanel(dialog);
            GetClientRect(GetDlgItem(dialog, 1453), &client);
            ChooseComboIndex(dialog, 1719, 2);
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_ALL;
            GetScrollInfo(GetDlgItem(dialog, 2283), SB_CTL, &info);
            maxAcross = info.nMax;
            pageAcross = (int)info.nPage;
            GetScrollInfo(GetDlgItem(dialog, 2282), SB_CTL, &info);
            maxDown = info.nMax;
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        });
        RunSelectImportantColoursDialog(&converter, 1);
        const double scale = std::min(client.right / (double)n, client.bottom / (double)n);
        const int across = (int)(client.right / scale), down = (int)(client.bottom / scale);
        if (n == 10) {
            ASSERT_GT(std::max(across, down), n);
        } else {
            ASSERT_EQ(std::min(across, down), 1);
        }
        EXPECT_EQ(maxAcross, across - 1) << n;
        EXPECT_EQ(maxDown, down - 1) << n;
        // At 200% (zoom index 2) a page is half the panel: across * 2 / 4.
        if (n == 10) {
            EXPECT_EQ(pageAcross, across * 2 / 4);
        }
    }
}

} // namespace

namespace {

// Help (9) on the Convert Image dialogs that open a help topic of their own:
// each opens the help at its keyword, as the dialogs' descriptions name it
// ("Convert Image: Adjust Image:", "Convert Image: Colour Match:", and for
// the marking dialog "Convert Image: Convert Area:" or "Convert Image:
// Select Important Colours:" by the mode it opens in).
TEST(ConvertImageHelp, EachDialogsHelpOpensItsOwnTopic)
{
    RegisterProgramDialogTemplates();
    const std::string helpFile = TestProgramFolder() + "/tv2004e.html";
    std::ofstream(helpFile) << "<html><head><title>Help</title></head><body><p>Contents</p></body></html>";
    struct Case {
        UINT dialog;
        std::string keyword;
        std::function<void()> open;
    };
    const Case cases[] = {
        {447, "Convert Image: Adjust Image:",
         [] {
             CLead control;
             const BYTE rgb[] = {0, 0, 0, 255, 0, 0};
             ASSERT_EQ(control.SetPictureFromRgb(2, 1, rgb), 0);
             CImageConverter converter(FALSE);
             RunAdjustImageDialog(&control, &converter);
         }},
        {IDD_PALETTE_CHART_SELECTION, "Convert Image: Colour Match:",
         [] {
             CPaletteAndChartSelectionDlg dialog(nullptr, nullptr, CString(), nullptr);
             dialog.DoModal();
         }},
        {254, "Convert Image: Convert Area:",
         [] {
             CImageConverter converter(FALSE);
             FeedTenByTen(converter);
             RunSelectImportantColoursDialog(&converter, 1);
         }},
        {4490, "Convert Image: Select Important Colours:",
         [] {
             CImageConverter converter(FALSE);
             FeedTenByTen(converter);
             RunSelectImportantColoursDialog(&converter, 0);
         }},
    };
    for (const Case& c : cases) {
        std::string shown = "(not opened)";
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != c.dialog)
                return std::nullopt;
            SimulateClick(GetDlgItem(request.window, 9));
            shown = IsHelpWindowShown() ? GetShownHelpKeyword() : "";
            CloseHelpWindow();
            SimulateClick(GetDlgItem(request.window, IDCANCEL));
            return IDCANCEL;
        });
        c.open();
        EXPECT_EQ(shown, c.keyword) << c.dialog;
    }
    std::filesystem::remove(helpFile);
}

// The Palette and Chart Selection dialog, run on lists of a caller's own:
// palettes "<Current Design>", "<Design Default>", AAA, BBB and CCC (100
// colours each, palette files in the oldest three-text form), charts
// Chart One, Chart Two and Chart Three.
class PaletteChartSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterProgramDialogTemplates();
        for (const char* name : {"AAA", "BBB", "CCC"})
            WriteHundredColourPalette(name);
        m_owner = CreateWindowEx(0, "STATIC", "", WS_OVERLAPPED, 0, 0, 400, 200, nullptr, nullptr, nullptr, nullptr);
        m_palettes = CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 100, m_owner, nullptr,
                                    nullptr, nullptr);
        m_charts = CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 100, m_owner, nullptr,
                                  nullptr, nullptr);
        for (const char* name : {"<Current Design>", "<Design Default>", "AAA", "BBB", "CCC"})
            SendMessage(m_palettes, CB_ADDSTRING, 0, (LPARAM)name);
        for (const char* name : {"Chart One", "Chart Two", "Chart Three"})
            SendMessage(m_charts, CB_ADDSTRING, 0, (LPARAM)name);
    }
    void TearDown() override
    {
        DestroyWindow(m_owner);
        for (const char* name : {"AAA", "BBB", "CCC"})
            std::filesystem::remove(TestProgramFolder() + "/" + name + ".tvp");
    }
    // Colours 0 to 100, each red, green, blue, symbol and three empty texts,
    // then the four special colours: 100 colours after the fabric.
    static void WriteHundredColourPalette(const char* name)
    {
        std::string bytes;
        auto word = [&bytes](int value) {
            bytes.push_back((char)(value & 0xFF));
            bytes.push_back((char)((value >> 8) & 0xFF));
        };
        word(5235);
        word(101);
        word(0);
        for (int i = 0; i <= 100; ++i)
            for (int value : {i, i, i, 0, 0, 0, 0})
                word(value);
        for (int i = 0; i < 12; ++i)
            word(0);
        std::ofstream(TestProgramFolder() + "/" + name + ".tvp", std::ios::binary) << bytes;
    }
    static std::vector<std::string> Entries(HWND dialog, int id)
    {
        std::vector<std::string> entries;
        for (int i = 0; i < (int)SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0); ++i) {
            char text[64] = {};
            SendDlgItemMessage(dialog, id, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
            entries.push_back(text);
        }
        return entries;
    }
    // The list takes the focus, its entries are selected and ">" pressed.
    static void AddFrom(HWND dialog, int id, std::initializer_list<int> entries)
    {
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SETFOCUS), (LPARAM)GetDlgItem(dialog, id));
        for (int entry : entries)
            SendDlgItemMessage(dialog, id, LB_SETSEL, TRUE, entry);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), (LPARAM)GetDlgItem(dialog, id));
        SimulateClick(GetDlgItem(dialog, 2018));
    }
    HWND m_owner = nullptr, m_palettes = nullptr, m_charts = nullptr;
};

// Three palettes of 100 colours added at once: in the match list's sorted
// order AAA (100) and BBB (200) stay, CCC would make 300 and is dropped
// with message 2226, and is offered no more. A chart added too, OK writes
// the entries from the last to the first, each numbered by its place in
// the caller's list, palettes from 9999: AAA 9999 + 2, BBB 9999 + 3,
// Chart Two 1 (worked by hand).
TEST_F(PaletteChartSelectionTest, PalettesAreCountedToTwoHundredAndFiftyFiveAndOkWritesTheSelection)
{
    std::vector<std::string> before, after, matched;
    std::string label, emptyLabel;
    BOOL okAtFirst = TRUE;
    ScopedModalHook hook(DriveDialog(IDD_PALETTE_CHART_SELECTION, [&](HWND dialog) {
        before = Entries(dialog, 1021);
        emptyLabel = DialogItemText(dialog, 2065);
        okAtFirst = IsWindowEnabled(GetDlgItem(dialog, IDOK));
        ExpectMessageBox full("No more than 255 colours are allowed in the selected palettes.\nTo remove palettes "
                              "click on them and press the < button",
                              IDOK);
        AddFrom(dialog, 1021, {0, 1, 2});
        EXPECT_EQ(full.Seen().size(), 1u);
        AddFrom(dialog, 1020, {1});
        after = Entries(dialog, 1021);
        matched = Entries(dialog, 1994);
        label = DialogItemText(dialog, 2065);
    }));
    CPaletteAndChartSelectionDlg dialog(m_palettes, m_charts, CString(), nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(before, (std::vector<std::string>{"AAA", "BBB", "CCC"}));
    EXPECT_EQ(emptyLabel, "There are 0 colours in the selected palettes");
    EXPECT_FALSE(okAtFirst);
    EXPECT_TRUE(after.empty());
    EXPECT_EQ(matched, (std::vector<std::string>{"(C) Chart Two", "(P) AAA", "(P) BBB"}));
    EXPECT_EQ(label, "There are 200 colours in the selected palettes");
    EXPECT_EQ(std::string(dialog.m_selection.GetString()), "\\(P) BBB#10002\\(P) AAA#10001\\(C) Chart Two#1");
    EXPECT_EQ(dialog.m_totalColours, 200);
}

// A stored selection opens restored, its palette counted and its entries
// no longer offered; OK waits for a change. A chart removed with "<" goes
// back to its place in the caller's order; Cancel keeps the caller's
// string.
TEST_F(PaletteChartSelectionTest, AStoredSelectionIsRestoredAndARemovedChartGoesBackToItsPlace)
{
    const CString stored = "\\(C) Chart Two#1\\(P) AAA#10001";
    std::vector<std::string> palettes, charts, chartsAfter, matched;
    std::string label;
    BOOL okAtFirst = TRUE, okAfter = FALSE;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_PALETTE_CHART_SELECTION)
            return std::nullopt;
        HWND dialog = request.window;
        palettes = Entries(dialog, 1021);
        charts = Entries(dialog, 1020);
        matched = Entries(dialog, 1994);
        label = DialogItemText(dialog, 2065);
        okAtFirst = IsWindowEnabled(GetDlgItem(dialog, IDOK));
        SendDlgItemMessage(dialog, 1994, LB_SETSEL, TRUE, 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1994, LBN_SELCHANGE), (LPARAM)GetDlgItem(dialog, 1994));
        SimulateClick(GetDlgItem(dialog, 2019));
        chartsAfter = Entries(dialog, 1020);
        okAfter = IsWindowEnabled(GetDlgItem(dialog, IDOK));
        SimulateClick(GetDlgItem(dialog, IDCANCEL));
        return IDCANCEL;
    });
    CPaletteAndChartSelectionDlg dialog(m_palettes, m_charts, stored, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(matched, (std::vector<std::string>{"(C) Chart Two", "(P) AAA"}));
    EXPECT_EQ(palettes, (std::vector<std::string>{"BBB", "CCC"}));
    EXPECT_EQ(charts, (std::vector<std::string>{"Chart One", "Chart Three"}));
    EXPECT_EQ(label, "There are 100 colours in the selected palettes");
    EXPECT_FALSE(okAtFirst);
    EXPECT_EQ(chartsAfter, (std::vector<std::string>{"Chart One", "Chart Two", "Chart Three"}));
    EXPECT_TRUE(okAfter);
    EXPECT_EQ(std::string(dialog.m_selection.GetString()), std::string(stored.GetString()));
}

} // namespace
