/*
 * Runs the annotation dialogs and commands against a live 20 by 20 design and reads the result
 * back from the design's annotation set. Modal windows are answered by a recorder whose callback
 * fills in controls and clicks buttons, so a nested dialog such as a colour chooser re-enters the
 * same callback while the outer one is still open. Undo steps go to a list kept for the running
 * test, and a second fixture adds a symbol set for the symbol dialogs. Later cases follow the
 * remembered annotation: an edit dialog sets it, a drag moves it, and deleting it or changing the
 * design must clear it.
 */
#include "lines/annotation_dialogs.h"

#include "document/active_document.h"
#include "document/undo_steps.h"
#include "lines/quick_key.h"
#include "palette/palette_colour.h"
#include "palette/select_symbol_dlg.h"
#include "palette/symbol_set.h"
#include "lines/annotation_edit_dialogs.h"
#include "lines/annotation_set.h"
#include "lines/annotation_tools.h"
#include "lines_test_support.h"
#include "platform/framework/colour_dialog.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/base/folders.h"
#include "platform/framework/font_dialog.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "resources/dialog_templates.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"
#include "tools/current_tool.h"
#include "view/tavel_view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The undo steps asked for, with their force flags.
std::vector<std::pair<std::string, BOOL>> g_annotationSteps;
void RecordAnnotationStep(const char* name, BOOL force)
{
    g_annotationSteps.emplace_back(name, force);
}
// The pointer goes into the last string of the list, so it holds only until another step is
// recorded or the list is cleared. With no step yet the result is an empty string, which lets a
// failed comparison print cleanly.
const char* GetLastUndoStepName()
{
    return g_annotationSteps.empty() ? "" : g_annotationSteps.back().first.c_str();
}
int GetUndoStepCount()
{
    return (int)g_annotationSteps.size();
}

// Gives each test an active design, an empty step list and no current tool. The step recorder is a
// global hook, so it is installed in SetUp and taken out in TearDown; a derived fixture that
// overrides either must call the base version too.
class AnnotationDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterProgramDialogTemplates();
        g_annotationSteps.clear();
        SetUndoStepRecorder(RecordAnnotationStep);
        // Clearing the tool here means that a group or tool id checked later was chosen by the
        // command under test and not left behind by an earlier one.
        SetCurrentTool(0, 0, 0);
    }
    void TearDown() override
    {
        // Every step the annotation commands and dialogs ask for is forced.
        for (const auto& step : g_annotationSteps)
            EXPECT_TRUE(step.second) << step.first;
        // The hook would otherwise go on appending to the list when tests outside this fixture ask
        // for undo steps.
        SetUndoStepRecorder(nullptr);
    }


    ActiveTestDesign design{1, 20, 20};
    // Reads the set from the fixture's own document, not from the active one, so it still works in
    // tests that set the active document to null or to another design.
    CAnnotationSet& Set() { return design.Document().GetAnnotations(); }
};

// Runs the dialog once per size, so text i in the set belongs to cases[i]. A number gives a fixed
// size, "Auto" is accepted although the dialog shows "auto" in lower case, and a word that is no
// number ends as a fixed size of 0.
TEST_F(AnnotationDialogsTest, AddTextReadsPointSizeAndAlignment)
{
    struct Case {
        const char* size;
        BOOL autoSize;
        double pointSize;
    } cases[] = {{"Auto", TRUE, 8.0}, {"12.5", FALSE, 12.5}, {"big", FALSE, 0.0}};
    for (const Case& c : cases) {
        std::string shownSize;
        int alignment = -1;
        ModalRecorder recorder(DriveDialog(215, [&](HWND window) {
            shownSize = DialogItemText(window, 1727);
            alignment = (int)SendDlgItemMessage(window, 2771, CB_GETCURSEL, 0, 0);
            SetDlgItemText(window, 1152, "Rose");
            SetDlgItemText(window, 1727, c.size);
        }));
        // The corners are passed backwards, from (8, 10) to (3, 2), to show that the stored
        // rectangle is sorted: left 3, top 2, right 8, bottom 10.
        CAddTextDlg dialog(8, 10, 3, 2);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shownSize, "auto");
        // Alignment 2 is the entry already chosen when the dialog opens. The callback never
        // touches that list, so the same 2 has to reach the stored text.
        EXPECT_EQ(alignment, 2);
    }
    ASSERT_EQ(Set().GetTextCount(), 3);
    for (int i = 0; i < 3; ++i) {
        CTextAnnotation* text = Set().GetText(i);
        EXPECT_STREQ(text->GetText().GetString(), "Rose");
        EXPECT_EQ(text->GetAlignment(), 2);
        EXPECT_EQ(text->IsAutoSize(), cases[i].autoSize) << cases[i].size;
        // For an automatic size the 8.0 in the table is not compared; the point size counts only
        // when the text has a fixed one.
        if (!cases[i].autoSize) {
            EXPECT_DOUBLE_EQ(text->GetPointSize(), cases[i].pointSize);
        }
        // The rectangle is put in order.
        EXPECT_EQ(text->GetLeft(), 3);
        EXPECT_EQ(text->GetTop(), 2);
        EXPECT_EQ(text->GetRight(), 8);
        EXPECT_EQ(text->GetBottom(), 10);
    }
    EXPECT_TRUE(IsActiveDocumentChanged());
}

TEST_F(AnnotationDialogsTest, AddOutsideTextPlacesAtTheChosenEdge)
{
    ModalRecorder recorder(DriveDialog(231, [&](HWND window) {
        EXPECT_EQ(IsDlgButtonChecked(window, 1404), (UINT)BST_CHECKED);
        SetDlgItemText(window, 1152, "Title");
        // Button 1404 is the one checked at the start, so the click on 1403 is a real change of
        // edge; the stored position 2 belongs to 1403.
        SimulateClick(GetDlgItem(window, 1403));
    }));
    CAddOutsideTextDlg dialog(4, 0, 10, 1);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(Set().GetOutsideTextCount(), 1);
    EXPECT_STREQ(Set().GetOutsideText(0)->GetText().GetString(), "Title");
    EXPECT_EQ(Set().GetOutsideText(0)->GetPosition(), 2);
}

// Heads work as a bit mask, 1 for the first end and 2 for the second. The dialog starts with both
// set, 3, so one click on the first end's box clears bit 1 and leaves 2.
TEST_F(AnnotationDialogsTest, AddArrowNamesItsEndsAndStoresTheHeads)
{
    std::string first;
    std::string second;
    ModalRecorder recorder(DriveDialog(214, [&](HWND window) {
        first = DialogItemText(window, 1341);
        second = DialogItemText(window, 1342);
        SimulateClick(GetDlgItem(window, 1341));
    }));
    CAddArrowDlg dialog(4.5, 2, 1, 2);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(first, "Right");
    EXPECT_EQ(second, "Left");
    ASSERT_EQ(Set().GetArrowCount(), 1);
    CArrowAnnotation* arrow = Set().GetArrow(0);
    EXPECT_EQ(arrow->GetHeads(), 2);
    // Unlike a text rectangle, an arrow keeps its ends as drawn: left stays 4.5 and right 1,
    // because sorting them would turn the arrow round and swap the end names.
    EXPECT_EQ(arrow->GetLeft(), 4.5);
    EXPECT_EQ(arrow->GetRight(), 1);
}

// The nine cases cover each combination of smaller, equal and greater in x and y. Rows count
// downwards, so a start at y 5 with its end at y 1 is the bottom end. An axis on which both ends
// agree adds no word, and two equal points give two empty names.
TEST_F(AnnotationDialogsTest, ArrowEndNamesFollowTheDirection)
{
    struct Case {
        double sx, sy, ex, ey;
        const char* first;
        const char* second;
    } cases[] = {
        {5, 5, 1, 1, "Bottom Right", "Top Left"}, {1, 5, 1, 1, "Bottom", "Top"},
        {1, 5, 5, 1, "Bottom Left", "Top Right"}, {5, 1, 1, 1, "Right", "Left"},
        {1, 1, 1, 1, "", ""},                     {1, 1, 5, 1, "Left", "Right"},
        {5, 1, 1, 5, "Top Right", "Bottom Left"}, {1, 1, 1, 5, "Top", "Bottom"},
        {1, 1, 5, 5, "Top Left", "Bottom Right"},
    };
    for (const Case& c : cases) {
        CString first;
        CString second;
        GetArrowEndNames(c.sx, c.sy, c.ex, c.ey, first, second);
        EXPECT_STREQ(first.GetString(), c.first);
        EXPECT_STREQ(second.GetString(), c.second);
    }
}

TEST_F(AnnotationDialogsTest, AddAreaTakesTheSwatchColour)
{
    // One callback serves both windows. The click on the swatch, 1041, opens the colour dialog,
    // and that request arrives here while the click is still being handled; only after it returns
    // does the click on OK add the area with the chosen colour.
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::ColourDialog) {
            static_cast<ColourDialogRequest*>(request.data)->chosen = RGB(10, 20, 30);
            return IDOK;
        }
        if (request.kind != ModalKind::Dialog || request.id != 326)
            return std::nullopt;
        SimulateClick(GetDlgItem(request.window, 1041));
        SimulateClick(GetDlgItem(request.window, 1));
        return IDOK;
    });
    CAddAreaDlg dialog(1, 1, 5, 5);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(Set().GetAreaCount(), 1);
    EXPECT_EQ(Set().GetArea(0)->GetColour(), RGB(10, 20, 30));
}

TEST_F(AnnotationDialogsTest, WithoutADesignOkOnlyCloses)
{
    // The active document is what the dialog stores into. With none set, OK must still close with
    // IDOK and leave the fixture's design without a text.
    SetActiveDocument(nullptr);
    ModalRecorder recorder(DriveDialog(215, [](HWND window) { SetDlgItemText(window, 1152, "x"); }));
    CAddTextDlg dialog(0, 0, 1, 1);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Set().GetTextCount(), 0);
}

TEST_F(AnnotationDialogsTest, CancelAddsNothing)
{
    // A recorder built without a callback answers a dialog with cancel, so no window needs driving
    // here.
    ModalRecorder recorder;
    CAddArrowDlg dialog(0, 0, 3, 3);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Set().GetArrowCount(), 0);
}

// Without a view one pixel counts as one cell. The corners are sorted first, and then the far edge
// moves one past the last cell: 7 and 3 become 3 and 8, 9 and 2 become 2 and 10.
TEST_F(AnnotationDialogsTest, PixelRectangleBecomesOrderedCells)
{
    int x1 = 7, y1 = 9, x2 = 3, y2 = 2;
    PixelRectToCells(x1, y1, x2, y2);
    EXPECT_EQ(x1, 3);
    EXPECT_EQ(y1, 2);
    EXPECT_EQ(x2, 8);
    EXPECT_EQ(y2, 10);
    // A click without movement gives one cell.
    x1 = x2 = 4;
    y1 = y2 = 5;
    PixelRectToCells(x1, y1, x2, y2);
    EXPECT_EQ(x2 - x1, 1);
    EXPECT_EQ(y2 - y1, 1);
    // With a view, pixels go through its cell size and first cell: 10-pixel
    // cells from column 2, row 1.
    CTavelView view;
    view.SetCellWidth(10);
    view.SetCellHeight(10);
    view.SetFirstColumn(2);
    view.SetFirstRow(1);
    SetActiveView(&view);
    // Traced with the view: x 35 is cell 3 plus first column 2, so 5, and the far edge is 6; x 4
    // is cell 0 plus 2, so 2. In y, 9 gives 0 plus 1, and 20 gives 2 plus 1, so 3 with the far
    // edge at 4.
    x1 = 35, y1 = 9, x2 = 4, y2 = 20;
    PixelRectToCells(x1, y1, x2, y2);
    // The view is a local object, so the global pointer to it has to be taken back before the
    // function ends.
    SetActiveView(nullptr);
    EXPECT_EQ(x1, 2);
    EXPECT_EQ(x2, 6);
    EXPECT_EQ(y1, 1);
    EXPECT_EQ(y2, 4);
}

TEST_F(AnnotationDialogsTest, AddArrowAtStoresHalfCellsAndIgnoresAClick)
{
    ModalRecorder recorder(DriveDialog(214, [](HWND) {}));
    // Start and end are the same point, so the arrow would have no length; the call returns
    // without opening the dialog, which the empty request list shows.
    AddArrowAt(9, 4, 9, 4);
    EXPECT_TRUE(recorder.Requests().empty());
    // The coordinates count half cells and are halved on storing: 9 becomes 4.5, 4 becomes 2 and 2
    // becomes 1. Arrows can therefore end in the middle of a cell, and no extra cell is added at
    // the far end.
    AddArrowAt(9, 4, 2, 4);
    ASSERT_EQ(Set().GetArrowCount(), 1);
    EXPECT_EQ(Set().GetArrow(0)->GetLeft(), 4.5);
    EXPECT_EQ(Set().GetArrow(0)->GetTop(), 2);
    EXPECT_EQ(Set().GetArrow(0)->GetRight(), 1);
}

TEST_F(AnnotationDialogsTest, EditTextKeepsAlignmentAndRedefineMovesIt)
{
    CTextAnnotation text;
    text.SetText("Old");
    text.SetAlignment(1);
    text.SetAutoSize(FALSE);
    text.SetPointSize(12.5);
    text.SetRect(0, 0, 2, 2);
    Set().AddText(text);
    // The set keeps its own copy, so the dialog is given the pointer from the set; editing the
    // local text would change nothing in the design.
    CTextAnnotation* stored = Set().GetText(0);
    std::string size;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.id != 217)
            return std::nullopt;
        size = DialogItemText(request.window, 1727);
        SetDlgItemText(request.window, 1152, "New");
        // Button 1343 is the only click made, with no OK after it. It has to store the typed text,
        // close the dialog and remember the annotation for the drag that follows.
        SimulateClick(GetDlgItem(request.window, 1343));
        return IDOK;
    });
    CEditTextDlg dialog(stored);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(size, "12.5");
    EXPECT_STREQ(stored->GetText().GetString(), "New");
    EXPECT_EQ(stored->GetAlignment(), 1);
    EXPECT_FALSE(stored->IsAutoSize());
    EXPECT_EQ(GetRedefinedText(), stored);
    // The drag gives the last cells touched, and the stored edges lie one beyond them: right 9
    // becomes 10 and bottom 3 becomes 4.
    RedefineTextPosition(4, 1, 9, 3);
    EXPECT_EQ(stored->GetLeft(), 4);
    EXPECT_EQ(stored->GetRight(), 10);
    EXPECT_EQ(stored->GetBottom(), 4);
}

// The edit dialogs' Help button (id 9) asks for help; without the help
// files installed the user is told so, in the program's own words.
TEST_F(AnnotationDialogsTest, EditTextHelpButtonShowsHelp)
{
    CTextAnnotation text;
    text.SetText("Old");
    text.SetRect(0, 0, 2, 2);
    Set().AddText(text);
    std::string shown;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        // The message box comes up while dialog 217 is still open, so its kind is tested before
        // the id, and its text is kept for the check after both have closed.
        if (request.kind == ModalKind::MessageBox) {
            shown = request.text;
            return IDOK;
        }
        if (request.id != 217)
            return std::nullopt;
        SimulateClick(GetDlgItem(request.window, 9));
        return IDCANCEL;
    });
    CEditTextDlg dialog(Set().GetText(0));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, "Help is not installed.\n\nThe help pages of this program are not part of this installation.");
}

// Covers both ways the remembered area can go: DeleteAll drops it together with the set's
// contents, and ClearRedefinedAnnotations drops it while the area itself stays. A drag after
// either must do nothing, so the second area keeps its left edge at 0.
TEST_F(AnnotationDialogsTest, RedefineAfterTheAnnotationWentChangesNothing)
{
    CAreaAnnotation area(RGB(1, 2, 3));
    area.SetRect(0, 0, 1, 1);
    Set().AddArea(area);
    SetRedefinedArea(Set().GetArea(0));
    // Undo, delete or closing replace the set's annotations.
    Set().DeleteAll();
    EXPECT_EQ(GetRedefinedArea(), nullptr);
    RedefineAreaPosition(3, 3, 5, 5);
    EXPECT_EQ(Set().GetAreaCount(), 0);

    Set().AddArea(area);
    SetRedefinedArea(Set().GetArea(0));
    ClearRedefinedAnnotations();
    RedefineAreaPosition(3, 3, 5, 5);
    EXPECT_EQ(Set().GetArea(0)->GetLeft(), 0);
}

// Two texts above the design in one row, columns 0-5 and 10-15; the second
// dragged onto columns 3-8 would lie over the first in that row: it moves
// out to the second row (hand-laid: equal widths, the earlier text keeps
// the row next to the edge).
TEST_F(AnnotationDialogsTest, RedefiningAnOutsideTextOntoAnotherMovesItToAFreeRow)
{
    for (double from : {0.0, 10.0}) {
        COutsideTextAnnotation text;
        // The right edge is exclusive: the texts span 0 to 6 and 10 to 16, do not overlap, and so
        // both start in row 1.
        text.SetRect(from, 0, from + 6, 0);
        text.SetPosition(2);
        text.SetText("edge");
        Set().AddOutsideText(text);
    }
    ASSERT_EQ(Set().GetOutsideText(0)->GetRow(), 1);
    ASSERT_EQ(Set().GetOutsideText(1)->GetRow(), 1);
    SetRedefinedOutsideText(Set().GetOutsideText(1));
    // Column 8 is the last one covered, so the right edge becomes 9. The span from 3 to 9 now
    // meets the first text's 0 to 6, which is why the moved text has to leave row 1.
    RedefineOutsideTextPosition(3, 0, 8, 0);
    EXPECT_EQ(Set().GetOutsideText(1)->GetLeft(), 3);
    EXPECT_EQ(Set().GetOutsideText(1)->GetRight(), 9);
    EXPECT_EQ(Set().GetOutsideText(0)->GetRow(), 1);
    EXPECT_EQ(Set().GetOutsideText(1)->GetRow(), 2);
}

TEST_F(AnnotationDialogsTest, EditArrowAndAreaChangeTheirAnnotation)
{
    CArrowAnnotation arrow;
    arrow.SetRect(1, 1, 5, 5);
    arrow.SetHeads(3);
    Set().AddArrow(arrow);
    // Adding the arrow is not what is being tested, so the flag is cleared first; a set flag later
    // on can then only come from the edit dialog.
    design.Document().SetChanged(FALSE);
    std::string first;
    {
        ModalRecorder recorder(DriveDialog(216, [&](HWND window) {
            first = DialogItemText(window, 1341);
            // The arrow starts with heads 3. Clicking the second end's box takes bit 2 away and
            // leaves 1.
            SimulateClick(GetDlgItem(window, 1342));
        }));
        CEditArrowDlg dialog(Set().GetArrow(0));
        dialog.DoModal();
    }
    EXPECT_EQ(first, "Top Left");
    EXPECT_EQ(Set().GetArrow(0)->GetHeads(), 1);
    // The edit is the design's: closing it asks to save; Cancel changes
    // nothing.
    EXPECT_TRUE(design.Document().IsChanged());
    design.Document().SetChanged(FALSE);
    {
        // The same box is clicked again, which would bring the second head back, and then Cancel
        // is pressed. Heads staying at 1 shows that clicks are held in the dialog until OK.
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            SimulateClick(GetDlgItem(request.window, 1342));
            SimulateClick(GetDlgItem(request.window, IDCANCEL));
            return IDCANCEL;
        });
        CEditArrowDlg dialog(Set().GetArrow(0));
        dialog.DoModal();
    }
    EXPECT_EQ(Set().GetArrow(0)->GetHeads(), 1);
    EXPECT_FALSE(design.Document().IsChanged());

    CAreaAnnotation area(RGB(9, 9, 9));
    Set().AddArea(area);
    design.Document().SetChanged(FALSE);
    COLORREF shown = 0;
    {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::ColourDialog) {
                auto* colour = static_cast<ColourDialogRequest*>(request.data);
                // The colour the chooser opens with is noted before a new one is set, so the test
                // can tell that the dialog passes on the area's present colour.
                shown = colour->initial;
                colour->chosen = RGB(7, 7, 7);
                return IDOK;
            }
            SimulateClick(GetDlgItem(request.window, 1041));
            SimulateClick(GetDlgItem(request.window, 1));
            return IDOK;
        });
        CEditAreaDlg dialog(Set().GetArea(0));
        dialog.DoModal();
    }
    EXPECT_EQ(shown, RGB(9, 9, 9));
    EXPECT_EQ(Set().GetArea(0)->GetColour(), RGB(7, 7, 7));
    EXPECT_TRUE(design.Document().IsChanged());
}

// A design whose colours 1..3 carry chosen symbols, with the shipped
// symbol set.
class AddSymbolTest : public AnnotationDialogsTest {
protected:
    void SetUp() override
    {
        AnnotationDialogsTest::SetUp();
        m_symbols = std::make_unique<CSymbolSet>(CString((GetShippedDataFolder() + "/tavel.bsy").c_str()));
        SetSymbolSet(m_symbols.get());
        CTavelDoc& doc = design.Document();
        doc.SetLastColourIndex(3);
        for (int colour = 1; colour <= 3; ++colour) {
            CPaletteColour& entry = doc.GetColourRef(doc.GetChartName(), colour);
            // Cross stitch positions 2, 4 and 6 go to colours 1, 2 and 3, and backstitch positions
            // 1, 2 and 3 to the same colours. Position and colour differ for cross stitch on
            // purpose, so storing the position by mistake would show. All three colours share
            // French knot 0.
            entry.SetCrossStitchSymbolId(m_symbols->GetCrossStitchId(colour * 2));
            entry.SetBackstitchSymbolId(m_symbols->GetBackstitchId(colour));
            entry.SetFrenchKnotSymbolId(m_symbols->GetFrenchKnotId(0));
        }
    }
    void TearDown() override
    {
        // The global pointer is cleared before the fixture's unique_ptr destroys the symbol set it
        // refers to.
        SetSymbolSet(nullptr);
        AnnotationDialogsTest::TearDown();
    }

    // Opens Add Symbol, presses the select buttons in turn, clicking the
    // symbol at each position in the chooser (-1: closes it), then OK.
    struct Pick {
        int button;
        int position;
    };
    void AddSymbol(std::vector<Pick> picks)
    {
        // Index of the next pick, shared by both levels of the callback. It is raised before the
        // click takes effect, so when the chooser opens inside that click the pick being served is
        // picks[next - 1].
        size_t next = 0;
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            if (request.id == IDD_SELECT_SYMBOL) {
                kinds.push_back(static_cast<CSelectSymbolDlg*>(request.data)->GetKind());
                int position = picks[next - 1].position;
                if (position < 0)
                    return IDCANCEL;
                SimulateClick(GetDlgItem(request.window, SelectSymbolCellId(kinds.back(), position)));
                return IDOK;
            }
            if (request.id != 318)
                return std::nullopt;
            // Each click returns only after its chooser has closed, so the picks run strictly one
            // after another and OK is pressed last. With {1675, 6} and {1677, 5} the chooser opens
            // twice before one symbol is added.
            while (next < picks.size())
                SimulateClick(GetDlgItem(request.window, picks[next++].button));
            SimulateClick(GetDlgItem(request.window, 1));
            return IDOK;
        });
        AddSymbolAt(2, 3, 4, 5);
    }

    std::unique_ptr<CSymbolSet> m_symbols;
    // Kinds in the order the choosers opened. The list is not cleared between AddSymbol calls, so
    // one test can check the order over several of them.
    std::vector<int> kinds;
};

TEST_F(AddSymbolTest, KeepsThePaletteColourOfTheChosenSymbol)
{
    // Cross stitch position 4 is colour 2's symbol; the annotation keeps
    // colour 2, not the position.
    AddSymbol({{1675, 4}});
    // Backstitch position 3 is colour 3's; French knots: position 0 is
    // every colour's, the lowest colour wins; position 5 is none's and
    // leaves colour 0 (the kind changed, so the colour was reset).
    AddSymbol({{1676, 3}});
    AddSymbol({{1677, 0}});
    AddSymbol({{1675, 6}, {1677, 5}});
    EXPECT_EQ(kinds, (std::vector<int>{0, 2, 1, 0, 1}));
    struct Expected {
        int index;
        // Pairs of palette colour and kind, where kind 0 is cross stitch, 1 French knot and 2
        // backstitch. Four calls give four entries although the chooser opened five times, since
        // the last call picks twice and only its second choice counts.
        int kind;
    } expected[] = {{2, 0}, {3, 2}, {1, 1}, {0, 1}};
    ASSERT_EQ(Set().GetSymbolCount(), 4);
    for (int i = 0; i < 4; ++i) {
        CSymbolAnnotation* symbol = Set().GetSymbol(i);
        EXPECT_EQ(symbol->GetIndex(), expected[i].index) << i;
        EXPECT_EQ(symbol->GetKind(), expected[i].kind) << i;
    }
    EXPECT_EQ(Set().GetSymbol(0)->GetLeft(), 2);
    // The symbol is placed with cells 2, 3 to 4, 5, and the bottom edge is stored one past the
    // last row, so 5 becomes 6.
    EXPECT_EQ(Set().GetSymbol(0)->GetBottom(), 6);
    EXPECT_TRUE(IsActiveDocumentChanged());
}

TEST_F(AddSymbolTest, ClosingTheChooserKeepsTheColour)
{
    // Position 6 is colour 3's cross stitch symbol. The second chooser is closed without a choice
    // and must leave that 3 alone.
    AddSymbol({{1675, 6}, {1675, -1}});
    ASSERT_EQ(Set().GetSymbolCount(), 1);
    EXPECT_EQ(Set().GetSymbol(0)->GetIndex(), 3);
    ModalRecorder closing;
    EXPECT_EQ(ShowSelectSymbolDialog(nullptr, 0, 7), 7) << "closed: the current position";
}

TEST_F(AddSymbolTest, ChooserShowsEverySymbolOfTheKind)
{
    int buttons[3] = {};
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        auto* dialog = static_cast<CSelectSymbolDlg*>(request.data);
        buttons[dialog->GetKind()] = dialog->GetSymbolCount();
        // Positions start at 0, so count - 1 is the last one. Finding its control shows that the
        // window really holds as many cells as the dialog reports.
        EXPECT_NE(GetDlgItem(request.window, SelectSymbolCellId(dialog->GetKind(), dialog->GetSymbolCount() - 1)),
                  nullptr);
        return IDCANCEL;
    });
    for (int kind = 0; kind < 3; ++kind)
        ShowSelectSymbolDialog(nullptr, kind, 0);
    EXPECT_EQ(buttons[0], m_symbols->GetCrossStitchCount());
    EXPECT_EQ(buttons[1], m_symbols->GetFrenchKnotCount());
    EXPECT_EQ(buttons[2], m_symbols->GetBackstitchCount());
}

TEST_F(AddSymbolTest, SamplesDrawTheSymbolOfEachKindAndNothingWithoutOne)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 32, 32);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Counts the pure black pixels of the whole bitmap. The symbols are drawn in black, so any
    // count above zero means that something was drawn.
    auto inked = [&] {
        int count = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                count += GetPixel(dc, x, y) == RGB(0, 0, 0) ? 1 : 0;
        return count;
    };
    RECT box{0, 0, 32, 32};
    for (int kind = 0; kind < 3; ++kind) {
        DrawSymbolSample(dc, box, kind, GetColourSymbolId(&design.Document(), 2, kind), RGB(0, 0, 0));
        EXPECT_GT(inked(), 0) << kind;
        // Colour 0 has no symbol: only the white ground.
        DrawSymbolSample(dc, box, kind, GetColourSymbolId(&design.Document(), 0, kind), RGB(0, 0, 0));
        // Both samples go to the same bitmap without clearing it in between. A count of zero
        // therefore also shows that drawing a sample paints over the one before it.
        EXPECT_EQ(inked(), 0) << kind;
    }
    // GDI does not delete a bitmap that is still selected into a device context, so the old one is
    // put back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(AnnotationDialogsTest, RedefinePositionNamesTheStepAndChoosesTheTool)
{
    Set().AddText(CTextAnnotation());
    Set().AddOutsideText(COutsideTextAnnotation());
    Set().AddArrow(CArrowAnnotation());
    Set().AddSymbol(CSymbolAnnotation());
    Set().AddArea(CAreaAnnotation(0));
    struct Case {
        UINT templateId;
        // The closures fetch the annotation when they run, so the pointer remembered by the dialog
        // is compared with the one the set holds at that moment.
        std::function<void()> open;
        std::function<bool()> remembered;
        const char* step;
        int tool;
    } cases[] = {
        {217, [&] { CEditTextDlg(Set().GetText(0)).DoModal(); }, [&] { return GetRedefinedText() == Set().GetText(0); },
         "annotate edit text", 110},
        {319, [&] { CEditSymbolDlg(Set().GetSymbol(0)).DoModal(); },
         [&] { return GetRedefinedSymbol() == Set().GetSymbol(0); }, "annotate edit symbol", 111},
        {325, [&] { CEditAreaDlg(Set().GetArea(0)).DoModal(); }, [&] { return GetRedefinedArea() == Set().GetArea(0); },
         "annotate edit area", 112},
        {232, [&] { CEditOutsideTextDlg(Set().GetOutsideText(0)).DoModal(); },
         [&] { return GetRedefinedOutsideText() == Set().GetOutsideText(0); }, "annotate edit outside text", 113},
        {216, [&] { CEditArrowDlg(Set().GetArrow(0)).DoModal(); },
         [&] { return GetRedefinedArrow() == Set().GetArrow(0); }, "annotate edit arrows", 114},
    };
    for (const Case& c : cases) {
        // The flag is set before each dialog, so finding it FALSE afterwards proves that choosing
        // the tool cleared it. Otherwise the next drag, the one meant to place the annotation,
        // could be ignored.
        SetIgnoreDragAfterCommand(TRUE);
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.id != c.templateId)
                return std::nullopt;
            SimulateClick(GetDlgItem(request.window, 1343));
            return IDOK;
        });
        c.open();
        EXPECT_TRUE(c.remembered()) << c.step;
        EXPECT_STREQ(GetLastUndoStepName(), c.step);
        EXPECT_EQ(GetCurrentToolGroup(), 4) << c.step;
        EXPECT_EQ(GetCurrentToolId(), c.tool) << c.step;
        EXPECT_FALSE(GetIgnoreDragAfterCommand()) << c.step;
    }
    // Five dialogs and five steps: redefining a position asks for one undo step per dialog, not a
    // second one for the tool change.
    EXPECT_EQ(GetUndoStepCount(), 5);
}

TEST_F(AnnotationDialogsTest, AnnotateCommandsNameTheirStepAndChooseTheirTool)
{
    struct Case {
        int command;
        const char* step;
        int group;
        int tool;
    } cases[] = {
        {4174, "annotate add text", 4, 104},         {4193, "annotate add outside text", 4, 107},
        {4175, "annotate add arrows", 4, 108},       {4305, "annotate add area", 4, 105},
        {4176, "edit annotations", 32, 115},
    };
    for (const Case& c : cases) {
        SetIgnoreDragAfterCommand(TRUE);
        EXPECT_TRUE(RunAnnotateCommand(c.command));
        EXPECT_STREQ(GetLastUndoStepName(), c.step);
        EXPECT_EQ(GetCurrentToolGroup(), c.group) << c.step;
        EXPECT_EQ(GetCurrentToolId(), c.tool) << c.step;
        EXPECT_FALSE(GetIgnoreDragAfterCommand()) << c.step;
    }
    // Counted here because the quick key command below adds a sixth step.
    EXPECT_EQ(GetUndoStepCount(), 5);
    EXPECT_FALSE(RunAnnotateCommand(4177));

    // Add Quick Key... names its step, then runs its dialog.
    ModalRecorder recorder;
    // The recorder has no callback, so dialog 320 is cancelled. The step is recorded all the same,
    // which shows that it is asked for before the dialog opens.
    EXPECT_TRUE(RunAnnotateCommand(4304));
    EXPECT_STREQ(GetLastUndoStepName(), "annotate add quick key");
    ASSERT_EQ(recorder.Requests().size(), 1u);
    EXPECT_EQ(recorder.Requests()[0].id, 320u);
}

TEST_F(AnnotationDialogsTest, RemoveQuickKeyAsksThenDeletesTheGroupedAnnotations)
{
    // The command is available only while the set holds a grouped annotation: not in the empty
    // design, available once the text of group 1 is added, and off again when that text has been
    // removed.
    EXPECT_FALSE(IsAnnotateCommandEnabled(4306));
    CTextAnnotation keyText;
    keyText.SetGroup(1);
    Set().AddText(keyText);
    Set().AddText(CTextAnnotation());
    EXPECT_TRUE(IsAnnotateCommandEnabled(4306));
    {
        ExpectMessageBox box("Do you wish to remove the quick key from the design?", IDNO);
        RunAnnotateCommand(4306);
    }
    // Answering No leaves both texts, yet the step has been named by then: it is asked for
    // whatever the answer. After Yes only the grouped text goes, so the count falls from 2 to 1.
    EXPECT_EQ(Set().GetTextCount(), 2);
    EXPECT_STREQ(GetLastUndoStepName(), "annotate remove quick key");
    {
        ExpectMessageBox box("Do you wish to remove the quick key from the design?", IDYES);
        RunAnnotateCommand(4306);
    }
    EXPECT_EQ(Set().GetTextCount(), 1);
    EXPECT_TRUE(IsActiveDocumentChanged());
    EXPECT_FALSE(IsAnnotateCommandEnabled(4306));
}

// A deleted annotation's memory may be reused by the next one added: the
// remembered pointer must go with the deletion, or a redefine drag could
// move the new annotation.
TEST_F(AnnotationDialogsTest, DeletingForgetsTheRedefinedAnnotation)
{
    CTextAnnotation text;
    text.SetRect(0, 0, 2, 2);
    text.SetGroup(1);
    struct Case {
        const char* how;
        std::function<void()> remove;
    } cases[] = {
        {"delete at a point",
         [&] {
             ExpectMessageBox box("Do you wish to delete the annotation?", IDYES);
             EXPECT_TRUE(Set().DeleteAtPoint(1, 1));
         }},
        {"delete all", [&] { Set().DeleteAll(); }},
        {"delete grouped", [&] { Set().DeleteGrouped(); }},
        {"delete outside", [&] { Set().DeleteOutside(5, 5, 9, 9); }},
        {"extract", [&] {
             CAnnotationSet cut;
             // The text's rectangle, 0 to 2, lies within 0 to 3, so it is taken out of the
             // design's set and the pointer to it must go as well.
             cut.ExtractInRect(Set(), 0, 0, 3, 3, TRUE);
         }},
        {"load", [&] {
             CAnnotationSet empty;
             CStream* stream = OpenStream(nullptr, 65, FALSE);
             empty.Save(stream);
             // Saving leaves the stream at its end, so it is wound back before Load reads the
             // empty set and replaces the design's annotations with it.
             SeekStream(stream, 0);
             Set().Load(stream);
             CloseStream(stream);
         }},
    };
    for (const Case& c : cases) {
        Set().AddText(text);
        Set().AddArea(CAreaAnnotation(0));
        SetRedefinedText(Set().GetText(0));
        c.remove();
        // Makes sure the text is really gone before asking whether it was forgotten; if the
        // removal did nothing, the next check would fail for a misleading reason.
        ASSERT_EQ(Set().GetTextCount(), 0) << c.how;
        EXPECT_FALSE(IsAnyAnnotationRedefined()) << c.how;
        // Some of the ways to delete can leave the area behind, so the set is emptied to give the
        // next case the same start, with its text at index 0.
        Set().DeleteAll();
    }
    // Deleting another annotation keeps the remembered one.
    Set().AddText(text);
    Set().AddArea(CAreaAnnotation(0));
    SetRedefinedText(Set().GetText(0));
    // The text, 0 to 2, lies inside -10 to 9 and survives, so the remembered pointer has to stay
    // valid and unchanged.
    Set().DeleteOutside(-10, -10, 9, 9);
    EXPECT_EQ(GetRedefinedText(), Set().GetText(0));
}

TEST_F(AnnotationDialogsTest, ClosingADesignForgetsTheRedefinedAnnotations)
{
    {
        // A set going away with its design forgets its annotations.
        CAnnotationSet closing;
        closing.AddArea(CAreaAnnotation(0));
        SetRedefinedArea(closing.GetArea(0));
    }
    EXPECT_FALSE(IsAnyAnnotationRedefined());

    // So does a change of the active document.
    Set().AddArea(CAreaAnnotation(0));
    SetRedefinedArea(Set().GetArea(0));
    CTavelDoc other;
    SetActiveDocument(&other);
    EXPECT_FALSE(IsAnyAnnotationRedefined());
    // The other document is a local object, so the fixture's design is made active again before it
    // is destroyed.
    SetActiveDocument(&design.Document());
}

TEST_F(AnnotationDialogsTest, QuickKeyPrintoutFontAndOk)
{
    CTavelDoc& doc = design.Document();
    doc.SetChanged(FALSE);
    FontDialogRequest seen;
    bool cancel = false;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::FontDialog) {
            auto* chooser = static_cast<FontDialogRequest*>(request.data);
            // Copies the request before the answer is filled in, so the checks below see the font
            // the chooser was opened with and not the one chosen.
            seen = *chooser;
            if (cancel)
                return IDCANCEL;
            std::strcpy(chooser->chosen.lfFaceName, "Times New Roman");
            chooser->chosen.lfWeight = 700;
            // The chooser counts in tenths of a point: 240 is stored as size 24, and the first
            // opening's 100 is 10 points. Both checks allow half a point for rounding.
            chooser->chosenPointSize = 240;
            chooser->chosenColour = RGB(255, 0, 0);
            return IDOK;
        }
        if (request.id != 320)
            return std::nullopt;
        SimulateClick(GetDlgItem(request.window, 1293));
        SimulateClick(GetDlgItem(request.window, 1));
        return IDOK;
    });
    CAddQuickKeyDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(seen.initial.lfFaceName, "Arial");
    EXPECT_NEAR(seen.initialPointSize, 100, 5);
    EXPECT_TRUE(seen.trueTypeOnly);
    EXPECT_TRUE(seen.effects);
    EXPECT_STREQ(doc.GetPrintFont().GetFaceName().GetString(), "Times New Roman");
    EXPECT_NEAR(doc.GetPrintFont().GetSize(), 24.0, 0.5);
    EXPECT_TRUE(doc.GetPrintFont().IsBold());
    EXPECT_EQ(doc.GetPrintFontColour(), RGB(255, 0, 0));
    EXPECT_TRUE(doc.IsChanged());
    // OK names the step and hands over the quick key tool.
    EXPECT_STREQ(GetLastUndoStepName(), "annotate add quick key");
    EXPECT_EQ(GetCurrentToolId(), 109);

    // Second run with the font chooser cancelled and the quick key dialog still closed with OK.
    // The chooser has to open with the font and colour stored by the first run, and OK alone must
    // not mark the design as changed.
    cancel = true;
    doc.SetChanged(FALSE);
    CAddQuickKeyDlg again;
    again.DoModal();
    EXPECT_STREQ(seen.initial.lfFaceName, "Times New Roman");
    EXPECT_EQ(seen.initialColour, RGB(255, 0, 0));
    EXPECT_STREQ(doc.GetPrintFont().GetFaceName().GetString(), "Times New Roman");
    EXPECT_FALSE(doc.IsChanged());
}

} // namespace
