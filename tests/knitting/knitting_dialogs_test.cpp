// The knitting dialogs in the running program: the tension squares of New
// Design, Stitch Counts from the Tools menu, New Picture Knit and New
// Garment from File > New, and Crochet Stitch Properties from the stitch
// library, each driven through its controls.
#include "embroidery/machine_writer.h"
#include "document/new_design.h"
#include "foundation/program_settings.h"
#include "knitting/dialogs/garment_information_dlg.h"
#include "knitting/dialogs/tension_square_fields.h"
#include "knitting/knit_defaults.h"
#include "knitting/yarn_chart_fixture.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel.h"
#include "knitting/panels/garment_panel_set.h"
#include "knitting/panels/garment_panel_windows.h"
#include "platform/framework/drag_drop.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "shell/shell_fixture.h"
#include "stitches/stitch_definition.h"
#include "stitches/stitch_library.h"
#include "stitches/stitch_library_dialogs.h"
#include "support/dialog_driving.h"
#include "threads/chart_list_item.h"
#include "threads/chart_registry.h"
#include "threads/edit_thread_charts_dlg.h"
#include "foundation/import_settings.h"
#include "view/tavel_view.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

// Types into the field and moves the focus on, as leaving it does.
void KnitLeave(HWND dialog, int id, const char* text, int next)
{
    SetFocus(GetDlgItem(dialog, id));
    SetDlgItemText(dialog, id, text);
    SetFocus(GetDlgItem(dialog, next));
}

// One click on a spin control's arrow, from the position it shows.
void KnitSpin(HWND dialog, int spinId, int delta)
{
    NMUPDOWN change{};
    change.hdr.hwndFrom = GetDlgItem(dialog, spinId);
    change.hdr.idFrom = (UINT_PTR)spinId;
    change.hdr.code = UDN_DELTAPOS;
    change.iPos = (int)SendMessage(GetDlgItem(dialog, spinId), UDM_GETPOS32, 0, 0);
    change.iDelta = delta;
    SendMessage(dialog, WM_NOTIFY, (WPARAM)spinId, (LPARAM)&change);
}

// Picks the item of a drop-down list as a click does.
void KnitPick(HWND dialog, int id, const char* text)
{
    HWND list = GetDlgItem(dialog, id);
    const int index = (int)SendMessage(list, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text);
    ASSERT_GE(index, 0) << text;
    SendMessage(list, CB_SETCURSEL, (WPARAM)index, 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)list);
}

std::vector<std::string> KnitListItems(HWND dialog, int id)
{
    std::vector<std::string> items;
    HWND list = GetDlgItem(dialog, id);
    for (int i = 0; i < (int)SendMessage(list, CB_GETCOUNT, 0, 0); ++i) {
        char text[128] = {};
        SendMessage(list, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
        items.push_back(text);
    }
    return items;
}

// A tension file of three needles and two stitch types, in the program
// folder.
void WriteNeedleTensionFile(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("[Needles]\nNeedle1=3\nNeedle2=3.5\nNeedle3=4\n"
               "[NeedleTensions]\nNeedle3=26,36\nNeedle3_5=24,32\nNeedle4=22,30\n"
               "[StitchTypes]\nType1=Stocking stitch\nType2=Rib\n",
               file);
    std::fclose(file);
}

class KnittingDialogsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ForgetRememberedSquares();
        SetMetric(0);
        SetStitchCountsAreMetric(0);
        ShellTest::SetUp();
    }
    // The dialogs remember the last tension square for the rest of the
    // run; the next test's new garment must not take it as its gauge.
    void TearDown() override
    {
        ShellTest::TearDown();
        ForgetRememberedSquares();
    }

    // Chooses 3.5 in the needle lists of the dialog the command opens (with
    // the yarn's tension, 4 for 22 and 30, in the tension file), then Select
    // Wool and OK; shown receives the needles shown after Select Wool, main
    // then edge.
    void SelectWoolOverAChosenNeedle(int command, std::vector<std::string>& shown)
    {
        WriteNeedleTensionFile(TestProgramFolder() + "/tension.ini");
        {
            FILE* file = std::fopen((TestProgramFolder() + "/tension.ini").c_str(), "a");
            ASSERT_NE(file, nullptr);
            std::fputs("[Tensions]\nYarns=4,22,30\n", file);
            std::fclose(file);
        }
        InstallYarnChart();
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::DragDrop)
                return (INT_PTR)DROPEFFECT_NONE;
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            if (request.id == 162)
                return PickRedYarn(request);
            if (request.id != 4754 && request.id != 4759)
                return std::nullopt;
            HWND dialog = request.window;
            // New Picture Knit has no edge needle.
            std::vector<int> needles{2680};
            if (request.id == 4754)
                needles.push_back(2681);
            for (int id : needles)
                KnitPick(dialog, id, "3.5");
            SimulateClick(GetDlgItem(dialog, 2705));
            for (int id : needles)
                shown.push_back(DialogItemText(dialog, id));
            SimulateClick(GetDlgItem(dialog, IDOK));
            return IDOK;
        });
        ASSERT_TRUE(Choose(command));
    }

private:
    // Some tests write their own tension file, which every later new
    // garment reads its gauge from: each test leaves it as it found it.
    ProgramFileKeeper tensionFile{"tension.ini"};
};

} // namespace

TEST_F(KnittingDialogsTest, TheTensionSquareOfNewDesignGivesTheGaugesPerInch)
{
    // 10 cm by 10 cm with 22 stitches and 30 rows: 5.588 and 7.62 per inch.
    SetMetric(1);
    std::string label, width, across, refusedWidth;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND dialog = request.window;
        if (request.id == 233) {
            label = DialogItemText(dialog, 1191);
            width = DialogItemText(dialog, 1405);
            across = DialogItemText(dialog, 1407);
            // A size of 0 stays while typing and is refused by OK.
            KnitLeave(dialog, 1405, "0", 1409);
            refusedWidth = DialogItemText(dialog, 1405);
            {
                ExpectMessageBox refused("One or more values are invalid,\nplease check and re-enter", IDOK);
                SimulateClick(GetDlgItem(dialog, IDOK));
            }
            KnitLeave(dialog, 1405, "10", 1409);
            KnitLeave(dialog, 1409, "10", 1407);
            KnitLeave(dialog, 1407, "22", 1411);
            KnitLeave(dialog, 1411, "30", 1405);
            SimulateClick(GetDlgItem(dialog, IDOK));
            return IDOK;
        }
        if (request.id == 151) {
            SimulateClick(GetDlgItem(dialog, 1002));
            SimulateClick(GetDlgItem(dialog, IDOK));
            return IDOK;
        }
        return std::nullopt;
    });
    ASSERT_TRUE(Choose(4199));
    EXPECT_EQ(label, "Square size in cm");
    EXPECT_EQ(width, "10.0");
    // The crochet default of 10 per inch over 3.937 inches.
    EXPECT_EQ(across, "39");
    EXPECT_EQ(refusedWidth, "0.0");
    CTavelDoc* document = GetActiveDocument();
    ASSERT_EQ(document->GetDesignType(), 64);
    EXPECT_NEAR(document->GetPrintOptions().GetFabricCountAcrossAt(0), 5.588, 1e-9);
    EXPECT_NEAR(document->GetPrintOptions().GetFabricCountDownAt(0), 7.62, 1e-9);
    // The size is remembered in inches.
    EXPECT_NEAR(GetRememberedSquare(SquareOwner::TensionSquare).width, 10 / 2.54, 1e-9);
}

// Cancel keeps the remembered square: in cm the second showing is again
// 10.0 by 10.0, not the 12.5 typed before cancelling.
TEST_F(KnittingDialogsTest, ACancelledTensionSquareShowsTheSameSizeNextTime)
{
    SetMetric(1);
    std::vector<std::string> widths;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND dialog = request.window;
        if (request.id == 233) {
            widths.push_back(DialogItemText(dialog, 1405));
            KnitLeave(dialog, 1405, "12.5", 1409);
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        }
        if (request.id == 151) {
            SimulateClick(GetDlgItem(dialog, 1002));
            SimulateClick(GetDlgItem(dialog, 1002));
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        }
        return std::nullopt;
    });
    ASSERT_TRUE(Choose(4199));
    EXPECT_EQ(widths, (std::vector<std::string>{"10.0", "10.0"}));
}

TEST_F(KnittingDialogsTest, TheRibTensionSquareKeepsItsOwnSizeAndTheUpperLimits)
{
    GetNewDesignChoices().ribGaugeAcross = 5.5;
    std::string across, spunWidth, typedCount;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND dialog = request.window;
        if (request.id == 4738) {
            across = DialogItemText(dialog, 2625);
            KnitLeave(dialog, 2623, "99.9", 2624);
            KnitSpin(dialog, 2627, 1);
            spunWidth = DialogItemText(dialog, 2623);
            KnitLeave(dialog, 2625, "1500", 2626);
            typedCount = DialogItemText(dialog, 2625);
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        }
        if (request.id == 151) {
            SimulateClick(GetDlgItem(dialog, 1003));
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        }
        return std::nullopt;
    });
    ASSERT_TRUE(Choose(4199));
    // 5.5 per inch on the first 4-inch square.
    EXPECT_EQ(across, "22");
    EXPECT_EQ(spunWidth, "99.9");
    EXPECT_EQ(typedCount, "999");
    // Cancelled: the gauge and the rib square stay; the plain square was
    // never made.
    EXPECT_EQ(GetNewDesignChoices().ribGaugeAcross, 5.5);
    EXPECT_EQ(GetRememberedSquare(SquareOwner::RibTensionSquare).width, 4.0);
    EXPECT_FALSE(GetRememberedSquare(SquareOwner::TensionSquare).set);
}

TEST_F(KnittingDialogsTest, StitchCountsSwitchUnitsWithoutLosingGaugesAndStorePerInch)
{
    ASSERT_TRUE(ChooseNewKnitting(4094));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_EQ(document->GetDesignType(), 2);
    CPrintOptions& options = document->GetPrintOptions();
    options.SetFabricCountAcrossAt(0, 7.5);
    options.SetFabricCountDownAt(0, 10.0);
    options.SetFabricCountAcrossAt(1, 30.0);
    options.SetFabricCountDownAt(1, 40.0);
    options.SetFabricCountAcrossAt(2, -1.0);
    document->SetChanged(FALSE);
    std::string unset, per10cm, backPerInch, fromSquare;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND dialog = request.window;
        if (request.id == 233) {
            // 22 stitches and 30 rows on 4 inches: 5.5 and 7.5 per inch.
            KnitLeave(dialog, 1407, "22", 1411);
            KnitLeave(dialog, 1411, "30", 1405);
            SimulateClick(GetDlgItem(dialog, IDOK));
            return IDOK;
        }
        if (request.id != 170)
            return std::nullopt;
        unset = DialogItemText(dialog, 1122);
        // 30 per inch are 118.110 per 10 cm, and 30 again per inch.
        SimulateClick(GetDlgItem(dialog, 1110));
        per10cm = DialogItemText(dialog, 1117);
        SimulateClick(GetDlgItem(dialog, 1109));
        backPerInch = DialogItemText(dialog, 1117);
        // A pair shown per 10 cm comes back from its tension square per 10 cm.
        SimulateClick(GetDlgItem(dialog, 1110));
        SimulateClick(GetDlgItem(dialog, 1346));
        fromSquare = DialogItemText(dialog, 1112);
        SimulateClick(GetDlgItem(dialog, IDOK));
        return IDOK;
    });
    ASSERT_TRUE(Choose(4736));
    EXPECT_EQ(unset, "0.0");
    EXPECT_EQ(per10cm, "118.110");
    EXPECT_EQ(backPerInch, "30.000");
    EXPECT_EQ(fromSquare, "21.654");
    EXPECT_NEAR(options.GetFabricCountAcrossAt(0), 5.5, 1e-9);
    EXPECT_NEAR(options.GetFabricCountDownAt(0), 7.5, 1e-9);
    EXPECT_NEAR(options.GetFabricCountAcrossAt(1), 30.0, 1e-9);
    EXPECT_EQ(options.GetFabricCountAcrossAt(2), 0.0);
    EXPECT_TRUE(document->IsChanged());
}

TEST_F(KnittingDialogsTest, StitchCountsTypedAndSpunReachTheMachineCellSize)
{
    ASSERT_TRUE(ChooseNewKnitting(4094));
    CTavelDoc* document = GetActiveDocument();
    std::string typedHigh, spunLow, spunSixth;
    ModalRecorder recorder(DriveDialog(170, [&](HWND dialog) {
        KnitLeave(dialog, 1117, "250", 1112);
        typedHigh = DialogItemText(dialog, 1117);
        KnitLeave(dialog, 1119, "0.1", 1112);
        KnitSpin(dialog, 1120, -1);
        spunLow = DialogItemText(dialog, 1119);
        KnitLeave(dialog, 1112, "14", 1114);
        KnitLeave(dialog, 1114, "14", 1112);
        // The sixth and last pair (fields 1137 and 1139) is kept as well.
        KnitLeave(dialog, 1137, "8.5", 1139);
        KnitLeave(dialog, 1139, "19.5", 1112);
        // Its arrows step by a tenth up to 100 per inch as the first pair's
        // do: 19.5 up one is 19.6.
        KnitSpin(dialog, 1140, 1);
        spunSixth = DialogItemText(dialog, 1139);
    }));
    ASSERT_TRUE(Choose(4736));
    EXPECT_EQ(typedHigh, "100.0");
    EXPECT_EQ(spunLow, "0.0");
    EXPECT_EQ(document->GetPrintOptions().GetFabricCountAcrossAt(5), 8.5);
    EXPECT_EQ(spunSixth, "19.6");
    EXPECT_EQ(document->GetPrintOptions().GetFabricCountDownAt(5), 19.6);
    // 2540 / 14 + 0.5 = 181.9: a cell of 181 hundredths of a millimetre.
    EXPECT_EQ(MachineCellSize(document->GetPrintOptions().GetFabricCountAcross(TRUE)), 181);
}

TEST_F(KnittingDialogsTest, NewPictureKnitShowsTheFinishedSizeAndMakesTheChart)
{
    struct Case {
        int metric;
        const char* label;
        const char* size;
        double across;
    };
    const Case cases[] = {{0, "Square size in inches", "20 ins by 20 ins", 5.5},
                          {1, "Square size in cm", "50 cm by 50 cm", 5.588}};
    for (const Case& c : cases) {
        SetMetric(c.metric);
        ForgetRememberedSquares();
        std::string label, size;
        ModalRecorder recorder(DriveDialog(4759, [&](HWND dialog) {
            label = DialogItemText(dialog, 2689);
            KnitLeave(dialog, 2678, "22", 2676);
            KnitLeave(dialog, 2676, "30", 116);
            KnitLeave(dialog, 116, "110", 118);
            KnitLeave(dialog, 118, "150", 116);
            size = DialogItemText(dialog, 2722);
        }));
        ASSERT_TRUE(Choose(4094));
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(size, c.size);
        CTavelDoc* document = GetActiveDocument();
        ASSERT_EQ(document->GetDesignType(), 2);
        EXPECT_EQ(document->GetWidth(), 110);
        EXPECT_EQ(document->GetHeight(), 150);
        EXPECT_EQ(GetNewDesignWidth(), 110);
        EXPECT_NEAR(document->GetPrintOptions().GetFabricCountAcrossAt(0), c.across, 1e-9);
        EXPECT_NEAR(document->GetPrintOptions().GetFabricCountDownAt(0), c.metric ? 7.62 : 7.5, 1e-9);
    }
}

// New Picture Knit refuses a square of 0, and its OK stores only the main
// stitch: 22 stitches and 30 rows on 4 inches are 5.5 and 7.5 per inch,
// while the second stitch's 9 per inch and needle 2.25 stay as saved.
TEST_F(KnittingDialogsTest, NewPictureKnitRefusesAnEmptySquareAndStoresOnlyTheMainStitch)
{
    CKnitDefaults saved;
    saved.LoadFromSettings(2);
    const CKnitDefaults before = saved;
    saved.SetStitchesPerInch2(9.0);
    saved.SetNeedle2(2.25);
    saved.SaveToSettings();
    size_t refusals = 0;
    ModalRecorder recorder(DriveDialog(4759, [&](HWND dialog) {
        KnitLeave(dialog, 2672, "0", 2678);
        {
            ExpectMessageBox refused("One or more values are invalid,\nplease check and re-enter", IDOK);
            SimulateClick(GetDlgItem(dialog, IDOK));
            refusals = refused.Seen().size();
        }
        KnitLeave(dialog, 2672, "4", 2678);
        KnitLeave(dialog, 2678, "22", 2676);
        KnitLeave(dialog, 2676, "30", 116);
    }));
    ASSERT_TRUE(Choose(4094));
    EXPECT_EQ(refusals, 1u);
    CKnitDefaults stored;
    stored.LoadFromSettings(2);
    EXPECT_EQ(stored.GetStitchesPerInch1(), 5.5);
    EXPECT_EQ(stored.GetRowsPerInch1(), 7.5);
    EXPECT_EQ(stored.GetStitchesPerInch2(), 9.0);
    EXPECT_EQ(stored.GetNeedle2(), 2.25);
    CKnitDefaults restored;
    restored.LoadFromSettings(2);
    restored = before;
    restored.SaveToSettings();
}

TEST_F(KnittingDialogsTest, NewPictureKnitWithoutAGaugeShowsNoSizeAndHoldsTheChartSize)
{
    std::string withoutGauge, width;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 4759)
            return std::nullopt;
        HWND dialog = request.window;
        // Across typed as 0 is kept until OK: there is no gauge to divide by.
        KnitLeave(dialog, 2678, "0", 2676);
        withoutGauge = DialogItemText(dialog, 2722);
        KnitLeave(dialog, 116, "12000", 118);
        KnitSpin(dialog, 2679, 1);
        width = DialogItemText(dialog, 116);
        SimulateClick(GetDlgItem(dialog, IDCANCEL));
        return IDCANCEL;
    });
    CTavelDoc* before = GetActiveDocument();
    ASSERT_TRUE(Choose(4094));
    EXPECT_EQ(withoutGauge, "");
    EXPECT_EQ(width, "9999");
    EXPECT_EQ(GetActiveDocument(), before);
}

// A spin arrow below the lowest value stops there (the Part's value check
// with raiseLow: a size below 0.1 becomes 0.1, a count below 1 becomes 1),
// while a value typed stays as typed until OK.
TEST_F(KnittingDialogsTest, ASpinArrowBelowTheLowestSquareOrCountStopsAtIt)
{
    std::string width, across, down, typed;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 4759)
            return std::nullopt;
        HWND dialog = request.window;
        KnitLeave(dialog, 2672, "0.1", 2678);
        KnitSpin(dialog, 2673, -1);
        width = DialogItemText(dialog, 2672);
        KnitLeave(dialog, 2678, "1", 2676);
        KnitSpin(dialog, 2679, -1);
        across = DialogItemText(dialog, 2678);
        KnitLeave(dialog, 2676, "0", 2678);
        typed = DialogItemText(dialog, 2676);
        KnitSpin(dialog, 2677, -1);
        down = DialogItemText(dialog, 2676);
        SimulateClick(GetDlgItem(dialog, IDCANCEL));
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(4094));
    EXPECT_EQ(width, "0.1");
    EXPECT_EQ(across, "1");
    EXPECT_EQ(typed, "0");
    EXPECT_EQ(down, "1");
}

// What a size or count typed far out of range shows once its box loses
// the focus: above 99.9 a size is cut to 99.9 and above 999 a count to 999;
// lower values stay, one decimal for a size, until OK refuses them.
TEST_F(KnittingDialogsTest, SizesAndCountsTypedFarOutOfRangeShowTheirLimits)
{
    struct Case {
        int id;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        // 2^32 - 1, 3 x 10^9 and 10^20 are all above 999.
        {2678, "4294967295", "999"},
        {2678, "3000000000", "999"},
        {2678, "99999999999999999999", "999"},
        // Below the int range: its lowest value, -2^31, too low and kept.
        {2678, "-3000000000", "-2147483648"},
        {2672, "1e300", "99.9"},
        {2672, "-1e10", "-10000000000.0"},
        // No number: 0.
        {2672, "nan", "0.0"},
    };
    std::vector<std::string> shown;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 4759)
            return std::nullopt;
        HWND dialog = request.window;
        for (const Case& c : cases) {
            KnitLeave(dialog, c.id, c.typed, 2676);
            shown.push_back(DialogItemText(dialog, c.id));
        }
        SimulateClick(GetDlgItem(dialog, IDCANCEL));
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(4094));
    ASSERT_EQ(shown.size(), std::size(cases));
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], cases[i].shown) << cases[i].typed;
}

// A spin takes the nearest end of its range for a position far outside it.
TEST(TensionSquareSpinTest, APositionFarOutOfRangeTakesTheNearestEnd)
{
    // A size of -1e10 is -1e11 tenths; 1e300 is far above 10000.
    EXPECT_EQ(SpinPositionWithin(-1e10 * 10 + 0.5, 1, 10000), 1);
    EXPECT_EQ(SpinPositionWithin(1e300, 1, 10000), 10000);
    EXPECT_EQ(SpinPositionWithin(std::nan(""), 1, 10000), 1);
    // Within the range, truncated: 12.3 x 10 + 0.5 = 123.5 gives 123.
    EXPECT_EQ(SpinPositionWithin(123.5, 1, 10000), 123);
}

TEST_F(KnittingDialogsTest, NewGarmentTakesItsTensionFromTheNeedleChosen)
{
    SetMetric(1);
    WriteNeedleTensionFile(TestProgramFolder() + "/tension.ini");
    std::string caption, width, across, down;
    std::vector<std::string> needles, stitchTypes;
    BOOL copyShown = TRUE;
    ModalRecorder recorder(DriveDialog(4754, [&](HWND dialog) {
        char text[64] = {};
        GetWindowText(dialog, text, sizeof text);
        caption = text;
        width = DialogItemText(dialog, 2672);
        copyShown = IsWindowVisible(GetDlgItem(dialog, 2709));
        needles = KnitListItems(dialog, 2680);
        stitchTypes = KnitListItems(dialog, 2716);
        KnitPick(dialog, 2680, "4");
        across = DialogItemText(dialog, 2678);
        down = DialogItemText(dialog, 2676);
        KnitPick(dialog, 2715, "Rib");
    }));
    ASSERT_TRUE(Choose(4748));
    EXPECT_EQ(caption, "New Garment");
    EXPECT_EQ(width, "10.0");
    EXPECT_FALSE(copyShown);
    EXPECT_EQ(needles, (std::vector<std::string>{"3", "3.5", "4"}));
    EXPECT_EQ(stitchTypes, (std::vector<std::string>{"Stocking stitch", "Rib"}));
    EXPECT_EQ(across, "22");
    EXPECT_EQ(down, "30");
    CTavelDoc* garment = GetActiveDocument();
    ASSERT_EQ(garment->GetDesignType(), 0x800000);
    for (int piece = 0; piece < kPieceCount; ++piece) {
        CKnitDefaults* defaults = garment->GetPiece(piece)->GetKnitDefaults();
        EXPECT_NEAR(defaults->GetStitchesPerInch1(), 5.588, 1e-9) << piece;
        EXPECT_EQ(defaults->GetNeedle1(), 4.0);
        EXPECT_EQ(std::string(defaults->GetStitch1Name().GetString()), "Rib");
    }
    EXPECT_NEAR(garment->GetPrintOptions().GetFabricCountAcrossAt(0), 5.588, 1e-9);
    EXPECT_NEAR(garment->GetPrintOptions().GetFabricCountDownAt(0), 7.62, 1e-9);
    // Saved as the default of the next new garment.
    CKnitDefaults next;
    next.LoadFromSettings(-1);
    EXPECT_NEAR(next.GetStitchesPerInch1(), 5.588, 1e-9);
}

TEST_F(KnittingDialogsTest, TabbingThroughTheNeedleSizeKeepsTheTypedTensionSquare)
{
    SetMetric(1);
    WriteNeedleTensionFile(TestProgramFolder() + "/tension.ini");
    std::string across, down;
    ModalRecorder recorder(DriveDialog(4754, [&](HWND dialog) {
        KnitLeave(dialog, 2678, "26", 2676);
        KnitLeave(dialog, 2676, "32", 2680);
        // Tab through the needle size, then type one the list has and Tab
        // on: only a needle chosen from the list looks its tension up.
        SetFocus(GetDlgItem(dialog, 2680));
        SimulateKey(GetFocus(), VK_TAB);
        SetFocus(GetDlgItem(dialog, 2680));
        SetDlgItemText(dialog, 2680, "");
        SimulateTyping(GetFocus(), "4");
        SimulateKey(GetFocus(), VK_TAB);
        across = DialogItemText(dialog, 2678);
        down = DialogItemText(dialog, 2676);
    }));
    ASSERT_TRUE(Choose(4748));
    EXPECT_EQ(across, "26");
    EXPECT_EQ(down, "32");
    // 26 stitches over 10 cm: 2.6 per cm, 6.604 per inch; the needle typed.
    CKnitDefaults* defaults = GetActiveDocument()->GetPiece(kPieceFront)->GetKnitDefaults();
    EXPECT_NEAR(defaults->GetStitchesPerInch1(), 6.604, 1e-9);
    EXPECT_EQ(defaults->GetNeedle1(), 4.0);
}

TEST_F(KnittingDialogsTest, SelectWoolTakesTheYarnsTensionAndTheNeedleTwoSizesSmallerForTheEdge)
{
    SetMetric(0);
    WriteNeedleTensionFile(TestProgramFolder() + "/tension.ini");
    {
        FILE* file = std::fopen((TestProgramFolder() + "/tension.ini").c_str(), "a");
        ASSERT_NE(file, nullptr);
        std::fputs("[Tensions]\nYarns=4,22,30\n", file);
        std::fclose(file);
    }
    InstallYarnChart();
    std::string square, across, down, needle, edgeAcross, edgeDown, edgeNeedle, wool, picker;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        // The press of the double click starts no drag.
        if (request.kind == ModalKind::DragDrop)
            return (INT_PTR)DROPEFFECT_NONE;
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        if (request.id == 162) {
            // The thread charts, to pick from: a double click on the red
            // yarn chooses it and closes.
            char caption[64] = {};
            GetWindowText(request.window, caption, sizeof caption);
            picker = caption;
            return PickRedYarn(request);
        }
        if (request.id != 4754)
            return std::nullopt;
        HWND dialog = request.window;
        square = DialogItemText(dialog, 2672);
        SimulateClick(GetDlgItem(dialog, 2705));
        across = DialogItemText(dialog, 2678);
        down = DialogItemText(dialog, 2676);
        needle = DialogItemText(dialog, 2680);
        edgeAcross = DialogItemText(dialog, 2685);
        edgeDown = DialogItemText(dialog, 2687);
        edgeNeedle = DialogItemText(dialog, 2681);
        SimulateClick(GetDlgItem(dialog, IDOK));
        return IDOK;
    });
    ASSERT_TRUE(Choose(4748));
    EXPECT_EQ(picker, "Select Colour");
    EXPECT_EQ(square, "4.0");
    // 4 inches at 22 stitches and 30 rows per 10 cm: 4 x 22 x 2.54 / 10
    // + 0.5 = 22.85 and 4 x 30 x 2.54 / 10 + 0.5 = 30.98, truncated.
    EXPECT_EQ(needle, "4");
    EXPECT_EQ(across, "22");
    EXPECT_EQ(down, "30");
    // Two sizes below 4 in the list 3, 3.5, 4 is 3, at 26 and 36 per
    // 10 cm: 26.416 + 0.5 and 36.576 + 0.5.
    EXPECT_EQ(edgeNeedle, "3");
    EXPECT_EQ(edgeAcross, "26");
    EXPECT_EQ(edgeDown, "37");
    CTavelDoc* garment = GetActiveDocument();
    ASSERT_NE(garment, nullptr);
    CKnitDefaults* front = garment->GetPiece(kPieceFront)->GetKnitDefaults();
    EXPECT_STREQ(front->GetColour1().GetName().GetString(), "Red");
    CString number;
    EXPECT_STREQ(front->GetColour1().GetThreadNumber(&number, "Yarns")->GetString(), "R3");
    EXPECT_EQ(front->GetColour1().GetChartRgb(""), RGB(255, 0, 0));
    EXPECT_NEAR(front->GetStitchesPerInch1(), 22 / 4.0, 1e-9);
    EXPECT_NEAR(front->GetStitchesPerInch2(), 26 / 4.0, 1e-9);
    EXPECT_EQ(front->GetNeedle2(), 3.0);
}

// OK stores the needle the field shows, the yarn's 4, not the 3.5 chosen
// before. The edge shows two sizes below 4 in the list 3, 3.5, 4: 3.
TEST_F(KnittingDialogsTest, NewGarmentStoresTheNeedlesSelectWoolShowsOverOnesChosenFromTheList)
{
    SetMetric(0);
    std::vector<std::string> shown;
    ASSERT_NO_FATAL_FAILURE(SelectWoolOverAChosenNeedle(4748, shown));
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3"}));
    CKnitDefaults* front = GetActiveDocument()->GetPiece(kPieceFront)->GetKnitDefaults();
    EXPECT_EQ(front->GetNeedle1(), 4.0);
    EXPECT_EQ(front->GetNeedle2(), 3.0);
}

TEST_F(KnittingDialogsTest, NewPictureKnitStoresTheNeedleSelectWoolShowsOverOneChosenFromTheList)
{
    SetMetric(0);
    CKnitDefaults before;
    before.LoadFromSettings(2);
    std::vector<std::string> shown;
    ASSERT_NO_FATAL_FAILURE(SelectWoolOverAChosenNeedle(4094, shown));
    EXPECT_EQ(shown, (std::vector<std::string>{"4"}));
    CKnitDefaults stored;
    stored.LoadFromSettings(2);
    EXPECT_EQ(stored.GetNeedle1(), 4.0);
    before.SaveToSettings();
}

TEST_F(KnittingDialogsTest, APiecesSettingsButtonEditsItsGaugeAndCopiesItToEverySection)
{
    SetMetric(0);
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    // The built-in Woman 34 at 5.75 stitches per inch: a front of 110.
    ASSERT_EQ(garment->GetPiece(kPieceFront)->GetWidthInStitches(), 110);
    COutlinePanel* panel = GetActiveView()->GetGarmentPanels()->GetPanel(kPieceSleeve);
    ASSERT_NE(panel, nullptr);
    HWND settings = ::GetDlgItem(panel->m_hWnd, 2100);
    ASSERT_NE(settings, nullptr);
    {
        // Cancelled, the garment is as it was and not changed.
        ASSERT_FALSE(garment->IsChanged());
        ModalRecorder cancelled([](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 4754)
                return std::nullopt;
            KnitLeave(request.window, 2678, "24", 2676);
            SimulateClick(GetDlgItem(request.window, IDCANCEL));
            return IDCANCEL;
        });
        SimulateClick(settings);
        Pump();
        EXPECT_FALSE(garment->IsChanged());
    }
    CKnitDefaults* sleeve = garment->GetPiece(kPieceSleeve)->GetKnitDefaults();
    // The sleeve's own wool, which the copy takes to every section as both
    // stitchings' wool.
    sleeve->GetColour1().SetName("Heather");
    std::string caption;
    BOOL copyShown = FALSE;
    ModalRecorder recorder(DriveDialog(4754, [&](HWND dialog) {
        char text[64] = {};
        GetWindowText(dialog, text, sizeof text);
        caption = text;
        copyShown = IsWindowVisible(GetDlgItem(dialog, 2709));
        // 4 inches with 24 stitches: 6 per inch.
        KnitLeave(dialog, 2678, "24", 2676);
        // Needles and stitch types typed into their boxes' edits.
        const struct {
            int id;
            const char* text;
        } typed[] = {{2680, "5.5"}, {2681, "3"}, {2715, "Moss"}, {2716, "Rib"}};
        for (const auto& t : typed) {
            SendMessage(GetDlgItem(dialog, t.id), CB_SETCURSEL, (WPARAM)-1, 0);
            SetDlgItemText(dialog, t.id, t.text);
        }
        CheckDlgButton(dialog, 2709, BST_CHECKED);
    }));
    // Hovering the button shows its caption as the tip.
    CToolTipCtrl* tip = panel->GetToolTip();
    tip->SetDelayTime(0);
    MSG hover{settings, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2), 0, POINT{0, 0}};
    tip->RelayEvent(&hover);
    CString tipText;
    tip->GetWindowText(tipText);
    EXPECT_EQ(tipText, CString("Settings"));
    SimulateClick(settings);
    Pump();
    EXPECT_EQ(caption, "Garment Information");
    EXPECT_TRUE(copyShown);
    EXPECT_EQ(sleeve->GetStitchesPerInch1(), 6.0);
    for (int piece = 0; piece < kPieceCount; ++piece)
        EXPECT_EQ(garment->GetPiece(piece)->GetKnitDefaults()->GetStitchesPerInch1(), 6.0) << piece;
    EXPECT_EQ(garment->GetInstructionsPiece()->GetKnitDefaults()->GetStitchesPerInch1(), 6.0);
    for (int piece = 0; piece <= kPieceCount; ++piece) {
        CKnitDefaults* copy = piece < kPieceCount ? garment->GetPiece(piece)->GetKnitDefaults()
                                                  : garment->GetInstructionsPiece()->GetKnitDefaults();
        EXPECT_EQ(copy->GetNeedle1(), 5.5) << piece;
        EXPECT_EQ(copy->GetNeedle2(), 3.0) << piece;
        EXPECT_STREQ(copy->GetStitch1Name().GetString(), "Moss") << piece;
        EXPECT_STREQ(copy->GetStitch2Name().GetString(), "Rib") << piece;
        EXPECT_STREQ(copy->GetColour1().GetName().GetString(), "Heather") << piece;
        EXPECT_STREQ(copy->GetColour2().GetName().GetString(), "Heather") << piece;
    }
    // The garment is shaped again at the new gauge: half of 34 x 1.1385
    // inches is 19.35, times 6 is 116.1 stitches.
    EXPECT_EQ(garment->GetPiece(kPieceFront)->GetWidthInStitches(), 116);
    // The new gauge is a change to the design: closing asks to save it.
    EXPECT_TRUE(garment->IsChanged());

    // The garment's own Tools menu sets its stitch counts.
    std::string across;
    ModalRecorder counts(DriveDialog(170, [&](HWND dialog) { across = DialogItemText(dialog, 1112); }));
    EXPECT_TRUE(Choose(4736));
    EXPECT_EQ(across, "5.8"); // the new garment's 5.75 to one decimal
}

TEST_F(KnittingDialogsTest, CrochetStitchPropertiesOpenFromTheLibraryAndSaveIt)
{
    ModalRecorder newCrochet(DriveDialog(151, [](HWND) {}));
    ASSERT_TRUE(Choose(4199));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_EQ(document->GetDesignType(), 64);
    CString name;
    DWORD before = 0;
    bool symbolShown = false;
    ModalRecorder dialogs([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND dialog = request.window;
        if (request.id == 237) {
            symbolShown = IsDlgButtonChecked(dialog, 1385) == BST_CHECKED;
            // Show Stitches turned over; the other two as they are.
            CheckDlgButton(dialog, 1389, (before & 0x100) ? BST_UNCHECKED : BST_CHECKED);
            SimulateClick(GetDlgItem(dialog, IDOK));
            return IDOK;
        }
        if (request.id != IDD_STITCH_LIBRARY)
            return std::nullopt;
        CStitchLibrary shown;
        shown.LoadStitchFile();
        if (shown.GetCount() < 1)
            return IDCANCEL;
        name = shown.GetAt(0)->GetName();
        before = shown.GetAt(0)->GetProperties();
        HWND list = GetDlgItem(dialog, IDC_STITCH_LIST);
        SendMessage(list, LB_SETCURSEL, 0, 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_STITCH_LIST, LBN_SELCHANGE), (LPARAM)list);
        SimulateClick(GetDlgItem(dialog, IDC_STITCH_PROPERTIES));
        SimulateClick(GetDlgItem(dialog, IDCANCEL));
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(4179));
    ASSERT_FALSE(name.IsEmpty()) << "the crochet stitch file lists no stitch";
    EXPECT_EQ(symbolShown, (before & 0x20) != 0);
    // The properties dialog wrote the file itself: the library's Cancel
    // came after.
    CStitchLibrary file;
    file.LoadStitchFile();
    ASSERT_GE(file.GetCount(), 1);
    EXPECT_EQ(file.GetAt(0)->GetProperties(), before ^ 0x100u);
}

// Tools > Set Pin Count is on the menu of a lace design, which shows no
// Set Fabric Count, and asks for the pin count in its own dialog (295,
// "Pin Count"); a cross stitch design shows Set Fabric Count instead.
TEST_F(KnittingDialogsTest, SetPinCountIsOnTheToolsMenuOfALaceDesign)
{
    for (int lace : {4241, 4302}) {
        SCOPED_TRACE(lace);
        ASSERT_TRUE(Choose(lace));
        const std::set<int> ids = MenuIds();
        EXPECT_TRUE(ids.count(4298));
        EXPECT_FALSE(ids.count(4108));
        char text[64] = {};
        GetMenuString(Menu(), 4298, text, sizeof text, MF_BYCOMMAND);
        EXPECT_STREQ(text, "Set &Pin Count...");
        std::vector<std::string> asked;
        {
            ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
                if (request.kind != ModalKind::Dialog)
                    return std::nullopt;
                char caption[64] = {};
                GetWindowText(request.window, caption, sizeof caption);
                asked.push_back(std::to_string(request.id) + " " + caption);
                return IDCANCEL;
            });
            ASSERT_TRUE(Choose(4298));
        }
        EXPECT_EQ(asked, std::vector<std::string>{"295 Pin Count"});
        GetActiveDocument()->OnCloseDocument();
        Pump();
    }
    ASSERT_TRUE(Choose(4093));
    const std::set<int> ids = MenuIds();
    EXPECT_FALSE(ids.count(4298));
    EXPECT_TRUE(ids.count(4108));
}
