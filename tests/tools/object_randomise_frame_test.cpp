// The object select tool, the Randomise tool and the curves of pasted
// copies, driven through the running program.
#include "frame_tool_fixture.h"

#include "chart/chart_item.h"
#include "document/undo_steps.h"
#include "lines/curve.h"
#include "platform/base/crt_runtime.h"
#include "platform/windows/spin_button_ctrl.h"
#include "platform/windows/window.h"
#include "platform/windows/wnd.h"
#include "shell/info_bar.h"
#include "foundation/program_settings.h"
#include "support/dialog_driving.h"
#include "text/stitch_text_chart.h"
#include "text/true_type_text_chart.h"
#include "tools/area_selection.h"
#include "tools/object_tool.h"
#include "tools/randomise_tool.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kEditObjects = 4386;
constexpr int kRandomise = 4238;

class ObjectToolTest : public FrameToolTest {
protected:
    // An object of 2 x 2 cells at (10, 10): colour 1 over colour 2.
    void SetUp() override
    {
        FrameToolTest::SetUp();
        if (HasFatalFailure())
            return;
        for (int x = 2; x <= 3; x++) {
            doc->SetCellAt(x, 2, CCell(1));
            doc->SetCellAt(x, 3, CCell(2));
        }
        Command(kCopy);
        Drag(2, 2, 3, 3);
        Click(10, 10);
        RightClick(0, 0);
        ASSERT_EQ(doc->GetObjectCount(), 1);
    }
    // A second object of 2 x 2 cells at (x, y), colour 3 in its top-left.
    void AddSecondObject(int x, int y)
    {
        CChart second;
        second.AllocateGrid(2, 2);
        second.SetCellAt(0, 0, CCell(3));
        doc->AddObject(x, y, new CObjectChart(second), 0, 1);
    }
};

TEST_F(ObjectToolTest, RubberBandSelectsAndADragMovesTheObject)
{
    Command(kEditObjects);
    ASSERT_EQ(GetCurrentToolId(), 149);
    int bounds[4];
    GetObjectToolBounds(bounds);
    EXPECT_EQ(bounds[0], -100); // nothing selected: every press bands
    Drag(8, 8, 14, 14);
    EXPECT_EQ(doc->GetSelectedObjectCount(), 1);
    GetObjectToolBounds(bounds);
    EXPECT_EQ((std::vector<int>(bounds, bounds + 4)), (std::vector<int>{10, 10, 12, 12}));
    // A press inside the bounds moves: three across, two down.
    Drag(10, 10, 13, 12);
    EXPECT_EQ(Shown(13, 12), CCell(1));
    EXPECT_EQ(Shown(14, 13), CCell(2));
    EXPECT_EQ(Shown(10, 10), CCell());
    // R mirrors and J flips the selected object in place.
    Key('J');
    EXPECT_EQ(Shown(13, 12), CCell(2));
    EXPECT_EQ(Shown(13, 13), CCell(1));
}

// Edit > Copy, Cut and Paste while Edit Objects runs act on the selected
// objects. With the view scrolled to show from cell (3, 2), Paste places
// the copied object there, selected alone; Cut takes the object away and
// Paste brings it back at that cell. The object is colour 1 over colour 2.
TEST_F(ObjectToolTest, CopyCutAndPasteOfTheSelectedObject)
{
    Command(kEditObjects);
    Drag(8, 8, 14, 14);
    ASSERT_EQ(doc->GetSelectedObjectCount(), 1);
    Command(kCopy);
    EXPECT_EQ(doc->GetObjectCount(), 1);
    view->SetViewPosition(ViewPosition{kCell, kCell, 3, 2});
    Command(kPaste);
    ASSERT_EQ(doc->GetObjectCount(), 2);
    EXPECT_EQ(doc->GetSelectedObjectCount(), 1);
    EXPECT_FALSE(doc->GetObject(0)->IsSelected());
    EXPECT_TRUE(doc->GetObject(1)->IsSelected());
    EXPECT_EQ(doc->GetObjectX(1), 3);
    EXPECT_EQ(doc->GetObjectY(1), 2);
    EXPECT_EQ(Shown(3, 2), CCell(1));
    EXPECT_EQ(Shown(4, 3), CCell(2));
    EXPECT_EQ(Shown(10, 10), CCell(1)); // the original stays

    // The first object alone selected and cut: it leaves the design.
    doc->ClearSelection();
    doc->GetObject(0)->SetSelected(TRUE);
    Command(kCut);
    ASSERT_EQ(doc->GetObjectCount(), 1);
    EXPECT_EQ(Shown(10, 10), CCell());
    EXPECT_EQ(Shown(3, 2), CCell(1));
    view->SetViewPosition(ViewPosition{kCell, kCell, 12, 6});
    Command(kPaste);
    ASSERT_EQ(doc->GetObjectCount(), 2);
    EXPECT_EQ(doc->GetObjectX(1), 12);
    EXPECT_EQ(doc->GetObjectY(1), 6);
    EXPECT_EQ(Shown(12, 6), CCell(1));
    EXPECT_EQ(Shown(13, 7), CCell(2));
    EXPECT_FALSE(doc->GetObject(0)->IsSelected());
}

TEST_F(ObjectToolTest, HandleThreeStretchesOnlyTheRightEdge)
{
    Command(kEditObjects);
    Drag(8, 8, 14, 14);
    // Handle 3 sits at the right edge's middle: pixel (120, 110).
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(120, 110));
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 110));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(140, 110));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(140, 110));
    Pump();
    int bounds[4];
    GetObjectToolBounds(bounds);
    EXPECT_EQ((std::vector<int>(bounds, bounds + 4)), (std::vector<int>{10, 10, 14, 12}));
    EXPECT_EQ(Shown(13, 10), CCell(1));
    EXPECT_EQ(Shown(13, 11), CCell(2));
}

// A band that holds no object whole toggles the topmost object under its
// top-left cell: the fixture's object (cells 10..11) from a band starting at
// (11, 11), a second object (cells 20..21) from one starting at (21, 11):
// without Ctrl the selection is replaced, with Ctrl held the object is
// added to it. Handle 0 (the top-left corner, pixel (100, 100))
// dragged to cell (8, 9) moves the left and top edges only. A move released
// where it began changes nothing and leaves the design unchanged.
TEST_F(ObjectToolTest, BandsToggleTheObjectAtTheirCornerAndHandleZeroMovesLeftAndTop)
{
    AddSecondObject(20, 10);
    Command(kEditObjects);
    const auto band = [this](int fromColumn, int fromRow, int toColumn, int toRow, WPARAM keys) {
        SimulateModifiersHeld(false, keys == MK_CONTROL);
        Move(fromColumn, fromRow, keys);
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(Px(fromColumn), Px(fromRow)));
        Move(toColumn, toRow, MK_LBUTTON | keys);
        view->SendMessage(WM_LBUTTONUP, keys, MAKELPARAM(Px(toColumn), Px(toRow)));
        Pump();
        SimulateModifiersHeld(false, false);
    };
    band(11, 11, 14, 14, 0);
    ASSERT_EQ(doc->GetSelectedObjectCount(), 1);
    EXPECT_TRUE(doc->GetObject(0)->IsSelected());
    band(21, 11, 24, 14, 0);
    EXPECT_EQ(doc->GetSelectedObjectCount(), 1);
    EXPECT_TRUE(doc->GetObject(1)->IsSelected());
    band(11, 11, 14, 14, MK_CONTROL);
    EXPECT_EQ(doc->GetSelectedObjectCount(), 2);

    doc->ClearSelection();
    doc->GetObject(0)->SetSelected(TRUE);
    ComputeObjectHandles(-1, -1);
    doc->SetChanged(FALSE);
    Drag(10, 10, 10, 10);
    int bounds[4];
    GetObjectToolBounds(bounds);
    EXPECT_EQ((std::vector<int>(bounds, bounds + 4)), (std::vector<int>{10, 10, 12, 12}));
    EXPECT_FALSE(doc->IsChanged());
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(85, 95));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(85, 95));
    Pump();
    GetObjectToolBounds(bounds);
    EXPECT_EQ((std::vector<int>(bounds, bounds + 4)), (std::vector<int>{8, 9, 12, 12}));
    EXPECT_TRUE(doc->IsChanged());
}

// Object Settings (command 4435, dialog 438) with "Use Objects" cleared
// while Edit Objects runs: the edit box of the maximum follows the check
// box, OK merges the object into the cells, ends the object tool and marks
// the design changed.
TEST_F(ObjectToolTest, ObjectSettingsWithObjectsOffMergesThemAndEndsTheTool)
{
    ASSERT_EQ(GetUseObjects(), 1);
    Command(kEditObjects);
    ASSERT_EQ(GetCurrentToolId(), 149);
    doc->SetChanged(FALSE);
    bool maximumEnabled = true;
    {
        ScopedModalHook hook(DriveDialog(438, [&](HWND dialog) {
            SimulateClick(GetDlgItem(dialog, 2262));
            maximumEnabled = IsWindowEnabled(GetDlgItem(dialog, 2260)) != FALSE;
        }));
        Command(4435);
    }
    EXPECT_FALSE(maximumEnabled);
    EXPECT_EQ(GetUseObjects(), 0);
    EXPECT_EQ(doc->GetObjectCount(), 0);
    EXPECT_EQ(*doc->GetCellAt(10, 10), CCell(1));
    EXPECT_EQ(*doc->GetCellAt(11, 11), CCell(2));
    EXPECT_NE(GetCurrentToolId(), 149);
    EXPECT_TRUE(doc->IsChanged());
    SetUseObjects(1);
}

// The right button over a selection of two stitched objects opens the
// object menu: Copy, Cut, Delete, Move to Front, Move to Back and Fix
// Stitches, and no "Properties", which texts alone offer.
TEST_F(ObjectToolTest, TheObjectMenuOfTwoStitchedObjects)
{
    AddSecondObject(14, 10);
    Command(kEditObjects);
    doc->GetObject(0)->SetSelected(TRUE);
    doc->GetObject(1)->SetSelected(TRUE);
    ComputeObjectHandles(-1, -1);
    std::vector<std::string> items;
    ModalRecorder menu([&items](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::PopupMenu)
            return std::nullopt;
        const HMENU popup = (HMENU)request.data;
        for (int i = 0; i < GetMenuItemCount(popup); ++i) {
            char text[100] = {};
            GetMenuString(popup, (UINT)i, text, sizeof text, MF_BYPOSITION);
            items.push_back(text);
        }
        return 0;
    });
    RightClick(11, 11);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(std::count(items.begin(), items.end(), "Properties"), 0);
    for (const char* item : {"Copy", "Cut", "Delete", "Move to Front", "Move to Back", "Fix Stitches"})
        EXPECT_EQ(std::count(items.begin(), items.end(), item), 1) << item;
}

// "Properties" is offered for one text, or for texts all in a stitched
// font; two texts of different kinds get the menu without it.
TEST_F(ObjectToolTest, TheObjectMenuOffersPropertiesForTextsOfOneKind)
{
    AddSecondObject(14, 10);
    // Objects 2 and 3 texts in a stitched font, 4 a TrueType text.
    doc->AddObject(2, 14, new CStitchTextChart, 0, 1);
    doc->AddObject(6, 14, new CStitchTextChart, 0, 1);
    doc->AddObject(10, 14, new CTrueTypeTextChart, 0, 1);
    ASSERT_EQ(doc->GetObjectCount(), 5);
    Command(kEditObjects);
    const struct {
        std::vector<int> selected;
        int properties;
    } cases[] = {{{2, 3}, 1}, {{2, 4}, 0}, {{4}, 1}};
    for (const auto& c : cases) {
        doc->ClearSelection();
        for (int i : c.selected)
            doc->GetObject(i)->SetSelected(TRUE);
        ComputeObjectHandles(-1, -1);
        std::vector<std::string> items;
        ModalRecorder menu([&items](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::PopupMenu)
                return std::nullopt;
            const HMENU popup = (HMENU)request.data;
            for (int i = 0; i < GetMenuItemCount(popup); ++i) {
                char text[100] = {};
                GetMenuString(popup, (UINT)i, text, sizeof text, MF_BYPOSITION);
                items.push_back(text);
            }
            return 0;
        });
        RightClick(11, 11);
        ASSERT_FALSE(items.empty()) << c.selected.size();
        EXPECT_EQ(std::count(items.begin(), items.end(), "Properties"), c.properties)
            << c.selected[0] << "," << c.selected.back();
        EXPECT_EQ(std::count(items.begin(), items.end(), "Fix Stitches"), 1);
    }
}

std::vector<std::string>& ObjectCommandSteps()
{
    static std::vector<std::string> steps;
    return steps;
}

void RecordObjectCommandStep(const char* name, BOOL)
{
    ObjectCommandSteps().push_back(name);
}

// The Object menu's commands name their undo steps as the Undo list shows
// them; Fix Stitches on the last object puts it into the grid and ends the
// object tool, which has nothing left to select.
TEST_F(ObjectToolTest, ObjectCommandsNameTheirStepsAndFixingTheLastObjectEndsTheTool)
{
    Command(kEditObjects);
    Drag(8, 8, 14, 14);
    ASSERT_EQ(doc->GetSelectedObjectCount(), 1);
    ObjectCommandSteps().clear();
    const UndoStepRecorder previous = SetUndoStepRecorder(RecordObjectCommandStep);
    Command(4426);
    Command(4427);
    EXPECT_EQ(GetCurrentToolId(), 149);
    Command(4429);
    SetUndoStepRecorder(previous);
    EXPECT_EQ(ObjectCommandSteps(), (std::vector<std::string>{"Move to Front", "Move to Back", "Fix Objects"}));
    EXPECT_EQ(doc->GetObjectCount(), 0);
    EXPECT_EQ(*doc->GetCellAt(10, 10), CCell(1));
    EXPECT_EQ(*doc->GetCellAt(11, 11), CCell(2));
    EXPECT_NE(GetCurrentToolId(), 149);
}

// Fix Stitches keeps the stacking: the fixture's object (colour 1 over 2
// at (10, 10)) under a second one of colour 3 at (11, 11) and over a third
// of colour 4 at (9, 9) is fixed alone; where they overlap the upper
// object still shows and the fixed stitches still cover the lower one.
TEST_F(ObjectToolTest, FixStitchesKeepsTheFixedObjectInItsPlaceInTheStack)
{
    CChart three, four;
    three.AllocateGrid(2, 2);
    three.SetCellAt(0, 0, CCell(3));
    four.AllocateGrid(2, 2);
    four.SetCellAt(1, 1, CCell(4));
    doc->AddObject(11, 11, new CObjectChart(three), 0, 1);
    doc->AddObject(9, 9, new CObjectChart(four), 0, 1);
    Command(kEditObjects);
    doc->GetObject(2)->SetSelected(1);
    Command(4427); // the colour 4 object to the bottom
    doc->ClearSelection();
    ASSERT_EQ(Shown(10, 10), CCell(1));
    ASSERT_EQ(Shown(11, 11), CCell(3));
    // The fixture's object is now second from the bottom.
    doc->GetObject(1)->SetSelected(1);
    ASSERT_EQ(doc->GetSelectedObjectCount(), 1);
    Command(4429);
    EXPECT_EQ(Shown(10, 10), CCell(1));
    EXPECT_EQ(Shown(11, 11), CCell(3));
    EXPECT_EQ(Shown(10, 11), CCell(2));
    EXPECT_EQ(doc->GetSelectedObjectCount(), 0);
    EXPECT_EQ(GetCurrentToolId(), 149);
}

using RandomiseTest = FrameToolTest;

TEST_F(RandomiseTest, BrushSwapsNeighboursAndKeepsEveryStitch)
{
    SetRandomiseBrushSize(9);
    std::vector<int> before;
    for (int y = 5; y <= 15; y++)
        for (int x = 5; x <= 15; x++) {
            doc->SetCellAt(x, y, CCell((x + y) % 2 + 1));
            before.push_back((x + y) % 2 + 1);
        }
    Command(kRandomise);
    ASSERT_NE(GetRandomiseWindow(), nullptr);
    EXPECT_EQ(GetRandomiseSize(), 9);
    ASSERT_EQ(GetCurrentToolId(), 67);
    crt_srand(7);
    Click(10, 10);
    std::vector<int> after;
    int changed = 0;
    for (int y = 5; y <= 15; y++)
        for (int x = 5; x <= 15; x++) {
            after.push_back(Shown(x, y).GetFirstColour());
            changed += after.back() != (x + y) % 2 + 1 ? 1 : 0;
        }
    EXPECT_GT(changed, 0);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    // Cells outside the brush (reach 2 + 1 = 6 from the centre) stay.
    EXPECT_EQ(Shown(5, 5), CCell(1));
    RightClick(10, 10);
    EXPECT_EQ(GetRandomiseWindow(), nullptr);
}

TEST_F(RandomiseTest, TypedSizesAreClampedToTheSprayRange)
{
    // The stored size 0, the setting's default, opens the window at 3.
    SetRandomiseBrushSize(0);
    Command(kRandomise);
    CWnd* window = GetRandomiseWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetRandomiseSize(), 3);
    auto* spin = static_cast<CSpinButtonCtrl*>(window->GetDlgItem(1529));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->GetPos(), 1);
    // The spin stands at size / 2 (positions 1 to 9 for sizes 3 to 19).
    struct Case {
        const char* typed;
        int size, spin;
    };
    for (const Case& c : {Case{"25", 19, 9}, Case{"2", 3, 1}, Case{"7", 7, 3}}) {
        window->SetDlgItemText(1528, c.typed);
        window->SendMessage(WM_COMMAND, MAKEWPARAM(1528, EN_KILLFOCUS), 0);
        EXPECT_EQ(GetRandomiseSize(), c.size) << c.typed;
        EXPECT_EQ(GetRandomiseBrushSize(), c.size);
        EXPECT_EQ(spin->GetPos(), c.spin) << c.typed;
    }
}

TEST_F(RandomiseTest, BrushSizeBoxOfTheInformationBarClampsAtOnce)
{
    HWND host = GetDlgItem(GetInfoBar()->m_hWnd, kSprayHostPane);
    ASSERT_NE(host, nullptr);
    HWND box = GetTopWindow(host);
    ASSERT_NE(box, nullptr);
    HWND edit = GetDlgItem(box, 1528);
    ASSERT_NE(edit, nullptr);
    for (auto [typed, size] : std::vector<std::pair<const char*, int>>{{"150", 100}, {"0", 1}, {"12", 12}}) {
        SetWindowText(edit, typed);
        Pump();
        EXPECT_EQ(GetSprayBrushSize(), size) << typed;
        char shown[16] = {};
        GetWindowText(edit, shown, sizeof shown);
        EXPECT_EQ(std::string(shown), std::to_string(size));
    }
}

using CurvePasteTest = FrameToolTest;

TEST_F(CurvePasteTest, CopyCutsCurvesAtTheRectangle)
{
    // Out of the copied cells 2..4 x 2..3 to the right and back in.
    CCurve curve;
    curve.SetColour(2);
    for (CDoublePoint p : {CDoublePoint(2.5, 2.5), CDoublePoint(7.5, 2.5), CDoublePoint(7.5, 3.5),
                           CDoublePoint(2.5, 3.5)})
        curve.AddPoint(CCurvePoint(p.x, p.y, 1));
    doc->AddCurve(curve);
    Command(kCopy);
    Drag(2, 2, 4, 3);
    CDesign* copy = GetFloatingCopy();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetCurveCount(), 2);
    const std::vector<std::vector<CDoublePoint>> expected = {{{0.5, 0.5}, {3, 0.5}}, {{3, 1.5}, {0.5, 1.5}}};
    for (int c = 0; c < 2; c++) {
        CCurve piece;
        copy->GetCurve(&piece, c);
        ASSERT_EQ(piece.GetPointCount(), 2);
        EXPECT_EQ(piece.GetColour(), 2);
        for (int i = 0; i < 2; i++) {
            CCurvePoint point;
            piece.GetPoint(point, i);
            EXPECT_DOUBLE_EQ(point.point.x, expected[(size_t)c][(size_t)i].x) << c << i;
            EXPECT_DOUBLE_EQ(point.point.y, expected[(size_t)c][(size_t)i].y) << c << i;
        }
    }
}

// An inverted selection takes no curve pieces in a paste: the pieces
// inside its rectangle are refused and those outside only end the curve
// being built, so neither click adds a curve (the cells still paste).
TEST_F(CurvePasteTest, PasteWithAnInvertedSelectionAddsNoCurve)
{
    doc->SetCellAt(2, 2, CCell(1));
    CCurve curve;
    curve.SetColour(1);
    curve.AddPoint(CCurvePoint(2.5, 2.5, 1));
    curve.AddPoint(CCurvePoint(3.5, 3.0, 1));
    doc->AddCurve(curve);
    Command(kCopy);
    Drag(2, 2, 4, 3);
    RightClick(0, 0);
    ASSERT_EQ(doc->GetCurveCount(), 1);
    // Edit Outside cells 0..9: editing is allowed everywhere else.
    Command(4021);
    Drag(0, 0, 9, 9);
    ASSERT_TRUE(GetActiveAreaSelection().IsInverted());
    Command(kPaste);
    Click(5, 5); // inside the excluded rectangle: no curve
    EXPECT_EQ(doc->GetCurveCount(), 1);
    Click(20, 12);
    EXPECT_EQ(doc->GetCurveCount(), 1);
    EXPECT_EQ(*doc->GetCellAt(20, 12), CCell(1));
}

} // namespace
