// The palette bar in the running program: docked in the main frame, its
// colour buttons clicked, dragged, right-clicked and stepped with the
// arrow keys, as a user does.
#include "chart/cell.h"
#include "chart/design.h"
#include "chart/design_image.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/design_types.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "palette/palette_access.h"
#include "palette/palette_bar.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_bar_requests.h"
#include "palette/palette_colour.h"
#include "palette/palette_commands.h"
#include "palette/strands_bar.h"
#include "platform/framework/drag_drop.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/dialog.h"
#include "platform/windows/window_capture.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/input_simulation.h"
#include "shell/info_bar.h"
#include "shell/shell_fixture.h"
#include "stitches/stitch_codes.h"
#include "threads/chart_list_item.h"
#include "threads/edit_thread_charts_dlg.h"
#include "view/cell_painter.h"
#include "view/colour_codes.h"
#include "view/navigator_button.h"
#include "view/tavel_view.h"

#include <chrono>
#include <fstream>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Answers every drag with a drop on target (none: the drag is let go where
// it began).
ModalHook DropOn(HWND* target)
{
    return [target](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::DragDrop)
            return std::nullopt;
        auto* drag = static_cast<DragDropRequest*>(request.data);
        if (!*target)
            return (INT_PTR)DROPEFFECT_NONE;
        drag->target = *target;
        return (INT_PTR)drag->allowed;
    };
}

std::vector<std::string> MenuTexts(HMENU menu)
{
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[100] = {};
        GetMenuString(menu, (UINT)i, text, sizeof text, MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

// The paints of the design overview, counted at the palette bar, which
// draws it.
HWND g_navigator = nullptr;
int g_navigatorPaints = 0;
WNDPROC g_paletteBarProcedure = nullptr;

LRESULT CountNavigatorPaints(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM && reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem == g_navigator)
        ++g_navigatorPaints;
    return CallWindowProc(g_paletteBarProcedure, hwnd, message, wParam, lParam);
}

// A 40 x 40 memory picture to draw one palette button into.
struct ButtonCanvas {
    ButtonCanvas()
    {
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, 40, 40);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
    }
    ~ButtonCanvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

class PaletteBarTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(Choose(4093));
        Pump();
        bar = GetPaletteBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bar->m_hWnd, nullptr);
    }
    // The bar's width is a setting of the program: put back for the tests
    // after this one.
    void TearDown() override
    {
        ShellTest::TearDown();
        SetPaletteWidth(paletteWidthBefore);
    }
    const int paletteWidthBefore = GetPaletteWidth();

    HWND Button(int index) { return bar->GetButton(index)->m_hWnd; }
    // The chart list holds one chart of the user's own, "DMC", with two
    // colours: the maker's list file is theirs to add.
    static void UseOneChartOfTwoColours()
    {
        for (int i = 0; i < 200; ++i)
            DeleteChartListItem(i);
        CChartListItem item;
        item.m_menuName = "DMC";
        item.m_fileName = "DMC.LST";
        item.Save(0);
        {
            std::ofstream out(TestProgramFolder() + "/DMC.LST", std::ios::binary);
            out << "0 240 120 1 A\r\n80 240 120 2 B\r\n";
        }
        SetChartDefineLevel(810);
    }
    CDesign* Design() { return GetActiveDesign(); }
    // Runs the queued messages, taking out the commands posted to the main
    // frame instead of running them.
    std::vector<int> FrameCommandsPosted()
    {
        std::vector<int> commands;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.hwnd == frame->m_hWnd && msg.message == WM_COMMAND)
                commands.push_back(LOWORD(msg.wParam));
            else
                DispatchMessage(&msg);
        }
        return commands;
    }
    COLORREF Rgb(int index) { return GetPaletteColourRef(index); }
    void MakeBeads(std::initializer_list<int> indexes)
    {
        for (int i : indexes)
            Design()->GetColourRef(Design()->GetChartName(), i).SetIsBead(TRUE);
        RebuildPaletteBar();
        Pump();
    }

    CPaletteBar* bar = nullptr;
    HWND dropTarget = nullptr;
};

} // namespace

TEST_F(PaletteBarTest, ANewDesignShowsOneButtonPerColourInTheBarDockedOnTheLeft)
{
    // Without palette files a design starts with the 64 generated colours.
    EXPECT_EQ(GetActiveLastColourIndex(), 64);
    EXPECT_EQ(bar->GetColourCount(), 64);
    EXPECT_EQ(bar->GetCreatedButtons(), 64);
    EXPECT_TRUE(bar->IsVisible());
    RECT frameRect{}, barRect{}, viewRect{};
    frame->GetWindowRect(&frameRect);
    bar->GetWindowRect(&barRect);
    ::GetActiveView()->GetWindowRect(&viewRect);
    EXPECT_EQ(barRect.right - barRect.left, (frameRect.right - frameRect.left) / 12);
    EXPECT_LE(barRect.right, viewRect.left);
    // Every button lies inside the bar, threads filling rows from the bottom.
    RECT first{}, client{};
    ::GetWindowRect(Button(1), &first);
    bar->GetWindowRect(&client);
    EXPECT_EQ(first.left, client.left);
    EXPECT_GT(first.bottom, (client.top + client.bottom) / 2);
}

TEST_F(PaletteBarTest, ClickingAColourMakesItTheColourTheStitchToolsPaintWith)
{
    ModalRecorder drops(DropOn(&dropTarget));
    SimulateClickAt(Button(5), 2, 2);
    Pump();
    EXPECT_EQ(GetCurrentThreadColour(), 5);
    EXPECT_EQ(GetCurrentDrawingColour(), 5);

    // Painting in the view now lays colour 5.
    CTavelView* view = ::GetActiveView();
    RECT client{};
    view->GetClientRect(&client);
    SimulateClickAt(view->m_hWnd, client.right / 3, client.bottom / 3);
    Pump();
    int painted = 0, other = 0;
    for (int y = 0; y < Design()->GetHeight(); ++y) {
        for (int x = 0; x < Design()->GetWidth(); ++x) {
            const CCell* cell = Design()->GetCellAt(x, y);
            for (int q = 0; q < 4; ++q) {
                const int colour = cell ? cell->GetQuarter(q) : 0;
                painted += colour == 5;
                other += colour != 0 && colour != 5;
            }
        }
    }
    // A full stitch in the cell under the click, and nowhere else.
    EXPECT_EQ(painted, 4);
    EXPECT_EQ(other, 0);
    const CCell* clicked =
        Design()->GetCellAt(view->PixelToCellX(client.right / 3), view->PixelToCellY(client.bottom / 3));
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(*clicked, CCell(5));
}

// The information bar names the colour just clicked whatever tool is
// current; it used to keep the old name until the view was next painted,
// which a click on the palette does not ask for.
TEST_F(PaletteBarTest, TheInformationBarNamesTheClickedColourWhicheverToolIsCurrent)
{
    ModalRecorder drops(DropOn(&dropTarget));
    CInfoBar* info = frame->GetInfoBarObject();
    ASSERT_NE(info, nullptr);
    // The new design's full stitch (no command), Flood Fill and Pick
    // Colour, each with a colour of its own.
    const std::pair<int, int> cases[] = {{0, 5}, {4030, 9}, {4015, 12}};
    for (const auto& [command, colour] : cases) {
        if (command) {
            ASSERT_TRUE(Choose(command)) << command;
        }
        SimulateClickAt(Button(colour), 2, 2);
        Pump();
        ASSERT_EQ(GetCurrentThreadColour(), colour) << command;
        // The name of the colour's thread, as the design's palette holds it.
        const CString name = Design()->GetColour(Design()->GetChartName(), colour).GetName();
        ASSERT_FALSE(name.IsEmpty());
        EXPECT_NE(std::string(info->GetPaneText(kCurrentNamePane)).find(name.GetString()), std::string::npos)
            << command << ": " << info->GetPaneText(kCurrentNamePane).GetString();
    }
}

// The information bar's swatch beside the name shows the current colour as
// one cell in the palette's display style.
TEST_F(PaletteBarTest, TheInformationBarSwatchShowsTheClickedColour)
{
    ModalRecorder drops(DropOn(&dropTarget));
    const int styleBefore = GetPaletteDisplayType();
    SetPaletteDisplayType(1); // blocks: the cell is one solid square
    // Colours of our own, so that the expected pixels are known here.
    SetPaletteColourRgb(9, 10, 200, 30);
    SetPaletteColourRgb(11, 240, 20, 120);
    HWND swatch = GetDlgItem(frame->GetInfoBarObject()->m_hWnd, kCurrentSwatchPane);
    ASSERT_NE(swatch, nullptr);
    for (int colour : {9, 11}) {
        SimulateClickAt(Button(colour), 2, 2);
        Pump();
        const WindowImage image = CaptureWindow(swatch);
        ASSERT_GT(image.width, 8);
        ASSERT_GT(image.height, 8);
        EXPECT_EQ(image.At(image.width / 2, image.height / 2), colour == 9 ? RGB(10, 200, 30) : RGB(240, 20, 120))
            << colour;
    }
    SetPaletteDisplayType(styleBefore);
}

// A bead colour pressed on the bar takes up the Beads tool; a thread
// colour pressed while Beads is current gives a cross-stitch design back
// its Full Stitch tool. The codes are those the two tool commands set.
TEST_F(PaletteBarTest, PressingABeadColourTakesUpBeadsAndAThreadColourTheFullStitch)
{
    ModalRecorder drops(DropOn(&dropTarget));
    MakeBeads({3});
    // The tools as their toolbar buttons choose them.
    auto tool = [this](int id) {
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        Pump();
        return GetCurrentStitchCode();
    };
    const int beads = tool(4230);
    const int full = tool(4389);
    ASSERT_NE(beads, full);
    SimulateClickAt(Button(3), 2, 2);
    Pump();
    EXPECT_EQ(GetCurrentStitchCode(), beads);
    EXPECT_EQ(GetCurrentBeadColour(), 3);
    // Another bead press keeps Beads; a thread press goes back.
    SimulateClickAt(Button(3), 2, 2);
    Pump();
    EXPECT_EQ(GetCurrentStitchCode(), beads);
    SimulateClickAt(Button(5), 2, 2);
    Pump();
    EXPECT_EQ(GetCurrentStitchCode(), full);
    EXPECT_EQ(GetCurrentThreadColour(), 5);
    // A thread press with another tool current leaves the tool alone.
    const int backstitch = tool(4390);
    SimulateClickAt(Button(4), 2, 2);
    Pump();
    EXPECT_EQ(GetCurrentStitchCode(), backstitch);
}

// A thread colour pressed while Beads is current takes up the design type's
// default stitch tool, from the table of design types: knitting Knit Stitch
// (4219), crochet Full Stitch (4233), long stitch Vertical Long Stitch
// (4511), any other type Full Length Single Backstitch (4390).
TEST_F(PaletteBarTest, AThreadColourAfterBeadsPostsTheDesignTypesDefaultTool)
{
    ModalRecorder drops(DropOn(&dropTarget));
    MakeBeads({3});
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(4230, 0), 0);
    Pump();
    const int beads = GetCurrentStitchCode();
    const struct {
        int type;
        int tool;
    } cases[] = {{DESIGN_KNITTING, 4219}, {DESIGN_CROCHET, 4233}, {DESIGN_LONG_STITCH, 4511}, {DESIGN_RUG, 4390}};
    for (const auto& c : cases) {
        GetActiveDocument()->SetDesignType(c.type);
        Pump();
        SetCurrentStitchCode(beads);
        SimulateClickAt(Button(5), 2, 2);
        EXPECT_EQ(FrameCommandsPosted(), std::vector<int>{c.tool}) << c.type;
        // With another tool current the press posts nothing.
        SetCurrentStitchCode(beads + 1);
        SimulateClickAt(Button(6), 2, 2);
        EXPECT_EQ(FrameCommandsPosted(), std::vector<int>{}) << c.type;
    }
}

TEST_F(PaletteBarTest, DraggingAColourOntoAnotherMovesItThere)
{
    const COLORREF second = Rgb(2), fifth = Rgb(5);
    dropTarget = Button(5);
    ModalRecorder drops(DropOn(&dropTarget));
    SimulateClickAt(Button(2), 2, 2);
    Pump();
    EXPECT_EQ(Rgb(5), second);
    EXPECT_EQ(Rgb(4), fifth);
    EXPECT_EQ(GetCurrentThreadColour(), 5);
    EXPECT_EQ(bar->GetDragRecord().draggedId, 0);

    // Dropped on itself: the drop target refuses, nothing moves.
    dropTarget = Button(3);
    const COLORREF third = Rgb(3);
    SimulateClickAt(Button(3), 2, 2);
    Pump();
    EXPECT_EQ(Rgb(3), third);
}

TEST_F(PaletteBarTest, BeadColoursAreNeverDroppedAmongTheThreads)
{
    struct Case {
        std::initializer_list<int> beads;
        int from;
        int onto;
        int expectedBeadAt;  // where the dragged colour ends
        bool bead;
    };
    // Beads after the threads: a bead dropped on a thread stays right after
    // the last thread; a thread dropped on a bead goes to the end of the
    // threads. Beads among the threads: the bead goes after the last one.
    const Case cases[] = {
        {{63, 64}, 64, 1, 63, true},
        {{63, 64}, 5, 63, 62, false},
        {{3, 4}, 3, 10, 64, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Choose(4093));
        Pump();
        MakeBeads(c.beads);
        const COLORREF moved = Rgb(c.from);
        dropTarget = Button(c.onto);
        ModalRecorder drops(DropOn(&dropTarget));
        SimulateClickAt(Button(c.from), 2, 2);
        Pump();
        EXPECT_EQ(Rgb(c.expectedBeadAt), moved) << c.from << " onto " << c.onto;
        EXPECT_EQ(Design()->GetColour(Design()->GetChartName(), c.expectedBeadAt).GetIsBead() != FALSE, c.bead);
        EXPECT_LT(bar->GetLastThreadColour(), bar->GetLastBeadColour() + (c.bead ? 0 : 1));
    }
}

TEST_F(PaletteBarTest, ArrowKeysStepThroughTheColoursAndWrap)
{
    const int last = GetActiveLastColourIndex();
    const int cols = bar->GetColumns();
    ASSERT_GE(cols, 2);
    struct Case {
        int from;
        UINT key;
        int to;
    };
    const Case cases[] = {
        {1, VK_LEFT, last},
        {last, VK_RIGHT, 1},
        {2, VK_RIGHT, 3},
        {1, VK_UP, 1 + cols},
        // The top row wraps to the bottom row of its column.
        {last, VK_UP, (last - 1) % cols + 1},
        {1 + cols, VK_DOWN, 1},
    };
    for (const Case& c : cases) {
        SelectPaletteColour(c.from);
        SimulateKey(frame->m_hWnd, c.key);
        Pump();
        EXPECT_EQ(GetCurrentThreadColour(), c.to) << c.from << " key " << c.key;
    }
    // The bottom row wraps to the top of its column: a new design's 64
    // colours in the bar's three columns leave 64 alone in the top row, so
    // Down on 3 reaches 63, on 2 reaches 62 and on 1 reaches 64.
    ASSERT_EQ(last, 64);
    ASSERT_EQ(cols, 3);
    for (auto [from, to] : {std::pair{3, 63}, std::pair{2, 62}, std::pair{1, 64}}) {
        SelectPaletteColour(from);
        SimulateKey(frame->m_hWnd, VK_DOWN);
        Pump();
        EXPECT_EQ(GetCurrentThreadColour(), to) << from << " down";
    }
}

TEST_F(PaletteBarTest, TheColourMenuOffersTheColourCommandsAndSetsTheWidth)
{
    std::vector<std::string> items;
    ModalRecorder answers([&items](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::DragDrop)
            return (INT_PTR)DROPEFFECT_NONE;
        if (request.kind != ModalKind::PopupMenu)
            return std::nullopt;
        items = MenuTexts((HMENU)request.data);
        return 2415;
    });
    SimulateRightClickAt(Button(7), 2, 2);
    Pump();
    EXPECT_EQ(GetCurrentThreadColour(), 7);
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(items[0], "Select Colour...");
    EXPECT_EQ(items[1], "Select Blend Colour...");
    EXPECT_EQ(items[2], "Add Colours...");
    EXPECT_EQ(items.back(), "Width");
    EXPECT_EQ(bar->GetWidthDivisor(), 30);
    EXPECT_EQ(GetPaletteWidth(), 30);
    RECT frameRect{}, barRect{};
    frame->GetWindowRect(&frameRect);
    bar->GetWindowRect(&barRect);
    EXPECT_EQ(barRect.right - barRect.left, (frameRect.right - frameRect.left) / 30);
}

TEST_F(PaletteBarTest, WithoutADesignTheNavigatorlessBarShowsNoMenu)
{
    ASSERT_TRUE(Choose(4070));
    Pump();
    EXPECT_EQ(GetActiveDocument(), nullptr);
    EXPECT_EQ(bar->GetColourCount(), 0);
    CPaletteColourButton button(bar);
    ASSERT_TRUE(button.Create("", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 10, 10), bar, 1));
    ModalRecorder nothing;
    SendMessage(button.m_hWnd, WM_RBUTTONUP, 0, 0);
    EXPECT_TRUE(nothing.Requests().empty());
    button.DestroyWindow();
}

TEST_F(PaletteBarTest, StrandDigitsAreDrawnOnlyForCountsOtherThanTwo)
{
    SetPaletteColourRgb(9, 0, 0, 0);
    CPaletteColour& colour = Design()->GetColourRef(Design()->GetChartName(), 9);
    ButtonCanvas canvas;
    HDC dc = canvas.dc;
    auto draw = [&](int strands) {
        colour.SetStrands(strands);
        RECT all{0, 0, 40, 40};
        FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
        CPaletteColourButton::DrawStrandCount(dc, all, 9);
    };
    // 40 x 40: the digit box is 11 x 21 at (14, 9), segments 10 long; a
    // "1" is the right-hand segments at x = 24.
    draw(1);
    EXPECT_EQ(GetPixel(dc, 24, 9), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 24, 29), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 14, 9), RGB(0, 0, 0));
    draw(2);
    EXPECT_EQ(GetPixel(dc, 24, 9), RGB(0, 0, 0));
}

// A bead colour's button shows a bead in the blocks style, as the view
// draws it. On a 40 x 40 button the colour's area is 3..37 (a border of
// 40 / 20 + 1): a round bead is a disc of diameter 34 about (20, 20), so
// (5, 5), 21 pixels from the middle, stays fabric; a long bead is a bar
// the whole width and the middle half of the height, rows 11..29
// (37 - 34 / 4 .. 3 + 34 / 4), so (20, 5) stays fabric and (5, 20) is
// the colour. A thread colour fills the whole area.
TEST_F(PaletteBarTest, BeadColourButtonsShowBeads)
{
    SetPaletteDisplayType(1);
    for (int index : {5, 6, 7}) {
        SetPaletteColourRgb(index, 255, 0, 0);
        Design()->GetColourRef(Design()->GetChartName(), index).SetStrands(2);
    }
    MakeBeads({5, 6});
    CPaletteColour& round = Design()->GetColourRef(Design()->GetChartName(), 5);
    round.SetBeadLength(2.5);
    round.SetBeadDiameter(2.5);
    CPaletteColour& bugle = Design()->GetColourRef(Design()->GetChartName(), 6);
    bugle.SetBeadLength(6);
    bugle.SetBeadDiameter(2);
    ButtonCanvas canvas;
    HDC dc = canvas.dc;
    auto draw = [&](int index) {
        DRAWITEMSTRUCT item{};
        item.CtlID = (UINT)index;
        item.hDC = dc;
        item.rcItem = RECT{0, 0, 40, 40};
        bar->GetButton(index)->DrawItem(&item);
    };
    const COLORREF red = RGB(255, 0, 0);
    draw(5);
    EXPECT_EQ(GetPixel(dc, 20, 20), red);
    EXPECT_NE(GetPixel(dc, 5, 5), red);
    // Neither current, so the border is black.
    SetCurrentBeadColour(5);
    SetCurrentThreadColour(1);
    draw(6);
    EXPECT_EQ(GetPixel(dc, 20, 20), red);
    EXPECT_EQ(GetPixel(dc, 5, 20), red);
    EXPECT_NE(GetPixel(dc, 20, 5), red);
    // The fabric fills the area from its top row 3 to row 36; row 37 is
    // the border's, as is row 2.
    const COLORREF fabric = ColourIndexToColorRef(COLOUR_FABRIC), border = GetPixel(dc, 20, 0);
    ASSERT_NE(fabric, border);
    EXPECT_EQ(GetPixel(dc, 20, 3), fabric);
    EXPECT_EQ(GetPixel(dc, 20, 36), fabric);
    EXPECT_EQ(GetPixel(dc, 20, 2), border);
    EXPECT_EQ(GetPixel(dc, 20, 37), border);
    draw(7);
    EXPECT_EQ(GetPixel(dc, 5, 5), red);
    EXPECT_EQ(GetPixel(dc, 20, 5), red);
    // The information bar's sample of the round bead clicked is a disc as
    // well: red in the middle, not one pixel inside the corners of the
    // square within its 3-pixel frame (8 pixels each way from the middle
    // is 11.3 away, beyond the disc's half side of about 9.5).
    ModalRecorder drops(DropOn(&dropTarget));
    SimulateClickAt(Button(5), 2, 2);
    Pump();
    HWND swatch = GetDlgItem(frame->GetInfoBarObject()->m_hWnd, kCurrentSwatchPane);
    ASSERT_NE(swatch, nullptr);
    const WindowImage image = CaptureWindow(swatch);
    ASSERT_GT(image.width, 8);
    ASSERT_GT(image.height, 8);
    EXPECT_EQ(image.At(image.width / 2, image.height / 2), red);
    const int cx = image.width / 2, cy = image.height / 2;
    EXPECT_NE(image.At(cx - 8, cy - 8), red);
    EXPECT_NE(image.At(cx + 8, cy + 8), red);
}

TEST_F(PaletteBarTest, OnlyColoursInUseCarryTheWhiteCornerMark)
{
    // A 40 x 40 button: the colour fills 3..37; the mark is the box from
    // (3, 3) to (12, 12), black edged and white inside.
    SetPaletteColourRgb(3, 255, 0, 0);
    SetPaletteColourRgb(4, 255, 0, 0);
    GetActiveDocument()->SetCellAt(2, 2, CCell(3));
    Design()->Recompute();
    ASSERT_FALSE(Design()->IsUsed(4));
    ButtonCanvas canvas;
    HDC dc = canvas.dc;
    auto draw = [&](int index) {
        DRAWITEMSTRUCT item{};
        item.CtlID = (UINT)index;
        item.hDC = dc;
        item.rcItem = RECT{0, 0, 40, 40};
        bar->GetButton(index)->DrawItem(&item);
    };
    draw(3);
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 7, 7), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 11, 11), RGB(0, 0, 0));
    EXPECT_NE(GetPixel(dc, 13, 13), RGB(255, 255, 255));
    draw(4);
    EXPECT_NE(GetPixel(dc, 7, 7), RGB(255, 255, 255));
    EXPECT_NE(GetPixel(dc, 3, 3), RGB(0, 0, 0));
}

// A colour drawn for the first time carries the mark as soon as it is
// drawn, not after the idle-time recount, which no pumping of messages runs.
TEST_F(PaletteBarTest, AColourDrawnForTheFirstTimeIsMarkedUsedAsItIsDrawn)
{
    ModalRecorder drops(DropOn(&dropTarget));
    SimulateClickAt(Button(5), 2, 2);
    Pump();
    ASSERT_FALSE(Design()->IsUsed(5));

    CTavelView* view = ::GetActiveView();
    RECT client{};
    view->GetClientRect(&client);
    const LPARAM at = MAKELPARAM(client.right / 3, client.bottom / 3);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    view->SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_TRUE(Design()->HasCrossStitches(5));

    // The mark's white inside, as OnlyColoursInUseCarryTheWhiteCornerMark
    // places it for the button's size: the swatch starts width / 20 + 1 in.
    const WindowImage button = CaptureWindow(Button(5));
    ASSERT_GT(button.width, 0);
    const int inset = button.width / 20 + 1;
    EXPECT_EQ(button.At(inset + 2, inset + 2), RGB(255, 255, 255));
}

TEST_F(PaletteBarTest, RestingOnAColourButtonShowsItsTipUntilThePointerLeavesTheButtons)
{
    CToolTipCtrl& tip = bar->GetToolTip();
    tip.SetDelayTime(0);
    auto shownOver = [&](int index) {
        SimulateMouseMove(bar->GetButton(index)->m_hWnd, 3, 3);
        Pump();
        CString text;
        tip.GetWindowText(text);
        return std::string(text.GetString());
    };
    // The move over a button is the button's alone: the bar hearing it too
    // took the pointer for one outside every button and hid the tip.
    for (int index : {3, 7}) {
        const std::string shown = shownOver(index);
        EXPECT_EQ(shown, std::string(bar->GetToolTipText(index).GetString())) << index;
        EXPECT_FALSE(shown.empty()) << index;
    }
}

TEST_F(PaletteBarTest, TheStrandsBarSetsTheCurrentColoursStrandsWithinOneToNine)
{
    CStrandsBar* strands = GetStrandsBar();
    ASSERT_NE(strands, nullptr);
    Pump();
    strands->ResetValues();
    EXPECT_EQ(strands->GetCrossStitchStrands(), 2);
    EXPECT_EQ(strands->GetThinStrands(), 1);
    EXPECT_EQ(strands->GetThickStrands(), 2);
    SelectPaletteColour(4);
    struct Case {
        const char* typed;
        int stored;
    };
    for (const Case& c : {Case{"12", 9}, Case{"0", 1}, Case{"3", 3}}) {
        // The strands are saved with the design: closing it must ask.
        SetActiveDocumentChanged(FALSE);
        SetDlgItemText(strands->m_hWnd, 2361, c.typed);
        Pump();
        EXPECT_EQ(Design()->GetColour(Design()->GetChartName(), 4).GetStrands(), c.stored) << c.typed;
        EXPECT_TRUE(GetActiveDocument()->IsChanged()) << c.typed;
        char shown[16] = {};
        GetDlgItemText(strands->m_hWnd, 2361, shown, sizeof shown);
        EXPECT_EQ(atoi(shown), c.stored);
    }
}

// A bar reset before the reset it waits for after its creation keeps the
// counts typed afterwards: that wait ends with the first reset.
// Text that is not a number is reported as the dialogs' data exchange
// reports it, and the count stays as it was.
TEST_F(PaletteBarTest, TextThatIsNoNumberInTheStrandsEditsIsReportedAndNotTaken)
{
    CStrandsBar* strands = GetStrandsBar();
    ASSERT_NE(strands, nullptr);
    Pump();
    strands->ResetValues();
    SelectPaletteColour(4);
    SetDlgItemText(strands->m_hWnd, 2361, "3");
    Pump();
    ASSERT_EQ(Design()->GetColour(Design()->GetChartName(), 4).GetStrands(), 3);
    {
        ExpectMessageBox box("Please enter an integer.", IDOK);
        box.Then("Please enter an integer.", IDOK);
        SetDlgItemText(strands->m_hWnd, 2361, "x");
        Pump();
        SetDlgItemText(strands->m_hWnd, 2583, "two");
        Pump();
    }
    EXPECT_EQ(Design()->GetColour(Design()->GetChartName(), 4).GetStrands(), 3);
    EXPECT_EQ(strands->GetCrossStitchStrands(), 3);
    EXPECT_EQ(strands->GetThinStrands(), 1);
}

TEST_F(PaletteBarTest, AStrandsBarResetEarlyKeepsTheCountTypedAfterwards)
{
    CStrandsBar strands;
    ASSERT_TRUE(strands.Create(frame, 0x50002800));
    strands.ResetValues();
    SetDlgItemText(strands.m_hWnd, 2361, "3");
    Pump();
    // Past the bar's 100 ms wait for its controls.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Pump();
    char shown[16] = {};
    GetDlgItemText(strands.m_hWnd, 2361, shown, sizeof shown);
    EXPECT_STREQ(shown, "3");
    strands.DestroyWindow();
}

TEST_F(PaletteBarTest, AddColoursFromTheMenuPutsTheChosenChartColoursOnTheBar)
{
    UseOneChartOfTwoColours();
    HWND none = nullptr;
    RECT fitted{};
    ModalRecorder answers([&none, &fitted](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::DragDrop)
            return DropOn(&none)(request);
        if (request.kind != ModalKind::Dialog || request.id != IDD_EDIT_THREAD_CHARTS)
            return std::nullopt;
        GetWindowRect(request.window, &fitted);
        SetDlgItemText(request.window, 1048, "2");
        SimulateClick(GetDlgItem(request.window, 1310));
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(4061));
    Pump();
    // The dialog spreads over the frame's client area beside the bar.
    RECT client{}, barRect{};
    frame->GetClientRect(&client);
    bar->GetWindowRect(&barRect);
    EXPECT_EQ(fitted.right - fitted.left, client.right - (barRect.right - barRect.left));
    EXPECT_EQ(fitted.bottom - fitted.top, client.bottom);
    EXPECT_EQ(GetActiveLastColourIndex(), 65);
    EXPECT_EQ(bar->GetCreatedButtons(), 65);
    EXPECT_EQ(GetCurrentThreadColour(), 65);
    CString number, name;
    GetPaletteColourThreadNumber(&number, 65, "DMC");
    GetPaletteColourName(&name, 65);
    EXPECT_EQ(std::string(number), "2");
    EXPECT_EQ(std::string(name), "B");
    EXPECT_EQ(bar->GetToolTipText(65).Find("2") >= 0, true);
}

TEST_F(PaletteBarTest, TheInformationBarsStrandsFollowTheCurrentColourAndTheStrandsBarDoesNot)
{
    Design()->GetColourRef(Design()->GetChartName(), 6).SetStrands(4);
    Design()->GetColourRef(Design()->GetChartName(), 7).SetStrands(1);
    CStrandsBar* strands = GetStrandsBar();
    ASSERT_NE(strands, nullptr);
    strands->ResetValues();
    HWND info = GetDlgItem(frame->GetInfoBarObject()->m_hWnd, kStrandsHostPane);
    ASSERT_NE(info, nullptr);
    HWND dialog = GetWindow(info, GW_CHILD);
    ASSERT_NE(dialog, nullptr);
    auto shown = [](HWND window) {
        char text[16] = {};
        GetDlgItemText(window, 2361, text, sizeof text);
        return atoi(text);
    };
    for (int colour : {6, 7}) {
        SelectPaletteColour(colour);
        Pump();
        EXPECT_EQ(shown(dialog), colour == 6 ? 4 : 1);
        EXPECT_EQ(shown(strands->m_hWnd), 2);
    }
    // Typed into the information bar, the count goes to the current colour.
    SetDlgItemText(dialog, 2361, "5");
    Pump();
    EXPECT_EQ(Design()->GetColour(Design()->GetChartName(), 7).GetStrands(), 5);
}

TEST_F(PaletteBarTest, BeadColoursSitInTheirOwnBlockAtTheTopAndLaceKeepsThirtyColours)
{
    MakeBeads({64});
    bar->SendMessage(WM_COMMAND, PALETTE_BAR_LAYOUT_COMMAND, 0);
    RECT client{}, bead{}, thread{};
    bar->GetClientRect(&client);
    ::GetWindowRect(Button(64), &bead);
    ::GetWindowRect(Button(1), &thread);
    bar->ScreenToClient(&bead);
    bar->ScreenToClient(&thread);
    // Below the design overview, a quarter of the bar at most.
    RECT navigator{};
    ::GetWindowRect(bar->GetNavigator()->m_hWnd, &navigator);
    bar->ScreenToClient(&navigator);
    EXPECT_EQ(navigator.top, client.top);
    EXPECT_EQ(navigator.bottom - navigator.top, std::min<int>(client.right, client.bottom / 4));
    EXPECT_EQ(bead.top, navigator.bottom);
    EXPECT_EQ(bead.left, 0);
    EXPECT_EQ(thread.bottom, client.bottom);
    EXPECT_EQ(thread.left, 0);

    // A lace design shows at most 30 colours.
    ASSERT_TRUE(Choose(4302));
    Pump();
    EXPECT_EQ(GetActiveLastColourIndex(), 30);
    EXPECT_EQ(bar->GetCreatedButtons(), 30);
    // Lace designs have no overview.
    ::GetWindowRect(bar->GetNavigator()->m_hWnd, &navigator);
    EXPECT_EQ(navigator.bottom - navigator.top, 0);
}

TEST_F(PaletteBarTest, DraggingTheOverviewFrameScrollsTheViewByTheDraggedCells)
{
    CTavelView* view = ::GetActiveView();
    CDesignImage& picture = *Design();
    picture.Rebuild();
    picture.Commit();
    ASSERT_GE(picture.GetWidthInCells(), 4);
    HWND navigator = bar->GetNavigator()->m_hWnd;
    RECT r{};
    ::GetClientRect(navigator, &r);
    ASSERT_GT(r.bottom, 4);
    for (int i = 0; i < 4; ++i)
        view->ZoomIn();
    view->CentreOnPixel(view->CellToPixelX(50), view->CellToPixelY(35), FALSE);
    Pump();

    // A click without a move recentres where the view already is.
    const int column = view->GetFirstColumn(), row = view->GetFirstRow();
    SimulateClickAt(navigator, r.right / 2, r.bottom / 2);
    Pump();
    EXPECT_EQ(view->GetFirstColumn(), column);
    EXPECT_EQ(view->GetFirstRow(), row);

    // The picture of the 100 x 70 design fills the button's width less a
    // pixel each side, with equal bands above and below; a drag of 10
    // pixels across moves the view by 10 x 100 / width cells.
    const int areaWidth = r.right - 2;
    const int cells = 10 * picture.GetWidthInCells() / areaWidth;
    ASSERT_GT(cells, 0);
    SimulateDrag(navigator, r.right / 2, r.bottom / 2, r.right / 2 + 10, r.bottom / 2);
    Pump();
    EXPECT_NEAR(view->GetFirstColumn(), column + cells, 1);
    EXPECT_EQ(view->GetFirstRow(), row);
}

// Whatever moves the view (its bars, the wheel, the zoom commands) moves
// the overview's frame: the navigator paints again once the view has.
TEST_F(PaletteBarTest, TheOverviewFrameFollowsEveryScrollAndZoom)
{
    CTavelView* view = ::GetActiveView();
    g_navigator = bar->GetNavigator()->m_hWnd;
    g_navigatorPaints = 0;
    g_paletteBarProcedure = (WNDPROC)SetWindowLongPtr(bar->m_hWnd, GWLP_WNDPROC, (LONG_PTR)CountNavigatorPaints);
    view->SetViewPosition(ViewPosition{20, 20, 10, 10});
    const struct {
        const char* action;
        CWnd* target;
        UINT message;
        WPARAM wParam;
    } cases[] = {
        {"scroll bar right", view, WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0)},
        {"scroll bar down", view, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0)},
        {"wheel", view, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120)},
        {"zoom in", frame, WM_COMMAND, 4075},
        {"zoom out", frame, WM_COMMAND, 4076},
    };
    for (const auto& c : cases) {
        Pump();
        g_navigatorPaints = 0;
        const int column = view->GetFirstColumn(), row = view->GetFirstRow(), width = view->GetCellWidth();
        c.target->SendMessage(c.message, c.wParam, MAKELPARAM(50, 50));
        EXPECT_TRUE(column != view->GetFirstColumn() || row != view->GetFirstRow() || width != view->GetCellWidth())
            << c.action;
        Pump();
        EXPECT_GT(g_navigatorPaints, 0) << c.action;
    }
    SetWindowLongPtr(bar->m_hWnd, GWLP_WNDPROC, (LONG_PTR)g_paletteBarProcedure);
}

TEST_F(PaletteBarTest, NewPaletteClearsTheDesignOnlyOnceColoursWereChosen)
{
    UseOneChartOfTwoColours();
    Design()->SetCellAt(2, 2, CCell(9));
    for (bool choose : {false, true}) {
        HWND none = nullptr;
        ExpectMessageBox box("This option will clear the current design\nDo you wish to continue?", IDYES);
        ModalRecorder answers([&none, choose](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::DragDrop)
                return DropOn(&none)(request);
            if (request.kind != ModalKind::Dialog || request.id != IDD_EDIT_THREAD_CHARTS)
                return std::nullopt;
            if (choose) {
                SetDlgItemText(request.window, 1048, "1 2");
                SimulateClick(GetDlgItem(request.window, 1310));
            }
            return IDCANCEL;
        });
        ASSERT_TRUE(Choose(4062));
        Pump();
        if (!choose) {
            EXPECT_EQ(Design()->GetCellAt(2, 2)->GetQuarter(0), 9);
            EXPECT_EQ(GetActiveLastColourIndex(), 64);
        } else {
            EXPECT_EQ(Design()->GetCellAt(2, 2)->GetQuarter(0), 0);
            EXPECT_EQ(GetActiveLastColourIndex(), 2);
            EXPECT_EQ(bar->GetCreatedButtons(), 2);
            // One undo step brings the drawing and its palette back.
            ASSERT_TRUE(Choose(4144));
            EXPECT_EQ(Design()->GetCellAt(2, 2)->GetQuarter(0), 9);
            EXPECT_EQ(GetActiveLastColourIndex(), 64);
        }
    }
}

TEST_F(PaletteBarTest, DoubleClickingAColourChoosesItsThreadFromTheCharts)
{
    UseOneChartOfTwoColours();
    std::string caption;
    HWND none = nullptr;
    ModalRecorder answers([&none, &caption](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::DragDrop)
            return DropOn(&none)(request);
        if (request.kind != ModalKind::Dialog || request.id != IDD_EDIT_THREAD_CHARTS)
            return std::nullopt;
        char text[64] = {};
        GetWindowText(request.window, text, sizeof text);
        caption = text;
        SetDlgItemText(request.window, 1048, "2");
        SimulateClick(GetDlgItem(request.window, 1310));
        return IDCANCEL;
    });
    SimulateDoubleClickAt(Button(3), 2, 2);
    Pump();
    EXPECT_EQ(caption, "Select Colour");
    EXPECT_EQ(GetCurrentThreadColour(), 3);
    EXPECT_EQ(GetActiveLastColourIndex(), 64);
    CString number, name;
    GetPaletteColourThreadNumber(&number, 3, "DMC");
    GetPaletteColourName(&name, 3);
    EXPECT_EQ(std::string(number), "2");
    EXPECT_EQ(std::string(name), "B");
}

TEST_F(PaletteBarTest, ThePaletteMenuSavesAndOpensPaletteFiles)
{
    const std::string path = ProgramFile("mine.tvp");
    SetPaletteColourRgb(4, 11, 22, 33);
    FileDialogAnswers files;
    files.answers = {{path}, {path}, {ProgramFile("missing.tvp")}};
    ModalRecorder recorder(files.Hook());
    ASSERT_TRUE(Choose(4058));
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].title, "Save Palette");
    SetPaletteColourRgb(4, 0, 0, 0);
    ASSERT_TRUE(Choose(4057));
    EXPECT_EQ(files.asked[1].title, "Open Palette");
    EXPECT_EQ(GetPaletteColourRef(4), RGB(11, 22, 33));
    {
        ExpectMessageBox box("Failed to open the palette file", IDOK);
        ASSERT_TRUE(Choose(4057));
    }
}
