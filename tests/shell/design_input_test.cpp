// The program's input path end to end: commands from the frame pick the
// tool, the toolkit's mouse and key events reach the design view, the view
// hands them to the tools (directly or through the main frame), and the
// design and the toolbars change as a user sees them.
#include "chart/cell.h"
#include "palette/palette_bar_colours.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_capture.h"
#include "shell/frame_toolbars.h"
#include "shell/info_bar.h"
#include "shell_fixture.h"
#include "tools/current_tool.h"
#include "view/tavel_view.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kInputCell = 10;
constexpr int kFullStitch = 4389;
constexpr int kHalfBackstitch = 4391;

class DesignInputTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (HasFatalFailure())
            return;
        Command(4000); // New, as the toolbar button gives it
        doc = GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        view = ::GetActiveView();
        ASSERT_NE(view, nullptr);
        ASSERT_GE(doc->GetWidth(), 20);
        ASSERT_GE(doc->GetHeight(), 20);
        // Colours exist, so that choosing a stitch asks for none.
        doc->SetLastColourIndex(4);
        SetCurrentThreadColour(2);
        // Cells of 10 pixels from the design's corner.
        view->SetViewPosition(ViewPosition{kInputCell, kInputCell, 0, 0});
        CRect client;
        view->GetClientRect(&client);
        ASSERT_GE(client.Width(), 20 * kInputCell);
        ASSERT_GE(client.Height(), 20 * kInputCell);
        view->UpdateVisibleCells(client.Width(), client.Height());
    }

    void Command(int id)
    {
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        Pump();
    }

    // The centre pixel of a cell.
    static int Px(int cell) { return cell * kInputCell + kInputCell / 2; }

    // The painted cells of rows first to last, row by row.
    std::vector<std::pair<int, int>> PaintedCells(int first = 0, int last = 19) const
    {
        std::vector<std::pair<int, int>> cells;
        for (int y = first; y <= last; ++y)
            for (int x = 0; x < 20; ++x)
                if (doc->GetCellAt(x, y)->IsNotAll(0))
                    cells.emplace_back(x, y);
        return cells;
    }

    int StitchButton() const { return frame->GetStitchesToolBar()->GetCurrentToolCommand(); }

    CTavelDoc* doc = nullptr;
    CTavelView* view = nullptr;
};

TEST_F(DesignInputTest, FullStitchFromTheFramePaintsADraggedRowOfCells)
{
    Command(kHalfBackstitch);
    ASSERT_EQ(StitchButton(), kHalfBackstitch);
    Command(kFullStitch);
    EXPECT_EQ(StitchButton(), kFullStitch);
    EXPECT_EQ(GetCurrentToolId(), 0);

    // One move from cell (2, 3) to (7, 3): every cell between is painted.
    SimulateDrag(view->m_hWnd, Px(2), Px(3), Px(7), Px(3));
    Pump();
    const std::vector<std::pair<int, int>> row{{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}};
    EXPECT_EQ(PaintedCells(), row);
}

// Each stroke is one step of Edit Undo, and Redo paints it again.
TEST_F(DesignInputTest, EditUndoTakesBackEachStrokeAndRedoBringsItAgain)
{
    constexpr int kUndoLast = 4144;
    constexpr int kRedo = 4266;
    Command(kFullStitch);
    SimulateDrag(view->m_hWnd, Px(2), Px(3), Px(4), Px(3));
    Pump();
    SimulateDrag(view->m_hWnd, Px(2), Px(6), Px(3), Px(6));
    Pump();
    const std::vector<std::pair<int, int>> first{{2, 3}, {3, 3}, {4, 3}};
    const std::vector<std::pair<int, int>> both{{2, 3}, {3, 3}, {4, 3}, {2, 6}, {3, 6}};
    ASSERT_EQ(PaintedCells(), both);
    Command(kUndoLast);
    EXPECT_EQ(PaintedCells(), first);
    Command(kUndoLast);
    EXPECT_TRUE(PaintedCells().empty());
    Command(kRedo);
    EXPECT_EQ(PaintedCells(), first);
}

// What the window shows after Undo: the stroke that stays and the
// untouched fabric as before, the cell taken back in the fabric's colour.
// A new design's fabric and grid colours are its own, so putting an
// undo step back must not change them.
TEST_F(DesignInputTest, UndoneDesignPaintsInItsOwnColours)
{
    constexpr int kUndoLast = 4144;
    auto shown = [&](int cellX, int cellY) {
        view->Invalidate(TRUE);
        view->UpdateWindow();
        WindowImage image = CaptureWindow(view->m_hWnd);
        return image.At(Px(cellX), Px(cellY)) & 0xFFFFFF;
    };
    const COLORREF white = RGB(255, 255, 255);
    ASSERT_EQ(shown(10, 10), white);
    Command(kFullStitch);
    SimulateDrag(view->m_hWnd, Px(2), Px(3), Px(3), Px(3));
    Pump();
    SimulateDrag(view->m_hWnd, Px(2), Px(6), Px(3), Px(6));
    Pump();
    const COLORREF thread = shown(2, 3);
    ASSERT_NE(thread, white);
    ASSERT_EQ(shown(2, 6), thread);
    Command(kUndoLast);
    EXPECT_EQ(shown(2, 3), thread);
    EXPECT_EQ(shown(2, 6), white);
    EXPECT_EQ(shown(10, 10), white);
}

// Separate clicks of the cross tool set the one cell under the pointer
// each, however the pointer came there: a fresh design's first click away
// from its corner, a click far from the one before with no move between,
// one after a single jump of the pointer (as a scripted mouse moves), and
// one after a slow hover of small steps. A held drag after them still
// fills every cell it passes. The cells are known by hand; the dashed
// lines the view draws between separate crosses are the machine jump
// stitches, not cells, and stay out of this.
TEST_F(DesignInputTest, SeparateClicksSetOneCellEachAndADragFillsItsRow)
{
    Command(kFullStitch);
    ASSERT_EQ(GetCurrentToolId(), 0);
    const HWND hwnd = view->m_hWnd;
    SimulateClickAt(hwnd, Px(12), Px(2));
    Pump();
    SimulateClickAt(hwnd, Px(2), Px(8));
    Pump();
    SimulateMouseMove(hwnd, Px(17), Px(4));
    SimulateClickAt(hwnd, Px(17), Px(4));
    Pump();
    for (int x = Px(17); x >= Px(9); x -= 3)
        SimulateMouseMove(hwnd, x, Px(4));
    for (int y = Px(4); y <= Px(12); y += 3)
        SimulateMouseMove(hwnd, Px(9), y);
    SimulateClickAt(hwnd, Px(9), Px(12));
    Pump();
    const std::vector<std::pair<int, int>> clicked{{12, 2}, {17, 4}, {2, 8}, {9, 12}};
    EXPECT_EQ(PaintedCells(), clicked);

    SimulateDrag(hwnd, Px(3), Px(16), Px(8), Px(16));
    Pump();
    EXPECT_EQ(PaintedCells(16, 16), (std::vector<std::pair<int, int>>{{3, 16}, {4, 16}, {5, 16}, {6, 16}, {7, 16}, {8, 16}}));
    EXPECT_EQ(PaintedCells(0, 15), clicked);
}

TEST_F(DesignInputTest, HeldButtonPaintsOnlyAfterAFreshPress)
{
    // Three ways a button can be held down without the view having seen its
    // press: the focus came back to the view, a command changed the tool, or
    // a command that leaves the tool alone (View > Grid) came from a menu.
    const std::vector<std::function<void()>> causes{
        [&] {
            Command(kFullStitch);
            view->SendMessage(WM_KILLFOCUS, 0, 0);
        },
        [&] {
            Command(kHalfBackstitch);
            Command(kFullStitch);
        },
        [&] {
            Command(kFullStitch);
            Command(4089);
        },
    };
    for (size_t i = 0; i < causes.size(); ++i) {
        SCOPED_TRACE(i);
        const int row = 5 + 5 * (int)i; // rows of their own for each case
        causes[i]();
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Px(4), Px(row)));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Px(5), Px(row)));
        EXPECT_TRUE(PaintedCells(row, row + 1).empty());
        // The user's own press, and the drag after it, paint.
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Px(4), Px(row + 1)));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Px(5), Px(row + 1)));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(Px(5), Px(row + 1)));
        const std::vector<std::pair<int, int>> pair{{4, row + 1}, {5, row + 1}};
        EXPECT_EQ(PaintedCells(row, row + 1), pair);
    }
}

TEST_F(DesignInputTest, ToolKeyTypedInTheViewActsWhereThePointerIs)
{
    Command(kFullStitch);
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(Px(6), Px(8)));
    // C starts a copy rectangle anchored at the pointer.
    SimulateKey(view->m_hWnd, 'C');
    Pump();
    EXPECT_EQ(GetCurrentToolGroup(), 2);
    EXPECT_EQ(GetToolAnchorX1(), Px(6));
    EXPECT_EQ(GetCurrentToolState().anchor1.y, Px(8));
}

TEST_F(DesignInputTest, ControlJTypedInTheViewTogglesJumpStitches)
{
    const BOOL before = AreJumpsShown();
    SimulateKey(view->m_hWnd, 'J', false, true);
    Pump();
    EXPECT_EQ(AreJumpsShown(), !before);
    SimulateKey(view->m_hWnd, 'J', false, true);
    Pump();
    EXPECT_EQ(AreJumpsShown(), before);
}

TEST_F(DesignInputTest, InformationBarShowsTheCellUnderThePointer)
{
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(Px(6), Px(8)));
    // Cells count from 1 for the user.
    EXPECT_EQ(std::string(GetInfoBar()->GetPaneText(kPositionPane)), "X7 Y9");
}

TEST_F(DesignInputTest, PlusAndMinusTypedInTheViewZoom)
{
    // 10 pixels grow by a quarter to 12, then shrink by a fifth to 9.
    SimulateTyping(view->m_hWnd, "+");
    Pump();
    EXPECT_EQ(view->GetCellWidth(), 12);
    SimulateTyping(view->m_hWnd, "-");
    Pump();
    EXPECT_EQ(view->GetCellWidth(), 9);
}


// The stitches toolbar as a user meets it: each button's tool tip names the
// stitch it sets, and the parts of a cross are there to click. A button
// tipped "Half Stitch" once drew a backstitch, and no button gave a half
// stitch at all.
TEST_F(DesignInputTest, StitchesToolbarButtonsSetTheStitchesTheirToolTipsName)
{
    CStitchesToolBar* bar = frame->GetStitchesToolBar();
    ASSERT_NE(bar, nullptr);
    // Hovers over the button, then clicks it; the hover's tool tip.
    auto press = [&](int id) -> std::string {
        const int index = bar->CommandToIndex((UINT)id);
        if (index < 0 || bar->IsButtonHidden(id))
            return "(no button)";
        CRect button;
        bar->GetItemRect(index, &button);
        const CPoint middle = button.CenterPoint();
        const std::string tip = SimulateHover(bar->m_hWnd, middle.x, middle.y);
        SimulateClickAt(bar->m_hWnd, middle.x, middle.y);
        Pump();
        return tip;
    };
    // The quarters each leaves in cell (column, 5): top left, top right,
    // bottom right, bottom left.
    const struct {
        int id;
        const char* tip;
        bool tl, tr, br, bl;
    } cases[] = {
        {4407, "Half Stitch - Forward Slope", false, true, false, true},
        {4408, "Half Stitch - Backward Slope", true, false, true, false},
        {4401, "Quarter Stitch - Top Left", true, false, false, false},
        {4400, "Quarter Stitch - Bottom Right", false, false, true, false},
        {4397, "Three Quarter Stitch - Bottom Right", false, true, true, true},
        {4389, "Full Stitch", true, true, true, true},
    };
    int column = 2;
    for (const auto& c : cases) {
        EXPECT_EQ(press(c.id), c.tip) << c.id;
        EXPECT_EQ(StitchButton(), c.id);
        SimulateClickAt(view->m_hWnd, Px(column), Px(5));
        Pump();
        const CCell cell = *doc->GetCellAt(column, 5);
        EXPECT_EQ(cell.GetTopLeft() != 0, c.tl) << c.tip;
        EXPECT_EQ(cell.GetTopRight() != 0, c.tr) << c.tip;
        EXPECT_EQ(cell.GetBottomRight() != 0, c.br) << c.tip;
        EXPECT_EQ(cell.GetBottomLeft() != 0, c.bl) << c.tip;
        column += 2;
    }
    // The line tools say they are lines, and draw no cells.
    EXPECT_EQ(press(kHalfBackstitch), "Half Length Single Backstitch");
    EXPECT_EQ(press(4394), "French Knots");
    EXPECT_EQ(press(4390), "Full Length Single Backstitch");
    SimulateClickAt(view->m_hWnd, Px(3), Px(12));
    SimulateClickAt(view->m_hWnd, Px(6), Px(12));
    Pump();
    EXPECT_TRUE(PaintedCells(10, 19).empty());
}

} // namespace

// The Undo button of the standard toolbar tells what it does when the
// pointer rests on it.
TEST_F(DesignInputTest, TheUndoButtonsTipSaysUndoLastOption)
{
    CFrameToolBar& bar = frame->GetStandardToolBar();
    const int index = bar.CommandToIndex(4144);
    ASSERT_GE(index, 0);
    CRect button;
    bar.GetItemRect(index, &button);
    const CPoint middle = button.CenterPoint();
    EXPECT_EQ(SimulateHover(bar.m_hWnd, middle.x, middle.y), "Undo Last Option");
}

namespace {

// The design's save questions while `close` runs, each answered No.
int SaveQuestionsWhile(const std::function<void()>& close)
{
    int asked = 0;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::MessageBox)
            return std::nullopt;
        EXPECT_NE(request.text.find("Save current changes in design"), std::string::npos) << request.text;
        ++asked;
        return IDNO;
    });
    close();
    return asked;
}

} // namespace

// Printing a design gives each printed colour its chart symbol; a colour
// that had none is given one then, which changes the design (the next
// save keeps it). A design whose colours all carry their symbols is not
// changed by printing: opened, printed and closed, nothing is asked.
TEST_F(DesignInputTest, ADesignJustOpenedAndPrintedClosesWithoutTheSaveQuestion)
{
    for (int colour : {2, 3}) {
        SetCurrentThreadColour(colour);
        SimulateClickAt(view->m_hWnd, Px(colour), Px(4));
        Pump();
    }
    const std::string pdf = TestProgramFolder() + "/printed.pdf";
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndOpen("printed.wxs"));
    ASSERT_NE(GetActiveDocument(), nullptr);
    EXPECT_FALSE(GetActiveDocument()->IsChanged());
    // The first print gives the two colours their symbols.
    ASSERT_TRUE(ChoosePrintToPdfFile(pdf));
    EXPECT_TRUE(GetActiveDocument()->IsChanged());
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndOpen("printed2.wxs"));
    ASSERT_NE(GetActiveDocument(), nullptr);
    ASSERT_TRUE(ChoosePrintToPdfFile(pdf));
    EXPECT_FALSE(GetActiveDocument()->IsChanged());
    EXPECT_EQ(SaveQuestionsWhile([&] { ASSERT_TRUE(Choose(4070)); }), 0);
    EXPECT_EQ(GetActiveDocument(), nullptr);
}
