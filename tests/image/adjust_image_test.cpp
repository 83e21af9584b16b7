// The Adjust Image dialog driven through its controls and mouse: the level
// tables of the red channel, the level texts, trimming to a marked region,
// Cancel, and the values handed to the conversion.
#include "image/adjust_image_dlg.h"

#include "foundation/import_settings.h"
#include "image/image_converter.h"
#include "platform/imaging/imaging_control.h"
#include "resources/dialog_templates.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr int kAdjustImage = 447;

// Black, red and a dark red: red levels 0, 255 and 100.
void LoadRedRamp(CLead& control)
{
    const BYTE rgb[] = {0, 0, 0, 255, 0, 0, 100, 0, 0};
    ASSERT_EQ(control.SetPictureFromRgb(3, 1, rgb), 0);
}

std::vector<int> RedsOf(const CLead& control)
{
    std::vector<BYTE> row((size_t)control.GetBitmapWidth() * 3);
    control.GetRowRgb(0, row.data());
    std::vector<int> reds;
    for (size_t i = 0; i < row.size(); i += 3)
        reds.push_back(row[i]);
    return reds;
}

void TypeInto(HWND dialog, int id, const char* text)
{
    HWND edit = GetDlgItem(dialog, id);
    SetFocus(edit);
    SetWindowText(edit, text);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), (LPARAM)edit);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), (LPARAM)edit);
}

int RunDriven(CLead& control, std::function<void(HWND)> act)
{
    RegisterProgramDialogTemplates();
    ScopedModalHook drive(DriveDialog(kAdjustImage, std::move(act)));
    CImageConverter converter(FALSE);
    return RunAdjustImageDialog(&control, &converter);
}

// On a 100 x 60 picture: a region marked with the mouse from the picture's
// corner to its middle, then Trim checked.
void TrimToTheTopLeftQuarter(HWND dialog)
{
    HWND view = GetDlgItem(dialog, 2316);
    RECT client{};
    GetClientRect(view, &client);
    // The picture is fitted: its width or height fills the view.
    const double scale = std::min(client.right / 100.0, client.bottom / 60.0);
    const int left = (int)((client.right - 100 * scale) / 2), top = (int)((client.bottom - 60 * scale) / 2);
    SendMessage(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(left, top));
    SendMessage(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(left + (int)(50 * scale), top + (int)(30 * scale)));
    SendMessage(view, WM_LBUTTONUP, 0, MAKELPARAM(left + (int)(50 * scale), top + (int)(30 * scale)));
    SimulateClick(GetDlgItem(dialog, 2332));
}

TEST(AdjustImageDialog, RedLevelsFollowTheTableOfTheirPercentage)
{
    // +50%: the table rises from 127 at 0 to 255 at 255 (100 becomes
    // 127 + 128 x 100 / 255 = 177); -50%: from 0 to 128 (100 becomes 50).
    struct Case {
        const char* typed;
        std::vector<int> reds;
    };
    const Case cases[] = {{"50", {127, 255, 177}}, {"-50", {0, 128, 50}}, {"0", {0, 255, 100}}};
    for (const Case& c : cases) {
        CLead control;
        LoadRedRamp(control);
        ASSERT_EQ(RunDriven(control, [&c](HWND dialog) { TypeInto(dialog, 1038, c.typed); }), IDOK);
        EXPECT_EQ(RedsOf(control), c.reds) << c.typed;
        EXPECT_EQ(GetImportInt("red", 99, -1), atoi(c.typed));
    }
}

TEST(AdjustImageDialog, LevelTextsAreClampedAndShownAsPercentages)
{
    CLead control;
    LoadRedRamp(control);
    std::string brightness, contrast;
    RunDriven(control, [&](HWND dialog) {
        TypeInto(dialog, 1010, "150");
        TypeInto(dialog, 1529, "-20");
        brightness = DialogItemText(dialog, 1010);
        contrast = DialogItemText(dialog, 1529);
        // Back to nothing before OK.
        TypeInto(dialog, 1010, "0");
        TypeInto(dialog, 1529, "0");
    });
    EXPECT_EQ(brightness, "100%");
    EXPECT_EQ(contrast, "-20%");
}

// Saturation, colour, contrast and brightness typed as 25% reach the
// picture as the control's adjustment by 250 thousandths (25 x 1000 / 100,
// worked by hand): the dialog's picture is the control's own picture
// adjusted by 250, and not by 25.
TEST(AdjustImageDialog, PercentagesReachThePictureInThousandths)
{
    using Adjust = int (CLead::*)(int);
    const struct {
        int edit;
        Adjust adjust;
    } cases[] = {{1011, &CLead::ChangeSaturation},
                 {1041, &CLead::ChangeHue},
                 {1529, &CLead::ChangeContrast},
                 {1010, &CLead::ChangeIntensity}};
    const BYTE rgb[] = {200, 50, 50, 50, 200, 50, 50, 50, 200, 120, 120, 120};
    auto pixels = [](const CLead& control) {
        std::vector<BYTE> row((size_t)control.GetBitmapWidth() * 3);
        control.GetRowRgb(0, row.data());
        return row;
    };
    auto adjusted = [&](Adjust adjust, int amount) {
        CLead reference;
        EXPECT_EQ(reference.SetPictureFromRgb(4, 1, rgb), 0);
        EXPECT_EQ((reference.*adjust)(amount), 0);
        return pixels(reference);
    };
    for (const auto& c : cases) {
        CLead control;
        ASSERT_EQ(control.SetPictureFromRgb(4, 1, rgb), 0);
        ASSERT_EQ(RunDriven(control, [&](HWND dialog) { TypeInto(dialog, c.edit, "25"); }), IDOK);
        EXPECT_EQ(pixels(control), adjusted(c.adjust, 250)) << c.edit;
        EXPECT_NE(pixels(control), adjusted(c.adjust, 25)) << c.edit;
    }
}

TEST(AdjustImageDialog, CancelLeavesThePictureAndHandsNothingOn)
{
    for (const char* key : {"red", "sharpen", "auto_trim"})
        DeleteImportKey(key, -1);
    CLead control;
    LoadRedRamp(control);
    ScopedModalHook cancel([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != kAdjustImage)
            return std::nullopt;
        TypeInto(request.window, 1038, "50");
        SimulateClick(GetDlgItem(request.window, IDCANCEL));
        return IDCANCEL;
    });
    RegisterProgramDialogTemplates();
    CImageConverter converter(FALSE);
    EXPECT_EQ(RunAdjustImageDialog(&control, &converter), IDCANCEL);
    EXPECT_EQ(RedsOf(control), (std::vector<int>{0, 255, 100}));
    EXPECT_EQ(GetImportInt("red", -7, -1), -7);
    EXPECT_EQ(GetImportInt("auto_trim", -7, -1), -7);
}

TEST(AdjustImageDialog, OkWithNothingChangedStillHandsOnEveryValue)
{
    CLead control;
    LoadRedRamp(control);
    ASSERT_EQ(RunDriven(control, [](HWND) {}), IDOK);
    for (const char* key : kPictureAdjustmentKeys)
        EXPECT_EQ(GetImportInt(key, -7, -1), 0) << key;
    // The converter takes them, and clears the ones of this import only.
    CImageConverter converter(FALSE);
    converter.BeginImage(0, nullptr, 3, 1, TRUE, FALSE, 0);
    EXPECT_EQ(GetImportInt("red", -7, -1), -7);
    EXPECT_EQ(GetImportInt("auto_trimw", -7, -1), 0);
}

TEST(AdjustImageDialog, TrimCutsThePictureToTheRegionMarkedWithTheMouse)
{
    // 100 x 60 pixels; the region runs from the picture's corner to its
    // middle.
    std::vector<BYTE> rgb(100 * 60 * 3, 200);
    CLead control;
    ASSERT_EQ(control.SetPictureFromRgb(100, 60, rgb.data()), 0);
    ASSERT_EQ(RunDriven(control, [](HWND dialog) { TrimToTheTopLeftQuarter(dialog); }), IDOK);
    EXPECT_NEAR(control.GetBitmapWidth(), 50, 1);
    EXPECT_NEAR(control.GetBitmapHeight(), 30, 1);
    EXPECT_EQ(GetImportInt("auto_trim", 0, -1), 1);
    EXPECT_NEAR(GetImportInt("auto_trimw", 0, -1), 50, 1);
}

// A change made after trimming keeps the trim: the region marked and Trim
// checked cut the preview to 50 x 30; a red level typed afterwards is
// previewed again from the untrimmed picture, with no region marked any
// more, and the picture handed on is still the 50 x 30 part (the trim is
// dropped only when Trim is unchecked).
TEST(AdjustImageDialog, ALevelChangedAfterTrimmingKeepsTheTrim)
{
    std::vector<BYTE> rgb(100 * 60 * 3, 200);
    CLead control;
    ASSERT_EQ(control.SetPictureFromRgb(100, 60, rgb.data()), 0);
    ASSERT_EQ(RunDriven(control, [](HWND dialog) {
                  TrimToTheTopLeftQuarter(dialog);
                  TypeInto(dialog, 1038, "10");
              }),
              IDOK);
    EXPECT_NEAR(control.GetBitmapWidth(), 50, 1);
    EXPECT_NEAR(control.GetBitmapHeight(), 30, 1);
    EXPECT_EQ(GetImportInt("auto_trim", 0, -1), 1);
    EXPECT_NEAR(GetImportInt("auto_trimw", 0, -1), 50, 1);
    EXPECT_NEAR(GetImportInt("auto_trimh", 0, -1), 30, 1);
}

} // namespace
