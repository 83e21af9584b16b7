// The garment designer panel of a new garment, used as a user does: lists
// picked, spin arrows clicked while the panel's timer ticks, and the saved
// profiles stored, renamed, moved and deleted through its two buttons.
#include "foundation/program_settings.h"
#include "knitting/dialogs/garment_designer_dlg.h"
#include "knitting/dialogs/tension_square_fields.h"
#include "knitting/knit_defaults.h"
#include "knitting/knit_profile.h"
#include "knitting/knit_profile_library.h"
#include "knitting/knit_style.h"
#include "knitting/panels/garment_dialog_bar.h"
#include "knitting/panels/garment_panel.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "shell/shell_fixture.h"
#include "support/dialog_driving.h"
#include "support/file_bytes.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

std::string DesignerText(HWND panel, int id)
{
    char text[256] = {};
    ::GetDlgItemText(panel, id, text, sizeof text);
    return text;
}

std::string DesignerListText(HWND panel, int id)
{
    HWND list = GetDlgItem(panel, id);
    const int selected = (int)SendMessage(list, CB_GETCURSEL, 0, 0);
    if (selected < 0)
        return "";
    char text[128] = {};
    SendMessage(list, CB_GETLBTEXT, (WPARAM)selected, (LPARAM)text);
    return text;
}

std::vector<std::string> DesignerListItems(HWND panel, int id)
{
    std::vector<std::string> items;
    HWND list = GetDlgItem(panel, id);
    for (int i = 0; i < (int)SendMessage(list, CB_GETCOUNT, 0, 0); ++i) {
        char text[128] = {};
        SendMessage(list, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
        items.push_back(text);
    }
    return items;
}

void DesignerPick(HWND panel, int id, const char* text)
{
    HWND list = GetDlgItem(panel, id);
    const int index = (int)SendMessage(list, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text);
    ASSERT_GE(index, 0) << text;
    SendMessage(list, CB_SETCURSEL, (WPARAM)index, 0);
    SendMessage(panel, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)list);
}

void DesignerSpinUp(HWND panel, int spinId)
{
    NMUPDOWN change{};
    change.hdr.hwndFrom = GetDlgItem(panel, spinId);
    change.hdr.idFrom = (UINT_PTR)spinId;
    change.hdr.code = UDN_DELTAPOS;
    change.iPos = (int)SendMessage(GetDlgItem(panel, spinId), UDM_GETPOS32, 0, 0);
    change.iDelta = 1;
    SendMessage(panel, WM_NOTIFY, (WPARAM)spinId, (LPARAM)&change);
}

std::vector<std::string> SavedProfileNames()
{
    CKnitProfileLibrary library;
    library.Load();
    std::vector<std::string> names;
    for (int i = 0; i < library.GetCount(); ++i)
        names.push_back(library.GetName(i).GetString());
    return names;
}

// Answers Profile Name with the name typed into its box.
ModalHook NameTheProfile(const char* name)
{
    return DriveDialog(502, [name](HWND dialog) { SetDlgItemText(dialog, 2714, name); });
}

class GarmentDesignerPanelTest : public ShellTest {
protected:
    void SetUp() override
    {
        SetMetric(0);
        rememberedProfile.LoadDefault();
        rememberedStyle.LoadDefault();
        rememberedGauges.LoadFromSettings(0x800000);
        ShellTest::SetUp();
    }
    // The profiles a test saved go with it, and so do the measurements,
    // style and gauges the panel keeps for the next new garment.
    void TearDown() override
    {
        ShellTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove(TestProgramFolder() + "/knitprof.dat", ignored);
        rememberedProfile.SaveAsDefault();
        rememberedStyle.SaveAsDefault();
        rememberedGauges.SaveToSettings();
        SaveConfigFile();
        // A square remembered in cm would be shown, and read back, rounded
        // to a tenth of an inch by the next test's garment.
        ForgetRememberedSquares();
    }

    // A new garment with the bar laid out; its panel's window.
    HWND NewGarment()
    {
        if (!NewGarmentLaidOut())
            return nullptr;
        CGarmentDesignerDlg* panel = CGarmentDialogBar::GetProgramBar()->GetDesignerPanel();
        return panel ? panel->m_hWnd : nullptr;
    }

    CKnitProfile rememberedProfile;
    CKnitStyle rememberedStyle;
    CKnitDefaults rememberedGauges;
};

} // namespace

TEST_F(GarmentDesignerPanelTest, MetricMeasurementsStillMatchTheirSavedProfile)
{
    // A saved profile of the built-in measurements (bust 34 inches).
    CKnitProfileLibrary library;
    library.Add("Woman 34", CKnitProfile());
    ASSERT_TRUE(library.Save());
    SetMetric(1);
    HWND panel = NewGarment();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(DesignerText(panel, 1191), "Measurements in cm");
    EXPECT_EQ(DesignerText(panel, 2600), "86.4");
    EXPECT_EQ(DesignerListItems(panel, 2669), (std::vector<std::string>{"Custom", "Woman 34"}));
    EXPECT_EQ(DesignerListText(panel, 2669), "Woman 34");
    // Applied: 86.4 / 2.54 = 34.016 inches, within 0.05 of 34.
    SendMessage(panel, WM_COMMAND, MAKEWPARAM(2767, BN_CLICKED), 0);
    CTavelDoc* garment = GetActiveDocument();
    EXPECT_NEAR(garment->GetProfile()->GetBust(), 86.4 / 2.54, 1e-9);
    EXPECT_EQ(DesignerListText(panel, 2669), "Woman 34");
    EXPECT_EQ(std::string(garment->GetProfile()->GetName().GetString()), "Woman 34");
    // A turtleneck for a bust of 34 inches: (34 - 18) x 3 / 38 + 3 =
    // 4.263 inches, 10.8 cm; a cowl neck twice that.
    DesignerPick(panel, 2624, "Turtleneck");
    EXPECT_EQ(DesignerText(panel, 2632), "10.8");
    DesignerPick(panel, 2624, "Cowl neck");
    EXPECT_EQ(DesignerText(panel, 2632), "21.7");
    EXPECT_EQ(garment->GetStyle()->GetCollarStyleName(), "Cowl neck");
}

TEST_F(GarmentDesignerPanelTest, ChoicesRefillTheListsThatDependOnThem)
{
    HWND panel = NewGarment();
    ASSERT_NE(panel, nullptr);
    CKnitStyle* style = GetActiveDocument()->GetStyle();
    EXPECT_EQ(IsDlgButtonChecked(panel, 2616), (UINT)BST_CHECKED);
    DesignerPick(panel, 2617, "Dolman");
    EXPECT_EQ(IsDlgButtonChecked(panel, 2616), (UINT)BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(panel, 2619), (UINT)BST_UNCHECKED);
    EXPECT_EQ(DesignerListItems(panel, 2612), (std::vector<std::string>{"Crew", "V-neck", "Square", "Front placket"}));
    EXPECT_EQ(style->GetSleeveStyleName(), "Dolman");
    EXPECT_FALSE(style->GetShoulderShaping());

    // Hip pockets are sorted; none in a cropped body, whose hip style is
    // then empty and disabled.
    EXPECT_EQ(DesignerListItems(panel, 2634),
              (std::vector<std::string>{"Left pocket", "No pockets", "Right pocket", "Two pockets"}));
    DesignerPick(panel, 2610, "Cropped");
    EXPECT_EQ(DesignerListItems(panel, 2634), (std::vector<std::string>{"No pockets"}));
    EXPECT_TRUE(DesignerListItems(panel, 2636).empty());
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(panel, 2636)));

    // A cardigan offers no front placket and enables its front join.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(panel, 2621)));
    DesignerPick(panel, 2667, "Cardigan");
    EXPECT_EQ(DesignerListItems(panel, 2612), (std::vector<std::string>{"Crew", "V-neck", "Square"}));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(panel, 2621)));
    EXPECT_EQ(style->GetGarmentType(), 1);
}

TEST_F(GarmentDesignerPanelTest, SpinClicksReshapeOnceSixTicksAfterTheLast)
{
    HWND panel = NewGarment();
    ASSERT_NE(panel, nullptr);
    CTavelDoc* garment = GetActiveDocument();
    ASSERT_EQ(garment->GetProfile()->GetBust(), 34.0);
    ASSERT_FALSE(garment->IsChanged());
    const int frontBefore = garment->GetPiece(0)->GetWidthInStitches();
    // Ten clicks, a tick of the panel's timer before each.
    for (int click = 0; click < 10; ++click) {
        SendMessage(panel, WM_TIMER, 1, 0);
        DesignerSpinUp(panel, 1412);
    }
    EXPECT_EQ(DesignerText(panel, 2600), "35.0");
    EXPECT_EQ(garment->GetProfile()->GetBust(), 34.0);
    for (int tick = 0; tick < 5; ++tick)
        SendMessage(panel, WM_TIMER, 1, 0);
    EXPECT_EQ(garment->GetProfile()->GetBust(), 34.0);
    EXPECT_FALSE(garment->IsChanged());
    SendMessage(panel, WM_TIMER, 1, 0);
    EXPECT_EQ(garment->GetProfile()->GetBust(), 35.0);
    EXPECT_GT(garment->GetPiece(0)->GetWidthInStitches(), frontBefore);
    // A changed measurement is a change to the design: closing asks to
    // save it.
    EXPECT_TRUE(garment->IsChanged());
    // Typed beyond the range: clamped in the unit shown.
    HWND hem = GetDlgItem(panel, 2646);
    SetFocus(hem);
    SetWindowText(hem, "500");
    SetFocus(GetDlgItem(panel, 2600));
    Pump();
    EXPECT_EQ(DesignerText(panel, 2646), "99.9");
    EXPECT_EQ(garment->GetStyle()->GetHemWidth(), 99.9);
}

TEST_F(GarmentDesignerPanelTest, ProfilesAreSavedRenamedMovedAndDeleted)
{
    HWND panel = NewGarment();
    ASSERT_NE(panel, nullptr);
    {
        ModalRecorder name(NameTheProfile("Mine"));
        SimulateClick(GetDlgItem(panel, 2670));
    }
    EXPECT_EQ(SavedProfileNames(), (std::vector<std::string>{"Mine"}));
    EXPECT_EQ(DesignerListText(panel, 2669), "Mine");
    const std::string saved = ReadFileBytes(TestProgramFolder() + "/knitprof.dat");
    {
        // The same name again: refused overwrite leaves the file as it was.
        ModalRecorder name(NameTheProfile("Mine"));
        ExpectMessageBox ask("The profile already exists - do you wish to overwrite it?", IDNO);
        SimulateClick(GetDlgItem(panel, 2670));
        EXPECT_EQ(ask.Seen().size(), 1u);
    }
    EXPECT_EQ(ReadFileBytes(TestProgramFolder() + "/knitprof.dat"), saved);
    {
        ModalRecorder name(NameTheProfile("mine"));
        SimulateClick(GetDlgItem(panel, 2670));
    }
    EXPECT_EQ(SavedProfileNames(), (std::vector<std::string>{"Mine", "mine"}));

    // Moved up and renamed, then cancelled: the file keeps its old content.
    std::vector<std::string> shown;
    BOOL upEnabled = FALSE;
    {
        ModalRecorder edit([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            HWND dialog = request.window;
            if (request.id == 502) {
                SetDlgItemText(dialog, 2714, "Renamed");
                SimulateClick(GetDlgItem(dialog, IDOK));
                return IDOK;
            }
            if (request.id != 4756)
                return std::nullopt;
            upEnabled = IsWindowEnabled(GetDlgItem(dialog, 1051));
            SendDlgItemMessage(dialog, 1020, LB_SETCURSEL, 1, 0);
            SimulateClick(GetDlgItem(dialog, 1051));
            SimulateClick(GetDlgItem(dialog, 2046));
            for (int i = 0; i < (int)SendDlgItemMessage(dialog, 1020, LB_GETCOUNT, 0, 0); ++i) {
                char text[64] = {};
                SendDlgItemMessage(dialog, 1020, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
                shown.push_back(text);
            }
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        });
        SimulateClick(GetDlgItem(panel, 2671));
    }
    EXPECT_TRUE(upEnabled);
    EXPECT_EQ(shown, (std::vector<std::string>{"Renamed", "Mine"}));
    EXPECT_EQ(SavedProfileNames(), (std::vector<std::string>{"Mine", "mine"}));

    // Deleted with OK: the file follows, and the panel no longer lists it.
    {
        ExpectMessageBox ask("Delete the profile \"Mine\"?", IDYES);
        ModalRecorder edit(DriveDialog(4756, [](HWND dialog) { SimulateClick(GetDlgItem(dialog, 1014)); }));
        SimulateClick(GetDlgItem(panel, 2671));
    }
    EXPECT_EQ(SavedProfileNames(), (std::vector<std::string>{"mine"}));
    EXPECT_EQ(DesignerListItems(panel, 2669), (std::vector<std::string>{"mine"}));
    EXPECT_EQ(DesignerListText(panel, 2669), "mine");
}

TEST_F(GarmentDesignerPanelTest, AfterEveryCommandThePanelShowsTheGarmentAndKeepsPendingClicks)
{
    HWND panel = NewGarment();
    ASSERT_NE(panel, nullptr);
    CTavelDoc* garment = GetActiveDocument();
    EXPECT_EQ(DesignerText(panel, 1191), "Measurements in inches");
    // One click on the bust's spin, its delay still running when a command
    // comes: the click is applied, not lost (34 + 0.1).
    SendMessage(panel, WM_TIMER, 1, 0);
    DesignerSpinUp(panel, 1412);
    EXPECT_EQ(garment->GetProfile()->GetBust(), 34.0);
    ASSERT_TRUE(Choose(ID_WINDOW_CASCADE));
    EXPECT_NEAR(garment->GetProfile()->GetBust(), 34.1, 1e-9);
    // The units changed elsewhere (the Options of another window); the
    // next command of the garment's own menu shows them: 34.1 x 2.54 =
    // 86.614 -> 86.6.
    SetMetric(1);
    ASSERT_TRUE(Choose(ID_WINDOW_CASCADE));
    EXPECT_EQ(DesignerText(panel, 1191), "Measurements in cm");
    EXPECT_EQ(DesignerText(panel, 2600), "86.6");
}

// A raglan cardigan whose Back and Sleeve charts were opened and closed
// takes the panel's next choices: a jumper with dolman sleeves is shaped
// as one (its Dolman piece alone in the garment, the pattern a dolman's),
// and the panel shows the garment's own choices after another design was
// in front meanwhile.
TEST_F(GarmentDesignerPanelTest, AfterItsPieceChartsWereOpenedAndClosedTheGarmentFollowsThePanel)
{
    HWND panel = NewGarment();
    ASSERT_NE(panel, nullptr);
    CTavelDoc* garment = GetActiveDocument();
    DesignerPick(panel, 2667, "Cardigan");
    DesignerPick(panel, 2617, "Raglan");
    ASSERT_EQ(garment->GetStyle()->GetSleeveStyleName(), "Raglan");
    for (int piece : {kPieceBack, kPieceSleeve}) {
        SCOPED_TRACE(piece);
        CTavelDoc* chart = ClickGarmentPiece(piece);
        ASSERT_NE(chart, garment);
        ASSERT_EQ(chart->GetGarmentPieceOwner(), garment);
        ASSERT_TRUE(Choose(4070));
        ASSERT_EQ(GetActiveDocument(), garment);
    }
    panel = CGarmentDialogBar::GetProgramBar()->GetDesignerPanel()->m_hWnd;
    DesignerPick(panel, 2667, "Jumper");
    DesignerPick(panel, 2617, "Dolman");
    EXPECT_EQ(garment->GetStyle()->GetGarmentType(), 0);
    EXPECT_EQ(garment->GetStyle()->GetSleeveStyleName(), "Dolman");
    for (int piece : {kPieceFront, kPieceBack, kPieceSleeve})
        EXPECT_FALSE(garment->GetPiece(piece)->IsInGarment()) << piece;
    EXPECT_TRUE(garment->GetPiece(kPieceDolman)->IsInGarment());
    const std::string& text = garment->GetInstructionsPiece()->GetText();
    EXPECT_NE(text.find("Start knitting at lower front edge.  "), std::string::npos);
    EXPECT_EQ(text.find("<b>SLEEVE"), std::string::npos);

    ASSERT_TRUE(Choose(4093));
    ASSERT_TRUE(CGarmentDialogBar::GetProgramBar()->GetDesignerPanel());
    frame->ActivateDocument(garment);
    Pump();
    ASSERT_EQ(GetActiveDocument(), garment);
    panel = CGarmentDialogBar::GetProgramBar()->GetDesignerPanel()->m_hWnd;
    EXPECT_EQ(DesignerListText(panel, 2667), "Jumper");
    EXPECT_EQ(DesignerListText(panel, 2617), "Dolman");
    EXPECT_EQ(garment->GetStyle()->GetSleeveStyleName(), "Dolman");
}

// "For" lists only the new wearer's saved profiles, with no "Custom" and
// nothing chosen, and the profile loses its name; of two saved profiles
// with equal measurements the later one's name is shown, whichever was
// chosen. "No pockets" for the hip empties "Hip style", and the garment's
// hip pocket style then reads as set-in (1), the empty text not being
// "Patch".
TEST_F(GarmentDesignerPanelTest, ForListsTheWearersProfilesAndEqualProfilesShowTheLater)
{
    CKnitProfile man;
    man.SetWearer(CKnitProfile::kMan);
    man.SetBust(40);
    CKnitProfileLibrary library;
    library.Add("Woman 34", CKnitProfile());
    library.Add("Man first", man);
    library.Add("Man second", man);
    ASSERT_TRUE(library.Save());
    HWND panel = NewGarment();
    ASSERT_NE(panel, nullptr);
    CTavelDoc* garment = GetActiveDocument();
    EXPECT_EQ(DesignerListItems(panel, 2669), (std::vector<std::string>{"Custom", "Woman 34"}));

    DesignerPick(panel, 2614, "Man");
    EXPECT_EQ(DesignerListItems(panel, 2669), (std::vector<std::string>{"Man first", "Man second"}));
    EXPECT_EQ(DesignerListText(panel, 2669), "");
    EXPECT_EQ(garment->GetProfile()->GetWearer(), CKnitProfile::kMan);
    EXPECT_TRUE(garment->GetProfile()->GetName().IsEmpty());

    DesignerPick(panel, 2669, "Man first");
    EXPECT_EQ(DesignerText(panel, 2600), "40.0");
    EXPECT_EQ(garment->GetProfile()->GetBust(), 40.0);
    EXPECT_EQ(DesignerListText(panel, 2669), "Man second");

    DesignerPick(panel, 2634, "Left pocket");
    DesignerPick(panel, 2636, "Patch");
    EXPECT_EQ(garment->GetStyle()->GetHipPocketStyle(), 0);
    DesignerPick(panel, 2634, "No pockets");
    EXPECT_TRUE(DesignerListItems(panel, 2636).empty());
    EXPECT_EQ(garment->GetStyle()->GetHipPocketStyle(), 1);
}

// A profile saved under a name of 130 characters takes that name, and
// choosing it again after another loads it: bust 34 again after 40.
TEST_F(GarmentDesignerPanelTest, AProfileWithALongNameIsNamedAndChosenAgain)
{
    CKnitProfile wider;
    wider.SetBust(40);
    CKnitProfileLibrary library;
    library.Add("Wider", wider);
    ASSERT_TRUE(library.Save());
    HWND panel = NewGarment();
    ASSERT_NE(panel, nullptr);
    CTavelDoc* garment = GetActiveDocument();
    const std::string longName = std::string(126, 'n') + " 130";
    {
        ModalRecorder name(NameTheProfile(longName.c_str()));
        SimulateClick(GetDlgItem(panel, 2670));
    }
    EXPECT_EQ(SavedProfileNames(), (std::vector<std::string>{"Wider", longName}));
    EXPECT_EQ(std::string(garment->GetProfile()->GetName().GetString()), longName);

    DesignerPick(panel, 2669, "Wider");
    EXPECT_EQ(garment->GetProfile()->GetBust(), 40.0);
    DesignerPick(panel, 2669, longName.c_str());
    EXPECT_EQ(garment->GetProfile()->GetBust(), 34.0);
    EXPECT_EQ(std::string(garment->GetProfile()->GetName().GetString()), longName);
}

// Edit Profiles: the first entry does not move up nor the last down; a
// profile may be renamed to another's name; the buttons keep the enabling
// they opened with, so Delete on an emptied list does nothing. Save As
// Profile takes an empty name as it is, and asks before storing it again.
TEST_F(GarmentDesignerPanelTest, EditProfilesEdgesAndAnEmptyProfileName)
{
    CKnitProfile wider;
    wider.SetBust(36);
    CKnitProfileLibrary library;
    library.Add("A", CKnitProfile());
    library.Add("B", wider);
    ASSERT_TRUE(library.Save());
    HWND panel = NewGarment();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(DesignerListText(panel, 2669), "A");

    auto listed = [](HWND dialog) {
        std::vector<std::string> names;
        for (int i = 0; i < (int)SendDlgItemMessage(dialog, 1020, LB_GETCOUNT, 0, 0); ++i) {
            char text[64] = {};
            SendDlgItemMessage(dialog, 1020, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
            names.push_back(text);
        }
        return names;
    };
    std::vector<std::string> afterMoves;
    int selectedAfterDown = -1;
    {
        ModalRecorder edit([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            if (request.id == 502) {
                SetDlgItemText(request.window, 2714, "A");
                SimulateClick(GetDlgItem(request.window, IDOK));
                return IDOK;
            }
            if (request.id != 4756)
                return std::nullopt;
            HWND dialog = request.window;
            SendDlgItemMessage(dialog, 1020, LB_SETCURSEL, 0, 0);
            SimulateClick(GetDlgItem(dialog, 1051));
            SendDlgItemMessage(dialog, 1020, LB_SETCURSEL, 1, 0);
            SimulateClick(GetDlgItem(dialog, 1052));
            afterMoves = listed(dialog);
            selectedAfterDown = (int)SendDlgItemMessage(dialog, 1020, LB_GETCURSEL, 0, 0);
            SimulateClick(GetDlgItem(dialog, 2046)); // B renamed A
            SimulateClick(GetDlgItem(dialog, IDOK));
            return IDOK;
        });
        SimulateClick(GetDlgItem(panel, 2671));
    }
    EXPECT_EQ(afterMoves, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(selectedAfterDown, 1);
    EXPECT_EQ(SavedProfileNames(), (std::vector<std::string>{"A", "A"}));

    BOOL deleteEnabled = FALSE, renameEnabled = FALSE;
    size_t asked = 0;
    {
        ExpectMessageBox ask("Delete the profile \"A\"?", IDYES);
        ask.Then("Delete the profile \"A\"?", IDYES);
        ModalRecorder edit(DriveDialog(4756, [&](HWND dialog) {
            SimulateClick(GetDlgItem(dialog, 1014));
            SimulateClick(GetDlgItem(dialog, 1014));
            deleteEnabled = IsWindowEnabled(GetDlgItem(dialog, 1014));
            renameEnabled = IsWindowEnabled(GetDlgItem(dialog, 2046));
            SimulateClick(GetDlgItem(dialog, 1014)); // nothing left: no question
            SimulateClick(GetDlgItem(dialog, 2046));
        }));
        SimulateClick(GetDlgItem(panel, 2671));
        asked = ask.Seen().size();
    }
    EXPECT_EQ(asked, 2u);
    EXPECT_TRUE(deleteEnabled);
    EXPECT_TRUE(renameEnabled);
    EXPECT_TRUE(SavedProfileNames().empty());
    // The name shown was deleted: the list holds only the saved names (no
    // "Custom" when a name is asked for), nothing is chosen, and the
    // garment's profile loses its name.
    EXPECT_TRUE(DesignerListItems(panel, 2669).empty());
    EXPECT_EQ(DesignerListText(panel, 2669), "");
    EXPECT_TRUE(GetActiveDocument()->GetProfile()->GetName().IsEmpty());

    {
        ModalRecorder name(NameTheProfile(""));
        SimulateClick(GetDlgItem(panel, 2670));
    }
    EXPECT_EQ(SavedProfileNames(), (std::vector<std::string>{""}));
    {
        ModalRecorder name(NameTheProfile(""));
        ExpectMessageBox ask("The profile already exists - do you wish to overwrite it?", IDNO);
        SimulateClick(GetDlgItem(panel, 2670));
        EXPECT_EQ(ask.Seen().size(), 1u);
    }
    EXPECT_EQ(SavedProfileNames(), (std::vector<std::string>{""}));
}
