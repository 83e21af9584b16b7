// The Annotate menu and toolbar of the running program: each command from
// the menu bar or a toolbar button names its undo step and hands the user
// its tool, and the mouse and keys in the design view then add, edit, move
// and delete annotations through the dialogs a user sees.
#include "chart/cell.h"
#include "document/active_redraw.h"
#include "lines/annotation_set.h"
#include "lines/area_annotation.h"
#include "lines/arrow_annotation.h"
#include "lines/text_annotation.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "platform/windows/window_capture.h"
#include "shell/frame_toolbars.h"
#include "shell_fixture.h"
#include "support/dialog_driving.h"
#include "tools/current_tool.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kCell = 10;
constexpr int kAddText = 4174;
constexpr int kAddArrow = 4175;
constexpr int kAddQuickKey = 4304;
constexpr int kRemoveQuickKey = 4306;
constexpr int kEditAnnotations = 4176;

class AnnotateCommandsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (HasFatalFailure())
            return;
        Command(4000); // New
        doc = GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        view = ::GetActiveView();
        ASSERT_NE(view, nullptr);
        // Cells of 10 pixels from the design's corner.
        view->SetViewPosition(ViewPosition{kCell, kCell, 0, 0});
        CRect client;
        view->GetClientRect(&client);
        ASSERT_GE(client.Width(), 20 * kCell);
        ASSERT_GE(client.Height(), 20 * kCell);
        view->UpdateVisibleCells(client.Width(), client.Height());
        // The frame's first timer tick restores the saved toolbar layout:
        // the program's start (ShellTest) gave it before the test shows a bar.
        ASSERT_GT(frame->GetTimerTicks(), 0);
    }

    void Command(int id)
    {
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        Pump();
    }

    // The name the document's undo manager holds for the coming edit.
    std::string LastStep() const { return (const char*)doc->GetStep(doc->GetCurrentStep()).name; }

    CAnnotationSet& Set() { return doc->GetAnnotations(); }

    // The centre pixel of a cell, and of a half cell.
    static int Px(int cell) { return cell * kCell + kCell / 2; }
    static int HalfPx(int half) { return half * kCell / 2 + 2; }


    std::vector<UINT> AnnotateMenuIds() const
    {
        std::vector<UINT> ids;
        for (int i = 0; i < GetMenuItemCount(Menu()); ++i) {
            char text[100] = {};
            GetMenuString(Menu(), (UINT)i, text, sizeof text, MF_BYPOSITION);
            if (std::string(text) != "&Annotate")
                continue;
            HMENU popup = GetSubMenu(Menu(), i);
            for (int j = 0; j < GetMenuItemCount(popup); ++j)
                if (UINT id = GetMenuItemID(popup, j))
                    ids.push_back(id);
        }
        return ids;
    }

    // Clicks the Annotate toolbar's button of the command, showing the bar
    // first through View > Toolbars > Annotate when it is hidden.
    void ClickAnnotateButton(int command)
    {
        CFrameToolBar& bar = frame->GetDocToolBar(CMainFrame::kAnnotateBar);
        if (!bar.IsVisible()) {
            ASSERT_TRUE(Choose(4494));
        }
        ASSERT_TRUE(bar.IsVisible());
        const int index = bar.CommandToIndex((UINT)command);
        ASSERT_GE(index, 0);
        CRect button;
        bar.GetItemRect(index, &button);
        SimulateClickAt(bar.m_hWnd, button.CenterPoint().x, button.CenterPoint().y);
        Pump();
    }

    CTavelDoc* doc = nullptr;
    CTavelView* view = nullptr;
};

TEST_F(AnnotateCommandsTest, MenuAndToolbarOfferTheAnnotateCommands)
{
    // Add Outside Text belongs to knitting designs only.
    const std::vector<UINT> menu{kAddText, kAddArrow, 4305, kAddQuickKey, kRemoveQuickKey, kEditAnnotations};
    EXPECT_EQ(AnnotateMenuIds(), menu);
    CFrameToolBar& bar = frame->GetDocToolBar(CMainFrame::kAnnotateBar);
    std::vector<UINT> buttons;
    for (int i = 0; i < bar.GetCount(); ++i)
        if (UINT id = bar.GetItemID(i))
            buttons.push_back(id);
    EXPECT_EQ(buttons, menu);
}

TEST_F(AnnotateCommandsTest, AddTextFromTheMenuBarOpensTheDialogForTheDraggedCells)
{
    ASSERT_TRUE(Choose(kAddText));
    EXPECT_EQ(LastStep(), "annotate add text");
    EXPECT_EQ(GetCurrentToolId(), 104);
    EXPECT_EQ(GetCurrentToolGroup(), 4);
    ModalRecorder recorder(DriveDialog(215, [](HWND dialog) { SetDlgItemText(dialog, 1152, "Rose"); }));
    // From cell (7, 9) up to (3, 2): the cells 3..7 and 2..9.
    SimulateDrag(view->m_hWnd, Px(7), Px(9), Px(3), Px(2));
    Pump();
    // A click alone gives one cell; the tool stays for further texts.
    SimulateClickAt(view->m_hWnd, Px(12), Px(5));
    Pump();
    ASSERT_EQ(recorder.Requests().size(), 2u);
    ASSERT_EQ(Set().GetTextCount(), 2);
    const CTextAnnotation* text = Set().GetText(0);
    EXPECT_EQ(std::string(text->GetText().GetString()), "Rose");
    EXPECT_EQ(std::vector<double>({text->GetLeft(), text->GetTop(), text->GetRight(), text->GetBottom()}),
              std::vector<double>({3, 2, 8, 10}));
    const CTextAnnotation* one = Set().GetText(1);
    EXPECT_EQ(std::vector<double>({one->GetLeft(), one->GetTop(), one->GetRight(), one->GetBottom()}),
              std::vector<double>({12, 5, 13, 6}));
    EXPECT_EQ(GetCurrentToolId(), 104);
    EXPECT_TRUE(doc->IsChanged());
}

TEST_F(AnnotateCommandsTest, AClickAloneAtTheAutoSizeGivesAnAutoSizedTextInItsCell)
{
    RedrawAll();
    Pump();
    const WindowImage before = CaptureWindow(view->m_hWnd);
    ASSERT_TRUE(Choose(kAddText));
    // The dialog left at its "auto" size: the text is sized to its
    // rectangle, the one cell (8, 8) that a click alone gives.
    ModalRecorder recorder(DriveDialog(215, [](HWND dialog) { SetDlgItemText(dialog, 1152, "Rose garden"); }));
    SimulateClickAt(view->m_hWnd, Px(8), Px(8));
    Pump();
    ASSERT_EQ(Set().GetTextCount(), 1);
    const CTextAnnotation* text = Set().GetText(0);
    EXPECT_TRUE(text->IsAutoSize());
    EXPECT_EQ(text->GetLeft(), 8);
    EXPECT_EQ(text->GetTop(), 8);
    EXPECT_EQ(text->GetRight(), 9);
    EXPECT_EQ(text->GetBottom(), 9);
    // Another tool, and the pointer gone: only the text differs, and what
    // it draws lies in that cell (pixels 80..89 both ways).
    Command(4389); // the full stitch tool of the stitch bar
    SimulateMouseLeave(view->m_hWnd);
    RedrawAll();
    Pump();
    const WindowImage after = CaptureWindow(view->m_hWnd);
    int inside = 0, outside = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
            if (after.At(x, y) != before.At(x, y))
                ++(x >= 8 * kCell && x < 9 * kCell && y >= 8 * kCell && y < 9 * kCell ? inside : outside);
    EXPECT_EQ(outside, 0) << inside << " pixels inside";
}

TEST_F(AnnotateCommandsTest, AddArrowFromTheToolbarStoresHalfCellsAndNamesItsEnds)
{
    ClickAnnotateButton(kAddArrow);
    EXPECT_EQ(LastStep(), "annotate add arrows");
    EXPECT_EQ(GetCurrentToolId(), 108);
    std::string first, second;
    ModalRecorder recorder(DriveDialog(214, [&](HWND dialog) {
        first = DialogItemText(dialog, 1341);
        second = DialogItemText(dialog, 1342);
    }));
    // From half cell (9, 4) left to (2, 4).
    SimulateDrag(view->m_hWnd, HalfPx(9), HalfPx(4), HalfPx(2), HalfPx(4));
    Pump();
    // A click that stays in one half cell opens nothing.
    SimulateClickAt(view->m_hWnd, HalfPx(6), HalfPx(6));
    Pump();
    EXPECT_EQ(recorder.Requests().size(), 1u);
    ASSERT_EQ(Set().GetArrowCount(), 1);
    const CArrowAnnotation* arrow = Set().GetArrow(0);
    EXPECT_EQ(std::vector<double>({arrow->GetLeft(), arrow->GetTop(), arrow->GetRight(), arrow->GetBottom()}),
              std::vector<double>({4.5, 2, 1, 2}));
    EXPECT_EQ(first, "Right");
    EXPECT_EQ(second, "Left");
    EXPECT_EQ(arrow->GetHeads(), ARROW_HEAD_START | ARROW_HEAD_END);
    // The right button ends the tool.
    SimulateRightClickAt(view->m_hWnd, Px(3), Px(3));
    Pump();
    EXPECT_NE(GetCurrentToolId(), 108);
}

TEST_F(AnnotateCommandsTest, QuickKeyIsPlacedByADragAndRemovedFromTheMenu)
{
    *doc->GetCellAt(0, 0) = CCell(1);
    // Nothing to remove yet.
    EXPECT_FALSE(Choose(kRemoveQuickKey));
    {
        ModalRecorder recorder(DriveDialog(320, [](HWND) {}));
        ASSERT_TRUE(Choose(kAddQuickKey));
        EXPECT_EQ(recorder.Requests().size(), 1u);
    }
    EXPECT_EQ(GetCurrentToolId(), 109);
    SimulateDrag(view->m_hWnd, Px(2), Px(2), Px(12), Px(12));
    Pump();
    ASSERT_GE(Set().GetAreaCount(), 1);
    EXPECT_GT(Set().GetArea(0)->GetGroup(), 0);
    {
        ExpectMessageBox box("Do you wish to remove the quick key from the design?", IDYES);
        ASSERT_TRUE(Choose(kRemoveQuickKey));
    }
    EXPECT_EQ(LastStep(), "annotate remove quick key");
    EXPECT_FALSE(Set().HasGrouped());
    EXPECT_EQ(Set().GetAreaCount(), 0);
}

TEST_F(AnnotateCommandsTest, EditAnnotationsEditsMovesAndDeletesWithMouseAndKeys)
{
    CTextAnnotation note;
    note.SetRect(2, 2, 6, 6);
    note.SetText("Note");
    Set().AddText(note);
    SetAnnotationsShown(FALSE);
    ClickAnnotateButton(kEditAnnotations);
    EXPECT_EQ(LastStep(), "edit annotations");
    EXPECT_TRUE(AreAnnotationsShown());
    EXPECT_EQ(GetCurrentToolId(), 115);
    EXPECT_EQ(GetCurrentToolGroup(), 32);

    // A click on the text opens its edit dialog; Cancel changes nothing.
    {
        ModalRecorder recorder([](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::Dialog)
                return IDCANCEL;
            return std::nullopt;
        });
        SimulateClickAt(view->m_hWnd, Px(4), Px(4));
        Pump();
        ASSERT_EQ(recorder.Requests().size(), 1u);
        EXPECT_EQ(recorder.Requests()[0].id, 217u);
    }

    // Redefine Position, then a drag over columns 4..9 and rows 8..9 gives
    // the text its new place, and Edit Annotations returns.
    {
        ModalRecorder recorder([](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 217)
                return std::nullopt;
            SimulateClick(GetDlgItem(request.window, 1343));
            return IDOK;
        });
        SimulateClickAt(view->m_hWnd, Px(4), Px(4));
        Pump();
    }
    EXPECT_EQ(GetCurrentToolId(), 110);
    EXPECT_EQ(LastStep(), "annotate edit text");
    SimulateDrag(view->m_hWnd, Px(4), Px(8), Px(9), Px(9));
    Pump();
    const CTextAnnotation* moved = Set().GetText(0);
    EXPECT_EQ(std::vector<double>({moved->GetLeft(), moved->GetTop(), moved->GetRight(), moved->GetBottom()}),
              std::vector<double>({4, 8, 10, 10}));
    EXPECT_EQ(GetCurrentToolId(), 115);
    EXPECT_EQ(LastStep(), "edit annotations");

    // The Delete key deletes the annotation under the pointer once the
    // user agrees; the right button ends the tool.
    SimulateMouseMove(view->m_hWnd, Px(6), Px(9));
    Pump();
    {
        ExpectMessageBox box("Do you wish to delete the annotation?", IDYES);
        SimulateKey(view->m_hWnd, VK_DELETE);
        Pump();
    }
    EXPECT_EQ(Set().GetTextCount(), 0);
    SimulateRightClickAt(view->m_hWnd, Px(6), Px(9));
    Pump();
    EXPECT_NE(GetCurrentToolId(), 115);
}

TEST_F(AnnotateCommandsTest, RedefinedArrowTakesTheDraggedHalfCells)
{
    CArrowAnnotation arrow;
    arrow.SetRect(1, 2, 5, 2);
    arrow.SetHeads(ARROW_HEAD_END);
    Set().AddArrow(arrow);
    ASSERT_TRUE(Choose(kEditAnnotations));
    {
        ModalRecorder recorder([](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 216)
                return std::nullopt;
            SimulateClick(GetDlgItem(request.window, 1343));
            return IDOK;
        });
        SimulateClickAt(view->m_hWnd, 30, 20);
        Pump();
        EXPECT_EQ(recorder.Requests().size(), 1u);
    }
    EXPECT_EQ(GetCurrentToolId(), 114);
    EXPECT_EQ(LastStep(), "annotate edit arrows");
    // From half cell (2, 10) to (8, 10): cells (1, 5) to (4, 5).
    SimulateDrag(view->m_hWnd, HalfPx(2), HalfPx(10), HalfPx(8), HalfPx(10));
    Pump();
    const CArrowAnnotation* moved = Set().GetArrow(0);
    EXPECT_EQ(std::vector<double>({moved->GetLeft(), moved->GetTop(), moved->GetRight(), moved->GetBottom()}),
              std::vector<double>({1, 5, 4, 5}));
    EXPECT_EQ(moved->GetHeads(), ARROW_HEAD_END);
    EXPECT_EQ(GetCurrentToolId(), 115);
}

TEST_F(AnnotateCommandsTest, EditAnnotationsHighlightsTheAnnotationUnderThePointer)
{
    CTextAnnotation note;
    note.SetRect(2, 2, 6, 6);
    Set().AddText(note);
    ASSERT_TRUE(Choose(kEditAnnotations));
    SimulateMouseMove(view->m_hWnd, Px(15), Px(15));
    Pump();
    const WindowImage before = CaptureWindow(view->m_hWnd);
    // Over the text: its outline (from pixel 20 to 60, three pixels wide)
    // is inverted; inside it nothing changes.
    SimulateMouseMove(view->m_hWnd, Px(4), Px(4));
    Pump();
    const WindowImage over = CaptureWindow(view->m_hWnd);
    EXPECT_NE(over.At(20, 40), before.At(20, 40));
    EXPECT_NE(over.At(40, 60), before.At(40, 60));
    EXPECT_EQ(over.At(40, 40), before.At(40, 40));
    // Away from it the outline goes again.
    SimulateMouseMove(view->m_hWnd, Px(15), Px(15));
    Pump();
    const WindowImage away = CaptureWindow(view->m_hWnd);
    EXPECT_EQ(away.At(20, 40), before.At(20, 40));
    EXPECT_EQ(away.At(40, 60), before.At(40, 60));
}

TEST_F(AnnotateCommandsTest, ViewMenuShowsAndHidesTheAnnotations)
{
    Set().AddArea(CAreaAnnotation(200, 0, 0));
    Set().GetArea(0)->SetRect(2, 2, 6, 6);
    const auto painted = [&] {
        view->Invalidate(TRUE);
        view->UpdateWindow();
        return CaptureWindow(view->m_hWnd).At(40, 40);
    };
    ASSERT_TRUE(Choose(4178)); // View > Annotations Off
    EXPECT_FALSE(AreAnnotationsShown());
    EXPECT_NE(painted(), RGB(200, 0, 0));
    ASSERT_TRUE(Choose(4177)); // View > Annotations On
    EXPECT_TRUE(AreAnnotationsShown());
    EXPECT_EQ(painted(), RGB(200, 0, 0));
}

} // namespace
