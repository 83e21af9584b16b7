// The fabric, paper and grid colours dialog from the palette menu, the
// named colour matching it starts from, and the show/hide colour toggle.
#include "chart/design.h"
#include "document/active_design.h"
#include "foundation/program_settings.h"
#include "palette/show_hide_colour_button.h"
#include "palette/fabric_colours_dlg.h"
#include "palette/palette_access.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "shell/shell_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// What the dialog shows on opening, copied out because its window is gone by the time the test
// compares. The -1 equals CB_ERR, the answer of a list with no selection.
struct Seen {
    std::string caption;
    std::string firstLabel;
    std::string thirdLabel;
    std::string fourthLabel;
    int gridSelection = -1;
};

std::string Text(HWND window)
{
    char text[100] = {};
    GetWindowText(window, text, sizeof text);
    return text;
}

class FabricColoursTest : public ShellTest {
protected:
    // Opens the dialog from the menu, notes what it shows, then runs act and
    // ends it with the given button.
    Seen RunFromMenu(const std::function<void(HWND)>& act, int button, int command = 4064)
    {
        Seen seen;
        // The callback writes to seen by reference while Choose is still running the dialog, so
        // the values are ready when Choose returns.
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            HWND d = request.window;
            seen.caption = Text(d);
            std::vector<std::string> labels;
            for (HWND child = GetWindow(d, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                // The labels share the id 0xFFFF, so GetDlgItem cannot tell them apart. They are
                // known by their order among the dialog's children instead.
                if (GetDlgCtrlID(child) == 0xFFFF)
                    labels.push_back(Text(child));
            }
            // With fewer labels the strings stay empty, and the caller's comparison fails instead
            // of an index running past the vector.
            if (labels.size() >= 4) {
                seen.firstLabel = labels[0];
                seen.thirdLabel = labels[2];
                seen.fourthLabel = labels[3];
            }
            // Read before act runs, so this is the row the dialog chose itself from the design's
            // grid colour.
            seen.gridSelection = (int)SendDlgItemMessage(d, 105, CB_GETCURSEL, 0, 0);
            act(d);
            SendMessage(d, WM_COMMAND, button, 0);
            return IDCANCEL;
        });
        EXPECT_TRUE(Choose(command));
        return seen;
    }
};

} // namespace

// The result is the 1-based position of the matching colour, or 0 for none. For 70, 60, 60 the
// differences from 64 are 6, 4 and 4, so the fourth matches; 75 is 11 away and fails. A difference
// of exactly 10 still counts, as 245 against 255 shows.
TEST(FabricColours, NamedColoursMatchWithinTenOfEachComponent)
{
    const COLORREF greys[5] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64),
                               RGB(0, 0, 0)};
    struct Case {
        COLORREF colour;
        int expected;
    };
    for (const Case& c : {Case{RGB(70, 60, 60), 4}, Case{RGB(75, 64, 64), 0}, Case{RGB(250, 250, 245), 1},
                          Case{RGB(10, 0, 10), 5}}) {
        EXPECT_EQ(MatchNamedColour(c.colour, &greys[0], &greys[1], &greys[2], &greys[3], &greys[4]), c.expected);
    }
    // Null pointers are passed over: black finds no match here although it would be an exact one
    // for the fifth colour.
    EXPECT_EQ(MatchNamedColour(RGB(0, 0, 0), nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_STREQ(BasicColourTable[13].name, "Dark Grey");
    // A null name after the fourteenth row ends the table, so code walking it can stop there
    // without a count.
    EXPECT_EQ(BasicColourTable[14].name, nullptr);
}

// The fourteen named colours, in order, each with its bytes as listed.
TEST(FabricColours, EveryNamedColourOfTheBasicTable)
{
    const struct {
        const char* name;
        int r, g, b;
    } rows[14] = {
        {"White", 255, 255, 255},     {"Yellow", 252, 193, 57},   {"Red", 167, 0, 7},
        {"Cream", 255, 241, 217},     {"Brown", 52, 25, 0},       {"Pink", 243, 187, 196},
        {"Burgundy", 85, 2, 9},       {"Light Green", 172, 195, 170}, {"Dark Green", 51, 79, 0},
        {"Black", 0, 0, 0},           {"Light Blue", 140, 179, 200}, {"Dark Blue", 0, 45, 87},
        {"Light Grey", 205, 205, 205}, {"Dark Grey", 81, 81, 81},
    };
    for (int i = 0; i < 14; ++i) {
        EXPECT_STREQ(BasicColourTable[i].name, rows[i].name) << i;
        // Packing the three bytes into one RGB value compares them in a single check, and the row
        // number is printed on failure.
        EXPECT_EQ(RGB(BasicColourTable[i].r, BasicColourTable[i].g, BasicColourTable[i].b),
                  RGB(rows[i].r, rows[i].g, rows[i].b))
            << i;
    }
}

TEST_F(FabricColoursTest, CaptionsAndLabelsFollowTheDesignTypeAndGridSpacing)
{
    // The third and fourth labels carry the spacing and its double, hence Grid 4 and Grid 8 below.
    SetGridSpacing(4);
    struct Case {
        int newCommand;
        int command;
        const char* caption;
        const char* label;
    };
    // Fabric, paper and grid colours each have their own menu entry.
    for (const Case& c : {Case{4093, 4064, "Fabric Colours", "Fabric"}, Case{4145, 4231, "Paper Colours", "Paper"},
                          Case{4094, 4232, "Grid Colours", "Background"}}) {
        // Each case needs a new design of its own type, because the caption and the first label
        // depend on it. The grid colour, index -5, is set afterwards so that it belongs to that
        // design.
        ASSERT_TRUE(ChooseNewKnitting(c.newCommand));
        SetPaletteColourRgb(-5, 70, 60, 60);
        const Seen seen = RunFromMenu([](HWND) {}, IDCANCEL, c.command);
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.firstLabel, c.label);
        EXPECT_EQ(seen.thirdLabel, "Grid 4");
        EXPECT_EQ(seen.fourthLabel, "Grid 8");
        // 70, 60, 60 is within 10 of the dark grey 64, 64, 64.
        EXPECT_EQ(seen.gridSelection, 4);
    }
}

// The two colours behave differently: a grid colour goes into the design as soon as it is picked
// and Cancel has to restore it, while the template colour is held back until OK.
TEST_F(FabricColoursTest, CancelPutsTheGridColoursBackAndKeepsTheTemplateColour)
{
    ASSERT_TRUE(Choose(4093));
    CDesign* design = GetActiveDesign();
    SetPaletteColourRgb(-5, 10, 20, 30);
    design->SetTemplateColour(RGB(1, 2, 3));
    RunFromMenu(
        [](HWND d) {
            // Black from the list is applied at once...
            SendDlgItemMessage(d, 105, CB_SETCURSEL, 5, 0);
            // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE a user's choice would
            // cause is sent by hand.
            SendMessage(d, WM_COMMAND, MAKEWPARAM(105, CBN_SELCHANGE), (LPARAM)GetDlgItem(d, 105));
            // Checked while the dialog is still open; after Cancel the colour is 10, 20, 30 again.
            EXPECT_EQ(GetPaletteColourRef(-5), RGB(0, 0, 0));
            // ...the template colour only on OK.
            SendDlgItemMessage(d, 112, CB_SETCURSEL, 3, 0);
            SendMessage(d, WM_COMMAND, MAKEWPARAM(112, CBN_SELCHANGE), (LPARAM)GetDlgItem(d, 112));
        },
        IDCANCEL);
    EXPECT_EQ(GetPaletteColourRef(-5), RGB(10, 20, 30));
    EXPECT_EQ(design->GetTemplateColour(), RGB(1, 2, 3));

    // The same template choice as before, this time ended with OK, so the button is the only
    // difference between the red here and the unchanged 1, 2, 3 above.
    RunFromMenu(
        [](HWND d) {
            SendDlgItemMessage(d, 112, CB_SETCURSEL, 3, 0);
            SendMessage(d, WM_COMMAND, MAKEWPARAM(112, CBN_SELCHANGE), (LPARAM)GetDlgItem(d, 112));
        },
        IDOK);
    // Row 3 of the basic colours is red.
    EXPECT_EQ(design->GetTemplateColour(), RGB(167, 0, 7));
}

TEST_F(FabricColoursTest, AShowHideColourButtonCyclesThroughItsThreeStates)
{
    CShowHideColourButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 20, 20), frame, 300));
    // A new button is in state 0, so three clicks give 1, 2 and back to 0.
    for (int expected : {1, 2, 0}) {
        SimulateClick(button.m_hWnd);
        EXPECT_EQ(button.GetState(), expected);
    }
    // Ends the window while the button object it belongs to still exists.
    button.DestroyWindow();
}
