// Select Fill Style and Repeat Settings in the running program: the
// group's patterns sorted by name, size and density, the colour and line
// choices kept for the run, the sample grid's scrolling, and the repeat
// settings opened at 100 %, unturned and unflipped, with Cancel putting
// back the style they opened with.
#include "motifs/fill_dialog_test_support.h"
#include "motifs/fill_dialog_fixture.h"

#include "lines/line_segment.h"
#include "motifs/fill_style.h"
#include "motifs/repeat_settings_dlg.h"
#include "motifs/select_fill_style_dlg.h"
#include "platform/windows/window_capture.h"

#include <algorithm>

namespace {

constexpr int kSelectFillStyle = 4504;

// A pattern of the size with thin lines of the given total length in
// cells along its top edge (whole cells, one line per cell).
std::unique_ptr<CPattern> LinedPattern(const char* name, int width, int height, int lineCells, int across = 0)
{
    CDesign design;
    design.AllocateGrid(width, height);
    for (int i = 0; i < lineCells; ++i) {
        const short y = (short)(2 * (i / width));
        const short x = (short)(2 * (i % width));
        design.AddLine(CLineSegment(CShortPoint(x, y), CShortPoint((short)(x + 2), y), 1, FALSE));
    }
    CRepeatSettings settings;
    settings.acrossSpacing = across;
    return std::make_unique<CPattern>(settings, design, "Lines", name);
}

TEST(SortPatternsOfGroupTest, SizeAndDensityOrderAsTheirKeysThenByName)
{
    CPatternLibrary library;
    struct LinedShape {
        const char* name;
        int width, height, lineCells, across;
    };
    const LinedShape shapes[] = {
        {"Wide 3x1", 3, 1, 0, 2},   // area 5, no lines: density key 10
        {"Square 2x2", 2, 2, 0, 0}, // area 4, key 10
        {"B four", 2, 2, 0, 0},     // area 4, key 10
        {"Dense", 4, 4, 8, 0},      // area 16, 8 cells of line: key 9.5
        {"Sparse", 4, 4, 4, 0},     // key 9.75
        {"Squashed", 2, 1, 0, -2},  // width + spacing 0: area counts as 1
    };
    for (const LinedShape& shape : shapes)
        library.AddCopy(*LinedPattern(shape.name, shape.width, shape.height, shape.lineCells, shape.across));
    using Names = std::vector<std::string>;
    auto sorted = [&](int sort) {
        Names names;
        for (const CString& name : SortPatternsOfGroup(library, "Lines", sort))
            names.push_back(name.GetString());
        return names;
    };
    EXPECT_EQ(sorted(0), (Names{"B four", "Dense", "Sparse", "Square 2x2", "Squashed", "Wide 3x1"}));
    EXPECT_EQ(sorted(1), (Names{"Squashed", "B four", "Square 2x2", "Wide 3x1", "Dense", "Sparse"}));
    EXPECT_EQ(sorted(2), (Names{"Dense", "Sparse", "B four", "Square 2x2", "Squashed", "Wide 3x1"}));
}

using SelectFillStyleDialogTest = BlackworkFillDialogTest;

TEST_F(SelectFillStyleDialogTest, OkSetsTheStyleWithTheChoicesAndTheyAreOfferedAgain)
{
    WriteFillLibrary({{"Blackwork", "Pattern 10", 3, 1}, {"Blackwork", "Pattern 2", 2, 2}});
    std::vector<std::string> names;
    DialogScript script;
    script.On(IDD_SELECT_FILL_STYLE, [&](HWND dialog) {
        names = ComboEntries(dialog, 1355);
        PickComboEntry(dialog, SELECT_COLOURS_LIST, 0);
        PickComboEntry(dialog, SELECT_LINES_LIST, 3);
        SimulateClick(GetDlgItem(dialog, kSelectSampleIds[1]));
    });
    Command(kSelectFillStyle);
    EXPECT_EQ(names, (std::vector<std::string>{"Pattern 2", "Pattern 10"}));
    const CFillStyle& style = GetCurrentFillStyle();
    EXPECT_EQ(std::string(style.GetDisplayName()), "Blackwork, Pattern 10");
    ASSERT_TRUE(style.HasPattern());
    EXPECT_EQ(style.GetPattern()->GetWidth(), 3);
    EXPECT_EQ(style.GetUseCurrentColour(), 1);
    EXPECT_EQ(style.GetLineWeight(), 3);
    // The fill tool follows (Flood Fill to Backstitch).
    EXPECT_EQ(GetCurrentToolId(), 74);

    int colours = -1, lines = -1;
    DialogScript again;
    again.On(
        IDD_SELECT_FILL_STYLE,
        [&](HWND dialog) {
            colours = (int)SendDlgItemMessage(dialog, SELECT_COLOURS_LIST, CB_GETCURSEL, 0, 0);
            lines = (int)SendDlgItemMessage(dialog, SELECT_LINES_LIST, CB_GETCURSEL, 0, 0);
        },
        IDCANCEL);
    Command(kSelectFillStyle);
    EXPECT_EQ(colours, 0);
    EXPECT_EQ(lines, 3);
}

// Every sample shows its pattern and name over the plain background, the
// library's first entry too (here "Pattern 10", shown second by name).
TEST_F(SelectFillStyleDialogTest, EverySampleShowsItsPattern)
{
    WriteFillLibrary({{"Blackwork", "Pattern 10", 3, 1}, {"Blackwork", "Pattern 2", 2, 2}});
    std::vector<int> drawn;
    DialogScript script;
    script.On(
        IDD_SELECT_FILL_STYLE,
        [&](HWND dialog) {
            for (int i = 0; i < 2; ++i) {
                const WindowImage sample = CaptureWindow(GetDlgItem(dialog, kSelectSampleIds[i]));
                const COLORREF background = sample.At(1, 1);
                drawn.push_back((int)std::count_if(sample.pixels.begin(), sample.pixels.end(),
                                                   [&](COLORREF c) { return c != background; }));
            }
        },
        IDCANCEL);
    Command(kSelectFillStyle);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_GT(drawn[0], 0);
    EXPECT_GT(drawn[1], 0);
}

TEST_F(SelectFillStyleDialogTest, TwentyPatternsScrollByAPageOfEighteenToTwo)
{
    std::vector<LibraryPatternShape> shapes;
    std::vector<std::string> names(20);
    for (int i = 0; i < 20; ++i) {
        names[(size_t)i] = "P" + std::to_string(i + 1);
        shapes.push_back({"Blackwork", names[(size_t)i].c_str(), 1, 1});
    }
    WriteFillLibrary(shapes);
    std::vector<int> positions;
    DialogScript script;
    script.On(
        IDD_SELECT_FILL_STYLE,
        [&](HWND dialog) {
            HWND bar = GetDlgItem(dialog, 1482);
            for (int code : {SB_PAGEDOWN, SB_LINEUP, SB_BOTTOM, SB_TOP}) {
                SendMessage(dialog, WM_VSCROLL, MAKEWPARAM(code, 0), (LPARAM)bar);
                positions.push_back(GetScrollPos(bar, SB_CTL));
            }
            // The first sample now shows the third pattern: a click picks it.
            SendMessage(dialog, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), (LPARAM)bar);
            SimulateClick(GetDlgItem(dialog, kSelectSampleIds[0]));
        });
    Command(kSelectFillStyle);
    EXPECT_EQ(positions, (std::vector<int>{2, 1, 2, 0}));
    EXPECT_EQ(std::string(GetCurrentFillStyle().GetName()), "P3");
}

TEST_F(SelectFillStyleDialogTest, RepeatSettingsOpenUnturnedAndCancelPutsTheStyleBack)
{
    // The library's pattern is turned twice and flipped.
    WriteFillLibrary({{"Blackwork", "Bricks", 2, 2, 0, 2, 1}});
    int rotation = -1, flip = -1;
    std::string scale;
    int acrossDuringDialog = 0;
    DialogScript script;
    // "Repeat Settings..." is pressed instead of OK.
    script.On(IDD_SELECT_FILL_STYLE, [](HWND dialog) { PickComboEntry(dialog, 1355, 0); }, 2487);
    script.On(
        IDD_REPEAT_SETTINGS,
        [&](HWND dialog) {
            rotation = (int)SendDlgItemMessage(dialog, REPEAT_ROTATION_LIST, CB_GETCURSEL, 0, 0);
            flip = IsChecked(dialog, REPEAT_FLIP) ? 1 : 0;
            char text[32] = "";
            GetDlgItemText(dialog, 1412, text, sizeof text);
            scale = text;
            TypeIntoField(dialog, 1136, "6");
            CaptureWindow(GetDlgItem(dialog, 1346));
            acrossDuringDialog = GetCurrentFillStyle().GetSettings().acrossSpacing;
        },
        IDCANCEL);
    Command(kSelectFillStyle);
    EXPECT_EQ(script.Seen(), (std::vector<UINT>{IDD_SELECT_FILL_STYLE, IDD_REPEAT_SETTINGS}));
    EXPECT_EQ(rotation, 0);
    EXPECT_EQ(flip, 0);
    EXPECT_EQ(scale, "100 %");
    EXPECT_EQ(acrossDuringDialog, 6);
    // Cancel leaves the style as Select Fill Style set it.
    const CFillStyle& style = GetCurrentFillStyle();
    EXPECT_EQ(std::string(style.GetDisplayName()), "Blackwork, Bricks");
    EXPECT_EQ(style.GetSettings().acrossSpacing, 0);
    EXPECT_EQ(style.GetSettings().rotation, 2);
    EXPECT_EQ(style.GetSettings().flip, 1);
}

TEST_F(SelectFillStyleDialogTest, RepeatSettingsOkStoresNoTurnAndTheTypedScale)
{
    WriteFillLibrary({{"Blackwork", "Bricks", 2, 2, 0, 2, 1}});
    DialogScript script;
    script.On(IDD_SELECT_FILL_STYLE, [](HWND dialog) { PickComboEntry(dialog, 1355, 0); }, 2487);
    script.On(IDD_REPEAT_SETTINGS, [this](HWND dialog) {
        // The fill tool Select Fill Style posted starts while this dialog
        // is open, as the modal loop would run it.
        Pump();
        // Blackwork designs show the scale; 0 % becomes 1 %.
        TypeIntoField(dialog, 1412, "0");
        SimulateClick(GetDlgItem(dialog, 1147));
    });
    Command(kSelectFillStyle);
    const CRepeatSettings& settings = GetCurrentFillStyle().GetSettings();
    EXPECT_EQ(settings.rotation, 0);
    EXPECT_EQ(settings.flip, 0);
    EXPECT_DOUBLE_EQ(settings.scale, 0.01);
    EXPECT_EQ(settings.style, 5);
    // The manual grid tool waits for its clicks.
    EXPECT_EQ(GetCurrentToolId(), 96);
}

} // namespace
