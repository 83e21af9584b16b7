// The Options dialog opened from the menus and driven through its
// controls: what OK stores is read back from the settings, Cancel stores
// nothing.
#include "foundation/config_file.h"
#include "foundation/program_settings.h"
#include "shell/options_dlg.h"
#include "shell_fixture.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/window.h"

#include <functional>

namespace {

// Each test starts from the settings fixed in SetUp, opens the dialog through RunOptions, works
// its controls inside the callback, and checks the stored settings only after RunOptions has
// returned.
class OptionsDialogTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Set after the base SetUp so that every test starts from known values. The tests rely on
        // these numbers: 4096 is the start of the spin step, and 1.0 inch is what appears as 2.54
        // cm.
        SetMetric(0);
        SetGridSpacing(5);
        SetUndoMemory(4096);
        SetBSRepeatLength(1.0);
        SetVerifyBsEdits(2);
        SetShowTrueThreadWidth(0);
        SetAutoSplitBackstitch(1);
    }

    // Opens Options from the menu; `drive` works the open dialog, which is
    // then answered with OK or Cancel through its button.
    void RunOptions(const std::function<void(HWND)>& drive, int button)
    {
        int opened = 0;
        // The handler runs while Choose is still inside the menu command, so `drive` works on a
        // live dialog window. Requests other than dialog 141 get nullopt, which leaves them
        // unanswered here.
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 141)
                return std::nullopt;
            ++opened;
            drive(request.window);
            // The click is sent to the dialog before its id is returned, so the dialog's own OK or
            // Cancel handling runs while the controls still hold what `drive` entered.
            SendMessage(request.window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                        (LPARAM)GetDlgItem(request.window, button));
            return button;
        });
        ASSERT_TRUE(Choose(4008));
        // Without this count, a dialog that never opened would skip every expectation inside
        // `drive` unnoticed.
        EXPECT_EQ(opened, 1);
    }

    // Types into an edit and leaves it.
    static void Type(HWND dialog, int edit, const char* text)
    {
        SetDlgItemText(dialog, edit, text);
        // Setting the text does not move the focus, so the notification for leaving the edit is
        // sent by hand; that is the moment the field is brought inside its limits.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(edit, EN_KILLFOCUS), (LPARAM)GetDlgItem(dialog, edit));
    }

    static std::string Text(HWND dialog, int id)
    {
        char text[100] = {};
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }

    static void Select(HWND dialog, int list, int index)
    {
        SendDlgItemMessage(dialog, list, CB_SETCURSEL, (WPARAM)index, 0);
        // CB_SETCURSEL raises no CBN_SELCHANGE of its own, so the dialog would not hear of the new
        // choice without this message.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), (LPARAM)GetDlgItem(dialog, list));
    }
};

TEST_F(OptionsDialogTest, FieldsComeBackInsideTheirLimitsWhenLeft)
{
    ASSERT_TRUE(Choose(4093));
    struct Case {
        int edit;
        const char* typed;
        const char* shown;
    };
    // Out-of-range numbers go to the nearer limit: 100 in edit 116 becomes 112, and 20000 becomes
    // 16384. "x5" does not start with a number and ends at the lower limit, 1%. "99999999999" does
    // not fit in 32 bits and must still give the upper limit, 1000.
    const Case cases[] = {
        {117, "0", "1"},         {117, "250", "100"},        {116, "100", "112"},  {116, "20000", "16384"},
        {127, "5000", "5000%"},  {127, "x5", "1%"},          {130, "0", "1"},      {130, "99999999999", "1000"},
        {1875, "-3", "1"},       {128, "500", "100 ins"},    {128, "0", "0.1 ins"},
    };
    RunOptions(
        [&](HWND dialog) {
            for (const Case& c : cases) {
                Type(dialog, c.edit, c.typed);
                EXPECT_EQ(Text(dialog, c.edit), c.shown) << c.edit << " " << c.typed;
            }
            // These replace what the loop left in 117 and 116. Edit 128 is not touched again, so
            // its last case, 0 raised to 0.1, is what OK stores.
            Type(dialog, 117, "12");
            Type(dialog, 116, "100");
        },
        IDOK);
    EXPECT_EQ(GetGridSpacing(), 12);
    EXPECT_EQ(GetUndoMemory(), 112);
    EXPECT_NEAR(GetBSRepeatLength(), 0.1, 1e-9);
}

TEST_F(OptionsDialogTest, SpinningStepsTheValueInItsOwnUnits)
{
    RunOptions(
        [&](HWND dialog) {
            HWND spin = GetDlgItem(dialog, 1063);
            RECT r{};
            GetClientRect(spin, &r);
            // The upper arrow: one step of 16 KB.
            SimulateClickAt(spin, r.right / 2, 2);
            // 4096 from SetUp plus one step of 16.
            EXPECT_EQ(Text(dialog, 116), "4112");
        },
        IDOK);
    EXPECT_EQ(GetUndoMemory(), 4112);
}

TEST_F(OptionsDialogTest, MetricRepeatLengthIsStoredInInches)
{
    // The units must be set before the dialog opens, since the first check expects the stored 1.0
    // inch already shown as 2.54 cm.
    SetMetric(1);
    RunOptions(
        [&](HWND dialog) {
            EXPECT_EQ(Text(dialog, 128), "2.54 cm");
            Type(dialog, 128, "500");
            // The upper limit is 100 in the units shown, not 100 inches converted to centimetres.
            EXPECT_EQ(Text(dialog, 128), "100 cm");
            Type(dialog, 128, "5.08");
        },
        IDOK);
    // 5.08 cm / 2.54 = 2.0 inches.
    EXPECT_NEAR(GetBSRepeatLength(), 2.0, 1e-9);
}

TEST_F(OptionsDialogTest, ChangingTheUnitsKeepsTheRepeatLengthTyped)
{
    // The length is shown in inches; switching to metric in the same visit
    // must not read "1 ins" as one centimetre.
    RunOptions([&](HWND dialog) { Select(dialog, 1097, 1); }, IDOK);
    EXPECT_EQ(GetMetric(), 1);
    // Reading the shown 1 as a centimetre would store about 0.39 here.
    EXPECT_NEAR(GetBSRepeatLength(), 1.0, 1e-9);
}

TEST_F(OptionsDialogTest, CancelStoresNothing)
{
    RunOptions(
        [&](HWND dialog) {
            // All three entries differ from the SetUp values, and the edits are left before
            // Cancel, so a field that stored its value on losing the focus would be caught.
            Type(dialog, 117, "40");
            Select(dialog, 1097, 1);
            Type(dialog, 116, "64");
        },
        IDCANCEL);
    EXPECT_EQ(GetGridSpacing(), 5);
    EXPECT_EQ(GetMetric(), 0);
    EXPECT_EQ(GetUndoMemory(), 4096);
}

TEST_F(OptionsDialogTest, HiddenBoxesAndSelectionModeKeepTheirStoredValues)
{
    RunOptions(
        [&](HWND dialog) {
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 2587)));
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 2588)));
            // The list index is one less than the stored mode: 2 from SetUp selects index 1, and
            // index 0 chosen below is stored as 1.
            EXPECT_EQ(SendDlgItemMessage(dialog, 129, CB_GETCURSEL, 0, 0), 1);
            Select(dialog, 129, 0);
            // Switching the reminder off disables its minutes.
            SimulateClick(GetDlgItem(dialog, 1874));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1875)));
        },
        IDOK);
    // The two hidden settings start at opposite values, 0 and 1, so storing one fixed state for
    // both boxes would fail one of these checks.
    EXPECT_EQ(GetShowTrueThreadWidth(), 0);
    EXPECT_EQ(GetAutoSplitBackstitch(), 1);
    EXPECT_EQ(GetVerifyBsEdits(), 1);
    EXPECT_EQ(GetRemindSaveOn(), 0);
}

TEST_F(OptionsDialogTest, ABeadDesignHasNoStitchLineRowsAndAShorterDialog)
{
    // Filled in by the first visit and compared in the second, so the two visits must keep this
    // order.
    int crossHeight = 0;
    ASSERT_TRUE(Choose(4093));
    RunOptions(
        [&](HWND dialog) {
            RECT r{};
            GetWindowRect(dialog, &r);
            crossHeight = r.bottom - r.top;
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 117)));
            char label[80] = {};
            GetDlgItemText(dialog, 1667, label, sizeof label);
            EXPECT_STREQ(label, "French Knot Size");
        },
        IDCANCEL);
    // The new bead design asks for its first bead colours: declined.
    ModalRecorder beadColours([](const ModalRequest& request) -> std::optional<INT_PTR> {
        // Must be in place before Choose(4721), which raises this request.
        if (request.kind == ModalKind::Dialog && request.id == 162)
            return IDCANCEL;
        return std::nullopt;
    });
    ASSERT_TRUE(Choose(4721));
    RunOptions(
        [&](HWND dialog) {
            RECT r{};
            GetWindowRect(dialog, &r);
            EXPECT_LT(r.bottom - r.top, crossHeight);
            for (int id : {117, 126, 127, 129, 128, 130})
                EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, id))) << id;
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 116)));
        },
        IDCANCEL);
}

TEST_F(OptionsDialogTest, TheWorkingFolderIsTypedOrBrowsedAndStoredOnOk)
{
    // Declared before the recorder, whose handler holds a reference to it.
    std::vector<UINT> browsed;
    ModalRecorder folders([&browsed](const ModalRequest& request) -> std::optional<INT_PTR> {
        // Dialog 141 is left to the handler in RunOptions; any other dialog is noted and
        // cancelled.
        if (request.kind != ModalKind::Dialog || request.id == 141)
            return std::nullopt;
        browsed.push_back(request.id);
        return IDCANCEL;
    });
    RunOptions(
        [&](HWND dialog) {
            SetDlgItemText(dialog, 118, "C:\\Designs");
            SimulateClick(GetDlgItem(dialog, 2806));
            // A cancelled Select Folder leaves the folder typed.
            EXPECT_EQ(Text(dialog, 118), "C:\\Designs");
        },
        IDOK);
    EXPECT_EQ(browsed.size(), 1u);
    EXPECT_STREQ(GetWorkDir(), "C:\\Designs");
}

TEST_F(OptionsDialogTest, ALaceDesignSetsThePinSizeInsteadOfTheKnotSize)
{
    // Both sizes start equal, so the checks at the end show which of them edit 127 changed.
    SetFrenchKnotSize(100);
    SetGimpSize(100);
    ASSERT_TRUE(Choose(4302));
    RunOptions(
        [&](HWND dialog) {
            EXPECT_EQ(Text(dialog, 1667), "Pin Size");
            Type(dialog, 127, "250");
        },
        IDOK);
    EXPECT_EQ(GetGimpSize(), 250);
    EXPECT_EQ(GetFrenchKnotSize(), 100);
}

TEST_F(OptionsDialogTest, BlackworkShowsTheLineThicknessInPercent)
{
    SetScreenBstitchLinesPercent(100);
    ASSERT_TRUE(Choose(4218));
    RunOptions(
        [&](HWND dialog) {
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 126)));
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 131)));
            EXPECT_EQ(Text(dialog, 131), "100%");
            Type(dialog, 131, "20000");
            // The limit here is 10000, and the setting stores the plain number without the percent
            // sign.
            EXPECT_EQ(Text(dialog, 131), "10000%");
        },
        IDOK);
    EXPECT_EQ(GetScreenBstitchLinesPercent(), 10000);
}

} // namespace
