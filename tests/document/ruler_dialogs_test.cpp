// The Guide Position and Ruler Settings dialogs, driven as a user does:
// typing into a field and leaving it, spinning, checking, choosing OK.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "resources/ruler_dialogs.h"
#include "support/modal_expectations.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string ItemText(HWND dialog, int id)
{
    char text[64] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// Types into the field and moves the focus on, as leaving it does.
void TypeAndLeave(HWND dialog, int id, const char* text, int next)
{
    // The field takes the focus first, since only a field that has it can lose it when the focus
    // moves to the next one.
    SetFocus(GetDlgItem(dialog, id));
    SetDlgItemText(dialog, id, text);
    SetFocus(GetDlgItem(dialog, next));
}

// Builds the hook that plays the user in one dialog. Any other request gets nullopt, which leaves
// it unanswered here. For the right one, act runs while the window still exists, then the button
// is clicked and returned as the result. The hook copies Drive's parameters because it runs after
// Drive has returned; what act itself captures by reference must still be alive then.
ModalHook Drive(UINT templateId, std::function<void(HWND)> act, int button = IDOK)
{
    return [=](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != templateId)
            return std::nullopt;
        act(request.window);
        SimulateClick(GetDlgItem(request.window, button));
        return button;
    };
}

// Gives each test a design on 14-count fabric as the active document, so that inches are stitches
// divided by 14: a guide at 28.0 stitches reads 2.00 inches.
class RulerDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterRulerDialogTemplates();
        SetMetric(0);
        SetActiveDocument(&doc);
        doc.GetPrintOptions().SetFabricCountAcross(14.0);
    }
    // doc is destroyed only after TearDown, so the active document is cleared while it still
    // exists.
    void TearDown() override { SetActiveDocument(nullptr); }
    CTavelDoc doc{1, TRUE};
};

} // namespace

// Follows one guide through both fields, each edit starting from the value the last one left.
// Position 27.0 is 1 stitch from the guide at 28.0 and 22 from the one at 5.0, so the second guide
// is edited.
TEST_F(RulerDialogsTest, GuidePositionKeepsStitchesAndInchesInStep)
{
    doc.AddGuide(1, 5.0);
    doc.AddGuide(1, 28.0);
    std::string start, inches, spun, clamped;
    ModalRecorder recorder(Drive(519, [&](HWND dialog) {
        start = ItemText(dialog, 2779);
        inches = ItemText(dialog, 2781);
        // 1.5 inches on 14-count is 21.0 stitches, the position the spin starts from below.
        TypeAndLeave(dialog, 2781, "1.5", 2779);
        // One step up on the stitches spin: tenths of a stitch.
        NMUPDOWN change{};
        change.hdr.hwndFrom = GetDlgItem(dialog, 2780);
        change.hdr.idFrom = 2780;
        change.hdr.code = UDN_DELTAPOS;
        // The spin counts tenths: 210 is 21.0 stitches, and a delta of 1 makes it 21.1.
        change.iPos = 210;
        change.iDelta = 1;
        SendMessage(dialog, WM_NOTIFY, 2780, (LPARAM)&change);
        spun = ItemText(dialog, 2781);
        // Past the upper limit, the field is brought back to 3000.0 when it is left.
        TypeAndLeave(dialog, 2779, "5000", 2781);
        clamped = ItemText(dialog, 2779);
        // A valid position goes in last, so that OK stores 21.1 and not the limit.
        TypeAndLeave(dialog, 2779, "21.1", 2781);
    }));
    EXPECT_TRUE(doc.EditNearestGuide(1, 27.0));
    EXPECT_EQ(start, "28.0");
    EXPECT_EQ(inches, "2.00");
    EXPECT_EQ(spun, "1.51"); // 21.1 stitches on 14-count
    EXPECT_EQ(clamped, "3000.0");
    EXPECT_EQ(doc.GetGuide(1, 1), 21.1);
    EXPECT_EQ(doc.GetGuide(1, 0), 5.0);
}

TEST_F(RulerDialogsTest, GuidePositionCancelledOrWithoutGuidesChangesNothing)
{
    // With no guide on this axis the call returns FALSE before any hook is in place to answer a
    // dialog.
    EXPECT_FALSE(doc.EditNearestGuide(0, 3.0));
    doc.AddGuide(0, 3.0);
    ModalRecorder recorder(Drive(519, [](HWND dialog) { SetDlgItemText(dialog, 2779, "9"); }, IDCANCEL));
    EXPECT_FALSE(doc.EditNearestGuide(0, 3.0));
    EXPECT_EQ(doc.GetGuide(0, 0), 3.0);
}

TEST_F(RulerDialogsTest, RulerSettingsOfAPageLayoutHaveNoStitchesAndCanSnap)
{
    CTavelDoc layout(0x4000, TRUE);
    SetActiveDocument(&layout);
    CRulerSettings settings;
    settings.SetMeasurements(0);
    settings.SetShowRuler(TRUE);
    settings.SetSnap(FALSE);
    int count = 0, selected = -1;
    // These start as the opposite of what is expected, so the checks fail if the hook never runs.
    BOOL centreShown = TRUE, snapShown = FALSE, guidesEnabled = TRUE;
    ModalRecorder recorder(Drive(283, [&](HWND dialog) {
        count = (int)SendDlgItemMessage(dialog, 1641, CB_GETCOUNT, 0, 0);
        selected = (int)SendDlgItemMessage(dialog, 1641, CB_GETCURSEL, 0, 0);
        centreShown = IsWindowVisible(GetDlgItem(dialog, 1642));
        snapShown = IsWindowVisible(GetDlgItem(dialog, 2784));
        // The states above are read before these clicks, which turn snapping on and the ruler off;
        // the guides control is read after them because it follows the ruler's check box.
        SimulateClick(GetDlgItem(dialog, 2784));
        SimulateClick(GetDlgItem(dialog, 1639));
        guidesEnabled = IsWindowEnabled(GetDlgItem(dialog, 2777));
    }));
    EXPECT_TRUE(RunRulerSettingsDialog(&settings, nullptr));
    EXPECT_EQ(count, 2); // Centimetres, Inches
    EXPECT_EQ(selected, 1);
    EXPECT_FALSE(centreShown);
    EXPECT_TRUE(snapShown);
    EXPECT_FALSE(guidesEnabled);
    // Without Stitches in the list, a row is one less than its measurement: row 1, Inches, is
    // stored as 2.
    EXPECT_EQ(settings.GetMeasurements(), 2);
    EXPECT_FALSE(settings.GetShowRuler());
    EXPECT_TRUE(settings.GetSnap());
    // Saved: a new settings object loads the choices.
    CRulerSettings loaded;
    EXPECT_EQ(loaded.GetMeasurements(), 2);
    EXPECT_FALSE(loaded.GetShowRuler());
    // layout is a local and goes before TearDown runs, so the fixture's design becomes the active
    // document again.
    SetActiveDocument(&doc);
}

TEST_F(RulerDialogsTest, RulerSettingsOfADesignOfferStitches)
{
    CRulerSettings settings;
    settings.SetMeasurements(0);
    std::string first;
    BOOL snapShown = TRUE;
    ModalRecorder recorder(Drive(283, [&](HWND dialog) {
        char text[32] = "";
        SendDlgItemMessage(dialog, 1641, CB_GETLBTEXT, 0, (LPARAM)text);
        first = text;
        snapShown = IsWindowVisible(GetDlgItem(dialog, 2784));
        // With Stitches in row 0, row and measurement are equal, so row 1 is stored as 1; in a
        // page layout the same row gives 2.
        SendDlgItemMessage(dialog, 1641, CB_SETCURSEL, 1, 0);
    }));
    EXPECT_TRUE(RunRulerSettingsDialog(&settings, nullptr));
    EXPECT_EQ(first, "Stitches");
    EXPECT_FALSE(snapShown);
    EXPECT_EQ(settings.GetMeasurements(), 1);
}
