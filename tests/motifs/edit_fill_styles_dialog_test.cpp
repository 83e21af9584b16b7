// Edit Fill Styles and the pattern editor in the running program: names
// in natural order and groups once whatever their case, the clamps of the
// number fields, the question about unsaved changes, Cancel putting back
// the fill style, and patterns drawn with the mouse on the editor's
// canvas, checked against hand-computed pixels and fixed-point ends.
#include "motifs/fill_dialog_test_support.h"
#include "motifs/fill_dialog_fixture.h"

#include "lines/line_segment.h"
#include "motifs/edit_fill_styles_dlg.h"
#include "motifs/fill_style.h"
#include "motifs/pattern_editor_dlg.h"
#include "motifs/pattern_names_dlg.h"
#include "foundation/settings_file.h"
#include "platform/windows/window_capture.h"

namespace {

constexpr int kEditFillStyles = 4505;

class EditFillStylesDialogTest : public BlackworkFillDialogTest {
protected:
    static std::string FieldText(HWND dialog, int id)
    {
        char text[64] = "";
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }
};

TEST_F(EditFillStylesDialogTest, NamesInNaturalOrderAndGroupsOnceWhateverTheirCase)
{
    WriteFillLibrary({{"Blackwork", "Pattern 10", 1, 1},
                      {"Blackwork", "Pattern 2", 1, 1},
                      {"blackwork", "Odd", 1, 1},
                      {"Blackwork", "Pattern 1", 1, 1},
                      {"Blackwork", "Rope", 1, 1}});
    std::vector<std::string> groups, names;
    int scrollMaximum = -1;
    DialogScript script;
    script.On(
        IDD_EDIT_FILL_STYLES,
        [&](HWND dialog) {
            groups = ComboEntries(dialog, 1354);
            names = ComboEntries(dialog, 1355);
            int low = 0;
            GetScrollRange(GetDlgItem(dialog, 1482), SB_CTL, &low, &scrollMaximum);
        },
        IDCANCEL);
    Command(kEditFillStyles);
    EXPECT_EQ(groups, (std::vector<std::string>{"Blackwork"}));
    EXPECT_EQ(names, (std::vector<std::string>{"Pattern 1", "Pattern 2", "Pattern 10", "Rope"}));
    EXPECT_EQ(scrollMaximum, 0);
}

TEST_F(EditFillStylesDialogTest, ScaleAndSpacingAreKeptInTheirRanges)
{
    WriteFillLibrary({{"Blackwork", "Wide", 4, 1}});
    struct Case {
        int field;
        const char* typed;
        const char* shown;
    };
    // A 4-cell-wide pattern at scale 1 keeps at least one cell per repeat.
    const Case cases[] = {{1412, "250", "250 %"}, {1412, "0", "1 %"},   {1412, "12000", "9999 %"},
                          {1136, "-10", "-3"},     {1136, "120", "100"}, {1137, "-10", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string shown;
        DialogScript script;
        script.On(
            IDD_EDIT_FILL_STYLES,
            [&](HWND dialog) {
                // The dialog as shown: its sample drawn.
                CaptureWindow(GetDlgItem(dialog, 1346));
                TypeIntoField(dialog, c.field, c.typed);
                shown = FieldText(dialog, c.field);
            },
            IDCANCEL);
        Command(kEditFillStyles);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(EditFillStylesDialogTest, AnUnsavedChangeIsAskedAboutAndCancelKeepsThePattern)
{
    WriteFillLibrary({{"Blackwork", "Bricks", 2, 2}, {"Blackwork", "Rope", 3, 1}});
    std::string picked;
    DialogScript script;
    script.On(
        IDD_EDIT_FILL_STYLES,
        [&](HWND dialog) {
            PickComboEntry(dialog, 1355, 0);
            TypeIntoField(dialog, 1136, "3");
            ExpectMessageBox ask("Do you wish to save changes to the existing pattern?", IDCANCEL);
            PickComboEntry(dialog, 1355, 1);
            const int selected = (int)SendDlgItemMessage(dialog, 1355, CB_GETCURSEL, 0, 0);
            const std::vector<std::string> entries = ComboEntries(dialog, 1355);
            if (selected >= 0 && selected < (int)entries.size())
                picked = entries[(size_t)selected];
        },
        IDCANCEL);
    Command(kEditFillStyles);
    EXPECT_EQ(picked, "Bricks");
}

// Two patterns fill the first two of the six samples. A click on the
// first selects its pattern: Edit, Delete, Save, Save As, Rename and
// Colours work on it. A click on the last, empty sample leaves no pattern
// selected: the list shows none, those buttons grey (New stays), and OK
// leaves the fill style without a pattern (style 0), as with no pattern
// selected.
TEST_F(EditFillStylesDialogTest, AClickOnAnEmptySampleLeavesNoPatternSelected)
{
    WriteFillLibrary({{"Blackwork", "Bricks", 2, 2}, {"Blackwork", "Rope", 3, 1}});
    const int acting[] = {1357, 1358, 1361, 1422, 2046, 1367};
    std::vector<bool> withPattern, withoutPattern;
    int selection = 0;
    bool canAdd = false;
    DialogScript script;
    script.On(
        IDD_EDIT_FILL_STYLES,
        [&](HWND dialog) {
            SimulateClick(GetDlgItem(dialog, 2312));
            for (int id : acting)
                withPattern.push_back(IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE);
            SimulateClick(GetDlgItem(dialog, 2310));
            selection = (int)SendDlgItemMessage(dialog, 1355, CB_GETCURSEL, 0, 0);
            for (int id : acting)
                withoutPattern.push_back(IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE);
            canAdd = IsWindowEnabled(GetDlgItem(dialog, 1356)) != FALSE;
        },
        IDOK);
    Command(kEditFillStyles);
    EXPECT_EQ(withPattern, std::vector<bool>(6, true));
    EXPECT_EQ(selection, -1);
    EXPECT_EQ(withoutPattern, std::vector<bool>(6, false));
    EXPECT_TRUE(canAdd);
    EXPECT_EQ(GetCurrentFillStyle().GetSettings().usePattern, 0);
    EXPECT_EQ(GetCurrentFillStyle().GetSettings().style, 0);
}

TEST_F(EditFillStylesDialogTest, CancelPutsBackTheStyleTheSampleChanged)
{
    WriteFillLibrary({{"Blackwork", "Bricks", 2, 2}});
    GetCurrentFillStyle().SetGroup("Mine");
    GetCurrentFillStyle().SetName("Plain");
    std::string during;
    DialogScript script;
    script.On(
        IDD_EDIT_FILL_STYLES,
        [&](HWND dialog) {
            // The style's group is not in the library: nothing is picked
            // until the user picks a group.
            PickComboEntry(dialog, 1354, 0);
            PickComboEntry(dialog, 1355, 0);
            CaptureWindow(GetDlgItem(dialog, 1346));
            during = std::string(GetCurrentFillStyle().GetDisplayName());
        },
        IDCANCEL);
    Command(kEditFillStyles);
    EXPECT_EQ(during, "Blackwork, Bricks");
    EXPECT_EQ(std::string(GetCurrentFillStyle().GetDisplayName()), "Mine, Plain");
    EXPECT_FALSE(GetCurrentFillStyle().HasPattern());
}

TEST_F(EditFillStylesDialogTest, RenamingOntoAnotherPatternAsksToOverwriteIt)
{
    WriteFillLibrary({{"Blackwork", "Bricks", 2, 2}, {"Blackwork", "Rope", 3, 1}});
    DialogScript script;
    script.On(IDD_EDIT_FILL_STYLES, [&](HWND dialog) {
        PickComboEntry(dialog, 1355, 0);
        DialogScript names;
        names.On(IDD_PATTERN_NAMES, [](HWND d) { SetDlgItemText(d, 1355, "Rope"); });
        ExpectMessageBox ask("The pattern: Blackwork, Rope already exists. Do you wish to overwrite it?", IDYES);
        SimulateClick(GetDlgItem(dialog, EDIT_FILL_RENAME));
    });
    Command(kEditFillStyles);
    CPatternLibrary library;
    library.LoadFromFile();
    ASSERT_EQ(library.GetCount(), 1);
    EXPECT_EQ(std::string(library.GetName(0)), "Rope");
    EXPECT_EQ(library.GetAt(0)->GetWidth(), 2);
}

TEST(PatternPaletteLayoutTest, FirstSideThatNoLongerHoldsTheColours)
{
    struct Case {
        int width, height, count, columns, rows, buttonWidth, buttonHeight;
    };
    // 200 x 100 with 20 colours: s = 29 gives 6 x 3 < 20, so 6 columns of
    // 33 pixels and 4 rows of 25.
    const Case cases[] = {{200, 100, 20, 6, 4, 33, 25}, {100, 100, 1, 1, 1, 100, 100}, {100, 50, 2, 1, 2, 100, 25}};
    for (const Case& c : cases) {
        const PatternPaletteLayout layout = LayPatternPalette(c.width, c.height, c.count);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_EQ(layout.rows, c.rows);
        EXPECT_EQ(layout.buttonWidth, c.buttonWidth);
        EXPECT_EQ(layout.buttonHeight, c.buttonHeight);
    }
}

// The canvas made 200 x 200 pixels: a 4 x 4 pattern repeated side by side
// spans 12 cells at 16 pixels, centred in the 198-pixel inside at 4, so
// the centre tile starts at 4 + 4 x 16 = 68 and its red frame runs from
// 66 to 131.
constexpr int kCentre = 68;
constexpr int kCellPixels = 16;
int CanvasPixel(double cell)
{
    return kCentre + (int)(cell * kCellPixels + 0.5);
}

// Pixels of the dark grey behind a line tool's picture when the tool is not
// chosen.
int DarkToolPixels(HWND button)
{
    const WindowImage image = CaptureWindow(button);
    int count = 0;
    for (COLORREF pixel : image.pixels)
        count += pixel == RGB(128, 128, 128);
    return count;
}

TEST_F(EditFillStylesDialogTest, LinesDrawnOnTheCanvasGoIntoThePattern)
{
    WriteFillLibrary({{"Blackwork", "Blank", 4, 4}});
    WindowImage canvasImage;
    int darkChosen[2] = {}, darkOther[2] = {};
    DialogScript script;
    script.On(IDD_EDIT_FILL_STYLES, [&](HWND dialog) {
        PickComboEntry(dialog, 1355, 0);
        DialogScript editor;
        editor.On(IDD_PATTERN_EDIT, [&](HWND pad) {
            HWND canvas = GetDlgItem(pad, PATTERN_CANVAS);
            MoveWindow(canvas, 0, 0, 200, 200, TRUE);
            canvasImage = CaptureWindow(canvas);
            // Whole cells: a click at 2.4, 3.6 starts at the corner 2, 4; a
            // move and a second click at 0.4, 0.6 end the line at 0, 1.
            SimulateClickAt(canvas, CanvasPixel(2.4), CanvasPixel(3.6));
            SimulateMouseMove(canvas, CanvasPixel(1), CanvasPixel(1));
            SimulateClickAt(canvas, CanvasPixel(0.4), CanvasPixel(0.6));
            SimulateRightClickAt(canvas, CanvasPixel(3), CanvasPixel(3));
            darkChosen[0] = DarkToolPixels(GetDlgItem(pad, 2562));
            darkOther[0] = DarkToolPixels(GetDlgItem(pad, 2564));
            // Half cells, thick: 2.4, 3.6 snaps to 2.5, 3.5.
            SimulateClick(GetDlgItem(pad, 2564));
            darkChosen[1] = DarkToolPixels(GetDlgItem(pad, 2564));
            darkOther[1] = DarkToolPixels(GetDlgItem(pad, 2562));
            SimulateClickAt(canvas, CanvasPixel(2.4), CanvasPixel(3.6));
            SimulateClickAt(canvas, CanvasPixel(3.9), CanvasPixel(3.6));
            SimulateRightClickAt(canvas, CanvasPixel(3), CanvasPixel(3));
        });
        SimulateClick(GetDlgItem(dialog, 1357));
        SimulateClick(GetDlgItem(dialog, 1361));
    });
    Command(kEditFillStyles);
    // The tools show pictures, light for the chosen one and dark for the
    // others.
    for (int i = 0; i < 2; ++i)
        EXPECT_GT(darkOther[i], darkChosen[i] + 200) << i;
    ASSERT_EQ(canvasImage.width, 200);
    EXPECT_EQ(canvasImage.At(66, 100), RGB(255, 0, 0));
    EXPECT_EQ(canvasImage.At(131, 100), RGB(255, 0, 0));
    EXPECT_EQ(canvasImage.At(100, 66), RGB(255, 0, 0));
    EXPECT_NE(canvasImage.At(132, 100), RGB(255, 0, 0));
    EXPECT_NE(canvasImage.At(65, 100), RGB(255, 0, 0));

    CPatternLibrary library;
    library.LoadFromFile();
    ASSERT_EQ(library.GetCount(), 1);
    CPattern* pattern = library.GetAt(0);
    std::vector<std::vector<int>> lines;
    CLineSegment line;
    for (int i = 0; i < pattern->GetLineCount(); ++i) {
        pattern->GetLine(&line, i);
        lines.push_back({line.GetStartFixed().x, line.GetStartFixed().y, line.GetEndFixed().x, line.GetEndFixed().y,
                         line.IsThick() ? 1 : 0});
    }
    EXPECT_EQ(lines, (std::vector<std::vector<int>>{{512, 1024, 0, 256, 0}, {640, 896, 1024, 896, 1}}));
}

// Resize in the pattern editor, on a 6 x 6 pattern with a line from (1, 1)
// to (5, 5): 4 x 4 leaves the line's end outside and asks "Deleting
// Stitches"; No keeps the size. 5 x 5 holds the line (its end lies on the
// edge) and is taken without a question.
TEST_F(EditFillStylesDialogTest, ResizeAsksOnlyWhenALineWouldFallOutside)
{
    {
        CDesign design;
        design.AllocateGrid(6, 6);
        CLineSegment line;
        line.SetStart(CDoublePoint(1, 1));
        line.SetEnd(CDoublePoint(5, 5));
        line.SetColour(1);
        line.SetWidth(256);
        design.AddLine(line);
        CPatternLibrary library;
        CPattern pattern(CRepeatSettings(), design, "Blackwork", "Diagonal");
        library.AddCopy(pattern);
        ASSERT_TRUE(library.SaveToFile());
    }
    int asked = 0;
    DialogScript script;
    script.On(IDD_EDIT_FILL_STYLES, [&](HWND dialog) {
        PickComboEntry(dialog, 1355, 0);
        DialogScript editor;
        editor.On(IDD_PATTERN_EDIT, [&](HWND pad) {
            DialogScript sizes;
            sizes.On(IDD_ENTER_NEW_SIZE, [](HWND d) {
                SetDlgItemText(d, 116, "4");
                SetDlgItemText(d, 118, "4");
            });
            sizes.On(IDD_ENTER_NEW_SIZE, [](HWND d) {
                SetDlgItemText(d, 116, "5");
                SetDlgItemText(d, 118, "5");
            });
            {
                ExpectMessageBox box("Some of the stitches lie outside the new size\nDo you wish to reduce the pattern?",
                                     IDNO);
                SimulateClick(GetDlgItem(pad, 2572));
                asked = (int)box.Seen().size();
            }
            SimulateClick(GetDlgItem(pad, 2572));
        });
        SimulateClick(GetDlgItem(dialog, 1357));
        SimulateClick(GetDlgItem(dialog, 1361));
    });
    Command(kEditFillStyles);
    EXPECT_EQ(asked, 1);
    CPatternLibrary library;
    library.LoadFromFile();
    ASSERT_EQ(library.GetCount(), 1);
    EXPECT_EQ(library.GetAt(0)->GetWidth(), 5);
    EXPECT_EQ(library.GetAt(0)->GetHeight(), 5);
    ASSERT_EQ(library.GetAt(0)->GetLineCount(), 1);
    CLineSegment kept;
    library.GetAt(0)->GetLine(&kept, 0);
    EXPECT_EQ(kept.GetEnd(), CDoublePoint(5, 5));
}

TEST_F(EditFillStylesDialogTest, ANewPatternIsNamedSizedAndDrawn)
{
    WriteFillLibrary({{"Blackwork", "Pattern 1", 1, 1}});
    std::string proposed;
    DialogScript script;
    script.On(IDD_EDIT_FILL_STYLES, [&](HWND dialog) {
        DialogScript steps;
        steps.On(IDD_PATTERN_NAMES, [&](HWND d) {
            char text[64] = "";
            GetDlgItemText(d, 1355, text, sizeof text);
            proposed = text;
        });
        steps.On(IDD_ENTER_NEW_SIZE, [](HWND d) {
            SetDlgItemText(d, 116, "6");
            SetDlgItemText(d, 118, "3");
        });
        steps.On(IDD_PATTERN_NEW, nullptr);
        SimulateClick(GetDlgItem(dialog, 1356));
    });
    Command(kEditFillStyles);
    EXPECT_EQ(proposed, "Pattern 2");
    CPatternLibrary library;
    library.LoadFromFile();
    ASSERT_EQ(library.GetCount(), 2);
    EXPECT_EQ(std::string(library.GetName(1)), "Pattern 2");
    EXPECT_EQ(library.GetAt(1)->GetWidth(), 6);
    EXPECT_EQ(library.GetAt(1)->GetHeight(), 3);
    // The next new pattern proposes the same size.
    EXPECT_EQ(GetSettingInt("Program Settings", "NewPatternWidth", 4), 6);
    EXPECT_EQ(GetSettingInt("Program Settings", "NewPatternHeight", 4), 3);
}

TEST_F(EditFillStylesDialogTest, ANewPatternOfNoCellsIsRefusedAndNotRemembered)
{
    WriteFillLibrary({{"Blackwork", "Pattern 1", 1, 1}});
    WriteSettingInt("Program Settings", "NewPatternWidth", 5);
    WriteSettingInt("Program Settings", "NewPatternHeight", 5);
    bool stayedOpen = false;
    DialogScript script;
    script.On(IDD_EDIT_FILL_STYLES, [&](HWND dialog) {
        DialogScript steps;
        steps.On(IDD_PATTERN_NAMES, nullptr);
        steps.On(
            IDD_ENTER_NEW_SIZE,
            [&](HWND d) {
                SetDlgItemText(d, 116, "0");
                SetDlgItemText(d, 118, "3");
                ExpectMessageBox refused("Please enter an integer between 1 and 1000.", IDOK);
                SimulateClick(GetDlgItem(d, IDOK));
                stayedOpen = IsWindowVisible(d) != FALSE;
            },
            IDCANCEL);
        steps.On(IDD_PATTERN_NEW, nullptr, IDCANCEL);
        SimulateClick(GetDlgItem(dialog, 1356));
    });
    Command(kEditFillStyles);
    EXPECT_TRUE(stayedOpen);
    CPatternLibrary library;
    library.LoadFromFile();
    EXPECT_EQ(library.GetCount(), 1);
    EXPECT_EQ(GetSettingInt("Program Settings", "NewPatternWidth", 4), 5);
    EXPECT_EQ(GetSettingInt("Program Settings", "NewPatternHeight", 4), 5);
}

} // namespace
