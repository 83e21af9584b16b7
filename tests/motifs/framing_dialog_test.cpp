// Framing and Frame Width in the running program: the mount proposed
// round a design, lengths kept in range in the unit shown, the colour
// combo, and OK writing the document's framing settings.
#include "motifs/fill_dialog_fixture.h"
#include "motifs/fill_dialog_test_support.h"

#include "foundation/program_settings.h"
#include "motifs/framing_dlg.h"
#include "printsettings/print_options.h"
#include "view/framing_settings.h"

#include <cmath>
#include <string>

namespace {

// Sent to the fixture's Command to open the framing dialog. The frame width test creates its
// dialog directly instead.
constexpr int kFramingCommand = 4346;

// In row one 5 x 3.571 inches is 12.7 x 9.07 cm. With 5.5 added and the fraction dropped that is
// the expected 18 x 14 aperture, and 5 more each way is the 23 x 19 mount. The same size in inches
// expects 7 x 6 and, 2 more each way, 9 x 8.
TEST(ProposedMountTest, WholeUnitsRoundTheDesignWithAWiderMarginWhenLarge)
{
    struct Case {
        double widthIn, heightIn;
        BOOL metric;
        double apW, apH, mountW, mountH; // in the unit
    };
    const Case cases[] = {
        // 70 x 50 stitches at 14 a inch: 5 x 3.571 inches.
        {5.0, 50.0 / 14, TRUE, 18, 14, 23, 19},
        {5.0, 50.0 / 14, FALSE, 7, 6, 9, 8},
        // 25.4 + 5.5 cm gives a 30 cm aperture: the 35 cm mount gets 5
        // more each way.
        {10.0, 2.0, TRUE, 30, 10, 40, 20},
        // 8 inches wide: a 12-inch mount gets 2 more inches both ways.
        {8.0, 1.0, FALSE, 10, 3, 14, 7},
    };
    for (const Case& c : cases) {
        const ProposedMount p = ProposeMount(c.widthIn, c.heightIn, c.metric);
        // The proposal is in inches whatever the unit asked for, so the metric rows are scaled by
        // 2.54 before they are compared with whole centimetres.
        const double unit = c.metric ? 2.54 : 1.0;
        EXPECT_NEAR(p.apertureWidth * unit, c.apW, 1e-9) << c.widthIn;
        EXPECT_NEAR(p.apertureHeight * unit, c.apH, 1e-9) << c.widthIn;
        EXPECT_NEAR(p.mountWidth * unit, c.mountW, 1e-9) << c.widthIn;
        EXPECT_NEAR(p.mountHeight * unit, c.mountH, 1e-9) << c.widthIn;
    }
}

// Reads a field as the dialog shows it, unit included, cut at 127 characters. The buffer starts
// empty, so a field that cannot be read gives an empty string.
std::string FramingText(HWND dialog, int id)
{
    char text[128] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

class FramingDialogTest : public FillDialogTest {
protected:
    void SetUp() override
    {
        FillDialogTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the lines below would go on to use doc.
        if (HasFatalFailure())
            return;
        metric = GetMetric();
        // Stitches from (0, 0) to (69, 49): 70 x 50 at 14 a inch.
        doc->SetCellAt(0, 0, CCell(1));
        // Two opposite corners are enough to set the extent: columns 0 to 69 are 70 stitches, or 5
        // inches at 14 a inch.
        doc->SetCellAt(69, 49, CCell(1));
        doc->GetPrintOptions().SetFabricCountAcross(14);
        doc->GetPrintOptions().SetFabricCountDown(14);
    }
    void TearDown() override
    {
        SetMetric(metric);
        FillDialogTest::TearDown();
    }
    // The unit in force before the test, put back by TearDown. The 1 is what TearDown writes if
    // SetUp returned before reading it.
    int metric = 1;
};

TEST_F(FramingDialogTest, AMountIsProposedRoundTheDesignAndOkKeepsIt)
{
    SetMetric(1);
    std::string size, apW, apH, mountW, mountH;
    DialogScript script;
    // The handler runs while Command has the dialog open, so the texts are copied out to locals
    // and compared after it closes.
    script.On(IDD_FRAMING, [&](HWND dialog) {
        size = FramingText(dialog, FRAMING_DESIGN_SIZE);
        apW = FramingText(dialog, FRAMING_APERTURE_WIDTH);
        apH = FramingText(dialog, FRAMING_APERTURE_HEIGHT);
        mountW = FramingText(dialog, FRAMING_MOUNT_WIDTH);
        mountH = FramingText(dialog, FRAMING_MOUNT_HEIGHT);
        SimulateClick(GetDlgItem(dialog, FRAMING_SHOW_MOUNT));
    });
    Command(kFramingCommand);
    // The height first.
    EXPECT_EQ(size, "Design Size: 9.07 cm by 12.7 cm");
    EXPECT_EQ(apW, "18 cm");
    EXPECT_EQ(apH, "14 cm");
    EXPECT_EQ(mountW, "23 cm");
    EXPECT_EQ(mountH, "19 cm");
    CFramingSettings& settings = doc->GetFramingSettings();
    EXPECT_TRUE(settings.GetShowMount());
    // The settings hold inches, so the 23 cm shown is kept as 23 / 2.54.
    EXPECT_NEAR(settings.GetMountWidth(), 23 / 2.54, 1e-9);
    EXPECT_NEAR(settings.GetApertureHeight(), 14 / 2.54, 1e-9);
}

TEST_F(FramingDialogTest, LengthsAreKeptInRangeAndCancelChangesNothing)
{
    SetMetric(0);
    CFramingSettings& settings = doc->GetFramingSettings();
    // The aperture starts well inside the mount, so the "30 ins" expected for a typed 50 is the
    // mount's width as the upper limit and not a value already in the field.
    settings.SetMountWidth(30);
    settings.SetMountHeight(20);
    settings.SetApertureWidth(10);
    settings.SetApertureHeight(10);
    struct Case {
        int field;
        const char* typed;
        const char* shown;
    };
    // Text that is no number ends at the same lower limit as 0.
    const Case cases[] = {{FRAMING_APERTURE_WIDTH, "50", "30 ins"},
                          {FRAMING_MOUNT_WIDTH, "0", "0.1 ins"},
                          {FRAMING_MOUNT_HEIGHT, "abc", "0.1 ins"},
                          {FRAMING_FRAME_WIDTH, "25", "10 ins"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string shown;
        DialogScript script;
        script.On(
            IDD_FRAMING,
            [&](HWND dialog) {
                SimulateClick(GetDlgItem(dialog, FRAMING_SHOW_MOUNT));
                TypeIntoField(dialog, c.field, c.typed);
                // Read with the dialog still open: the correction must show as soon as the text is
                // typed, not only on closing.
                shown = FramingText(dialog, c.field);
            },
            IDCANCEL);
        Command(kFramingCommand);
        EXPECT_EQ(shown, c.shown);
    }
    // All four runs ticked the box and typed a length, then cancelled, so the starting values must
    // still be there.
    EXPECT_FALSE(settings.GetShowMount());
    EXPECT_EQ(settings.GetMountWidth(), 30);
    EXPECT_EQ(settings.GetApertureWidth(), 10);
}

TEST_F(FramingDialogTest, CustomGivesBackTheColourTheDialogOpenedWith)
{
    CFramingSettings& settings = doc->GetFramingSettings();
    settings.SetMountColour(RGB(1, 2, 3));
    // The first pass leaves the combo on Red and expects its RGB; the second returns to entry 0
    // and expects the opening colour.
    for (bool backToCustom : {false, true}) {
        DialogScript script;
        script.On(IDD_FRAMING, [&](HWND dialog) {
            SimulateClick(GetDlgItem(dialog, FRAMING_SHOW_MOUNT));
            EXPECT_EQ(SendDlgItemMessage(dialog, FRAMING_COLOUR_COMBO, CB_GETCURSEL, 0, 0), 0);
            PickComboEntry(dialog, FRAMING_COLOUR_COMBO, 3); // Red
            if (backToCustom)
                PickComboEntry(dialog, FRAMING_COLOUR_COMBO, 0);
        });
        Command(kFramingCommand);
        EXPECT_EQ(settings.GetMountColour(), backToCustom ? RGB(1, 2, 3) : RGB(167, 0, 7));
        // The first pass has stored red, and the second must open with the custom colour again.
        settings.SetMountColour(RGB(1, 2, 3));
    }
}

TEST_F(FramingDialogTest, TheFrameWidthIsKeptInRangeInTheUnitShown)
{
    struct Case {
        int metric;
        const char* typed; // nullptr: the preset
        const char* shown;
        double inches;
    };
    const Case cases[] = {
        {0, "25", "10 ins", 10.0}, {0, "0", "0.1 ins", 0.1}, {1, nullptr, "2.54 cm", 1.0}, {1, "5", "5 cm", 5 / 2.54}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Set before the dialog is created, so that it opens in this row's unit.
        SetMetric(c.metric);
        std::string shown;
        DialogScript script;
        script.On(IDD_FRAME_WIDTH, [&](HWND dialog) {
            if (c.typed)
                TypeIntoField(dialog, FRAMING_FRAME_WIDTH, c.typed);
            shown = FramingText(dialog, FRAMING_FRAME_WIDTH);
        });
        CFrameWidthDlg dialog(1.0, nullptr);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shown, c.shown);
        // The width comes back in inches in either unit: 5 cm typed gives about 1.9685.
        EXPECT_NEAR(dialog.GetWidth(), c.inches, 1e-9);
    }
}

} // namespace
