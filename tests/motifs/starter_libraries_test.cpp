// A new install leads somewhere: a fresh program folder gets the starter
// motif, repeat, border and fill-pattern libraries shipped in data/, their
// pickers list them, and a motif from them places; an empty library's
// picker says how to add entries.
#include "motifs/fill_dialog_fixture.h"
#include "motifs/fill_dialog_test_support.h"

#include "motifs/border_generator.h"
#include "motifs/border_generator_dlg.h"
#include "motifs/fill_style_dlg.h"
#include "motifs/library_browser_dlg.h"
#include "motifs/motif_library.h"
#include "motifs/pattern_library.h"
#include "motifs/pattern_line.h"
#include "motifs/pattern_line_dlg.h"
#include "platform/base/folders.h"
#include "platform/windows/input_simulation.h"
#include "support/test_environment.h"
#include "tools/floating_copy.h"

#include <string>
#include <vector>

namespace {

constexpr int kDrawStarterMotif = 4237;
constexpr int kGenerateStarterBorder = 4382;
constexpr int kStarterFillStyle = 4135;

std::string HintTextOf(HWND window)
{
    char text[512] = "";
    GetWindowText(window, text, sizeof text);
    return text;
}

int StarterComboCount(HWND dialog, int id)
{
    return (int)SendMessage(GetDlgItem(dialog, id), CB_GETCOUNT, 0, 0);
}

class StarterLibrariesTest : public FillDialogTest {
protected:
    void TearDown() override
    {
        SetCurrentBorder(nullptr);
        RemoveShippedLibraries();
        FillDialogTest::TearDown();
    }
    // The program folder as a new install finds it: filled at start with
    // the shipped files it lacks.
    static void FreshInstall()
    {
        RemoveShippedLibraries();
        ASSERT_TRUE(PrepareProgramFolder());
    }
    // What a library picker shows: its thumbnails, and its hint's text
    // when the hint shows.
    struct PickerView {
        bool thumbnails = false;
        std::string hint;
    };
    static PickerView ReadPicker(HWND picker)
    {
        PickerView view;
        view.thumbnails = IsWindowVisible(GetDlgItem(picker, LIBRARY_FIRST_THUMBNAIL)) != FALSE;
        HWND hint = GetDlgItem(picker, LIBRARY_EMPTY_HINT);
        if (IsWindowVisible(hint))
            view.hint = HintTextOf(hint);
        return view;
    }
    // Generate Border > Select Straight: what the repeat picker shows,
    // cancelled.
    PickerView OpenStraightRepeatPicker()
    {
        PickerView view;
        DialogScript generate;
        generate.On(
            IDD_BORDER_GENERATOR,
            [&](HWND dialog) {
                DialogScript browser;
                browser.On(
                    IDD_DRAW_LIBRARY, [&](HWND b) { view = ReadPicker(b); }, IDCANCEL);
                SimulateClick(GetDlgItem(dialog, BORDER_SELECT_STRAIGHT));
            },
            IDCANCEL);
        Command(kGenerateStarterBorder);
        return view;
    }
};

} // namespace

TEST_F(StarterLibrariesTest, AFreshProgramFolderListsTheStarterEntriesAndAMotifPlaces)
{
    FreshInstall();
    // The starter set as drawn for it: 8 geometric motifs and the 26
    // capital letters, 6 straight repeats and 2 corners, 4 borders.
    const struct {
        int kind, entries;
    } counts[] = {{MOTIF_LIBRARY_MOTIFS, 34}, {MOTIF_LIBRARY_REPEATS, 8}, {MOTIF_LIBRARY_BORDERS, 4}};
    for (const auto& c : counts) {
        CMotifLibrary library(c.kind);
        ASSERT_TRUE(library.ReadHeader()) << c.kind;
        EXPECT_EQ(library.GetCount(), c.entries) << c.kind;
    }

    // Motif > Draw: the thumbnails show, no hint; the Heart chosen by its
    // title is 9 cells wide and 8 high.
    bool hintShown = true, thumbnailShown = false;
    DialogScript draw;
    draw.On(IDD_DRAW_LIBRARY, [&](HWND dialog) {
        hintShown = IsWindowVisible(GetDlgItem(dialog, LIBRARY_EMPTY_HINT)) != FALSE;
        thumbnailShown = IsWindowVisible(GetDlgItem(dialog, LIBRARY_FIRST_THUMBNAIL)) != FALSE;
        SetDlgItemText(dialog, LIBRARY_FILTER_TITLE, "Heart");
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(LIBRARY_FILTER_TITLE, CBN_EDITCHANGE),
                    (LPARAM)GetDlgItem(dialog, LIBRARY_FILTER_TITLE));
        SimulateClick(GetDlgItem(dialog, IDOK));
        SimulateClick(GetDlgItem(dialog, LIBRARY_FIRST_THUMBNAIL));
    });
    Command(kDrawStarterMotif);
    EXPECT_FALSE(hintShown);
    EXPECT_TRUE(thumbnailShown);
    ASSERT_NE(GetFloatingCopy(), nullptr);
    EXPECT_EQ(GetFloatingCopy()->GetWidth(), 9);
    EXPECT_EQ(GetFloatingCopy()->GetHeight(), 8);
    // A click places it with its top-left cell there. Its top row is
    // ".11...11." and its bottom row "....1....".
    Click(20, 10);
    EXPECT_EQ(Shown(20, 10), CCell());
    EXPECT_NE(Shown(21, 10), CCell());
    EXPECT_EQ(Shown(24, 10), CCell());
    EXPECT_NE(Shown(26, 10), CCell());
    EXPECT_NE(Shown(24, 17), CCell());
    EXPECT_EQ(Shown(23, 17), CCell());

    // Generate Border > Select Straight lists the repeats.
    const PickerView repeats = OpenStraightRepeatPicker();
    EXPECT_TRUE(repeats.thumbnails);
    EXPECT_TRUE(repeats.hint.empty()) << repeats.hint;

    // Generate Border with the Zigzag repeat (6 cells wide, 4 high) as its
    // straight piece, 4 across and 3 down: the border to place.
    DialogScript border;
    border.On(IDD_BORDER_GENERATOR, [](HWND dialog) {
        DialogScript browser;
        browser.On(IDD_DRAW_LIBRARY, [](HWND b) {
            SetDlgItemText(b, LIBRARY_FILTER_TITLE, "Zigzag");
            SendMessage(b, WM_COMMAND, MAKEWPARAM(LIBRARY_FILTER_TITLE, CBN_EDITCHANGE),
                        (LPARAM)GetDlgItem(b, LIBRARY_FILTER_TITLE));
            SimulateClick(GetDlgItem(b, IDOK));
            SimulateClick(GetDlgItem(b, LIBRARY_FIRST_THUMBNAIL));
        });
        SimulateClick(GetDlgItem(dialog, BORDER_SELECT_STRAIGHT));
        SetDlgItemText(dialog, BORDER_REPEATS_ACROSS, "4");
        SetDlgItemText(dialog, BORDER_REPEATS_DOWN, "3");
    });
    Command(kGenerateStarterBorder);
    CBorderGenerator* generated = GetCurrentBorder();
    ASSERT_NE(generated, nullptr);
    ASSERT_NE(generated->GetStraightPiece(), nullptr);
    EXPECT_EQ(generated->GetStraightPiece()->GetWidth(), 6);
    EXPECT_EQ(generated->GetStraightPiece()->GetHeight(), 4);
    EXPECT_EQ(generated->GetRepeatsAcross(), 4);
    ASSERT_NE(generated->GetAssembledDesign(), nullptr);
    // Four zigzags of 6 cells side by side make the top edge 24 cells long
    // at the least.
    EXPECT_GE(generated->GetAssembledDesign()->GetWidth(), 24);

    // Fill Style: the group "Starter" with its 6 patterns.
    int groups = 0, patterns = 0;
    DialogScript fill;
    fill.On(
        IDD_FILL_STYLE,
        [&](HWND dialog) {
            groups = StarterComboCount(dialog, FILL_GROUP_COMBO);
            patterns = StarterComboCount(dialog, FILL_PATTERN_COMBO);
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, FILL_EMPTY_HINT)));
        },
        IDCANCEL);
    Command(kStarterFillStyle);
    EXPECT_EQ(groups, 1);
    EXPECT_EQ(patterns, 6);
}

TEST_F(StarterLibrariesTest, AnEmptyLibrarysPickerSaysHowToAddEntries)
{
    RemoveShippedLibraries();
    PickerView motifs{true, ""};
    DialogScript draw;
    draw.On(
        IDD_DRAW_LIBRARY, [&](HWND dialog) { motifs = ReadPicker(dialog); }, IDCANCEL);
    Command(kDrawStarterMotif);
    EXPECT_NE(motifs.hint.find("Motif > Save Motif"), std::string::npos) << motifs.hint;
    EXPECT_FALSE(motifs.thumbnails);

    const PickerView repeats = OpenStraightRepeatPicker();
    EXPECT_FALSE(repeats.thumbnails);
    EXPECT_NE(repeats.hint.find("Border > Save Repeat"), std::string::npos) << repeats.hint;

    std::string fillHint;
    DialogScript fill;
    fill.On(
        IDD_FILL_STYLE,
        [&](HWND dialog) {
            HWND hint = GetDlgItem(dialog, FILL_EMPTY_HINT);
            if (IsWindowVisible(hint))
                fillHint = HintTextOf(hint);
        },
        IDCANCEL);
    Command(kStarterFillStyle);
    EXPECT_NE(fillHint.find("New"), std::string::npos) << fillHint;
}

// A new install's Pattern Line lists the starter bands in their group, and
// the first band chosen by its thumbnail lays across the design where the
// user clicks.
TEST_F(StarterLibrariesTest, PatternLineListsTheStarterBandsAndLaysOne)
{
    FreshInstall();
    int groups = 0, bands = 0;
    std::string group, band;
    DialogScript script;
    script.On(IDD_PATTERN_LINE, [&](HWND dialog) {
        groups = StarterComboCount(dialog, PATTERN_LINE_GROUP_COMBO);
        bands = StarterComboCount(dialog, PATTERN_LINE_NAME_COMBO);
        SimulateClick(GetDlgItem(dialog, 2312));
        char text[64] = "";
        GetDlgItemText(dialog, PATTERN_LINE_GROUP_COMBO, text, sizeof text);
        group = text;
        GetDlgItemText(dialog, PATTERN_LINE_NAME_COMBO, text, sizeof text);
        band = text;
    });
    Command(4185);
    EXPECT_EQ(groups, 1);
    EXPECT_EQ(bands, 4);
    EXPECT_EQ(group, "Starter");
    ASSERT_TRUE(GetCurrentPatternLine().HasPattern());
    // The list is sorted: Diamonds (5 x 5 cells, one cell apart) first.
    EXPECT_EQ(band, "Diamonds");
    Click(4, 8);
    // The band's five rows from the clicked row down, each repeating every
    // 6 columns (5 cells and 1 between): with a diamond starting at
    // column 3, its top point lies at 3 + 2 and its widest row at 3 and
    // 3 + 4, and so on every 6 cells.
    const auto painted = [&](int y) {
        std::vector<int> columns;
        for (int x = 0; x < 16; ++x)
            if (Shown(x, y) != CCell())
                columns.push_back(x);
        return columns;
    };
    EXPECT_TRUE(painted(7).empty());
    EXPECT_EQ(painted(8), (std::vector<int>{5, 11}));
    EXPECT_EQ(painted(9), (std::vector<int>{0, 4, 6, 10, 12}));
    EXPECT_EQ(painted(10), (std::vector<int>{1, 3, 7, 9, 13, 15}));
    EXPECT_EQ(painted(11), painted(9));
    EXPECT_EQ(painted(12), painted(8));
    EXPECT_TRUE(painted(13).empty());
}
