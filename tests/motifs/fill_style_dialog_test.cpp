// The Fill Style dialog in the running program: opened from the Draw
// menu's command, driven with its controls, its result in the current
// fill style; the new pattern dragged over the design and named; Cancel
// puts back the style the dialog opened with.
#include "motifs/fill_dialog_test_support.h"
#include "motifs/fill_dialog_fixture.h"

#include "motifs/fill_style.h"
#include "motifs/fill_style_dlg.h"
#include "motifs/library_browser_dlg.h"
#include "motifs/pattern_names_dlg.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/window_capture.h"
#include "support/dialog_driving.h"

namespace {

constexpr int kFillStyle = 4135;
constexpr int kNewPattern = 4900;

class FillStyleDialogTest : public FillDialogTest {
protected:
    // The current style: a 2 x 2 pattern of colour 3 named Old/Tiles.
    void UseOldTiles()
    {
        CDesign design;
        design.AllocateGrid(2, 2);
        design.SetCellAt(0, 0, CCell(3));
        CFillStyle& style = GetCurrentFillStyle();
        style.SetPattern(&design);
        style.SetGroup("Old");
        style.SetName("Tiles");
        style.GetSettings().usePattern = 1;
        style.GetSettings().acrossSpacing = 7;
    }
};

TEST_F(FillStyleDialogTest, NumberFieldsAreKeptInTheirRangesWhenLeft)
{
    // The zig-zag fields are open only with their repeat style chosen.
    struct Case {
        int styleRadio;
        int field;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {1133, 1136, "150", "100"}, {1133, 1136, "-3", "-3"},     {1133, 1137, "-250", "-100"},
        {1141, 1143, "101", "100"}, {1142, 1145, "-101", "-100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string shown;
        DialogScript script;
        script.On(IDD_FILL_STYLE, [&](HWND dialog) {
            SimulateClick(GetDlgItem(dialog, c.styleRadio));
            TypeIntoField(dialog, c.field, c.typed);
            char text[32] = "";
            GetDlgItemText(dialog, c.field, text, sizeof text);
            shown = text;
        });
        Command(kFillStyle);
        EXPECT_EQ(shown, c.shown);
    }
    // The last OK stored the clamped zig-zag.
    EXPECT_EQ(GetCurrentFillStyle().GetSettings().zigZagRight, -100);
    EXPECT_EQ(GetCurrentFillStyle().GetSettings().acrossSpacing, -3);
}

TEST_F(FillStyleDialogTest, WithoutAPatternSolidIsCheckedAndAnEmptyLibraryFallsBackToIt)
{
    bool solid = false, lastEnabled = true, solidAfterUsePattern = false;
    DialogScript script;
    script.On(IDD_FILL_STYLE, [&](HWND dialog) {
        solid = IsChecked(dialog, 1127);
        lastEnabled = IsWindowEnabled(GetDlgItem(dialog, 1129));
        SimulateClick(GetDlgItem(dialog, 1360));
        solidAfterUsePattern = IsChecked(dialog, 1127) && !IsChecked(dialog, 1360);
    });
    Command(kFillStyle);
    EXPECT_TRUE(solid);
    EXPECT_FALSE(lastEnabled);
    EXPECT_TRUE(solidAfterUsePattern);
    EXPECT_EQ(GetCurrentFillStyle().GetSettings().usePattern, 0);
}

TEST_F(FillStyleDialogTest, ChoosingALibraryPatternMakesItTheFillStyle)
{
    WriteFillLibrary({{"Common", "Pattern 10", 3, 1}, {"Common", "Pattern 2", 2, 1, 4}, {"Borders", "Rope", 1, 1}});
    std::vector<std::string> groups, names;
    DialogScript script;
    script.On(IDD_FILL_STYLE, [&](HWND dialog) {
        groups = ComboEntries(dialog, FILL_GROUP_COMBO);
        PickComboEntry(dialog, FILL_GROUP_COMBO, 0);
        names = ComboEntries(dialog, FILL_PATTERN_COMBO);
        // The second preview shows "Pattern 10"; a click picks it.
        SimulateClick(GetDlgItem(dialog, kFillPreviewIds[1]));
    });
    Command(kFillStyle);
    // Groups in library order, names in natural order.
    EXPECT_EQ(groups, (std::vector<std::string>{"Common", "Borders"}));
    EXPECT_EQ(names, (std::vector<std::string>{"Pattern 2", "Pattern 10"}));
    const CFillStyle& style = GetCurrentFillStyle();
    EXPECT_EQ(std::string(style.GetDisplayName()), "Common, Pattern 10");
    ASSERT_TRUE(style.HasPattern());
    EXPECT_EQ(style.GetPattern()->GetWidth(), 3);
    EXPECT_EQ(style.GetSettings().usePattern, 1);
}

// "Use Motif" with no motif chosen yet only sets what fills: no motif
// library opens while the dialog is open; OK then asks for the motif
// (the library browser, cancelled here).
TEST_F(FillStyleDialogTest, UseMotifChoosesTheMotifOnlyWhenTheDialogCommits)
{
    std::vector<UINT> whileOpen;
    DialogScript script;
    ModalRecorder browser([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_DRAW_LIBRARY)
            return std::nullopt;
        whileOpen.push_back(request.id);
        return IDCANCEL;
    });
    std::vector<UINT> seenBeforeOk;
    bool motifChecked = false;
    script.On(IDD_FILL_STYLE, [&](HWND dialog) {
        SimulateClick(GetDlgItem(dialog, 1131));
        motifChecked = IsChecked(dialog, 1131);
        seenBeforeOk = whileOpen;
    });
    Command(kFillStyle);
    EXPECT_TRUE(motifChecked);
    EXPECT_TRUE(seenBeforeOk.empty());
    EXPECT_EQ(whileOpen, std::vector<UINT>{IDD_DRAW_LIBRARY});
}

// The dialog opens on the current style's own group and name, here the
// library's second group, not on its first.
TEST_F(FillStyleDialogTest, TheDialogOpensOnTheCurrentStylesGroupAndName)
{
    WriteFillLibrary({{"Common", "Pattern 2", 2, 1}, {"Borders", "Rope", 1, 1}, {"Borders", "Chain", 1, 1}});
    CFillStyle& style = GetCurrentFillStyle();
    CDesign design;
    design.AllocateGrid(1, 1);
    style.SetPattern(&design);
    style.SetGroup("Borders");
    style.SetName("Rope");
    style.GetSettings().usePattern = 1;
    std::string group, name;
    DialogScript script;
    script.On(
        IDD_FILL_STYLE,
        [&](HWND dialog) {
            group = DialogItemText(dialog, FILL_GROUP_COMBO);
            name = DialogItemText(dialog, FILL_PATTERN_COMBO);
        },
        IDCANCEL);
    Command(kFillStyle);
    EXPECT_EQ(group, "Borders");
    EXPECT_EQ(name, "Rope");
}

TEST_F(FillStyleDialogTest, CancelPutsBackTheStyleThePreviewChanged)
{
    UseOldTiles();
    WriteFillLibrary({{"Common", "Bricks", 4, 2, 5}});
    std::string duringDialog;
    DialogScript script;
    script.On(
        IDD_FILL_STYLE,
        [&](HWND dialog) {
            PickComboEntry(dialog, FILL_PATTERN_COMBO, 0);
            TypeIntoField(dialog, 1136, "9");
            // Drawing the preview writes the dialog into the style.
            CaptureWindow(GetDlgItem(dialog, 1346));
            duringDialog = std::string(GetCurrentFillStyle().GetDisplayName());
        },
        IDCANCEL);
    Command(kFillStyle);
    EXPECT_EQ(duringDialog, "Common, Bricks");
    const CFillStyle& style = GetCurrentFillStyle();
    EXPECT_EQ(std::string(style.GetDisplayName()), "Old, Tiles");
    ASSERT_TRUE(style.HasPattern());
    EXPECT_EQ(style.GetPattern()->GetWidth(), 2);
    EXPECT_EQ(style.GetSettings().acrossSpacing, 7);
}

TEST_F(FillStyleDialogTest, ADraggedRectangleBecomesTheNextFreePatternNumber)
{
    WriteFillLibrary({{"Common", "Pattern 1", 1, 1}, {"Common", "Pattern 3", 1, 1}, {"Other", "Pattern 2", 1, 1}});
    doc->SetCellAt(2, 2, CCell(4));
    std::string proposed;
    DialogScript script;
    script.On(IDD_PATTERN_NAMES, [&](HWND dialog) { proposed = DialogItemText(dialog, 1355); });
    script.On(IDD_FILL_STYLE, nullptr);
    Command(kNewPattern);
    Drag(2, 2, 4, 3);
    EXPECT_EQ(proposed, "Pattern 2");
    EXPECT_EQ(script.Seen(), (std::vector<UINT>{IDD_PATTERN_NAMES, IDD_FILL_STYLE}));
    EXPECT_EQ(FillLibraryNames(), (std::vector<std::string>{"Common/Pattern 1", "Common/Pattern 3", "Other/Pattern 2",
                                                            "Common/Pattern 2"}));
    CPatternLibrary library;
    library.LoadFromFile();
    CPattern* added = library.GetAt(3);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetWidth(), 3);
    EXPECT_EQ(added->GetHeight(), 2);
    // The fill style is the new pattern.
    EXPECT_EQ(std::string(GetCurrentFillStyle().GetDisplayName()), "Common, Pattern 2");
}

TEST_F(FillStyleDialogTest, CancellingTheNameOfANewPatternTakesItOutOfTheFile)
{
    WriteFillLibrary({{"Common", "Pattern 1", 1, 1}});
    DialogScript script;
    script.On(IDD_PATTERN_NAMES, nullptr, IDCANCEL);
    script.On(IDD_FILL_STYLE, nullptr, IDCANCEL);
    Command(kNewPattern);
    Drag(1, 1, 2, 2);
    EXPECT_EQ(script.Seen(), (std::vector<UINT>{IDD_PATTERN_NAMES, IDD_FILL_STYLE}));
    EXPECT_EQ(FillLibraryNames(), (std::vector<std::string>{"Common/Pattern 1"}));
}

// The name of a new pattern is asked while the Fill Style dialog, which
// asks it, is not yet shown again: the Pattern Name dialog stands in front
// of the main window the user sees, not of the hidden dialog (the window
// manager would put it behind the main window, out of sight).
TEST_F(FillStyleDialogTest, TheNameOfANewPatternIsAskedInFrontOfTheMainWindow)
{
    WriteFillLibrary({{"Common", "Pattern 1", 1, 1}});
    HWND behind = nullptr;
    BOOL shown = FALSE;
    DialogScript script;
    script.On(IDD_PATTERN_NAMES, [&](HWND dialog) {
        behind = GetWindowKeptBehind(dialog);
        shown = IsShownOnScreen(dialog);
    });
    script.On(IDD_FILL_STYLE, nullptr);
    Command(kNewPattern);
    Drag(1, 1, 2, 2);
    EXPECT_EQ(script.Seen(), (std::vector<UINT>{IDD_PATTERN_NAMES, IDD_FILL_STYLE}));
    EXPECT_TRUE(shown);
    EXPECT_EQ(behind, frame->m_hWnd);
    EXPECT_TRUE(IsShownOnScreen(frame->m_hWnd));
}

TEST_F(FillStyleDialogTest, ATakenNameIsRefusedUntilAnotherIsTyped)
{
    WriteFillLibrary({{"Common", "Pattern 1", 1, 1}, {"Common", "Rope", 1, 1}});
    DialogScript script;
    script.On(IDD_FILL_STYLE, [&](HWND dialog) {
        PickComboEntry(dialog, FILL_PATTERN_COMBO, 0);
        ExpectMessageBox refused("A pattern already exists with this name, please re-enter a new group or pattern",
                                 IDOK);
        DialogScript names;
        names.On(IDD_PATTERN_NAMES, [](HWND d) { SetDlgItemText(d, 1355, "Rope"); });
        SimulateClick(GetDlgItem(dialog, 1357));
    });
    Command(kFillStyle);
    EXPECT_EQ(FillLibraryNames(), (std::vector<std::string>{"Common/Pattern 1", "Common/Rope"}));
}

} // namespace

namespace {

TEST(FreePatternNameTest, OnlyExactPatternNumbersAreTaken)
{
    using Names = std::vector<CString>;
    EXPECT_EQ(std::string(FreePatternName(Names{})), "Pattern 1");
    EXPECT_EQ(std::string(FreePatternName(Names{"Pattern 1", "Pattern 2", "Pattern 4"})), "Pattern 3");
    // Lower case, a longer word or a number out of range does not count.
    EXPECT_EQ(std::string(FreePatternName(Names{"pattern 1", "Patterns 1", "Pattern 0", "Pattern 1000"})),
              "Pattern 1");
    Names all;
    for (int i = 1; i <= 999; ++i)
        all.push_back(CString("Pattern ") + CString(std::to_string(i).c_str()));
    EXPECT_EQ(std::string(FreePatternName(all)), "Pattern 1000");
}

} // namespace
