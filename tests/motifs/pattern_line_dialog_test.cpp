// The Pattern Line dialog in the running program: opened by the Draw
// menu's command, driven with its controls, its result in the current
// pattern line and the pattern-line library; Cancel puts back the line
// the previews changed; New and a marked rectangle make a named entry.
#include "motifs/fill_dialog_test_support.h"
#include "motifs/fill_dialog_fixture.h"

#include "motifs/pattern_line.h"
#include "motifs/pattern_line_dlg.h"
#include "motifs/pattern_names_dlg.h"
#include "platform/windows/scroll_bar.h"
#include "platform/windows/window_capture.h"

namespace {

// Drives the modal pattern line dialog from scripts and checks what it leaves behind. Each test
// writes the library file first, registers handlers on a DialogScript by dialog id, then sends the
// command. The handlers run while the dialog is open, so they copy control states into locals, and
// the expectations read those after the command returns. Results are looked for in three places:
// the current pattern line, the saved library and the cells of the document. The current line
// outlives a dialog, so the fixture clears it after each test.
constexpr int kPatternLineCommand = 4185;

// One library entry in brief. Tests give entries different widths and spacings so that the chosen
// one can be recognised from the current line alone.
struct LineEntryShape {
    const char* group;
    const char* name;
    int width;
    int spacing;
};

// Entries whose pattern is width x 1 cells of colour 2.
void WriteLineLibrary(const std::vector<LineEntryShape>& shapes)
{
    // Starts from an empty library and saves it whole, so an empty list of shapes gives a library
    // with no entries.
    CPatternLineLibrary library;
    for (const LineEntryShape& shape : shapes) {
        CDesign design;
        design.AllocateGrid(shape.width, 1);
        for (int x = 0; x < shape.width; ++x)
            design.SetCellAt(x, 0, CCell(2));
        CPatternLineParams params;
        // Marks the entry as a pattern and not a solid band, which is what 0 stands for in this
        // field.
        params.usePattern = 1;
        params.spacing = shape.spacing;
        CPatternLine entry(params, design, shape.group, shape.name);
        library.AddCopy(entry);
    }
    ASSERT_TRUE(library.Save());
}

// Loads a fresh library from the file, so the names are those really saved, in stored order, and
// not what a dialog holds in memory.
std::vector<std::string> LineLibraryNames()
{
    CPatternLineLibrary library;
    library.Load();
    std::vector<std::string> names;
    for (int i = 0; i < library.GetCount(); ++i)
        names.push_back(std::string(library.GetAt(i)->GetGroup()) + "/" +
                        std::string(library.GetAt(i)->GetName()));
    return names;
}

std::string FieldText(HWND dialog, int id)
{
    // Starts empty so that a failed read gives an empty string. Text beyond 63 characters would be
    // cut.
    char text[64] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

bool Enabled(HWND dialog, int id)
{
    // IsWindowEnabled promises only a nonzero value, so it is compared with FALSE and not with
    // TRUE.
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

class PatternLineDialogTest : public FillDialogTest {
protected:
    void TearDown() override
    {
        // The current line is shared by all tests in the process. Without this reset a pattern or
        // spacing from one test would be the starting state of the next dialog.
        GetCurrentPatternLine().params.Reset();
        GetCurrentPatternLine().SetPattern(nullptr);
        FillDialogTest::TearDown();
    }
};

TEST_F(PatternLineDialogTest, WithoutAPatternOnlyTheSolidBandsWidthIsOpen)
{
    WriteLineLibrary({});
    // Each flag starts as the opposite of what is expected, so the test fails if the handler never
    // runs.
    bool solid = false, lastEnabled = true, widthEnabled = false, spacingEnabled = true, fullEnabled = true;
    std::string number;
    DialogScript script;
    script.On(IDD_PATTERN_LINE, [&](HWND dialog) {
        solid = IsChecked(dialog, 1127);
        lastEnabled = Enabled(dialog, 1129);
        widthEnabled = Enabled(dialog, PATTERN_LINE_WIDTH);
        spacingEnabled = Enabled(dialog, PATTERN_LINE_SPACING);
        fullEnabled = Enabled(dialog, 1373);
        number = FieldText(dialog, PATTERN_LINE_NUMBER);
        TypeIntoField(dialog, PATTERN_LINE_WIDTH, "3");
    });
    Command(kPatternLineCommand);
    EXPECT_TRUE(solid);
    EXPECT_FALSE(lastEnabled);
    EXPECT_TRUE(widthEnabled);
    EXPECT_FALSE(spacingEnabled);
    EXPECT_FALSE(fullEnabled);
    // A repeat count of 0 is Full Length, and the number shows 1.
    EXPECT_EQ(number, "1");
    // OK started the pattern line tool with a solid band 3 rows thick.
    EXPECT_EQ(GetCurrentToolState().toolId, 97);
    EXPECT_EQ(GetCurrentPatternLine().params.usePattern, 0);
    EXPECT_EQ(GetCurrentPatternLine().params.width, 3);
    // The band runs downwards from the clicked row: a click on row 8 with width 3 fills rows 8, 9
    // and 10. Rows 7 and 11 are checked as its empty neighbours, and column 0 shows that it
    // reaches left of the clicked column 4.
    Click(4, 8);
    for (int row : {7, 8, 9, 10, 11})
        EXPECT_EQ(doc->GetCellAt(0, row)->GetTopLeft(), row >= 8 && row <= 10 ? 1 : 0) << row;
}

// The Colours button serves the fills that bring colours of their own
// (the last line, a motif, a pattern), not the solid band.
TEST_F(PatternLineDialogTest, TheColoursButtonIsOpenForFillsWithColoursOfTheirOwn)
{
    WriteLineLibrary({{"Knitting", "Bar", 2, 0}});
    std::vector<std::pair<int, bool>> seen;
    DialogScript script;
    script.On(
        IDD_PATTERN_LINE,
        [&](HWND dialog) {
            // A radio button that does not take the click is skipped, because the Colours state
            // would then belong to another choice. The size check below makes sure that at least
            // two choices were really seen.
            for (int radio : {1131, 1127, 1360}) {
                SimulateClick(GetDlgItem(dialog, radio));
                if (IsChecked(dialog, radio))
                    seen.push_back({radio, Enabled(dialog, 1367)});
            }
        },
        IDCANCEL);
    Command(kPatternLineCommand);
    ASSERT_GE(seen.size(), 2u);
    for (const auto& [radio, colours] : seen)
        EXPECT_EQ(colours, radio != 1127) << radio;
}

TEST_F(PatternLineDialogTest, NumberFieldsAreKeptInTheirRangesWhenLeft)
{
    WriteLineLibrary({{"Borders", "Dots", 2, 0}});
    struct Case {
        int field;
        const char* typed;
        const char* shown;
    };
    // Spacing is held to -100 to 100 and the repeat number to 1 to 100. Negative spacing within
    // the range, such as -7, stays as typed, and text that is no number becomes 0.
    const Case cases[] = {{PATTERN_LINE_SPACING, "150", "100"},
                          {PATTERN_LINE_SPACING, "-150", "-100"},
                          {PATTERN_LINE_SPACING, "-7", "-7"},
                          {PATTERN_LINE_NUMBER, "0", "1"},
                          {PATTERN_LINE_NUMBER, "250", "100"},
                          {PATTERN_LINE_SPACING, "abc", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string shown;
        DialogScript script;
        script.On(
            IDD_PATTERN_LINE,
            [&](HWND dialog) {
                // Leaves the solid band first, since the spacing field is closed while that is
                // chosen.
                SimulateClick(GetDlgItem(dialog, 1360));
                SimulateClick(GetDlgItem(dialog, 1374));
                TypeIntoField(dialog, c.field, c.typed);
                shown = FieldText(dialog, c.field);
            },
            IDCANCEL);
        Command(kPatternLineCommand);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(PatternLineDialogTest, EightPatternsScrollTwoPlacesAndAThumbnailChoosesItsEntry)
{
    std::vector<LineEntryShape> shapes;
    const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
    // Entry i is i + 1 cells wide with spacing i, so either value tells which entry was picked.
    for (int i = 0; i < 8; ++i)
        shapes.push_back({"Borders", names[i], i + 1, i});
    WriteLineLibrary(shapes);
    int low = -1, high = -1, afterPage = -1;
    DialogScript script;
    script.On(IDD_PATTERN_LINE, [&](HWND dialog) {
        HWND bar = GetDlgItem(dialog, PATTERN_LINE_SCROLL);
        GetScrollRange(bar, SB_CTL, &low, &high);
        // The range 0 to 2 means six of the eight patterns show at once. One page down stops at
        // the end, position 2, so the third thumbnail stands for index 2 + 2 = 4, which is "E"
        // with width 5 and spacing 4.
        SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), (LPARAM)bar);
        afterPage = GetScrollPos(bar, SB_CTL);
        // The third thumbnail now shows the fifth pattern.
        SimulateClick(GetDlgItem(dialog, 2307));
    });
    Command(kPatternLineCommand);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 2);
    EXPECT_EQ(afterPage, 2);
    CPatternLineStyle& line = GetCurrentPatternLine();
    ASSERT_TRUE(line.HasPattern());
    // GetPatternCopy hands over a new design that the caller must delete, hence the unique_ptr.
    std::unique_ptr<CDesign> pattern(line.GetPatternCopy());
    EXPECT_EQ(pattern->GetWidth(), 5);
    EXPECT_EQ(line.params.spacing, 4);
    EXPECT_EQ(line.params.usePattern, 1);
}

TEST_F(PatternLineDialogTest, CancelPutsBackTheLineThePreviewChanged)
{
    WriteLineLibrary({{"Borders", "Wide", 4, 5}});
    CDesign old;
    old.AllocateGrid(2, 2);
    CPatternLineStyle& line = GetCurrentPatternLine();
    // Gives the line values unlike the library entry's: width 2 against 4 and spacing 3 against 5.
    // The preview's change and its undoing can then be told apart.
    line.SetPattern(&old);
    line.params.usePattern = 1;
    line.params.spacing = 3;
    line.params.horizontal = 0;
    int duringSpacing = 0, duringWidth = 0;
    DialogScript script;
    script.On(
        IDD_PATTERN_LINE,
        [&](HWND dialog) {
            SimulateClick(GetDlgItem(dialog, 1195));
            PickComboEntry(dialog, PATTERN_LINE_NAME_COMBO, 0);
            // Drawing the preview writes the dialog into the line.
            CaptureWindow(GetDlgItem(dialog, PATTERN_LINE_PREVIEW));
            duringSpacing = line.params.spacing;
            // Read while the dialog is still open, to prove that the preview did change the line.
            // Otherwise the checks after Cancel would pass even if nothing had been touched.
            std::unique_ptr<CDesign> shown(line.GetPatternCopy());
            duringWidth = shown ? shown->GetWidth() : 0;
        },
        IDCANCEL);
    Command(kPatternLineCommand);
    EXPECT_EQ(duringSpacing, 5);
    EXPECT_EQ(duringWidth, 4);
    EXPECT_EQ(line.params.spacing, 3);
    EXPECT_EQ(line.params.horizontal, 0);
    std::unique_ptr<CDesign> kept(line.GetPatternCopy());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetWidth(), 2);
}

TEST_F(PatternLineDialogTest, CancelledNamesLeaveTheLibraryAsItWas)
{
    WriteLineLibrary({{"Borders", "Dots", 2, 0}});
    for (int button : {1422, 1357}) {
        SCOPED_TRACE(button);
        DialogScript script;
        // Handlers are found by dialog id, so this one may be registered first although its dialog
        // opens second, from inside the button click. Only the names dialog is cancelled; the
        // pattern line dialog itself closes with OK, and the library must still be unchanged.
        script.On(IDD_PATTERN_NAMES, nullptr, IDCANCEL);
        script.On(IDD_PATTERN_LINE, [&](HWND dialog) {
            PickComboEntry(dialog, PATTERN_LINE_NAME_COMBO, 0);
            SimulateClick(GetDlgItem(dialog, button));
        });
        Command(kPatternLineCommand);
        EXPECT_EQ(script.Seen(), (std::vector<UINT>{IDD_PATTERN_LINE, IDD_PATTERN_NAMES}));
        EXPECT_EQ(LineLibraryNames(), (std::vector<std::string>{"Borders/Dots"}));
    }
}

TEST_F(PatternLineDialogTest, NewMarksARectangleThatBecomesTheNextFreePatternNumber)
{
    // "Pattern 2" is taken only in the group Other. Numbers are counted within a group, so
    // Knitting, which holds "Pattern 1", is still offered "Pattern 2".
    WriteLineLibrary({{"Knitting", "Pattern 1", 1, 0}, {"Other", "Pattern 2", 1, 0}});
    doc->SetCellAt(2, 2, CCell(4));
    std::string proposedGroup, proposedName;
    DialogScript script;
    script.On(IDD_PATTERN_LINE, [](HWND dialog) { SimulateClick(GetDlgItem(dialog, 1356)); });
    script.On(IDD_PATTERN_NAMES, [&](HWND dialog) {
        proposedGroup = FieldText(dialog, PATTERN_NAMES_GROUP);
        proposedName = FieldText(dialog, PATTERN_NAMES_NAME);
    });
    // A second entry for the same dialog id answers its second opening, after the new pattern has
    // been named.
    script.On(IDD_PATTERN_LINE, nullptr);
    Command(kPatternLineCommand);
    Pump();
    // Both corners belong to the rectangle: columns 2 to 4 and rows 2 to 3 give 3 x 2 cells. The
    // cell coloured 4 at (2, 2) becomes the pattern's cell (0, 0).
    Drag(2, 2, 4, 3);
    EXPECT_EQ(script.Seen(), (std::vector<UINT>{IDD_PATTERN_LINE, IDD_PATTERN_NAMES, IDD_PATTERN_LINE}));
    EXPECT_EQ(proposedGroup, "Knitting");
    EXPECT_EQ(proposedName, "Pattern 2");
    EXPECT_EQ(LineLibraryNames(),
              (std::vector<std::string>{"Knitting/Pattern 1", "Other/Pattern 2", "Knitting/Pattern 2"}));
    // OK lays the new entry, 3 x 2 cells, with the line tool.
    CPatternLineStyle& line = GetCurrentPatternLine();
    std::unique_ptr<CDesign> pattern(line.GetPatternCopy());
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->GetWidth(), 3);
    EXPECT_EQ(pattern->GetHeight(), 2);
    EXPECT_EQ(pattern->GetCellAt(0, 0)->GetTopLeft(), 4);
    EXPECT_EQ(GetCurrentToolState().toolId, 97);
}

} // namespace
